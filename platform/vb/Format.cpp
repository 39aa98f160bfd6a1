/*
 * Turns a value and a pattern into display text. Format chooses between the "@", date and number
 * routes by looking at the value's type and the pattern's characters. On the number route the
 * pattern is split into parts, the value is rounded to the decimals they ask for, and layOut
 * places the digits with the regional symbols; doubles and Decimals differ only in how they are
 * rounded and turned into digits. The last split pattern is kept per thread, so repeated calls
 * with the same one skip the parsing.
 */
#include "platform/vb/Format.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Regional.h"

#include <algorithm>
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
    bool datePart = false;
    for (const QChar c : p) {
        // A digit place anywhere rules a date out, even after a date letter: "dd/mm/yyyy" passes,
        // "0.00 m" does not.
        if (c == '#' || c == '0')
            return false;
        switch (c.toLower().unicode()) {
        case 'd': case 'm': case 'y': case 'h': case 'n': case 's': datePart = true; break;
        default: break;
        }
    }
    return datePart;
}

// Appends n in decimal, with leading zeros up to width digits.
void appendPadded(QString &out, int n, int width)
{
    // The digits come out lowest first and are read back in reverse. The width counts digits and
    // not the sign, so -5 at width 2 gives "-05".
    char digits[12];
    int len = 0;
    unsigned v = unsigned(n < 0 ? -n : n);
    do {
        digits[len++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (n < 0)
        out += QChar('-');
    for (int i = len; i < width; ++i)
        out += QChar('0');
    while (len > 0)
        out += QChar(digits[--len]);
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

// Takes everything from the first to the last pattern character as the body and the rest as
// literal text. "#,##0.00 kg" gives the suffix " kg", grouping, minInt 1, decimals 2 and minFrac
// 2; with "0.0##" decimals is 3 but minFrac 1. False when the pattern has no such character.
bool splitPatternOnce(const QString &pattern, NumberPattern &p)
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

// A list formats column after column with the same few patterns: the last
// one read is kept.
bool splitPattern(const QString &pattern, NumberPattern &p)
{
    thread_local QString lastPattern;
    thread_local NumberPattern lastParts;
    thread_local bool lastIsNumber = false;
    if (pattern != lastPattern) {
        // lastParts needs no reset: a successful split writes each of its fields, and after a
        // failed one lastIsNumber keeps the old parts from being handed out.
        lastIsNumber = splitPatternOnce(pattern, lastParts);
        lastPattern = pattern;
    }
    if (lastIsNumber)
        p = lastParts;
    return lastIsNumber;
}

// digits: the rounded magnitude with exactly p.decimals decimals after a ".".
QString layOut(bool negative, QStringView digits, const NumberPattern &p)
{
    const qsizetype dot = p.decimals > 0 ? digits.indexOf(u'.') : -1;
    QStringView intPart = dot >= 0 ? digits.left(dot) : digits;
    QStringView fracPart = dot >= 0 ? digits.mid(dot + 1) : QStringView();
    // Without a "0" in the whole part a lone zero disappears: 0.5 under "#.00" has no digit before
    // the decimal symbol.
    if (intPart == u"0" && p.minInt == 0)
        intPart = QStringView();
    // Decimals asked for with "#" show only when needed: "500" under "0.0##" shrinks to "5", and
    // minFrac stops it there.
    while (fracPart.size() > p.minFrac && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    const qsizetype zeros = std::max<qsizetype>(0, p.minInt - intPart.size());
    const qsizetype intLen = zeros + intPart.size();
    const QChar group = Regional::groupingSymbol();
    QString out;
    out.reserve(p.prefix.size() + p.suffix.size() + intLen + intLen / 3 + fracPart.size() + 4);
    out += p.prefix;
    if (negative)
        out += u'-';
    for (qsizetype i = 0; i < intLen; ++i) {
        // A separator goes before a digit when the digits left, this one included, are a multiple
        // of three: for 1234567 at i = 1 and i = 4. Padding zeros count as digits here.
        if (p.grouping && i > 0 && (intLen - i) % 3 == 0)
            out += group;
        out += i < zeros ? QChar(u'0') : intPart.at(i - zeros);
    }
    // The symbol follows the pattern, not the digits: 3 under "0.##" still ends in the decimal
    // symbol.
    if (p.point) {
        out += Regional::decimalSymbol();
        out += fracPart;
    }
    out += p.suffix;
    return out;
}

} // namespace

QString formatNumber(double value, const QString &pattern)
{
    NumberPattern p;
    if (!splitPattern(pattern, p))
        return pattern;
    const double rounded = roundHalfAway(value, p.decimals);
    // The sign comes from the rounded value, so -0.001 under "0.00" shows no minus. layOut gets
    // the magnitude and writes the sign itself, after the prefix.
    return layOut(rounded < 0, QString::number(std::fabs(rounded), 'f', p.decimals), p);
}

QString formatNumber(const Decimal &value, const QString &pattern)
{
    NumberPattern p;
    if (!splitPattern(pattern, p))
        return pattern;
    // rounded never adds decimals, so withScale fills them up: 1.5 under "0.00" becomes "1.50",
    // the exact count that layOut relies on.
    const Decimal rounded = value.rounded(p.decimals).withScale(p.decimals);
    const QString digits = rounded.toFixedString();
    const bool negative = digits.startsWith('-');
    return layOut(negative, negative ? QStringView(digits).mid(1) : QStringView(digits), p);
}

// Fills the "@" places from the right and keeps the other characters. Places left over become
// blanks, and text left over goes in front: "12345" in "@@-@" gives "1234-5".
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

// Resolves a named format first, mostly by calling itself with the tokens it stands for, then
// walks the pattern one run of equal letters at a time, ignoring case.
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
    out.reserve(pattern.size() + 8);
    // Set by an hour, so that the next "m" or "mm" means minutes: in "dd/mm/yyyy hh:mm" the first
    // "mm" is the month and the second the minutes.
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == '"') {   // quoted literal
            const int end = pattern.indexOf('"', i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text.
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
            appendPadded(out, n >= 3 ? d.year() : d.year() % 100, n >= 3 ? 4 : 2);
            break;
        case 'd':
            // dayOfWeek counts from 1 for Monday, hence the table's order and the - 1.
            if (n >= 4)
                out += QString::fromUtf8(kWeekdays[d.dayOfWeek() - 1]);
            else if (n == 3)
                out += QString::fromUtf8(kWeekdays[d.dayOfWeek() - 1]).left(3);
            else
                appendPadded(out, d.day(), n == 2 ? 2 : 1);
            break;
        case 'm':
            if (afterHour && n <= 2) {
                appendPadded(out, t.minute(), n == 2 ? 2 : 1);
                afterHour = false;
            } else if (n >= 4) {
                out += QString::fromUtf8(kMonths[d.month() - 1]);
            } else if (n == 3) {
                out += QString::fromUtf8(kMonths[d.month() - 1]).left(3);
            } else {
                appendPadded(out, d.month(), n == 2 ? 2 : 1);
            }
            break;
        case 'h':
            appendPadded(out, t.hour(), n >= 2 ? 2 : 1);
            afterHour = true;
            // Leaves before the check at the loop's end, which would clear the flag just set.
            i += n;
            continue;
        case 'n':
            appendPadded(out, t.minute(), n >= 2 ? 2 : 1);
            break;
        case 's':
            appendPadded(out, t.second(), n >= 2 ? 2 : 1);
            break;
        default:
            // Separators are copied as they stand and skip the check below, so afterHour survives
            // the ":" in "hh:mm".
            out += pattern.mid(i, n);
            i += n;
            continue;
        }
        // Of the letters that get here, y, d, n and s clear the flag: in "hh:nn dd/mm" the "mm" is
        // the month again.
        if (lc != 'm' && lc != ':')
            afterHour = afterHour && lc == ':';
        i += n;
    }
    return out;
}

// The order of the tests matters: "@" comes before the value's type, so dates and numbers fill
// such a pattern as their CStr text, and a date value takes the date route whatever else the
// pattern holds.
QString Format(const Variant &value, const QString &pattern)
{
    // Null always gives an empty text. Empty counts as 0 under a number pattern, and gives an
    // empty text under a date, "@" or empty one.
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
        // Text that reads as a date is converted first; anything else comes back unformatted.
        if (IsDate(value))
            return formatDate(CDate(value), pattern);
        return CStr(value);
    }
    if (!IsNumeric(value))
        return CStr(value);
    // Kept apart from the CDbl route so that an exact decimal never passes through binary floating
    // point.
    if (value.type() == Variant::Type::Decimal)
        return formatNumber(value.decimalValue(), pattern);
    return formatNumber(CDbl(value), pattern);
}

} // namespace platform::vb
