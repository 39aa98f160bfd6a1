/*
 * Draws the standard header of a listing on the shared printer object. The page count lives in the
 * global gNumeroPagina: ImprimeCabecalho raises it and SaltaPagina reads it to decide on a page
 * break, so a listing calls SaltaPagina before ImprimeCabecalho for each page.
 */
#include "common/LmImp.h"

#include "common/Globals.h"
#include "platform/forms/Printer.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

using namespace platform;
using forms::Printer;

namespace LmImp {

void SaltaPagina(bool)
{
    if (gNumeroPagina != 0)
        Printer().NewPage();
}

void ImprimeCabecalho(const QString &titulo, const QString &subtitulo, const std::optional<QString> &extra)
{
    forms::PrinterObject &p = Printer();
    const int escalaAnterior = p.ScaleMode();
    p.setScaleMode(forms::vbMillimeters);
    const double largura = p.ScaleWidth();

    p.setFontName("Times New Roman");
    p.setFontBold(false);
    p.setFontSize(5);

    gNumeroPagina = qint16(gNumeroPagina + 1);
    const QString pagina = QStringLiteral("Página: ") + QString::number(gNumeroPagina);
    p.setCurrentY(7);
    // TextWidth measures in the current font and scale mode, so both must be set before any
    // right-aligned or centred text.
    p.setCurrentX(largura - p.TextWidth(pagina) - 1);
    p.Print(pagina);

    // The back office keeps the zero date as its working date.
    const QDateTime data = gDataMovimento.isValid() ? gDataMovimento : vb::zeroDate();
    const QString emissao = QStringLiteral("Emissão: ") + vb::formatDate(data, "Short Date") + " - " +
                            vb::formatDate(os::clock().now(), "Long Time");
    // No new CurrentY: the Print before has already moved down one line.
    p.setCurrentX(largura - p.TextWidth(emissao) - 1);
    p.Print(emissao);

    if (extra) {
        p.setCurrentX(largura - p.TextWidth(*extra) - 0.5);
        p.Print(*extra);
    }

    p.setFontSize(10);
    if (!titulo.isEmpty()) {
        p.setCurrentY(5);
        p.setCurrentX((largura - p.TextWidth(titulo)) / 2);
        p.Print(titulo);
    }
    if (!subtitulo.isEmpty()) {
        p.setCurrentY(10);
        p.setCurrentX((largura - p.TextWidth(subtitulo)) / 2);
        p.Print(subtitulo);
    }

    // The frame is four filled boxes, not lines, so their thickness is in millimetres.
    p.Line(0, 0, largura, 0.2, -1, forms::LineShape::BF);
    p.Line(0, 15, largura, 15.02, -1, forms::LineShape::BF);
    p.Line(0, 0, 0.2, 15, -1, forms::LineShape::BF);
    p.Line(largura - 0.2, 0, largura, 15, -1, forms::LineShape::BF);

    p.Print();
    // Must come before the scale mode is restored, or 20 would count in the caller's unit.
    p.setCurrentY(20);
    p.setScaleMode(escalaAnterior);
}

} // namespace LmImp
