#pragma once
// A value as the system's code sees it: Empty (never assigned), Null (a
// database null), or a boolean, whole number, floating number, date-time,
// text or exact decimal. Null propagates through the conversions that allow it.
#include "platform/vb/Decimal.h"

#include <QDateTime>
#include <QString>
#include <variant>

namespace platform::vb {

struct EmptyValue { bool operator==(const EmptyValue &) const = default; };
struct NullValue { bool operator==(const NullValue &) const = default; };

class Variant {
public:
    enum class Type { Empty, Null, Boolean, Integer, Double, Date, String, Decimal };

    Variant() = default;
    Variant(bool v) : m(v) {}
    Variant(int v) : m(qint64(v)) {}
    Variant(qint64 v) : m(v) {}
    Variant(double v) : m(v) {}
    Variant(const QString &v) : m(v) {}
    Variant(const char *v) : m(QString::fromUtf8(v)) {}
    Variant(const QDate &d) : m(QDateTime(d, QTime(0, 0))) {}
    Variant(const QDateTime &v) : m(v) {}
    Variant(const Decimal &v) : m(v) {}
    static Variant null() { Variant v; v.m = NullValue{}; return v; }

    Type type() const { return Type(m.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const
    {
        return type() == Type::Integer || type() == Type::Double || type() == Type::Boolean || type() == Type::Decimal;
    }
    bool isText() const { return type() == Type::String; }
    bool isDate() const { return type() == Type::Date; }

    // CStr: Empty gives "", numbers and dates in the regional form; Null is error 94.
    QString toString() const;
    // value & "": as toString, but Null gives "".
    QString text() const;
    // CDbl / CLng / CBool / CDate under the regional settings; errors 13 and 94.
    double toDouble() const;
    qint64 toLong() const;
    bool toBool() const;
    QDateTime toDateTime() const;
    // CDec: exact for decimals, whole numbers and texts; a double by its 15 digits.
    Decimal toDecimal() const;

    // The stored value, for a caller that already checked type().
    bool boolValue() const { return std::get<bool>(m); }
    qint64 intValue() const { return std::get<qint64>(m); }
    double doubleValue() const { return std::get<double>(m); }
    const QDateTime &dateValue() const { return std::get<QDateTime>(m); }
    const QString &stringValue() const { return std::get<QString>(m); }
    const Decimal &decimalValue() const { return std::get<Decimal>(m); }

    bool operator==(const Variant &o) const { return m == o.m; }

private:
    std::variant<EmptyValue, NullValue, bool, qint64, double, QDateTime, QString, Decimal> m;
};

} // namespace platform::vb
