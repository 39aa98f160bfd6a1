/*
 * Checks message boxes, input boxes and beeps in two ways: against a scripted object that answers
 * from a queue and records the calls, and against real Qt boxes driven by a callback. Answers and
 * callbacks are set up before the call, because MsgBox returns only with the answer.
 */
#include "platform/forms/MsgBox.h"
#include "platform/forms/testing/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "platform/vb/App.h"

using namespace platform::forms;

TEST(ScriptedBoxes, RecordsAndAnswersFromTheQueue)
{
    ScriptedBoxes boxes;
    boxes.answer(vbYes, "certeza").answerInput("42");
    EXPECT_EQ(MsgBox("Você tem certeza?", vbYesNo + vbQuestion + vbDefaultButton2, "Título"), vbYes);
    EXPECT_EQ(InputBox("Quantidade"), "42");
    Beep();
    // The beep goes into the same list, so two boxes and one beep give three entries. ASSERT stops
    // the test before boxes()[0] could index an empty list.
    ASSERT_EQ(boxes.boxes().size(), 3u);
    const BoxRecord &b = boxes.boxes()[0];
    EXPECT_EQ(b.title, "Título");
    EXPECT_EQ(b.buttons, vbYesNo);
    EXPECT_EQ(b.icon, vbQuestion);
    EXPECT_EQ(b.defaultButton, 2);
    EXPECT_EQ(boxes.beeps(), 1);
}

TEST(ScriptedBoxes, AnUnansweredBoxFailsWithItsText)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedBoxes boxes;
            EXPECT_EQ(MsgBox("Deseja sair?", vbYesNo), vbNo);
        },
        "Deseja sair?");
}

#include "RealBoxes.h"

#include <QTest>

using namespace formtest;

TEST(RealBoxes, YesNoIgnoresEscAndTheCloseBox)
{
    RealBoxes real;
    QString shown;
    bool openAfterEsc = false;
    // openAfterEsc is read inside the callback, while the box still exists; pressing Não then lets
    // MsgBox return.
    onNextBox(0, [&](QMessageBox *box) {
        shown = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        openAfterEsc = box->isVisible();
        pressButton(box, "Não");
    });
    EXPECT_EQ(MsgBox("Confirma a exclusão?\rO registro será apagado.", vbYesNo + vbQuestion), vbNo);
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(shown, "Confirma a exclusão?\nO registro será apagado.");

    // An OK box closes on Esc.
    onNextBox(0, [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(MsgBox("Gravado.", vbOKOnly + vbInformation), vbOK);
}

TEST(ScriptedBoxes, RecordsTheTextAsPassed)
{
    ScriptedBoxes boxes;
    boxes.answer(vbOK);
    MsgBox("Linha 1\rLinha 2\r\nLinha 3  ");
    EXPECT_EQ(boxes.texts(), QStringList{"Linha 1\rLinha 2\r\nLinha 3  "});
    EXPECT_EQ(boxes.boxes()[0].title, platform::vb::App::Title());
}
