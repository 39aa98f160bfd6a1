// The SQL Server kind: the ODBC data source through Qt SQL's ODBC driver.
#include "platform/data/Session.h"

#include "platform/vb/Convert.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>

namespace platform::data {

namespace {

// Numbers the connection names. Qt keeps connections in one registry by name, and adding a name
// twice replaces the first, so each session needs its own; being atomic, the count holds when
// sessions open on several threads.
std::atomic<int> counter{0};

// A native code that isn't a whole number becomes 0. The database's own text is preferred, and the
// driver's is used only when that one is blank after trimming.
DbError odbcError(const QSqlError &e)
{
    ProviderError entry;
    bool ok = false;
    entry.Number = e.nativeErrorCode().toInt(&ok);
    if (!ok)
        entry.Number = 0;
    entry.NativeError = entry.Number;
    entry.Description = e.databaseText().trimmed();
    if (entry.Description.isEmpty())
        entry.Description = e.driverText().trimmed();
    return DbError(entry);
}

// Converts one fetched cell. The column's FieldInfo matters as much as the value's own type,
// because query() asks for high precision and numbers can then arrive as text.
vb::Variant toVariant(const QVariant &v, const FieldInfo &info)
{
    if (v.isNull() || !v.isValid())
        return vb::Variant::null();
    if (info.NumericScale > 0) {
        // Exact numerics come as text under high precision.
        vb::Decimal d;
        // Text such as "12.50" in a column of scale 2 becomes an exact Decimal. Text that doesn't
        // parse falls through to the switch below and is converted by its own type.
        if (vb::Decimal::parse(v.toString(), d))
            return vb::Variant(d);
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return vb::Variant(v.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return vb::Variant(qint64(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return vb::Variant(v.toDouble());
    case QMetaType::QDate:
        return vb::Variant(v.toDate());
    case QMetaType::QDateTime:
        return vb::Variant(v.toDateTime());
    case QMetaType::QTime:
        // A time alone has no date, so it is placed on VB's zero date.
        return vb::Variant(QDateTime(vb::zeroDate().date(), v.toTime()));
    case QMetaType::QByteArray:
        return vb::Variant(QString::fromUtf8(v.toByteArray()));
    case QMetaType::QString:
        // A 64-bit column whose value came as text: "42" gives the integer 42. Text that isn't a
        // whole number stays text.
        if (info.Type == QMetaType::LongLong) {
            bool ok = false;
            const qint64 i = v.toString().toLongLong(&ok);
            if (ok)
                return vb::Variant(i);
        }
        return vb::Variant(v.toString());
    default:
        return vb::Variant(v.toString());
    }
}

QVariant toQt(const QVariant &p)
{
    // An exact decimal goes as its text: the driver converts it exactly.
    if (p.metaType().id() == qMetaTypeId<vb::Decimal>())
        return p.value<vb::Decimal>().toString();
    return p;
}

class OdbcSession final : public Session {
public:
    // Registers and opens the connection. If opening fails the constructor throws, and since the
    // destructor doesn't run then, the name has to be removed here.
    explicit OdbcSession(const ConnectionTarget &target) : m_name(QString("qelodbc%1").arg(++counter))
    {
        QSqlError failure;
        bool opened = false;
        {
            // The handle lives only in this block: Qt wants no QSqlDatabase copy left when
            // removeDatabase is called. The outcome and the error are copied out first.
            QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", m_name);
            db.setDatabaseName(target.database);
            db.setUserName(target.user);
            db.setPassword(target.password);
            opened = db.isValid() && db.open();
            failure = db.lastError();
        }
        if (!opened) {
            QSqlDatabase::removeDatabase(m_name);
            if (!failure.isValid())
                throw DbError("O driver QODBC não está disponível.", 0);
            throw odbcError(failure);
        }
    }
    // close() drops its own handle on returning, so none from it is left when the name is removed.
    ~OdbcSession() override
    {
        close();
        QSqlDatabase::removeDatabase(m_name);
    }

    // Passing false fetches the handle without reopening a closed connection, so close() can ask
    // whether it is open.
    QSqlDatabase database() const override { return QSqlDatabase::database(m_name, false); }

    void close() override
    {
        QSqlDatabase db = database();
        if (db.isOpen()) {
            // Work not committed is undone before closing. A second close() finds the connection
            // closed and only resets the flag.
            if (m_inTransaction)
                db.rollback();
            db.close();
        }
        m_inTransaction = false;
    }

    qint64 execute(const QString &sql, const QVariantList &parameters, const TransactionOptions &) override
    {
        QSqlQuery q(database());
        run(q, sql, parameters);
        // Qt answers -1 when the count can't be determined; callers get 0 instead.
        return std::max(0, q.numRowsAffected());
    }

    RowSet query(const QString &sql, const QVariantList &parameters, const TransactionOptions &) override
    {
        QSqlQuery q(database());
        q.setForwardOnly(true);
        // Both settings must come before the statement runs. High precision fetches numbers as
        // text, which keeps toVariant's decimals from being rounded through a double.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        run(q, sql, parameters);
        RowSet set;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            const QSqlField f = rec.field(i);
            FieldInfo info;
            info.Name = f.name();
            info.Type = f.metaType().id();
            info.DefinedSize = f.length();
            info.Precision = f.length();
            // Only a Double column with positive decimals counts as exact: 2 decimals give scale
            // 2, while a Double with none reported gets 0 and is read as an ordinary double.
            info.NumericScale = info.Type == QMetaType::Double && f.precision() > 0 ? f.precision() : 0;
            set.fields.push_back(info);
            // An empty origin per field keeps the list in step with fields and tells
            // Recordset::Field that there is no declared precision to ask for.
            set.origins.push_back(QString());
        }
        while (q.next()) {
            std::vector<vb::Variant> row;
            row.reserve(set.fields.size());
            for (int i = 0; i < int(set.fields.size()); ++i)
                row.push_back(toVariant(q.value(i), set.fields[size_t(i)]));
            set.rows.push_back(std::move(row));
        }
        // next() returns false both at the end and on a failed fetch. Without this check, a broken
        // read would pass for a shorter result.
        if (q.lastError().isValid() && q.lastError().type() != QSqlError::NoError)
            throw odbcError(q.lastError());
        return set;
    }

    void begin(const TransactionOptions &) override
    {
        QSqlDatabase db = database();
        if (!db.transaction())
            throw odbcError(db.lastError());
        m_inTransaction = true;
    }

    void commit() override
    {
        QSqlDatabase db = database();
        if (!db.commit())
            throw odbcError(db.lastError());
        // Reached only after success, so after a failed commit close() still rolls the transaction
        // back.
        m_inTransaction = false;
    }

    void rollback() override
    {
        QSqlDatabase db = database();
        // Cleared before the attempt, so close() doesn't repeat a rollback that failed.
        m_inTransaction = false;
        if (!db.rollback())
            throw odbcError(db.lastError());
    }

private:
    // Without parameters the text is executed directly. Otherwise it is prepared and the values
    // are bound by position, so their order must match the placeholders.
    static void run(QSqlQuery &q, const QString &sql, const QVariantList &parameters)
    {
        if (parameters.isEmpty()) {
            if (!q.exec(sql))
                throw odbcError(q.lastError());
            return;
        }
        if (!q.prepare(sql))
            throw odbcError(q.lastError());
        for (const QVariant &p : parameters)
            q.addBindValue(toQt(p));
        if (!q.exec())
            throw odbcError(q.lastError());
    }

    QString m_name;
    bool m_inTransaction = false;
};

} // namespace

std::shared_ptr<Session> openOdbc(const ConnectionTarget &target)
{
    return std::make_shared<OdbcSession>(target);
}

} // namespace platform::data
