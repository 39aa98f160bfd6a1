#include "platform/report/ReportViewer.h"

#include "platform/forms/MsgBox.h"
#include "platform/report/Renderer.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace platform::report {

ReportViewer::ReportViewer(QWidget *parent)
    : QWidget(parent), printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                       QPageLayout::Millimeter));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolbar = new QToolBar(this);
    preview = new QPrintPreviewWidget(printer.get(), this);
    preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    layout->addWidget(toolbar);
    layout->addWidget(preview, 1);

    toolbar->addAction(QStringLiteral("Imprimir"), this, &ReportViewer::printWithDialog);
    toolbar->addAction(QStringLiteral("Exportar PDF"), this, &ReportViewer::exportWithDialog);
    toolbar->addSeparator();
    toolbar->addAction(QStringLiteral("|<"), this, [this] { setCurrentPage(1); })->setToolTip(QStringLiteral("Primeira página"));
    toolbar->addAction(QStringLiteral("<"), this, [this] { setCurrentPage(currentPage() - 1); })->setToolTip(QStringLiteral("Página anterior"));
    pageLabel = new QLabel(this);
    pageLabel->setContentsMargins(6, 0, 6, 0);
    toolbar->addWidget(pageLabel);
    toolbar->addAction(QStringLiteral(">"), this, [this] { setCurrentPage(currentPage() + 1); })->setToolTip(QStringLiteral("Próxima página"));
    toolbar->addAction(QStringLiteral(">|"), this, [this] { setCurrentPage(pageCount()); })->setToolTip(QStringLiteral("Última página"));
    toolbar->addSeparator();
    toolbar->addAction(QStringLiteral("+"), preview, [this] { preview->zoomIn(); })->setToolTip(QStringLiteral("Aumentar"));
    toolbar->addAction(QStringLiteral("-"), preview, [this] { preview->zoomOut(); })->setToolTip(QStringLiteral("Diminuir"));
    toolbar->addAction(QStringLiteral("Largura"), preview, [this] { preview->fitToWidth(); })->setToolTip(QStringLiteral("Ajustar à largura"));
    toolbar->addAction(QStringLiteral("Página inteira"), preview, [this] { preview->fitInView(); });

    connect(preview, &QPrintPreviewWidget::paintRequested, this, &ReportViewer::paint);
    connect(preview, &QPrintPreviewWidget::previewChanged, this, &ReportViewer::updatePageLabel);
    updatePageLabel();
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReportSource(std::shared_ptr<Report> source) { report = std::move(source); }

void ReportViewer::ViewReport()
{
    if (report) {
        printer->setPageOrientation(report->definition().orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        report->noteViewed();
    }
    preview->updatePreview();
    updatePageLabel();
}

void ReportViewer::paint(QPrinter *target)
{
    if (!report)
        return;
    try {
        renderReport(*report, *target);
    } catch (const std::exception &e) {
        qWarning("report preview: %s", e.what());
    }
}

int ReportViewer::pageCount() const { return preview->pageCount(); }
int ReportViewer::currentPage() const { return preview->currentPage(); }

void ReportViewer::setCurrentPage(int page)
{
    preview->setCurrentPage(std::clamp(page, 1, std::max(1, pageCount())));
    updatePageLabel();
}

void ReportViewer::updatePageLabel()
{
    pageLabel->setText(QStringLiteral("%1 / %2").arg(report ? currentPage() : 0).arg(report ? pageCount() : 0));
}

void ReportViewer::exportPdf(const QString &path)
{
    if (report)
        report::exportPdf(*report, path);
}

void ReportViewer::print(QPrinter &target)
{
    if (report)
        renderReport(*report, target);
}

void ReportViewer::printWithDialog()
{
    if (!report)
        return;
    QPrinter target(QPrinter::HighResolution);
    target.setPageOrientation(report->definition().orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&target, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        print(target);
    } catch (const std::exception &e) {
        forms::MsgBox(QString::fromUtf8(e.what()), forms::vbExclamation);
    }
}

void ReportViewer::exportWithDialog()
{
    if (!report)
        return;
    const QString path = chooseFile ? chooseFile()
                                    : QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para PDF"),
                                                                   QFileInfo(report->name()).completeBaseName() + ".pdf",
                                                                   QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    try {
        exportPdf(path);
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Não foi possível gravar o arquivo ") + path, forms::vbExclamation);
    }
}

} // namespace platform::report
