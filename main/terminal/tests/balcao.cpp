// qel_balcao: one register of a shop selling at its counter through the sales
// screen, for the test that runs several at once on one database. Reports on
// stdout, one line per event, flushed at once.
//
//   qel_balcao <location> <register> <sales>
//       loads the screen as register <register>, says "pronto" and waits for
//       a line on stdin; then makes <sales> sales, each of one CAFE (789) and
//       two PO (790) sold through the item fields and paid in cash through the
//       payment panel, its receipt printed: "venda <idComanda> <ComandaDia>"
//       for each, every box as "caixa <text>", then "fim".
#include "common/Globals.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/tests/Trabalhador.h"
#include "platform/data/Connection.h"
#include "platform/vb/Text.h"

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
    if (!trabalhador::inicia(args, 4, "qel_balcao <location> <register> <sales>", caixas))
        return 2;
    QTemporaryDir programa;
    trabalhador::caixa(programa, args.at(2).toInt());

    auto &tela = trabalhador::telaDeBalcao("A", "N");
    tela.Show();
    diz("pronto");
    char linha[64];
    if (!std::fgets(linha, sizeof linha, stdin))
        return 3;

    const int vendas = args.at(3).toInt();
    for (int i = 0; i < vendas; ++i) {
        tela.txtCodigo1->setText("1");
        vende(tela, "789", "1");
        vende(tela, "790", "2");
        const QString pedido = tela.txtIdComanda->Text();
        const QString dia = tela.txtComandaDia->Caption();
        fecha(tela);
        diz("venda " + pedido + " " + dia);
    }
    diz("fim");
    return 0;
}
