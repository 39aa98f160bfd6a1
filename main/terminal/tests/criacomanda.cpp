// qel_criacomanda: a terminal's sales screen creating orders on a database,
// for the tests that run several terminals at once. Reports on stdout, one
// line per event, flushed at once (a killed process loses nothing it said).
//
//   qel_criacomanda <location> <count> <first card> [--morre-em <operation> <n>] [--mesa <first table>]
//       creates <count> orders through the screen's creation, card after card
//       from <first card>: "order <idComanda> <ComandaDia> <card>" or
//       "falhou <card>", then "done". With --morre-em the process kills itself
//       (SIGKILL) at the n-th database operation of that kind ("begin",
//       "execute", "commit"), before it reaches the database. With --mesa each
//       order is also opened on a table, table after table from <first table>.
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/tests/Trabalhador.h"
#include "platform/data/Connection.h"


#include <QApplication>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>

using trabalhador::Caixas;
using trabalhador::diz;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs("usage: qel_criacomanda <location> <count> <first card> [--morre-em <operation> <n>]\n", stderr);
        return 2;
    }
    Caixas caixas;
    platform::forms::setResponder(&caixas);
    gConexao.Open(database::connectionTextFor(args.at(1)));
    QTemporaryDir programa;
    trabalhador::terminal(programa);
    gPedidoDiario = "S";
    const int morreIndice = int(args.indexOf("--morre-em"));
    if (morreIndice > 0) {
        const QString operacao = args.value(morreIndice + 1);
        const int n = args.value(morreIndice + 2).toInt();
        gConexao.setFaultHook([operacao, n, vezes = 0](const QString &op) mutable {
            if (op == operacao && ++vezes == n) {
                diz("morre");
                std::raise(SIGKILL);
            }
        });
    }
    const int mesaIndice = int(args.indexOf("--mesa"));
    const qint64 primeiraMesa = mesaIndice > 0 ? args.value(mesaIndice + 1).toLongLong() : 0;
    auto &tela = trabalhador::telaDeBalcao("M", "N");
    // Loaded, not shown: the card timer never ticks here; the cards come from the arguments.
    tela.Hide();
    const int total = args.at(2).toInt();
    const qint64 primeiro = args.at(3).toLongLong();
    for (int i = 0; i < total; ++i) {
        const QString ficha = QString::number(primeiro + i);
        tela.txtIdComanda->setText(QString());
        tela.txtComandaDia->setCaption(QString());
        tela.txtComandaFicha->setCaption(ficha);
        tela.txtCodigo1->setText("1");
        if (primeiraMesa > 0) {
            tela.RetirandoMesa = true;
            tela.lblMesa->setCaption(QString::number(primeiraMesa + i));
            tela.RetirandoMesa = false;
        }
        const std::optional<bool> criou = tela.CriaComanda();
        if (criou && *criou)
            diz(QString("order %1 %2 %3").arg(tela.txtIdComanda->Text(), tela.txtComandaDia->Caption(), ficha));
        else
            diz("falhou " + ficha);
    }
    diz("done");
    return 0;
}
