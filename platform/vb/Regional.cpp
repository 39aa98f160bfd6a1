#include "platform/vb/Regional.h"

namespace platform::vb {

namespace {
struct Settings {
    QChar decimal;
    QChar grouping;
    QString shortDate;   // empty: the pair's own default
};

// The shop's formats are Brazilian whatever locale the computer was left on
// (a C or en_US locale must not turn dates month first); only the user's own
// QEL_DECIMAL, QEL_GROUPING and QEL_SHORT_DATE change them. A pt_BR locale
// gives the same pair, so the locale itself is never read.
Settings systemSettings()
{
    const QString d = qEnvironmentVariable("QEL_DECIMAL");
    const QString g = qEnvironmentVariable("QEL_GROUPING");
    Settings s;
    s.decimal = d.isEmpty() ? QChar(',') : d.at(0);
    // A decimal symbol given alone takes the other of the two as its grouping.
    s.grouping = !g.isEmpty() ? g.at(0) : (s.decimal == ',' ? QChar('.') : QChar(','));
    s.shortDate = qEnvironmentVariable("QEL_SHORT_DATE");
    return s;
}

Settings &current()
{
    static Settings s = systemSettings();
    return s;
}
} // namespace

QChar Regional::decimalSymbol() { return current().decimal; }
QChar Regional::groupingSymbol() { return current().grouping; }

int Regional::kind()
{
    if (current().decimal == ',' && current().grouping == '.')
        return 1;
    if (current().decimal == '.' && current().grouping == ',')
        return 2;
    return 0;
}

void Regional::setSymbols(QChar decimal, QChar grouping)
{
    current().decimal = decimal;
    current().grouping = grouping;
}

void Regional::useSystem() { current() = systemSettings(); }

QString Regional::shortDateFormat()
{
    if (!current().shortDate.isEmpty())
        return current().shortDate;
    return kind() == 2 ? QStringLiteral("mm/dd/yyyy") : QStringLiteral("dd/mm/yyyy");
}

bool Regional::monthBeforeDay()
{
    const QString f = shortDateFormat().toLower();
    const qsizetype m = f.indexOf('m');
    const qsizetype d = f.indexOf('d');
    return m >= 0 && d >= 0 && m < d;
}

void Regional::setShortDateFormat(const QString &format) { current().shortDate = format; }

} // namespace platform::vb
