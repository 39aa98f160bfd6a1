// qel_acompanhamento: a terminal opening the tracking window of orders on a
// database, for the test that runs two at once.
//
//   qel_acompanhamento <location> <first order> <count>
//       opens and closes FrmAcompPedido for each order: "ok <idComanda>
//       <idAcomp>", every box as "caixa <text>", then "done".
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "main/terminal/FrmAcompPedido.h"
#include "main/terminal/tests/Trabalhador.h"
#include "platform/data/Connection.h"

#include <QApplication>
#include <cstdio>

using trabalhador::Caixas;
using trabalhador::diz;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs("usage: qel_acompanhamento <location> <first order> <count>\n", stderr);
        return 2;
    }
    Caixas caixas;
    platform::forms::setResponder(&caixas);
    gConexao.Open(database::connectionTextFor(args.at(1)));
    auto &janela = platform::forms::Default<FrmAcompPedido>();
    const int primeiro = args.at(2).toInt();
    for (int i = 0; i < args.at(3).toInt(); ++i) {
        const QString comanda = QString::number(primeiro + i);
        janela.setTipo("N");
        janela.setKeys(0);
        janela.setKey(0, comanda);
        janela.Hide();
        diz("ok " + comanda + " " + janela.txtIdAcomp->Text());
        janela.Unload();
    }
    diz("done");
    return 0;
}
