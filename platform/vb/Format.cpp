#include "platform/vb/Format.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Regional.h"

#include <cmath>

namespace platform::vb {

namespace {
const char *const kMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                               "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char *const kWeekdays[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                 "sexta-feira", "sábado", "domingo"};

bool isNumberPatternChar(QChar c) { return c == '#' || c == '0' || c == ',' || c == '.'; }

bool looksLikeDatePattern(const QString &p)
{
    static const QRegularExpression re("[dDmMyYhHnNsS]");
    return re.match(p).hasMatch() && !p.contains('#') && !p.contains('0');
}
} // namespace

namespace {

// The parts of a number pattern: what stands before and after the digits,
// the whole and decimal digit patterns.
struct NumberPattern {
    QString prefix, suffix;
    bool point = false, grouping = false;
    int minInt = 0, decimals = 0, minFrac = 0;
};

bool splitPattern(const QString &pattern, NumberPattern &p)
{
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        if (isNumberPatternChar(pattern.at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return false;
    p.prefix = pattern.left(first);
    p.suffix = pattern.mid(last + 1);
    const QString body = pattern.mid(first, last - first + 1);
    const int point = body.indexOf('.');
    const QString intPat = point < 0 ? body : body.left(point);
    const QString fracPat = point < 0 ? QString() : body.mid(point + 1);
    p.point = point >= 0;
    p.grouping = intPat.contains(',');
    p.minInt = intPat.count('0');
    p.decimals = fracPat.count('0') + fracPat.count('#');
    p.minFrac = fracPat.count('0');
    return true;
}

// digits: the rounded magnitude with exactly p.decimals decimals after a ".".
QString layOut(bool negative, const QString &digits, const NumberPattern &p)
{
    QString intPart = p.decimals > 0 ? digits.left(digits.indexOf('.')) : digits;
    QString fracPart = p.decimals > 0 ? digits.mid(digits.indexOf('.') + 1) : QString();
    if (intPart == "0" && p.minInt == 0)
        intPart.clear();
    while (intPart.size() < p.minInt)
        intPart.prepend('0');
    while (fracPart.size() > p.minFrac && fracPart.endsWith('0'))
        fracPart.chop(1);
    if (p.grouping) {
        for (int i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, Regional::groupingSymbol());
    }
    QString out = intPart;
    if (p.point)
        out += Regional::decimalSymbol() + fracPart;
    if (negative)
        out.prepend('-');
    return p.prefix + out + p.suffix;
}

} // namespace

QString formatNumber(double value, const QString &pattern)
{
    NumberPattern p;
    if (!splitPattern(pattern, p))
        return pattern;
    const double rounded = roundHalfAway(value, p.decimals);
    return layOut(rounded < 0, QString::number(std::fabs(rounded), 'f', p.decimals), p);
}

QString formatNumber(const Decimal &value, const QString &pattern)
{
    NumberPattern p;
    if (!splitPattern(pattern, p))
        return pattern;
    const Decimal rounded = value.rounded(p.decimals).withScale(p.decimals);
    QString digits = rounded.toFixedString();
    const bool negative = digits.startsWith('-');
    if (negative)
        digits.remove(0, 1);
    return layOut(negative, digits, p);
}

QString formatAt(const QString &text, const QString &pattern)
{
    QString out = pattern;
    int src = text.size() - 1;
    for (int i = out.size() - 1; i >= 0; --i) {
        if (out.at(i) != '@')
            continue;
        out[i] = src >= 0 ? text.at(src--) : QChar(' ');
    }
    if (src >= 0)
        out.prepend(text.left(src + 1));
    return out;
}

QString formatDate(const QDateTime &value, const QString &pattern)
{
    const QString p = pattern.trimmed();
    if (p.compare("Short Date", Qt::CaseInsensitive) == 0)
        return formatDate(value, Regional::shortDateFormat());
    if (p.compare("Long Date", Qt::CaseInsensitive) == 0)
        return formatDate(value, "dddd, d \"de\" mmmm \"de\" yyyy");
    if (p.compare("General Date", Qt::CaseInsensitive) == 0)
        return CStr(value);
    if (p.compare("Short Time", Qt::CaseInsensitive) == 0)
        return formatDate(value, "hh:mm");
    if (p.compare("Long Time", Qt::CaseInsensitive) == 0)
        return formatDate(value, "hh:mm:ss");

    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == '"') {   // quoted literal
            const int end = pattern.indexOf('"', i + 1);
            out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        const QChar lc = c.toLower();
        int n = 1;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == lc)
            ++n;
        switch (lc.unicode()) {
        case 'y':
            out += n >= 3 ? QString::number(d.year()).rightJustified(4, '0') : QString::number(d.year() % 100).rightJustified(2, '0');
            break;
        case 'd':
            if (n >= 4)
                out += QString::fromUtf8(kWeekdays[d.dayOfWeek() - 1]);
            else if (n == 3)
                out += QString::fromUtf8(kWeekdays[d.dayOfWeek() - 1]).left(3);
            else
                out += n == 2 ? QString::number(d.day()).rightJustified(2, '0') : QString::number(d.day());
            break;
        case 'm':
            if (afterHour && n <= 2) {
                out += n == 2 ? QString::number(t.minute()).rightJustified(2, '0') : QString::number(t.minute());
                afterHour = false;
            } else if (n >= 4) {
                out += QString::fromUtf8(kMonths[d.month() - 1]);
            } else if (n == 3) {
                out += QString::fromUtf8(kMonths[d.month() - 1]).left(3);
            } else {
                out += n == 2 ? QString::number(d.month()).rightJustified(2, '0') : QString::number(d.month());
            }
            break;
        case 'h':
            out += n >= 2 ? QString::number(t.hour()).rightJustified(2, '0') : QString::number(t.hour());
            afterHour = true;
            i += n;
            continue;
        case 'n':
            out += n >= 2 ? QString::number(t.minute()).rightJustified(2, '0') : QString::number(t.minute());
            break;
        case 's':
            out += n >= 2 ? QString::number(t.second()).rightJustified(2, '0') : QString::number(t.second());
            break;
        default:
            out += pattern.mid(i, n);
            i += n;
            continue;
        }
        if (lc != 'm' && lc != ':')
            afterHour = afterHour && lc == ':';
        i += n;
    }
    return out;
}

QString Format(const Variant &value, const QString &pattern)
{
    if (value.isNull() || value.isEmpty())
        return value.isEmpty() && !pattern.isEmpty() && !pattern.contains('@') && !looksLikeDatePattern(pattern)
                   ? formatNumber(0, pattern)
                   : QString();
    if (pattern.isEmpty())
        return CStr(value);
    if (pattern.contains('@'))
        return formatAt(CStr(value), pattern);
    if (value.isDate())
        return formatDate(value.dateValue(), pattern);
    if (looksLikeDatePattern(pattern) || pattern.contains("Date", Qt::CaseInsensitive) ||
        pattern.contains("Time", Qt::CaseInsensitive)) {
        if (IsDate(value))
            return formatDate(CDate(value), pattern);
        return CStr(value);
    }
    if (!IsNumeric(value))
        return CStr(value);
    if (value.type() == Variant::Type::Decimal)
        return formatNumber(value.decimalValue(), pattern);
    return formatNumber(CDbl(value), pattern);
}

} // namespace platform::vb
