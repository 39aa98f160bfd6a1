#pragma once
// Lays a report out on pages and paints them: the page header (emission
// date, page number, title and subtitles), the column headings, the rows
// with their groups and totals, the summary lines and the subreports.
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace platform::report {

class Report;

struct PageItem {
    enum class Kind { Text, Fill, Line };
    Kind kind = Kind::Text;
    QRectF rect;           // millimetres from the printable area's top-left
    QString text;
    QFont font;
    int align = 0;         // Qt::Alignment flags
    QColor colour;
};

struct RenderedPage {
    std::vector<PageItem> items;
    QStringList texts() const;
};

struct PageSetup {
    QSizeF printable;      // millimetres
    QDateTime printedAt;   // the emission date of the header
};

// The pages of a report on a printable area.
std::vector<RenderedPage> layoutReport(const Report &report, const PageSetup &setup);
// One page (from 1) of the same layout, and how many pages there are, without
// building the other pages' items: a long report's page in one cheap pass.
RenderedPage layoutPage(const Report &report, const PageSetup &setup, int page, int &pageCount);
// Paints one page; the painter's device gives the resolution.
void paintPage(QPainter &painter, const RenderedPage &page);
// Lays out on the device's page and paints every page (the painter is begun
// on the device and ended here).
void renderReport(const Report &report, QPagedPaintDevice &device);
// A PDF of the report on A4 with 10 mm margins, in the report's orientation.
void exportPdf(const Report &report, const QString &path);
// The report as a PDF file's bytes.
QByteArray pdfBytes(const Report &report);

} // namespace platform::report
