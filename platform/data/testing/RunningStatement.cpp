/*
 * Polls the engine until another connection's statement is really blocked on a row. Each round
 * asks the monitoring tables first, and only when enough matching statements run without enough
 * reads does it start the external tool that prints the lock table. Nothing is kept between rounds
 * but the clock and the database's name.
 */
#include "platform/data/testing/RunningStatement.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

namespace platform::data::testing {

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
    // The wait has no limit, so false means the tool did not run, for instance because it is not
    // installed; that counts as no waits.
    if (!print.waitForFinished(-1)) {
        print.kill();
        print.waitForFinished();
        return 0;
    }
    static const QRegularExpression series(QStringLiteral("^\\s*Series:\\s*(\\d+),"));
    static const QRegularExpression pending(QStringLiteral("Pending request count:\\s*(\\d+)"));
    int waits = 0;
    // A pending count belongs to the last series line above it, so this remembers whether that
    // series was the transactions' one.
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

bool waitForRunningStatement(Connection &cn, const QString &fragment, int timeoutMs, int statements,
                             const QString &lockFolder)
{
    QElapsedTimer clock;
    clock.start();
    const QString database = Recordset(cn, QStringLiteral("Select MON$DATABASE_NAME From MON$DATABASE")).value(0).text();
    // The test at the end grants one look even with a time-out of zero.
    do {
        // Each query outside a transaction reads a new snapshot of the tables.
        const Recordset rs(
            cn, QStringLiteral("Select Count(*), Count(Nullif(r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS, 0)) "
                               "From MON$STATEMENTS s Join MON$RECORD_STATS r On r.MON$STAT_ID = s.MON$STAT_ID "
                               "Where s.MON$STATE = 1 And s.MON$ATTACHMENT_ID <> Current_Connection "
                               "And s.MON$SQL_TEXT Containing ?"),
            {fragment});
        // Nullif turns zero reads into Null, which Count passes over: this column counts the
        // statements that have read at least one record, the first one all that match.
        if (rs.value(1).toLong() >= statements)
            return true;
        if (rs.value(0).toLong() >= statements && transactionLockWaits(database, lockFolder) >= statements)
            return true;
        QThread::msleep(20);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

} // namespace platform::data::testing
