#include "platform/data/Connection.h"

#include "platform/data/Recordset.h"
#include "platform/vb/App.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace platform::data {

namespace {

// The engine's own error names, recognised from its messages, so that the
// checks that search a description for them find them as with the provider.
struct EngineName {
    const char *fragment;
    const char *name;
};
const EngineName kEngineNames[] = {
    {"violation of PRIMARY or UNIQUE KEY", "isc_unique_key_violation"},
    {"violation of FOREIGN KEY", "isc_foreign_key"},
    {"attempt to store duplicate value", "isc_no_dup"},
    {"lock conflict", "isc_lock_conflict"},
    {"deadlock", "isc_deadlock"},
    {"update conflicts with concurrent update", "isc_update_conflict"},
    {"Unable to complete network request", "isc_network_error"},
    {"unavailable database", "isc_unavailable"},
    {"I/O error", "isc_io_error"},
    {"Dynamic SQL Error", "isc_dsql_error"},
    {"Table unknown", "isc_dsql_relation_err"},
    {"Column unknown", "isc_dsql_field_err"},
    {"Token unknown", "isc_dsql_token_unk_err"},
    {"unsuccessful metadata update", "isc_no_meta_update"},
    {"validation error", "isc_not_valid"},
    {"arithmetic exception", "isc_arith_except"},
    {"conversion error", "isc_convert_error"},
    {"Your user name and password are not defined", "isc_login"},
    {"object in use", "isc_obj_in_use"},
    {"is in use", "isc_obj_in_use"},
};

int sqlCodeOf(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code : 0;
}

QString describe(const QSqlError &e, int sqlCode)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    QStringList names;
    for (const EngineName &n : kEngineNames) {
        if (text.contains(QLatin1String(n.fragment), Qt::CaseInsensitive) && !names.contains(n.name))
            names << n.name;
    }
    QString out = text;
    if (sqlCode != 0)
        out += "\nSQLCODE=" + QString::number(sqlCode);
    if (!names.isEmpty())
        out += "\n" + names.join(' ');
    return out;
}

bool looksLikeDrive(const QString &s)
{
    return s.size() >= 2 && s.at(0).isLetter() && s.at(1) == ':' && (s.size() == 2 || s.at(2) == '\\' || s.at(2) == '/');
}

QString engineRoot()
{
    const QString appRoot = vb::App::Path() + "/firebird";
    if (QFileInfo::exists(appRoot + "/firebird.conf"))
        return appRoot;
#ifdef QEL_FIREBIRD_ROOT
    if (QFileInfo::exists(QStringLiteral(QEL_FIREBIRD_ROOT) + "/firebird.conf"))
        return QStringLiteral(QEL_FIREBIRD_ROOT);
#endif
    return QString();
}

} // namespace

DbError::DbError(const QString &description, qint32 sqlCode)
    : vb::Error(vb::err::GenericDatabase, description), SqlCode(sqlCode)
{
}

void prepareEngine()
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD"))
        return;
    const QString root = engineRoot();
    if (!root.isEmpty())
        qputenv("FIREBIRD", root.toLocal8Bit());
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
        (provider.isEmpty() && location.contains(QRegularExpression("\\.(fdb|gdb)$", QRegularExpression::CaseInsensitiveOption)))) {
        t.driver = "QIBASE";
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
        if (t.host.isEmpty()) {
            path.replace('\\', '/');
            path.replace("//", "/");
            if (!QFileInfo::exists(path) && path.startsWith('/'))
                path = vb::resolveBelow("/", path);
        }
        t.database = path.trimmed();
    } else {
        t.driver = "QODBC";
        t.database = location;
    }
    return t;
}

namespace {
std::atomic<int> counter{0};
}

Connection::Connection() : name(QString("qelconn%1").arg(++counter)) {}

Connection::~Connection()
{
    Close();
    QSqlDatabase::removeDatabase(name);
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(name, false); }

void Connection::requireOpen() const
{
    if (!isOpen())
        throw DbError("A conexão com o banco de dados não está aberta.", 0);
}

bool Connection::isOpen() const { return QSqlDatabase::contains(name) && database().isOpen(); }

void Connection::Open(const QString &connectionString)
{
    clearErrors();
    target = parseConnectionString(connectionString);
    connText = connectionString;
    if (target.driver == "QIBASE")
        prepareEngine();
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(target.driver, name);
    if (!db.isValid())
        throw DbError("O driver " + target.driver + " não está disponível.", 0);
    db.setDatabaseName(target.database);
    db.setHostName(target.host);
    if (target.port > 0)
        db.setPort(target.port);
    db.setUserName(target.user.isEmpty() ? QString("SYSDBA") : target.user);
    db.setPassword(target.password);
    if (target.driver == "QIBASE")
        db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
    if (!db.open())
        fail(db.lastError(), QString());
    transactionOpen = false;
}

void Connection::Close()
{
    if (!QSqlDatabase::contains(name))
        return;
    QSqlDatabase db = database();
    if (db.isOpen()) {
        if (transactionOpen)
            db.rollback();
        db.close();
    }
    transactionOpen = false;
}

void Connection::fail(const QSqlError &error, const QString &sql)
{
    const int code = sqlCodeOf(error);
    const QString description = describe(error, code);
    errors.push_back({code, description});
    DbError e(description, code);
    e.Source = sql;
    throw e;
}

void Connection::Execute(const QString &sql) { Execute(sql, {}); }

void Connection::Execute(const QString &sql, const QVariantList &parameters)
{
    clearErrors();
    requireOpen();
    fault("execute");
    QSqlQuery q(database());
    if (parameters.isEmpty()) {
        if (!q.exec(sql))
            fail(q.lastError(), sql);
        return;
    }
    if (!q.prepare(sql))
        fail(q.lastError(), sql);
    for (const QVariant &p : parameters)
        q.addBindValue(p);
    if (!q.exec())
        fail(q.lastError(), sql);
}

void Connection::BeginTrans()
{
    clearErrors();
    requireOpen();
    fault("begin");
    if (transactionOpen)
        throw DbError("Já existe uma transação aberta nesta conexão.", 0);
    QSqlDatabase db = database();
    if (!db.transaction())
        fail(db.lastError(), "BEGIN");
    transactionOpen = true;
}

void Connection::CommitTrans()
{
    clearErrors();
    requireOpen();
    fault("commit");
    if (!transactionOpen) {
        errors.push_back({0, "Nenhuma transação aberta nesta conexão."});
        throw DbError(errors.back().Description, 0);
    }
    QSqlDatabase db = database();
    if (!db.commit())
        fail(db.lastError(), "COMMIT");
    transactionOpen = false;
}

void Connection::RollbackTrans()
{
    clearErrors();
    requireOpen();
    fault("rollback");
    if (!transactionOpen) {
        errors.push_back({0, "Nenhuma transação aberta nesta conexão."});
        throw DbError(errors.back().Description, 0);
    }
    QSqlDatabase db = database();
    transactionOpen = false;
    if (!db.rollback())
        fail(db.lastError(), "ROLLBACK");
}

} // namespace platform::data
