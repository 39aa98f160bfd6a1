#pragma once
// The regional number symbols and short-date format of this computer. The
// system reads them (never QLocale's formatting) to type and show numbers and
// dates: Brazilian unless QEL_DECIMAL, QEL_GROUPING or QEL_SHORT_DATE say
// otherwise; tests pin them.
#include <QChar>
#include <QString>

namespace platform::vb {

class Regional {
public:
    static QChar decimalSymbol();
    static QChar groupingSymbol();
    // kind 1: "," decimal and "." grouping (Brazilian); kind 2: the reverse;
    // 0 for any other pair.
    static int kind();

    static void setSymbols(QChar decimal, QChar grouping);
    static void useBrazilian() { setSymbols(',', '.'); }
    static void useAmerican() { setSymbols('.', ','); }
    // Back to this computer's own settings (the environment read again).
    static void useSystem();

    // The short-date setting, in Format's date tokens ("dd/mm/yyyy",
    // "yyyy-mm-dd", "dd.mm.yy"): day first for kind 1 and month first for
    // kind 2 unless QEL_SHORT_DATE or setShortDateFormat names another.
    static QString shortDateFormat();
    // Whether the short date names the month before the day: typed dates are
    // read in that order.
    static bool monthBeforeDay();
    // An empty format goes back to the default.
    static void setShortDateFormat(const QString &format);
};

} // namespace platform::vb
