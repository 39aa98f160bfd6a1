/*
 * Converts between Variant values and texts, numbers and dates by the rules of Visual Basic. Texts
 * go through the regional parsers, which follow the current decimal, grouping and date order
 * settings, while Val and Str always use ".". CInt, CLng and the numeric case of CDate build on
 * CDbl, so a change there reaches all three. Failed conversions throw vb::Error, whereas the
 * parsers and the Is functions answer false.
 */
#include "platform/vb/Convert.h"

#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"

#include <QRegularExpression>
#include <cmath>

namespace platform::vb {

namespace {
[[noreturn]] void typeMismatch() { throw Error(err::TypeMismatch, "Tipos incompatíveis"); }
[[noreturn]] void invalidNull() { throw Error(94, "Uso inválido de Null"); }
[[noreturn]] void overflowConvert() { throw Error(err::Overflow, "Estouro"); }

QString doubleText(double v)
{
    // Up to 15 significant digits, no exponent for the values the system uses.
    QString s = QString::number(v, 'f', 15 - std::max(0, int(std::floor(std::log10(std::fabs(v) + 1e-300))) + 1));
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    // A tiny negative value rounds to zero but keeps its sign in the text.
    if (s == "-0")
        s = "0";
    return s.replace('.', Regional::decimalSymbol());
}
} // namespace

QDateTime zeroDate() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

double roundHalfEven(double value, int decimals)
{
    const double f = std::pow(10.0, decimals);
    const double x = value * f;
    double r = std::nearbyint(x);   // default rounding mode: to nearest even
    // Guard binary noise: 2.675 * 100 = 267.49999..., treat as the written value.
    const double back = std::round(x * 1e6) / 1e6;
    if (std::fabs(back - std::trunc(back)) == 0.5)
        r = std::nearbyint(back);
    return r / f;
}

// Ties go away from zero: 2.5 gives 3 and -2.5 gives -3. For 0.285 at 2 decimals the scaled
// 28.499999999999996 is first restored to 28.5, so the result is 0.29.
double roundHalfAway(double value, int decimals)
{
    const double f = std::pow(10.0, decimals);
    const double x = std::round(value * f * 1e6) / 1e6;   // absorb binary noise
    return std::round(x) / f;
}

namespace {
// The number of a regional text as plain digits with "." for the decimal
// symbol; empty when it is no number.
QString plainNumber(const QString &text)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return QString();
    const QChar dec = Regional::decimalSymbol();
    const QChar grp = Regional::groupingSymbol();
    QString clean;
    bool seenDecimal = false, seenDigit = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if ((c == '-' || c == '+') && clean.isEmpty()) {
            clean += c;
        } else if (c.isDigit()) {
            clean += c;
            seenDigit = true;
        } else if (c == dec && !seenDecimal) {
            clean += '.';
            // From here on a second decimal symbol or any grouping symbol makes the text no
            // number. Before it, grouping symbols are dropped without checking their position:
            // with "," for decimals, "1.500,25" becomes "1500.25".
            seenDecimal = true;
        } else if (c == grp && !seenDecimal) {
            continue;
        } else {
            return QString();
        }
    }
    // A lone sign or decimal symbol has no digit and counts as no number.
    return seenDigit ? clean : QString();
}
} // namespace

bool parseRegionalNumber(const QString &text, double &out)
{
    const QString clean = plainNumber(text);
    if (clean.isEmpty())
        return false;
    bool ok = false;
    out = clean.toDouble(&ok);
    return ok;
}

// Parses the digits directly, without passing through a double, so no binary rounding gets in.
// False means either no number or one that Decimal::parse refuses; CDec tells the two apart.
bool parseRegionalNumber(const QString &text, Decimal &out)
{
    const QString clean = plainNumber(text);
    return !clean.isEmpty() && Decimal::parse(clean, out);
}

bool parseRegionalDate(const QString &text, QDateTime &out)
{
    const QString s = text.trimmed();
    static const QRegularExpression re(
        R"(^(\d{1,4})[/\-.](\d{1,2})[/\-.](\d{1,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)");
    const auto m = re.match(s);
    if (!m.hasMatch())
        return false;
    int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
    int day, month, year;
    // Four leading digits mean year first, whatever the regional order. Otherwise the setting
    // decides: "05/03/2024" is 5 March, or 3 May when the month comes first.
    if (m.captured(1).size() == 4) {   // yyyy-mm-dd
        year = a; month = b; day = c;
    } else if (Regional::monthBeforeDay()) {
        month = a; day = b; year = c;
    } else {
        day = a; month = b; year = c;
    }
    // Short years fall between 1930 and 2029: 29 gives 2029 and 30 gives 1930. Longer ones are
    // taken as written.
    if (m.captured(3).size() <= 2 && m.captured(1).size() != 4)
        year += year < 30 ? 2000 : 1900;
    const QDate d(year, month, day);
    if (!d.isValid())
        return false;
    QTime t(0, 0);
    if (!m.captured(4).isEmpty()) {
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        if (!t.isValid())
            return false;
    }
    // The result is written only here, so a failed parse leaves the caller's variable alone.
    out = QDateTime(d, t);
    return true;
}

QString CStr(const Variant &v)
{
    switch (v.type()) {
    case Variant::Type::Empty: return QString();
    // Needs no break, because invalidNull() never returns.
    case Variant::Type::Null: invalidNull();
    case Variant::Type::Boolean: return v.boolValue() ? "Verdadeiro" : "Falso";
    case Variant::Type::Integer: return QString::number(v.intValue());
    case Variant::Type::Double: return doubleText(v.doubleValue());
    case Variant::Type::Date: {
        const QDateTime dt = v.dateValue();
        const QString datePart = formatDate(QDateTime(dt.date(), QTime(0, 0)), Regional::shortDateFormat());
        // Midnight is taken as "no time given", so a date at exactly 00:00:00 prints without its
        // time.
        if (dt.time() == QTime(0, 0))
            return datePart;
        return datePart + " " + dt.time().toString("HH:mm:ss");
    }
    case Variant::Type::Decimal: return v.decimalValue().toString().replace('.', Regional::decimalSymbol());
    case Variant::Type::String: break;
    }
    return v.stringValue();
}

double CDbl(const Variant &v)
{
    switch (v.type()) {
    case Variant::Type::Empty: return 0;
    case Variant::Type::Null: invalidNull();
    case Variant::Type::Boolean: return v.boolValue() ? -1 : 0;
    case Variant::Type::Integer: return double(v.intValue());
    case Variant::Type::Double: return v.doubleValue();
    case Variant::Type::Date: {
        const QDateTime dt = v.dateValue();
        // A date is counted in days from 30/12/1899, with the time as a fraction: 01/01/1900 12:00
        // gives 2.5. CDate reverses this.
        const double days = zeroDate().date().daysTo(dt.date());
        return days + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    case Variant::Type::Decimal: return v.decimalValue().toDouble();
    case Variant::Type::String: break;
    }
    double out = 0;
    if (!parseRegionalNumber(v.stringValue(), out))
        typeMismatch();
    return out;
}

Decimal CDec(const Variant &v)
{
    switch (v.type()) {
    case Variant::Type::Empty: return Decimal();
    case Variant::Type::Null: invalidNull();
    case Variant::Type::Boolean: return Decimal(v.boolValue() ? -1 : 0);
    case Variant::Type::Integer: return Decimal(v.intValue());
    case Variant::Type::Decimal: return v.decimalValue();
    case Variant::Type::String: {
        Decimal out;
        if (!parseRegionalNumber(v.stringValue(), out)) {
            // A number, but too large for a Decimal.
            if (!plainNumber(v.stringValue()).isEmpty())
                overflowConvert();
            typeMismatch();
        }
        return out;
    }
    case Variant::Type::Double:
    case Variant::Type::Date: break;
    }
    return Decimal::fromDouble(CDbl(v));
}

// Rounds first and checks the range afterwards: 32767.4 passes as 32767, while 32767.5 rounds to
// 32768 and overflows. Ties go to even, so 2.5 gives 2 and 3.5 gives 4.
qint16 CInt(const Variant &v)
{
    const double r = roundHalfEven(CDbl(v));
    if (r < -32768 || r > 32767)
        overflowConvert();
    return qint16(r);
}

qint32 CLng(const Variant &v)
{
    const double r = roundHalfEven(CDbl(v));
    // The limits are checked on the double, before the cast, since converting an out-of-range
    // double to an integer is undefined.
    if (r < -2147483648.0 || r > 2147483647.0)
        overflowConvert();
    return qint32(r);
}

QDateTime CDate(const Variant &v)
{
    switch (v.type()) {
    case Variant::Type::Date: return v.dateValue();
    case Variant::Type::Null: invalidNull();
    case Variant::Type::Empty: return zeroDate();
    case Variant::Type::String: {
        QDateTime out;
        if (parseRegionalDate(v.stringValue(), out))
            return out;
        typeMismatch();
    }
    default: {
        const double d = CDbl(v);
        // floor, not truncation, keeps the time part positive before the zero date: -0.75 is day
        // -1 plus 0.25, which is 29/12/1899 06:00, just as CDbl counts it.
        const qint64 days = qint64(std::floor(d));
        const qint64 ms = qint64(std::llround((d - days) * 86400000.0));
        return QDateTime(zeroDate().date().addDays(days), QTime(0, 0).addMSecs(int(ms)));
    }
    }
}

// Empty counts as a number because CDbl makes it 0. Null and dates do not, although CDbl does
// convert a date.
bool IsNumeric(const Variant &v)
{
    switch (v.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Boolean:
    case Variant::Type::Integer:
    case Variant::Type::Double:
    case Variant::Type::Decimal: return true;
    case Variant::Type::String: {
        double out;
        return parseRegionalNumber(v.stringValue(), out);
    }
    default: return false;
    }
}

// Accepts only dates and texts that parse as one; a plain number gives false even though CDate
// would convert it.
bool IsDate(const Variant &v)
{
    if (v.isDate())
        return true;
    if (!v.isText())
        return false;
    QDateTime out;
    return parseRegionalDate(v.stringValue(), out);
}

// Reads the longest numeric start and ignores the rest without an error. Blanks are skipped even
// between digits, so "1 234.5kg" gives 1234.5, while "1,5" stops at the comma and gives 1.
double Val(const QString &text)
{
    QString digits;
    bool seenPoint = false, seenDigit = false;
    for (QChar c : text) {
        if (c == ' ' || c == '\t')
            continue;
        if ((c == '-' || c == '+') && digits.isEmpty()) {
            digits += c;
        } else if (c.isDigit()) {
            digits += c;
            seenDigit = true;
        } else if (c == '.' && !seenPoint) {
            digits += c;
            seenPoint = true;
        } else {
            break;
        }
    }
    // A text with no digit before the stop, such as "-" or "abc", gives 0.
    return seenDigit ? digits.toDouble() : 0.0;
}

QString Str(double value)
{
    if (value == 0)
        return QStringLiteral(" 0");   // also for -0
    QString s = QString::number(value, 'g', 15);
    s.replace('e', 'E');   // exponent notation as the runtime writes it: 1E+16
    // The zero before the point is dropped, and a space takes the place of the sign for positive
    // values: 0.5 becomes " .5" and -0.5 becomes "-.5".
    if (s.startsWith("0."))
        s.remove(0, 1);
    else if (s.startsWith("-0."))
        s.remove(1, 1);
    return value >= 0 ? " " + s : s;
}

} // namespace platform::vb
