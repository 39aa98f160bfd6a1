// The report queries of the selector: the stock-note listing, the item-stock
// listing and the products-sold listing.
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmFMT.h"
#include "main/lookup/ConsultaPaginada.h"
#include "main/reports/FrmRelMovProdutoCons.h"
#include "platform/data/Connection.h"
#include "platform/data/Sql.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace {

// Blanks alone count as empty. The builders use this test to decide whether a criterion takes
// part, so a box holding only spaces adds no condition where it is applied.
bool vazio(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

// A box where the statement writes a number: the number it holds; a text
// that is none is refused naming the box.
QString numeroConsulta(forms::TextBox *caixa)
{
    // The returned text is written into the statement itself, not bound as a value, so a number
    // box has to pass through this check before its text reaches the SQL.
    return LmDAO::FiltroNumero(caixa, caixa->Text()).trimmed();
}

// A period bound of a date box; a text that is no date is refused naming the box.
QString dataSql(forms::TextBox *caixa)
{
    // Called for its refusal alone: the result is dropped and the box's text is converted on the
    // next line.
    LmDAO::FiltroData(caixa, caixa->Text());
    return LmFMT::ConverteSQL(caixa->Text(), QStringLiteral("DT"));
}

// The order date of a box for the DATE column DataInicio.
QString dataPedido(forms::TextBox *caixa)
{
    // Returns the bare date text; the callers put the quotes around it.
    return vb::formatDate(LmDAO::FiltroData(caixa, caixa->Text()), gFormatoData);
}

// The codes MontaConsulta sends to MontaEstoque. A code left out of this list, and other than EE
// and NS, falls through to the products-sold listing, as "V" does.
const QStringList kItemEstoque = {"EM", "EA", "EV", "ECV", "INV", "COMISSAO", "ECP", "ECPG", "ECMG"};

} // namespace

// Returns column positions for the Order by, not names, so each builder's select list must keep
// its column order. Position 1 is the barcode in the stock and products-sold listings but the note
// number in MontaNotas; 2 and 3 are there the item code and the product description instead of
// product and group.
QString FrmRelMovProdutoCons::ordem() const
{
    switch (cboClas1->ListIndex()) {
    case 0:
        return QStringLiteral(" 1 ");
    case 1:
        return QStringLiteral(" 2 ");
    case 2:
        return QStringLiteral(" 3,2 ");
    case 3:
        // Position 9 is QtdeVendida in the outer select of MontaVendidos, which sorts it
        // descending.
        if (TipoRel == "V")
            return QStringLiteral(" 9 ");
        // Position 12 is COMISSAOVEND: eight base columns in MontaEstoque, three cost and price
        // columns, then the commission. A column added before it shifts this number.
        if (TipoRel == "COMISSAO")
            return QStringLiteral(" 12 ");
        return QString();
    default:
        return QString();
    }
}

// The start box decides: when it is blank there is no condition, even if the end box is filled.
// From 10 to 10 gives "= 10"; from 10 to 20 gives ">= 10" and "<= 20".
QString FrmRelMovProdutoCons::faixaItens(const QString &coluna, const QString &colunaAte) const
{
    if (vazio(txtProdDe->Text()))
        return QString();
    // The boxes are compared as text, so "10" and "010" take the range form below.
    if (txtProdDe->Text().trimmed() == txtProdAte->Text().trimmed())
        return "  And " + coluna + " = " + numeroConsulta(txtProdDe);
    return "  And " + coluna + "  >= " + numeroConsulta(txtProdDe) + " And  " + colunaAte +
           "  <= " + numeroConsulta(txtProdAte);
}

// Group and sub-group are independent: either may be given alone, and both together narrow the
// listing. The alias must be the one the calling statement gives ProdutoEstoque.
QString FrmRelMovProdutoCons::grupos(const QString &alias) const
{
    QString s;
    if (!vazio(txtCodigo2->Text()))
        s += "  And " + alias + ".idProdGrupo = " + numeroConsulta(txtCodigo2);
    if (!vazio(txtCodigo7->Text()))
        s += "  And " + alias + ".idSubGrupo = " + numeroConsulta(txtCodigo7);
    return s;
}

// The column is fixed as T.Barra, so the statement must name ProdutoEstoque T; MontaNotas, which
// names it E, writes its own barcode conditions. The values go to the end of c.valores, so call
// this at the point where the condition joins the SQL.
void FrmRelMovProdutoCons::barras(Consulta &c) const
{
    if (vazio(txtBarraDe->Text()))
        return;
    const auto barra = [&](forms::TextBox *caixa, LmDAO::Comparacao comparacao) {
        return LmDAO::FiltroTexto(caixa, "T.Barra", "ProdutoEstoque", "Barra", caixa->Text(), comparacao, c.valores);
    };
    if (txtBarraDe->Text().trimmed() == txtBarraAte->Text().trimmed()) {
        c.sql += "  And " + barra(txtBarraDe, LmDAO::Comparacao::Igual);
    } else {
        // One after the other: the values are bound in the statement's order.
        const QString desde = barra(txtBarraDe, LmDAO::Comparacao::Desde);
        const QString ate = barra(txtBarraAte, LmDAO::Comparacao::Ate);
        c.sql += "  And " + desde + " And " + ate;
    }
}

// Normalises the boxes first, then hands over to one builder by report code. The order matters:
// the builders test only the start boxes to know whether a period or a barcode range was given.
FrmRelMovProdutoCons::Consulta FrmRelMovProdutoCons::MontaConsulta()
{
    // A start date without an end date, or a blank start barcode, follows the other box.
    if (vazio(txtDataAte->Text()))
        txtDataDe->setText(txtDataAte->Text());
    // An end barcode alone thus becomes a single-barcode search: blank to 789 turns into 789 to
    // 789. With both boxes blank nothing changes and no barcode condition follows.
    if (vazio(txtBarraDe->Text()))
        txtBarraDe->setText(txtBarraAte->Text());
    Consulta c;
    if (TipoRel == "EE" || TipoRel == "NS")
        MontaNotas(c);
    else if (kItemEstoque.contains(TipoRel))
        MontaEstoque(c);
    else
        MontaVendidos(c);
    return c;
}

// One row per note line, with note header, item, product and group joined by key. A line whose
// item lacks a product or group is left out; the unit comes from a sub-select, so a missing unit
// only leaves its column null.
void FrmRelMovProdutoCons::MontaNotas(Consulta &c)
{
    QString &s = c.sql;
    // CustoBruto is the line's cost plus its ICMS, and MargemVenda is the current price less that.
    // A cost of 100 at 18% gives 118, and a price of 150 leaves a margin of 32.
    s = "          Select M.idMovimento Nota,"
        "        D.IDITEMPRODUTO , "
        "        P.Descricao,"
        "        G.Descricao  NomeGrupo,"
        "        M.idVendedor,"
        "        M.DataMovimento,"
        "        E.Barra,"
        "        D.QTDE,"
        "        D.QTEmbalagem,"
        "        D.PrecoCompra,"
        "        (D.CustoBruto + (d.CustoBruto*d.AliqICMS/100)) as CustoBruto,"
        "        E.VendaAtual,"
        "        E.VendaAtual - (D.CustoBruto + (d.CustoBruto*d.AliqICMS/100)) AS MargemVenda,"
        "        D.AtualizaPrecos, "
        "        M.BaixaMovimento,"
        "        (Select U.Descricao From Unidade U "
        "         Where U.idunidade = e.idUnidade) Unidade"
        "   From EstoqueMov        M,"
        "        EstoqueMovDetalhe D,"
        "        ProdutoEstoque    E,"
        "        Produto           P,"
        "        ProdutoGrupo      G "
        "  Where M.idMovimento   = D.idMovimento"
        "    And D.idItemProduto = E.idItemProduto"
        "    And E.idProduto     = P.idProduto"
        "    And E.idProdGrupo   = G.idProdGrupo ";
    // Written here as a range even when both barcodes are equal. Start comes before end in the
    // text and in c.valores, which hold this statement's only bound values.
    if (!txtBarraDe->Text().isEmpty()) {
        s += "  And " + LmDAO::FiltroTexto(txtBarraDe, "E.Barra", "ProdutoEstoque", "Barra", txtBarraDe->Text(),
                                           LmDAO::Comparacao::Desde, c.valores);
        s += "  And " + LmDAO::FiltroTexto(txtBarraAte, "E.Barra", "ProdutoEstoque", "Barra", txtBarraAte->Text(),
                                           LmDAO::Comparacao::Ate, c.valores);
    }
    // Testing the start box is enough: MontaConsulta has already blanked it if the end date is
    // missing. An end date without a start date sets no period.
    if (!vazio(txtDataDe->Text()))
        s += "  And M.DataMovimento >= " + dataSql(txtDataDe) + "  And M.DataMovimento  <= " + dataSql(txtDataAte);
    s += faixaItens(QStringLiteral("D.IdItemProduto"), QStringLiteral("D.IdItemProduto"));
    s += grupos(QStringLiteral("E"));
    // With neither option set the condition is left out and notes of both states are listed.
    if (optNaoBaixada->Value())
        s += "  And M.BaixaMovimento='N'";
    else if (optBaixada->Value())
        s += "  And M.BaixaMovimento='S'";
    s += TipoRel == "EE" ? "  And M.Tipo='E'" : "  And M.Tipo='S'";
    // A null price meets neither comparison, so such items show up only when neither price option
    // is set.
    if (optPrecoVenda[0]->Value())
        s += "  And E.VendaAtual >0";
    else if (optPrecoVenda[1]->Value())
        s += "  And E.VendaAtual <=0";
    s += "  And M.TipoNota='N'";
    s += " Order by " + ordem();
}

// Eight base columns come first and each code appends its own after them. Keep that order: ordem()
// sorts by position, and the base columns must stay at 1 to 8 for every code.
void FrmRelMovProdutoCons::MontaEstoque(Consulta &c)
{
    QString &s = c.sql;
    const QString &t = TipoRel;
    // The Tag of the chosen option is the comparison operator itself, pasted between stock and
    // minimum for "EM": a Tag of "<" gives T.EstoqueAtual < T.EstoqueMinimo. Option 0 is not read
    // here, since it compares nothing and has its own condition below.
    QString comparacao;
    for (int i = 1; i <= 3 && comparacao.isEmpty(); ++i)
        if (optEstMinimo[i]->Value())
            comparacao = optEstMinimo[i]->Tag();
    // Names sort as the shop reads them ("Pão" before "Pizza"), whatever
    // their case and accents, as the product search compares them.
    s = "          Select T.Barra IdItemProduto,"
        "        " + semCaixaNemAcento("P.Descricao", "Produto P") + " Produto,"
        "        " + semCaixaNemAcento("G.Descricao", "ProdutoGrupo G") + " NomeGrupo,"
        "        T.EstoqueMinimo ,"
        "        T.EstoqueAtual ,"
        "        T.Barra, "
        "        (Select U.Descricao From Unidade U "
        "         Where U.idunidade = T.idUnidade) Unidade,"
        "        (Select U.QTDecimal From Unidade U "
        "         Where U.idunidade = T.idUnidade) QTDecimal";
    // These columns belong to ESTOQUEVALIDADE, which joins the From and Where further down for
    // "EV" alone; the three tests must stay in step. The join yields one row per lot, so an item
    // with three open lots appears three times.
    if (t == "EV")
        s += "   ,     V.DTVALIDADE ,"
             "        V.QTENTRADA, "
             "        V.QTSAIDA ,"
             "        V.QTSALDO ";
    if (t == "ECV" || t == "ECP" || t == "ECPG" || t == "ECMG" || t == "COMISSAO") {
        s += "   ,     T.Custobruto "
             "   ,     T.CustoLiquido "
             "   ,     T.VendaAtual ";
        if (t == "ECP" || t == "ECPG" || t == "ECMG")
            s += "    ,T.MargemVendaPorc ";
        // A sub-select instead of a join keeps the items that have no sub-group, with a null name.
        if (t == "ECPG" || t == "ECMG")
            s += "    , (Select Sub.DESCRICAO From SUBGRUPO Sub Where Sub.IDSUBGRUPO   = T.IDSUBGRUPO) SubGrupo ";
        if (t == "ECMG")
            s += "   ,     T.MargemVenda ";
        if (t == "COMISSAO")
            s += "   ,     T.COMISSAOVEND";
    }
    if (t == "INV") {
        s += "    ,T.CustoBruto "
             "    ,T.VendaAtual";
        // Without a start date both period texts stay empty and the totals below cover all dates.
        const bool periodo = !vazio(txtDataDe->Text());
        // The order date is a DATE column: the end date alone covers its day.
        const QString periodoPedido = periodo ? "  And C.DataInicio >= '" + dataPedido(txtDataDe) + "'" +
                                                    "  And C.DataInicio <= '" + dataPedido(txtDataAte) + "'"
                                              : QString();
        const QString periodoNota = periodo ? "  And M.DataMovimento >= " + dataSql(txtDataDe) +
                                                  "  And M.DataMovimento  <= " + dataSql(txtDataAte)
                                            : QString();
        // M stands for the order lines here and for the stock note in the next text. They don't
        // clash because each is used inside its own sub-select, tied to the outer row by
        // T.IdItemProduto.
        const QString pedidos = "     Where C.idComanda     = M.idComanda "
                                "       And M.IdItemProduto = T.IdItemProduto ";
        const QString notas = "   From EstoqueMov        M,"
                              "        EstoqueMovDetalhe D "
                              "  Where M.idMovimento   = D.idMovimento"
                              "    And D.idItemProduto = T.IdItemProduto ";
        // The totals from ComandaMovimento and from ComandaMovimentoDia are separate columns, not
        // added together here. A sum over no lines is null, not 0, so an item without sales in the
        // period still gets its row.
        s += "  , (Select Sum(M.Quantidade)      From Comanda C, ComandaMovimento M" + pedidos + periodoPedido +
             " And m.Extorno   = 'N' And C.Cancelado = 'N' ) QTDEVendida ";
        s += "  , (Select Sum(M.CUSTOBRUTOTOTAL)      From Comanda C, ComandaMovimento M" + pedidos + periodoPedido +
             " And m.Extorno   = 'N' And C.Cancelado = 'N' ) CUSTOBRUTOTOTAL ";
        s += "   ,(Select     Sum(D.Custobruto) " + notas + periodoNota +
             "  And M.Tipo ='E'  And M.TipoNota='N' ) CustoCompra ";
        s += "  , (Select Sum(M.Subtotal)       From Comanda C, ComandaMovimento M" + pedidos + periodoPedido +
             " And m.Extorno   = 'N'  And C.Cancelado = 'N' ) VendaTotal ";
        s += "  , (Select Sum(M.Quantidade)      From Comanda C, ComandaMovimentoDia M" + pedidos + periodoPedido +
             "  And M.Extorno   = 'N'  And C.Cancelado = 'N' ) QTDEVendidaDia ";
        // Here the cost is worked out per line, quantity times unit cost: 3 at 4.50 adds 13.50.
        // The total above reads the stored CUSTOBRUTOTOTAL instead.
        s += "  , (Select Sum(M.Quantidade*M.Custobruto)      From Comanda C, ComandaMovimentoDia M" + pedidos +
             periodoPedido + "  And M.Extorno   = 'N'  And C.Cancelado = 'N' ) CustoCompraDia ";
        s += "  , (Select Sum(M.Subtotal)       From Comanda C, ComandaMovimentoDia M" + pedidos + periodoPedido +
             "  And M.Extorno   = 'N'  And C.Cancelado = 'N' ) VendaTotalDia ";
        s += "   ,(Select     Sum(D.QTDE) " + notas + periodoNota +
             "  And M.Tipo ='E'  And M.TipoNota='N' ) QTComprada ";
    }
    s += "   From ProdutoEstoque   T,"
         "        Produto          P,"
         "        ProdutoGrupo     G ";
    if (t == "EV")
        s += "        ,ESTOQUEVALIDADE     V ";
    s += "  Where P.idProduto     = T.idProduto"
         "    And T.idProdGrupo   = G.idProdGrupo ";
    if (t == "EV")
        s += "    And T.IDITEMPRODUTO   = V.IDITEMPRODUTO ";
    // Option 0 lists the items that have a minimum above zero, whatever their stock; the others
    // compare the current stock with the minimum.
    if (t == "EM") {
        if (optEstMinimo[0]->Value())
            s += "    And  T.EstoqueMinimo >0 ";
        else
            s += "    And T.EstoqueAtual " + comparacao + " T.EstoqueMinimo  ";
    }
    if (t == "EV") {
        s += "    And V.BAIXASALDO ='N'";
        // The number of days shapes the window: with every lot, those that
        // expire from today to that many days ahead; with the expired ones,
        // those that expired in that many last days. Blank counts 0.
        if (vazio(txtDiaVencer->Text()))
            txtDiaVencer->setText(QStringLiteral("0"));
        // Called only to refuse a text that is no number before the conversion below, which drops
        // any fraction: 7.9 counts as 7 days.
        numeroConsulta(txtDiaVencer);
        const qint64 dias = qint64(vb::CDbl(vb::Variant(txtDiaVencer->Text().trimmed())));
        const QDate hoje = platform::os::clock().now().date();
        const auto dia = [](const QDate &d) {
            return LmFMT::ConverteSQL(d.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("DT"));
        };
        // Expired lots stop at yesterday. On 31/03 with 30 days the window runs from 01/03 to
        // 30/03; with 0 days there is no lower bound and every expired lot is listed.
        if (opt2->Value()) {
            if (dias > 0)
                s += "    And V.DTVALIDADE >=  " + dia(hoje.addDays(-dias));
            s += "    And V.DTVALIDADE <=  " + dia(hoje.addDays(-1));
        } else if (dias > 0) {
            // Both ends are included: on 10/03 with 7 days the window is 10/03 to 17/03. With 0
            // days no date condition is added, so expired lots are listed as well.
            s += "    And V.DTVALIDADE >=  " + dia(hoje) + "    And V.DTVALIDADE <=  " + dia(hoje.addDays(dias));
        }
    }
    s += faixaItens(QStringLiteral("T.IdItemProduto"), QStringLiteral("t.IdItemProduto"));
    s += grupos(QStringLiteral("T"));
    // The search words are bound before the barcodes, matching their places in the statement.
    // Moving one condition means moving the call that binds its value with it.
    if (!vazio(txtProcura1->Text())) {
        s += "  And " + LmDAO::FiltroTexto(txtProcura1, "P.Descricao", "Produto", "Descricao", txtProcura1->Text(),
                                           LmDAO::Comparacao::Contem, c.valores);
    }
    barras(c);
    if (!vazio(txtCodigo1->Text()))
        s += "  And T.idProduto  = " + numeroConsulta(txtCodigo1);
    // The manufacturer narrows this listing only; the note and products-sold builders don't read
    // this box.
    if (!vazio(txtCodigo4->Text()))
        s += "  And T.IDFABRICANTE = " + numeroConsulta(txtCodigo4);
    // The first option keeps negative stock as well as positive. With none of the three set, zero
    // and null stock are listed too.
    if (optEstoque[0]->Value())
        s += " And T.EstoqueAtual <>0 ";
    else if (optEstoque[1]->Value())
        s += " And T.EstoqueAtual >0 ";
    else if (optEstoque[2]->Value())
        s += " And T.EstoqueAtual <0 ";
    if (optPrecoVenda[0]->Value())
        s += "  And T.VendaAtual >0";
    else if (optPrecoVenda[1]->Value())
        s += "  And T.VendaAtual <=0";
    s += " Order by " + ordem();
}

void FrmRelMovProdutoCons::MontaVendidos(Consulta &c)
{
    // The lines of closed and of open periods, each grouped per order date,
    // item, price and cost, then merged per item, price, cost, unit and date.
    // One statement does both: the rows go straight to the listing instead of
    // through a table written and read again, which cost more than the
    // grouping itself on a year of sales.
    Consulta fechados, abertos;
    MontaVendidosPeriodo(fechados, false);
    MontaVendidosPeriodo(abertos, true);
    // The columns the listing is ordered by lead the grouping, so that the
    // one sort that groups the rows also orders them, ties as before.
    const QString o = ordem();
    // Holds every outer column that isn't aggregated. Reordering the list leaves the groups
    // unchanged, but dropping a name would break the statement.
    QStringList agrupa = {"Custobruto", "VendaAtual", "IDITEMPRODUTO", "Produto", "NomeGrupo",
                          "unidade",    "DataInicio", "QTDecimal"};
    // Must match the first three columns of the outer select, as the positions from ordem() are
    // looked up here.
    const QStringList colunas = {"IDITEMPRODUTO", "Produto", "NomeGrupo"};
    QStringList primeiras;
    // Translates positions to names: " 3,2 " gives NomeGrupo, Produto. Position 9 is an aggregate
    // and cannot be grouped by, so the loop stops there.
    for (const QString &n : o.trimmed().split(',', Qt::SkipEmptyParts)) {
        const int i = n.trimmed().toInt();
        if (i < 1 || i > colunas.size())
            break;
        primeiras << colunas.at(i - 1);
    }
    // Fewer names than positions means some position could not be translated; the grouping then
    // keeps its default order.
    if (primeiras.size() == o.trimmed().split(',', Qt::SkipEmptyParts).size())
        for (const QString &coluna : std::as_const(primeiras)) {
            // Each name moves to its rank in the sort: for " 3,2 " the list becomes NomeGrupo,
            // Produto, Custobruto, VendaAtual and so on.
            agrupa.removeOne(coluna);
            agrupa.insert(primeiras.indexOf(coluna), coluna);
        }
    // Stock figures take Max because both halves carry the same item's stock and a sum would
    // double it; sales are summed. Five sold in a closed period and three in an open one, alike in
    // all grouped columns, make one row of 8.
    c.sql = "  Select  IDITEMPRODUTO, Produto, NomeGrupo, Max(EstoqueAtual)  EstoqueAtual,"
            " Max(EstoqueMinimo) EstoqueMinimo, Custobruto    Custobruto,  VendaAtual    VendaAtual,"
            " Sum(ValorLucro)    ValorLucro,  Sum(QtdeVendida)   QtdeVendida, Sum(TotalVenda)    TotalVenda,"
            " unidade, DataInicio,  QTDecimal  From (" +
            fechados.sql + "Union ALL" + abertos.sql + ") Vendidos  Group by " + agrupa.join(',') + ' ';
    c.sql += o.trimmed() == "9" ? " Order by " + o + " Desc " : " Order by " + o;
    // Same order as the halves in the union, because the values are matched to the statement by
    // position.
    c.valores = fechados.valores + abertos.valores;
}

// Writes one half of the union: lines from ComandaMovimentoDia for the open day, from
// ComandaMovimento otherwise. Both halves share one select list, since UNION ALL pairs columns by
// position; a column added for one must be added for the other.
void FrmRelMovProdutoCons::MontaVendidosPeriodo(Consulta &c, bool diaAberto)
{
    QString &s = c.sql;
    const QString m = diaAberto ? "M" : "m";
    // Listing every item, the items with their product, group and unit are
    // read once and matched to the lines by hash: looking each line's four up
    // by key costs more than the year's lines themselves. A criterion that
    // picks items keeps the look-up by key, which then reads only their lines.
    const bool porItem = !vazio(txtBarraDe->Text()) || !vazio(txtCodigo1->Text()) ||
                         !vazio(txtCodigo2->Text()) || !vazio(txtCodigo7->Text());
    // Price and cost are also grouped on, so their Max merely returns the group's value. Profit is
    // summed: subtotals 30 and 20 with costs 18 and 14 give 18. The "+ 0" in the item join turns
    // both keys into expressions, which keeps the look-up by key out of the full listing.
    s = QString(diaAberto ? "          Select t.Barra IdItemProduto," : "          Select T.Barra IdItemProduto,") +
        "        P.Descricao Produto,"
        "        G.Descricao         NomeGrupo,"
        // Stock figures with two decimals and the unit's decimals as a number,
        // as the listing has always shown and merged them.
        "        Cast(Max( Case When (T.EstoqueAtual is Null) then 0 else T.EstoqueAtual End ) As Decimal(15,2)) "
        "EstoqueAtual , "
        "        Cast(Max(Case When (T.EstoqueMinimo is Null) then 0 else T.EstoqueMinimo End) As Decimal(15,2)) "
        "EstoqueMinimo,"
        "        Max(Case When (" +
        m +
        ".Custobruto    is Null) then 0 else M.Custobruto End)   Custobruto,"
        "        Max(M.ValorUnitario) VendaAtual," +
        // The profit of the group is that of all its lines.
        QString(diaAberto ? "         Sum(SubTotal - CUSTOBRUTOTOTAL) ValorLucro,"
                          : "        Sum(SubTotal - CUSTOBRUTOTOTAL) ValorLucro,") +
        "        Sum(Case When (M.Quantidade is Null) then 0 else M.Quantidade End)    QtdeVendida,"
        "        Sum(SubTotal) TotalVenda," +
        QString(diaAberto ? "        Max(U.Descricao) Unidade ,DataInicio,"
                          : "        Max(U.Descricao) Unidade ,DataInicio, ") +
        "        Cast(Max(U.QTDecimal) As Integer) QTDecimal "
        "        From Comanda          C, " +
        QString(diaAberto ? "             ComandaMovimentoDia M, " : "             ComandaMovimento M, ") +
        "             ProdutoEstoque   T,"
        "             Produto          P," +
        QString(diaAberto ? "             ProdutoGrupo     G," : "             ProdutoGrupo     G, ") +
        QString(diaAberto ? "             Unidade          U" : "             Unidade          U ") +
        "        Where C.idComanda     = M.idComanda" +
        QString(porItem ? "          And M.IdItemProduto = T.IdItemProduto "
                        : "          And M.IdItemProduto + 0 = T.IdItemProduto + 0 ") +
        "          And P.idProduto     = T.idProduto"
        "          And T.idProdGrupo   = G.idProdGrupo "
        "          And U.idUnidade     = T.idUnidade";
    // The open half adds the barcodes here, the closed half after the price test. They are the
    // only values bound in either half, so the place affects neither the rows nor the binding
    // order.
    if (diaAberto)
        barras(c);
    // The order date is a DATE column: the end date alone covers its day.
    if (!vazio(txtDataDe->Text()))
        s += "  And DataInicio >= '" + dataPedido(txtDataDe) + "'" + "  And DataInicio <= '" + dataPedido(txtDataAte) +
             "'";
    s += faixaItens(QStringLiteral("M.IdItemProduto"), QStringLiteral("M.IdItemProduto"));
    s += grupos(QStringLiteral("T"));
    // Tests the item's current price, whereas the VendaAtual column of this listing shows the unit
    // price of the sale.
    if (optPrecoVenda[0]->Value())
        s += diaAberto ? "  And T.VendaAtual >0" : "  And t.VendaAtual >0";
    else if (optPrecoVenda[1]->Value())
        s += diaAberto ? "  And T.VendaAtual <=0" : "  And t.VendaAtual <=0";
    if (!diaAberto)
        barras(c);
    if (!vazio(txtCodigo1->Text()))
        s += "  And T.idProduto  = " + numeroConsulta(txtCodigo1);
    s += "  And M.Extorno   = 'N'  And C.CANCELADO = 'N'";
    // The two reports don't overlap: a line marked 'M' appears only in the half-and-half one, a
    // line marked 'N' only in the plain one.
    s += RelPizzaMeioMeio == "S" ? "  And M.Normal = 'M'" : "  And M.Normal = 'N'";
    // The order date is part of the group, so an item sold on two dates gives two rows, and the
    // outer grouping keeps them apart.
    s += diaAberto ? "        Group by C.DataInicio, T.Barra,        P.Descricao, G.Descricao ,M.ValorUnitario, "
                     "m.Custobruto    "
                   : "        Group by C.DataInicio,T.Barra,        P.Descricao, G.Descricao,M.ValorUnitario, "
                     "m.Custobruto     ";
}

platform::data::Recordset &FrmRelMovProdutoCons::MontaSqlRelatorio(platform::data::Recordset &rs)
{
    // Built before rs is touched: if a criterion is refused, the error leaves from here and rs
    // keeps what it held.
    const Consulta c = MontaConsulta();
    rs = data::Recordset(gConexao, c.sql, c.valores);
    return rs;
}
