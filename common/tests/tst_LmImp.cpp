/*
 * Checks the page header of printed listings against the operations a recording printer captured,
 * and the report preview window against a simulated engine and the text of its exported PDF. The
 * printing tests share a fixture that pins the clock and the two globals the header reads, then
 * compare positions in millimetres. The preview tests write a small report definition into a
 * temporary folder, make that folder the application path and open the report over a fresh
 * database. Services, default windows and the application path belong to the whole process, so the
 * fixtures put them back in TearDown.
 */
#include "platform/forms/testing/PdfText.h"
#include "common/Frm_Preview_Crystal.h"
#include "common/Globals.h"
#include "common/LmImp.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Printer.h"
#include "platform/forms/Screen.h"
#include "platform/os/SimulatedServices.h"
#include "platform/report/Report.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>

using namespace platform;
using forms::PrintOperation;
using Kind = forms::PrintOperation::Kind;

namespace {

// An inch is 1440 twips and 25.4 mm, so one millimetre is about 56.69 twips.
constexpr double kMm = 1440 / 25.4;   // twips per millimetre

class Cabecalho : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = &os::useSimulatedServices();
        // The clock says 5 March and the movement date 4 March, so the expected "04/03/2024 -
        // 14:05:09" shows that the day comes from gDataMovimento and the time from the clock.
        sim->current = QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9));
        gDataMovimento = QDateTime(QDate(2024, 3, 4), QTime(0, 0));
        // The header counts this global up, so without the reset the numbering would go on from
        // the previous test.
        gNumeroPagina = 0;
    }
    void TearDown() override { os::useRealServices(); }

    // The operations of one page, as the header leaves them.
    std::vector<PrintOperation> pagina(int n) const
    {
        std::vector<PrintOperation> out;
        // Page breaks and the end of the document are dropped, so an index into the result counts
        // what was drawn: page number, date, titles or extra text, four boxes, then the caller's
        // text.
        for (const PrintOperation &op : printer.operations())
            if (op.page == n && op.kind != Kind::NewPage && op.kind != Kind::EndDoc)
                out.push_back(op);
        return out;
    }

    forms::RecordingPrinter printer;
    os::SimulatedServices *sim = nullptr;
};

} // namespace

TEST_F(Cabecalho, ThreePageListing)
{
    forms::PrinterObject &p = forms::Printer();
    const double largura = p.ScaleWidth() / kMm;   // the printable width in mm
    for (int n = 0; n < 3; ++n) {
        LmImp::SaltaPagina();
        LmImp::ImprimeCabecalho("Lista de Produtos", "Consulta", std::nullopt);
        // The header draws in millimetres but has to give the caller's scale mode back, with
        // CurrentY converted: 20 mm is about 1133.86 twips.
        EXPECT_EQ(p.ScaleMode(), forms::vbTwips);
        EXPECT_NEAR(p.CurrentY(), 20 * kMm, 1e-6);
        p.Print("linha da página");
    }
    p.EndDoc();
    EXPECT_EQ(gNumeroPagina, 3);

    int novas = 0;
    for (const PrintOperation &op : printer.operations())
        novas += op.kind == Kind::NewPage;
    EXPECT_EQ(novas, 2) << "no new page before the first";
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(printer.texts(n), QStringList({QString("Página: %1").arg(n), "Emissão: 04/03/2024 - 14:05:09",
                                                 "Lista de Produtos", "Consulta", "linha da página"}))
            << n;
    }

    // Page 1 in detail, in millimetres.
    const auto ops = pagina(1);
    // Two lines at the right, two titles, four boxes and the body line make nine. The check is
    // fatal because the code below indexes up to ops[8].
    ASSERT_EQ(ops.size(), 9u);
    const PrintOperation &numero = ops[0];
    EXPECT_EQ(numero.scaleMode, forms::vbMillimeters);
    EXPECT_EQ(numero.fontName, "Times New Roman");
    EXPECT_EQ(numero.fontSize, 5);
    EXPECT_FALSE(numero.fontBold);
    EXPECT_NEAR(numero.y1, 7, 1e-9);
    EXPECT_NEAR(numero.x2, largura - 1, 1e-9);   // right end 1 mm from the edge
    const PrintOperation &emissao = ops[1];
    EXPECT_NEAR(emissao.y1, numero.y2, 1e-9);     // the next line
    EXPECT_NEAR(emissao.x2, largura - 1, 1e-9);
    const PrintOperation &titulo = ops[2];
    EXPECT_EQ(titulo.fontSize, 10);
    EXPECT_NEAR(titulo.y1, 5, 1e-9);
    // Centring is checked by the midpoint, so no text width has to be known.
    EXPECT_NEAR((titulo.x1 + titulo.x2) / 2, largura / 2, 1e-9);
    EXPECT_NEAR(ops[3].y1, 10, 1e-9);
    EXPECT_NEAR((ops[3].x1 + ops[3].x2) / 2, largura / 2, 1e-9);

    struct Barra { double x1, y1, x2, y2; };
    // Top bar 0.2 mm thick, thin line from 15 to 15.02, then the left and right bars, 0.2 wide and
    // 15 tall. The order counts, as box i is compared with ops[4 + i].
    const Barra moldura[] = {{0, 0, largura, 0.2}, {0, 15, largura, 15.02}, {0, 0, 0.2, 15}, {largura - 0.2, 0, largura, 15}};
    for (int i = 0; i < 4; ++i) {
        const PrintOperation &op = ops[4 + i];
        EXPECT_EQ(op.kind, Kind::FilledBox) << i;
        EXPECT_NEAR(op.x1, moldura[i].x1, 1e-9) << i;
        EXPECT_NEAR(op.y1, moldura[i].y1, 1e-9) << i;
        EXPECT_NEAR(op.x2, moldura[i].x2, 1e-9) << i;
        EXPECT_NEAR(op.y2, moldura[i].y2, 1e-9) << i;
    }
    // The page's first line goes 20 mm down, in the caller's own unit.
    EXPECT_EQ(ops[8].scaleMode, forms::vbTwips);
    EXPECT_NEAR(ops[8].y1, 20 * kMm, 1e-6);
}

TEST_F(Cabecalho, WithoutTitlesAndWithTheExtraText)
{
    forms::PrinterObject &p = forms::Printer();
    p.setScaleMode(forms::vbMillimeters);
    const double largura = p.ScaleWidth();
    LmImp::SaltaPagina();
    LmImp::ImprimeCabecalho("", "", QString("Filtro: todos"));
    EXPECT_EQ(p.ScaleMode(), forms::vbMillimeters);
    EXPECT_NEAR(p.CurrentY(), 20, 1e-9);
    p.EndDoc();

    EXPECT_EQ(printer.texts(), QStringList({"Página: 1", "Emissão: 04/03/2024 - 14:05:09", "Filtro: todos"}));
    const auto ops = pagina(1);
    // Empty titles draw nothing, which leaves two lines, the extra text and four boxes.
    ASSERT_EQ(ops.size(), 7u);
    // The extra text ends 0.5 mm from the edge, not 1 mm like the two lines above it, and starts
    // where the second of them ends.
    EXPECT_NEAR(ops[2].x2, largura - 0.5, 1e-9);
    EXPECT_NEAR(ops[2].y1, ops[1].y2, 1e-9);
    for (int i = 3; i < 7; ++i)
        EXPECT_EQ(ops[i].kind, Kind::FilledBox);
}

TEST_F(Cabecalho, BackOfficeShowsTheZeroDate)
{
    // An invalid QDateTime has to print like the zero date, while the time still comes from the
    // simulated clock.
    for (const QDateTime &data : {vb::zeroDate(), QDateTime()}) {
        gNumeroPagina = 0;
        gDataMovimento = data;
        LmImp::ImprimeCabecalho("Título", "");
        forms::Printer().EndDoc();
        EXPECT_EQ(printer.texts().value(1), "Emissão: 30/12/1899 - 14:05:09");
    }
}

namespace {

// Both date formulas start as empty string literals that prepara() overwrites; the subtitle names
// them, which is how the period reaches the page.
const char *kRelatorio = R"({
  "title": "{@NomeRel}",
  "subtitles": ["De {@Datade} até {@Dataate}"],
  "formulas": [
    {"name": "{@NomeRel}", "formula": "'Parâmetros do Sistema'"},
    {"name": "{@Datade}", "formula": "''"},
    {"name": "{@Dataate}", "formula": "''"}
  ],
  "columns": [
    {"field": "idCodigo", "heading": "Código", "width": 20, "align": "right"},
    {"field": "Ativo", "heading": "Ativo", "width": 20}
  ],
  "totals": [{"field": "idCodigo", "function": "count"}]
})";

class Preview : public database::testing::FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        ASSERT_TRUE(pasta.isValid());
        QDir().mkpath(pasta.filePath("Rpt"));
        QFile f(pasta.filePath("Rpt/RelParametros.rpt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kRelatorio);
        f.close();
        // The tests build their report file names from Path(), so it has to be the folder that
        // holds Rpt.
        vb::App::setPath(pasta.path());
    }
    void TearDown() override
    {
        // The default window goes first, while the database under its report still exists.
        forms::destroyDefaultInstances();
        vb::App::setPath(QString());
        FreshDatabase::TearDown();
    }

    // The report as a report screen prepares it.
    std::shared_ptr<report::Report> prepara(const QString &de, const QString &ate)
    {
        report::Application app;
        auto rpt = app.OpenReport(vb::App::Path() + "\\Rpt\\RelParametros.rpt");
        // The recordset and the application object are locals, so the returned report has to work
        // after both are gone.
        data::Recordset rs(gConexao, "Select idCodigo, Ativo From Parametros Order By idCodigo");
        rpt->Database().SetDataSource(rs, 3, 1);
        for (report::FormulaField &f : rpt->FormulaFields()) {
            // A formula's text is an expression, so the date goes in as a quoted literal:
            // '01/04/2024' evaluates to the bare 01/04/2024.
            if (f.Name() == "{@Datade}")
                f.setText("'" + de + "'");
            if (f.Name() == "{@Dataate}")
                f.setText("'" + ate + "'");
        }
        return rpt;
    }

    QTemporaryDir pasta;
};


} // namespace

TEST_F(Preview, ShowsTheReportAndExportsItsPdf)
{
    report::SimulatedEngine sim;   // reads the file, and records what the window does
    // The reference stays in use after Unload(): the same window object takes the second report.
    auto &janela = forms::Default<Frm_Preview_Crystal>();
    janela.Report = prepara("01/03/2024", "31/03/2024");
    janela.Show();
    EXPECT_EQ(janela.Caption(), "Preview de Relatório");
    EXPECT_TRUE(janela.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(janela.CRViewer1->ReportSource(), janela.Report);
    EXPECT_GE(janela.CRViewer1->pageCount(), 1);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
    EXPECT_EQ(sim.callNames().filter("ViewReport"), QStringList({"ViewReport RelParametros.rpt"}));
    EXPECT_GT(sim.rows("RelParametros.rpt").rows.size(), 0u);

    // Resizing keeps the viewer filling the window.
    janela.showNormal();
    for (const QSize tamanho : {QSize(640, 480), QSize(900, 300)}) {
        janela.resize(tamanho);
        // Delivers pending events, so that the resize has reached the viewer before its geometry
        // is read.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(janela.CRViewer1->geometry(), QRect(QPoint(0, 0), tamanho));
    }

    const QString pdf = pasta.filePath("parametros.pdf");
    janela.CRViewer1->exportPdf(pdf);
    const QString texto = platform::forms::testing::pdfText(pdf);
    EXPECT_TRUE(texto.contains("Parâmetros do Sistema")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("De 01/03/2024 até 31/03/2024")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Código")) << texto.toStdString();

    // Closing the window releases the report; the next one is shown afresh.
    janela.Unload();
    EXPECT_EQ(janela.Report, nullptr);
    janela.Report = prepara("01/04/2024", "30/04/2024");
    janela.Show();
    // The new date shows that nothing of the first period, 01/03/2024, was kept.
    EXPECT_EQ(janela.CRViewer1->ReportSource()->formulaValue("{@Datade}"), "01/04/2024");
    EXPECT_EQ(sim.callNames().filter("ViewReport").size(), 2);
}

TEST_F(Preview, MissingReportFileIsAnError)
{
    report::Application app;
    try {
        app.OpenReport(vb::App::Path() + "\\Rpt\\RelNaoExiste.rpt");
        // Reached only when nothing was thrown; an exception of another type passes the catch and
        // fails the test by itself.
        FAIL();
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.Number, vb::err::FileNotFound);
    }
}
