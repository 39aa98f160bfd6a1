// The 40-column receipt.
#include "main/receipts/Recibos.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "common/Tarvo.h"
#include "common/vENDAS.h"
#include "main/receipts/ArquivoRecibo.h"
#include "platform/data/Recordset.h"
#include "platform/os/Services.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QHash>
#include <map>
#include <vector>

namespace os = platform::os;

namespace Tarvo {

namespace {

// The file stays open between the copies of one print run.
Recibo::Arquivo &arquivoRecibo()
{
    // Static, so the open state outlives a call: the second copy finds the file open and writes on
    // after the first. All calls share this one object, so two receipts cannot be built at the
    // same time.
    static Recibo::Arquivo arquivo;
    return arquivo;
}

// A detail of a receipt's line, as stored: its kind, the item's name and
// code, its size.
struct DetalheRecibo {
    vb::Variant tipo, descricao, item, tamanho;
};

// The layout settings of one receipt, read again for each copy. The defaults hold when CLIDONO2
// has no row: the empty strings are compared with "S" and so switch off signature, CPF and RG, and
// a width of 55 leads to the two-line item layout.
struct Ajustes {
    QString semCodigo;
    QString agrupa;
    QString assinatura, cpf, rg;
    int largura = 55;
    QString vendedor = "N";
};

// Gathers the settings from two flag readers and one query. Null columns leave the defaults for
// the width and for the salesperson in place.
Ajustes leAjustes()
{
    Ajustes a;
    a.semCodigo = LeFlagCliDono("NaoImprimeCodBarra");
    a.agrupa = vENDAS::LeFlagCliDono2("AgruparProduto");
    data::Recordset rs(
        gConexao, "Select  ImprimeAssinatura, ImprimeCPF,ImprimeRG, TamanhoProdutoImp, ImprimeVendedor from CLIDONO2");
    if (!rs.EOF_()) {
        a.assinatura = rs("ImprimeAssinatura").text();
        a.cpf = rs("ImprimeCPF").text();
        a.rg = rs("ImprimeRG").text();
        // A width counts from above 12: a stored 12 is ignored and 55 stays, 14 gives the compact
        // layout with 14 columns of description, and 17 or more gives two lines.
        if (!rs("TamanhoProdutoImp").isNull() && rs("TamanhoProdutoImp").toDouble() > 12)
            a.largura = int(rs("TamanhoProdutoImp").toLong());
        if (!rs("ImprimeVendedor").isNull())
            a.vendedor = rs("ImprimeVendedor").text();
    }
    return a;
}

// The code column of a line: per order line, or of the grouped list.
QString colunaCodigo(const QString &codigo, bool agrupado)
{
    // The code is not cut. "12" is padded to 4 columns, "12345" to 7, and a 13-digit barcode is
    // kept whole with a blank after it. The two kinds of list differ at exactly 7 characters: the
    // grouped list adds no blank there, the other does.
    const int n = codigo.length();
    if (n <= 3)
        return Recibo::esquerda(codigo, 4);
    if (agrupado)
        return n > 7 ? codigo + " " : Recibo::esquerda(codigo, 7);
    return n >= 7 ? codigo + " " : Recibo::esquerda(codigo, 7);
}

// The item line or lines of a product in the layout the settings choose.
const QString kExtornado = QStringLiteral("   ** EXTORNADO - NAO COBRADO **");

// Takes the figures from whichever recordset is passed, the order's lines or the grouped list, so
// both queries must name their columns Descricao, Quantidade, ValorUnitario and SubTotal.
// gProdutoLinha is tested first and overrides the width setting.
void linhasItem(Recibo::Rolo &f, const Ajustes &a, const QString &codigo, const data::Recordset &rs)
{
    const QString descricao = rs("Descricao").text();
    const QString quantidade = rs("Quantidade").text();
    const QString unitario = Recibo::m2(rs("ValorUnitario"));
    const QString subtotal = Recibo::m2(rs("SubTotal"));
    // A text wider than its field still gets a blank before it, so it does not run into the sign
    // on its left: six characters in a field of 5 come out as seven.
    auto direitaOuBranco = [](const QString &t, int w) { return t.length() > w ? " " + t : Recibo::direita(t, w); };
    // The product and its figures on one line when the roll has room;
    // otherwise the figures go under it, at the roll's right edge.
    auto produtoEConta = [&f](const QString &produto, const QString &conta) {
        // Trailing blanks are removed before measuring, since padding alone should not push the
        // figures to a second line.
        const QString linha = Recibo::semBrancosFinais(produto + conta);
        if (linha.size() <= Recibo::kColunasRolo) {
            f.linha(linha);
            return;
        }
        f.linha(Recibo::semBrancosFinais(produto));
        f.linha(Recibo::direita(Recibo::semBrancos(conta), Recibo::kColunasRolo));
    };
    if (gProdutoLinha == "S") {
        produtoEConta(codigo + Recibo::semBrancosFinais(Recibo::esquerda(descricao.left(28), 28)),
                      Recibo::esquerda(" - " + quantidade, 5) + "x" + direitaOuBranco(unitario, 5) + " =" +
                          direitaOuBranco(subtotal, 5));
    } else if (a.largura > 16) {
        // In this layout the width setting plays no further part: the description is cut at 35
        // characters and the figures go on a line of their own.
        f.linha(Recibo::semBrancosFinais(codigo + descricao.left(35)));
        f.linha(Recibo::esquerda(QString(7, ' ') + quantidade, 16) + "x" + Recibo::direita(unitario, 7) + " =" +
                Recibo::direita(subtotal, 9));
    } else {
        // Reached with widths from 13 to 16, which serve here as the real size of the description
        // column.
        produtoEConta(codigo + Recibo::esquerda(descricao.left(a.largura), a.largura),
                      Recibo::esquerda(" " + quantidade, 3) + "x" + Recibo::direita(unitario, 6) + "=" +
                          Recibo::direita(subtotal, 6));
    }
}

} // namespace

// Writes one copy of the receipt. A print run calls it once per copy: the first call opens the
// shared file, later ones add to it, and the call with sUltimaVia "S" closes it. sViaCozinha "S"
// leaves out the establishment's heading, and sPrevisao "S" makes it a payment forecast. sPessoas
// is also written to: an empty value comes back as "0".
bool GeraReciboNaoFiscal(double dIdComanda, double dValorCobrado, const QString &sTabelaMovimento, const QString &sModo,
                         const QString &sTabelaServico, double dTroco, const std::array<PagamentoRecibo, 5> &pagamentos,
                         qint16 iQuantidadePagamentos, const QString &sPrevisao, QString &sPessoas,
                         const QString &sValorPessoa, const QString &sUltimaVia, const QString &sViaCozinha)
{
    Recibo::Rolo f(arquivoRecibo());
    // The last step reached, added to the error message: empty while the settings are read, "1"
    // while the order is queried, "3" while the file is opened, "4" for everything after that.
    QString local;
    try {
        const Ajustes a = leAjustes();
        local = "1";
        const QString tabela = Recibo::tabelaMovimento(sTabelaMovimento);
        const QString servico = Recibo::tabelaServico(sTabelaServico);
        const QString chave = Recibo::chaveSql(dIdComanda);
        const QString juncao = Recibo::juncaoPedido(tabela, chave);
        // C.Barra is read under the name idItemProduto, so the code column shows the barcode,
        // unlike the full-width sheet, which shows the item's key. The order by idSequencia sets
        // the order of the printed lines.
        data::Recordset rs(gConexao,
                           "Select A.idComanda, A.ComandaDia, A.idCliente, A.idMesa, A.ValorGarcom, A.Total, "
                           "A.VALORFRETE, A.idMotoBoy, A.TotalDesconto, (Select " +
                               Recibo::primeiro() +
                               " V.Vendedor From Vendedor V Where V.idVendedor = A.idVendedor) As Vendedor, "
                               "B.idItemComanda, C.Barra As idItemProduto, B.Quantidade, B.ValorUnitario, B.SubTotal, "
                               "B.Meia, B.Tamanho, B.Extorno, D.Descricao, C.Meio As Serv" +
                               juncao + " And B.Normal = 'N' Order By B.idSequencia");
        local = "3";
        // The run's first call opens the file; the last copy closes it.
        if (!f.arquivo().aberto())
            f.arquivo().abre();
        // An order without lines ends the run: the file is closed, even between copies, and the
        // result is true, where the other receipt writers return false.
        if (rs.EOF_()) {
            f.arquivo().fecha();
            return true;
        }
        local = "4";
        // A null freight counts as zero, and its line is then left out below.
        const double frete = rs("VALORFRETE").isNull() ? 0 : rs("VALORFRETE").toDouble();
        QString motoBoy;
        if (!rs("idMotoBoy").isNull()) {
            data::Recordset moto(gConexao, " Select V.Vendedor From Vendedor V Where v.idVendedor = " +
                                               rs("idMotoBoy").toString());
            // If the query finds no name, motoBoy stays empty and the line at the foot is not
            // printed.
            if (!moto.EOF_())
                motoBoy = moto("Vendedor").text() + "(" + rs("idMotoBoy").toString() + ")";
        }
        const double totalMostrado = dValorCobrado;
        const double desconto = rs("TotalDesconto").isNull() ? 0 : rs("TotalDesconto").toDouble();
        // An order without its Total stops the receipt (error 94).
        Recibo::totalDoPedido(rs("Total"));
        const double garcom = vENDAS::ConverteNuloZero(rs("ValorGarcom")).toDouble();
        // Left empty unless the setting is "S"; the line for it at the foot depends on this text
        // alone.
        const QString vendedor = a.vendedor == "S" ? rs("Vendedor").text() : QString();
        data::Recordset cliente;
        const bool temCliente = Recibo::leCliente(cliente, rs("idCliente"),
                                                  "Cliente, Fone, Endereco, Bairro, Cidade, Referencia, CPF, RG, CGC");

        // Heading
        const QString regra = Recibo::risco(35);
        if (sViaCozinha != "S") {
            f.linha(gNomeEstabelecimento.left(40));
            f.linha(gEndereco.left(40));
            // The mask sets 14 digits in groups of 2, 3, 3, 4 and 2, with the points, the slash
            // and the dash between them.
            if (!gCGC.trimmed().isEmpty())
                f.linha("CNPJ  : " + vb::Format(gCGC, "@@.@@@.@@@/@@@@-@@"));
            // With a second number the telephones get a line of their own, so that both fit.
            if (gCelular.isEmpty()) {
                f.linha("Bairro: " + gBairro + " - Fone: " + gFone);
            } else {
                f.linha("Bairro: " + gBairro);
                f.linha("Fone1 : " + gFone + " Fone2: " + gCelular);
            }
        }
        const QDateTime agora = os::clock().now();
        f.linha("DATA  : " + vb::Format(agora, "DD/MM/YYYY") + " HORAS : " + vb::Format(agora, "hh:mm"));
        f.linha(regra);
        if (!rs("idMesa").isNull()) {
            f.linha("MESA: " + rs("idMesa").toString());
            f.linha(regra);
        }
        f.linha(QString(sViaCozinha == "S" ? "VIA COZINHA : " : "Nao Fiscal - PEDIDO N.: ") + rs("ComandaDia").text() +
                " CX : " + QString::number(gCaixa));
        f.linha(regra);
        f.linha(a.semCodigo == "S" ? "PRODUTO   QUANTIDADE   TOTAIS" : "COD. PRODUTO   QUANTIDADE   TOTAIS");
        f.linha(regra);

        // Items
        bool avisoRetirada = false;
        // The grouped list prints products and their totals alone: sizes, linked items, services
        // and notes belong to the other branch, and avisoRetirada stays false here.
        if (a.agrupa == "S") {
            // A product's lines given back with F7 are a group of their own,
            // listed marked: the product's charged lines add up to the total.
            data::Recordset grupo(gConexao, "Select C.Barra As idItemProduto, Sum(B.Quantidade) As Quantidade, "
                                            "Max(B.ValorUnitario) As ValorUnitario, Sum(B.SubTotal) As SubTotal, "
                                            "D.Descricao, Coalesce(B.Extorno, 'N') As Extorno" +
                                                juncao +
                                                " And B.Normal = 'N' Group By C.Barra, D.Descricao, "
                                                "Coalesce(B.Extorno, 'N') Order By 1, 5, 6");
            for (; !grupo.EOF_(); grupo.MoveNext()) {
                const QString codigo =
                    a.semCodigo == "N" ? colunaCodigo(grupo("idItemProduto").text(), true) : QString();
                linhasItem(f, a, codigo, grupo);
                if (grupo("Extorno").text().trimmed() == "S")
                    f.linha(kExtornado);
            }
        } else {
            // The details of every line (the "with", the "without", the
            // halves) and every line's notes, each read once for the order.
            std::map<qint64, std::vector<DetalheRecibo>> detalhes;
            data::Recordset todos(gConexao, "Select B.idLink, B.idTipo, D.Descricao, C.idItemProduto, B.Tamanho" +
                                                juncao + " And B.idLink Is Not Null Order By B.IdItemComanda");
            // Keyed by the parent line. The query's order is kept inside each vector, so the
            // details print in the order of their keys.
            for (; !todos.EOF_(); todos.MoveNext())
                detalhes[todos("idLink").toLong()].push_back(
                    {todos("idTipo"), todos("Descricao"), todos("idItemProduto"), todos("Tamanho")});
            const QHash<qint64, QString> notasDasLinhas = Recibo::observacoesDoPedido(rs("idComanda").toString());
            for (; !rs.EOF_(); rs.MoveNext()) {
                // In modes other than "S", a line whose Meia is not "N" prints without its code.
                const bool comCodigo = a.semCodigo == "N" && (rs("Meia").text() == "N" || sModo == "S");
                linhasItem(f, a, comCodigo ? colunaCodigo(rs("idItemProduto").text(), false) : QString(), rs);
                // A line given back with F7 is listed, marked: the order does not charge it.
                if (rs("Extorno").text().trimmed() == "S")
                    f.linha(kExtornado);
                if (!rs("Tamanho").isNull())
                    f.linha("   Tamanho : " + Recibo::semBrancosFinais(rs("Tamanho").text()));
                bool tamanhoDetalhe = false;
                // An empty list to loop over when a line has no details. Being a named object, it
                // lets the conditional below yield a reference, so the stored vector is not
                // copied.
                static const std::vector<DetalheRecibo> nenhum;
                const auto daLinha = detalhes.find(rs("idItemComanda").toLong());
                for (const DetalheRecibo &detalhe : daLinha == detalhes.end() ? nenhum : daLinha->second) {
                    // The first detail that has a size prints it; the sizes of the details after
                    // it are skipped.
                    if (!tamanhoDetalhe && !detalhe.tamanho.isNull()) {
                        f.linha("   Tamanho : " + Recibo::semBrancosFinais(detalhe.tamanho.text()));
                        tamanhoDetalhe = true;
                    }
                    const QString descricao = detalhe.descricao.text();
                    // A null kind counts as 0 and, like a kind other than 1 to 4, prints no text
                    // of its own.
                    switch (detalhe.tipo.isNull() ? 0 : int(detalhe.tipo.toLong())) {
                    case 2:
                        f.linha(Recibo::semBrancosFinais("             Com: " + descricao.left(17)));
                        break;
                    case 3:
                        f.linha("             Sem: " + Recibo::esquerda(descricao.left(17), 20));
                        break;
                    case 1:
                    case 4: {
                        // The label and the code appear in mode "R" alone; in other modes the
                        // description is indented by two blanks and may run to 35 characters
                        // instead of 20.
                        const QString rotulo = detalhe.tipo.toLong() == 1 ? "       Meia: " : "      Terco: ";
                        f.linha(Recibo::esquerda(sModo == "R"
                                                     ? rotulo + detalhe.item.text() + " - " + descricao.left(20)
                                                     : "  " + descricao.left(35),
                                                 38));
                        break;
                    }
                    default:
                        break;
                    }
                }
                // As in the full-width sheet, one item with Serv 'S' is enough for the pick-up
                // notice, which is printed once near the end.
                if (sModo == "S") {
                    for (const QString &linha : Recibo::linhasServico(servico, rs("idItemComanda")))
                        f.linha(linha);
                    if (rs("Serv").text() == "S")
                        avisoRetirada = true;
                }
                if (gPulaLinhaImpressa == "S")
                    f.linha();
                // A line without notes gives an empty string here and prints nothing.
                const QString notas = notasDasLinhas.value(rs("idItemComanda").toLong());
                if (!notas.isEmpty()) {
                    f.linha(Recibo::linhaObservacao(notas));
                    f.linha(" ");
                }
            }
        }
        f.linha(regra);

        // Charges and totals, and the payments: the amounts in one column,
        // no tab characters (a printer expands them as it likes).
        if (garcom > 0)
            f.valor("Servico: R$", Recibo::g2(garcom));
        if (frete > 0)
            f.valor("Tx.Envio R$", Recibo::g2(frete));
        // What was paid now (a forecast pays nothing), and the order's
        // figures with it: they add up to what is left.
        double pagoAgora = 0;
        // Payments of 50 and 30 with 5 in change make 75 paid now. Amounts of zero or less are
        // skipped, and the loop stops at five, the size of the array, even if the count passed in
        // is higher. In a forecast the sum stays zero.
        if (sPrevisao != "S") {
            for (int k = 0; k < iQuantidadePagamentos && k < 5; ++k)
                pagoAgora += pagamentos[size_t(k)].dValor > 0 ? pagamentos[size_t(k)].dValor : 0;
            pagoAgora -= dTroco > 0 ? dTroco : 0;
        }
        const Recibo::Saldo saldo = Recibo::saldoDoPedido(chave, pagoAgora);
        const double total = saldo.total;
        if (total != totalMostrado) {
            f.valor("Total Compra", Recibo::g2(total));
            if (desconto > 0) {
                f.valor("Desconto", Recibo::g2(desconto));
                f.valor("Vl.Pagar", Recibo::g2(total - desconto));
            }
        } else {
            f.valor("Total", Recibo::g2(totalMostrado));
        }
        // What the order was paid before this payment, on any register, and
        // what is left after it.
        if (saldo.pagoAntes > 0)
            f.valor("Pago Antes", Recibo::g2(saldo.pagoAntes));
        // The same bounds as in the sum above, so the payments listed are the ones that sum counts
        // outside a forecast.
        for (int k = 0; k < iQuantidadePagamentos && k < 5; ++k) {
            const PagamentoRecibo &p = pagamentos[size_t(k)];
            if (p.dValor > 0)
                f.valor(Recibo::semBrancos(p.sForma), Recibo::g2(p.dValor));
        }
        if (dTroco > 0)
            f.valor("Troco", Recibo::g2(dTroco));
        // The balance comes from saldoDoPedido, which was given pagoAgora, so it already takes
        // this payment into account.
        if (saldo.resta > 0)
            f.valor("Saldo a Pagar", Recibo::g2(saldo.resta));

        // Split
        if (sPessoas.isEmpty())
            sPessoas = "0";
        // "0" and "1" both mean no split, and the line is left out. The amount per person is
        // printed as the caller passed it, without being worked out again here.
        if (vb::Variant(sPessoas).toDouble() > 1) {
            f.linha(regra);
            f.linha("Dividido por " + sPessoas + " = " + sValorPessoa);
        }

        // Customer
        if (temCliente) {
            f.linha(regra);
            f.linha("CLIENTE : " + cliente("Cliente").text().left(25));
            QString documento;
            // CPF goes before CNPJ: the CGC column is looked at when CPF is null, not when it is
            // merely empty. The RG is added after either one and may also stand alone.
            if (a.cpf == "S") {
                if (!cliente("CPF").isNull())
                    documento = "CPF: " + cliente("CPF").text();
                else if (!cliente("CGC").isNull())
                    documento = "CNPJ: " + cliente("CGC").text();
            }
            if (a.rg == "S" && !cliente("RG").isNull())
                documento += " RG: " + cliente("RG").text();
            if (!documento.isEmpty())
                f.linha(documento);
            if (!cliente("Fone").isNull()) {
                f.linha("TELEFONE: " + cliente("Fone").text());
                // The rule belongs to the telephone, so without a number the address follows the
                // document directly.
                f.linha(regra);
            }
            for (const QString &linha : Recibo::linhasEndereco(cliente, 15))
                f.linha(linha);
            if (!cliente("Referencia").isNull() && !cliente("Referencia").text().isEmpty()) {
                f.linha(regra);
                f.linha("REFERENCIA");
                f.linha(cliente("Referencia").text());
                f.linha(regra);
            }
        }

        if (sPrevisao == "S") {
            f.linha(regra);
            f.linha(QStringLiteral("      PREVISÃO DE PAGAMENTO"));
            f.linha(regra);
        }
        // Set in the item loop, possibly by several lines, but printed once.
        if (avisoRetirada) {
            f.linha(regra);
            for (const QString &linha : Recibo::avisoRetirada())
                f.linha(linha);
        }
        f.linha(" ");
        // An empty message is written as a blank, so the line is still there.
        f.linha(gMens1.isEmpty() ? QStringLiteral(" ") : gMens1);
        f.linha(gMens2.isEmpty() ? QStringLiteral(" ") : gMens2);
        if (!vendedor.isEmpty())
            f.linha("  Operador(a) : " + vendedor);
        if (!motoBoy.isEmpty())
            f.linha(" Moto Boy    : " + motoBoy);

        data::Recordset obs(gConexao, "Select OBs1, Obs2 From Comanda2 Where idComanda = " + chave);
        if (!obs.EOF_()) {
            f.linha(regra);
            // A null note is skipped. A longer one is split at 34 characters: 50 characters give
            // lines of 34 and 16. The second piece takes 200 at most, so text after the 234th
            // character is not printed.
            for (const char *campo : {"OBs1", "Obs2"})
                if (!obs(campo).isNull()) {
                    const QString texto = obs(campo).text();
                    f.linha(texto.left(34));
                    if (texto.length() > 34)
                        f.linha(texto.mid(34, 200));
                }
        }
        if (a.assinatura == "S") {
            f.linha(QStringLiteral("          ____________________          "));
            f.linha(QStringLiteral("              Assinatura"));
        }
        f.linha();
        // Earlier copies leave the file open for the next call. A run that ends without a call
        // marked "S" leaves it open as well, and the next receipt is then added to it.
        if (sUltimaVia == "S")
            Recibo::fechaComBrancos(f.arquivo());
        return true;
    } catch (const std::exception &e) {
        // Closing the shared file here ends the run, so the next call finds it closed and opens it
        // again instead of writing on after a half-finished copy.
        f.arquivo().fecha();
        Recibo::mostraErro(e, " Local : " + local);
        return false;
    }
}

} // namespace Tarvo
