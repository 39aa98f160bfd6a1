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
struct TransactionOptions;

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
constexpr qint32 check_constraint = 335544558;
constexpr qint32 integer_overflow = 335544779;
constexpr qint32 foreign_key_target_doesnt_exist = 335544838;
constexpr qint32 foreign_key_references_present = 335544839;
constexpr qint32 string_truncation = 335544914;
constexpr qint32 transliteration_failed = 335544565;
constexpr qint32 numeric_out_of_range = 335544916;
} // namespace engine

// Error codes that say the attachment itself is gone: the network failed,
// the server stopped or shut the database or the attachment down.
bool isLostConnection(const std::vector<qint32> &engineCodes);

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

// An operation that met a lost connection. The connection has tried to
// attach again before raising it (error 3709); the text says whether it did
// and what became of the operation, and the engine's codes are the cause's.
class ConnectionLost : public DbError {
public:
    ConnectionLost(const QString &description, const DbError &cause);
    bool Reported = false; // the installed notice has shown the text already
};

// What the user sees while a lost connection is attached again. The
// programs install one; without it the connection waits between attempts
// and tells nobody. A loss is told once: the operations that meet it again
// before the connection is back (a loop's, the statements of the
// transaction it cut) fail told already (ConnectionLost::Reported).
class ReconnectNotice {
public:
    virtual ~ReconnectNotice() = default;
    // The first attempt failed: the text says the connection is being tried.
    virtual void show(const QString &text) = 0;
    // Lets ms milliseconds pass before the next attempt; false when the user
    // gave up.
    virtual bool wait(int ms) = 0;
    virtual void close() = 0;
    // Once per loss, after the attempts: what became of the operation.
    virtual void report(const QString &text) = 0;
};
void setReconnectNotice(ReconnectNotice *notice);
ReconnectNotice *reconnectNotice();

// The text shown while a lost connection is tried again.
extern const QString kReconnectingText;
// The first sentence of what a lost operation tells: the connection is back,
// or it is not.
extern const QString kReattachedText;
extern const QString kNotReattachedText;

// What a connection text asks for.
struct ConnectionTarget {
    QString driver; // "FIREBIRD" or "QODBC"
    QString host;   // empty: embedded
    int port = -1;
    QString database; // file path, or the ODBC data source
    QString user;
    QString password;
    QString provider; // as written
    int connectTimeout = 0; // seconds to reach a server; 0: the client's own
};
// Throws DbError for a provider that this computer cannot serve (Jet).
ConnectionTarget parseConnectionString(const QString &text);
// A value written into a connection text as one value, between quotes (a
// quote inside doubled): a semicolon or an equal sign in it starts no other
// setting.
QString quoteConnectionValue(const QString &value);
// The connection text of a Firebird database, of the first provider or of the
// second one that is tried when the first fails. The location, the account
// and its password go in as one quoted value each, so whatever they hold
// reaches the server whole and sets nothing else.
enum class FirebirdProvider { First, Second };
QString firebirdConnectionText(const QString &location, const QString &user, const QString &password,
                               FirebirdProvider provider = FirebirdProvider::First);
// A connection text fit to be shown or logged: the value of each password
// setting, quoted or not, replaced by asterisks.
QString maskedConnectionText(const QString &text);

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
    // False once a lost attachment was dropped and none was made again yet:
    // the last attempt to attach again, or the operation that met the loss,
    // found the server still gone.
    bool attached() const { return m_session != nullptr; }
    QString ConnectionString() const { return m_connText; }

    // Runs a statement that returns no rows (records affected not read).
    // Outside BeginTrans it runs in a short transaction of its own.
    void Execute(const QString &sql);
    // Runs a statement with values bound as parameters (typed texts, numbers,
    // vb::Decimal, dates).
    void Execute(const QString &sql, const QVariantList &parameters);

    // Runs an update that adds to or takes from what its rows hold, by
    // amounts that rest on nothing the caller read of those rows (a stock
    // take: "Set EstoqueAtual = Coalesce(EstoqueAtual,0) - 2"). A row that
    // another transaction changed and committed while the update waited for
    // it is taken as now committed and the update runs again on it, within
    // CommandTimeout, as Execute does only for an update of given values;
    // the update is written once, on the latest row. Returns the rows it
    // changed, as the engine counts them.
    qint64 ExecuteAccumulating(const QString &sql);

    // Transactions as ADO starts them: read committed (record version), and a
    // wait of at most CommandTimeout seconds on a row another one holds.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    // True also for a transaction cut by a lost connection, until it is
    // rolled back (which then asks nothing of the server).
    bool inTransaction() const { return m_transactionOpen; }

    int CommandTimeout = 30; // seconds a statement waits for a locked row; 0 waits for ever
    // While a wait observer is set, a write waits for a locked row WaitSlice
    // seconds at a time (a Firebird transaction takes the slice as it
    // begins), and the observer is told between two slices, until the write
    // gets the row or CommandTimeout has passed (then the lock time-out, as
    // in one wait). A write whose row was committed meanwhile is run again or
    // reported by the same rule as in one wait; one whose holder is still
    // there was undone by the engine and is sent again, when that rule lets
    // it run again on a committed row (else it fails after one slice, as
    // does a query that locks rows: With Lock).
    int WaitSlice = 2;
    // Seconds a lost connection is tried again, an attempt a second, before
    // the operation is given up; at least one attempt is always made.
    int ReconnectTimeout = 30;
    int IsolationLevel = adXactReadCommitted;
    int CursorLocation = 3; // client side: every row fetched at open

    // The provider error list of the last failed operation (cleared by each operation).
    const std::vector<ProviderError> &Errors() const { return m_errors; }

    // The Qt SQL connection of the ODBC kind (invalid for Firebird).
    QSqlDatabase database() const;

    // Tests make an operation fail as a given engine would: the hook runs
    // before "execute", "begin", "commit" and "rollback", and before each
    // attempt to attach a lost connection again ("attach"), and may throw.
    void setFaultHook(std::function<void(const QString &operation)> hook) { m_faultHook = std::move(hook); }
    // Tests make one statement fail by its text: this hook runs before each
    // statement sent (Execute and the recordsets' queries, an insert read
    // back through Returning among them), after the fault hook, and may throw.
    void setStatementFaultHook(std::function<void(const QString &sql)> hook) { m_statementFaultHook = std::move(hook); }
    QString driverName() const { return m_target.driver; }

    // The commits sent to the server (a commit, or a write that commits by
    // itself) and those whose answer came back: a command that met a lost
    // connection knows by them whether it wrote nothing (none sent since it
    // began), wrote (its commit answered) or must read its rows back to know.
    quint64 commitsSent() const { return m_commitsSent; }
    quint64 commitsDone() const { return m_commitsDone; }

    // Told between two slices of a write's wait for a locked row, with the
    // statement and the milliseconds waited so far; returns false to give the
    // wait up (the write then fails with the lock time-out). Set it before
    // BeginTrans: a transaction begun without one waits in one piece.
    using WaitObserver = std::function<bool(const QString &sql, qint64 waitedMs)>;
    void setWaitObserver(WaitObserver observer) { m_waitObserver = std::move(observer); }
    const WaitObserver &waitObserver() const { return m_waitObserver; }

    // Sees each statement with its values as it is sent (Execute and the
    // recordsets' queries, query true for the latter); the benchmarks time
    // the same statements on the bare engine by it.
    using StatementObserver = std::function<void(const QString &sql, const QVariantList &parameters, bool query)>;
    void setStatementObserver(StatementObserver observer) { m_statementObserver = std::move(observer); }

private:
    friend class Recordset;
    enum class Operation { Execute, Query, Begin, Commit, Rollback };
    Session &session();
    // Runs an operation of the session, keeping its failure in the error list.
    template <typename F> void guarded(const QString &sql, F &&operation);
    // Runs an operation through guarded, and is the one place that meets a
    // lost connection: it drops the dead attachment, cuts the open
    // transaction, attaches again and raises ConnectionLost. Nothing the
    // caller sent is sent again.
    void perform(Operation operation, const QString &sql, const std::function<void(Session &)> &run);
    // Attempts to attach again until ReconnectTimeout has passed or the user
    // gives up; true when attached.
    bool reattach();
    bool attachOnce();
    void dropSession();
    [[noreturn]] void raiseLost(bool maybeSaved, const DbError &cause, bool attached, bool nothingWritten = false);
    qint64 execute(const QString &sql, const QVariantList &parameters, bool runsAgain);
    // How a statement (sql) or a transaction (empty) waits for a locked row.
    TransactionOptions options(const QString &sql, bool runsAgain = false) const;
    void fault(const QString &operation)
    {
        if (m_faultHook)
            m_faultHook(operation);
    }

    QString m_connText;
    ConnectionTarget m_target;
    std::shared_ptr<Session> m_session;
    bool m_transactionOpen = false;
    bool m_lost = false; // the attachment died and no new one is made yet
    bool m_cut = false;  // the open transaction died with its attachment
    bool m_cutTold = false; // ... and the notice has told it
    bool m_lossTold = false; // the notice has told that the connection is not back
    bool m_reattaching = false;
    bool m_wrote = false; // the open transaction has sent a write
    quint64 m_commitsSent = 0;
    quint64 m_commitsDone = 0;
    std::vector<ProviderError> m_errors;
    std::function<void(const QString &)> m_faultHook;
    std::function<void(const QString &)> m_statementFaultHook;
    StatementObserver m_statementObserver;
    WaitObserver m_waitObserver;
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
