// The common dialog through the box facade: answers, Cancel keeping the
// values, the printer dialog on the current printer.
#include "TestForm.h"

#include "platform/forms/Printer.h"
#include "platform/vb/Error.h"

#include <gtest/gtest-spi.h>

using namespace formtest;
namespace vb = platform::vb;

namespace {

// form is a member here and boxes one of the base, so the form is destroyed first, while the
// scripted responder is still installed.
class CommonDialogs : public FormsTest {
protected:
    CommonDialog *dialog()
    {
        // Has to be set before Load: the form makes its controls through design, and cdl is null
        // until then.
        form.design = [this](TestForm &f) { cdl = new CommonDialog(&f, "cdlArquivo"); };
        form.Load();
        return cdl;
    }
    TestForm form;
    CommonDialog *cdl = nullptr;
};

TEST_F(CommonDialogs, OpenAndFontTakeTheAnswerCancelKeepsTheValues)
{
    CommonDialog *cd = dialog();
    cd->setFilter("Texto (*.txt)|*.txt");
    cd->setInitDir("/tmp");
    cd->setFileName("velho.txt");
    // One entry for each Show call below, in that order: open accepted, open cancelled, font
    // accepted, font cancelled.
    boxes.answerFile("/tmp/novo.txt").cancelDialog().answerFont("Arial", 12, true).cancelDialog();
    cd->ShowOpen();
    EXPECT_EQ(cd->FileName(), "/tmp/novo.txt");
    EXPECT_EQ(cd->FileTitle(), "novo.txt");
    cd->ShowOpen();
    EXPECT_EQ(cd->FileName(), "/tmp/novo.txt");
    cd->ShowFont();
    cd->ShowFont();
    EXPECT_EQ(cd->FontName(), "Arial");
    EXPECT_EQ(cd->FontSize(), 12);
    EXPECT_TRUE(cd->FontBold());

    ASSERT_EQ(boxes.boxes().size(), 4u);
    const BoxRecord &first = boxes.boxes().front();
    EXPECT_EQ(first.kind, BoxRecord::Kind::CommonDialog);
    EXPECT_EQ(first.text, "ShowOpen");
    EXPECT_EQ(first.dialog.filter, "Texto (*.txt)|*.txt");
    EXPECT_EQ(first.dialog.initDir, "/tmp");
    // The record was copied before the answer went in, so it holds the old name although FileName
    // has changed since.
    EXPECT_EQ(first.dialog.fileName, "velho.txt");
}

TEST_F(CommonDialogs, CancelErrorRaises32755)
{
    CommonDialog *cd = dialog();
    cd->setCancelError(true);
    boxes.cancelDialog();
    try {
        cd->ShowOpen();
        // Reached only if ShowOpen returns normally, that is, if the cancel raised no error.
        ADD_FAILURE() << "no error";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.Number, cdlCancel);
    }
}

TEST_F(CommonDialogs, PrinterDialogShowsTheCurrentPrinterAndChangesTheProgramsOnly)
{
    RecordingPrinter rec;
    rec.setPrinters({{"HP LaserJet", "", ""}, {"EPSON TM-T20", "", ""}}, "HP LaserJet");
    setPrinterByName("HP LaserJet");
    CommonDialog *cd = dialog();
    cd->setFlags(cdlPDPrintSetup);
    boxes.cancelDialog().answerPrinter("EPSON TM-T20");
    cd->ShowPrinter();
    EXPECT_EQ(Printer().DeviceName(), "HP LaserJet");
    cd->ShowPrinter();
    EXPECT_EQ(Printer().DeviceName(), "EPSON TM-T20");
    EXPECT_EQ(rec.defaultPrinter(), "HP LaserJet");
    ASSERT_EQ(boxes.boxes().size(), 2u);
    for (const BoxRecord &b : boxes.boxes()) {
        EXPECT_EQ(b.dialog.kind, DialogRequest::Kind::PrintSetup);
        // The second request was built while HP LaserJet was still current, as the first dialog
        // was cancelled; EPSON TM-T20 took its place only after the box was recorded.
        EXPECT_EQ(b.dialog.printerName, "HP LaserJet");
    }
}

TEST(ScriptedBoxes, AnUnansweredCommonDialogFailsAndCancels)
{
    // The macro wants exactly one failure from the block. The file answer does not fit a font
    // dialog and stays queued, so without expectAllAnswered(false) the destructor would add a
    // second.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedBoxes boxes;
            DialogRequest r;
            r.kind = DialogRequest::Kind::Font;
            boxes.answerFile("/tmp/a.txt").expectAllAnswered(false);
            EXPECT_FALSE(showCommonDialog(r));
        },
        "Unanswered common dialog: ShowFont");
}

} // namespace
