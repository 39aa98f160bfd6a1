#include "platform/data/Connection.h"

#include "platform/build/BuildPaths.h"
#include "platform/data/Session.h"
#include "platform/vb/App.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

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

} // namespace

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

ConnectionTarget parseConnectionString(const QString &text)
{
    ConnectionTarget t;
    QString location;
    for (const QString &part : text.split(';', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1).trimmed();
        if (key == "provider")
            t.provider = value;
        else if (key == "data source" || key == "location")
            location = value;
        else if (key == "user id" || key == "uid")
            t.user = value;
        else if (key == "password" || key == "pwd")
            t.password = value;
        else if (key == "dsn")
            location = value;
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

Connection::Connection() = default;

Connection::~Connection()
{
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
    return m_session != nullptr;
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
    if (!m_session)
        return;
    // Closing drops whatever the open transaction did, as the engine would.
    const std::shared_ptr<Session> s = std::move(m_session);
    m_transactionOpen = false;
    s->close();
}

void Connection::Execute(const QString &sql)
{
    Execute(sql, {});
}

void Connection::Execute(const QString &sql, const QVariantList &parameters)
{
    m_errors.clear();
    Session &s = session();
    fault("execute");
    if (m_statementObserver)
        m_statementObserver(sql, parameters, false);
    guarded(sql, [&] { s.execute(sql, parameters, {IsolationLevel, CommandTimeout}); });
}

void Connection::BeginTrans()
{
    m_errors.clear();
    Session &s = session();
    fault("begin");
    if (m_transactionOpen)
        throw DbError("Já existe uma transação aberta nesta conexão.", 0);
    guarded("BEGIN", [&] { s.begin({IsolationLevel, CommandTimeout}); });
    m_transactionOpen = true;
}

void Connection::CommitTrans()
{
    m_errors.clear();
    Session &s = session();
    fault("commit");
    if (!m_transactionOpen) {
        m_errors.push_back({0, kNoTransaction});
        throw DbError(kNoTransaction, 0);
    }
    guarded("COMMIT", [&] { s.commit(); });
    m_transactionOpen = false;
}

void Connection::RollbackTrans()
{
    m_errors.clear();
    Session &s = session();
    fault("rollback");
    if (!m_transactionOpen) {
        m_errors.push_back({0, kNoTransaction});
        throw DbError(kNoTransaction, 0);
    }
    m_transactionOpen = false;
    guarded("ROLLBACK", [&] { s.rollback(); });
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
