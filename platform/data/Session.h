#pragma once
// What a connection asks of the engine behind it: one Session per open
// connection, for Firebird's client or for Qt SQL's ODBC driver. Failures
// come out as DbError with the engine's codes.
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QSqlDatabase>
#include <functional>

namespace platform::data {

struct TransactionOptions {
    int isolationLevel = adXactReadCommitted;
    int lockTimeout = 30; // seconds; 0 waits for ever
    // The caller's word that the write may run again on a row another
    // transaction committed meanwhile (Connection::ExecuteAccumulating).
    bool runsAgain = false;
    // With `waiting` given and a lockTimeout longer than it, the engine waits
    // at most waitSlice seconds at a time (a transaction keeps the slice it
    // began with), and a write goes on waiting slice after slice up to
    // lockTimeout, `waiting` told between slices with the milliseconds
    // waited; false from it gives the wait up.
    int waitSlice = 0;
    std::function<bool(qint64 waitedMs)> waiting{};
};

// Rows read by a query: every row at once.
struct RowSet {
    std::vector<FieldInfo> fields;
    std::vector<QString> origins; // "TABLE.COLUMN" per field, empty for expressions
    std::vector<std::vector<vb::Variant>> rows;
};

class Session {
public:
    virtual ~Session() = default;
    virtual void close() = 0;
    // Outside a transaction each call runs in a short transaction of its own.
    // Returns the rows the statement changed, as the engine counts them.
    virtual qint64 execute(const QString &sql, const QVariantList &parameters, const TransactionOptions &options) = 0;
    virtual RowSet query(const QString &sql, const QVariantList &parameters, const TransactionOptions &options) = 0;
    virtual void begin(const TransactionOptions &options) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // The declared precision of a table column with a scale (NUMERIC(12,2): 12); 0 unknown.
    virtual int declaredPrecision(const QString &table, const QString &column)
    {
        Q_UNUSED(table);
        Q_UNUSED(column);
        return 0;
    }
    virtual QSqlDatabase database() const { return QSqlDatabase(); }
};

std::shared_ptr<Session> openFirebird(const ConnectionTarget &target);
std::shared_ptr<Session> openOdbc(const ConnectionTarget &target);

template <typename F> void Connection::guarded(const QString &sql, F &&operation)
{
    try {
        operation();
    } catch (DbError &e) {
        m_errors.push_back({e.SqlCode, e.Description, e.NativeError, e.SQLState, e.EngineCodes});
        if (e.Source.isEmpty())
            e.Source = sql;
        throw;
    }
}

} // namespace platform::data
