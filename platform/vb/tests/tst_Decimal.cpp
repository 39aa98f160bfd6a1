/*
 * Checks the exact decimal type: its reading and writing as text, sums, rounding and division, and
 * its way through the runtime's conversions and Format. The expected numbers are mostly built by
 * dec from text, so that binary floating point has no part in them. The conversion test selects
 * the Brazilian settings first, because its texts with a decimal comma depend on them.
 */
#include "platform/vb/Convert.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"

#include <gtest/gtest.h>

using namespace platform::vb;

namespace platform::vb {
// GoogleTest finds this printer by the argument's namespace, so it has to stand in platform::vb; a
// failed comparison then shows the number as text.
void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}
} // namespace platform::vb

namespace {
// A text that does not parse is recorded as a failure naming it, but the test goes on with
// whatever d then holds.
Decimal dec(const char *text)
{
    Decimal d;
    EXPECT_TRUE(Decimal::parse(text, d)) << text;
    return d;
}
} // namespace

TEST(Decimal, ReadsAndWritesPlainText)
{
    // The two outputs differ in trailing zeros: " -12.50 " gives -12.5 as plain text and -12.50 as
    // fixed text, which keeps the decimals that were read.
    struct Case {
        const char *in;
        const char *out;
        const char *fixed;
    };
    const Case cases[] = {
        {"0.1", "0.1", "0.1"},
        {" -12.50 ", "-12.5", "-12.50"},
        {"+3", "3", "3"},
        {".5", "0.5", "0.5"},
        {"-0.0001", "-0.0001", "-0.0001"},
        {"1234567890.12", "1234567890.12", "1234567890.12"},
        {"1.5e3", "1500", "1500"},
        {"25e-4", "0.0025", "0.0025"},
        {"-9223372036854775808", "-9223372036854775808", "-9223372036854775808"},
        {"0.1234567890123456789", "0.123456789012345679", "0.123456789012345679"}, // 18 decimals, rounded
    };
    for (const Case &c : cases) {
        const Decimal d = dec(c.in);
        EXPECT_EQ(d.toString(), c.out) << c.in;
        EXPECT_EQ(d.toFixedString(), c.fixed) << c.in;
    }
    Decimal d;
    // The comma is refused because parse takes only a point, whatever the regional settings; CDec
    // is the one that reads "1.234,56".
    for (const char *bad : {"", "-", "1,5", "1.2.3", "abc", "1e", "1e+"})
        EXPECT_FALSE(Decimal::parse(bad, d)) << bad;
    // A number too large for a Decimal is no Decimal: the test answers false,
    // and only the conversion raises the runtime's overflow (error 6).
    for (const QString &grande : {QString("99999999999999999999"), QString(40, '9'), QString(400, '9'), QString("1e400")})
        EXPECT_FALSE(Decimal::parse(grande, d)) << grande.toStdString();
    // Caught by hand, since EXPECT_THROW would not let the error's number be compared.
    try {
        CDec(Variant(QString(40, '9')));
        ADD_FAILURE() << "CDec of 40 nines";
    } catch (const Error &e) {
        EXPECT_EQ(e.Number, err::Overflow);
    }
}

TEST(Decimal, SumsAndComparesWithoutDrift)
{
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_NE(0.1 + 0.2, 0.3); // what binary floating point does
    Decimal total;
    for (int i = 0; i < 1000; ++i)
        total += dec("0.01");
    // A thousand times 0.01 has to be exactly 10, which a sum of doubles would not promise.
    EXPECT_EQ(total, Decimal(10));
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_LT(dec("-0.0001"), Decimal(0));
    EXPECT_GT(dec("2.675"), dec("2.67499"));
    EXPECT_EQ((dec("19.99") * Decimal(3)).toString(), "59.97");
    EXPECT_EQ((dec("1234.5678") - dec("1234.5678")).sign(), 0);
    EXPECT_EQ((-dec("-7.25")).toString(), "7.25");
    EXPECT_THROW(Decimal::fromUnits(std::numeric_limits<qint64>::max(), 0) + Decimal(1), Error);
}

TEST(Decimal, RoundsHalfAwayFromZeroAndDivides)
{
    struct Case {
        const char *value;
        int decimals;
        const char *expected;
    };
    // A half goes away from zero on both sides: 2.675 gives 2.68 and -0.5 gives -1. The digits are
    // judged together, so 0.124999 stays at 0.12.
    const Case cases[] = {
        {"2.675", 2, "2.68"}, {"-2.675", 2, "-2.68"}, {"0.125", 2, "0.13"}, {"0.124999", 2, "0.12"},
        {"1.005", 2, "1.01"}, {"7.5", 0, "8"},        {"-0.5", 0, "-1"},    {"3.14", 5, "3.14"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dec(c.value).rounded(c.decimals).toString(), c.expected) << c.value;
    EXPECT_EQ(Decimal(100).divided(Decimal(3), 2).toString(), "33.33");
    EXPECT_EQ(Decimal(200).divided(Decimal(3), 2).toString(), "66.67");
    // -1 / 8 is -0.125, a half at two decimals, hence -0.13.
    EXPECT_EQ(dec("-1").divided(Decimal(8), 2).toString(), "-0.13");
    EXPECT_EQ(dec("10").divided(dec("0.25"), 0).toString(), "40");
    EXPECT_THROW(Decimal(1).divided(Decimal(), 2), Error);
    EXPECT_EQ(dec("1.5").withScale(4).toFixedString(), "1.5000");
}

TEST(Decimal, ConvertsAsTheRuntimeDoes)
{
    Regional::useBrazilian();
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2), dec("0.3")); // 15 significant digits
    EXPECT_EQ(Decimal::fromDouble(1234567.89).toString(), "1234567.89");
    EXPECT_EQ(dec("1234567.89").toDouble(), 1234567.89);
    EXPECT_EQ(CStr(Variant(dec("-1234.5600"))), "-1234,56");
    EXPECT_EQ(CDbl(Variant(dec("0.1"))), 0.1);
    EXPECT_EQ(CDec(Variant("1.234,56")), dec("1234.56"));
    EXPECT_EQ(CDec(Variant(qint64(7))), Decimal(7));
    EXPECT_THROW(CDec(Variant("x")), Error);
    EXPECT_THROW(CDec(Variant::null()), Error);
    EXPECT_TRUE(IsNumeric(Variant(dec("1.5"))));
    EXPECT_TRUE(Variant(dec("1.5")).isNumber());
    EXPECT_EQ(Format(Variant(dec("2.675")), "#,##0.00"), "2,68");
    EXPECT_EQ(Format(Variant(dec("-1234567.125")), "#,###,###,##0.00"), "-1.234.567,13");
    // What rounds to zero loses its minus sign.
    EXPECT_EQ(Format(Variant(dec("-0.001")), "0.00"), "0,00");
    EXPECT_EQ(Format(Variant(dec("0.5")), "#"), "1");
}
