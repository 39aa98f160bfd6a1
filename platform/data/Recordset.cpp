#include "platform/data/Recordset.h"

#include "platform/data/Connection.h"
#include "platform/vb/Convert.h"

#include <QSqlField>
#include <cmath>
#include <QSqlQuery>
#include <QSqlRecord>

namespace platform::data {

namespace {

// The driver scales exact numerics through floating point (1234567.89 comes
// back as 1234567.8900000001): bring them back to their column's scale.
double toScale(double d, int scale)
{
    const double f = std::pow(10.0, scale);
    return double(std::llround(d * f)) / f;
}

vb::Variant toVariant(const QVariant &v, const FieldInfo &info)
{
    if (v.isNull() || !v.isValid())
        return vb::Variant::null();
    if (info.NumericScale > 0) {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        if (ok)
            return vb::Variant(toScale(d, info.NumericScale));
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool: return vb::Variant(v.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return vb::Variant(qint64(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return vb::Variant(v.toDouble());
    case QMetaType::QDate: return vb::Variant(v.toDate());
    case QMetaType::QDateTime: return vb::Variant(v.toDateTime());
    case QMetaType::QTime: return vb::Variant(QDateTime(vb::zeroDate().date(), v.toTime()));
    case QMetaType::QByteArray: return vb::Variant(QString::fromUtf8(v.toByteArray()));
    case QMetaType::QString:
        if (info.fixedChars > 0) {
            // A CHAR column comes padded to its size in bytes (four per
            // character in UTF8): keep its declared number of characters.
            const QString text = v.toString();
            return vb::Variant(text.size() > info.fixedChars ? text.left(info.fixedChars) : text);
        }
        // High precision hands numbers over as text: read them as numbers.
        if (info.Type == QMetaType::LongLong || info.Type == QMetaType::Double) {
            const QString s = v.toString();
            bool ok = false;
            {
                const qint64 i = s.toLongLong(&ok);
                if (ok)
                    return vb::Variant(i);
                const double d = s.toDouble(&ok);
                if (ok)
                    return vb::Variant(d);
            }
        }
        return vb::Variant(v.toString());
    default: return vb::Variant(v.toString());
    }
}

} // namespace

Recordset::Recordset(Connection &connection, const QString &sql, const QVariantList &parameters)
{
    Open(connection, sql, parameters);
}

void Recordset::Open(Connection &connection, const QString &sql, const QVariantList &parameters)
{
    Close();
    connection.clearErrors();
    connection.requireOpen();
    QSqlQuery q(connection.database());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok;
    if (parameters.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &p : parameters)
                q.addBindValue(p);
            ok = q.exec();
        }
    }
    if (!ok)
        connection.fail(q.lastError(), sql);
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        FieldInfo info;
        info.Name = f.name();
        info.Type = f.metaType().id();
        info.DefinedSize = f.length();
        // For exact numerics the driver reports the scale as the precision.
        info.Precision = f.length();
        info.NumericScale = info.Type == QMetaType::Double && f.precision() > 0 ? f.precision() : 0;
        // Text sizes come in bytes, four per character on a UTF8 connection.
        constexpr int kSqlText = 452, kSqlVarying = 448;   // the engine's text types
        const int sqlType = f.typeID() & ~1;
        if ((sqlType == kSqlText || sqlType == kSqlVarying) && info.Type == QMetaType::QString)
            info.DefinedSize = std::max(1, f.length() / 4);
        if (sqlType == kSqlText && info.Type == QMetaType::QString)
            info.fixedChars = info.DefinedSize;
        fields.push_back(info);
    }
    while (q.next()) {
        std::vector<vb::Variant> row;
        row.reserve(fields.size());
        for (int i = 0; i < int(fields.size()); ++i)
            row.push_back(toVariant(q.value(i), fields[size_t(i)]));
        rows.push_back(std::move(row));
    }
    if (q.lastError().isValid() && q.lastError().type() != QSqlError::NoError)
        connection.fail(q.lastError(), sql);
    q.finish();
    pos = 0;
    open = true;
}

void Recordset::Close()
{
    fields.clear();
    rows.clear();
    pos = 0;
    open = false;
}

void Recordset::MoveNext()
{
    if (EOF_())
        throw vb::Error(3021, "Não há registro atual.");
    ++pos;
}

void Recordset::MovePrevious()
{
    if (pos < 0)
        throw vb::Error(3021, "Não há registro atual.");
    --pos;
}

int Recordset::indexOf(const QString &name) const
{
    for (int i = 0; i < int(fields.size()); ++i)
        if (fields[size_t(i)].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

vb::Variant Recordset::value(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw vb::Error(3265, "Item não encontrado nesta coleção: " + name);
    return value(i);
}

vb::Variant Recordset::value(int index) const
{
    if (pos < 0 || pos >= int(rows.size()))
        throw vb::Error(3021, "Não há registro atual.");
    if (index < 0 || index >= int(fields.size()))
        throw vb::Error(3265, "Item não encontrado nesta coleção.");
    return rows[size_t(pos)][size_t(index)];
}

} // namespace platform::data
