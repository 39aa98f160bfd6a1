// BORVANTE's start-up to the main window on the delivered database: qel.ini
// read, the connection opened on the database file, the owner's data, the
// server date, the login of the built-in administrator, the lookup catalogue,
// the first-run check, the tool bar and the quick-start panel, until the
// main window is shown. Each run starts from a closed connection and no form
// loaded, as a new program run does (the engine stays in the process, as the
// client library stays loaded between two runs of a computer). Prints the
// first run apart, then median and spread of the others, in ms.
#include "bench/Ambiente.h"
#include "bench/SemCaixas.h"
#include "common/Globals.h"
#include "main/access/FrmAcesso.h"
#include "main/access/SenhaSegura.h"
#include "main/shell/FrmMDI.h"
#include "platform/data/Connection.h"
#include "platform/forms/MdiMainForm.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Text.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kVezes = 21;

// The login is answered as the administrator; any box means the start-up
// went wrong, and the benchmark stops there.
class Operador : public SemCaixas {
public:
    int modal(QDialog *form) override
    {
        auto *acesso = dynamic_cast<FrmAcesso *>(form);
        if (!acesso) {
            std::fprintf(stderr, "unexpected window: %s\n", form->metaObject()->className());
            std::exit(1);
        }
        acesso->cbLogin->setText("ADM");
        acesso->TbSenha->setText(SenhaSegura::senhaAdministrador());
        acesso->BuOk->raiseClick();
        return 1;
    }
};

double inicia()
{
    QElapsedTimer relogio;
    relogio.start();
    auto &mdi = forms::Default<FrmMDI>();
    mdi.Show();
    QCoreApplication::processEvents();
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (!gLoginEfetuado || !mdi.Visible()) {
        std::fprintf(stderr, "the main window did not come up\n");
        std::exit(1);
    }
    return ms;
}

void encerra()
{
    forms::destroyDefaultInstances();
    gConexao.Close();
    gLoginEfetuado = false;
}

} // namespace

int main(int argc, char **argv)
{
    const QString modelo = preparaAmbienteBench();
    // The delivered database has no administrator's password yet: the first
    // login sets the one given here, the later ones check it.
    if (qEnvironmentVariableIsEmpty("QEL_ADM_PASSWORD"))
        qputenv("QEL_ADM_PASSWORD", "Bancada#2026");
    QApplication app(argc, argv);
    platform::vb::Regional::useBrazilian();
    platform::vb::App::setTitle("BORVANTE");
    Operador operador;
    forms::setResponder(&operador);
    forms::useMdiMainForm<FrmMDI>();

    // The program folder: qel.ini naming the folder of the database file.
    QTemporaryDir pasta;
    QDir(pasta.path()).mkdir("DADOS");
    const QString dados = pasta.filePath("DADOS");
    if (!QFile::copy(modelo, dados + "/VENDAS.FDB")) {
        std::fprintf(stderr, "no delivered database at %s (scripts/bench.sh builds it)\n", qPrintable(modelo));
        return 1;
    }
    QFile::setPermissions(dados + "/VENDAS.FDB", QFile::ReadOwner | QFile::WriteOwner);
    platform::vb::writeLines(pasta.filePath("qel.ini"), {dados, "Caixa:1"});
    platform::vb::App::setPath(pasta.path());

    std::printf("start-up to the main window on the delivered database, %d runs\n", kVezes);
    const double primeira = inicia();
    encerra();
    std::vector<double> ms;
    for (int vez = 1; vez < kVezes; ++vez) {
        ms.push_back(inicia());
        encerra();
    }
    std::sort(ms.begin(), ms.end());
    const auto q = [&](double f) { return ms[size_t(f * double(ms.size() - 1) + 0.5)]; };
    std::printf("first run %8.1f ms\n", primeira);
    std::printf("later runs median %7.1f ms  spread p10 %7.1f  p90 %7.1f  min %7.1f  max %7.1f  (n=%zu)\n", q(0.5),
                q(0.1), q(0.9), ms.front(), ms.back(), ms.size());
    return 0;
}
