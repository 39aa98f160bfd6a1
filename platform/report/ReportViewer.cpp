/*
 * Shows a report one page at a time and sends it to a printer or a PDF file. ViewReport clears the
 * last view, fixes the page setup and goes through layOut, which fills shown, total and current,
 * and then showPage, which paints shown into the label. Moving to another page takes the same two
 * steps, while zoom changes and resizing only repaint. A current of 0 means that no page is on
 * screen. Printing and export start again from the report itself and don't use the page shown.
 */
#include "platform/report/ReportViewer.h"

#include "platform/forms/MsgBox.h"
#include "platform/report/Renderer.h"
#include "platform/report/Report.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include "platform/forms/UserFile.h"
#include <QAction>
#include <QDir>

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace platform::report {

ReportViewer::ReportViewer(QWidget *parent)
    : QWidget(parent), printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // This printer serves for page measures; printing uses another one. A4 less 10 mm on each side
    // leaves 190 x 277 mm.
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                       QPageLayout::Millimeter));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolbar = new QToolBar(this);
    area = new QScrollArea(this);
    area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area->setBackgroundRole(QPalette::Dark);
    pageImage = new QLabel;
    area->setWidget(pageImage);
    layout->addWidget(toolbar);
    layout->addWidget(area, 1);

    toolbar->addAction(QStringLiteral("Imprimir"), this, &ReportViewer::printWithDialog);
    toolbar->addAction(QStringLiteral("Exportar PDF"), this, &ReportViewer::exportWithDialog);
    toolbar->addSeparator();
    toolbar->addAction(QStringLiteral("|<"), this, [this] { setCurrentPage(1); })
        ->setToolTip(QStringLiteral("Primeira página"));
    toolbar->addAction(QStringLiteral("<"), this, [this] { setCurrentPage(currentPage() - 1); })
        ->setToolTip(QStringLiteral("Página anterior"));
    pageLabel = new QLabel(this);
    pageLabel->setContentsMargins(6, 0, 6, 0);
    toolbar->addWidget(pageLabel);
    toolbar->addAction(QStringLiteral(">"), this, [this] { setCurrentPage(currentPage() + 1); })
        ->setToolTip(QStringLiteral("Próxima página"));
    toolbar->addAction(QStringLiteral(">|"), this, [this] { setCurrentPage(pageCount()); })
        ->setToolTip(QStringLiteral("Última página"));
    toolbar->addSeparator();
    // Multiplies the present scale. Fitting to the width stores no scale, so it is worked out from
    // the painted page: 840 pixels across 210 mm is 4 per millimetre, and "+" makes that 5. Since
    // 0.8 is 1 / 1.25, "-" takes it back to 4.
    const auto escala = [this](double fator) {
        const QPixmap p = pagePixmap();
        const double largura = printer->pageLayout().fullRect(QPageLayout::Millimeter).width();
        const double atual = zoom > 0 ? zoom : (!p.isNull() && largura > 0 ? p.width() / largura : 3.0);
        zoom = std::clamp(atual * fator, 0.5, 20.0);
        showPage();
    };
    toolbar->addAction(QStringLiteral("+"), this, [escala] { escala(1.25); })->setToolTip(QStringLiteral("Aumentar"));
    toolbar->addAction(QStringLiteral("-"), this, [escala] { escala(0.8); })->setToolTip(QStringLiteral("Diminuir"));
    toolbar
        ->addAction(QStringLiteral("Largura"), this,
                    [this] {
                        zoom = 0;
                        showPage();
                    })
        ->setToolTip(QStringLiteral("Ajustar à largura"));
    toolbar->addAction(QStringLiteral("Página inteira"), this, [this] {
        const QSizeF pagina = printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
        // Unlike the fit to width, this is stored as a fixed scale and doesn't follow later
        // resizing: 594 pixels for 297 mm gives 2.
        if (pagina.height() > 0)
            zoom = std::max(0.5, area->viewport()->height() / pagina.height());
        showPage();
    });
    updatePageLabel();
}

// Defined here because the header only declares QPrinter, and unique_ptr needs the full type to
// delete it.
ReportViewer::~ReportViewer() = default;

void ReportViewer::setReportSource(std::shared_ptr<Report> source)
{
    report = std::move(source);
}

void ReportViewer::ViewReport()
{
    shown = RenderedPage();
    total = 0;
    current = 0;
    if (report) {
        // The orientation is set before paintRect is read, or a landscape report could be laid out
        // in 190 x 277 mm instead of 277 x 190.
        printer->setPageOrientation(report->definition().orientation == 2 ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
        report->noteViewed();
        setup.printable = printer->pageLayout().paintRect(QPageLayout::Millimeter).size();
        setup.printedAt = QDateTime::currentDateTime();
        layOut(1);
    }
    showPage();
}

// Needs a report, which both callers check. layoutPage writes the page count into total, so
// current can be set only afterwards. A failure goes to the log and leaves the viewer blank at 0 /
// 0.
void ReportViewer::layOut(int page)
{
    try {
        shown = layoutPage(*report, setup, page, total);
        current = total > 0 ? page : 0;
    } catch (const std::exception &e) {
        qWarning("report preview: %s", e.what());
        shown = RenderedPage();
        total = 0;
        current = 0;
    }
}

void ReportViewer::showPage()
{
    if (current < 1 || current > total) {
        pageImage->setPixmap(QPixmap());
        pageImage->adjustSize();
        updatePageLabel();
        return;
    }
    // Only the page on screen is painted, at the scale the window asks for.
    const QPageLayout pagina = printer->pageLayout();
    const QSizeF tamanho = pagina.fullRect(QPageLayout::Millimeter).size();
    // A viewport 860 pixels wide leaves 840, which over 210 mm is 4 pixels per millimetre and an
    // image of 840 x 1188. The floor of 200 keeps the scale positive in a tiny window.
    const double largura = std::max(200, area->viewport()->width() - 20);
    const double escala = zoom > 0 ? zoom : largura / tamanho.width(); // pixels per millimetre
    QImage imagem(QSize(qRound(tamanho.width() * escala), qRound(tamanho.height() * escala)), QImage::Format_RGB32);
    // Qt turns point sizes into pixels by the image's resolution, so it is set to match the scale
    // before the painter opens: 4 pixels per millimetre are 4000 per metre, about 102 dpi.
    imagem.setDotsPerMeterX(qRound(escala * 1000));
    imagem.setDotsPerMeterY(qRound(escala * 1000));
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QMarginsF margens = pagina.margins(QPageLayout::Millimeter);
    // Items are placed from the corner of the printable area, not of the paper.
    painter.translate(margens.left() * escala, margens.top() * escala);
    paintPage(painter, shown);
    painter.end();
    pageImage->setPixmap(QPixmap::fromImage(imagem));
    pageImage->adjustSize();
    area->verticalScrollBar()->setValue(0);
    updatePageLabel();
}

QPixmap ReportViewer::pagePixmap() const
{
    return pageImage->pixmap();
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A fixed zoom doesn't depend on the window's size, and without a current page there is
    // nothing to fit.
    if (zoom == 0 && current > 0)
        showPage();
}

int ReportViewer::pageCount() const
{
    return total;
}
int ReportViewer::currentPage() const
{
    return current;
}

void ReportViewer::setCurrentPage(int page)
{
    if (total < 1 || !report)
        return;
    // With 3 pages, 0 becomes 1 and 9 becomes 3, so the toolbar can ask for the page before or
    // after without checking. The same page isn't laid out again, only repainted from its top.
    const int wanted = std::clamp(page, 1, total);
    if (wanted != current)
        layOut(wanted);
    showPage();
}

void ReportViewer::updatePageLabel()
{
    pageLabel->setText(QStringLiteral("%1 / %2").arg(report ? currentPage() : 0).arg(report ? pageCount() : 0));
}

bool ReportViewer::exportPdf(const QString &path)
{
    // Through the one writer of typed paths: never over the programs' own
    // files, a file of someone else's only after the question.
    return report && forms::writeUserFile(path, pdfBytes(*report));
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
    // A printer of its own, so what is chosen in the dialog leaves the viewer's page measures
    // alone.
    QPrinter target(QPrinter::HighResolution);
    target.setPageOrientation(report->definition().orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&target, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printChosen(target);
}

bool ReportViewer::printChosen(QPrinter &target)
{
    try {
        print(target);
        return true;
    } catch (const std::exception &e) {
        // Said in words, what failed included, with no routine's number.
        forms::MsgBox(QStringLiteral("O relatório não pode ser impresso.\r\n") + vb::errorDescription(e) +
                          QStringLiteral("\r\nConfira se a impressora escolhida está ligada e instalada."),
                      forms::vbExclamation);
        return false;
    }
}

QString ReportViewer::suggestedPdfPath() const
{
    // In the program's folder, never wherever the program was started from.
    const QString nome = QFileInfo(report ? report->name() : QString()).completeBaseName();
    return QDir(vb::App::Path()).filePath((nome.isEmpty() ? QStringLiteral("Relatorio") : nome) + ".pdf");
}

void ReportViewer::exportWithDialog()
{
    if (!report)
        return;
    // Qt's own overwrite question is turned off because writeUserFile does the asking.
    const QString path = chooseFile ? chooseFile()
                                    : QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para PDF"),
                                                                   suggestedPdfPath(), QStringLiteral("PDF (*.pdf)"),
                                                                   nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    try {
        // Runs from a toolbar signal, and an exception must not leave a Qt slot.
        exportPdf(path);
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Não foi possível gravar o arquivo ") + path, forms::vbExclamation);
    }
}

} // namespace platform::report
