// The goods-delivery receipt of a goods-delivery register.
#include "main/receipts/Recibos.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "main/receipts/ArquivoRecibo.h"
#include "platform/data/Recordset.h"
#include "platform/devices/Devices.h"
#include "platform/forms/MsgBox.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Text.h"

namespace devices = platform::devices;
namespace os = platform::os;

namespace EntregaMercadoria {

// Writes the goods-delivery receipt of one order to a text file, and prints the lines of
// reci\RECIBO.TXT on the mp2032 device. GravaReciboEntregaMercadoria reads the order's lines with
// Normal 'N' and writes a heading, the items and a footer; ImprimeReciboEntregaMercadoria chooses
// the print type of each line by its position. The layout ties the two together: seven heading
// lines, two lines to an item, then a rule. A line added or taken out on the writing side needs
// the same change in the printing loop.
bool GravaReciboEntregaMercadoria(double dIdComanda, const QString &sTabelaMovimento)
{
    Recibo::Arquivo f;
    try {
        const QString tabela = Recibo::tabelaMovimento(sTabelaMovimento);
        data::Recordset rs(gConexao, "Select A.ComandaDia, B.Quantidade, B.ValorUnitario, C.idItemProduto, C.Barra, "
                                     "D.DescricaoImp" +
                                         Recibo::juncaoPedido(tabela, Recibo::chaveSql(dIdComanda)) +
                                         " And B.Normal = 'N'");
        f.abre();
        // An order with no matching lines closes the file and returns false without a message; the
        // catch below also returns false, but shows the error.
        if (rs.EOF_()) {
            f.fecha();
            return false;
        }
        const QString mensagem = gMens1.left(40);
        // Centres the message on 40 columns: 10 characters give 20 - 5 = 15 blanks, and 5 give
        // 17.5, which rounds to the even 18.
        const int brancos = int(vb::roundHalfEven(20.0 - mensagem.length() / 2.0));
        const QDateTime agora = os::clock().now();
        f.linha("  " + gNomeEstabelecimento.left(40));
        f.linha("  " + QString(qMax(0, brancos), ' ') + mensagem);
        f.linha("DATA    : " + vb::Format(agora, "DD/MM/YYYY") + " HORAS : " + vb::Format(agora, "hh:mm"));
        f.linha(Recibo::risco(38));
        f.linha("PEDIDO N.: " + rs("ComandaDia").text());
        f.linha(Recibo::risco(38));
        f.linha("Quant    Codigo       Produto");
        for (; !rs.EOF_(); rs.MoveNext()) {
            f.linha((Recibo::esquerda(rs("Quantidade").text(), 6) + " x " +
                     Recibo::esquerda(rs("idItemProduto").text(), 8) +
                     Recibo::esquerda(rs("DescricaoImp").text().left(22), 23))
                        .trimmed());
            // Second line of the pair: the barcode with the unit price, or the item code alone
            // when the barcode is null. Two lines to an item keep the alternation of the printing
            // loop in step.
            f.linha((rs("Barra").isNull() ? rs("idItemProduto").text()
                                          : rs("Barra").text() + "  R$ : " + rs("ValorUnitario").text())
                        .trimmed());
        }
        f.linha(Recibo::risco(38));
        f.linha(QStringLiteral("Após o pagamento retirar a mercadoria"));
        Recibo::fechaComBrancos(f);
        return true;
    } catch (const std::exception &e) {
        f.fecha();
        Recibo::mostraErro(e);
        return false;
    }
}

vb::Variant ImprimeReciboEntregaMercadoria()
{
    try {
        const QStringList linhas = Recibo::linhasDoArquivo(vb::App::resolve("\\reci\\RECIBO.TXT"));
        int numero = 0;
        bool rodape = false, alterna = false;
        for (const QString &linha : linhas) {
            ++numero;
            int tipo = 3, expandido = 0;
            if (numero == 1) {
                tipo = 2;
                expandido = 1;
            } else if (numero >= 8) {
                QString semBrancos = linha;
                while (semBrancos.startsWith(' '))
                    semBrancos.remove(0, 1);
                if (semBrancos.startsWith(QString(20, '-')))
                    rodape = true;
                if (!rodape) {
                    if (alterna) {
                        tipo = 2;
                        expandido = 1;
                    }
                    alterna = !alterna;
                }
            }
            devices::mp2032().FormataTX(linha + "\n", tipo, 0, 0, expandido, 0);
        }
        return true;
    } catch (const std::exception &e) {
        return Recibo::perguntaFalhaImpressao(e);
    }
}

} // namespace EntregaMercadoria
