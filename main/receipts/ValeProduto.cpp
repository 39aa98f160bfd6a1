// The vouchers: one for every unit sold.
#include "main/receipts/Recibos.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "common/Tarvo.h"
#include "main/receipts/ArquivoRecibo.h"
#include "platform/data/Recordset.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

namespace os = platform::os;

namespace Tarvo {

// Returns True once vouchers have been written, and False both for an order without main lines (no
// box) and after an error (box shown), so the caller can't tell those two apart by the value. The
// join text in juncao is built once and serves both the main query and the linked-line query, so
// the aliases A, B, C and D mean the same in each.
vb::Variant GeraValeProduto(double dIdComanda, const QString &sTabelaMovimento, const QString &sModo,
                            const QString &sTabelaServico)
{
    Recibo::Arquivo f;
    try {
        const int separadores = Recibo::separadores();
        const QString tabela = Recibo::tabelaMovimento(sTabelaMovimento);
        const QString servico = Recibo::tabelaServico(sTabelaServico);
        const QString chave = Recibo::chaveSql(dIdComanda);
        const QString juncao = Recibo::juncaoPedido(tabela, chave);
        data::Recordset rs(gConexao, "Select A.idComanda, A.ComandaDia, B.idItemComanda, B.Quantidade, "
                                     "B.ValorUnitario, D.Descricao" +
                                         juncao + " And B.Normal = 'N'");
        f.abre();
        if (rs.EOF_()) {
            f.fecha();
            return false;
        }
        const bool comPreco = LeParametroAtivo(7).text() == "S";
        const bool semPreco = LeParametroAtivo(8).text() == "S";
        // Read once before the loop, so all vouchers of one run carry the same date even if
        // midnight passes meanwhile.
        const QString hoje = vb::Format(os::clock().now(), "dd/mm/yyyy");
        for (; !rs.EOF_(); rs.MoveNext()) {
            // Rounds half to even: 2.5 gives 2 vouchers, 1.5 also gives 2, and 0.5 or less gives
            // none, so a line sold by small fractions may print nothing.
            const qint64 unidades = qint64(vb::roundHalfEven(rs("Quantidade").toDouble()));
            for (qint64 u = 0; u < unidades; ++u) {
                f.linha(gNomeEstabelecimento.left(40));
                f.linha("Data: " + hoje + " - PEDIDO N.: " + rs("ComandaDia").text());
                // The count is fixed at 1 and the price is the unit price, because each pass
                // stands for a single unit whatever the line's quantity.
                f.linha(" 1 " + Recibo::esquerda(rs("Descricao").text().left(35), 35) +
                        Recibo::m2(rs("ValorUnitario")));
                // Run again for each unit, so every voucher starts from a fresh recordset of the
                // lines whose idLink points at this main line.
                data::Recordset ligadas(gConexao, "Select C.idItemProduto, B.ValorUnitario, B.SubTotal, D.Descricao, "
                                                  "B.idTipo" +
                                                      juncao + " And B.idLink = " + rs("idItemComanda").toString() +
                                                      " Order By B.idTipo");
                for (const QString &ligada :
                     Recibo::linhasLigadas(ligadas, {sModo, rs("Quantidade").text(), comPreco, semPreco, false}))
                    f.linha(ligada);
                if (sModo == "S")
                    for (const QString &linha : Recibo::linhasServico(servico, rs("idItemComanda")))
                        f.linha(linha);
                f.linha(" ");
                if (!gMens1.isEmpty())
                    f.linha(gMens1);
                if (!gMens2.isEmpty())
                    f.linha(gMens2);
                for (int i = 0; i < separadores; ++i)
                    f.linha(" ");
            }
        }
        Recibo::fechaComBrancos(f);
        return true;
    } catch (const std::exception &e) {
        // Closed before the box appears, so the file isn't held open while the operator reads the
        // message.
        f.fecha();
        Recibo::mostraErro(e);
        return false;
    }
}

} // namespace Tarvo
