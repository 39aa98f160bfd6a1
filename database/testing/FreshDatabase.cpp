#include "database/testing/FreshDatabase.h"

#include "common/Globals.h"
#include "common/LmFMT.h"
#include "database/DeliveredDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/App.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace database::testing {

QString copyTemplate(const QTemporaryDir &dir)
{
    const QString source = qEnvironmentVariable("QEL_TEMPLATE_DB");
    if (source.isEmpty() || !QFile::exists(source))
        throw std::runtime_error("template database missing: run the tests through ctest");
    const QString target = dir.filePath("VENDAS.FDB");
    if (!QFile::copy(source, target))
        throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return target;
}

QString queryText(platform::data::Connection &cn, const QString &sql)
{
    return platform::data::Recordset(cn, sql).value(0).text();
}

namespace {

// How many requests wait for a transaction's lock (the lock series 4) in the
// lock table of a database.
int transactionLockWaits(const QString &database, const QString &lockFolder)
{
    QProcess print;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!lockFolder.isEmpty())
        env.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder);
    print.setProcessEnvironment(env);
    print.start(QStringLiteral("fb_lock_print"), {QStringLiteral("-d"), database, QStringLiteral("-l"),
                                                  QStringLiteral("-n")});
    if (!print.waitForFinished(30000)) {
        print.kill();
        print.waitForFinished();
        return 0;
    }
    static const QRegularExpression series(QStringLiteral("^\\s*Series:\\s*(\\d+),"));
    static const QRegularExpression pending(QStringLiteral("Pending request count:\\s*(\\d+)"));
    int waits = 0;
    bool transaction = false;
    for (const QString &line : QString::fromLocal8Bit(print.readAllStandardOutput()).split('\n')) {
        if (const QRegularExpressionMatch m = series.match(line); m.hasMatch())
            transaction = m.captured(1) == QLatin1String("4");
        else if (const QRegularExpressionMatch m = pending.match(line); m.hasMatch() && transaction)
            waits += m.captured(1).toInt();
    }
    return waits;
}

} // namespace

bool waitForRunningStatement(platform::data::Connection &cn, const QString &fragment, int timeoutMs, int statements,
                             const QString &lockFolder)
{
    QElapsedTimer clock;
    clock.start();
    const QString database = queryText(cn, QStringLiteral("Select MON$DATABASE_NAME From MON$DATABASE"));
    do {
        // Each query outside a transaction reads a new snapshot of the tables.
        const platform::data::Recordset rs(
            cn, QStringLiteral("Select Count(*), Count(Nullif(r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS, 0)) "
                               "From MON$STATEMENTS s Join MON$RECORD_STATS r On r.MON$STAT_ID = s.MON$STAT_ID "
                               "Where s.MON$STATE = 1 And s.MON$ATTACHMENT_ID <> Current_Connection "
                               "And s.MON$SQL_TEXT Containing ?"),
            {fragment});
        if (rs.value(1).toLong() >= statements)
            return true;
        if (rs.value(0).toLong() >= statements && transactionLockWaits(database, lockFolder) >= statements)
            return true;
        QThread::msleep(20);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

void FreshDatabase::SetUp()
{
    path = copyTemplate(dir);
    gTipoBanco = "FIRE";
    gConexao.Open(connectionTextFor(path));
}

void FreshDatabase::TearDown()
{
    gConexao.setFaultHook(nullptr);
    if (gConexao.isOpen() && gConexao.inTransaction()) {
        // One handler that leaves its transaction open makes every later
        // BeginTrans of the program fail.
        ADD_FAILURE() << "the test left a transaction open on gConexao";
        try {
            gConexao.RollbackTrans();
        } catch (const std::exception &) {
        }
    }
    gConexao.Close();
}

FormTest::FormTest(const QString &programTitle) : m_title(programTitle) {}

void FormTest::SetUp()
{
    FreshDatabase::SetUp();
    platform::vb::App::setTitle(m_title);
    LmFMT::testing::esqueceConfigWin();
}

void FormTest::TearDown()
{
    // Forms go first: their unload may still use the connection and the boxes.
    platform::forms::destroyDefaultInstances();
    platform::forms::processPosted();
    FreshDatabase::TearDown();
}

} // namespace database::testing
