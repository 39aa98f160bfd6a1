// qel_movcaixa: one register's cash withdrawal through the movement form, for
// the tests that run several terminals at once. Reports on stdout, one line
// per event, flushed at once.
//
//   qel_movcaixa <location> <register> <amount> [--segura]
//       saves one withdrawal of <amount> ("30,00") from <register>: every box
//       as "caixa <text>", then "fim <Tipo>" ("NS" when it was saved). With
//       --segura the save says "segurando" before its commit and waits for a
//       line on stdin, holding its locks.
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "main/cash/FrmCadMovCaixa.h"
#include "main/cash/tests/Trabalhador.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/CaixasRelatadas.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <cstdio>

namespace {

using platform::forms::diz;

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs("usage: qel_movcaixa <location> <register> <amount> [--segura]\n", stderr);
        return 2;
    }
    platform::vb::Regional::useBrazilian();
    platform::forms::CaixasRelatadas caixas;
    platform::forms::setResponder(&caixas);
    gConexao.Open(database::connectionTextFor(args.at(1)));
    gCaixa = qint16(args.at(2).toInt());
    gUsuario = "ANA";
    gImprimeNada = "S";
    if (args.contains("--segura"))
        caixa_teste::seguraNoCommit(gConexao);
    auto &f = platform::forms::Default<FrmCadMovCaixa>();
    f.UsadoTerminal = "S";
    f.TipoMovimento = "S";
    f.setTipo("N");
    f.Caixa = gCaixa;
    f.Show();
    f.txtProcura1->setText("SAIDA");
    f.txtNome1->setText("SAIDA");
    f.txtCodigo1->setText("2");
    f.txtValor->setText(args.at(3));
    f.cmdSalvar_Click();
    diz("fim " + f.Tipo());
    return 0;
}
