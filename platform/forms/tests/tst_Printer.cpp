/*
 * Exercises the shared Printer() object: text position, tabs, shapes, page breaks, units, printer
 * choice and fonts. Where a RecordingPrinter is created first, drawing calls end up in its list of
 * operations, which the test then reads back. The two PDF tests install a Qt backend with
 * setPrinterBackend instead and look at the file on disk.
 */
#include "platform/forms/Printer.h"

#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::forms;
using Kind = PrintOperation::Kind;

TEST(Printer, PrintMovesThePositionAsTheRuntimeDoes)
{
    RecordingPrinter rec;
    PrinterObject &p = Printer();
    p.setScaleMode(vbMillimeters);
    p.setFontName("Times New Roman");
    p.setFontSize(10);

    p.setCurrentX(10);
    p.setCurrentY(20);
    const double w = p.TextWidth("Abc");
    const double h = p.TextHeight("Abc");
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 3);   // 10 points are 3.5 mm
    EXPECT_LT(h, 6);

    // Semicolon leaves the position right after the text, at 10 + w on the same line, so the next
    // Print continues there.
    p.Print("Abc", PrintEnd::Semicolon);
    EXPECT_NEAR(p.CurrentX(), 10 + w, 1e-9);
    EXPECT_NEAR(p.CurrentY(), 20, 1e-9);
    p.Print("Def");
    // The line end returns X to 0, not to the 10 where the line began.
    EXPECT_EQ(p.CurrentX(), 0);
    EXPECT_NEAR(p.CurrentY(), 20 + h, 1e-9);
    p.Print();
    EXPECT_NEAR(p.CurrentY(), 20 + 2 * h, 1e-9);
    // A line break inside the text counts like a separate Print: Y goes from 20 + 2h to 20 + 4h.
    p.Print("um\r\ndois");
    EXPECT_NEAR(p.CurrentY(), 20 + 4 * h, 1e-9);

    const auto &ops = rec.operations();
    // The empty Print moved the position but recorded nothing, and the two-line text was recorded
    // as two operations.
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(rec.texts(), QStringList({"Abc", "Def", "um", "dois"}));
    // Operations carry the caller's unit and font.
    EXPECT_EQ(ops[0].scaleMode, vbMillimeters);
    EXPECT_NEAR(ops[0].x1, 10, 1e-9);
    EXPECT_NEAR(ops[0].y1, 20, 1e-9);
    EXPECT_NEAR(ops[1].x1, 10 + w, 1e-9);
    EXPECT_EQ(ops[1].fontName, "Times New Roman");
    EXPECT_EQ(ops[1].fontSize, 10);
    // The same place in twips.
    EXPECT_NEAR(ops[0].twips.x(), 10 * 1440 / 25.4, 1e-6);

    // The position is kept in the page's own measure: switching units converts it.
    p.setScaleMode(vbTwips);
    EXPECT_NEAR(p.CurrentY(), (20 + 4 * h) * 1440 / 25.4, 1e-6);
    // 200 mm is about 11338.6 twips, at 1440 twips and 25.4 mm to the inch.
    EXPECT_NEAR(p.ScaleWidth(), 200 * 1440 / 25.4, 1e-6);
    p.EndDoc();
    EXPECT_EQ(rec.operations().back().kind, Kind::EndDoc);
    EXPECT_EQ(rec.jobs(), 1);
}

TEST(Printer, TabMovesToColumnsOfAverageCharacterWidth)
{
    RecordingPrinter rec;
    PrinterObject &p = Printer();
    p.setFontName("Times New Roman");
    p.setFontSize(8);
    p.Tab(1);
    EXPECT_EQ(p.CurrentX(), 0);
    p.Tab(11);
    // Column n starts n - 1 column widths from the left, so column 11 gives ten widths.
    const double col = p.CurrentX() / 10;
    EXPECT_GT(col, 0);
    p.Tab(0);   // below 1: column 1 of the next line
    EXPECT_EQ(p.CurrentX(), 0);
    EXPECT_NEAR(p.CurrentY(), p.TextHeight(), 1e-9);
    p.Print("x", PrintEnd::Semicolon);
    p.Tab(21);
    // Columns count from the left edge, not from the end of the printed x.
    EXPECT_NEAR(p.CurrentX(), 20 * col, 1e-6);
    EXPECT_NEAR(rec.operations().front().x1, 0, 1e-9);
}

TEST(Printer, LinesBoxesPicturesAndPages)
{
    RecordingPrinter rec;
    PrinterObject &p = Printer();
    p.setScaleMode(vbMillimeters);
    EXPECT_EQ(p.Page(), 1);
    p.Line(0, 0, 50, 0.2, -1, LineShape::BF);
    // Line leaves the position at its second point.
    EXPECT_NEAR(p.CurrentX(), 50, 1e-9);
    EXPECT_NEAR(p.CurrentY(), 0.2, 1e-9);
    p.Line(0, 5, 50, 10, 0xC0C0C0, LineShape::B);
    p.Line(50, 0, 0, 10);
    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // Qt stores whole dots per metre: 96 / 0.0254 is 3779.5, rounded to 3780, which makes 96
    // pixels 25.397 mm. The size checks below allow 0.01 for this.
    logo.setDotsPerMeterX(qRound(96 / 0.0254));
    logo.setDotsPerMeterY(qRound(96 / 0.0254));
    p.PaintPicture(logo, 1, 2);
    p.NewPage();
    EXPECT_EQ(p.Page(), 2);
    EXPECT_EQ(p.CurrentY(), 0);
    p.Print("segunda");
    p.EndDoc();
    EXPECT_EQ(p.Page(), 1);

    const auto &ops = rec.operations();
    // Three shapes, the picture, the page change, one text and the end of the job.
    ASSERT_EQ(ops.size(), 7u);
    EXPECT_EQ(ops[0].kind, Kind::FilledBox);
    // The colour passed as -1 is recorded as 0.
    EXPECT_EQ(ops[0].colour, 0);
    EXPECT_NEAR(ops[0].y2, 0.2, 1e-9);
    EXPECT_EQ(ops[1].kind, Kind::Box);
    EXPECT_EQ(ops[1].colour, 0xC0C0C0);
    EXPECT_EQ(ops[2].kind, Kind::Line);
    EXPECT_NEAR(ops[2].twips.x(), 50 * 1440 / 25.4, 1e-6);   // a line keeps its direction
    EXPECT_EQ(ops[3].kind, Kind::Picture);
    EXPECT_NEAR(ops[3].x2 - ops[3].x1, 25.4, 0.01);          // 96 pixels at 96 dpi: one inch
    EXPECT_NEAR(ops[3].y2 - ops[3].y1, 12.7, 0.01);
    EXPECT_EQ(ops[4].kind, Kind::NewPage);
    EXPECT_EQ(ops[5].page, 2);
    EXPECT_EQ(rec.texts(2), QStringList({"segunda"}));
    EXPECT_TRUE(rec.texts(1).isEmpty());
}

TEST(Printer, TextPastTheBottomBeginsANewPage)
{
    RecordingPrinter rec;
    PrinterObject &p = Printer();
    p.setScaleMode(vbMillimeters);
    // Only half a line height is left above the bottom, too little for the text, so it moves to
    // page 2.
    p.setCurrentY(p.ScaleHeight() - p.TextHeight() / 2);
    p.Print("fim");
    EXPECT_EQ(p.Page(), 2);
    EXPECT_EQ(rec.texts(2), QStringList({"fim"}));
    p.KillDoc();
    EXPECT_EQ(rec.operations().back().kind, Kind::KillDoc);
}

TEST(Printer, OrientationAndScaleModes)
{
    RecordingPrinter rec;
    rec.setPrintableSize(QSizeF(11000, 16000));
    PrinterObject &p = Printer();
    EXPECT_EQ(p.Orientation(), vbPRORPortrait);
    EXPECT_EQ(p.ScaleWidth(), 11000);
    p.setOrientation(vbPRORLandscape);
    // Landscape swaps the two sides that were given for portrait: 16000 wide, 11000 high.
    EXPECT_EQ(p.ScaleWidth(), 16000);
    p.setScaleMode(vbInches);
    EXPECT_NEAR(p.ScaleHeight(), 11000.0 / 1440, 1e-9);
    p.setScaleMode(vbPoints);
    // A point is 20 twips, so 11000 twips are 550 points.
    EXPECT_NEAR(p.ScaleHeight(), 550, 1e-9);
    try {
        p.setScaleMode(0);
        FAIL() << "a user scale is not offered";
    } catch (const platform::vb::Error &e) {
        // 380 is the Visual Basic error "Invalid property value".
        EXPECT_EQ(e.Number, 380);
    }
    p.Print("x");
    EXPECT_EQ(rec.jobOrientation(), vbPRORLandscape);
}

TEST(Printer, CurrentPrinterChosenByName)
{
    RecordingPrinter rec;
    // Two names differ only in case, so the lookup by name has to choose between them.
    rec.setPrinters({{"HP LaserJet", "hp", "LPT1:"}, {"Cozinha", "generic", "USB001"}, {"COZINHA", "generic", "USB002"}},
                    "HP LaserJet");
    EXPECT_EQ(Printer().DeviceName(), "HP LaserJet");
    ASSERT_EQ(Printers().size(), 3u);
    EXPECT_EQ(Printers()[1].DeviceName, "Cozinha");

    EXPECT_TRUE(setPrinterByName("cozinha"));
    EXPECT_EQ(Printer().DeviceName(), "Cozinha");   // the first that matches
    EXPECT_FALSE(setPrinterByName("Balcão"));
    // A name that is not found leaves the current printer as it was.
    EXPECT_EQ(Printer().DeviceName(), "Cozinha");
    Printer().Print("pedido");
    Printer().EndDoc();
    EXPECT_EQ(rec.jobDevice(), "Cozinha");
}

TEST(Printer, QtBackendWritesAPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("saida.pdf");
    QtPrinterBackend qt;
    qt.setPdfFile(pdf);
    setPrinterBackend(&qt);
    PrinterObject &p = Printer();
    p.setScaleMode(vbMillimeters);
    p.setFontName("Times New Roman");
    p.setFontSize(12);
    EXPECT_NEAR(p.ScaleWidth(), 200, 0.2);   // A4 less 5 mm margins
    p.setCurrentY(10);
    p.Print("Primeira página");
    p.Line(0, 20, p.ScaleWidth(), 20.5, -1, LineShape::BF);
    p.NewPage();
    p.Print("Segunda página");
    p.EndDoc();
    // The backend is a local object, so it is detached before it goes out of scope.
    setPrinterBackend(nullptr);

    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(-1));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Primeira página")) << text.toStdString();
    EXPECT_TRUE(text.contains("Segunda página")) << text.toStdString();
    // pdftotext ends each page with a form feed.
    EXPECT_EQ(text.count('\f'), 2) << "two pages";
}

TEST(Printer, KillDocLeavesNoPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cancelado.pdf");
    QtPrinterBackend qt;
    qt.setPdfFile(pdf);
    setPrinterBackend(&qt);
    // Printing first gives KillDoc a job to discard.
    Printer().Print("nada");
    Printer().KillDoc();
    setPrinterBackend(nullptr);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(Printer, PrinterFontsComeThroughThisComputersMap)
{
    RecordingPrinter rec;
    platform::vb::ComputerMap::set("fonts", "Roman 17cpi", "DejaVu Sans Mono");
    PrinterObject &p = Printer();
    p.setFontName("Roman 17cpi");
    p.setFontSize(10);
    // A proportional face gives i and M different widths, so equal widths show that the mapped
    // font is the one measured.
    EXPECT_NEAR(p.TextWidth("iiii"), p.TextWidth("MMMM"), 1e-6);   // a fixed-pitch face
    p.Print("x");
    EXPECT_EQ(rec.operations().back().fontName, "Roman 17cpi");   // recorded as the system named it
    // The map is shared by the whole process, so it is reloaded once the test has finished with
    // its own entry.
    platform::vb::ComputerMap::reload();
}
