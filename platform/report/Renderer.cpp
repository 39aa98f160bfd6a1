/*
 * Turns a report into pages of items placed in millimetres, then paints those pages on a print or
 * PDF device. A layout run walks the main report and then its subreports, moving one vertical
 * cursor down the page; blocks ask for room before they draw, and a page begun within a section
 * repeats its column headings. Page numbers are filled in last, once the total is known. Painting
 * is a separate step that scales millimetres to the device's resolution. Definitions that draw
 * cards go to the card layout instead.
 */
#include "platform/report/Renderer.h"

#include "platform/report/CardLayout.h"
#include "platform/report/Report.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace platform::report {

QStringList RenderedPage::texts() const
{
    QStringList out;
    for (const PageItem &i : items)
        if (i.kind == PageItem::Kind::Text && !i.text.isEmpty())
            out << i.text;
    return out;
}

namespace {

constexpr double kMmPerInch = 25.4;
const QColor kHeadingFill(225, 225, 225);
const QColor kZebraFill(238, 238, 238);

QFont font(const QString &name, double size, bool bold = false)
{
    QFont f(name);
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

// Text is measured on one device for every output, so that a page breaks
// the same way in the preview, on paper and in a PDF.
const QPaintDevice &measuring()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // 1200 dots per inch is 1200 / 0.0254 = 47244 dots per metre. The helpers below divide by
        // the same 1200, so changing it here alone would skew widths, row heights and page breaks.
        i.setDotsPerMeterX(qRound(1200 / 0.0254));
        i.setDotsPerMeterY(qRound(1200 / 0.0254));
        return i;
    }();
    return image;
}

double widthMm(const QFont &f, const QString &text)
{
    return QFontMetricsF(f, &measuring()).horizontalAdvance(text) / 1200.0 * kMmPerInch;
}

double lineMm(const QFont &f) { return QFontMetricsF(f, &measuring()).lineSpacing() / 1200.0 * kMmPerInch; }

QString elided(const QFont &f, const QString &text, double mm)
{
    const QFontMetricsF fm(f, &measuring());
    return fm.elidedText(text, Qt::ElideRight, mm / kMmPerInch * 1200.0);
}

// Null and empty values show as blank. Otherwise the format is tried first; with none, or when it
// throws, the value's own type decides.
QString valueText(const vb::Variant &v, const QString &format)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    if (!format.isEmpty()) {
        try {
            return vb::Format(v, format);
        } catch (const std::exception &) {
            // a value the pattern does not fit shows as it is
        }
    }
    if (v.isDate()) {
        const QDateTime d = v.dateValue();
        return vb::formatDate(d, d.time() == QTime(0, 0) ? "Short Date" : "dd/mm/yyyy hh:mm:ss");
    }
    return v.text();
}

bool asNumber(const vb::Variant &v, double &out)
{
    if (v.isNumber()) {
        out = v.toDouble();
        return true;
    }
    if (v.isText() && vb::parseRegionalNumber(v.stringValue(), out))
        return true;
    return false;
}

// Both sorts the rows and decides where a group ends, so values that compare as 0 share a group:
// "abc" and "ABC" do. Null comes first. Figures held as text compare as text, which puts "10"
// before "9".
int compareValues(const vb::Variant &a, const vb::Variant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    double x, y;
    if (a.isNumber() && b.isNumber() && asNumber(a, x) && asNumber(b, y))
        return x < y ? -1 : (x > y ? 1 : 0);
    if (a.isDate() && b.isDate())
        return a.dateValue() < b.dateValue() ? -1 : (b.dateValue() < a.dateValue() ? 1 : 0);
    return QString::compare(a.text(), b.text(), Qt::CaseInsensitive);
}

struct Accumulator {
    double sum = 0;
    int count = 0;
    double min = 0;
    double max = 0;
    void add(const vb::Variant &v)
    {
        double d;
        if (v.isNull() || v.isEmpty())
            return;
        if (!asNumber(v, d)) {
            ++count;   // text still counts
            return;
        }
        min = count == 0 ? d : std::min(min, d);
        max = count == 0 ? d : std::max(max, d);
        sum += d;
        ++count;
    }
    // With nothing added, an average is 0 instead of a division by zero. A function name not
    // tested here gives the sum.
    double result(const QString &function) const
    {
        if (function == "count")
            return count;
        if (function == "average")
            return count ? sum / count : 0;
        if (function == "min")
            return min;
        if (function == "max")
            return max;
        return sum;
    }
};

struct Column {
    int field = -1;
    QString heading;
    QString format;
    QString align;
    double x = 0;
    double width = 0;
};

// Holds the state of one layout run. An object serves one run only, because run moves the pages
// out at its end, and the PageSetup is kept by reference and has to outlive it.
class Layout {
public:
    // With a page number (from 1) only that page gets its items: the others are
    // counted and left empty, so a long report's page is laid out in one cheap pass.
    explicit Layout(const PageSetup &s, int onlyPage = 0) : setup(s), only(onlyPage) {}

    std::vector<RenderedPage> run(const Report &main)
    {
        top = &main;
        const ReportDefinition &d = main.definition();
        emission = QStringLiteral("Emissão: ") + vb::formatDate(setup.printedAt, "dd/mm/yyyy hh:mm:ss");
        // Expanded before the first page is started, as newPage draws the title and subtitles from
        // these members. No row is passed, so a data field in them becomes blank.
        title = expand(main, d.title, nullptr);
        for (const QString &s : d.subtitles)
            subtitles << expand(main, s, nullptr);
        newPage(nullptr);
        section(main, true);
        for (const auto &sub : main.subreports()) {
            y += 5;
            section(*sub, false);
        }
        const int total = int(pages.size());
        // The total counts skipped pages too, since they keep their place in the list. page starts
        // at 0: index 2 of 5 pages reads "Página: 3 de 5".
        for (auto &[page, index] : pageNumbers)
            pages[page].items[index].text = QStringLiteral("Página: %1 de %2").arg(page + 1).arg(total);
        return std::move(pages);
    }

private:
    const PageSetup &setup;
    const int only;
    const Report *top = nullptr;
    // What every page's header shows.
    QString emission, title;
    QStringList subtitles;
    std::vector<RenderedPage> pages;
    // Page index and item index of the texts waiting for the total. Indexes are stored, not
    // pointers, because both vectors may move their contents as they grow.
    std::vector<std::pair<int, int>> pageNumbers;
    double y = 0;

    // The section being laid out, for headings repeated on a new page.
    const Report *current = nullptr;
    std::vector<Column> columns;
    QFont body, bold;
    double rowHeight = 4;

    double width() const { return setup.printable.width(); }
    double height() const { return setup.printable.height(); }
    // Whether the page being laid out gets its items.
    bool kept() const { return only <= 0 || int(pages.size()) == only; }

    // Places a cell without moving the cursor. Callers advance y whether or not the page is kept,
    // which makes a one-page layout break at the same places as a full one.
    void text(double x, double top, double w, double h, const QString &t, const QFont &f, int align)
    {
        if (!kept())
            return;
        pages.back().items.push_back({PageItem::Kind::Text, QRectF(x, top, w, h), elided(f, t, w), f, align, Qt::black});
    }
    void fill(const QRectF &r, const QColor &c)
    {
        if (kept())
            pages.back().items.push_back({PageItem::Kind::Fill, r, {}, {}, 0, c});
    }

    // Replaces {field} with the row's value and {@formula} with the formula's value: with Grupo
    // equal to A, "Total {Grupo}" becomes "Total A". Inserted text is not scanned again, so braces
    // inside a value stay as they are.
    QString expand(const Report &r, const QString &tpl, const std::vector<vb::Variant> *row) const
    {
        static const QRegularExpression field(R"(\{(@?[^{}]+)\})");
        QString out;
        qsizetype last = 0;
        for (auto it = field.globalMatch(tpl); it.hasNext();) {
            const auto m = it.next();
            out += tpl.mid(last, m.capturedStart() - last);
            last = m.capturedEnd();
            const QString name = m.captured(1);
            if (name.startsWith('@')) {
                // The lookup gets the whole match, braces included, so the formula has to be
                // stored under a name such as "{@Periodo}".
                out += r.formulaValue(m.captured(0));
                continue;
            }
            const int index = r.data().fieldIndex(name);
            // An unknown field stays in the output with its braces, while a known one with no row
            // to read gives nothing.
            if (index < 0 || !row) {
                out += index < 0 ? m.captured(0) : QString();
                continue;
            }
            QString format;
            // Borrows the format of the column that shows the same field; if several do, the last
            // one decides.
            for (const ColumnDefinition &c : r.definition().columns)
                if (c.field.compare(name, Qt::CaseInsensitive) == 0)
                    format = c.format;
            out += valueText(row->at(index), format);
        }
        return out + tpl.mid(last);
    }

    // Draws the page header and leaves the cursor below the rule. sectionReport only tells whether
    // to repeat the headings; their content comes from columns, which must already belong to the
    // current section.
    void newPage(const Report *sectionReport)
    {
        pages.emplace_back();
        y = 0;
        const QFont small = font("Arial", 7);
        const double h = lineMm(small);
        text(0, 0, width() / 2, h, emission, small, Qt::AlignLeft);
        // An empty text holds the place of the page number. Its index is taken next as that of the
        // last item, so nothing may be added in between.
        text(width() / 2, 0, width() / 2, h, QString(), small, Qt::AlignRight);
        if (kept())
            pageNumbers.emplace_back(int(pages.size()) - 1, int(pages.back().items.size()) - 1);
        y = h + 1;
        const ReportDefinition &d = top->definition();
        if (!title.isEmpty()) {
            const QFont f = font(d.fontName, std::max(12.0, d.fontSize + 6), true);
            text(0, y, width(), lineMm(f), title, f, Qt::AlignHCenter);
            y += lineMm(f);
        }
        for (const QString &line : subtitles) {
            if (line.isEmpty())
                continue;
            const QFont f = font(d.fontName, d.fontSize + 2);
            text(0, y, width(), lineMm(f), line, f, Qt::AlignHCenter);
            y += lineMm(f);
        }
        y += 1;
        fill(QRectF(0, y, width(), 0.3), Qt::black);
        y += 2;
        if (sectionReport)
            headings();
    }

    // To be called before a block is drawn, while y is still at its top. A block that ends exactly
    // at the bottom of the page still fits.
    void ensure(double h)
    {
        if (y + h > height())
            newPage(current);
    }

    // Columns of width 0 share what the fixed ones leave, at least 10 mm each, and a total wider
    // than the page is scaled down. On 190 mm, widths 50, 60, 0 and 0 give the last two 40 each.
    // Widths 200 and 0 give a share of 10 and a total of 210, so the scale 190 / 210 makes them
    // about 181 and 9.
    void prepareColumns(const Report &r)
    {
        const ReportDefinition &d = r.definition();
        body = font(d.fontName, d.fontSize);
        bold = font(d.fontName, d.fontSize, true);
        rowHeight = lineMm(body) * 1.15;
        columns.clear();
        double fixed = 0;
        int flexible = 0;
        for (const ColumnDefinition &c : d.columns) {
            fixed += c.width;
            flexible += c.width <= 0;
        }
        const double share = flexible ? std::max(10.0, (width() - fixed) / flexible) : 0;
        const double total = fixed + share * flexible;
        const double scale = total > width() ? width() / total : 1;
        double x = 0;
        for (const ColumnDefinition &c : d.columns) {
            Column col;
            col.field = r.data().fieldIndex(c.field);
            col.heading = expand(r, c.heading, nullptr);
            col.format = c.format;
            col.align = c.align;
            col.width = (c.width > 0 ? c.width : share) * scale;
            col.x = x;
            x += col.width;
            columns.push_back(col);
        }
    }

    int alignOf(const Column &c, const vb::Variant *v) const
    {
        if (c.align == "right")
            return Qt::AlignRight;
        if (c.align == "center")
            return Qt::AlignHCenter;
        if (c.align.isEmpty() && v && v->isNumber())
            return Qt::AlignRight;
        return Qt::AlignLeft;
    }

    // Does not ask for room itself: newPage calls it, and a check here could start another page
    // from inside newPage.
    void headings()
    {
        if (columns.empty())
            return;
        fill(QRectF(0, y, width(), rowHeight), kHeadingFill);
        for (const Column &c : columns)
            text(c.x + 0.5, y, c.width - 1, rowHeight, c.heading, bold, alignOf(c, nullptr));
        y += rowHeight + 0.5;
    }

    void row(const std::vector<vb::Variant> &values, bool shaded)
    {
        // Has to come before the shading, or the stripe could land on one page and its cells on
        // the next.
        ensure(rowHeight);
        if (shaded)
            fill(QRectF(0, y, width(), rowHeight), kZebraFill);
        for (const Column &c : columns) {
            if (!kept())
                break;
            const vb::Variant v = c.field >= 0 ? values.at(c.field) : vb::Variant();
            text(c.x + 0.5, y, c.width - 1, rowHeight, valueText(v, c.format), body, alignOf(c, &v));
        }
        y += rowHeight;
    }

    void line(const QString &t, const QFont &f, int align = Qt::AlignLeft)
    {
        const double h = lineMm(f) * 1.15;
        ensure(h);
        text(0, y, width(), h, t, f, align);
        y += h;
    }

    // Prints one band of totals, for a group or for the whole section. acc runs parallel to the
    // definition's totals: acc[i] holds the figures of totals[i].
    void totalsLine(const Report &r, const QString &label, const std::vector<Accumulator> &acc)
    {
        const ReportDefinition &d = r.definition();
        ensure(rowHeight * 2);
        fill(QRectF(0, y, width(), 0.2), Qt::black);
        y += 0.5;
        // The label goes before the first total's column, or on a line of its own.
        double firstX = width();
        std::vector<std::pair<const Column *, QString>> cells;
        QStringList loose;
        for (size_t i = 0; i < d.totals.size(); ++i) {
            const TotalDefinition &t = d.totals[i];
            const int field = r.data().fieldIndex(t.field);
            const Column *col = nullptr;
            for (const Column &c : columns)
                if (field >= 0 && c.field == field)
                    col = &c;
            QString format = t.format;
            // A count does not take the column's format, because a number of values is not an
            // amount: 12 entries in a money column read as 12.
            if (format.isEmpty() && col && t.function != "count")
                format = col->format;
            const QString value = valueText(vb::Variant(acc[i].result(t.function)), format);
            if (col) {
                cells.emplace_back(col, value);
                firstX = std::min(firstX, col->x);
            } else {
                loose << t.field + ": " + value;
            }
        }
        // The label needs its width plus 1 mm before the first total. A 42 mm label does not fit
        // before a column at 30, as 43 > 30, so it gets its own line with the figures beneath;
        // before a column at 60 it shares their line.
        if (!label.isEmpty() && widthMm(bold, label) + 1 > firstX) {
            text(0.5, y, width() - 1, rowHeight, label, bold, Qt::AlignLeft);
            y += rowHeight;
        } else if (!label.isEmpty()) {
            text(0.5, y, firstX - 1, rowHeight, label, bold, Qt::AlignLeft);
        }
        for (const auto &[col, value] : cells)
            text(col->x + 0.5, y, col->width - 1, rowHeight, value, bold, Qt::AlignRight);
        if (!cells.empty() || label.isEmpty())
            y += rowHeight;
        for (const QString &l : loose)
            line(l, bold);
        y += 1;
    }

    void section(const Report &r, bool isMain)
    {
        const ReportDefinition &d = r.definition();
        current = &r;
        // Comes before anything is drawn, since a page break in the lines below already repeats
        // the headings from these columns.
        prepareColumns(r);
        if (!isMain) {
            const QString title = expand(r, d.title, nullptr);
            if (!title.isEmpty())
                line(title, font(d.fontName, d.fontSize + 3, true), Qt::AlignHCenter);
            for (const QString &s : d.subtitles)
                line(expand(r, s, nullptr), font(d.fontName, d.fontSize + 1), Qt::AlignHCenter);
        }
        ensure(rowHeight * 2);
        headings();

        const ReportData &data = r.data();
        std::vector<int> order(data.rows.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::vector<int> groupFields;
        for (const GroupDefinition &g : d.groups)
            groupFields.push_back(data.fieldIndex(g.field));
        // With keepOrder the rows stay as they came and a group ends wherever its value changes:
        // A, A, B, A makes three groups.
        if (!d.keepOrder && !groupFields.empty()) {
            // The sort has to be stable so that rows equal in the group fields keep the order of
            // the data.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                for (int f : groupFields) {
                    if (f < 0)
                        continue;
                    const int c = compareValues(data.rows[a][f], data.rows[b][f]);
                    if (c != 0)
                        return c < 0;
                }
                return false;
            });
        }
        const bool zebra = !d.zebra.isEmpty() && r.formulaValue(d.zebra).trimmed().toUpper() == "S";

        const vb::Variant none;
        std::vector<int> totalFields;
        for (const TotalDefinition &t : d.totals)
            totalFields.push_back(data.fieldIndex(t.field));
        std::vector<Accumulator> grand(d.totals.size());
        std::vector<std::vector<Accumulator>> groupAcc(d.groups.size(), std::vector<Accumulator>(d.totals.size()));
        // The first row of each open group, null while the group is closed. Later rows are
        // compared with it and footers read their fields from it. The pointers lead into
        // data.rows, which must not change during the section.
        std::vector<const std::vector<vb::Variant> *> groupFirst(d.groups.size(), nullptr);

        // Works from the innermost group out to from, so inner totals print before those of the
        // groups around them. With three groups and from = 1, the loop visits 2, then 1.
        auto closeGroups = [&](size_t from) {
            for (size_t g = d.groups.size(); g-- > from;) {
                if (!groupFirst[g])
                    continue;
                if (d.groups[g].totals) {
                    const int f = groupFields[g];
                    QString label = d.groups[g].footer.isEmpty()
                                        ? QStringLiteral("Total ") + (f >= 0 ? valueText(groupFirst[g]->at(f), QString()) : QString())
                                        : expand(r, d.groups[g].footer, groupFirst[g]);
                    totalsLine(r, label, groupAcc[g]);
                }
                groupFirst[g] = nullptr;
                // Without this reset the next group would start with the figures of the one just
                // closed.
                groupAcc[g].assign(d.totals.size(), Accumulator());
            }
        };

        int shadedIndex = 0;
        for (size_t n = 0; n < order.size(); ++n) {
            const std::vector<vb::Variant> &values = data.rows[order[n]];
            // The outermost level that changed, or the number of groups when none did. With groups
            // by city and client, a new city gives 0 even if the client is the same, so both are
            // closed and opened again. On the first row no group is open, which gives 0 as well.
            size_t changed = d.groups.size();
            for (size_t g = 0; g < d.groups.size(); ++g) {
                const int f = groupFields[g];
                if (!groupFirst[g] || (f >= 0 && compareValues(groupFirst[g]->at(f), values.at(f)) != 0)) {
                    changed = g;
                    break;
                }
            }
            if (changed < d.groups.size()) {
                closeGroups(changed);
                for (size_t g = changed; g < d.groups.size(); ++g) {
                    groupFirst[g] = &values;
                    const int f = groupFields[g];
                    const QString header = d.groups[g].header.isEmpty()
                                               ? (f >= 0 ? valueText(values.at(f), QString()) : QString())
                                               : expand(r, d.groups[g].header, &values);
                    ensure(rowHeight * 2);
                    y += 0.5;
                    line(header, bold);
                    // Restarts the stripes: the first row under a header is plain, the second
                    // shaded.
                    shadedIndex = 0;
                }
            }
            row(values, zebra && (shadedIndex++ % 2 == 1));
            for (size_t t = 0; t < d.totals.size(); ++t) {
                const int f = totalFields[t];
                const vb::Variant &v = f >= 0 ? values.at(f) : none;
                // Added after the group change is handled, so the row counts in its new group. It
                // goes into each level directly, and closing an inner group has nothing to pass on
                // to the outer ones.
                grand[t].add(v);
                for (auto &acc : groupAcc)
                    acc[t].add(v);
            }
        }
        // The last groups have no following row to close them.
        closeGroups(0);
        if (data.rows.empty() && !d.noData.isEmpty())
            line(expand(r, d.noData, nullptr), body);
        if (!d.totals.empty())
            totalsLine(r, d.totalLabel, grand);
        for (const QString &s : d.summary)
            line(expand(r, s, nullptr), body);
        current = nullptr;
    }
};

} // namespace

std::vector<RenderedPage> layoutReport(const Report &report, const PageSetup &setup)
{
    if (report.definition().cards)
        return layoutCards(report, setup);
    return Layout(setup).run(report);
}

RenderedPage layoutPage(const Report &report, const PageSetup &setup, int page, int &pageCount)
{
    // A page below 1 is raised to 1, because 0 would tell Layout to keep the items of all pages.
    std::vector<RenderedPage> pages =
        report.definition().cards ? layoutCards(report, setup) : Layout(setup, std::max(1, page)).run(report);
    pageCount = int(pages.size());
    // A page out of range gives an empty page, with pageCount still set.
    if (page < 1 || page > pageCount)
        return RenderedPage();
    return std::move(pages[size_t(page - 1)]);
}

// Items are painted in the order they were added, which puts a fill beneath the texts that follow
// it.
void paintPage(QPainter &painter, const RenderedPage &page)
{
    // At 300 dots per inch a millimetre is 300 / 25.4 = 11.81 units, so 10 mm is about 118. Fonts
    // need no such scaling, as their size is in points.
    const double px = painter.device()->logicalDpiX() / kMmPerInch;
    const double py = painter.device()->logicalDpiY() / kMmPerInch;
    for (const PageItem &i : page.items) {
        const QRectF r(i.rect.x() * px, i.rect.y() * py, i.rect.width() * px, i.rect.height() * py);
        switch (i.kind) {
        case PageItem::Kind::Fill:
            painter.fillRect(r, i.colour);
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(i.colour, 0.2 * px));
            painter.drawLine(r.topLeft(), r.topRight());
            break;
        case PageItem::Kind::Text:
            painter.setPen(i.colour);
            painter.setFont(i.font);
            painter.drawText(r, i.align | Qt::AlignVCenter | Qt::TextSingleLine, i.text);
            break;
        }
    }
}

void renderReport(const Report &report, QPagedPaintDevice &device)
{
    PageSetup setup;
    setup.printable = device.pageLayout().paintRect(QPageLayout::Millimeter).size();
    setup.printedAt = QDateTime::currentDateTime();
    const std::vector<RenderedPage> pages = layoutReport(report, setup);
    QPainter painter;
    if (!painter.begin(&device))
        throw vb::Error(482, QStringLiteral("Erro de impressora"));
    for (size_t i = 0; i < pages.size(); ++i) {
        // Beginning the painter already opens the first page; asking for one here too would put a
        // blank sheet in front.
        if (i > 0)
            device.newPage();
        paintPage(painter, pages[i]);
    }
    painter.end();
}

namespace {
void writePdf(const Report &report, QPdfWriter &writer)
{
    writer.setCreator(QStringLiteral("QEL"));
    writer.setTitle(report.name());
    // Has to be set before renderReport, which reads the printable area from it: A4 less the
    // margins is 190 by 277 mm, or 277 by 190 in landscape.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     report.definition().orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    renderReport(report, writer);
}
} // namespace

void exportPdf(const Report &report, const QString &path)
{
    QPdfWriter writer(path);
    writePdf(report, writer);
}

QByteArray pdfBytes(const Report &report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the bytes are read and while the buffer it
        // writes to still exists.
        QPdfWriter writer(&buffer);
        writePdf(report, writer);
    }
    return buffer.data();
}

} // namespace platform::report
