#include "platform/os/CommandLine.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/ComputerMap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using os::Translation;

namespace {

// A program folder with the backup script beside where the batch file would be,
// and a map of this computer made for the test.
class Translating : public ::testing::Test {
protected:
    // The variable is set before reload() so that the reload sees it; it names a file that does
    // not exist, which keeps the map of the computer running the tests out of the results.
    void SetUp() override
    {
        qputenv("QEL_MAP", QDir(dir.path()).filePath("no-such.map").toUtf8());
        vb::ComputerMap::reload();
        // The name is in lower case and ends in .sh, while the commands below say QELBackp.bat:
        // the translation has to bridge both differences.
        QFile script(QDir(dir.path()).filePath("qelbackp.sh"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("exit 0\n");
        script.close();
        // With this root, C:\QEL\DADOS\VENDAS.FDB is expected as DADOS/VENDAS.FDB inside the
        // temporary folder.
        vb::ComputerMap::set("roots", "C:\\QEL\\", dir.path());
        vb::ComputerMap::set("programs", "xdg-open", "/usr/bin/xdg-open");
    }
    void TearDown() override
    {
        // The variable has to go before the reload, or the reload would look for the test's map
        // again.
        qunsetenv("QEL_MAP");
        vb::ComputerMap::reload();
        // Ends the simulated services that a test may have installed, so later tests find the real
        // ones.
        os::useRealServices();
    }
    QString in(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};

struct TranslationCase {
    QString commandLine;
    Translation::Kind kind;
    QString program;
    QStringList arguments;
};

} // namespace

TEST(SplitCommandLine, BlanksSeparateAndQuotesGroup)
{
    // Blanks at either end or in a row give no empty arguments. The quotes are dropped, but the
    // blank between them stays in the printer's name.
    EXPECT_EQ(os::splitCommandLine("  net use   lpt1 \"\\\\PC\\HP LaserJet\" "),
              QStringList({"net", "use", "lpt1", "\\\\PC\\HP LaserJet"}));
    // An empty line gives an empty list, not a list with one empty string.
    EXPECT_EQ(os::splitCommandLine(""), QStringList());
}

TEST_F(Translating, WindowsCommandsBecomeThisComputersOwn)
{
    // A map entry may hold options after the program; they come before the arguments taken from
    // the command line.
    vb::ComputerMap::set("programs", "editor", "mousepad --disable-server");
    const QString backup = in("qelbackp.sh");
    const TranslationCase cases[] = {
        {"notepad.exe " + dir.path() + "\\RECI\\Recibo001.txt", Translation::Kind::Program, "mousepad",
         {"--disable-server", in("RECI/Recibo001.txt")}},
        {"C:\\Windows\\System32\\notepad.exe C:\\QEL\\SAT\\cfesatConfig.ini", Translation::Kind::Program, "mousepad",
         {"--disable-server", in("SAT/cfesatConfig.ini")}},
        {"net use lpt1 \\\\CAIXA01\\EPSON", Translation::Kind::Nothing, "", {}},
        {"net use lpt1 /delete ", Translation::Kind::Nothing, "", {}},
        {"explorer \\\\PCSAT\\SatTempRobo\\", Translation::Kind::Program, "/usr/bin/xdg-open", {"smb://PCSAT/SatTempRobo/"}},
        {"cmd /c C:\\QEL\\RAZAZI.EXE", Translation::Kind::Nothing, "", {}},
        {dir.path() + "\\QELBackp.bat /srv/qel/VENDAS.FDB," + dir.path() + "\\BK\\Backup01", Translation::Kind::Program,
         "/bin/sh", {backup, "/srv/qel/VENDAS.FDB", in("BK/Backup01")}},
        {"C:\\QEL\\QELBackp.bat C:\\QEL\\DADOS\\VENDAS.FDB,x", Translation::Kind::Program, "/bin/sh",
         {backup, in("DADOS/VENDAS.FDB"), "x"}},
        {"sleep 1", Translation::Kind::Program, "/usr/bin/sleep", {"1"}},
        {"RESTAURA.EXE x", Translation::Kind::Unavailable, "", {}},
        {"D:\\OUTRO\\PROG.EXE", Translation::Kind::Unavailable, "", {}},
        {dir.path() + "\\Restaura.bat", Translation::Kind::Unavailable, "", {}},
    };
    for (const auto &c : cases) {
        const Translation t = os::translateCommandLine(c.commandLine);
        // The kinds are compared as int so that a failure prints numbers, and the command line
        // names the row that failed.
        EXPECT_EQ(int(t.kind), int(c.kind)) << c.commandLine.toStdString();
        EXPECT_EQ(t.program, c.program) << c.commandLine.toStdString();
        EXPECT_EQ(t.arguments, c.arguments) << c.commandLine.toStdString();
        // The starter hands this message on as the reason for not starting, so it must not be
        // empty.
        if (t.kind == Translation::Kind::Unavailable) {
            EXPECT_FALSE(t.message.isEmpty());
        }
    }
}

// A program with its arguments: each argument stays whole, whatever blanks,
// commas, semicolons or quotes it holds; Windows paths become this computer's.
TEST_F(Translating, AProgramsArgumentsStayWhole)
{
    const QString backup = in("qelbackp.sh");
    const struct {
        QString program;
        QStringList arguments;
        QStringList expected;
    } cases[] = {
        {dir.path() + "\\QELBackp.bat",
         {"/srv/Meus Dados/VENDAS.FDB", "/srv/Meus Backups\\VendasBak-1"},
         {backup, "/srv/Meus Dados/VENDAS.FDB", "/srv/Meus Backups/VendasBak-1"}},
        {"C:\\QEL\\QELBackp.bat",
         {"C:\\QEL\\Dados,1;x\\VENDAS.FDB", "C:\\QEL\\O \"Backup\" 'da' Loja\\B"},
         {backup, in("Dados,1;x/VENDAS.FDB"), in("O \"Backup\" 'da' Loja/B")}},
        {dir.path() + "\\QELBackp.bat",
         {"servidor/3050:/srv/a b/VENDAS.FDB", "-x"},
         {backup, "servidor/3050:/srv/a b/VENDAS.FDB", "-x"}},
    };
    for (const auto &c : cases) {
        const Translation t = os::translateProgram(c.program, c.arguments);
        EXPECT_EQ(int(t.kind), int(Translation::Kind::Program)) << c.program.toStdString();
        EXPECT_EQ(t.program, "/bin/sh");
        EXPECT_EQ(t.arguments, c.expected);
    }
    EXPECT_EQ(int(os::translateProgram(dir.path() + "\\Restaura.bat", {"a b"}).kind),
              int(Translation::Kind::Unavailable));
    // An empty program name is reported as unavailable.
    EXPECT_EQ(int(os::translateProgram("", {}).kind), int(Translation::Kind::Unavailable));
}

TEST_F(Translating, RazaziRunsWhenTheMapNamesIt)
{
    // The same command is Kind::Nothing in the table above; the map entry turns it into a program,
    // split into its path and "--adm".
    vb::ComputerMap::set("programs", "C:\\QEL\\RAZAZI.EXE", "/opt/qel/razazi --adm");
    const Translation t = os::translateCommandLine("cmd /c C:\\QEL\\RAZAZI.EXE");
    EXPECT_EQ(int(t.kind), int(Translation::Kind::Program));
    EXPECT_EQ(t.program, "/opt/qel/razazi");
    EXPECT_EQ(t.arguments, QStringList({"--adm"}));
}

TEST_F(Translating, TheSimulatedStarterRecordsAndTranslates)
{
    os::SimulatedServices &sim = os::useSimulatedServices();
    // One code is enough, because only the backup command below gets as far as taking one.
    sim.exitCodes = {3};
    std::vector<QString> seen;
    // The callback refers to a local variable and stays installed until TearDown, so nothing may
    // be started through the simulated set after this test returns.
    sim.onStart = [&](const os::StartedCommand &c) { seen.push_back(c.translation.program); };

    const os::RunResult backup = os::processStarter().runAndWait(dir.path() + "\\QELBackp.bat a,b");
    EXPECT_TRUE(backup.started);
    EXPECT_EQ(backup.exitCode, 3);

    // This line has blanks on both sides of the last equals sign and the TEF line below only one
    // before it; both must yield the name.
    const os::RunResult firewall =
        os::processStarter().startDetached("netsh.exe -c firewall add portopening protocol=tcp port=3050 name = QEL",
                                           os::WindowStyle::Minimized);
    EXPECT_TRUE(firewall.started);
    os::processStarter().startDetached("netsh.exe -c firewall add portopening protocol=tcp port=4096 name =TEF");

    // No editor in the map: Notepad fails at once, with the reason.
    const os::RunResult editor = os::processStarter().runAndWait("notepad.exe C:\\QEL\\reci\\Recibo.txt");
    EXPECT_FALSE(editor.started);
    EXPECT_TRUE(editor.message.contains("editor"));

    // Only the backup reached onStart. The two firewall lines became rules and Notepad was
    // refused.
    EXPECT_EQ(seen, std::vector<QString>({"/bin/sh"}));
    // All four commands are recorded, the refused one included.
    ASSERT_EQ(sim.commands.size(), 4u);
    EXPECT_EQ(sim.commands[0].commandLine, dir.path() + "\\QELBackp.bat a,b");
    EXPECT_TRUE(sim.commands[0].waited);
    EXPECT_FALSE(sim.commands[1].waited);
    EXPECT_EQ(int(sim.commands[1].style), int(os::WindowStyle::Minimized));
    ASSERT_EQ(sim.rules.size(), 2u);
    EXPECT_EQ(sim.rules[0].name, "QEL");
    EXPECT_EQ(sim.rules[0].protocol, "tcp");
    EXPECT_EQ(sim.rules[0].port, 3050);
    EXPECT_EQ(sim.rules[1].name, "TEF");
    EXPECT_EQ(sim.rules[1].port, 4096);
    EXPECT_EQ(sim.calls[1], (os::Call{"ProcessStarter", "startDetached",
                                      {"netsh.exe -c firewall add portopening protocol=tcp port=3050 name = QEL"}}));
    // Entry 0 is the backup and entry 1 the netsh line as passed; entry 2 is the rule which that
    // same line produced.
    EXPECT_EQ(sim.calls[2], (os::Call{"Firewall", "addPortRule", {"QEL", "tcp", "3050"}}));
}

TEST(ComputerMap, ReadsItsFileIgnoringCase)
{
    QTemporaryDir dir;
    const QString arquivo = QDir(dir.path()).filePath("computer.map");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The sample mixes CRLF line ends, both comment signs and names in differing case, and one
    // root lies inside another.
    f.write("# this computer\r\n[Roots]\r\nC:\\QEL\\ = /srv/qel\r\nC:\\QEL\\DADOS = /var/lib/qel\r\n"
            "; devices\r\n[devices]\r\nLPT1 = /dev/usb/lp0\r\n[programs]\r\neditor = mousepad\r\n");
    f.close();
    qputenv("QEL_MAP", arquivo.toUtf8());
    vb::ComputerMap::reload();
    EXPECT_EQ(vb::ComputerMap::entry("DEVICES", "lpt1"), "/dev/usb/lp0");
    EXPECT_EQ(vb::ComputerMap::entry("programs", "Editor"), "mousepad");
    EXPECT_EQ(vb::ComputerMap::entry("devices", "COM1"), "");
    // The root matches in any case, but the rest of the path keeps its own spelling: "reci" stays
    // in lower case.
    EXPECT_EQ(vb::ComputerMap::mapPath("c:\\qel\\reci\\Recibo.txt"), "/srv/qel/reci/Recibo.txt");
    EXPECT_EQ(vb::ComputerMap::mapPath("C:/QEL/DADOS/VENDAS.FDB"), "/var/lib/qel/VENDAS.FDB");   // the longer root
    // The root folder is found without its final backslash too, and the result then has no final
    // slash.
    EXPECT_EQ(vb::ComputerMap::mapPath("C:\\QEL"), "/srv/qel");
    // A root matches only whole folder names, so C:\QELX is not under C:\QEL; "" means that no
    // root fits.
    EXPECT_EQ(vb::ComputerMap::mapPath("C:\\QELX\\a"), "");
    EXPECT_EQ(vb::ComputerMap::mapPath("D:\\QEL\\a"), "");
    // An entry set for the run takes precedence.
    vb::ComputerMap::set("devices", "LPT1", "/tmp/lpt1.txt");
    EXPECT_EQ(vb::ComputerMap::entry("devices", "LPT1"), "/tmp/lpt1.txt");
    qunsetenv("QEL_MAP");
    vb::ComputerMap::reload();
}
