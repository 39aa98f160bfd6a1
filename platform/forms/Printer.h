#pragma once
// The program's printer object: a page described in twips or millimetres
// from the top-left corner of the printable area, text printed at the
// current position, lines and boxes, pictures, pages and documents. The
// first output begins the job; the page stays open until EndDoc.
//
// The object hands every drawing to a back end: the Qt one prints through
// QPrinter (a printer of this computer, or a PDF file); the recording one
// keeps the operations, in the caller's unit, for tests.
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPaintDevice;

namespace platform::forms {

enum ScaleModes : int {
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
};

enum PrinterOrientation : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };

// How Line draws: a line, a box (B) or a filled box (BF).
enum class LineShape { Line, B, BF };

// Print s (back to the left edge, one line down) or Print s; (stay on the line).
enum class PrintEnd { NewLine, Semicolon };

struct PrinterInfo {
    QString DeviceName;
    QString DriverName;
    QString Port;
};

// One operation as the printer object hands it to its back end.
struct PrintOperation {
    enum class Kind { Text, Line, Box, FilledBox, Picture, NewPage, EndDoc, KillDoc };
    Kind kind = Kind::Text;
    int page = 0;          // page of the job it lands on (1 = first)
    int scaleMode = vbTwips;   // the caller's unit when it was called
    // In the caller's unit: text and pictures from (x1, y1) to (x2, y2);
    // lines and boxes between their two corners as given.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
    QString fontName;
    double fontSize = 0;
    bool fontBold = false;
    bool fontItalic = false;
    bool fontUnderline = false;
    qint32 colour = 0;     // &HBBGGRR
    QImage picture;
    QRectF twips;          // the same in twips, for drawing (a line runs from topLeft to bottomRight)
};

// What a back end offers the printer object.
class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    // In the system's order; the default printer's name ("" when none).
    virtual std::vector<PrinterInfo> printers() = 0;
    virtual QString defaultPrinter() = 0;
    // The printable area of the device, in twips, for the orientation.
    virtual QSizeF printableSize(const QString &device, int orientation) = 0;
    // A paint device at the device's resolution, for measuring text.
    virtual const QPaintDevice *measuringDevice(const QString &device) = 0;
    // A job: begin (page 1), operations (NewPage among them), end or abort.
    virtual void beginDoc(const QString &device, int orientation) = 0;
    virtual void draw(const PrintOperation &operation) = 0;
};

class PrinterObject {
public:
    PrinterObject();
    ~PrinterObject();
    PrinterObject(const PrinterObject &) = delete;
    PrinterObject &operator=(const PrinterObject &) = delete;

    // The printer in use (DeviceName of the Printers entry made current).
    QString DeviceName() const { return device; }

    int ScaleMode() const { return scaleMode; }
    // Only the fixed units (twips, points, pixels, inches, mm, cm); anything
    // else raises error 380.
    void setScaleMode(int mode);
    double ScaleWidth() const;
    double ScaleHeight() const;

    int Orientation() const { return orientation; }
    void setOrientation(int value);

    QString FontName() const { return fontName; }
    void setFontName(const QString &name) { fontName = name; }
    double FontSize() const { return fontSize; }
    void setFontSize(double points) { fontSize = points; }
    bool FontBold() const { return fontBold; }
    void setFontBold(bool on) { fontBold = on; }
    bool FontItalic() const { return fontItalic; }
    void setFontItalic(bool on) { fontItalic = on; }
    bool FontUnderline() const { return fontUnderline; }
    void setFontUnderline(bool on) { fontUnderline = on; }
    qint32 ForeColor() const { return foreColor; }
    void setForeColor(qint32 colour) { foreColor = colour; }

    // The current position, in the scale's unit; CurrentY is the top of the text.
    double CurrentX() const;
    double CurrentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);

    // Print s: the text at the current position, then back to the left edge
    // and one text height down. Print s;: the position moves to the text's end.
    // Line breaks inside the text start new lines. Text that would pass the
    // bottom of the page begins a new page first.
    void Print(const QString &text = QString(), PrintEnd end = PrintEnd::NewLine);
    // Tab(n): moves to column n (1 = left edge) of average character widths;
    // to the next line when the position is already past it.
    void Tab(int column);

    double TextWidth(const QString &text) const;
    double TextHeight(const QString &text = QStringLiteral("X")) const;

    // Line (x1, y1)-(x2, y2), colour, B|BF. A colour of -1 takes ForeColor.
    // The current position ends at (x2, y2).
    void Line(double x1, double y1, double x2, double y2, qint32 colour = -1, LineShape shape = LineShape::Line);
    // PaintPicture: width and height below 0 take the picture's own size.
    void PaintPicture(const QImage &picture, double x, double y, double width = -1, double height = -1);

    // The page of the job (1 while no job is open).
    int Page() const { return page; }
    bool jobOpen() const { return inJob; }
    void NewPage();
    void EndDoc();
    void KillDoc();

    // The printer made current: the device named, and a fresh page setup.
    void selectDevice(const QString &deviceName);
    // Back to the state of a program that has just started (the back end's
    // default printer, twips, portrait, the default font).
    void reset();

    PrinterBackend &backend() const;

private:
    friend void setPrinterBackend(PrinterBackend *backend);
    double unitTwips(int mode) const;   // twips per unit of the mode
    double toTwips(double v) const { return v * unitTwips(scaleMode); }
    double fromTwips(double v) const { return v / unitTwips(scaleMode); }
    void ensureJob();
    void endJob(PrintOperation::Kind kind);   // EndDoc and KillDoc
    void send(PrintOperation op);
    PrintOperation fontOperation(PrintOperation::Kind kind) const;
    void printLine(const QString &text, PrintEnd end);
    double textWidthTwips(const QString &text) const;
    double lineHeightTwips() const;

    PrinterBackend *current = nullptr;
    QString device;
    int scaleMode = vbTwips;
    int orientation = vbPRORPortrait;
    QString fontName;
    double fontSize = 10;
    bool fontBold = false;
    bool fontItalic = false;
    bool fontUnderline = false;
    qint32 foreColor = 0;
    double x = 0;   // twips
    double y = 0;   // twips
    int page = 1;
    bool inJob = false;
};

// The program's printer object.
PrinterObject &Printer();
// The printers of this computer, in the system's order.
std::vector<PrinterInfo> Printers();
// Makes current the first printer whose DeviceName, upper-cased, equals the
// name upper-cased; False (nothing changes) when none does.
bool setPrinterByName(const QString &deviceName);
// The back end in use; nullptr restores the Qt one. The printer object starts
// afresh on its default printer.
void setPrinterBackend(PrinterBackend *backend);

// Prints through QPrinter on a printer of this computer, or into a PDF file
// when one is named.
class QtPrinterBackend : public PrinterBackend {
public:
    QtPrinterBackend();
    ~QtPrinterBackend() override;
    // Every job goes to this PDF file (A4); "" prints to the device again.
    void setPdfFile(const QString &path);

    std::vector<PrinterInfo> printers() override;
    QString defaultPrinter() override;
    QSizeF printableSize(const QString &device, int orientation) override;
    const QPaintDevice *measuringDevice(const QString &device) override;
    void beginDoc(const QString &device, int orientation) override;
    void draw(const PrintOperation &operation) override;

private:
    struct Job;
    std::unique_ptr<Job> job;
    QString pdfFile;
};

// The back end of tests: keeps every operation, answers a scripted list of
// printers, and measures text at 600 dots per inch. Installs itself; the
// destructor restores the back end it replaced.
class RecordingPrinter : public PrinterBackend {
public:
    RecordingPrinter();
    ~RecordingPrinter() override;

    // The scripted printers; the first is the default unless another is named.
    // With none, a job is refused (error 482) as on a computer without printers.
    void setPrinters(const std::vector<PrinterInfo> &list, const QString &defaultName = QString());
    // The printable area in portrait, twips (A4 less 5 mm margins by default).
    void setPrintableSize(const QSizeF &twips) { printable = twips; }

    // The operations of a job (1 = the first; 0 = the last one begun).
    const std::vector<PrintOperation> &operations(int job = 0) const;
    // The texts printed on a page (0: every page) of a job (0: the last), in order.
    QStringList texts(int page = 0, int job = 0) const;
    // Jobs begun, and the device and orientation of the last one.
    int jobs() const { return jobCount; }
    QString jobDevice() const { return lastDevice; }
    int jobOrientation() const { return lastOrientation; }
    void clear();

    std::vector<PrinterInfo> printers() override { return list; }
    QString defaultPrinter() override { return defaultName; }
    QSizeF printableSize(const QString &device, int orientation) override;
    const QPaintDevice *measuringDevice(const QString &device) override;
    void beginDoc(const QString &device, int orientation) override;
    void draw(const PrintOperation &operation) override;

private:
    std::vector<PrinterInfo> list;
    QString defaultName;
    QSizeF printable;
    std::vector<std::vector<PrintOperation>> jobOps;
    QImage measuring;
    int jobCount = 0;
    QString lastDevice;
    int lastOrientation = vbPRORPortrait;
    PrinterBackend *previous = nullptr;
};

} // namespace platform::forms
