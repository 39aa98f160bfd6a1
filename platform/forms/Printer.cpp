/*
 * Turns printing calls in the style of Visual Basic's Printer object into PrintOperation records
 * and hands them to a back end. One shared PrinterObject holds the font, scale mode, page number
 * and a cursor kept in twips. The first output opens a job, later output goes to that job, and
 * EndDoc or KillDoc closes it. The Qt back end paints the records on a printer or into a PDF file,
 * while RecordingPrinter stores them per job so they can be read back. Text is measured on a
 * device supplied by the back end in use, so layout follows that device's resolution.
 */
#include "platform/forms/Printer.h"

#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace platform::forms {

namespace {

constexpr double kTwipsPerInch = 1440.0;
const QString kDefaultFont = QStringLiteral("Arial");

// Fonts the system names that this computer lacks ("Roman 17cpi") are
// substituted through this computer's map.
QFont makeFont(const QString &name, double size, bool bold, bool italic, bool underline)
{
    // A name without an entry in the map goes to Qt unchanged.
    const QString mapped = vb::ComputerMap::entry("fonts", name);
    QFont f(mapped.isEmpty() ? name : mapped);
    // Qt accepts only point sizes above zero, so 0 or less becomes 1 point.
    f.setPointSizeF(size > 0 ? size : 1);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

QColor vbColour(qint32 colour)
{
    // Red is in the lowest byte: 255 (0x0000FF) is pure red and 0xFF0000 pure blue. The top byte
    // is ignored.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

[[noreturn]] void printerError(const QString &detail)
{
    throw vb::Error(482, QStringLiteral("Erro de impressora") + (detail.isEmpty() ? QString() : ": " + detail));
}

QtPrinterBackend &qtBackend()
{
    // Built on first use and shared by every PrinterObject that has no back end installed.
    static QtPrinterBackend backend;
    return backend;
}

} // namespace

// ---- the printer object ------------------------------------------------------

PrinterObject::PrinterObject() = default;
PrinterObject::~PrinterObject() = default;

PrinterBackend &PrinterObject::backend() const
{
    return current ? *current : static_cast<PrinterBackend &>(qtBackend());
}

void PrinterObject::reset()
{
    // The default printer comes from the back end in use, so a back end must be in place before
    // this runs. Nothing is sent to it here: end an open job first.
    device = backend().defaultPrinter();
    scaleMode = vbTwips;
    orientation = vbPRORPortrait;
    fontName = kDefaultFont;
    fontSize = 10;
    fontBold = fontItalic = fontUnderline = false;
    foreColor = 0;
    x = y = 0;
    page = 1;
    inJob = false;
}

void PrinterObject::selectDevice(const QString &deviceName)
{
    device = deviceName;
}

// Twips in one unit of the mode: a centimetre is 1440 / 2.54, about 566.9. A pixel depends on the
// device: at 600 dpi it is 2.4 twips.
double PrinterObject::unitTwips(int mode) const
{
    switch (mode) {
    case vbTwips: return 1;
    case vbPoints: return 20;
    case vbPixels: {
        const QPaintDevice *d = backend().measuringDevice(device);
        return kTwipsPerInch / (d ? d->logicalDpiX() : 96);
    }
    case vbInches: return kTwipsPerInch;
    case vbMillimeters: return kTwipsPerInch / 25.4;
    case vbCentimeters: return kTwipsPerInch / 2.54;
    default: throw vb::Error(380, QStringLiteral("Valor de propriedade inválido"));
    }
}

void PrinterObject::setScaleMode(int mode)
{
    unitTwips(mode);   // refuses the modes without a fixed unit
    scaleMode = mode;
}

void PrinterObject::setOrientation(int value)
{
    if (value != vbPRORPortrait && value != vbPRORLandscape)
        throw vb::Error(380, QStringLiteral("Valor de propriedade inválido"));
    // Passed on when a job opens, so a change made during a job does not call beginDoc again.
    orientation = value;
}

double PrinterObject::ScaleWidth() const { return fromTwips(backend().printableSize(device, orientation).width()); }
double PrinterObject::ScaleHeight() const { return fromTwips(backend().printableSize(device, orientation).height()); }
// The cursor is stored in twips, so changing the scale mode changes the numbers read here but not
// the place on the page.
double PrinterObject::CurrentX() const { return fromTwips(x); }
double PrinterObject::CurrentY() const { return fromTwips(y); }
void PrinterObject::setCurrentX(double v) { x = toTwips(v); }
void PrinterObject::setCurrentY(double v) { y = toTwips(v); }

double PrinterObject::textWidthTwips(const QString &text) const
{
    const QPaintDevice *d = backend().measuringDevice(device);
    const QFontMetricsF fm(makeFont(fontName, fontSize, fontBold, fontItalic, fontUnderline), d);
    double widest = 0;
    // "\r\n" comes first in the pattern so that the pair counts as one break, not two.
    for (const QString &line : text.split(QRegularExpression("\r\n|\r|\n")))
        widest = std::max(widest, fm.horizontalAdvance(line));
    // Metrics are in device pixels: 1200 pixels at 600 dpi are 2 inches, or 2880 twips. Without a
    // device, 96 dpi is assumed.
    return widest * kTwipsPerInch / (d ? d->logicalDpiX() : 96);
}

double PrinterObject::lineHeightTwips() const
{
    const QPaintDevice *d = backend().measuringDevice(device);
    const QFontMetricsF fm(makeFont(fontName, fontSize, fontBold, fontItalic, fontUnderline), d);
    return fm.lineSpacing() * kTwipsPerInch / (d ? d->logicalDpiY() : 96);
}

double PrinterObject::TextWidth(const QString &text) const { return fromTwips(textWidthTwips(text)); }

double PrinterObject::TextHeight(const QString &text) const
{
    // Empty text still counts as one line, and a trailing break adds one: "a\n" is two lines high.
    const int lines = int(text.split(QRegularExpression("\r\n|\r|\n")).size());
    return fromTwips(lineHeightTwips() * lines);
}

PrintOperation PrinterObject::fontOperation(PrintOperation::Kind kind) const
{
    PrintOperation op;
    op.kind = kind;
    op.page = page;
    op.scaleMode = scaleMode;
    op.fontName = fontName;
    op.fontSize = fontSize;
    op.fontBold = fontBold;
    op.fontItalic = fontItalic;
    op.fontUnderline = fontUnderline;
    op.colour = foreColor;
    return op;
}

void PrinterObject::ensureJob()
{
    if (inJob)
        return;
    // If beginDoc throws, inJob is still false, so the next output tries to open the job again.
    backend().beginDoc(device, orientation);
    inJob = true;
    page = 1;
}

void PrinterObject::send(PrintOperation op)
{
    // The page is stamped here, at sending, so operations built without fontOperation carry it
    // too.
    op.page = page;
    backend().draw(op);
}

void PrinterObject::printLine(const QString &text, PrintEnd end)
{
    ensureJob();
    const double h = lineHeightTwips();
    // Breaks before a line that would cross the bottom: with 16000 twips of height and a 240 twip
    // line, y = 15800 breaks and y = 15700 does not. The y > 0 test keeps a line taller than the
    // page from breaking again at the top of each new page.
    if (y > 0 && y + h > backend().printableSize(device, orientation).height()) {
        NewPage();
        y = 0;
    }
    // Measured after the page break, which also returns x to the left edge.
    const double w = textWidthTwips(text);
    if (!text.isEmpty()) {
        PrintOperation op = fontOperation(PrintOperation::Kind::Text);
        op.text = text;
        // The rectangle is in twips, which the Qt back end draws from; x1 to y2 hold the same
        // corners in the caller's scale.
        op.twips = QRectF(x, y, w, h);
        op.x1 = fromTwips(x);
        op.y1 = fromTwips(y);
        op.x2 = fromTwips(x + w);
        op.y2 = fromTwips(y + h);
        send(op);
    }
    // Runs for empty text too, so printing "" with NewLine moves down one line and records
    // nothing.
    if (end == PrintEnd::NewLine) {
        x = 0;
        y += h;
    } else {
        x += w;
    }
}

// Each piece but the last ends its line; the last one follows the caller's choice. "a\r\nb" prints
// a, goes to the next line, prints b and then applies end.
void PrinterObject::Print(const QString &text, PrintEnd end)
{
    const QStringList lines = text.split(QRegularExpression("\r\n|\r|\n"));
    for (int i = 0; i < lines.size(); ++i)
        printLine(lines.at(i), i + 1 < lines.size() ? PrintEnd::NewLine : end);
}

void PrinterObject::Tab(int column)
{
    const QPaintDevice *d = backend().measuringDevice(device);
    const QFontMetricsF fm(makeFont(fontName, fontSize, fontBold, fontItalic, fontUnderline), d);
    const double colWidth = fm.averageCharWidth() * kTwipsPerInch / (d ? d->logicalDpiX() : 96);
    // Columns count from 1 and are one average character wide: at 120 twips each, column 5 starts
    // at 480. Column 1 and anything below it mean the left edge.
    const double target = std::max(0, column - 1) * colWidth;
    // A cursor already past the column drops to the next line, as from 500 to a target of 480. The
    // small tolerance keeps rounding in the summed widths from counting as past.
    if (x > target + 1e-6) {
        ensureJob();
        y += lineHeightTwips();
    }
    x = target;
}

void PrinterObject::Line(double x1, double y1, double x2, double y2, qint32 colour, LineShape shape)
{
    ensureJob();
    PrintOperation op = fontOperation(shape == LineShape::Line ? PrintOperation::Kind::Line
                                      : shape == LineShape::B  ? PrintOperation::Kind::Box
                                                               : PrintOperation::Kind::FilledBox);
    // Shapes carry no font, so the fields filled by fontOperation are emptied again.
    op.fontName.clear();
    op.fontSize = 0;
    op.fontBold = op.fontItalic = op.fontUnderline = false;
    // -1 stands for the current foreColor.
    op.colour = colour == -1 ? foreColor : colour;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.twips = QRectF(QPointF(toTwips(x1), toTwips(y1)), QPointF(toTwips(x2), toTwips(y2)));
    // Boxes accept their corners in any order. A line must keep its direction: normalizing
    // (0,100)-(100,0) would turn it into the other diagonal.
    if (shape != LineShape::Line)
        op.twips = op.twips.normalized();
    send(op);
    // The cursor ends at the second point, so a following Print starts there.
    x = toTwips(x2);
    y = toTwips(y2);
}

void PrinterObject::PaintPicture(const QImage &picture, double px, double py, double width, double height)
{
    ensureJob();
    PrintOperation op;
    op.kind = PrintOperation::Kind::Picture;
    op.scaleMode = scaleMode;
    op.picture = picture;
    // A picture that states no resolution is taken as 96 dpi; 0.0254 is the metres in an inch.
    const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : 96 / 0.0254;
    // A negative width or height means the picture's own size, each judged separately: 192 pixels
    // at 96 dpi are 2 inches, or 2880 twips. The cursor stays where it was.
    const double wTwips = width < 0 ? picture.width() / (dpmX * 0.0254) * kTwipsPerInch : toTwips(width);
    const double hTwips = height < 0 ? picture.height() / (dpmY * 0.0254) * kTwipsPerInch : toTwips(height);
    op.twips = QRectF(toTwips(px), toTwips(py), wTwips, hTwips);
    op.x1 = px;
    op.y1 = py;
    op.x2 = px + fromTwips(wTwips);
    op.y2 = py + fromTwips(hTwips);
    send(op);
}

void PrinterObject::NewPage()
{
    // With no job open this starts one, so the first page is left blank.
    ensureJob();
    PrintOperation op;
    op.kind = PrintOperation::Kind::NewPage;
    op.scaleMode = scaleMode;
    // Raised before sending, so the operation bears the number of the page it opens: 2 for the
    // first break.
    ++page;
    send(op);
    x = y = 0;
}

void PrinterObject::EndDoc() { endJob(PrintOperation::Kind::EndDoc); }

void PrinterObject::KillDoc() { endJob(PrintOperation::Kind::KillDoc); }

void PrinterObject::endJob(PrintOperation::Kind kind)
{
    if (inJob) {
        PrintOperation op;
        op.kind = kind;
        op.scaleMode = scaleMode;
        // Cleared before sending, so a back end that throws while ending does not leave this
        // object believing the job is open.
        inJob = false;
        send(op);
    }
    // Reset after sending, so the closing operation still carries the last page number. This
    // happens even when no job was open.
    page = 1;
    x = y = 0;
}

PrinterObject &Printer()
{
    static PrinterObject printer;
    static bool started = false;
    if (!started) {
        // Set before the reset, so a nested call to Printer() during it would return the object
        // instead of resetting again.
        started = true;
        printer.reset();
    }
    return printer;
}

std::vector<PrinterInfo> Printers() { return Printer().backend().printers(); }

bool setPrinterByName(const QString &deviceName)
{
    // Matches without regard to case and selects the name as the back end spells it. When nothing
    // matches, the selected device stays as it was.
    const QString wanted = deviceName.toUpper();
    for (const PrinterInfo &p : Printers()) {
        if (p.DeviceName.toUpper() == wanted) {
            Printer().selectDevice(p.DeviceName);
            return true;
        }
    }
    return false;
}

void setPrinterBackend(PrinterBackend *backend)
{
    PrinterObject &p = Printer();
    // The pointer is not owned and must stay valid until replaced; nullptr goes back to the Qt
    // back end. The reset then takes the new back end's default printer.
    p.current = backend;
    p.reset();
}

// ---- the Qt back end -----------------------------------------------------------

struct QtPrinterBackend::Job {
    // Declared before the painter so that it is destroyed after it: a QPainter must not outlive
    // the device it paints on.
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    double scale = 1;   // device pixels per twip
};

QtPrinterBackend::QtPrinterBackend() = default;
QtPrinterBackend::~QtPrinterBackend() = default;

// Read when a printer is set up, so a job already open keeps its output. An empty path means the
// named printer.
void QtPrinterBackend::setPdfFile(const QString &path) { pdfFile = path; }

std::vector<PrinterInfo> QtPrinterBackend::printers()
{
    std::vector<PrinterInfo> list;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
        list.push_back({info.printerName(), info.makeAndModel(), info.printerName()});
    return list;
}

QString QtPrinterBackend::defaultPrinter() { return QPrinterInfo::defaultPrinterName(); }

namespace {
// A printer set up as the jobs of a device are: the named printer, or the
// PDF file (A4) when one is given.
std::unique_ptr<QPrinter> makePrinter(const QString &device, int orientation, const QString &pdfFile)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!pdfFile.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFile);
        // A4 less 5 mm on each side leaves 200 x 287 mm, the same area RecordingPrinter reports.
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    } else if (!device.isEmpty()) {
        printer->setPrinterName(device);
    }
    // Puts the origin at the corner of the printable area, so twip (0,0) falls inside the margins
    // and agrees with the pageRect sizes.
    printer->setFullPage(false);
    printer->setPageOrientation(orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return printer;
}
} // namespace

QSizeF QtPrinterBackend::printableSize(const QString &device, int orientation)
{
    // An open job answers from its own printer and ignores the arguments; otherwise a printer is
    // set up just for this question.
    if (job && job->printer)
        return job->printer->pageRect(QPrinter::Inch).size() * kTwipsPerInch;
    const auto printer = makePrinter(device, orientation, pdfFile);
    return printer->pageRect(QPrinter::Inch).size() * kTwipsPerInch;
}

const QPaintDevice *QtPrinterBackend::measuringDevice(const QString &device)
{
    // During a job, text is measured on the very printer being painted.
    if (job && job->printer)
        return job->printer.get();
    static std::unique_ptr<QPrinter> measuring;
    static QString measuringFor;
    // One measuring printer is kept and rebuilt when the device or the PDF path changes, which
    // ends the life of the pointer returned before. Orientation is left out because only
    // resolution and font metrics are wanted.
    if (!measuring || measuringFor != device + "|" + pdfFile) {
        measuring = makePrinter(device, vbPRORPortrait, pdfFile);
        measuringFor = device + "|" + pdfFile;
    }
    return measuring.get();
}

void QtPrinterBackend::beginDoc(const QString &device, int orientation)
{
    // A PDF job needs no installed printer.
    if (pdfFile.isEmpty() && QPrinterInfo::availablePrinters().isEmpty())
        printerError(QStringLiteral("nenhuma impressora instalada"));
    job = std::make_unique<Job>();
    job->printer = makePrinter(device, orientation, pdfFile);
    if (!job->painter.begin(job->printer.get())) {
        // Dropped before throwing, so later calls find no half-open job.
        job.reset();
        printerError(device);
    }
    // At 600 dpi this is 600 / 1440, about 0.417 pixels per twip.
    job->scale = job->printer->resolution() / kTwipsPerInch;
}

void QtPrinterBackend::draw(const PrintOperation &op)
{
    if (!job)
        return;
    QPainter &p = job->painter;
    const double s = job->scale;
    const QRectF r(op.twips.x() * s, op.twips.y() * s, op.twips.width() * s, op.twips.height() * s);
    switch (op.kind) {
    case PrintOperation::Kind::Text: {
        const QFont font = makeFont(op.fontName, op.fontSize, op.fontBold, op.fontItalic, op.fontUnderline);
        p.setFont(font);
        p.setPen(vbColour(op.colour));
        const QFontMetricsF fm(font, job->printer.get());
        // drawText places the baseline, while the operation gives the top of the line, so the
        // ascent is added.
        p.drawText(QPointF(r.x(), r.y() + fm.ascent()), op.text);
        break;
    }
    case PrintOperation::Kind::Line:
        // Width 0 is Qt's cosmetic pen, one device pixel wide at any resolution.
        p.setPen(QPen(vbColour(op.colour), 0));
        // A width or height may be negative here; the two corners still give the original end
        // points.
        p.drawLine(r.topLeft(), r.bottomRight());
        break;
    case PrintOperation::Kind::Box:
        p.setPen(QPen(vbColour(op.colour), 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        break;
    case PrintOperation::Kind::FilledBox:
        p.fillRect(r, vbColour(op.colour));
        break;
    case PrintOperation::Kind::Picture:
        p.drawImage(r, op.picture);
        break;
    case PrintOperation::Kind::NewPage:
        job->printer->newPage();
        break;
    case PrintOperation::Kind::EndDoc:
        // The painter must finish before the printer is destroyed, as ending it completes the
        // output.
        job->painter.end();
        job.reset();
        break;
    case PrintOperation::Kind::KillDoc: {
        job->printer->abort();
        if (job->painter.isActive())
            job->painter.end();
        // Read before the reset destroys the printer. A cancelled PDF job then leaves no partial
        // file behind; the name is empty for output to a printer.
        const QString file = job->printer->outputFileName();
        job.reset();
        if (!file.isEmpty())
            QFile::remove(file);
        break;
    }
    }
}

// ---- the recording back end ----------------------------------------------------

namespace {
PrinterBackend *installedBackend()
{
    return &Printer().backend();
}
} // namespace

RecordingPrinter::RecordingPrinter()
    : list{{"Impressora Teste", "Gerador de Teste", "LPT1:"}}, defaultName("Impressora Teste"),
      printable(QSizeF((210 - 10) / 25.4 * kTwipsPerInch, (297 - 10) / 25.4 * kTwipsPerInch)),
      measuring(1, 1, QImage::Format_RGB32)
{
    // 600 dpi as dots per metre, 23622. The one-pixel image exists only to carry this resolution,
    // so measuring needs no installed printer.
    const int dotsPerMeter = qRound(600 / 0.0254);
    measuring.setDotsPerMeterX(dotsPerMeter);
    measuring.setDotsPerMeterY(dotsPerMeter);
    previous = installedBackend();
    // The Qt back end is remembered as nullptr, the value that setPrinterBackend takes for it.
    if (previous == &qtBackend())
        previous = nullptr;
    // Comes last because installing resets the printer object, which at once asks this one for its
    // default printer.
    setPrinterBackend(this);
}

// Puts back what was installed at construction, so nested recorders must be destroyed in reverse
// order.
RecordingPrinter::~RecordingPrinter() { setPrinterBackend(previous); }

void RecordingPrinter::setPrinters(const std::vector<PrinterInfo> &printers, const QString &defaultPrinterName)
{
    list = printers;
    // An empty default name picks the first printer of the list; with an empty list it stays
    // empty.
    defaultName = defaultPrinterName.isEmpty() && !list.empty() ? list.front().DeviceName : defaultPrinterName;
    // Selects the new default, and also returns font, scale and cursor to their starting values.
    Printer().reset();
}

QSizeF RecordingPrinter::printableSize(const QString &, int orient)
{
    // Landscape swaps the sides: 200 x 287 mm becomes 287 x 200.
    return orient == vbPRORLandscape ? printable.transposed() : printable;
}

const QPaintDevice *RecordingPrinter::measuringDevice(const QString &) { return &measuring; }

void RecordingPrinter::beginDoc(const QString &device, int orient)
{
    // A computer without printers refuses the job as the real one does.
    if (list.empty())
        printerError(QStringLiteral("nenhuma impressora instalada"));
    ++jobCount;
    lastDevice = device;
    lastOrientation = orient;
    // Opens the list that draw appends to.
    jobOps.emplace_back();
}

// Needs a beginDoc since construction or the last clear, as there must be a last list to add to.
void RecordingPrinter::draw(const PrintOperation &operation) { jobOps.back().push_back(operation); }

const std::vector<PrintOperation> &RecordingPrinter::operations(int job) const
{
    static const std::vector<PrintOperation> none;
    // Jobs count from 1, and 0 means the latest: with three jobs, 0 and 3 both give index 2. Any
    // number out of range returns the empty list.
    const int index = job == 0 ? int(jobOps.size()) - 1 : job - 1;
    return index >= 0 && index < int(jobOps.size()) ? jobOps[index] : none;
}

QStringList RecordingPrinter::texts(int page, int job) const
{
    QStringList out;
    // Page 0 takes all pages. Texts come in printing order, one entry per printed line piece, so a
    // Print with a line break yields two.
    for (const PrintOperation &op : operations(job))
        if (op.kind == PrintOperation::Kind::Text && (page == 0 || op.page == page))
            out << op.text;
    return out;
}

void RecordingPrinter::clear()
{
    // Call this between jobs, since it also removes the list an open job is writing to. lastDevice
    // and lastOrientation keep their values.
    jobOps.clear();
    jobCount = 0;
}

} // namespace platform::forms
