/*
 * Runs a report definition through its whole life: opened by a Windows-style path, given rows and
 * formula texts, then laid out, exported to PDF, shown in the viewer or scripted by the simulated
 * engine. The fixture writes one JSON definition into a temporary folder, and the tests read it
 * through Application::OpenReport. Rows are bound with SetDataSource and formulas set with setText
 * before a layout, export or view reads them. Expected texts use Portuguese wording with "," for
 * decimals. Tests that move the program folder put it back, because that setting is shared by the
 * whole process.
 */
#include "platform/forms/testing/PdfText.h"
#include "platform/report/Renderer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::report;
using vb::Variant;

namespace {

// Field names here differ in case from those in vendas() ("Produto" against "PRODUTO"), so the
// layout tests also rely on fields matching without regard to case. The Saldo column of the
// subreport has no heading, and the expected page shows its field name instead. Formats are
// written with "." for decimals and "," for thousands, whatever the printed symbols are.
const char *kVendas = R"({
  "title": "{@NomeRel}",
  "subtitles": ["Período: {@Datade} a {@Dataate}"],
  "formulas": [
    {"name": "{@NomeRel}", "formula": "'Relatório de Vendas'"},
    {"name": "{@Datade}", "formula": "''"},
    {"name": "{@Dataate}", "formula": "''"},
    {"name": "{@Zebrado}", "formula": "'N'"}
  ],
  "columns": [
    {"field": "Produto", "heading": "Produto", "width": 80},
    {"field": "Qtde", "heading": "Qtde", "width": 25, "align": "right", "format": "0.000"},
    {"field": "Valor", "heading": "Valor", "width": 30, "align": "right", "format": "#,###,##0.00"}
  ],
  "groups": [{"field": "Grupo", "header": "Grupo: {Grupo}", "totals": true}],
  "totals": [{"field": "Valor", "function": "sum"}, {"field": "Produto", "function": "count"}],
  "zebra": "{@Zebrado}",
  "summary": ["Fim do relatório"],
  "subreports": [{"name": "RelSaldo.rpt", "definition": {
      "title": "Saldo",
      "columns": [{"field": "Caixa", "heading": "Caixa"}, {"field": "Saldo", "format": "#,##0.00"}]
  }}]
})";

// ASSERT_TRUE leaves only this helper: when the file cannot be opened the failure is recorded, but
// the calling test goes on. The QFile destructor closes the file, so the bytes are on disk once
// the helper returns.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile::open creates no folders, so the parent must exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The two Bebidas rows are kept apart by a Lanches row, so a layout that merely followed the input
// order would fail the group checks. VALOR adds up to 10.5 + 18 + 1500.25 = 1528.75.
ReportData vendas(int rows = 0)
{
    ReportData d;
    d.fields = {"GRUPO", "PRODUTO", "QTDE", "VALOR"};
    d.rows = {
        {Variant("Bebidas"), Variant("Refrigerante"), Variant(2.0), Variant(10.5)},
        {Variant("Lanches"), Variant("X-Salada"), Variant(1.0), Variant(18.0)},
        {Variant("Bebidas"), Variant("Suco"), Variant(3.0), Variant(1500.25)},
    };
    // The extra rows share one group and come after the three fixed ones, so vendas(120) has 123
    // rows, enough for the tests that need several pages.
    for (int i = 0; i < rows; ++i)
        d.rows.push_back({Variant("Porções"), Variant(QString("Item %1").arg(i)), Variant(1.0), Variant(1.0)});
    return d;
}


// Each test gets a fixture object and folder of its own, so files written by one test are not seen
// by another. A fatal failure directly in SetUp keeps the test body from running.
class ReportFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeFile(dir.filePath("Rpt/RelVendas.rpt"), kVendas);
    }
    // The path as the system writes it: program folder + "\Rpt\" + file.
    QString rpt(const QString &file) const { return dir.path() + "\\Rpt\\" + file; }
    // Removes the folder and its contents when the fixture is destroyed, so paths taken from it
    // are good only during the test.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReportFiles, OpensDefinitionsByTheSystemsPaths)
{
    Application app;
    // The case differs from the file on disk on purpose. The report is found all the same, and its
    // name is expected in the spelling of the file.
    auto report = app.OpenReport(rpt("relvendas.RPT"));
    EXPECT_EQ(report->name(), "RelVendas.rpt");
    QStringList names;
    for (const FormulaField &f : report->FormulaFields())
        names << f.Name();
    // Formula fields are expected in the order of the definition, with their braces and "@" kept
    // in the name.
    EXPECT_EQ(names, QStringList({"{@NomeRel}", "{@Datade}", "{@Dataate}", "{@Zebrado}"}));
    EXPECT_EQ(report->FormulaFields()[0].value(), "Relatório de Vendas");   // the stored formula

    struct Bad { const char *file; QByteArray content; int number; };
    // This is valid JSON, but its column has no "field". It must give the same error 321 as text
    // that is no JSON at all, while a missing file gives 53.
    writeFile(dir.filePath("Rpt/Quebrado.rpt"), "{ \"columns\": [ {\"heading\": \"x\"} ] }");
    writeFile(dir.filePath("Rpt/Texto.rpt"), "not json");
    const Bad cases[] = {{"NaoExiste.rpt", {}, 53}, {"Quebrado.rpt", {}, 321}, {"Texto.rpt", {}, 321}};
    for (const Bad &c : cases) {
        try {
            app.OpenReport(rpt(c.file));
            // Reached only when OpenReport did not throw. It records the failure without leaving
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << c.file;
        } catch (const vb::Error &e) {
            EXPECT_EQ(e.Number, c.number) << c.file;
            EXPECT_TRUE(e.Description.contains(c.file)) << e.Description.toStdString();
        }
    }
}

TEST_F(ReportFiles, FormulaFieldsByExactNameAndSubreports)
{
    // The temporary Application is gone after this statement, so the report has to stay usable
    // without the object that opened it.
    auto report = Application().OpenReport(rpt("RelVendas.rpt"));
    // The screens write string literals; an apostrophe inside is kept as given.
    for (FormulaField &f : report->FormulaFields()) {
        if (f.Name() == "{@Datade}")
            f.setText("'01/03/2024'");
        if (f.Name() == "{@DataAte}")   // not this report's spelling: never met
            f.setText("'x'");
    }
    EXPECT_EQ(report->formulaValue("{@Datade}"), "01/03/2024");
    // The misspelled name in the loop matched nothing, so this formula still holds its stored ''
    // and evaluates to an empty text.
    EXPECT_EQ(report->formulaValue("{@Dataate}"), "");
    // Formula lookup is by exact case and gives a null pointer for no match, unlike subreport
    // names, which are found in any case.
    EXPECT_EQ(report->formulaField("{@dataate}"), nullptr);
    // Only the outer pair of quotes delimits the literal: 'D'Avila' evaluates to D'Avila.
    report->formulaField("{@NomeRel}")->setText("'D'Avila'");
    EXPECT_EQ(report->formulaValue("{@NomeRel}"), "D'Avila");

    auto saldo = report->OpenSubreport("RelSaldo.rpt");
    EXPECT_EQ(saldo->definition().title, "Saldo");
    // Both spellings must give the very same object, not a copy. Data bound through one
    // OpenSubreport call therefore reaches whoever opens the subreport later, which the layout
    // test depends on.
    EXPECT_EQ(saldo.get(), report->OpenSubreport("relsaldo.rpt").get());
    try {
        report->OpenSubreport("Outro.rpt");
        ADD_FAILURE();
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.Number, 9);
    }
    try {
        // The other tests pass 3 as the first number; 1 must be refused with error 5.
        report->Database().SetDataSource(vendas(), 1, 1);
        ADD_FAILURE();
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.Number, 5);
    }
}

TEST_F(ReportFiles, LaysOutGroupsTotalsZebraAndPages)
{
    auto report = Application().OpenReport(rpt("RelVendas.rpt"));
    report->Database().SetDataSource(vendas(), 3, 1);
    report->formulaField("{@Zebrado}")->setText("'S'");
    ReportData saldo;
    saldo.fields = {"Caixa", "Saldo"};
    saldo.rows = {{Variant(1), Variant(250.0)}};
    report->OpenSubreport("RelSaldo.rpt")->Database().SetDataSource(saldo, 3, 1);

    // Size and time are fixed, so the page breaks and the "Emissão" line do not depend on the
    // machine or the clock.
    PageSetup setup{QSizeF(190, 277), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0))};
    auto pages = layoutReport(*report, setup);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList texts = pages[0].texts();
    // Suco is the third input row but prints under Bebidas. The group totals are 10.50 + 1500.25 =
    // 1510.75 with 2 products, and 18.00 with 1; together they give 1528.75 and 3. Both dates are
    // empty, which leaves two spaces after "Período:". The subreport follows the summary line.
    const QStringList expected = {"Emissão: 05/03/2024 14:30:00", "Página: 1 de 1", "Relatório de Vendas",
                                  "Período:  a ", "Produto", "Qtde", "Valor",
                                  "Grupo: Bebidas", "Refrigerante", "2,000", "10,50", "Suco", "3,000", "1.500,25",
                                  "Total Bebidas", "1.510,75", "2",
                                  "Grupo: Lanches", "X-Salada", "1,000", "18,00", "Total Lanches", "18,00", "1",
                                  "Total Geral", "1.528,75", "3", "Fim do relatório",
                                  "Saldo", "Caixa", "Saldo", "1", "250,00"};
    // Joined into one string, a mismatch prints both whole sequences, which shows at once where
    // the order broke.
    EXPECT_EQ(texts.join('|').toStdString(), expected.join('|').toStdString());
    // Every other line of a group is shaded when {@Zebrado} is 'S': Suco only.
    int shaded = 0;
    // Only fills of this exact grey count, so fills of another colour do not disturb the result.
    for (const PageItem &i : pages[0].items)
        shaded += i.kind == PageItem::Kind::Fill && i.colour == QColor(238, 238, 238);
    EXPECT_EQ(shaded, 1);

    // Many rows: more pages, the header and the headings on each.
    report->Database().SetDataSource(vendas(120), 3, 1);
    pages = layoutReport(*report, setup);
    ASSERT_GE(pages.size(), 2u);
    // One arg() call fills both %1 markers, so the last page must carry its own number as the
    // total too.
    const QString last = QString("Página: %1 de %1").arg(pages.size());
    EXPECT_TRUE(pages.back().texts().contains(last));
    EXPECT_TRUE(pages[1].texts().contains("Relatório de Vendas"));
    EXPECT_TRUE(pages[1].texts().contains("Qtde"));
}

// layoutPage must agree with layoutReport on every page, so that a caller needing one page can ask
// for it alone and still get the right page number, total and content.
TEST_F(ReportFiles, OnePageLaidOutAloneIsThatPageOfTheWholeLayout)
{
    auto report = Application().OpenReport(rpt("RelVendas.rpt"));
    report->Database().SetDataSource(vendas(120), 3, 1);
    report->formulaField("{@Zebrado}")->setText("'S'");
    const PageSetup setup{QSizeF(190, 277), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0))};
    const std::vector<RenderedPage> all = layoutReport(*report, setup);
    ASSERT_GE(all.size(), 3u);
    // Page numbers start at 1 and the vector at 0, hence page - 1 in the comparisons below.
    for (int page = 1; page <= int(all.size()); ++page) {
        int count = 0;
        const RenderedPage one = layoutPage(*report, setup, page, count);
        EXPECT_EQ(count, int(all.size()));
        EXPECT_EQ(one.texts(), all[size_t(page - 1)].texts()) << page;
        EXPECT_EQ(one.items.size(), all[size_t(page - 1)].items.size()) << page;
    }
    int count = 0;
    // A page past the end gives no items, yet the count must still be filled in, so a caller can
    // learn the real number of pages from a bad request.
    EXPECT_TRUE(layoutPage(*report, setup, int(all.size()) + 1, count).items.empty());
    EXPECT_EQ(count, int(all.size()));
}

TEST_F(ReportFiles, ExportsAPdfWithTheFormulaValues)
{
    auto report = Application().OpenReport(rpt("RelVendas.rpt"));
    report->Database().SetDataSource(vendas(), 3, 1);
    report->formulaField("{@Datade}")->setText("'01/03/2024'");
    report->formulaField("{@Dataate}")->setText("'31/03/2024'");
    const QString pdf = dir.filePath("vendas.pdf");
    // The formulas are set before this call because the export uses the values the report holds at
    // that moment. The text is then read back out of the PDF, so the check covers what was really
    // written.
    exportPdf(*report, pdf);
    const QString text = platform::forms::testing::pdfText(pdf);
    EXPECT_TRUE(text.contains("Relatório de Vendas")) << text.toStdString();
    EXPECT_TRUE(text.contains("Período: 01/03/2024 a 31/03/2024")) << text.toStdString();
    EXPECT_TRUE(text.contains("1.500,25")) << text.toStdString();
}

TEST_F(ReportFiles, ViewerShowsPrintsAndExports)
{
    forms::ScriptedBoxes boxes;
    auto report = Application().OpenReport(rpt("RelVendas.rpt"));
    report->Database().SetDataSource(vendas(120), 3, 1);
    ReportViewer viewer;
    viewer.resize(800, 600);
    // The source comes first, then ViewReport; page count, current page and picture are read only
    // after both.
    viewer.setReportSource(report);
    viewer.ViewReport();
    EXPECT_GE(viewer.pageCount(), 2);
    EXPECT_EQ(viewer.currentPage(), 1);
    // The page on screen is painted, fitted to the viewer's width, with ink on white.
    const QImage primeira = viewer.pagePixmap().toImage();
    ASSERT_FALSE(primeira.isNull());
    EXPECT_LE(primeira.width(), 800);
    EXPECT_GT(primeira.height(), primeira.width());
    // Samples every second pixel of every fourth row and stops at the first one that is not white,
    // which is enough to tell a painted page from a blank one.
    bool tinta = false;
    for (int y = 0; y < primeira.height() && !tinta; y += 4)
        for (int x = 0; x < primeira.width() && !tinta; x += 2)
            tinta = primeira.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(tinta);
    // A number past the end is brought down to the last page instead of being refused, and the
    // picture must change with it.
    viewer.setCurrentPage(99);
    EXPECT_EQ(viewer.currentPage(), viewer.pageCount());
    EXPECT_NE(viewer.pagePixmap().toImage(), primeira);

    const QString pdf = dir.filePath("exportado.pdf");
    // Stands in for the file dialog, which would otherwise wait for a user. The lambda captures by
    // reference, so the path must outlive its use.
    viewer.setPdfFileChooser([&] { return pdf; });
    viewer.exportWithDialog();
    EXPECT_TRUE(platform::forms::testing::pdfText(pdf).contains("Relatório de Vendas"));

    viewer.setPdfFileChooser([&] { return dir.filePath("nao/existe/x.pdf"); });
    // The answer is registered before the export that opens the box. The folder in the chosen path
    // does not exist, so writing fails and the user must be told.
    boxes.answer(forms::vbOK, "Não foi possível gravar o arquivo ");
    viewer.exportWithDialog();
    // The successful export before this one showed no box, so the failed one accounts for the only
    // text.
    EXPECT_EQ(boxes.texts().size(), 1);

    // A printer that cannot print: the box says so in words, and no number.
    QPrinter semImpressora(QPrinter::HighResolution);
    semImpressora.setOutputFormat(QPrinter::NativeFormat);
    semImpressora.setPrinterName(QStringLiteral("IMPRESSORA_QUE_NAO_EXISTE"));
    boxes.answer(forms::vbOK, "O relatório não pode ser impresso.\r\nErro de impressora");
    EXPECT_FALSE(viewer.printChosen(semImpressora));
    EXPECT_EQ(boxes.texts().size(), 2);
    EXPECT_FALSE(boxes.texts().back().contains("482"));

    // The dialog opens in the program's folder, with the report's name; its
    // own texts are Portuguese.
    const QString programa = platform::vb::App::Path();
    platform::vb::App::setPath(dir.path());
    EXPECT_EQ(viewer.suggestedPdfPath(), QDir(dir.path()).filePath("RelVendas.pdf"));
    platform::vb::App::setPath(programa);
    ASSERT_TRUE(platform::forms::useQtTranslations());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "&Nome do arquivo:");
}

// "Exportar PDF" writes through the one writer of typed paths: never over
// qel.ini or a program, a file of someone else's only after "Sim", its own
// last export without a question.
TEST_F(ReportFiles, TheExportNeverReplacesTheProgramsFilesAndAsksForAForeignOne)
{
    forms::ScriptedBoxes boxes;
    const QString programa = platform::vb::App::Path();
    // Makes the temporary folder the program folder, so the qel.ini written below counts as the
    // program's own configuration file.
    platform::vb::App::setPath(dir.path());
    writeFile(dir.filePath("qel.ini"), "C:\\QEL\\DADOS\r\n");
    writeFile(dir.filePath("outro.pdf"), "de outro programa");
    auto report = Application().OpenReport(rpt("RelVendas.rpt"));
    report->Database().SetDataSource(vendas(), 3, 1);
    ReportViewer viewer;
    viewer.setReportSource(report);
    viewer.ViewReport();
    // Gives empty bytes when the file cannot be opened, so a deleted file fails the content
    // comparisons below.
    const auto le = [](const QString &f) {
        QFile a(f);
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    };
    const QString ini = dir.filePath("qel.ini");
    viewer.setPdfFileChooser([&] { return ini; });
    boxes.answer(forms::vbOK,
                 "O arquivo " + ini + QString::fromUtf8(" não foi gravado: é o arquivo de configuração qel.ini"));
    viewer.exportWithDialog();
    EXPECT_EQ(le(ini), "C:\\QEL\\DADOS\r\n");

    const QString outro = dir.filePath("outro.pdf");
    const QString pergunta =
        "O arquivo " + outro + QString::fromUtf8(" já existe e não foi gerado pelo sistema. Deseja substituí-lo?");
    viewer.setPdfFileChooser([&] { return outro; });
    // The same foreign file is tried with "Não" first, which must leave its bytes alone, and then
    // with "Sim", which replaces it.
    boxes.answer(forms::vbNo, pergunta);
    viewer.exportWithDialog();
    EXPECT_EQ(le(outro), "de outro programa");
    boxes.answer(forms::vbYes, pergunta);
    viewer.exportWithDialog();
    EXPECT_TRUE(platform::forms::testing::pdfText(outro).contains("Relatório de Vendas"));
    // No answer is registered for this export: the file now comes from the system itself, so no
    // question may appear.
    viewer.exportWithDialog();
    // Three boxes in all: the refusal for qel.ini and the two questions. The first entry is taken
    // from the list itself, so what is compared is the count and the two questions.
    EXPECT_EQ(boxes.texts(), (QStringList{boxes.texts().at(0), pergunta, pergunta}));
    platform::vb::App::setPath(programa);
}

TEST_F(ReportFiles, SimulatedEngineRecordsCallsFormulaTextsAndRows)
{
    // While this object is alive, OpenReport serves the reports defined on it without a file and
    // records the calls. It is created before the first report is opened for that reason.
    SimulatedEngine sim;
    sim.define("RelCliente.rpt", {"{@classificacao}", "{@TipoRel}", "{@Zebrado}"}, {"RelSub.rpt"});
    Application app;
    auto cliente = app.OpenReport(rpt("RelCliente.rpt"));   // scripted: no file needed
    cliente->Database().SetDataSource(vendas(), 3, 1);
    for (FormulaField &f : cliente->FormulaFields())
        if (f.Name() == "{@TipoRel}")
            f.setText("'RELATÓRIO DE CLIENTES'");
    cliente->OpenSubreport("RelSub.rpt")->Database().SetDataSource(ReportData(), 3, 1);
    cliente->noteViewed();
    // This name was not defined on the engine, so the definition comes from the fixture's file,
    // with its four formulas. The call is recorded like the others.
    auto vendasRpt = app.OpenReport(rpt("RelVendas.rpt"));  // read from its file
    EXPECT_EQ(vendasRpt->FormulaFields().size(), 4u);
    EXPECT_THROW(app.OpenReport(rpt("Falta.rpt")), vb::Error);

    // The list shows what leaves a trace: setting a formula text does, walking through
    // FormulaFields() does not, and an open that throws is recorded as well. noteViewed() appears
    // as ViewReport.
    EXPECT_EQ(sim.callNames(), QStringList({"OpenReport RelCliente.rpt", "SetDataSource RelCliente.rpt",
                                            "FormulaField RelCliente.rpt", "OpenSubreport RelCliente.rpt",
                                            "SetDataSource RelSub.rpt", "ViewReport RelCliente.rpt",
                                            "OpenReport RelVendas.rpt", "OpenReport Falta.rpt"}));
    EXPECT_EQ(sim.calls()[0].arguments, QStringList({rpt("RelCliente.rpt")}));
    // Only the two numbers are kept as arguments; the rows are asked for separately with rows().
    EXPECT_EQ(sim.calls()[1].arguments, QStringList({"3", "1"}));
    EXPECT_EQ(sim.formulaText("RelCliente.rpt", "{@TipoRel}"), "'RELATÓRIO DE CLIENTES'");
    // A defined formula that was never set reads as an empty text.
    EXPECT_EQ(sim.formulaText("RelCliente.rpt", "{@Zebrado}"), "");
    EXPECT_EQ(sim.rows("RelCliente.rpt").rows.size(), 3u);
    // Rows are kept in the order they were given, ungrouped, so Suco is still the third.
    EXPECT_EQ(sim.rows("RelCliente.rpt").rows[2][1], Variant("Suco"));
}
