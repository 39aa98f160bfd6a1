// SIGTERM (a logout, a shutdown) and SIGINT end a program started as the
// system's programs start, even with a transaction open: the process ends,
// its connection closed and nothing of the transaction written. The database
// client library, which takes those signals for itself, does not cut the
// connection of the program while it still runs: a statement waiting for a
// row when the signal comes finishes on it.
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

using namespace database::testing;
using platform::data::Connection;

namespace {

// Whether the process has taken every signal sent to it: none is pending.
bool semSinalPendente(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return true; // gone
    for (const QByteArray &linha : status.readAll().split('\n'))
        if ((linha.startsWith("SigPnd:") || linha.startsWith("ShdPnd:")) &&
            linha.mid(7).trimmed().toULongLong(nullptr, 16) != 0)
            return false;
    return true;
}

} // namespace

TEST(Sinal, EndsTheProgramRollingBackItsOpenTransaction)
{
    QTemporaryDir dir;
    const QString path = copyTemplate(dir);
    {
        Connection cn;
        cn.Open(database::connectionTextFor(path));
        cn.Execute("Insert Into Banco (idBanco, Nome) Values (1, 'ITAU')");
    }
    PrivateServer server(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();
    const QString local = server.location(path);
    Connection vigia;
    vigia.Open(database::connectionTextFor(local));

    struct Caso {
        int sinal;
        const char *modo;
    };
    for (const Caso &c : {Caso{SIGTERM, "caixa"}, Caso{SIGINT, "caixa"}, Caso{SIGTERM, "espera"}}) {
        SCOPED_TRACE(std::string(c.modo) + " " + std::to_string(c.sinal));
        const bool espera = QString(c.modo) == "espera";
        Connection segura;
        if (espera) {
            segura.Open(database::connectionTextFor(local));
            segura.BeginTrans();
            segura.Execute("Update Banco Set Nome = Nome Where idBanco = 1");
        }
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(platform::build::binDir() + QStringLiteral("/qel_sinal"), {local, c.modo});
        ASSERT_TRUE(p.waitForStarted(10000));
        QStringList linhas;
        while (!linhas.contains("aberta") && p.waitForReadyRead(60000))
            while (p.canReadLine())
                linhas << QString::fromUtf8(p.readLine()).trimmed();
        ASSERT_TRUE(linhas.contains("aberta")) << linhas.join('\n').toStdString();
        const qint64 pid = p.processId();
        if (espera) {
            ASSERT_TRUE(waitForRunningStatement(vigia, "Update Banco Set Nome = 'SINAL'"));
        }
        ::kill(pid_t(pid), c.sinal);
        if (espera) {
            // Taken while the statement waits; then the row is let go.
            while (!semSinalPendente(pid))
                QThread::msleep(10);
            EXPECT_EQ(
                queryText(vigia, "Select Count(*) From MON$ATTACHMENTS Where MON$REMOTE_PID = " + QString::number(pid)),
                "1")
                << "the signal cut the program's connection";
            segura.RollbackTrans();
        }
        ASSERT_TRUE(p.waitForFinished(60000));
        while (p.canReadLine())
            linhas << QString::fromUtf8(p.readLine()).trimmed();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_FALSE(linhas.contains("fim")) << linhas.join('\n').toStdString();
        if (espera) {
            EXPECT_TRUE(linhas.contains("gravou")) << linhas.join('\n').toStdString();
        }
        EXPECT_EQ(queryText(vigia, "Select Count(*) From Banco Where idBanco = 7"), "0");
        EXPECT_EQ(queryText(vigia, "Select Nome From Banco Where idBanco = 1"), "ITAU");
        // Closed by the program itself: its attachment is gone with it.
        EXPECT_EQ(
            queryText(vigia, "Select Count(*) From MON$ATTACHMENTS Where MON$REMOTE_PID = " + QString::number(pid)),
            "0");
    }
}
