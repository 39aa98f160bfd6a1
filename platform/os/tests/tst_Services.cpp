/*
 * Runs the real starter on small shell scripts, and checks the simulated clock and user name
 * through the same accessors that programs call. The scripts sleep before they write, so a starter
 * that returned too early would be caught by the elapsed time or by a file not yet there. Tests
 * that install the simulated services put the real ones back before they end.
 */
#include "platform/os/Services.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/ComputerMap.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

void writeScript(const QString &path, const QByteArray &body)
{
    QFile f(path);
    // A failed ASSERT leaves only this helper; the calling test goes on and fails later on the
    // missing script.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(body);
    f.close();
    // The editor script is named in the map as the program itself, so it needs the right to
    // execute.
    f.setPermissions(f.permissions() | QFile::ExeOwner);
}

QByteArray contents(const QString &path)
{
    // A file that cannot be opened reads as empty, so a script that never ran shows up as a
    // mismatch.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RealStarter : public ::testing::Test {
protected:
    void SetUp() override
    {
        os::useRealServices();
        qputenv("QEL_MAP", QDir(dir.path()).filePath("no-such.map").toUtf8());
        vb::ComputerMap::reload();
    }
    void TearDown() override
    {
        qunsetenv("QEL_MAP");
        vb::ComputerMap::reload();
    }
    QString in(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(RealStarter, WaitsUntilTheBatchFileEnds)
{
    // The batch file writes its file only at its very end.
    writeScript(in("QELBackp.sh"), "sleep 0.3\nprintf '%s|%s' \"$1\" \"$2\" > \"$2.done\"\nexit 3\n");
    QElapsedTimer timer;
    timer.start();
    // The comma splits the two arguments: "$1" is /srv/VENDAS.FDB and "$2" is the path ending in
    // bk, so the script writes bk.done.
    const os::RunResult r = os::processStarter().runAndWait(dir.path() + "\\QELBackp.bat /srv/VENDAS.FDB," + dir.path() + "\\bk");
    EXPECT_GE(timer.elapsed(), 300);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(contents(in("bk.done")), "/srv/VENDAS.FDB|" + in("bk").toUtf8());
}

TEST_F(RealStarter, NotepadIsTheMapsEditorAndIsWaitedFor)
{
    writeScript(in("editor.sh"), "#!/bin/sh\nsleep 0.2\ncp \"$1\" \"$1.seen\"\n");
    writeScript(in("Recibo.txt"), "RECIBO\r\n");
    vb::ComputerMap::set("programs", "editor", in("editor.sh"));
    // The copy is made only after 0.2 seconds, so finding it below proves that the call waited.
    const os::RunResult r = os::processStarter().runAndWait("notepad.exe " + in("Recibo.txt"));
    EXPECT_TRUE(r.started);
    EXPECT_EQ(contents(in("Recibo.txt.seen")), "RECIBO\r\n");
}

TEST_F(RealStarter, ACommandThatDoesNotExistHereReturnsAtOnce)
{
    QElapsedTimer timer;
    timer.start();
    // The three are a program unknown here, Notepad without an editor in the map, and RAZAZI.EXE
    // without a map entry.
    for (const QString &command : {QString("NAOEXISTE.EXE /x"), QString("notepad.exe c:\\x.txt"), QString("C:\\QEL\\RAZAZI.EXE")}) {
        const os::RunResult r = os::processStarter().runAndWait(command);
        EXPECT_FALSE(r.started) << command.toStdString();
        EXPECT_FALSE(r.message.isEmpty()) << command.toStdString();
    }
    EXPECT_LT(timer.elapsed(), 1000);
    // Nothing to run for the printer mapping.
    EXPECT_TRUE(os::processStarter().runAndWait("net use lpt1 /delete ").started);
}

TEST(SimulatedClock, TheSleeperMovesTheClockInstantly)
{
    os::SimulatedServices &sim = os::useSimulatedServices();
    // The simulated clock stands still between calls, so the difference is exactly the 10000 ms
    // slept.
    const QDateTime start = os::clock().now();
    QElapsedTimer timer;
    timer.start();
    os::sleeper().sleep(10000);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(start.msecsTo(os::clock().now()), 10000);
    EXPECT_EQ(sim.sleptMilliseconds, 10000);
    os::useRealServices();
}

TEST(Identity, UserNamesOfTwentyFiveCharactersOrMoreAreEmpty)
{
    os::SimulatedServices &sim = os::useSimulatedServices();
    // 24 characters is the longest name that is kept; one more gives "".
    sim.user = QString(24, 'a');
    EXPECT_EQ(os::identity().userName(), QString(24, 'a'));
    sim.user = QString(25, 'a');
    EXPECT_EQ(os::identity().userName(), "");
    EXPECT_EQ(os::identity().workstationName(), "CAIXA01");
    // This destroys the simulated set, so sim must not be used below.
    os::useRealServices();
    EXPECT_FALSE(os::identity().workstationName().isEmpty());
}
