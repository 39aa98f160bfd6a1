// qel_reconexao: a register's sales screen that lives through its database
// server being stopped and started again, for the test that runs two at once.
// Reports on stdout, one line per event, flushed at once.
//
//   qel_reconexao <location>
//       sells and closes a first sale ("venda <idComanda>"), sells a second
//       one and opens its close, holding at the commit ("espera <idComanda>")
//       until a line comes on stdin; then commits (on whatever the server has
//       become), says what the screen shows ("tela <shown> <idComanda>"),
//       closes that order again ("venda <idComanda>") and a third sale
//       ("venda <idComanda>"), then "fim". Every box comes as "caixa <text>",
//       the reconnection's notice as "aviso <text>".
#include "common/Globals.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/tests/Trabalhador.h"
#include "platform/data/Connection.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

using trabalhador::diz;
using trabalhador::fecha;
using trabalhador::vende;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    trabalhador::Caixas caixas;
    if (!trabalhador::inicia(args, 2, "qel_reconexao <location>", caixas))
        return 2;
    // The test starts the server again once both registers wait for it.
    gConexao.ReconnectTimeout = 600;
    QTemporaryDir programa;
    trabalhador::terminal(programa);
    gPedidoDiario = "N";

    auto &tela = trabalhador::telaDeBalcao("A", "N");
    tela.Show();
    tela.txtCodigo1->setText("1");

    vende(tela, "790", "1");
    QString pedido = tela.txtIdComanda->Text();
    fecha(tela);
    diz("venda " + pedido);

    tela.txtCodigo1->setText("1");
    vende(tela, "790", "2");
    pedido = tela.txtIdComanda->Text();
    bool segura = true;
    gConexao.setFaultHook([&](const QString &op) {
        if (op == "commit" && segura) {
            segura = false;
            diz("espera " + pedido);
            char linha[64];
            if (!std::fgets(linha, sizeof linha, stdin))
                std::exit(3);
        }
    });
    fecha(tela);
    gConexao.setFaultHook({});
    diz(QString("tela %1 %2").arg(tela.isLoaded() && tela.Visible() ? "aberta" : "fechada", tela.txtIdComanda->Text()));

    // The same order, confirmed again on the new connection.
    fecha(tela);
    diz("venda " + pedido);

    tela.txtCodigo1->setText("1");
    vende(tela, "789", "3");
    pedido = tela.txtIdComanda->Text();
    fecha(tela);
    diz("venda " + pedido);
    diz("fim");
    return 0;
}
