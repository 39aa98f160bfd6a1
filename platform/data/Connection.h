#pragma once
// An ADO-like database connection over Qt SQL: opened by the connection texts
// the system builds, executes statements, opens recordsets, and keeps the
// provider error list of its last failure.
#include "platform/vb/Error.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QSqlDatabase;
class QSqlError;

namespace platform::data {

class Recordset;

struct ProviderError {
    qint32 Number = 0;        // the engine's SQL code (-803, -530 ...)
    QString Description;
};

// A failure reported by the database or the provider.
class DbError : public vb::Error {
public:
    DbError(const QString &description, qint32 sqlCode);
    qint32 SqlCode;
};

// What a connection text asks for, translated for Qt SQL.
struct ConnectionTarget {
    QString driver;        // "QIBASE" or "QODBC"
    QString host;          // empty: embedded
    int port = -1;
    QString database;      // file path, or the ODBC data source
    QString user;
    QString password;
    QString provider;      // as written
};
// Throws DbError for a provider that this computer cannot serve (Jet).
ConnectionTarget parseConnectionString(const QString &text);

// Points the Firebird client at the project's engine root (the FIREBIRD
// environment variable) before the driver loads. Called by Connection::Open.
void prepareEngine();

enum IsolationLevel : int {
    adXactReadUncommitted = 256,
    adXactReadCommitted = 4096,
    adXactRepeatableRead = 65536,
    adXactSerializable = 1048576,
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void Open(const QString &connectionString);
    void Close();
    bool isOpen() const;
    QString ConnectionString() const { return connText; }

    // Runs a statement that returns no rows (records affected not read).
    void Execute(const QString &sql);
    // Runs a statement with values bound as parameters (typed texts).
    void Execute(const QString &sql, const QVariantList &parameters);

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool inTransaction() const { return transactionOpen; }

    int CommandTimeout = 30;   // seconds; kept for callers, Firebird 3 has no statement time-out
    int IsolationLevel = adXactReadCommitted;
    int CursorLocation = 3;    // client side: every row fetched at open

    // The provider error list of the last failed operation (cleared by each operation).
    const std::vector<ProviderError> &Errors() const { return errors; }

    QSqlDatabase database() const;

    // Tests make an operation fail as a given engine would: the hook runs
    // before "execute", "begin", "commit" and "rollback" and may throw.
    void setFaultHook(std::function<void(const QString &operation)> hook) { faultHook = std::move(hook); }
    QString driverName() const { return target.driver; }

private:
    friend class Recordset;
    [[noreturn]] void fail(const QSqlError &error, const QString &sql);
    void clearErrors() { errors.clear(); }
    void requireOpen() const;

    QString name;
    QString connText;
    ConnectionTarget target;
    bool transactionOpen = false;
    std::vector<ProviderError> errors;
    std::function<void(const QString &)> faultHook;
    void fault(const QString &operation)
    {
        if (faultHook)
            faultHook(operation);
    }
};

} // namespace platform::data
