// The full-width order sheet.
#include "main/receipts/Recibos.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "common/Tarvo.h"
#include "common/vENDAS.h"
#include "main/receipts/ArquivoRecibo.h"
#include "platform/data/Recordset.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <algorithm>
#include <cmath>

namespace os = platform::os;

namespace Tarvo {

namespace {

// The text centred on column 50 (the blanks: 50 minus half its length,
// halves to the even number).
QString centrado(const QString &texto)
{
    // 40 characters give 50 - 20 = 30 blanks; 25 give 37.5, which rounds to 38. Past 100
    // characters the result turns negative, and qMax makes it zero, so the text starts in the
    // first column.
    const int brancos = int(vb::roundHalfEven(50.0 - texto.length() / 2.0));
    return QString(qMax(0, brancos), ' ') + texto;
}

// A quantity on its unit: fractional units in two decimals (keys 11 to 13)
// or three, other units as a plain number.
QString textoQuantidade(const vb::Variant &quantidade, const vb::Variant &idUnidade, const vb::Variant &fracao)
{
    if (fracao.text() == "S") {
        // A null unit counts as 0 and so falls under three decimals: 1.5 has two decimals with
        // unit 12 and three with unit 3 or none.
        const qint64 unidade = idUnidade.isNull() ? 0 : idUnidade.toLong();
        return vb::Format(quantidade, unidade >= 11 && unidade <= 13 ? "###0.00" : "###0.000");
    }
    return quantidade.text();
}

} // namespace

// Builds the sheet from top to bottom in one pass: heading, items with their linked lines, totals,
// instalments, customer, materials, notes and signature. sModo "S" adds the service lines and
// sMateriais "S" the materials. It returns true once the file is written and closed, and false
// when the order has no lines with Normal 'N' or when something throws; the file is closed in
// these cases too.
bool GeraReciboCompleto(double dIdComanda, double dValorCobrado, const QString &sTabelaMovimento, const QString &sModo,
                        const QString &sTabelaServico, double dValorPago, double dTroco, const QString &sMateriais)
{
    Recibo::Arquivo f;
    try {
        const QString tabela = Recibo::tabelaMovimento(sTabelaMovimento);
        const QString servico = Recibo::tabelaServico(sTabelaServico);
        const QString chave = Recibo::chaveSql(dIdComanda);
        const QString primeiro = Recibo::primeiro();
        // These subselects stand as columns, so each may yield one value at most; primeiro() is
        // placed where a row limit goes. They refer to C, the alias that the join must supply.
        const QString unidade = " (Select " + primeiro +
                                " U.Descricao From Unidade U Where U.idUnidade = C.idUnidade) As "
                                "Unidade, (Select " +
                                primeiro +
                                " U.MedidaFracao From Unidade U Where U.idUnidade = "
                                "C.idUnidade) As MedidaFracao";
        // The same join serves twice: with Normal = 'N' for the main lines, and with idLink for
        // the lines hanging from one of them.
        const QString juncao = Recibo::juncaoPedido(tabela, chave);
        data::Recordset rs(gConexao, "Select A.ComandaDia, A.idCliente, A.ValorGarcom, A.Total, (Select " + primeiro +
                                         " V.Vendedor From Vendedor V Where V.idVendedor = A.idVendedor) As Vendedor, "
                                         "B.idItemComanda, C.idItemProduto, B.Quantidade, B.ValorUnitario, B.SubTotal, "
                                         "B.Meia, B.Extorno, D.Descricao, C.Meio As Serv, C.idUnidade," +
                                         unidade + juncao + " And B.Normal = 'N'");
        f.abre();
        // The file is already open at this point, so the early return has to close it.
        if (rs.EOF_()) {
            f.fecha();
            return false;
        }
        // An order without its Total stops the sheet (error 94); the amounts
        // printed are the order's as stored, not the amount charged.
        Recibo::totalDoPedido(rs("Total"));
        Q_UNUSED(dValorCobrado);
        // A null service charge becomes zero, and the "Garcom" line further down is then left out.
        const double garcom = vENDAS::ConverteNuloZero(rs("ValorGarcom")).toDouble();
        data::Recordset cliente;
        // The customer is read here but printed after the totals. A field that the later block
        // uses must be named in this column list.
        const bool temCliente = Recibo::leCliente(
            cliente, rs("idCliente"), "Cliente, Fone, Endereco, Bairro, Cidade, Referencia, CPF, RG, Celular");
        // Both parameters are read once, before the loop, as they hold for the whole order.
        const bool comPreco = LeParametroAtivo(7).text() == "S";
        const bool semPreco = LeParametroAtivo(8).text() == "S";
        const QString regra = Recibo::risco(92);

        const QDateTime agora = os::clock().now();
        f.linha(centrado(gNomeEstabelecimento));
        f.linha(centrado(gEndereco + " - " + gCidade + " - " + gBairro));
        f.linha(centrado(" Fone: " + gFone + "   -   Vendedor: " + rs("Vendedor").text()));
        f.linha(centrado("DATA    : " + vb::Format(agora, "DD/MM/YYYY") + " HORAS : " + vb::Format(agora, "hh:mm")));
        f.linha(regra);
        f.linha(centrado("Não Fiscal - PEDIDO N.: " + rs("ComandaDia").text()));
        f.linha(regra);
        // The heading follows the widths of the item line: "QT" ends in column 14 + 50 + 5 = 69,
        // where the quantity ends too, after 5 for the code, 52 for the description, 3 blanks and
        // 9.
        f.linha("COD. PRODUTO  " + QString(50, ' ') + "   QT UN     VALOR    TOTAL");
        f.linha(regra);

        bool aviso = false;
        for (; !rs.EOF_(); rs.MoveNext()) {
            const QString quantidade = textoQuantidade(rs("Quantidade"), rs("idUnidade"), rs("MedidaFracao"));
            QString linha;
            // Without the code the description starts in the first column, and the figures of that
            // line move five columns to the left.
            if (rs("Meia").text() == "N" || sModo == "S")
                linha = Recibo::esquerda(rs("idItemProduto").text(), 5);
            // A quantity of up to 8 characters gets 9 columns, a longer one 11, so a blank still
            // parts it from the description: "12345.000" has 9 characters and takes the wider
            // field.
            linha += Recibo::esquerda(rs("Descricao").text().left(52), 52) + "   " +
                     Recibo::direita(quantidade, quantidade.length() <= 8 ? 9 : 11) + " " + rs("Unidade").text() + " " +
                     Recibo::direita(Recibo::m2(rs("ValorUnitario")), 9) +
                     Recibo::direita(Recibo::g2(rs("SubTotal")), 9);
            f.linha(linha);
            // A line given back with F7 is listed, marked: the order does not charge it.
            if (rs("Extorno").text().trimmed() == "S")
                f.linha(QString(5, ' ') + "** EXTORNADO - NAO COBRADO **");

            // One query for each item, by the item's own key. The order by idTipo keeps linked
            // lines of one kind together.
            data::Recordset detalhe(gConexao, "Select C.idItemProduto, B.ValorUnitario, B.SubTotal, D.Descricao, "
                                              "B.idTipo" +
                                                  juncao + " And B.idLink = " + rs("idItemComanda").toString() +
                                                  " Order By B.idTipo");
            for (const QString &ligada :
                 Recibo::linhasLigadas(detalhe, {sModo, rs("Quantidade").text(), comPreco, semPreco, false}))
                f.linha(ligada);
            // Service lines belong to mode "S". One item with Serv 'S' is enough to set aviso, and
            // the notice is then printed once, near the end of the sheet, however many such items
            // there are.
            if (sModo == "S") {
                for (const QString &linha : Recibo::linhasServico(servico, rs("idItemComanda")))
                    f.linha(linha);
                if (rs("Serv").text() == "S")
                    aviso = true;
            }
            if (sMateriais == "S") {
                // Materials with contacliente 'N' are listed under their product, with the amount
                // stored in Insumo; those with 'S' are left for the list near the end of the
                // sheet.
                data::Recordset material(
                    gConexao,
                    "Select A.Quantidade, D.Descricao, B.idUnidade, (Select " + primeiro +
                        " U.Descricao From Unidade U Where U.idUnidade = B.idUnidade) As Unidade, (Select " + primeiro +
                        " U.MedidaFracao From Unidade U Where U.idUnidade = B.idUnidade) As MedidaFracao From "
                        "Insumo A, ProdutoEstoque B, ProdutoGrupo C, Produto D Where A.IdItemInsumo = "
                        "B.idItemProduto And B.idProdGrupo = C.idProdGrupo And B.idProduto = D.idProduto And "
                        "A.idItemProduto = " +
                        rs("idItemProduto").toString() + " And A.contacliente = 'N' Order By D.Descricao");
                for (; !material.EOF_(); material.MoveNext())
                    f.linha(QString(7, ' ') + Recibo::esquerda(material("Descricao").text().left(39), 39) +
                            Recibo::direita(textoQuantidade(material("Quantidade"), material("idUnidade"),
                                                            material("MedidaFracao")),
                                            10) +
                            " " + material("Unidade").text());
            }
        }
        f.linha(regra);

        // The order's figures, adding up as the receipt's do: its total (the
        // service in it), the discount, what was paid before, what is paid
        // now and what is left.
        const Recibo::Saldo saldo = Recibo::saldoDoPedido(chave, std::max(0.0, dValorPago - dTroco));
        if (garcom > 0)
            f.linha("Garcom:       R$ " + Recibo::direita(Recibo::m2(garcom), 14));
        // The labels passed in are 14 characters long, so the amounts end in one column: 48 + 14 +
        // 17 = 79. A new label needs the same length.
        auto linhaTotal = [&](const QString &rotulo, double valor) {
            f.linha(QString(48, ' ') + rotulo + Recibo::direita(Recibo::g2(valor), 17));
        };
        linhaTotal("  Total Compra", saldo.total);
        // Without a discount the amount to pay equals the total, so both lines are left out.
        if (saldo.desconto > 0) {
            linhaTotal("  Desconto    ", saldo.desconto);
            linhaTotal("  Vl.Pagar    ", saldo.total - saldo.desconto);
        }
        if (saldo.pagoAntes > 0)
            linhaTotal("  Pago Antes  ", saldo.pagoAntes);
        linhaTotal("  Pago Agora  ", saldo.pagoAgora);
        linhaTotal("  Troco       ", dTroco);
        // With a total of 100, a discount of 10, 30 paid before and 42 now, 18 is left. Rounding
        // to cents comes before the comparison, or the tiny remainder of a double subtraction
        // could print a balance on an order paid in full. A negative result prints nothing.
        const vb::Decimal resta = vb::Decimal::fromDouble(saldo.total - saldo.desconto - saldo.pagoAntes -
                                                          saldo.pagoAgora).rounded(2);
        if (resta > vb::Decimal())
            linhaTotal(" Saldo a Pagar", resta.toDouble());

        // Instalments not cancelled, by due date. An order without them gets neither the rule nor
        // the headings.
        data::Recordset parcelas(gConexao, "Select D.Parcela, D.ValorParcela, D.DataVcto, D.Documento From ContaDet D, "
                                           "Conta C Where D.codConta = C.codConta And C.idComanda = " +
                                               chave + " And D.CANCELADA = 'N' Order By D.DataVcto");
        if (!parcelas.EOF_()) {
            f.linha(regra);
            f.linha("Dados do Pagamento");
            f.linha("Parcela      Valor   Data Vencimento    Cheque");
            // The number is padded to two digits, so instalment 1 prints as 01.
            for (; !parcelas.EOF_(); parcelas.MoveNext())
                f.linha(Recibo::direita(vb::Format(parcelas("Parcela"), "00"), 5) +
                        Recibo::direita(Recibo::g2(parcelas("ValorParcela")), 13) +
                        Recibo::direita(Recibo::textoData(parcelas("DataVcto")), 16) +
                        Recibo::direita(parcelas("Documento").text(), 12));
        }

        // temCliente guards the whole block, since cliente has no row to read otherwise.
        if (temCliente) {
            f.linha(regra);
            f.linha("CLIENTE:  ");
            f.linha(cliente("Cliente").text().left(50));
            // One filled document is enough for the line; the label of the other then stands
            // without a value.
            if (!(cliente("CPF").text().isEmpty() && cliente("RG").text().isEmpty()))
                f.linha("CPF: " + cliente("CPF").text() + " RG: " + cliente("RG").text());
            if (!(cliente("Fone").text().isEmpty() && cliente("Celular").text().isEmpty())) {
                f.linha("TELEFONE: " + cliente("Fone").text() + " CELULAR:  " + cliente("Celular").text());
                // This rule comes with the telephone line, so the address follows directly when
                // there is no number.
                f.linha(regra);
            }
            for (const QString &linha : Recibo::linhasEndereco(cliente, 50))
                f.linha(linha);
            if (!cliente("Referencia").text().isEmpty()) {
                f.linha(regra);
                f.linha("REFERENCIA");
                f.linha(cliente("Referencia").text());
                f.linha(regra);
            }
        }

        if (sMateriais == "S") {
            // Materials with contacliente 'S' over the whole order, in one list. Rows are grouped
            // by description and unit: 2 and 3 of the same material, needed by two items, come out
            // as a single line with 5.
            data::Recordset conta(
                gConexao, "Select Sum(A.Quantidade) As Quantidade, D.Descricao, (Select " + primeiro +
                              " U.Descricao From Unidade U Where U.idUnidade = B.idUnidade) As Unidade, (Select " +
                              primeiro +
                              " U.MedidaFracao From Unidade U Where U.idUnidade = B.idUnidade) As MedidaFracao, "
                              "B.idUnidade From Insumo A, ProdutoEstoque B, ProdutoGrupo C, Produto D, Comanda AA, " +
                              tabela +
                              " BB Where A.IdItemInsumo = B.idItemProduto And B.idProdGrupo = C.idProdGrupo And "
                              "B.idProduto = D.idProduto And A.contacliente = 'S' And A.idItemProduto = "
                              "BB.idItemProduto And AA.idComanda = BB.idComanda And AA.idComanda = " +
                              chave + " And BB.Normal = 'N' Group By D.Descricao, B.idUnidade Order By D.Descricao");
            // The boxed title depends on there being rows, while the three blank lines after this
            // block come whenever sMateriais is "S".
            if (!conta.EOF_()) {
                f.linha();
                f.linha();
                f.linha(QString(8, ' ') + QString(20, '-'));
                f.linha(QString(8, ' ') + "POR CONTA DO CLIENTE");
                f.linha(QString(8, ' ') + QString(20, '-'));
                for (; !conta.EOF_(); conta.MoveNext())
                    f.linha(QString(8, ' ') + Recibo::esquerda(conta("Descricao").text().left(39), 39) + " " +
                            conta("Unidade").text() +
                            Recibo::direita(
                                textoQuantidade(conta("Quantidade"), conta("idUnidade"), conta("MedidaFracao")), 10));
            }
            f.linha();
            f.linha();
            f.linha();
        }

        // The first row found is the one printed. Both note lines are written even when one has no
        // text.
        data::Recordset obs(gConexao, "Select OBs1, Obs2 From Comanda2 Where idComanda = " + chave);
        if (!obs.EOF_()) {
            f.linha(QStringLiteral("Observação"));
            f.linha(obs("OBs1").text());
            f.linha(obs("Obs2").text());
        }
        f.linha();
        f.linha(QString(52, ' ') + QString(38, '_'));
        f.linha(QString(61, ' ') + "Assinatura Cliente");
        f.linha();
        f.linha();
        if (aviso) {
            f.linha(regra);
            for (const QString &linha : Recibo::avisoRetirada())
                f.linha(linha);
        }
        f.linha(" ");
        // An empty message still takes up its line, as a blank, so the foot of the sheet keeps its
        // height.
        f.linha(gMens1.isEmpty() ? QStringLiteral(" ") : gMens1);
        f.linha(gMens2.isEmpty() ? QStringLiteral(" ") : gMens2);
        // Closes the file, so this must stay the last write.
        Recibo::fechaComBrancos(f);
        return true;
    } catch (const std::exception &e) {
        // An error raised before abre() also arrives here, so fecha() is called on a file that may
        // not have been opened.
        f.fecha();
        Recibo::mostraErro(e);
        return false;
    }
}

} // namespace Tarvo
