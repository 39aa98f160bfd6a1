// A date box of the report screens' kind: entered by Tab, by a click or with
// the window opening on it, it selects its whole date and a date typed
// replaces it through the keystroke filter; Ctrl+A and Shift+Home/End select
// it whole for the filter; the arrow keys and the spinner beside it move the
// date a day, the spinner resting at 0 between steps.
#include "FormsDeTeste.h"

#include "common/LmDate.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/Regional.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class FrmPeriodo : public teste::FormDeTeste {
public:
    forms::Ref<forms::TextBox> txtDataDe{this, "txtDataDe"};
    forms::Ref<forms::VScrollBar> VsDe{this, "VsDe"};
    forms::Ref<forms::TextBox> txtNome{this, "txtNome"};

protected:
    void desenha() override
    {
        coloca(txtDataDe.createTagged("C(DT008DD/MM/YYYY)"));
        coloca(VsDe.create());
        VsDe->setMin(1);
        VsDe->setMax(-1);
        VsDe->onChange([this] { LmDate::ConsisteDataCheck(VsDe, txtDataDe); });
        LmDate::SetasDoSpinner(VsDe, txtDataDe);
        coloca(txtNome.createTagged("C(CH010)"));
    }
};

class CaixaData : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::Regional::useBrazilian();
        form.Load();
        form.txtDataDe->setText("16/12/2026");
        forms::showActive(form);
        forms::processPosted();
    }
    void TearDown() override { form.Unload(); }

    bool inteira() const
    {
        forms::TextBox *t = form.txtDataDe;
        return t->hasFocus() && t->SelStart() == 0 && t->SelLength() == t->Text().size();
    }
    // Leaves the box for the name box, with a click.
    void sai()
    {
        forms::click(form.txtNome);
        ASSERT_TRUE(form.txtNome->hasFocus());
    }
    void digita(const QString &texto)
    {
        forms::type(texto);
        forms::processPosted();
    }

    FrmPeriodo form;
    forms::ScriptedBoxes boxes;
};

} // namespace

TEST_F(CaixaData, EnteredItSelectsItsDateAndADateTypedReplacesIt)
{
    // The window opened with the focus in the box.
    ASSERT_TRUE(form.txtDataDe->hasFocus());
    EXPECT_TRUE(inteira());
    digita("15122026");
    EXPECT_EQ(form.txtDataDe->Text(), "15/12/2026");

    // By Tab back (Shift+Tab from the spinner's neighbour).
    sai();
    forms::press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(form.txtDataDe->hasFocus());
    EXPECT_TRUE(inteira());
    digita("01012025");
    EXPECT_EQ(form.txtDataDe->Text(), "01/01/2025");

    // By a click; a second click places the caret, and the full box then
    // takes no digit (the filter's rule).
    sai();
    forms::click(form.txtDataDe);
    EXPECT_TRUE(inteira());
    digita("02");
    EXPECT_EQ(form.txtDataDe->Text(), "02");
    digita("022025");
    forms::click(form.txtDataDe);
    EXPECT_EQ(form.txtDataDe->SelLength(), 0);
    digita("7");
    EXPECT_EQ(form.txtDataDe->Text(), "02/02/2025");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(CaixaData, SelectionKeysSelectTheWholeDateForTheFilter)
{
    struct Caso {
        const char *teclas;
        std::function<void()> seleciona;
    };
    const Caso casos[] = {
        {"Ctrl+A", [] { forms::press(Qt::Key_A, Qt::ControlModifier, QString(QChar(1))); }},
        {"Home, Shift+End",
         [] {
             forms::press(Qt::Key_Home);
             forms::press(Qt::Key_End, Qt::ShiftModifier);
         }},
        {"End, Shift+Home",
         [] {
             forms::press(Qt::Key_End);
             forms::press(Qt::Key_Home, Qt::ShiftModifier);
         }},
        // Entered whole, then "to the start" or "to the end": still whole.
        {"Shift+Home", [] { forms::press(Qt::Key_Home, Qt::ShiftModifier); }},
        {"Shift+End", [] { forms::press(Qt::Key_End, Qt::ShiftModifier); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.teclas);
        sai();
        form.txtDataDe->setText("16/12/2026");
        forms::press(Qt::Key_Backtab, Qt::ShiftModifier);
        c.seleciona();
        EXPECT_EQ(form.txtDataDe->SelLength(), 10);
        digita("15122026");
        EXPECT_EQ(form.txtDataDe->Text(), "15/12/2026");
    }
}

TEST_F(CaixaData, TheArrowKeysAndTheSpinnerMoveTheDateADay)
{
    EXPECT_EQ(form.VsDe->Value(), 0); // at rest between its two steps
    form.txtDataDe->SetFocus();
    forms::press(Qt::Key_Up);
    EXPECT_EQ(form.txtDataDe->Text(), "17/12/2026");
    forms::press(Qt::Key_Down);
    forms::press(Qt::Key_Down);
    EXPECT_EQ(form.txtDataDe->Text(), "15/12/2026");
    // The spinner's top arrow a day on, its bottom arrow a day back.
    form.VsDe->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(form.txtDataDe->Text(), "16/12/2026");
    form.VsDe->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(form.txtDataDe->Text(), "15/12/2026");
    EXPECT_EQ(form.VsDe->Value(), 0);
    // Other boxes take the arrow keys as they do.
    forms::click(form.txtNome);
    forms::press(Qt::Key_Up);
    EXPECT_EQ(form.txtDataDe->Text(), "15/12/2026");
    EXPECT_TRUE(boxes.boxes().empty());
}
