// Cards: a record drawn as fields at given places, so many to a page.
#include "platform/forms/testing/PdfText.h"
#include "platform/report/Renderer.h"
#include "platform/report/Report.h"
#include "platform/vb/Error.h"
#include "platform/vb/Regional.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::report;
using vb::Variant;

namespace {

// Two cards of 90 mm side by side from 5 end at 185, and two rows of 40 mm from 10 end at 90, so a
// page holds four. The title is there to show that card pages leave it out, and the last field
// gives no type size, so it takes the report's 9 points.
const char *kCartoes = R"({
  "title": "Não aparece",
  "font": {"name": "Arial", "size": 9},
  "formulas": [{"name": "{@Zebrado}", "formula": "'N'"}, {"name": "{@Loja}", "formula": "'LOJA'"}],
  "zebra": "{@Zebrado}",
  "cards": {
    "across": 2, "down": 2, "width": 90, "height": 40, "left": 5, "top": 10, "border": true,
    "fields": [
      {"text": "{PRODUTO}", "x": 2, "y": 2, "width": 86, "height": 8, "size": 14, "bold": true, "align": "center"},
      {"text": "R$ {VALOR}", "x": 2, "y": 20, "width": 86, "height": 12, "size": 20, "align": "right", "format": "#,##0.00"},
      {"text": "{@Loja} {UNIDADE}", "x": 2, "y": 34, "width": 40, "height": 5}
    ]
  }
})";

// Record i is worth 1000 + i, enough to show the thousands separator. The second has a null unit,
// so the text around an empty field can be checked.
ReportData produtos(int n)
{
    ReportData d;
    d.fields = {"PRODUTO", "VALOR", "UNIDADE"};
    for (int i = 1; i <= n; ++i)
        d.rows.push_back({Variant(QString("ITEM %1").arg(i)), Variant(1000.0 + i), i == 2 ? Variant::null() : Variant("UN")});
    return d;
}

class Cartoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected "1.001,00" depends on these regional settings; the format "#,##0.00"
        // doesn't carry them.
        vb::Regional::useBrazilian();
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.filePath("Rpt"));
        // f is closed, and its text written out, when SetUp ends, before a test opens the report.
        QFile f(dir.filePath("Rpt/Cartoes.rpt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kCartoes);
    }
    std::shared_ptr<Report> abre(int linhas)
    {
        auto r = Application().OpenReport(dir.path() + "\\Rpt\\Cartoes.rpt");
        r->Database().SetDataSource(produtos(linhas), 3, 1);
        return r;
    }
    QTemporaryDir dir;
    // The printable part of an upright A4 page with 10 mm margins, and a fixed date so that the
    // result doesn't depend on the clock.
    PageSetup setup{QSizeF(190, 277), QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0))};
};

} // namespace

TEST_F(Cartoes, RecordsFillTheCardsAcrossThenDownAndThenNewPages)
{
    auto r = abre(5);
    const auto pages = layoutReport(*r, setup);
    ASSERT_EQ(pages.size(), 2u);
    // No page header: only the cards' fields.
    EXPECT_EQ(pages[0].texts(), (QStringList{"ITEM 1", "R$ 1.001,00", "LOJA UN", "ITEM 2", "R$ 1.002,00", "LOJA ",
                                             "ITEM 3", "R$ 1.003,00", "LOJA UN", "ITEM 4", "R$ 1.004,00", "LOJA UN"}));
    EXPECT_EQ(pages[1].texts(), (QStringList{"ITEM 5", "R$ 1.005,00", "LOJA UN"}));
    // The viewer's single page is the same card page.
    int total = 0;
    EXPECT_EQ(layoutPage(*r, setup, 2, total).texts(), pages[1].texts());
    EXPECT_EQ(total, 2);
    std::vector<QRectF> nomes;
    for (const PageItem &i : pages[0].items)
        if (i.kind == PageItem::Kind::Text && i.text.startsWith("ITEM")) {
            nomes.push_back(i.rect);
            EXPECT_TRUE(i.font.bold());
            EXPECT_EQ(i.font.pointSizeF(), 14);
            EXPECT_EQ(i.align, int(Qt::AlignHCenter));
        }
    ASSERT_EQ(nomes.size(), 4u);
    // Left 5 plus the field's 2 gives 7, and top 10 plus 2 gives 12; the second column adds 90 and
    // the second row 40.
    EXPECT_EQ(nomes[0], QRectF(7, 12, 86, 8));
    EXPECT_EQ(nomes[1], QRectF(97, 12, 86, 8));
    EXPECT_EQ(nomes[2], QRectF(7, 52, 86, 8));
    EXPECT_EQ(nomes[3], QRectF(97, 52, 86, 8));
    // Four frame sides per card; no shading while {@Zebrado} is not 'S'.
    int lados = 0, sombras = 0;
    for (const PageItem &i : pages[0].items) {
        lados += i.kind == PageItem::Kind::Fill && i.colour == QColor(Qt::black);
        sombras += i.kind == PageItem::Kind::Fill && i.colour == QColor(238, 238, 238);
    }
    // A frame is drawn as filled rectangles, four for each of the four cards.
    EXPECT_EQ(lados, 16);
    EXPECT_EQ(sombras, 0);

    // The new formula text counts from the next layout, with no need to open the report again; two
    // of the four cards are then shaded.
    r->formulaField("{@Zebrado}")->setText("'S'");
    sombras = 0;
    const auto zebradas = layoutReport(*r, setup);
    for (const PageItem &i : zebradas[0].items)
        sombras += i.kind == PageItem::Kind::Fill && i.colour == QColor(238, 238, 238);
    EXPECT_EQ(sombras, 2);
}

TEST_F(Cartoes, ANullRecordDrawsAnEmptyCardAndThePdfReadsTheFields)
{
    auto r = abre(1);
    ReportData d = produtos(1);
    d.rows.push_back({Variant::null(), Variant::null(), Variant::null()});
    // Takes the place of the single record that abre set, so ITEM 1 is expected once.
    r->Database().SetDataSource(d, 3, 1);
    const auto pages = layoutReport(*r, setup);
    ASSERT_EQ(pages.size(), 1u);
    // Five texts and not six: the null name adds nothing, while the fixed "R$ " and "LOJA " stay.
    EXPECT_EQ(pages[0].texts(), (QStringList{"ITEM 1", "R$ 1.001,00", "LOJA UN", "R$ ", "LOJA "}));

    const QString pdf = dir.filePath("cartoes.pdf");
    exportPdf(*r, pdf);
    const QString texto = forms::testing::pdfText(pdf);
    EXPECT_TRUE(texto.contains("ITEM 1")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("1.001,00")) << texto.toStdString();
}

TEST_F(Cartoes, ACardFieldWithoutSizeIsRefused)
{
    try {
        // Across and down are left out and become 1, so it is the field's missing width and height
        // that is refused.
        parseDefinition(R"({"cards": {"fields": [{"text": "{X}", "x": 1}]}})", "Ruim.rpt");
        ADD_FAILURE();
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.Number, 321);
    }
    try {
        // A written 0 isn't replaced by the default, so the check on the counts is reached.
        parseDefinition(R"({"cards": {"across": 0}})", "Ruim.rpt");
        ADD_FAILURE();
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.Number, 321);
    }
}
