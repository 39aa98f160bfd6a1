#pragma once
// The regional number symbols of this computer. The system reads them (never
// QLocale's formatting) to type and show numbers; tests pin them.
#include <QChar>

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
    // Back to this computer's own settings.
    static void useSystem();
};

} // namespace platform::vb
