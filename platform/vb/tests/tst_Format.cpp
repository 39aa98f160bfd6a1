/*
 * Checks Format and the conversions against tables of value, pattern and expected text. Number
 * patterns and text parsing follow the regional settings, which belong to the whole process, so
 * the tests that depend on them select the Brazilian ones first.
 */
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"

#include <gtest/gtest.h>

using namespace platform::vb;

// The value is a Variant, so numbers and dates can share this table type through its implicit
// constructors.
struct FormatCase {
    Variant value;
    const char *pattern;
    const char *expected;
};

TEST(Format, NumbersUseTheRegionalPairAndRoundHalfAway)
{
    Regional::useBrazilian();
    // A "#" shows no digit for a zero: 0 gives an empty text and 0.5 under "#.##" gives ",5". The
    // sign follows a literal prefix, as in "R$ -1.234,50".
    const FormatCase cases[] = {
        {1234567.891, "#,###,###,##0.00", "1.234.567,89"},
        {0.125, "0.00", "0,13"},
        {-2.5, "###0.00", "-2,50"},
        {3.0, "0.000", "3,000"},
        {7, "0000", "0007"},
        {1234567, "###,###,###,##0", "1.234.567"},
        {0, "#", ""},
        {42, "#", "42"},
        {-1234.5, "R$ #,##0.00", "R$ -1.234,50"},
        {12.5, "0.0 %", "12,5 %"},
        {999999, "#,##0", "999.999"},
        {0.5, "#.##", ",5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), QString::fromUtf8(c.expected)) << c.pattern;
    Regional::useAmerican();
    EXPECT_EQ(Format(1234.5, "#,###,###,##0.00"), "1,234.50");
    // Put back, so that the American pair does not reach the tests that follow.
    Regional::useBrazilian();
}

TEST(Format, AtPatternsFillFromTheRight)
{
    EXPECT_EQ(Format("12345678901", "@@@.@@@.@@@-@@"), "123.456.789-01");
    EXPECT_EQ(Format("12345678000199", "@@.@@@.@@@/@@@@-@@"), "12.345.678/0001-99");
    // Three characters in five places leave two blanks on the left.
    EXPECT_EQ(Format("123", "@@@@@"), "  123");
}

TEST(Format, DatesIgnoreTokenCaseAndReadMinutesAfterHours)
{
    const QDateTime dt(QDate(2024, 2, 29), QTime(7, 5, 9));
    // The same token has two meanings: in "yyyy-mm-dd--hh-mm-ss" the first mm is the month, 02,
    // and the one after hh is the minutes, 05.
    const FormatCase cases[] = {
        {dt, "dd/mm/yyyy", "29/02/2024"},
        {dt, "MM/DD/YYYY HH:MM", "02/29/2024 07:05"},
        {dt, "hhmm", "0705"},
        {dt, "ddmmyy", "290224"},
        {dt, "yyyy-mm-dd--hh-mm-ss", "2024-02-29--07-05-09"},
        {dt, "mm/dd/yyyy hh:mm:ss", "02/29/2024 07:05:09"},
        {dt, "dddd", "quinta-feira"},
        {dt, "mmmm", "fevereiro"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), QString::fromUtf8(c.expected)) << c.pattern;
}

TEST(Convert, RoundingAndRegionalParsing)
{
    Regional::useBrazilian();
    // A half goes to the even neighbour here, unlike in Format: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CLng(-2.5), -2);
    // 40000 is above 32767, the largest value of a 16-bit Integer.
    EXPECT_THROW(CInt(40000), Error);
    EXPECT_THROW(CInt("x"), Error);
    EXPECT_DOUBLE_EQ(CDbl("1.234,56"), 1234.56);
    EXPECT_TRUE(IsNumeric(" -2,5 "));
    EXPECT_FALSE(IsNumeric("2,5,1"));
    EXPECT_FALSE(IsDate("31/02/2024"));
    EXPECT_EQ(CDate("29/02/2024").date(), QDate(2024, 2, 29));
    // Str writes a point in any region, drops the zero before it and keeps a blank where a minus
    // would stand.
    EXPECT_EQ(Str(0.5), " .5");
    EXPECT_EQ(Str(-2), "-2");
    EXPECT_EQ(Str(1e16), " 1E+16");
    EXPECT_EQ(Str(-1234567890123456.0), "-1.23456789012346E+15");
    EXPECT_EQ(Str(-0.0), " 0");
    EXPECT_DOUBLE_EQ(Val(" 12.5abc"), 12.5);
    EXPECT_EQ(CStr(Variant(2.5)), "2,5");
    EXPECT_EQ(Variant::null().text(), "");
    EXPECT_THROW(Variant::null().toString(), Error);
    EXPECT_EQ(zeroDate().date(), QDate(1899, 12, 30));
}
