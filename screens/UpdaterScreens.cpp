/*
 * Supplies the updater's two screens, the layout faults they may have, and the fixture they open
 * in. SetUp builds a throwaway program folder and points the program's path and user settings at
 * it before a form opens; TearDown takes this apart, forms first. The list only holds functions,
 * so no window exists until a run calls them.
 */
#include "screens/UpdaterScreens.h"

#include "common/Globals.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"
#include "updater/FrmAtualiza.h"
#include "updater/frmFechar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace screens {

namespace {

// Gives whole fault texts, such as "outside: cmdPrima in the window", because exceptions are
// compared as text and not by control name.
QStringList foraDaArea()
{
    QStringList lista;
    for (const char *botao : {"Command2", "cmdAtualizar", "cmdCopiaSite", "cmdCopiar", "cmdEntrega1", "cmdEntrega2",
                              "cmdGravaCaminhoNuvem", "cmdPrima", "cmdScriptA1", "cmdTodasVersoesQEL", "optVersao"})
        lista << QString("outside: %1 in the window").arg(botao);
    return lista;
}

} // namespace

TelasDoTrevandil::TelasDoTrevandil() : FormTest(QStringLiteral("TREVANDIL")) {}

void TelasDoTrevandil::SetUp()
{
    FormTest::SetUp();
    // The window opens the database itself, as the program does.
    gConexao.Close();
    platform::vb::App::setPath(m_programa.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_programa.filePath("usuario"));
    FrmAtualiza::esqueceProvedor();
    for (const char *modelo : {"NFE/nfeConfig_novo.ini", "SAT/cfesatConfig_novo.ini", "NFCe/nfceConfig_novo.ini"}) {
        // QFile::copy creates no folders, so each template's own is made first.
        QDir().mkpath(QFileInfo(m_programa.filePath(modelo)).absolutePath());
        QFile::copy(platform::build::binDir() + "/" + modelo, m_programa.filePath(modelo));
    }
    platform::vb::writeLines(m_programa.filePath("qel.ini"), {dir.path()});
}

void TelasDoTrevandil::TearDown()
{
    // The forms go first, while the connection and the program path they use are still there.
    platform::forms::destroyDefaultInstances();
    ConexaoGlobal.Close();
    FrmAtualiza::esqueceProvedor();
    platform::vb::App::setPath(QString());
    FormTest::TearDown();
}

std::vector<Screen> telasDoTrevandil()
{
    return {
        forma<FrmAtualiza>("FrmAtualiza"),
        forma<frmFechar>("frmFechar"),
    };
}

const std::map<QString, QStringList> &sobreposicoesDoTrevandil()
{
    // The key must equal the name given in telasDoTrevandil; frmFechar has no entry, so any fault
    // of its fails the test.
    static const std::map<QString, QStringList> lista{
        // The tool buttons lie right of and below the window's area on
        // purpose: they come into view when the window is enlarged.
        {"FrmAtualiza", foraDaArea()},
    };
    return lista;
}

} // namespace screens
