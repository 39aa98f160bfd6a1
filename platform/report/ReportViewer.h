#pragma once
// The report viewer control: receives a report as its source, shows it page
// by page when told to view it, and offers printing, export to PDF, zoom and
// page moves on its own toolbar.
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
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
    // Lays the report out and shows its first page.
    void ViewReport();

    int pageCount() const;
    int currentPage() const;
    void setCurrentPage(int page);

    // What the toolbar's buttons do, callable from code.
    void exportPdf(const QString &path);
    void print(QPrinter &printer);
    // The toolbar's print button: the printer dialog, then the print.
    void printWithDialog();
    // The toolbar's export button: asks for the file (a test sets the chooser).
    void exportWithDialog();
    void setPdfFileChooser(std::function<QString()> chooser) { chooseFile = std::move(chooser); }

    QPrintPreviewWidget *previewWidget() const { return preview; }

private:
    void paint(QPrinter *printer);
    void updatePageLabel();

    std::shared_ptr<Report> report;
    std::unique_ptr<QPrinter> printer;
    QToolBar *toolbar = nullptr;
    QPrintPreviewWidget *preview = nullptr;
    QLabel *pageLabel = nullptr;
    std::function<QString()> chooseFile;
};

} // namespace platform::report
