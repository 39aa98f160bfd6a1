#include "platform/vb/Regional.h"

#include <QLocale>

namespace platform::vb {

namespace {
struct Symbols {
    QChar decimal;
    QChar grouping;
};

Symbols systemSymbols()
{
    // QEL_DECIMAL / QEL_GROUPING let a computer whose locale lacks the
    // Brazilian pair run the system as if it had it.
    const QByteArray d = qgetenv("QEL_DECIMAL");
    const QByteArray g = qgetenv("QEL_GROUPING");
    if (!d.isEmpty() && !g.isEmpty())
        return {QChar(d.at(0)), QChar(g.at(0))};
    const QLocale loc = QLocale::system();
    QString dec = loc.decimalPoint();
    QString grp = loc.groupSeparator();
    return {dec.isEmpty() ? QChar('.') : dec.at(0), grp.isEmpty() ? QChar(',') : grp.at(0)};
}

Symbols &current()
{
    static Symbols s = systemSymbols();
    return s;
}

QString &shortDateRef()
{
    static QString f = qEnvironmentVariable("QEL_SHORT_DATE");
    return f;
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

void Regional::setSymbols(QChar decimal, QChar grouping) { current() = {decimal, grouping}; }
void Regional::useSystem() { current() = systemSymbols(); }

QString Regional::shortDateFormat()
{
    if (!shortDateRef().isEmpty())
        return shortDateRef();
    return kind() == 2 ? QStringLiteral("mm/dd/yyyy") : QStringLiteral("dd/mm/yyyy");
}

void Regional::setShortDateFormat(const QString &format) { shortDateRef() = format; }

} // namespace platform::vb
