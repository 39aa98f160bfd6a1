/*
 * Lays out report rows as a grid of equal cards, filling each page from left to right and then
 * downwards. For each row it works out the card's corner, adds the optional shading and border,
 * and then the fields, whose templates expand() fills from the row and the report's formulas. The
 * result is a list of positioned items per page; nothing is drawn here.
 */
#include "platform/report/CardLayout.h"

#include "platform/report/Report.h"
#include "platform/vb/Format.h"

#include <QRegularExpression>

namespace platform::report {

namespace {

const QColor kCardZebraFill(238, 238, 238);
constexpr double kBorder = 0.2;

QString cardValue(const vb::Variant &v, const QString &format)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    // Only numbers and dates are formatted; other values ignore the pattern.
    if (!format.isEmpty() && (v.isNumber() || v.isDate())) {
        try {
            return vb::Format(v, format);
        } catch (const std::exception &) {
            // a value the pattern does not fit shows as it is
        }
    }
    return v.text();
}

QString expand(const Report &r, const QString &tpl, const std::vector<vb::Variant> &row, const QString &format)
{
    // Group 0 keeps the braces and group 1 is the bare name. A name starting with @ is a formula,
    // looked up with its braces; others are columns of the row.
    static const QRegularExpression field(R"(\{(@?[^{}]+)\})");
    QString out;
    qsizetype last = 0;
    for (auto it = field.globalMatch(tpl); it.hasNext();) {
        const auto m = it.next();
        out += tpl.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        if (m.captured(1).startsWith('@')) {
            out += r.formulaValue(m.captured(0));
            continue;
        }
        const int index = r.data().fieldIndex(m.captured(1));
        // An unknown column leaves its placeholder in the text, braces included.
        out += index < 0 ? m.captured(0) : cardValue(row.at(size_t(index)), format);
    }
    return out + tpl.mid(last);
}

int alignment(const QString &align)
{
    if (align == "right")
        return Qt::AlignRight;
    if (align == "center")
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace

// Needs d.cards to be set, and across and down to be above zero, since both are used as divisors.
std::vector<RenderedPage> layoutCards(const Report &report, const PageSetup &setup)
{
    const ReportDefinition &d = report.definition();
    const CardLayout &c = *d.cards;
    // Without a fixed width the cards share what is right of the left margin: 190 printable, left
    // 10 and 3 across give 60 each.
    const double width = c.width > 0 ? c.width : (setup.printable.width() - c.left) / c.across;
    const double height = c.height > 0 ? c.height : (setup.printable.height() - c.top) / c.down;
    const bool zebra = !d.zebra.isEmpty() && report.formulaValue(d.zebra).trimmed().toUpper() == "S";
    const int perPage = c.across * c.down;

    std::vector<RenderedPage> pages;
    const auto &rows = report.data().rows;
    for (size_t n = 0; n < rows.size(); ++n) {
        const int slot = int(n % size_t(perPage));
        if (slot == 0)
            pages.emplace_back();
        auto &items = pages.back().items;
        const double x = c.left + (slot % c.across) * width;
        const double y = c.top + (slot / c.across) * height;
        // Shading follows the row number in the whole report, not the slot. It is added first, so
        // that painting in list order leaves border and text on top.
        if (zebra && n % 2 == 1)
            items.push_back({PageItem::Kind::Fill, QRectF(x, y, width, height), {}, {}, 0, kCardZebraFill});
        if (c.border) {
            // The four strips lie inside the card, so neighbouring cards show two strips side by
            // side.
            for (const QRectF &side : {QRectF(x, y, width, kBorder), QRectF(x, y + height - kBorder, width, kBorder),
                                       QRectF(x, y, kBorder, height), QRectF(x + width - kBorder, y, kBorder, height)})
                items.push_back({PageItem::Kind::Fill, side, {}, {}, 0, Qt::black});
        }
        for (const CardField &f : c.fields) {
            QFont font(d.fontName);
            font.setPointSizeF(f.size > 0 ? f.size : d.fontSize);
            font.setBold(f.bold);
            const QString text = expand(report, f.text, rows[n], f.format);
            if (!text.isEmpty())
                items.push_back({PageItem::Kind::Text, QRectF(x + f.x, y + f.y, f.width, f.height), text, font,
                                 alignment(f.align), Qt::black});
        }
    }
    // A report without rows still gives one blank page.
    if (pages.empty())
        pages.emplace_back();
    return pages;
}

} // namespace platform::report
