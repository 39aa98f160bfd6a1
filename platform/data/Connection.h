#pragma once
// An ADO-like database connection: opened by the connection texts the system
// builds, executes statements, opens recordsets, and keeps the provider error
// list of its last failure. Firebird goes through the engine's own client
// library; the SQL Server kind through Qt SQL's ODBC driver.
#include "platform/vb/Error.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class QSqlDatabase;

namespace platform::data {

class Recordset;
class Session;

struct ProviderError {
    qint32 Number = 0; // the engine's SQL code (-803, -530 ...)
    QString Description;
    qint32 NativeError = 0; // the engine's first error code (isc_unique_key_violation ...)
    QString SQLState{};
    std::vector<qint32> EngineCodes{}; // every error code of the engine's status vector, in order
};

// Error codes of the Firebird engine that callers act on.
namespace engine {
constexpr qint32 arith_except = 335544321;
constexpr qint32 convert_error = 335544334;
constexpr qint32 deadlock = 335544336;
constexpr qint32 lock_conflict = 335544345;
constexpr qint32 not_valid = 335544347;
constexpr qint32 no_dup = 335544349;
constexpr qint32 update_conflict = 335544451;
constexpr qint32 foreign_key = 335544466;
constexpr qint32 login = 335544472;
constexpr qint32 lock_timeout = 335544510;
constexpr qint32 unique_key_violation = 335544665;
constexpr qint32 network_error = 335544721;
} // namespace engine

// A failure reported by the database or the provider.
class DbError : public vb::Error {
public:
    DbError(const QString &description, qint32 sqlCode);
    DbError(const ProviderError &entry);
    qint32 SqlCode;
    qint32 NativeError = 0;
    QString SQLState;
    std::vector<qint32> EngineCodes;
    bool hasEngineCode(qint32 code) const;
};

// What a connection text asks for.
struct ConnectionTarget {
    QString driver; // "FIREBIRD" or "QODBC"
    QString host;   // empty: embedded
    int port = -1;
    QString database; // file path, or the ODBC data source
    QString user;
    QString password;
    QString provider; // as written
};
// Throws DbError for a provider that this computer cannot serve (Jet).
ConnectionTarget parseConnectionString(const QString &text);

// Points the Firebird client at the project's engine root (the FIREBIRD
// environment variable) before its first use. Called by Connection::Open.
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
    QString ConnectionString() const { return m_connText; }

    // Runs a statement that returns no rows (records affected not read).
    // Outside BeginTrans it runs in a short transaction of its own.
    void Execute(const QString &sql);
    // Runs a statement with values bound as parameters (typed texts, numbers,
    // vb::Decimal, dates).
    void Execute(const QString &sql, const QVariantList &parameters);

    // Transactions as ADO starts them: read committed (record version), and a
    // wait of at most CommandTimeout seconds on a row another one holds.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool inTransaction() const { return m_transactionOpen; }

    int CommandTimeout = 30; // seconds a statement waits for a locked row; 0 waits for ever
    int IsolationLevel = adXactReadCommitted;
    int CursorLocation = 3; // client side: every row fetched at open

    // The provider error list of the last failed operation (cleared by each operation).
    const std::vector<ProviderError> &Errors() const { return m_errors; }

    // The Qt SQL connection of the ODBC kind (invalid for Firebird).
    QSqlDatabase database() const;

    // Tests make an operation fail as a given engine would: the hook runs
    // before "execute", "begin", "commit" and "rollback" and may throw.
    void setFaultHook(std::function<void(const QString &operation)> hook) { m_faultHook = std::move(hook); }
    QString driverName() const { return m_target.driver; }

    // Sees each statement with its values as it is sent (Execute and the
    // recordsets' queries, query true for the latter); the benchmarks time
    // the same statements on the bare engine by it.
    using StatementObserver = std::function<void(const QString &sql, const QVariantList &parameters, bool query)>;
    void setStatementObserver(StatementObserver observer) { m_statementObserver = std::move(observer); }

private:
    friend class Recordset;
    Session &session();
    // Runs an operation of the session, keeping its failure in the error list.
    template <typename F> void guarded(const QString &sql, F &&operation);
    void fault(const QString &operation)
    {
        if (m_faultHook)
            m_faultHook(operation);
    }

    QString m_connText;
    ConnectionTarget m_target;
    std::shared_ptr<Session> m_session;
    bool m_transactionOpen = false;
    std::vector<ProviderError> m_errors;
    std::function<void(const QString &)> m_faultHook;
    StatementObserver m_statementObserver;
};

// Declared by a procedure before its try: when the procedure ends (returning,
// or by an error, reported or not) and a transaction that it opened is still
// open on the connection, the guard rolls it back without raising. A
// transaction that was open already when the guard was made is the caller's
// and is left alone.
//   data::TransactionGuard guarda(gConexao);
//   try { gConexao.BeginTrans(); ... } catch (const std::exception &e) { ... }
class TransactionGuard {
public:
    explicit TransactionGuard(Connection &connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;
    // True when the guard found a transaction left open and rolled it back.
    bool rolledBack() const { return m_rolledBack; }
    // Rolls back now what the destructor would.
    void release();

private:
    Connection &m_connection;
    bool m_wasOpen;
    bool m_rolledBack = false;
};

} // namespace platform::data
