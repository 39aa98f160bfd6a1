// Focus semantics: LostFocus only between controls of one form, Validate
// before the focus leaves (Cancel keeps it and eats the click or key), sent
// Tabs after the handler, SetFocus rules and hidden tab pages.
#include "TestForm.h"

#include "platform/vb/Error.h"

#include <QMessageBox>
#include <QTest>

using namespace formtest;

namespace {

QStringList focusEvents(const QStringList &log)
{
    QStringList out;
    for (const QString &e : log)
        if (e.startsWith("GotFocus") || e.startsWith("LostFocus") || e.startsWith("Validate") ||
            e.startsWith("Click"))
            out << e;
    return out;
}

// txtA, txtB and cmdOK; while guardA is on, txtA cannot be left empty.
struct ThreeControls {
    TestForm form;
    TextBox *txtA = nullptr;
    TextBox *txtB = nullptr;
    CommandButton *cmdOK = nullptr;
    bool guardA = false;

    ThreeControls()
    {
        form.setObjectName("FrmTres");
        form.design = [this](TestForm &f) {
            txtA = f.add(new TextBox(&f, "txtA"));
            txtB = f.add(new TextBox(&f, "txtB"));
            cmdOK = f.add(new CommandButton(&f, "cmdOK", "&OK"));
            for (Control *c : std::initializer_list<Control *>{txtA, txtB, cmdOK})
                f.watch(c);
            txtA->onValidate([this, &f](bool &Cancel) {
                f.log << "Validate txtA";
                Cancel = guardA && txtA->Text() != "1";
            });
        };
    }
    QStringList events() { return focusEvents(form.log); }
};

class Focus : public FormsTest {};

TEST_F(Focus, NoLostFocusWhenABoxOrAnotherWindowTakesIt)
{
    ThreeControls t;
    showActive(t.form);
    EXPECT_EQ(t.events(), QStringList{"GotFocus txtA"});
    t.form.log.clear();

    QMessageBox box;
    box.setText("Aviso");
    box.show();
    activate(&box);
    box.hide();
    activate(&t.form);

    TestForm other;
    other.setObjectName("FrmOutro");
    other.design = [](TestForm &f) { f.add(new TextBox(&f, "txtOutro")); };
    showActive(other);
    other.Hide();
    activate(&t.form);

    EXPECT_EQ(t.events(), QStringList{});
    EXPECT_EQ(QApplication::focusWidget(), t.txtA);
    EXPECT_EQ(Screen::ActiveControl(), t.txtA);

    // Between controls of one form it fires, the new control already active.
    click(t.txtB);
    EXPECT_EQ(t.events(), (QStringList{"Validate txtA", "LostFocus txtA -> txtB", "GotFocus txtB", "Click txtB"}));
}

TEST_F(Focus, ValidateCancelKeepsTheFocusAndEatsTheClick)
{
    // The user's click travels through the window; a test's QTest click goes
    // straight to the widget after Qt moved the focus. Both must be stopped.
    const std::function<void(QWidget *)> clicks[] = {
        [](QWidget *w) { click(w); },
        [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); },
    };
    for (const auto &clickOn : clicks) {
        ThreeControls t;
        t.guardA = true;
        showActive(t.form);
        t.txtA->setText("12");
        t.txtA->setSelStart(0);
        t.txtA->setSelLength(2);
        t.form.log.clear();

        clickOn(t.cmdOK);
        EXPECT_EQ(t.events(), QStringList{"Validate txtA"});
        EXPECT_EQ(QApplication::focusWidget(), t.txtA);
        EXPECT_FALSE(t.cmdOK->isDown());
        if (&clickOn == &clicks[0]) {
            EXPECT_EQ(t.txtA->SelLength(), 2);   // the focus never left: the selection stays
        }

        press(Qt::Key_Tab);
        press(Qt::Key_O, Qt::AltModifier);   // the button's access key
        processPosted();
        t.txtB->SetFocus();
        EXPECT_EQ(t.events(), (QStringList{"Validate txtA", "Validate txtA", "Validate txtA", "Validate txtA"}));
        EXPECT_EQ(QApplication::focusWidget(), t.txtA);
        EXPECT_EQ(Screen::ActiveControl(), t.txtA);

        t.form.log.clear();
        t.txtA->setText("1");
        clickOn(t.cmdOK);
        EXPECT_EQ(t.events(),
                  (QStringList{"Validate txtA", "LostFocus txtA -> cmdOK", "GotFocus cmdOK", "Click cmdOK"}));
        EXPECT_EQ(QApplication::focusWidget(), t.cmdOK);
    }
}

TEST_F(Focus, AReleaseLostToABoxDoesNotEatTheNextClick)
{
    ThreeControls t;
    t.guardA = true;
    showActive(t.form);
    // Cancelled by Validate; the release goes to the box Validate showed.
    QTest::mousePress(t.form.windowHandle(), Qt::LeftButton, Qt::NoModifier, t.cmdOK->geometry().center());
    EXPECT_EQ(QApplication::focusWidget(), t.txtA);
    t.txtA->setText("1");
    click(t.cmdOK);
    EXPECT_TRUE(t.events().contains("Click cmdOK"));
}

TEST_F(Focus, EnterWithSentTabMovesAfterTheHandlerThroughValidate)
{
    ThreeControls t;
    QString focusInHandler;
    t.form.design = [&, inner = t.form.design](TestForm &f) {
        inner(f);
        t.txtA->onKeyPress([&](int &KeyAscii) {
            if (KeyAscii == vbKeyReturn) {
                KeyAscii = 0;
                SendKeys("{TAB}");
                focusInHandler = QApplication::focusWidget()->objectName();
            }
        });
    };
    showActive(t.form);

    // Refused by Validate: the sent Tab arrives and leaves the focus alone.
    t.guardA = true;
    t.form.log.clear();
    press(Qt::Key_Return);
    EXPECT_EQ(t.events(), QStringList{});
    processPosted();
    EXPECT_EQ(t.events(), QStringList{"Validate txtA"});
    EXPECT_EQ(QApplication::focusWidget(), t.txtA);

    t.guardA = false;
    t.form.log.clear();
    press(Qt::Key_Return);
    EXPECT_EQ(focusInHandler, "txtA");
    EXPECT_EQ(QApplication::focusWidget(), t.txtA);
    processPosted();
    EXPECT_EQ(t.events(), (QStringList{"Validate txtA", "LostFocus txtA -> txtB", "GotFocus txtB"}));
    EXPECT_EQ(QApplication::focusWidget(), t.txtB);
    EXPECT_EQ(t.txtA->Text(), "");   // the swallowed Enter typed nothing

    // A key sent while another window became active is dropped.
    QMessageBox box;
    box.show();
    SendKeys("{TAB}");
    QApplication::setActiveWindow(&box);
    processPosted();
    box.hide();
    activate(&t.form);
    EXPECT_EQ(QApplication::focusWidget(), t.txtB);
}

// A LostFocus handler that sends the focus on to the next box (the amount
// charged to the cash line) does it on Tab alone: it can tell Tab, typed or
// sent after Enter, from Shift+Tab, a click and the code's SetFocus.
TEST_F(Focus, LostFocusTellsTheTabFromTheOtherMoves)
{
    ThreeControls t;
    QStringList seen;
    t.form.design = [&, inner = t.form.design](TestForm &f) {
        inner(f);
        for (TextBox *box : {t.txtA, t.txtB})
            box->onLostFocus([&f, &seen, box] { seen << box->Name() + (f.FocusLeftByTab() ? " Tab" : " other"); });
        t.txtA->onKeyPress([](int &KeyAscii) {
            if (KeyAscii == vbKeyReturn) {
                KeyAscii = 0;
                SendKeys("{TAB}");
            }
        });
    };
    showActive(t.form);
    press(Qt::Key_Tab);     // txtA -> txtB
    press(Qt::Key_Backtab); // txtB -> txtA
    press(Qt::Key_Return);  // txtA -> txtB, by the Tab sent
    processPosted();
    click(t.txtA);      // txtB -> txtA
    t.txtB->SetFocus(); // txtA -> txtB
    EXPECT_EQ(seen, (QStringList{"txtA Tab", "txtB other", "txtA Tab", "txtB other", "txtA other"}));
    EXPECT_FALSE(t.form.FocusLeftByTab());
}

TEST_F(Focus, HiddenTabPagesAndSetFocusErrors)
{
    TestForm form;
    TabControl *tabs = nullptr;
    TextBox *txtPagina2 = nullptr, *txtDesabilitado = nullptr, *txtOculto = nullptr, *txtNoQuadro = nullptr;
    form.design = [&](TestForm &f) {
        tabs = f.add(new TabControl(&f, "tabDados"));
        auto *p1 = new QVBoxLayout(tabs->addTab("Geral"));
        auto *p2 = new QVBoxLayout(tabs->addTab("Outros"));
        p1->addWidget(new TextBox(&f, "txtPagina1"));
        p2->addWidget(txtPagina2 = new TextBox(&f, "txtPagina2"));
        txtDesabilitado = f.add(new TextBox(&f, "txtDesabilitado"));
        txtDesabilitado->setEnabled(false);
        txtOculto = f.add(new TextBox(&f, "txtOculto"));
        txtOculto->setVisible(false);
        auto *fra = f.add(new Frame(&f, "fraOculto", "Quadro"));
        (new QVBoxLayout(fra))->addWidget(txtNoQuadro = new TextBox(&f, "txtNoQuadro"));
        fra->setVisible(false);
        tabs->onClick([&f](int PreviousTab) { f.log << QString("Click tabDados %1").arg(PreviousTab); });
    };

    // Not shown yet: no control can take the focus.
    form.Load();
    EXPECT_THROW(txtPagina2->SetFocus(), platform::vb::Error);

    showActive(form);
    EXPECT_FALSE(txtPagina2->isVisible());
    EXPECT_TRUE(txtPagina2->Visible());
    EXPECT_FALSE(txtOculto->Visible());
    EXPECT_FALSE(txtNoQuadro->Visible());
    EXPECT_TRUE(txtOculto->Enabled());
    EXPECT_FALSE(txtDesabilitado->Enabled());

    txtPagina2->SetFocus();
    EXPECT_EQ(tabs->Tab(), 1);
    EXPECT_EQ(QApplication::focusWidget(), txtPagina2);
    EXPECT_FALSE(form.log.join("|").contains("Click tabDados"));
    tabs->setTab(0);
    EXPECT_TRUE(form.log.contains("Click tabDados 1"));

    for (TextBox *refused : {txtDesabilitado, txtOculto, txtNoQuadro}) {
        try {
            refused->SetFocus();
            ADD_FAILURE() << refused->Name().toStdString() << " took the focus";
        } catch (const platform::vb::Error &e) {
            EXPECT_EQ(e.Number, 5);
            EXPECT_EQ(e.Description, "Não é possível dar foco a este controle!");
        }
    }
}

} // namespace
