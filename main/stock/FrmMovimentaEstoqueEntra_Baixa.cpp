// The entry note's posting to stock and its import of a purchase order: each
// one transaction, run again when another station got in the way.
#include "main/stock/FrmMovimentaEstoqueEntra.h"

#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/vENDAS.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/products/PrecoEmbalagem.h"
#include "main/stock/ApoioTela.h"
#include "main/stock/Gravacao.h"
#include "main/stock/ValoresCompra.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Error.h"

#include <map>

using namespace compra;

namespace {

// Reads a nullable column as a number, a null becoming zero. A line without a cost or rate then
// posts as 0, and an item whose VendaAtual is null counts as one without a price.
Decimal decimalDe(const vb::Variant &v)
{
    return v.isNull() ? Decimal() : v.toDecimal();
}

} // namespace

// ---- posting ------------------------------------------------------------------------------------

void FrmMovimentaEstoqueEntra::cmdAtualizarEstoque_Click()
{
    // An early answer before the question is asked. The check that decides is the one in
    // baixaNota, since another station can post the note while the question is open.
    if (baixada()) {
        forms::MsgBox(NotaJaBaixada, forms::vbInformation);
        return;
    }
    if (forms::MsgBox(QStringLiteral("Você Deseja atualizar o estoque e fechar a tela de Entrada ?"),
                      forms::vbYesNo + forms::vbQuestion, Caption()) != forms::vbYes)
        return;
    if (txtidMovimento->Text().trimmed().isEmpty())
        return;
    Ampulheta ampulheta;
    // baixaNota can run more than once, so it works on the database alone and leaves the window's
    // boxes as they are. That is why nothing needs putting back between tries, unlike in the
    // import below.
    const bool gravou = gravaComTentativas(
        [&] { return baixaNota(); },
        nullptr,
        [&](const std::exception &e) {
            // A note found already posted has its own message, so the general error is shown only
            // for other failures.
            if (avisaSeBaixada(e))
                return;
            LmError::MostraErro(e, QString(), Caption() + "(Atualizando Estoque 2)");
        });
    if (!gravou)
        return;
    // Reached only when the posting went through. The box repeats the 'S' just stored, so the
    // window and the row agree by the time Unload runs the closing.
    txtBaixaMovimento->setText(QStringLiteral("S"));
    setTipo(QStringLiteral("ES"));
    Unload();
}

// Posts the note in one pass: holds the header row, reads the lines, marks the header, then
// updates the item of each line. A throw at any line gives up the whole posting, the header's mark
// included.
bool FrmMovimentaEstoqueEntra::baixaNota()
{
    // Must stay first. Holding the header row makes a second station wait, and it then finds the
    // note posted instead of adding the same quantities again.
    if (notaBaixadaNoBanco())
        throw NotaBaixada();
    const QVariant nota = numeroChave(txtidMovimento->Text());
    // Each line as stored, with its item by id; newest first, as the grid lists them.
    data::Recordset rs(gConexao,
                       "Select D.idMovimentoItem, D.idItemProduto, D.Qtde, D.CustoBruto, D.AliqICMS,"
                       " D.IPIPorcentagem, D.VALIDADE, D.UnidEmbalagem, I.idItemProduto as Item, I.VendaAtual,"
                       " I.UnidEmbalagem as UnidEmbalagemItem"
                       " From EstoqueMovDetalhe D Left Join ProdutoEstoque I On I.idItemProduto = D.idItemProduto"
                       " Where D.idMovimento = ? Order By D.idMovimentoItem Desc",
                       {nota});
    // Leaves before the header is marked, so a note without lines stays open.
    if (rs.EOF_())
        return false;
    gConexao.Execute("Update EstoqueMov Set BaixaMovimento = 'S' Where idMovimento = ?", {nota});
    const bool deInventario = notaDeInventario(nota);
    // A price this posting gave an item counts for its later lines.
    std::map<qlonglong, Decimal> vendaDada;
    const Decimal cem(100);
    for (; !rs.EOF_(); rs.MoveNext()) {
        // The left join keeps a line whose product is gone, with Item null. An inner join would
        // drop it unseen and post the rest of the note.
        if (rs("Item").isNull() || rs("Qtde").isNull())
            throw vb::Error(3021, QStringLiteral("Item sem produto ou sem quantidade: ") + rs("idMovimentoItem").text());
        const qlonglong item = rs("Item").toLong();
        // A line stored before its writer kept the ranges is refused here, in
        // the words of its box, and nothing of the posting is stored.
        const QString linhas = QStringLiteral("EstoqueMovDetalhe");
        const Decimal custo =
            Grandezas::confere(linhas, QStringLiteral("CustoBruto"), decimalDe(rs("CustoBruto")), "o Preço Compra");
        const Decimal aliqICMS =
            Grandezas::confere(linhas, QStringLiteral("AliqICMS"), decimalDe(rs("AliqICMS")), "a Aliq. ICMS");
        const Decimal aliqIPI = Grandezas::confere(linhas, QStringLiteral("IPIPorcentagem"),
                                                   decimalDe(rs("IPIPorcentagem")), "a Alíq. IPI");
        // An inventory line may take stock away, so its quantity has a range of its own. Both
        // branches only check: the quantity used further down is read from the row again.
        if (deInventario)
            Grandezas::confere(Grandezas::ajusteInventario(QStringLiteral("a Quantidade")), rs("Qtde").toDecimal());
        else
            Grandezas::confere(linhas, QStringLiteral("Qtde"), rs("Qtde").toDecimal(), "a Quantidade");
        // Take an item with a stored price of 0 on two lines. If the first line prices it at 5.00,
        // the second finds 5.00 here and works out a margin from it instead of setting the price
        // again. If that first price came out as 0, the next line tries once more.
        const auto dada = vendaDada.find(item);
        const Decimal venda = dada != vendaDada.end() ? dada->second : decimalDe(rs("VendaAtual"));
        // The line counts units or packages; the item keeps the package's
        // cost and margin, the unit's price and the units in stock.
        const Decimal unidadesLinha = decimalDe(rs("UnidEmbalagem"));
        const Decimal unidEmbalagem = decimalDe(rs("UnidEmbalagemItem"));
        const auto daEmbalagem = [&](const Decimal &valor) {
            return PrecoEmbalagem::valorDaEmbalagem(valor, unidadesLinha, unidEmbalagem);
        };
        const Decimal qtde = PrecoEmbalagem::unidadesRecebidas(rs("Qtde").toDecimal(), unidadesLinha);
        // The rates are percentages of the line's cost as typed, converted to the package
        // afterwards: 18 on a cost of 50.00 is 900 / 100 = 9.00.
        const Decimal icms = daEmbalagem((aliqICMS * custo).divided(cem, 10));
        const Decimal ipi = daEmbalagem((aliqIPI * custo).divided(cem, 10));
        const Decimal custoEmbalagem = daEmbalagem(custo);
        // With a package cost of 50.00, ICMS at 18 and IPI at 10 this is 9.00 + 5.00 + 50.00 =
        // 64.00. Mind the names: this sum goes to the item's Custobruto, while the line's
        // CustoBruto, before the taxes, ends up in the item's CustoLiquido.
        const Decimal novoCusto = icms + ipi + custoEmbalagem;
        // Without a price the margin is stored as zero; worked out against a price of 0 it would
        // come out as a loss of the whole cost.
        const Decimal margem =
            venda.sign() == 0 ? Decimal() : PrecoEmbalagem::margemEmbalagem(venda, novoCusto, unidEmbalagem);
        const Decimal porcentagem = PrecoEmbalagem::porcentagem(margem, novoCusto);
        // An item without a price sells a unit at its cost until someone prices it.
        const Decimal vendaDeCusto = PrecoEmbalagem::precoUnidade(custoEmbalagem, Decimal(), unidEmbalagem);

        // The database does the adding, so repeated lines of an item add up and a stock change
        // made elsewhere is not overwritten by an old reading. Coalesce is needed because null
        // plus a number is null: an empty stock receiving 24 becomes 24, and an inventory line of
        // -5 on 30 leaves 25.
        QString sql = "Update ProdutoEstoque Set EstoqueAtual = Coalesce(EstoqueAtual, 0) + " + literal(qtde);
        QVariantList valores;
        // A line without an expiry date leaves the item's date alone. The date's placeholder comes
        // before the item's id in the statement, so the values must be added in that order.
        if (!rs("VALIDADE").isNull()) {
            sql += QStringLiteral(", VaidadeProduto = ?");
            valores << rs("VALIDADE").toDateTime().date();
        }
        // The item's costs, prices and rates through their columns' ranges.
        std::vector<Grandezas::Numero> numeros = {
            {QStringLiteral("IPIPORCENTAGEM"), aliqIPI, QStringLiteral("a Alíq. IPI")},
            {QStringLiteral("AliqICMS"), aliqICMS, QStringLiteral("a Aliq. ICMS")},
            {QStringLiteral("MargemVendaPorc"), porcentagem, QStringLiteral("a % Margem Venda")},
            {QStringLiteral("MargemVenda"), margem, QStringLiteral("o Valor Margem Venda")},
            {QStringLiteral("CustoLiquido"), custoEmbalagem, QStringLiteral("o Custo Líquido")},
            {QStringLiteral("Custobruto"), novoCusto, QStringLiteral("o Custo Bruto")},
            {QStringLiteral("IPIValor"), ipi, QStringLiteral("o Valor do IPI")},
            {QStringLiteral("ValorICMS"), icms, QStringLiteral("o Valor do ICMS")},
        };
        // Tests the price in force for this line, the one from the map included. The wholesale
        // price is replaced along with the sale price.
        if (venda.sign() == 0) {
            numeros.emplace_back(QStringLiteral("VendaAtual"), vendaDeCusto, QStringLiteral("a Venda Atual"));
            numeros.emplace_back(QStringLiteral("VENDAATACADO"), vendaDeCusto, QStringLiteral("o Valor Atacado"));
            vendaDada[item] = vendaDeCusto;
        }
        sql += ", " + Grandezas::atribuicoes(QStringLiteral("ProdutoEstoque"), numeros);
        sql += QStringLiteral(" Where idItemProduto = ?");
        valores << item;
        // Runs once per line, not per item. For an item on several lines the quantities
        // accumulate, but costs, rates and margin are replaced each time, so the last row handled
        // decides them.
        gConexao.Execute(sql, valores);
    }
    return true;
}

// ---- purchase order -----------------------------------------------------------------------------

void FrmMovimentaEstoqueEntra::cmdCompra_Click()
{
    if (txtCodigo1->Text().trimmed().isEmpty())
        return;
    try {
        Ampulheta ampulheta;
        // Emptying the box makes choosing the same order twice count as a change. The handler
        // below leaves at once on an empty text.
        txtidCompra->setText(QString());
        if (!gConsPedidoCompra) {
            forms::MsgBox(AvisoConsultaPendente(), forms::vbInformation);
            return;
        }
        gConsPedidoCompra->setSqlWhere(gConsPedidoCompra->SqlWhere() + " And C.idFornecedor = " +
                                       LmFMT::ConverteSQL(txtCodigo1->Text(), "FL"));
        QString procura;
        // The search is handed txtidCompra itself: an order number arriving there sets off
        // txtidCompra_Change, which does the import.
        gConsPedidoCompra->Procura({txtidCompra.get()}, procura);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando o Pedido de Compra)");
    }
}

void FrmMovimentaEstoqueEntra::txtidCompra_Change()
{
    const QString pedido = txtidCompra->Text().trimmed();
    if (pedido.isEmpty() || txtCodigo1->Text().trimmed().isEmpty())
        return;
    if (baixada()) {
        forms::MsgBox(NotaJaBaixada, forms::vbInformation);
        return;
    }
    // The order's import writes the note's header, document number included.
    if (LmDAO::RecusaCampo(txtNDoc, QStringLiteral("EstoqueMov"), QStringLiteral("NumDoc")))
        return;
    Ampulheta ampulheta;
    // Saving the header can change both the mode and the note's id. They are kept here so that a
    // failed try can put them back; otherwise a new note would keep the id of a row that was
    // rolled back.
    const QString tipo = m_tipo, nota = txtidMovimento->Text();
    const bool gravou = gravaComTentativas(
        [&] {
            // The count is not used: an order with nothing left to take still counts as a success,
            // and the header stays saved.
            importaPedido(pedido);
            return true;
        },
        [&] {
            setTipo(tipo);
            txtidMovimento->setText(nota);
        },
        [&](const std::exception &e) {
            if (avisaSeBaixada(e))
                return;
            LmError::MostraErro(e, QString(), Caption() + "(Buscando do Pedido de Compra)");
        });
    if (!gravou)
        return;
    setTipo(QStringLiteral("ES"));
    atualizaLinhas();
    cmdNovo->setControlEnabled(false);
    cmdExcluir->setControlEnabled(false);
}

// Saves the note, then copies in the lines of each matching part of the order, marking the part as
// taken in the same transaction. A refused line therefore also frees the order to be imported
// again.
int FrmMovimentaEstoqueEntra::importaPedido(const QString &pedido)
{
    // The header goes first because a new note has no id until it is stored, and both the posted
    // check and the lines need that id. If the note proves posted, the throw undoes this write
    // too.
    gravaCabecalho();
    if (notaBaixadaNoBanco())
        throw NotaBaixada();
    // Only this supplier's part of the order, closed and not taken yet.
    data::Recordset partes(gConexao,
                           "Select C.idPedidoCompraForn From PedidoCompraForn C Where C.idPedidoCompra = ?"
                           " And C.idFornecedor = ? And C.Status = 'N' And C.AtualizaEstoque = 'N'",
                           {numeroChave(pedido), numeroChave(txtCodigo1->Text())});
    int linhas = 0;
    for (; !partes.EOF_(); partes.MoveNext()) {
        const QVariant parte = partes.value(0).toLong();
        // Marked first: a station importing it at the same moment meets this row.
        gConexao.Execute("Update PedidoCompraForn Set AtualizaEstoque = 'S' Where idPedidoCompraForn = ?", {parte});
        // The inner join leaves out an order line whose product is not in ProdutoEstoque; it is
        // neither copied nor counted.
        data::Recordset itens(gConexao,
                              "Select A.idItemProduto, A.Qtde, A.ValorUnitario From PedidoCompraItem A"
                              " Join ProdutoEstoque T On T.idItemProduto = A.idItemProduto"
                              " Where A.idPedidoCompraForn = ? Order By A.IdItemPedidoItem",
                              {parte});
        for (; !itens.EOF_(); itens.MoveNext()) {
            // The order's line as the note's line: its writer's ranges, an
            // order line stored before they were kept refused in words.
            const Grandezas::Quantidade qtde =
                Grandezas::quantidade(QStringLiteral("a Quantidade")).quantidade(decimalDe(itens("Qtde")));
            const Grandezas::Valor custo =
                Grandezas::preco(QStringLiteral("o Preço Compra")).valor(decimalDe(itens("ValorUnitario")));
            // Multiplies the checked quantity and price, not the raw columns, so the total agrees
            // with what the line stores: 3 at 10.50 gives 31.50.
            const Grandezas::Valor total =
                Grandezas::total(QStringLiteral("o Sub Total")).valor(qtde.decimal() * custo.decimal());
            // The order's query brings no tax rates, so the line starts with both at 0, and
            // posting it like that adds no ICMS or IPI to the cost.
            gravaLinhaNota(QString(), numeroChave(txtidMovimento->Text()), itens("idItemProduto").toLong(),
                           {{QStringLiteral("Qtde"), qtde, QStringLiteral("a Quantidade")},
                            {QStringLiteral("CustoBruto"), custo, QStringLiteral("o Preço Compra")},
                            {QStringLiteral("PrecoCompraTot"), total, QStringLiteral("o Sub Total")},
                            {QStringLiteral("AliqICMS"), Decimal(), QStringLiteral("a Aliq. ICMS")},
                            {QStringLiteral("IPIPORCENTAGEM"), Decimal(), QStringLiteral("a Alíq. IPI")}});
            ++linhas;
        }
    }
    return linhas;
}
