// qel_balcao: one register of a shop selling at its counter through the sales
// screen, for the test and the benchmark that run several at once on one
// database. Reports on stdout, one line per event, flushed at once.
//
//   qel_balcao <location> <register> <sales> [--segundos S]
//       loads the screen as register <register>, says "pronto" and waits for
//       a line on stdin; then makes <sales> sales (with --segundos, as many
//       as S seconds take), each of one CAFE (789) and two PO (790) sold
//       through the item fields, each scanned once, and paid in cash through
//       the payment panel, its receipt printed: "venda <idComanda>
//       <ComandaDia>" for each, every box as "caixa <text>", then
//       "buscas <scans made>" and "fim".
#include "common/Globals.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "main/terminal/tests/Trabalhador.h"
#include "platform/data/Connection.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QElapsedTimer>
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
    if (!trabalhador::inicia(args, 4, "qel_balcao <location> <register> <sales> [--segundos S]", caixas))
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
    const int segundos = args.contains("--segundos") ? args.value(args.indexOf("--segundos") + 1).toInt() : 0;
    QElapsedTimer relogio;
    relogio.start();
    int buscas = 0;
    for (int i = 0; segundos > 0 ? relogio.elapsed() < segundos * 1000 : i < vendas; ++i) {
        tela.txtCodigo1->setText("1");
        vende(tela, "789", "1");
        vende(tela, "790", "2");
        buscas += 2;
        const QString pedido = tela.txtIdComanda->Text();
        const QString dia = tela.txtComandaDia->Caption();
        fecha(tela);
        diz("venda " + pedido + " " + dia);
    }
    diz("buscas " + QString::number(buscas));
    diz("fim");
    return 0;
}
