#pragma once
// The report viewer control: receives a report as its source, shows it page
// by page when told to view it, and offers printing, export to PDF, zoom and
// page moves on its own toolbar. Only the page on screen is laid out with its
// texts and painted (the others are only counted), so a long report shows its
// first page at once.
#include "platform/report/Renderer.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPixmap;
class QPrinter;
class QScrollArea;
class QToolBar;

namespace platform::report {

class Report;

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    void setReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> ReportSource() const { return report; }
    // Counts the report's pages and shows its first.
    void ViewReport();

    int pageCount() const;
    int currentPage() const;
    void setCurrentPage(int page);

    // What the toolbar's buttons do, callable from code.
    // True when written (see forms::writeUserFile).
    bool exportPdf(const QString &path);
    void print(QPrinter &printer);
    // The toolbar's print button: the printer dialog, then the print.
    void printWithDialog();
    // Prints on the printer chosen; a print that fails is said in a box, and
    // gives false.
    bool printChosen(QPrinter &printer);
    // The toolbar's export button: asks for the file (a test sets the chooser).
    void exportWithDialog();
    void setPdfFileChooser(std::function<QString()> chooser) { chooseFile = std::move(chooser); }
    // Where the export dialog opens: the report's name in the program's folder.
    QString suggestedPdfPath() const;

    // The page on screen, as painted (for tests).
    QPixmap pagePixmap() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Lays out the page (from 1) to show, counting the pages again.
    void layOut(int page);
    void showPage();
    void updatePageLabel();

    std::shared_ptr<Report> report;
    std::unique_ptr<QPrinter> printer;
    PageSetup setup;      // of the last view: every page shows the same emission date
    RenderedPage shown;   // the page on screen
    int total = 0;
    int current = 0;
    // 0 fits the page to the width; otherwise pixels per millimetre.
    double zoom = 0;
    QToolBar *toolbar = nullptr;
    QScrollArea *area = nullptr;
    QLabel *pageImage = nullptr;
    QLabel *pageLabel = nullptr;
    std::function<QString()> chooseFile;
};

} // namespace platform::report
