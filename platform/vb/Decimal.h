#pragma once
// An exact decimal number: a whole number of units of 10^-scale. Money,
// quantities and the database's NUMERIC and DECIMAL values travel in it, so
// that sums and comparisons never pick up binary floating-point noise.
#include <QMetaType>
#include <QString>
#include <compare>

namespace platform::vb {

class Decimal {
public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(qint64 whole) : m_units(whole) {}
    Decimal(int whole) : m_units(whole) {}
    Decimal(double) = delete; // say which conversion: fromDouble

    // units × 10^-scale; scale 0 to MaxScale.
    static Decimal fromUnits(qint64 units, int scale);
    // A double as the runtime converts one (CDec): its 15 significant digits.
    static Decimal fromDouble(double value);
    // Plain digits with "." as the decimal point, an optional sign and
    // exponent, blanks around ("-12.50", "1e3"). Too many decimals round half
    // away from zero. False for a text that is no number and for a number too
    // large for a Decimal: it answers whether the text is one, and never
    // raises (CDec raises error 6 for a number too large).
    static bool parse(const QString &text, Decimal &out);

    qint64 units() const { return m_units; }
    int scale() const { return m_scale; }
    int sign() const { return m_units < 0 ? -1 : (m_units > 0 ? 1 : 0); }

    // Rounded half away from zero to the given decimals (as Format and the
    // database round); never more decimals than it has.
    Decimal rounded(int decimals) const;
    // The same value with exactly `scale` decimals (rounding when fewer).
    Decimal withScale(int scale) const;
    // this ÷ divisor rounded half away from zero to `decimals`; error 11 on 0.
    Decimal divided(const Decimal &divisor, int decimals) const;

    // "." as the decimal point, no trailing zeros: "1.5", "-0.25", "3".
    QString toString() const;
    // Every decimal of its scale: "1.50".
    QString toFixedString() const;
    double toDouble() const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    Decimal &operator+=(const Decimal &o) { return *this = *this + o; }
    Decimal &operator-=(const Decimal &o) { return *this = *this - o; }
    Decimal &operator*=(const Decimal &o) { return *this = *this * o; }
    friend bool operator==(const Decimal &a, const Decimal &b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b) { return compare(a, b) <=> 0; }

private:
    static int compare(const Decimal &a, const Decimal &b);
    static Decimal fit(__int128 units, int scale);
    qint64 m_units = 0;
    int m_scale = 0;
};

} // namespace platform::vb

Q_DECLARE_METATYPE(platform::vb::Decimal)
