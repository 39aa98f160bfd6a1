// qel_queda: one register selling at its counter through the sales screen's
// fields and buttons while the test kills its database server under it and
// starts it again. Reports on stdout, one line per event, flushed at once.
//
//   qel_queda <location> <register>
//       loads the screen as register <register>, says "pronto" and waits for
//       a line on stdin; then sells, each sale one CAFE (789) and two PO (790)
//       paid in cash (F9's button, the amount, F8's button), until a line
//       comes on stdin: "venda <idComanda>" for each order the screen closed
//       and let go, every box as "caixa <text>", the reconnection's notice as
//       "aviso <text>", a failure a handler would have told as "erro <text>",
//       then "fim". A line or an order a failure left on the screen is
//       confirmed or closed again (one the screen says is closed already is
//       let go); an order five tries do not close ends the program
//       ("preso <idComanda>").
#include "common/Globals.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/tests/Trabalhador.h"
#include "platform/data/Connection.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <poll.h>

using trabalhador::diz;

namespace {

// What the event dispatch does with a handler's failure, told on stdout.
void passo(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        diz("erro " + platform::vb::errorDescription(e).replace('\n', ' '));
    }
}

bool paraPedido()
{
    pollfd entrada{0, POLLIN, 0};
    return ::poll(&entrada, 1, 0) > 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    trabalhador::Caixas caixas;
    if (!trabalhador::inicia(args, 3, "qel_queda <location> <register>", caixas))
        return 2;
    // The test starts the server again once every register has met its loss.
    gConexao.ReconnectTimeout = 600;
    QTemporaryDir programa;
    trabalhador::caixa(programa, args.at(2).toInt());

    auto abre = [] {
        auto &tela = trabalhador::telaDeBalcao("A", "N");
        tela.Show();
        return &tela;
    };
    FrmVendaTerminal *tela = abre();
    diz("pronto");
    char linha[64];
    if (!std::fgets(linha, sizeof linha, stdin))
        return 3;

    QString ultimo;
    int vezes = 0;
    while (!paraPedido()) {
        if (!tela->isLoaded() || !tela->Visible())
            passo([&] { tela = abre(); });
        FrmVendaTerminal &t = *tela;
        if (t.txtIdComanda->Text().trimmed().isEmpty()) {
            t.txtCodigo1->setText("1");
            passo([&] { trabalhador::vende(t, "789", "1"); });
            passo([&] { trabalhador::vende(t, "790", "2"); });
        }
        const QString pedido = t.txtIdComanda->Text().trimmed();
        if (pedido.isEmpty())
            continue;
        // An order that will not close stops the register: the test reads why.
        vezes = pedido == ultimo ? vezes + 1 : 1;
        ultimo = pedido;
        if (vezes > 5) {
            diz("preso " + pedido);
            return 4;
        }
        // A line a failure left typed is confirmed again, as the cashier does.
        if (!t.pnlFechar->Visible() && !t.txtCodigo4->Text().trimmed().isEmpty() &&
            !t.txtQuantidade->Text().trimmed().isEmpty() && t.txtidItemComanda->Text().trimmed().isEmpty())
            passo([&] { t.txtQuantidade_LostFocus(); });
        const int vistas = caixas.mostradas();
        if (!t.pnlFechar->Visible())
            t.CmdReceber->setValue(true);
        if (t.pnlFechar->Visible()) {
            t.txtcxMoedaRec[0]->setText(t.lblcxTotalRec->Caption());
            t.cmdImprimir->setValue(true);
        }
        // A close the cut reached after its commit stands, its order left on
        // the screen: told it is paid and closed, the cashier goes on to the
        // next sale (F12, F4).
        if (t.isLoaded() && t.txtIdComanda->Text().trimmed() == pedido && caixas.mostradas() > vistas &&
            (caixas.ultima().contains("já está Fechada") || caixas.ultima().contains("já está paga e fechada"))) {
            passo([&] {
                if (t.pnlFechar->Visible())
                    t.cmdVoltar_Click();
                t.cmdNovo_Click();
            });
        }
        if (t.isLoaded() && t.txtIdComanda->Text().trimmed().isEmpty())
            diz("venda " + pedido);
    }
    diz("fim");
    return 0;
}
