/*
 * Checks how ExecutaEspera runs an external command line. The first test swaps in simulated
 * services that record each command, so the exact text and the wait flag can be compared without
 * starting anything. The second uses the real services and a script in a temporary folder, so that
 * the waiting, a failing exit code and a missing program are met for real.
 */
#include "common/mdlBackup.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/ComputerMap.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(ExecutaEspera, HandsTheCommandLineOverAsTheSystemBuiltIt)
{
    os::SimulatedServices &sim = os::useSimulatedServices();
    const QString linhas[] = {
        "net use lpt1 \\\\CAIXA01\\EPSON",
        "net use lpt1 /delete ",
        "notepad.exe C:\\QEL\\RECI\\Recibo Ação.txt",
        "C:\\QEL\\QELBackp.bat C:\\QEL\\DADOS/VENDAS.FDB,C:\\QEL\\BK\\QEL20240510",
    };
    for (const QString &linha : linhas) {
        // ExecutaEspera may rewrite its argument, so each line goes in as a copy and is compared
        // with the untouched original.
        QString cmdline = linha;
        mdlBackup::ExecutaEspera(cmdline);
        EXPECT_EQ(cmdline, linha);
    }
    ASSERT_EQ(sim.commands.size(), 4u);
    for (size_t i = 0; i < sim.commands.size(); ++i) {
        EXPECT_EQ(sim.commands[i].commandLine, linhas[i]);
        EXPECT_TRUE(sim.commands[i].waited);
    }

    // Through the 8-bit code page: what it lacks comes back as "?".
    QString cmdline = "notepad.exe C:\\QEL\\RECI\\Recibo→1.txt";
    mdlBackup::ExecutaEspera(cmdline);
    EXPECT_EQ(cmdline, "notepad.exe C:\\QEL\\RECI\\Recibo?1.txt");
    EXPECT_EQ(sim.commands.back().commandLine, cmdline);
    os::useRealServices();
}

TEST(ExecutaEspera, BlocksUntilTheProgramEndsAndIgnoresFailures)
{
    os::useRealServices();
    QTemporaryDir dir;
    // Naming a file that does not exist, then reloading, keeps a map set up on the machine out of
    // this run.
    qputenv("QEL_MAP", QDir(dir.path()).filePath("no-such.map").toUtf8());
    vb::ComputerMap::reload();
    {
        QFile script(QDir(dir.path()).filePath("QELBackp.sh"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("sleep 0.3\necho ok > \"$2\"\nexit 7\n");
    }
    QElapsedTimer relogio;
    relogio.start();
    QString cmdline = dir.path() + "\\QELBackp.bat base," + dir.path() + "\\copia.fbk";
    mdlBackup::ExecutaEspera(cmdline);
    // The script sleeps 0.3 s and ends with code 7: at least 300 ms must pass, and the code must
    // raise nothing.
    EXPECT_GE(relogio.elapsed(), 300);
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("copia.fbk")));

    // A program that does not exist: back at once, nothing shown, nothing raised.
    relogio.restart();
    QString inexistente = "PROGRAMAQUENAOEXISTE.EXE /x";
    EXPECT_NO_THROW(mdlBackup::ExecutaEspera(inexistente));
    EXPECT_LT(relogio.elapsed(), 1000);
    qunsetenv("QEL_MAP");
    vb::ComputerMap::reload();
}
