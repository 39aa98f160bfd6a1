// FrmConsulta1: the printed lists of the last search's whole result.
#include "main/lookup/FrmConsulta1.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmImp.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Printer.h"
#include "platform/vb/Format.h"

namespace {

// Two layouts print the rows that the last search's result gives through tudo(). Both give up when
// no search is open or its first row is absent, then walk the rows once and repeat a header on
// each page. The list layout measures in millimetres and takes a column's imp as a position; the
// titled one measures in twips and takes imp as a Tab stop. Both turn values into text with the
// same helper, so nulls and masks come out alike.
constexpr qint32 kCinzaClaro = 0xC0C0C0;
const QString kFonteLista = QStringLiteral("Times New Roman");

QString resumo(const QString &chave, int ocorrencias)
{
    return "Chave de Procura: " + chave + "  -  " + "Ocorrências encontradas: " + QString::number(ocorrencias);
}

// A value as printed: Null and empty print as the empty text, a masked value formatted.
QString textoImpresso(const vb::Variant &valor, const QString &mascara)
{
    const QString texto = valor.isNull() ? QString() : valor.text();
    // The mask applies only to a value with text, so a null never prints as a formatted zero.
    // Without a mask the text is trimmed; a formatted value keeps its spaces.
    return texto.isEmpty() || mascara.isEmpty() ? texto.trimmed() : vb::Format(valor, mascara);
}

} // namespace

// Prints row by row in portrait. The page header comes from LmImp and the column headings from
// imprimeCabecalhoColunas, which also sets the font of the rows and the left edge x0 of their
// rules. An exception is reported and the document dropped with KillDoc.
void FrmConsulta1::ImprimeDados()
{
    // Before the first search, and for an empty result, there is nothing to print.
    if (!m_rs.isOpen() || m_rs.linhas(1, 1).empty())
        return;
    forms::PrinterObject &impressora = forms::Printer();
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        data::Recordset rs = m_rs.tudo();
        // Zero forces the header before the first row; the loop relies on the header calls to
        // raise it, or every row would start a page.
        gNumeroPagina = 0;
        const int orientacao = impressora.Orientation();
        impressora.setOrientation(forms::vbPRORPortrait);
        impressora.setScaleMode(forms::vbMillimeters);
        if (!rs.empty())
            rs.MoveFirst();
        double x0 = 0;
        while (!rs.EOF_()) {
            // Tested before a row is printed, so a new page always has a row to follow. With a
            // page height of 280 and a text height of 3, the break comes once CurrentY passes 268.
            if (gNumeroPagina == 0 ||
                impressora.CurrentY() + 4 * impressora.TextHeight("A") > impressora.ScaleHeight()) {
                LmImp::SaltaPagina();
                LmImp::ImprimeCabecalho(QString(), Caption());
                imprimeCabecalhoColunas(rs.RecordCount(), x0);
            }
            for (int i = 0; i < Cols(); ++i) {
                const Coluna &c = m_colunas[size_t(i)];
                // A negative position keeps the column out of this layout, in the headings as
                // well; zero still prints.
                if (c.imp < 0)
                    continue;
                const QString texto = textoImpresso(rs.value(i), c.mas);
                // A right-aligned column ends its values at its position.
                impressora.setCurrentX(c.ali == 1 ? c.imp - impressora.TextWidth(texto) : c.imp);
                impressora.Print(texto, forms::PrintEnd::Semicolon);
            }
            rs.MoveNext();
            // The semicolon prints left CurrentY on the row, so y0 is its lower edge. With a row
            // at 50 and a text height of 3, y0 is 53 and the grey rule fills 53.15 to 53.25.
            const double y0 = impressora.CurrentY() + impressora.TextHeight("A");
            impressora.setCurrentY(y0);
            impressora.Line(x0, y0 + 0.15, impressora.ScaleWidth(), y0 + 0.25, kCinzaClaro, forms::LineShape::BF);
            // Stepping back 1.5 mm before the line feed tightens the rows: from 53 to 51.5, then
            // one line of 3 down to 54.5.
            impressora.setCurrentY(y0 - 1.5);
            impressora.Print();
        }
        impressora.EndDoc();
        impressora.setOrientation(orientacao);
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), legenda() + "(BuImprimir)");
        impressora.KillDoc();
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}

// Writes the search summary and the headings at the current position. x0 receives the position of
// the first printed column in model order, not the smallest one, and stays as passed when no
// column prints. Headings start at imp even where right-aligned values end there.
void FrmConsulta1::imprimeCabecalhoColunas(int ocorrencias, double &x0)
{
    forms::PrinterObject &impressora = forms::Printer();
    impressora.setFontName(kFonteLista);
    impressora.setFontSize(7);
    impressora.setFontBold(false);
    impressora.Print(resumo(TbSql->Text(), ocorrencias));
    impressora.Print();
    bool primeira = true;
    for (const Coluna &c : m_colunas) {
        if (c.imp < 0)
            continue;
        if (primeira)
            x0 = c.imp;
        primeira = false;
        impressora.setCurrentX(c.imp);
        impressora.Print(c.cabSemAtalho, forms::PrintEnd::Semicolon);
    }
    const double y1 = impressora.CurrentY();
    const double w = impressora.ScaleWidth();
    // Two thin boxes, half a millimetre high, enclose the headings: one just above their line, the
    // other 4 mm below its top.
    impressora.Line(x0, y1 - 0.5, w, y1, -1, forms::LineShape::B);
    impressora.Line(x0, y1 + 4, w, y1 + 4.5, -1, forms::LineShape::B);
    impressora.Print();
}

// Prints the titled layout, which also needs text in the search box. Title positions are measured
// first; the cabecalho lambda then draws each page's top and records where every heading ends,
// which the rows need for right alignment.
void FrmConsulta1::ImprimeDados1()
{
    if (!m_rs.isOpen() || TbSql->Text().isEmpty() || m_rs.linhas(1, 1).empty())
        return;
    forms::Screen::setMousePointer(forms::vbHourglass);
    forms::PrinterObject &impressora = forms::Printer();
    // This layout measures in twips, whatever an earlier print left.
    impressora.setScaleMode(forms::vbTwips);

    struct Titulo {
        QString texto, fonte;
        double tamanho = 0, x = 0;
    };
    Titulo titulos[6] = {{QString(), "Arial", 10},     {QString(), "Arial", 10},
                         {Caption(), "Arial", 10},      {QString(), "Arial", 10},
                         {QString(), kFonteLista, 8},   {QStringLiteral("Página"), kFonteLista, 8}};
    const auto fonte = [&](const Titulo &t) {
        impressora.setFontName(t.fonte);
        impressora.setFontSize(t.tamanho);
    };
    // The font is set before measuring because TextWidth depends on it. On a width of 11000 a
    // title 2000 wide starts at 4500. The last entry is left out: its text grows with the page
    // number and is placed at the right edge.
    for (int r = 0; r <= 4; ++r) {
        fonte(titulos[r]);
        titulos[r].x = (impressora.ScaleWidth() - impressora.TextWidth(titulos[r].texto)) / 2;
    }
    struct ColunaImpressa {
        QString cabecalho;
        int tab = 0;
        double fimCabecalho = 0;
        int alinhamento = 0;
        bool impressa = false;
    };
    std::vector<ColunaImpressa> colunas;
    for (const Coluna &c : m_colunas)
        colunas.push_back({c.cabSemAtalho, c.imp, 0, c.ali, c.tam > 1});

    data::Recordset rs = m_rs.tudo();
    const int ocorrencias = rs.RecordCount();
    const auto cabecalho = [&] {
        const forms::Picture logo = LogoTipo->Picture();
        if (!logo.isNull())
            impressora.PaintPicture(logo.pixmap().toImage(), 0, 0);
        fonte(titulos[0]);
        impressora.setCurrentX(titulos[0].x);
        impressora.Print(titulos[0].texto, forms::PrintEnd::Semicolon);
        fonte(titulos[5]);
        const QString pagina = titulos[5].texto + " " + QString::number(impressora.Page());
        impressora.setCurrentX(impressora.ScaleWidth() - impressora.TextWidth(pagina));
        impressora.Print(pagina, forms::PrintEnd::Semicolon);
        fonte(titulos[0]);
        for (int r = 1; r <= 4; ++r) {
            // Ends the line the previous title left open with its semicolon, so each title gets
            // its own line.
            impressora.Print(QString());
            fonte(titulos[r]);
            impressora.setCurrentX(titulos[r].x);
            impressora.Print(titulos[r].texto, forms::PrintEnd::Semicolon);
        }
        // Moves below the logo when it reaches further down than the titles, so the summary does
        // not print over it.
        if (impressora.CurrentY() < LogoTipo->Height())
            impressora.setCurrentY(LogoTipo->Height());
        impressora.Print();
        impressora.setFontName(kFonteLista);
        impressora.setFontSize(8);
        impressora.Print(resumo(TbSql->Text(), ocorrencias));
        impressora.Print();
        for (ColunaImpressa &c : colunas) {
            if (!c.impressa)
                continue;
            impressora.Tab(c.tab);
            impressora.Print(c.cabecalho, forms::PrintEnd::Semicolon);
            // The heading's right end becomes the right edge of the column's right-aligned values.
            c.fimCabecalho = impressora.CurrentX();
        }
        impressora.Print();
        impressora.Print();
    };

    impressora.setFontBold(false);
    // Must run before the first row: until then every fimCabecalho is 0.
    cabecalho();
    impressora.setFontName(kFonteLista);
    impressora.setFontSize(8);
    while (!rs.EOF_()) {
        for (int i = 0; i < Cols(); ++i) {
            const ColunaImpressa &c = colunas[size_t(i)];
            if (!c.impressa)
                continue;
            const QString texto = textoImpresso(rs.value(i), m_colunas[size_t(i)].mas);
            if (c.alinhamento == 1)
                impressora.setCurrentX(c.fimCabecalho - impressora.TextWidth(texto));
            else
                impressora.Tab(c.tab);
            impressora.Print(texto, forms::PrintEnd::Semicolon);
        }
        rs.MoveNext();
        impressora.Print();
        // Tested after the row's line feed, keeping four text lines free at the foot; the header
        // is drawn at once, so the next row continues below it.
        if (impressora.CurrentY() + 4 * impressora.TextHeight("A") > impressora.ScaleHeight()) {
            impressora.NewPage();
            cabecalho();
        }
    }
    impressora.EndDoc();
    forms::Screen::setMousePointer(forms::vbDefault);
}
