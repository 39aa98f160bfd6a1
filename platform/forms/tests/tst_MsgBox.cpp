#include "platform/forms/MsgBox.h"
#include "platform/forms/testing/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

using namespace platform::forms;

TEST(ScriptedBoxes, RecordsAndAnswersFromTheQueue)
{
    ScriptedBoxes boxes;
    boxes.answer(vbYes, "certeza").answerInput("42");
    EXPECT_EQ(MsgBox("Você tem certeza?", vbYesNo + vbQuestion + vbDefaultButton2, "Título"), vbYes);
    EXPECT_EQ(InputBox("Quantidade"), "42");
    Beep();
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
