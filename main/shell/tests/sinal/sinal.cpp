// qel_sinal: a program started as the system's programs start (its
// application, signals and global connection), holding a transaction open
// when the test ends it with a signal. Reports on stdout, one line per event,
// flushed at once.
//
//   qel_sinal <location> caixa
//       begins, writes bank 7, says "aberta" and waits in a message box.
//   qel_sinal <location> espera
//       begins, writes bank 7, says "aberta", renames bank 1 (a row the test
//       holds, so the statement waits) and says "gravou" or "erro <text>",
//       then waits in a message box.
// Past the box it says "fim"; a signal ends it before.
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Program.h"
#include "platform/forms/testing/CaixasRelatadas.h"
#include "platform/vb/Error.h"

using platform::forms::diz;

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fputs("usage: qel_sinal <location> caixa|espera\n", stderr);
        return 2;
    }
    const QString local = QString::fromLocal8Bit(argv[1]);
    const QString modo = QString::fromLocal8Bit(argv[2]);
    return platform::forms::runProgram(argc, argv, "QELSINAL", [&] {
        gConexao.Open(database::connectionTextFor(local));
        gConexao.BeginTrans();
        gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (7, 'SINAL')");
        diz("aberta");
        if (modo == "espera") {
            try {
                gConexao.Execute("Update Banco Set Nome = 'SINAL' Where idBanco = 1");
                diz("gravou");
            } catch (const platform::vb::Error &e) {
                diz("erro " + e.Description.section('\n', 0, 0));
            }
        }
        platform::forms::MsgBox(QStringLiteral("Aguardando"));
        diz("fim");
        gConexao.CommitTrans();
    });
}
