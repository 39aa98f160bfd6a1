// qel_checkoutworker: the back office refreshing a terminal or pulling its
// sales, for the tests that stop the process dead in the middle. Reports on
// stdout, one line per event, flushed at once.
//
//   qel_checkoutworker <map file> <server connection> <atualiza|vendas> <register>
//                      [--morre-em <terminal|servidor> <n>]
//       each operation of the run's two connections as "<connection> <operation> <n>"
//       (n counts the operations of that connection), boxes as "caixa <text>",
//       then "fim <0|1>" (1: the run went through). With --morre-em the
//       process kills itself (SIGKILL) before the n-th operation of that connection.
#include "common/Globals.h"
#include "main/checkout/BancoCheckout.h"
#include "main/checkout/ImpressoraFiscal_Vendas.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/CaixasRelatadas.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <csignal>
#include <cstdio>

namespace {

using platform::forms::diz;

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fputs("usage: qel_checkoutworker <map file> <server connection> <atualiza|vendas> <register> "
                   "[--morre-em <terminal|servidor> <n>]\n",
                   stderr);
        return 2;
    }
    platform::vb::Regional::useBrazilian();
    qputenv("QEL_MAP", args.at(1).toLocal8Bit());
    platform::vb::ComputerMap::reload();
    platform::forms::CaixasRelatadas caixas;
    platform::forms::setResponder(&caixas);
    gTipoBanco = "FIRE";
    gConexao.Open(args.at(2));

    const int morre = int(args.indexOf("--morre-em"));
    const QString alvo = morre > 0 ? args.value(morre + 1) : QString();
    const int n = morre > 0 ? args.value(morre + 2).toInt() : 0;
    int contagem[2] = {0, 0};
    const auto gancho = [&](const QString &conexao, int &k) {
        return [&, conexao](const QString &operacao) {
            ++k;
            diz(QString("%1 %2 %3").arg(conexao, operacao).arg(k));
            if (conexao == alvo && k == n) {
                diz("morre");
                std::raise(SIGKILL);
            }
        };
    };
    checkout::testing::falhaTerminal = gancho("terminal", contagem[0]);
    checkout::testing::falhaServidor = gancho("servidor", contagem[1]);

    qint16 caixa = qint16(args.at(4).toInt());
    bool correu = false;
    if (args.at(3) == "atualiza") {
        QString tipo;
        correu = BancoCheckout().AtualizaBanco(caixa, tipo);
    } else {
        correu = ImpressoraFiscal::AtualizaVendasServidor(caixa);
    }
    diz(QString("fim %1").arg(correu ? 1 : 0));
    gConexao.Close();
    return 0;
}
