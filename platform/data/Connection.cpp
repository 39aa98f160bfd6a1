#include "platform/data/Connection.h"

#include "platform/build/BuildPaths.h"
#include "platform/data/Session.h"
#include "platform/vb/App.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <mutex>
#include <set>

namespace platform::data {

namespace {

bool looksLikeDrive(const QString &s)
{
    return s.size() >= 2 && s.at(0).isLetter() && s.at(1) == ':' &&
           (s.size() == 2 || s.at(2) == '\\' || s.at(2) == '/');
}

bool isLoopback(const QString &host)
{
    return host.compare("localhost", Qt::CaseInsensitive) == 0 || host == "127.0.0.1" || host == "::1";
}

// A path on this computer: forward slashes, and found without regard to case
// as the system's Windows paths are.
QString localPath(QString path)
{
    path.replace('\\', '/');
    path.replace("//", "/");
    path = path.trimmed();
    if (!QFileInfo::exists(path) && path.startsWith('/'))
        path = vb::resolveBelow("/", path);
    return path;
}

QString engineRoot()
{
    const QString appRoot = vb::App::Path() + "/firebird";
    if (QFileInfo::exists(appRoot + "/firebird.conf"))
        return appRoot;
    const QString buildRoot = platform::build::firebirdRoot();
    if (QFileInfo::exists(buildRoot + "/firebird.conf"))
        return buildRoot;
    return QString();
}

const QString kNoTransaction = QStringLiteral("Nenhuma transação aberta nesta conexão.");

const QString kNotSaved = QStringLiteral("A última operação não foi gravada.");
const QString kMaybeSaved =
    QStringLiteral("A última operação pode não ter sido gravada: confira antes de fazê-la de novo.");

// What a lost operation tells: whether the connection is back, and whether
// the operation may have been written; a read that wrote nothing tells only
// the connection.
enum class Lost { NotSaved, MaybeSaved, NothingWritten };
QString lostText(bool attached, Lost what)
{
    const QString connection = attached ? kReattachedText : kNotReattachedText;
    if (what == Lost::NothingWritten)
        return connection;
    return connection + " " + (what == Lost::MaybeSaved ? kMaybeSaved : kNotSaved);
}

// A statement that only reads: a query of rows, not an insert or a procedure
// read back through Returning.
bool onlyReads(const QString &sql)
{
    const QString s = sql.trimmed();
    return s.startsWith(QLatin1String("select"), Qt::CaseInsensitive) ||
           s.startsWith(QLatin1String("with"), Qt::CaseInsensitive);
}

// Between two attempts to attach again; each attempt waits at most
// kReachServerSeconds for the server to answer.
constexpr int kReattachPauseMs = 1000;
constexpr int kReachServerSeconds = 10;

// Firebird's codes of a connection that is gone.
constexpr qint32 kLostConnectionCodes[] = {
    335544324, // isc_bad_db_handle: no active connection
    335544528, // isc_shutdown: database shut down
    335544648, // isc_conn_lost
    335544721, // isc_network_error
    335544726, // isc_net_read_err
    335544727, // isc_net_write_err
    335544741, // isc_lost_db_connection
    335544856, // isc_att_shutdown: the server shut the connection down
    335544971, // isc_net_server_shutdown
};

ReconnectNotice *&installedNotice()
{
    static ReconnectNotice *notice = nullptr;
    return notice;
}

// Every connection of the process, closed when the program ends at once (End,
// or a signal that ends it): a transaction left open is rolled back by its
// connection rather than left to the server.
struct LiveConnections {
    std::mutex lock;
    std::set<Connection *> all;
};

LiveConnections &liveConnections()
{
    static LiveConnections *live = [] {
        auto *l = new LiveConnections;
        vb::addEndCleanup([l] {
            std::set<Connection *> open;
            {
                const std::lock_guard<std::mutex> hold(l->lock);
                open = l->all;
            }
            for (Connection *c : open) {
                try {
                    c->Close();
                } catch (...) {
                    // the program is ending: what cannot be closed goes with it
                }
            }
        });
        return l;
    }();
    return *live;
}

} // namespace

const QString kReconnectingText = QStringLiteral("Reconectando ao banco de dados...");
const QString kReattachedText = QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida.");
const QString kNotReattachedText = QStringLiteral("A conexão com o banco de dados caiu e não foi restabelecida: "
                                                  "verifique a rede e o servidor do banco de dados.");

bool isLostConnection(const std::vector<qint32> &engineCodes)
{
    for (qint32 code : engineCodes)
        if (std::find(std::begin(kLostConnectionCodes), std::end(kLostConnectionCodes), code) !=
            std::end(kLostConnectionCodes))
            return true;
    return false;
}

void setReconnectNotice(ReconnectNotice *notice)
{
    installedNotice() = notice;
}

ReconnectNotice *reconnectNotice()
{
    return installedNotice();
}

ConnectionLost::ConnectionLost(const QString &description, const DbError &cause) : DbError(cause)
{
    Number = vb::err::ConnectionLost;
    Description = description;
    Source = cause.Source;
}

DbError::DbError(const QString &description, qint32 sqlCode)
    : vb::Error(vb::err::GenericDatabase, description), SqlCode(sqlCode)
{
}

DbError::DbError(const ProviderError &entry)
    : vb::Error(vb::err::GenericDatabase, entry.Description), SqlCode(entry.Number), NativeError(entry.NativeError),
      SQLState(entry.SQLState), EngineCodes(entry.EngineCodes)
{
}

bool DbError::hasEngineCode(qint32 code) const
{
    return std::find(EngineCodes.begin(), EngineCodes.end(), code) != EngineCodes.end();
}

void prepareEngine()
{
    if (qEnvironmentVariableIsEmpty("FIREBIRD")) {
        const QString root = engineRoot();
        if (!root.isEmpty())
            qputenv("FIREBIRD", root.toLocal8Bit());
    }
    // The engine does not make the lock folder it is given.
    const QString lock = qEnvironmentVariable("FIREBIRD_LOCK");
    if (!lock.isEmpty())
        QDir().mkpath(lock);
}

QString quoteConnectionValue(const QString &value)
{
    return '"' + QString(value).replace('"', QStringLiteral("\"\"")) + '"';
}

namespace {

// One key=value setting of a connection text; its value, as written (quotes
// and what follows them included), runs from valueStart to valueEnd.
struct ConnectionSetting {
    QString key; // lower case
    QString value;
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
};

// The key=value settings of a connection text in order. A value that begins
// with a quote runs to its closing quote (the quote doubled inside stands for
// itself), semicolons and equal signs included; any other runs to the next
// semicolon, blanks around it dropped.
std::vector<ConnectionSetting> connectionSettings(const QString &text)
{
    std::vector<ConnectionSetting> settings;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype end = text.indexOf(';', i);
        const qsizetype eq = text.indexOf('=', i);
        if (eq < 0 || (end >= 0 && end < eq)) { // a part without a value
            if (end < 0)
                break;
            i = end + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        qsizetype v = eq + 1;
        while (v < n && text.at(v).isSpace())
            ++v;
        const qsizetype start = v;
        QString value;
        qsizetype next = -1;
        if (v < n && (text.at(v) == '"' || text.at(v) == '\'')) {
            const QChar quote = text.at(v++);
            for (; v < n; ++v) {
                if (text.at(v) == quote) {
                    if (v + 1 < n && text.at(v + 1) == quote) {
                        value += quote;
                        ++v;
                        continue;
                    }
                    ++v;
                    break;
                }
                value += text.at(v);
            }
            next = text.indexOf(';', v);
        } else {
            next = text.indexOf(';', v);
            value = text.mid(v, next < 0 ? -1 : next - v).trimmed();
        }
        i = next < 0 ? n : next + 1;
        if (!key.isEmpty())
            settings.push_back({key, value, start, next < 0 ? n : next});
    }
    return settings;
}

bool isPasswordKey(const QString &key)
{
    return key == "password" || key == "pwd";
}

} // namespace

ConnectionTarget parseConnectionString(const QString &text)
{
    ConnectionTarget t;
    QString location;
    for (const ConnectionSetting &s : connectionSettings(text)) {
        if (s.key == "provider")
            t.provider = s.value;
        else if (s.key == "data source" || s.key == "location" || s.key == "dsn")
            location = s.value;
        else if (s.key == "user id" || s.key == "uid")
            t.user = s.value;
        else if (isPasswordKey(s.key))
            t.password = s.value;
    }
    const QString provider = t.provider.toLower();
    if (provider.contains("jet")) {
        throw DbError("O provedor '" + t.provider + "' não está disponível neste computador.", 0);
    }
    if (provider.contains("ibprovider") || provider.contains("ibole") || provider.contains("firebird") ||
        (provider.isEmpty() &&
         location.contains(QRegularExpression("\\.(fdb|gdb)$", QRegularExpression::CaseInsensitiveOption)))) {
        t.driver = "FIREBIRD";
        // host:path or host/port:path; a drive letter is part of the path.
        QString path = location;
        const int colon = location.indexOf(':');
        if (colon > 1 && !looksLikeDrive(location)) {
            QString host = location.left(colon);
            path = location.mid(colon + 1);
            const int slash = host.indexOf('/');
            if (slash >= 0) {
                t.port = host.mid(slash + 1).toInt();
                host = host.left(slash);
            }
            t.host = host;
        }
        // A server of this computer (the private one) finds its files as an
        // embedded engine would; a Linux server takes forward slashes.
        if (t.host.isEmpty() || (isLoopback(t.host) && path.trimmed().startsWith('/')))
            path = localPath(path);
        else if (path.trimmed().startsWith('/'))
            path.replace('\\', '/');
        t.database = path.trimmed();
    } else {
        t.driver = "QODBC";
        t.database = location;
    }
    return t;
}

QString firebirdConnectionText(const QString &location, const QString &user, const QString &password,
                               FirebirdProvider provider)
{
    if (provider == FirebirdProvider::Second)
        return "Provider=LCPI.IBProvider.5.Free;Integrated Security=NONE;Password=" + quoteConnectionValue(password) +
               ";User ID=" + quoteConnectionValue(user) + ";Location=" + quoteConnectionValue(location) +
               ";auto_commit=True;auto_commit_level=1048576;open_rowset__sql=True;named_param_rules=1";
    return " provider=LCPI.IBProvider.1;data source=" + quoteConnectionValue(location) +
           " ; user id=" + quoteConnectionValue(user) + ";password=" + quoteConnectionValue(password) +
           "; ctype=none;auto_commit=true;Persist Security Info=True";
}

QString maskedConnectionText(const QString &text)
{
    QString masked = text;
    const std::vector<ConnectionSetting> settings = connectionSettings(text);
    // From the last, so that the places of the earlier ones still hold.
    for (auto s = settings.rbegin(); s != settings.rend(); ++s)
        if (isPasswordKey(s->key))
            masked.replace(s->valueStart, s->valueEnd - s->valueStart, QStringLiteral("****"));
    return masked;
}

Connection::Connection()
{
    LiveConnections &live = liveConnections();
    const std::lock_guard<std::mutex> hold(live.lock);
    live.all.insert(this);
}

Connection::~Connection()
{
    {
        LiveConnections &live = liveConnections();
        const std::lock_guard<std::mutex> hold(live.lock);
        live.all.erase(this);
    }
    try {
        Close();
    } catch (...) {
        // a connection that is gone has nothing left to close
    }
}

QSqlDatabase Connection::database() const
{
    return m_session ? m_session->database() : QSqlDatabase();
}

bool Connection::isOpen() const
{
    return m_session != nullptr || m_lost;
}

Session &Connection::session()
{
    if (!m_session)
        throw DbError("A conexão com o banco de dados não está aberta.", 0);
    return *m_session;
}

void Connection::Open(const QString &connectionString)
{
    m_errors.clear();
    Close();
    const ConnectionTarget target = parseConnectionString(connectionString);
    guarded(QString(), [&] { m_session = target.driver == "QODBC" ? openOdbc(target) : openFirebird(target); });
    m_target = target;
    m_connText = connectionString;
    m_transactionOpen = false;
}

void Connection::Close()
{
    m_lost = false;
    m_cut = false;
    m_lossTold = false;
    if (!m_session) {
        m_transactionOpen = false;
        return;
    }
    // Closing drops whatever the open transaction did, as the engine would.
    const std::shared_ptr<Session> s = std::move(m_session);
    m_transactionOpen = false;
    try {
        s->close();
    } catch (const DbError &e) {
        // A connection that is gone has nothing left to close.
        if (!isLostConnection(e.EngineCodes))
            throw;
    }
}

void Connection::dropSession()
{
    const std::shared_ptr<Session> dead = std::move(m_session);
    m_lost = true;
    if (!dead)
        return;
    try {
        dead->close();
    } catch (...) {
        // the attachment is gone: its objects are released all the same
    }
}

bool Connection::attachOnce()
{
    try {
        fault("attach");
        ConnectionTarget target = m_target;
        target.connectTimeout = kReachServerSeconds;
        m_session = target.driver == "QODBC" ? openOdbc(target) : openFirebird(target);
        m_lost = false;
        m_lossTold = false;
        return true;
    } catch (const DbError &) {
        return false;
    }
}

bool Connection::reattach()
{
    m_reattaching = true;
    ReconnectNotice *notice = reconnectNotice();
    bool shown = false;
    const auto done = [&] {
        m_reattaching = false;
        if (shown)
            notice->close();
    };
    try {
        QElapsedTimer clock;
        clock.start();
        const qint64 limit = qint64(std::max(0, ReconnectTimeout)) * 1000;
        bool attached = attachOnce();
        while (!attached) {
            const qint64 left = limit - clock.elapsed();
            if (left <= 0)
                break;
            const int pause = int(std::min<qint64>(left, kReattachPauseMs));
            if (notice) {
                if (!shown) {
                    notice->show(kReconnectingText);
                    shown = true;
                }
                if (!notice->wait(pause))
                    break;
            } else {
                QThread::msleep(ulong(pause));
            }
            attached = attachOnce();
        }
        done();
        return attached;
    } catch (...) {
        done();
        throw;
    }
}

void Connection::raiseLost(bool maybeSaved, const DbError &cause, bool attached, bool nothingWritten)
{
    const QString text =
        lostText(attached, nothingWritten ? Lost::NothingWritten : (maybeSaved ? Lost::MaybeSaved : Lost::NotSaved));
    ConnectionLost error(text, cause);
    if (!attached && m_lossTold) {
        // The same loss, told when an earlier operation met it: the
        // connection is still not back, and that is all there is to say.
        error.Reported = true;
    } else if (ReconnectNotice *notice = reconnectNotice(); notice && !m_reattaching) {
        notice->report(text);
        error.Reported = true;
        m_lossTold = !attached;
    }
    if (m_cut)
        m_cutTold = error.Reported;
    throw error;
}

void Connection::perform(Operation operation, const QString &sql, const std::function<void(Session &)> &run)
{
    m_errors.clear();
    const bool reads = operation == Operation::Query && onlyReads(sql);
    // An operation started while the notice of an attempt is up (a handler
    // that ran meanwhile): it does not start attempts of its own.
    if (m_reattaching)
        raiseLost(false, DbError(kNotReattachedText, 0), false, reads && !m_transactionOpen);
    // The transaction died with its attachment: it can only be rolled back.
    // The loss was told when the operation that met it failed: the ones
    // after it in the transaction (a loop's) fail at once and tell nothing.
    if (m_cut && operation != Operation::Begin) {
        if (operation == Operation::Rollback) {
            m_cut = false;
            m_transactionOpen = false;
            return;
        }
        ConnectionLost error(lostText(!m_lost, Lost::NotSaved), DbError(kNotSaved, 0));
        error.Reported = m_cutTold;
        throw error;
    }
    // A connection lost before: attached again first, this operation has
    // not been sent yet.
    if (m_lost && !m_session) {
        if (operation == Operation::Rollback) {
            m_errors.push_back({0, kNoTransaction});
            throw DbError(kNoTransaction, 0);
        }
        if (!reattach())
            raiseLost(false, DbError(kNotReattachedText, 0), false, reads && !m_transactionOpen);
    }
    const char *hook = operation == Operation::Execute    ? "execute"
                       : operation == Operation::Begin    ? "begin"
                       : operation == Operation::Commit   ? "commit"
                       : operation == Operation::Rollback ? "rollback"
                                                          : nullptr;
    const bool wasInTransaction = m_transactionOpen;
    // What may be written by the server once this is sent: a commit, or a
    // write that commits by itself.
    const bool commits =
        operation == Operation::Commit ||
        (!wasInTransaction && (operation == Operation::Execute || (operation == Operation::Query && !reads)));
    if (operation == Operation::Begin)
        m_wrote = false;
    try {
        Session &s = session();
        if (hook)
            fault(hook);
        if (m_statementFaultHook && (operation == Operation::Execute || operation == Operation::Query))
            m_statementFaultHook(sql);
        if (commits)
            ++m_commitsSent;
        if (wasInTransaction && !reads && operation != Operation::Commit && operation != Operation::Rollback)
            m_wrote = true;
        guarded(sql, [&] { run(s); });
        if (commits)
            ++m_commitsDone;
    } catch (const DbError &e) {
        if (!isLostConnection(e.EngineCodes))
            throw;
        dropSession();
        if (operation == Operation::Rollback) {
            // The server dropped the transaction with the attachment.
            m_transactionOpen = false;
            return;
        }
        if (wasInTransaction)
            m_cut = true;
        const bool attached = reattach();
        // A transaction that had not begun cut nothing: it begins on the new
        // attachment.
        if (operation == Operation::Begin && attached && !wasInTransaction) {
            try {
                guarded(sql, [&] { run(session()); });
                return;
            } catch (const DbError &again) {
                if (!isLostConnection(again.EngineCodes))
                    throw;
                dropSession();
                raiseLost(false, again, false);
            }
        }
        // A commit, or a statement that committed by itself, may have been
        // written before the answer was lost. A read outside a transaction,
        // or inside one that had written nothing, cut no write.
        const bool maybeSaved = commits;
        const bool nothingWritten = reads && (!wasInTransaction || !m_wrote);
        raiseLost(maybeSaved, e, attached, nothingWritten);
    }
}

void Connection::Execute(const QString &sql)
{
    Execute(sql, {});
}

void Connection::Execute(const QString &sql, const QVariantList &parameters)
{
    execute(sql, parameters, false);
}

qint64 Connection::ExecuteAccumulating(const QString &sql)
{
    return execute(sql, {}, true);
}

TransactionOptions Connection::options(const QString &sql, bool runsAgain) const
{
    TransactionOptions o{IsolationLevel, CommandTimeout, runsAgain};
    if (m_waitObserver && WaitSlice > 0 && CommandTimeout > WaitSlice) {
        o.waitSlice = WaitSlice;
        o.waiting = [observer = m_waitObserver, sql](qint64 waitedMs) { return observer(sql, waitedMs); };
    }
    return o;
}

qint64 Connection::execute(const QString &sql, const QVariantList &parameters, bool runsAgain)
{
    if (m_statementObserver)
        m_statementObserver(sql, parameters, false);
    qint64 changed = 0;
    perform(Operation::Execute, sql,
            [&](Session &s) { changed = s.execute(sql, parameters, options(sql, runsAgain)); });
    return changed;
}

void Connection::BeginTrans()
{
    perform(Operation::Begin, "BEGIN", [&](Session &s) {
        if (m_transactionOpen)
            throw DbError("Já existe uma transação aberta nesta conexão.", 0);
        s.begin(options(QString()));
        m_transactionOpen = true;
    });
}

void Connection::CommitTrans()
{
    perform(Operation::Commit, "COMMIT", [&](Session &s) {
        if (!m_transactionOpen)
            throw DbError(kNoTransaction, 0);
        s.commit();
        m_transactionOpen = false;
    });
}

void Connection::RollbackTrans()
{
    perform(Operation::Rollback, "ROLLBACK", [&](Session &s) {
        if (!m_transactionOpen)
            throw DbError(kNoTransaction, 0);
        m_transactionOpen = false;
        s.rollback();
    });
}

TransactionGuard::TransactionGuard(Connection &connection)
    : m_connection(connection), m_wasOpen(connection.isOpen() && connection.inTransaction())
{
}

TransactionGuard::~TransactionGuard() { release(); }

void TransactionGuard::release()
{
    if (m_wasOpen || !m_connection.inTransaction())
        return;
    try {
        m_connection.RollbackTrans();
    } catch (...) {
        // The guard runs while an error may be travelling: it never raises.
    }
    m_rolledBack = !m_connection.inTransaction();
}

} // namespace platform::data
