// qel_fechacaixa: one register's daily closing through the closing screen,
// "Não Imprimir" ticked and every question answered Yes, for the tests that
// run several terminals at once. Reports on stdout, one line per event,
// flushed at once.
//
//   qel_fechacaixa <location> <register> [--segura] [--agora <yyyy-MM-ddThh:mm:ss>]
//       "fechando" before it presses "Fechar Caixa", every box as
//       "caixa <text>", then "fim fechou" or "fim recusou". With --segura the
//       closing's transaction says "segurando" before its commit and waits
//       for a line on stdin, holding its locks. With --segura-copia the move
//       of the lines to history says "copiado" once it has copied them, and
//       waits for a line on stdin before it deletes them. With --agora the
//       closing's clock stands at that moment and the register's working
//       date is its day, so a test that dates its own rows does not depend on
//       this computer's clock (a run across midnight).
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/cash/tests/Trabalhador.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/CaixasRelatadas.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

using platform::forms::diz;

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: qel_fechacaixa <location> <register> [--segura]\n", stderr);
        return 2;
    }
    platform::vb::Regional::useBrazilian();
    platform::forms::CaixasRelatadas caixas(platform::forms::vbYes);
    platform::forms::setResponder(&caixas);
    // The report file goes to a folder of this run.
    QTemporaryDir programa;
    platform::vb::App::setPath(programa.path());
    gConexao.Open(database::connectionTextFor(args.at(1)));
    gCaixa = qint16(args.at(2).toInt());
    gUsuario = "ANA";
    // The register's working date, as start-up sets it: today, or the day
    // the test gives.
    QDateTime agora = QDateTime::currentDateTime();
    const qsizetype opcaoAgora = args.indexOf(QStringLiteral("--agora"));
    if (opcaoAgora > 0 && opcaoAgora + 1 < args.size()) {
        agora = QDateTime::fromString(args.at(opcaoAgora + 1), Qt::ISODate);
        if (!agora.isValid()) {
            std::fputs("qel_fechacaixa: --agora wants yyyy-MM-ddThh:mm:ss\n", stderr);
            return 2;
        }
        platform::os::useSimulatedServices().current = agora;
    }
    gDataMovimento = QDateTime(agora.date(), QTime(0, 0));
    gImprimeNada = "S";
    if (args.contains("--segura"))
        caixa_teste::seguraNoCommit(gConexao);
    if (args.contains("--segura-copia")) {
        // The closing's commit, then the move's copy: its next statement waits.
        // The counters live with the hook, which runs after this block ends.
        auto commits = std::make_shared<int>(0);
        auto depois = std::make_shared<int>(0);
        gConexao.setFaultHook([commits, depois](const QString &op) {
            if (op == "commit")
                ++*commits;
            else if (op == "execute" && *commits == 1 && ++*depois == 2)
                caixa_teste::esperaSinal(QStringLiteral("copiado"));
        });
    }
    auto &f = platform::forms::Default<frmcaixaFechamento>();
    f.Show();
    f.chkPapel->setValue(true);
    diz("fechando");
    f.cmdSalvar_Click();
    diz(f.mskHoras->Enabled() ? "fim recusou" : "fim fechou");
    return 0;
}
