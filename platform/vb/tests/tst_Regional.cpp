/*
 * Checks which regional settings the program takes from its environment. Each case sets five
 * variables through RegionalEnvironment, which reloads the settings, and then looks at money,
 * dates and a typed date. The cases show that the locale alone changes nothing, while the
 * program's own variables do.
 */
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"

#include <gtest/gtest.h>

using namespace platform::vb;

namespace {

// Sets (or clears, for nullptr) the locale and regional variables of one case
// and gives back what was there when it goes.
class RegionalEnvironment {
public:
    // A null argument means that the variable is unset for the case. useSystem comes last, so that
    // it finds the five variables already in place.
    RegionalEnvironment(const char *locale, const char *decimal, const char *grouping, const char *shortDate)
    {
        set("LC_ALL", locale);
        set("LANG", locale);
        set("QEL_DECIMAL", decimal);
        set("QEL_GROUPING", grouping);
        set("QEL_SHORT_DATE", shortDate);
        Regional::useSystem();
    }
    // The variables get their former values back, but the settings themselves go to a fixed state:
    // Brazilian, with no short date of their own. A test that needs others must select them after
    // this.
    ~RegionalEnvironment()
    {
        for (const auto &[name, value] : m_saved) {
            // A null array marks a variable that was not set before, which is different from one
            // set to an empty text.
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
        Regional::useBrazilian();
        Regional::setShortDateFormat(QString());
    }

private:
    void set(const char *name, const char *value)
    {
        // The old value is kept before the variable is touched; the other order would save the
        // test's own value.
        m_saved.push_back({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // Only the pointers to the names are kept, so the names must outlive the object, as the string
    // literals passed to set do.
    std::vector<std::pair<const char *, QByteArray>> m_saved;
};

struct RegionalCase {
    const char *locale;
    const char *decimal;
    const char *grouping;
    const char *shortDate;
    const char *money;       // Format(1234.5, "#,##0.00")
    const char *date;        // CStr of 14/12/2026 18:30
    const char *typed;       // the text typed for 03/04/2026
    int typedMonth;          // the month it is read as
};

} // namespace

TEST(Regional, BrazilianUnlessTheUsersOwnSettingsSayOtherwise)
{
    const RegionalCase cases[] = {
        {"C", nullptr, nullptr, nullptr, "1.234,50", "14/12/2026 18:30:00", "03/04/2026", 4},
        {"en_US.UTF-8", nullptr, nullptr, nullptr, "1.234,50", "14/12/2026 18:30:00", "03/04/2026", 4},
        {"pt_BR.UTF-8", nullptr, nullptr, nullptr, "1.234,50", "14/12/2026 18:30:00", "03/04/2026", 4},
        {nullptr, nullptr, nullptr, nullptr, "1.234,50", "14/12/2026 18:30:00", "03/04/2026", 4},
        // The user's own American pair: month first unless a short date is named.
        {"en_US.UTF-8", ".", ",", nullptr, "1,234.50", "12/14/2026 18:30:00", "03/04/2026", 3},
        {"C", ".", nullptr, nullptr, "1,234.50", "12/14/2026 18:30:00", "03/04/2026", 3},
        {"C", ".", ",", "dd/mm/yyyy", "1,234.50", "14/12/2026 18:30:00", "03/04/2026", 4},
        {"pt_BR.UTF-8", nullptr, nullptr, "yyyy-mm-dd", "1.234,50", "2026-12-14 18:30:00", "2026-04-03", 4},
        {"C", nullptr, nullptr, "mm/dd/yyyy", "1.234,50", "12/14/2026 18:30:00", "03/04/2026", 3},
    };
    for (const auto &c : cases) {
        // The object needs a name: an unnamed one would be destroyed at the end of this statement
        // and the checks would run on the restored settings. Its destructor runs at the end of
        // each round, before the next case.
        const RegionalEnvironment env(c.locale, c.decimal, c.grouping, c.shortDate);
        const QString label = QStringLiteral("%1 %2 %3 %4")
                                  .arg(c.locale ? c.locale : "-", c.decimal ? c.decimal : "-",
                                       c.grouping ? c.grouping : "-", c.shortDate ? c.shortDate : "-");
        EXPECT_NE(Regional::kind(), 0) << label.toStdString();
        EXPECT_EQ(Format(1234.5, "#,##0.00"), c.money) << label.toStdString();
        const QDateTime moment(QDate(2026, 12, 14), QTime(18, 30));
        EXPECT_EQ(CStr(Variant(moment)), c.date) << label.toStdString();
        EXPECT_EQ(Format(Variant(moment), "General Date"), c.date) << label.toStdString();
        // The expected dates all begin with ten characters of date, so "14/12/2026 18:30:00" is
        // cut to "14/12/2026".
        EXPECT_EQ(Format(Variant(moment), "Short Date"), QString(c.date).left(10)) << label.toStdString();
        // The typed day and month are 3 and 4 in one order or the other, so they add up to 7: read
        // as month 4 the day is 3, read as month 3 the day is 4.
        EXPECT_EQ(CDate(Variant(QString(c.typed))).date(), QDate(2026, c.typedMonth, 7 - c.typedMonth))
            << label.toStdString();
    }
}
