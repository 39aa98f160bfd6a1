/*
 * Exact decimal numbers kept as a 64-bit count of units and a scale, so 12.50 is 1250 units at
 * scale 2. Sums, products and quotients are worked out in 128 bits and then go through fit, which
 * cuts surplus decimals and raises an overflow when the whole part exceeds 64 bits. Rounding is
 * half away from zero, done in divRound. Parsing answers false for bad text, where the arithmetic
 * raises errors.
 */
#include "platform/vb/Decimal.h"

#include "platform/vb/Error.h"

#include <cmath>
#include <limits>

namespace platform::vb {

namespace {

using Wide = __int128;

// Indexed by exponent, 0 to 18; 10^18 is the largest power of ten a qint64 holds, so scale
// differences used as an index must stay within that.
constexpr qint64 kPow10[19] = {1,
                               10,
                               100,
                               1000,
                               10000,
                               100000,
                               1000000,
                               10000000,
                               100000000,
                               1000000000,
                               10000000000,
                               100000000000,
                               1000000000000,
                               10000000000000,
                               100000000000000,
                               1000000000000000,
                               10000000000000000,
                               100000000000000000,
                               1000000000000000000};

[[noreturn]] void overflow()
{
    throw Error(err::Overflow, "Estouro");
}

Wide wideAbs(Wide v)
{
    return v < 0 ? -v : v;
}

// v ÷ 10^n, half away from zero.
Wide divRound(Wide v, int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    const Wide q = v / p;
    const Wide r = v % p;
    // The sign comes from v, not q, because q may be 0: -5 with n = 1 gives q = 0, r = -5 and the
    // result -1.
    if (wideAbs(r) * 2 >= p)
        return v < 0 ? q - 1 : q + 1;
    return q;
}

bool fitsIn64(Wide v)
{
    return v >= Wide(std::numeric_limits<qint64>::min()) && v <= Wide(std::numeric_limits<qint64>::max());
}

} // namespace

Decimal Decimal::fromUnits(qint64 units, int scale)
{
    if (scale < 0) {
        const Wide v = Wide(units) * kPow10[std::min(-scale, 18)];
        return fit(v, 0);
    }
    return fit(units, scale);
}

Decimal Decimal::fit(Wide units, int scale)
{
    // Drop the decimals beyond MaxScale or beyond 64 bits in one rounding.
    int drop = std::max(0, scale - MaxScale);
    // 10^39 no longer fits in 128 bits, and any Wide divided by it rounds to 0 anyway.
    if (drop > 38) {
        units = 0;
        scale = 0;
        drop = 0;
    }
    Wide p = 1;
    for (int i = 0; i < drop; ++i)
        p *= 10;
    // Only decimals may go to make the number fit; whole digits stay, and the check after the
    // rounding raises the overflow.
    while (!fitsIn64(units / p) && drop < scale) {
        p *= 10;
        ++drop;
    }
    if (drop > 0) {
        // Rounds once from the full value: 0.449 to no decimals gives 0, where digit by digit it
        // would climb through 0.45 and 0.5 to 1.
        units = divRound(units, drop);
        scale -= drop;
    }
    if (!fitsIn64(units))
        overflow();
    Decimal d;
    d.m_units = qint64(units);
    d.m_scale = scale;
    return d;
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        overflow();
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 arrives as "0.3". Large values come
    // as "1e+15", which parse accepts.
    Decimal d;
    if (!parse(QString::number(value, 'g', 15), d))
        overflow();
    return d;
}

bool Decimal::parse(const QString &text, Decimal &out)
{
    const QString s = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    Wide units = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    int dropped = 0; // whole digits beyond what 128 bits hold
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!c.isDigit())
            break;
        ++digits;
        // Further decimals are ignored without raising the scale, which merely truncates; a lost
        // whole digit would change the magnitude, so it makes the parse fail below.
        if (units > Wide(1) << 120) { // keep room: only decimals may be cut here
            if (!point)
                ++dropped;
            continue;
        }
        units = units * 10 + c.digitValue();
        if (point)
            ++scale;
    }
    if (digits == 0)
        return false;
    int exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            expNegative = s[i++] == '-';
        if (i >= s.size() || !s[i].isDigit())
            return false;
        // The cap keeps the int from overflowing on a long exponent.
        for (; i < s.size() && s[i].isDigit(); ++i)
            exponent = std::min(exponent * 10 + s[i].digitValue(), 1000);
        if (expNegative)
            exponent = -exponent;
    }
    if (i != s.size())
        return false;
    if (dropped > 0)
        return false;
    if (negative)
        units = -units;
    scale -= exponent;
    // A negative scale means trailing zeros: "1e3" has scale -3 and becomes 1000 at scale 0.
    for (; scale < 0; ++scale) {
        if (wideAbs(units) > (Wide(1) << 120))
            return false;
        units *= 10;
    }
    // A whole part beyond 64 bits is no Decimal either.
    try {
        // fit throws before the assignment, so out is left untouched on every failure.
        out = fit(units, scale);
    } catch (const Error &) {
        return false;
    }
    return true;
}

Decimal Decimal::rounded(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals >= m_scale)
        return *this;
    return fit(divRound(m_units, m_scale - decimals), decimals);
}

Decimal Decimal::withScale(int scale) const
{
    scale = std::clamp(scale, 0, MaxScale);
    if (scale <= m_scale)
        return rounded(scale);
    // If the widened units exceed 64 bits, fit drops decimals again, so the result can have a
    // smaller scale than asked for.
    return fit(Wide(m_units) * kPow10[scale - m_scale], scale);
}

Decimal Decimal::divided(const Decimal &divisor, int decimals) const
{
    if (divisor.m_units == 0)
        throw Error(11, "Divisão por zero");
    decimals = std::clamp(decimals, 0, MaxScale);
    // a/10^sa ÷ b/10^sb = (a × 10^(sb + d + 1) / b) / 10^(sa + d + 1), then round one digit.
    const int up = divisor.m_scale + decimals + 1 - m_scale;
    Wide num = m_units;
    Wide den = divisor.m_units;
    if (up >= 0) {
        for (int k = 0; k < up; ++k) {
            if (wideAbs(num) > (Wide(1) << 120))
                overflow();
            num *= 10;
        }
    } else {
        for (int k = 0; k < -up; ++k)
            den *= 10;
    }
    // 2 / 3 to 2 decimals: up = 3, 2000 / 3 = 666, and rounding off the last digit gives 67, that
    // is 0.67.
    const Wide q = num / den; // decimals + 1 digits, truncated
    return fit(divRound(q, 1), decimals);
}

QString Decimal::toFixedString() const
{
    const bool negative = m_units < 0;
    // The magnitude as text (qint64's minimum has no positive counterpart).
    QString digits = QString::number(quint64(negative ? -(m_units + 1) : m_units) + (negative ? 1 : 0));
    if (m_scale > 0) {
        // Pads so that a digit stands before the point: 5 units at scale 2 become "005", then
        // "0.05".
        if (digits.size() <= m_scale)
            digits = QString(m_scale - digits.size() + 1, '0') + digits;
        digits.insert(digits.size() - m_scale, '.');
    }
    return negative ? "-" + digits : digits;
}

QString Decimal::toString() const
{
    QString s = toFixedString();
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    return s;
}

double Decimal::toDouble() const
{
    // Both operands exact in a double: one correctly rounded division.
    constexpr qint64 exact = qint64(1) << 53;
    if (m_units > -exact && m_units < exact)
        return double(m_units) / double(kPow10[m_scale]);
    // Larger units would be rounded on becoming a double and again by the division; going through
    // the text rounds once.
    return toFixedString().toDouble();
}

Decimal Decimal::operator-() const
{
    // Widened first, since the qint64 minimum has no 64-bit negation.
    return fit(-Wide(m_units), m_scale);
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    const int s = std::max(a.m_scale, b.m_scale);
    // Both sides are brought to the larger scale: 1.5 + 0.25 is 150 + 25 = 175 at scale 2.
    return Decimal::fit(Wide(a.m_units) * kPow10[s - a.m_scale] + Wide(b.m_units) * kPow10[s - b.m_scale], s);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    return a + (-b);
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    const Wide p = Wide(a.m_units) * Wide(b.m_units); // at most 126 bits
    return Decimal::fit(p, a.m_scale + b.m_scale);
}

int Decimal::compare(const Decimal &a, const Decimal &b)
{
    // Compares values, not representations: 1.5 and 1.50 are equal.
    const int s = std::max(a.m_scale, b.m_scale);
    const Wide x = Wide(a.m_units) * kPow10[s - a.m_scale];
    const Wide y = Wide(b.m_units) * kPow10[s - b.m_scale];
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace platform::vb
