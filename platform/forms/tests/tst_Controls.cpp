// Control kinds: events on code assignments, the combo box and check box
// traps of Qt, option groups, and the masked edit box.
#include "TestForm.h"

#include "platform/vb/Error.h"

using namespace formtest;

namespace {

// Drives form controls through code assignments and simulated keys and clicks, then compares their
// properties, event logs and error numbers with those a VB-style runtime gives. A test sets a
// `design` lambda that creates its controls, then calls `Load` or `showActive`, which runs it, so
// the control pointers may be used only after that call. Tests that type or click need
// `showActive`, since input goes to the active window; the others make do with `Load`. Where
// events matter, `watch` attaches handlers that write to `form.log`, which is cleared before a
// measured step so that the whole list can be compared.
class Controls : public FormsTest {};

TEST_F(Controls, KindsAreKnownByType)
{
    TestForm form;
    std::vector<std::pair<Control *, ControlKind>> made;
    // Runs inside `Load`; until then `made` is empty. The controls are created in list order,
    // which is also the order expected of `Controls()`.
    form.design = [&](TestForm &f) {
        made = {
            {new TextBox(&f, "txt"), ControlKind::TextBox},
            {new MultiLineTextBox(&f, "txtObs"), ControlKind::TextBox},
            {new MaskEdBox(&f, "msk"), ControlKind::MaskEdBox},
            {new ComboBox(&f, "cbo"), ControlKind::ComboBox},
            {new OptionButton(&f, "opt"), ControlKind::OptionButton},
            {new OptionButton3D(&f, "opt3"), ControlKind::OptionButton3D},
            {new CheckBox(&f, "chk"), ControlKind::CheckBox},
            {new CheckBox3D(&f, "chk3"), ControlKind::CheckBox3D},
            {new ListBox(&f, "lst"), ControlKind::ListBox},
            {new CommandButton(&f, "cmd"), ControlKind::CommandButton},
            {new Label(&f, "lbl"), ControlKind::Label},
            {new Frame(&f, "fra"), ControlKind::Frame},
            {new Panel(&f, "pnl"), ControlKind::Panel},
            {new TabControl(&f, "tab"), ControlKind::TabControl},
            {new Timer(&f, "tmr"), ControlKind::Timer},
            {new MenuItem(&f, "mnu", "Menu"), ControlKind::MenuItem},
            {new VScrollBar(&f, "vsb"), ControlKind::ScrollBar},
        };
    };
    form.Load();
    // A fatal check, because the loop below indexes `Controls()` by positions of `made` and would
    // run past its end if it were shorter.
    ASSERT_EQ(form.Controls().size(), made.size());
    int bound = 0;
    for (size_t i = 0; i < made.size(); ++i) {
        QObject *o = made[i].first->object();
        EXPECT_EQ(form.Controls()[i], made[i].first);
        EXPECT_EQ(kindOf(o), made[i].second) << made[i].first->Name().toStdString();
        EXPECT_EQ(o->property("Tag").toString(), "");
        bound += isBoundKind(kindOf(o)) ? 1 : 0;
    }
    EXPECT_EQ(bound, 8);   // the seven kinds, the multi-line text box among text boxes
    EXPECT_EQ(kindOf(&form), ControlKind::Other);
    made[0].first->setTag("A(CH0000Nome)");
    EXPECT_EQ(tagOf(made[0].first->object()), "A(CH0000Nome)");
    // Entry 3 is the combo box: it must count as a text control too, besides having its own kind.
    EXPECT_NE(textControlOf(made[3].first->object()), nullptr);
}

struct Assignment {
    const char *name;
    // Captures the control pointers by reference, so it must run while the test's locals are
    // alive.
    std::function<void()> assign;
    QString expected;   // the one event it raises
};

// Each assignment runs twice with the same value. The first must log exactly its expected event
// before returning, as nothing pumps the event loop in between; the second must leave the log as
// it was.
TEST_F(Controls, CodeAssignmentsFireOnceAtOnceAndNotWhenUnchanged)
{
    TestForm form;
    TextBox *txt = nullptr;
    MultiLineTextBox *txtObs = nullptr;
    MaskEdBox *msk = nullptr;
    Label *lbl = nullptr;
    CheckBox *chk = nullptr;
    CheckBox3D *chk3 = nullptr;
    OptionButton *opt = nullptr;
    ComboBox *cbo = nullptr;
    ListBox *lst = nullptr;
    TabControl *tab = nullptr;
    VScrollBar *vsb = nullptr;
    form.design = [&](TestForm &f) {
        txt = f.add(new TextBox(&f, "txt"));
        vsb = f.add(new VScrollBar(&f, "vsb"));
        // Min above Max turns the range round: 3 lies inside 10 to 0 and 11 lies outside, which
        // the error 380 check below relies on.
        vsb->setMin(10);
        vsb->setMax(0);
        txtObs = f.add(new MultiLineTextBox(&f, "txtObs"));
        msk = f.add(new MaskEdBox(&f, "msk"));
        msk->setMask("##/##/####");
        lbl = f.add(new Label(&f, "lbl", "Total"));
        chk = f.add(new CheckBox(&f, "chk"));
        chk3 = f.add(new CheckBox3D(&f, "chk3"));
        opt = f.add(new OptionButton(&f, "opt"));
        f.add(new OptionButton(&f, "opt2"));
        cbo = f.add(new ComboBox(&f, "cbo", ComboBox::DropdownList));
        lst = f.add(new ListBox(&f, "lst"));
        tab = f.add(new TabControl(&f, "tab"));
        tab->addTab("Um");
        tab->addTab("Dois");
        // Handlers are attached before the design assignments below, so the log holding just
        // "Load" afterwards proves that those raised nothing.
        for (Control *c : f.Controls())
            f.watch(c);
        // Logs the tab being left, not the one chosen: going from tab 0 to tab 1 gives "Click tab
        // 0".
        tab->onClick([&f](int PreviousTab) { f.log << QString("Click tab %1").arg(PreviousTab); });
        txt->setText("design");   // design properties raise nothing
        // Leaves the box at 1, so the later assignment of 2 is a real change and must raise Click.
        chk->setValue(1);
    };
    form.Load();
    EXPECT_EQ(form.log, QStringList{"Load"});
    cbo->AddItem("A");
    cbo->AddItem("B");
    lst->AddItem("A");
    form.log.clear();

    // A value here must differ from what its control holds at that point, or the first assignment
    // would rightly raise nothing and the case would fail.
    const Assignment cases[] = {
        {"Text=", [&] { txt->setText("Banco"); }, "Change txt"},
        {"multi-line Text=", [&] { txtObs->setText("linha 1\r\nlinha 2"); }, "Change txtObs"},
        {"masked Text=", [&] { msk->setText("12/03/2024"); }, "Change msk"},
        {"Caption=", [&] { lbl->setCaption("Total: 10,00"); }, "Change lbl"},
        {"check Value=", [&] { chk->setValue(2); }, "Click chk"},
        {"3-D check Value=", [&] { chk3->setValue(true); }, "Click chk3"},
        {"option Value=True", [&] { opt->setValue(true); }, "Click opt"},
        {"combo ListIndex=", [&] { cbo->setListIndex(1); }, "Click cbo"},
        {"list ListIndex=", [&] { lst->setListIndex(0); }, "Click lst"},
        {"Tab=", [&] { tab->setTab(1); }, "Click tab 0"},
        {"scroll Value=", [&] { vsb->setValue(3); }, "Change vsb"},
    };
    for (const Assignment &a : cases) {
        form.log.clear();
        a.assign();
        EXPECT_EQ(form.log, QStringList{a.expected}) << a.name;
        // The log is not cleared before this repeat, so a second event would show up as a second
        // entry.
        a.assign();
        EXPECT_EQ(form.log, QStringList{a.expected}) << a.name << " again";
    }
    EXPECT_EQ(txtObs->Text(), "linha 1\r\nlinha 2");
    EXPECT_EQ(errorOf([&] { vsb->setValue(11); }), 380);
    // Min 10 at the top: the top arrow steps towards it, the bottom one away.
    vsb->setValue(3);
    vsb->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(vsb->Value(), 4);
    vsb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(vsb->Value(), 3);
    form.log.clear();
    msk->setText("12032024");   // the same date without its literals
    EXPECT_EQ(form.log, QStringList{});
}

TEST_F(Controls, ComboKeepsListIndexThroughAddItemAndClear)
{
    TestForm form;
    ComboBox *cbo = nullptr;
    int clicks = 0;
    form.design = [&](TestForm &f) {
        cbo = f.add(new ComboBox(&f, "cboBanco", ComboBox::DropdownList));
        cbo->onClick([&] { ++clicks; });
    };
    form.Load();

    cbo->AddItem("Itaú", 341);
    cbo->AddItem("Máximo", 2147483647);
    // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an int
    // and so cannot simply be negated.
    cbo->AddItem("Mínimo", -2147483647 - 1);
    // Adding items must not select one. A plain non-editable QComboBox makes the first item
    // current when it is added to an empty list.
    EXPECT_EQ(cbo->ListIndex(), -1);
    EXPECT_EQ(cbo->Text(), "");
    EXPECT_EQ(cbo->ListCount(), 3);
    EXPECT_EQ(cbo->NewIndex(), 2);
    EXPECT_EQ(cbo->ItemData(1), 2147483647);
    EXPECT_EQ(cbo->ItemData(2), -2147483647 - 1);
    cbo->setItemData(0, 1);
    EXPECT_EQ(cbo->ItemData(0), 1);

    // On a drop-down list, assigning text selects the matching item whatever its case: "máximo"
    // finds "Máximo" at index 1 and raises the one Click counted here.
    cbo->setText("máximo");
    EXPECT_EQ(cbo->ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
    cbo->InsertItem(0, "Bradesco", 237);   // the selected item keeps its selection
    EXPECT_EQ(cbo->ListIndex(), 2);
    // Index 2 is now the selected item. Removing it leaves no selection instead of moving to a
    // neighbour.
    cbo->RemoveItem(2);
    EXPECT_EQ(cbo->ListIndex(), -1);
    cbo->Clear();
    EXPECT_EQ(cbo->ListIndex(), -1);
    EXPECT_EQ(cbo->ListCount(), 0);
    // Still the one Click from the text assignment: the index moving from 1 to 2, then to -1,
    // raised none.
    EXPECT_EQ(clicks, 1);

    // The list is empty here, so even index 0 is out of range (380), and a text that matches no
    // item has its own error, 383.
    EXPECT_EQ(errorOf([&] { cbo->setListIndex(0); }), 380);
    EXPECT_EQ(errorOf([&] { cbo->setText("Caixa"); }), 383);

    cbo->setSorted(true);
    for (const char *name : {"Santander", "banco do brasil", "Caixa"})
        cbo->AddItem(name);
    // "Caixa" went in last, between the other two, so NewIndex is its sorted place and not the end
    // of the list. The order ignores case: by character code the lower-case "banco do brasil"
    // would come last.
    EXPECT_EQ(cbo->NewIndex(), 1);
    EXPECT_EQ(cbo->List(0), "banco do brasil");
    EXPECT_EQ(cbo->List(2), "Santander");
}

TEST_F(Controls, EditableComboChangesOnTextNotOnSelection)
{
    TestForm form;
    ComboBox *cbo = nullptr;
    form.design = [&](TestForm &f) {
        cbo = f.add(new ComboBox(&f, "cboCidade"));
        f.watch(cbo);
    };
    showActive(form);
    cbo->AddItem("Campinas");
    cbo->AddItem("Santos");
    form.log.clear();
    // The text becomes "Santos" along with the index, yet the log must hold Click alone, without a
    // Change.
    cbo->setListIndex(1);
    EXPECT_EQ(form.log, QStringList{"Click cboCidade"});
    EXPECT_EQ(cbo->Text(), "Santos");
    form.log.clear();
    cbo->SetFocus();
    cbo->setText("");
    type("Ca");
    press(Qt::Key_Return);   // no completion, no selection by itself
    // One Change for emptying "Santos", one for "C" and one for "a".
    EXPECT_EQ(form.log.count("Change cboCidade"), 3);
    EXPECT_FALSE(form.log.contains("Click cboCidade"));
    EXPECT_EQ(cbo->Text(), "Ca");
    // The index stays on "Santos" although the text is now "Ca": in an editable combo the two can
    // differ.
    EXPECT_EQ(cbo->ListIndex(), 1);
    // Now an item equals the typed text, and still neither Enter nor leaving with Tab may select
    // it.
    cbo->AddItem("Ca");
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    EXPECT_EQ(cbo->ListIndex(), 1);
    EXPECT_EQ(cbo->Text(), "Ca");
}

TEST_F(Controls, UserTogglesChecksBetweenZeroAndOneAndOptionsMayAllBeCleared)
{
    TestForm form;
    CheckBox *chk = nullptr;
    OptionButton *optSim = nullptr, *optNao = nullptr, *optOutro = nullptr;
    form.design = [&](TestForm &f) {
        chk = f.add(new CheckBox(&f, "chkAtivo", "Ativo"));
        auto *fra = f.add(new Frame(&f, "fraSituacao", "Situação"));
        // Option buttons are grouped by the container that holds them: these two share the frame,
        // while `optOutro` sits on the form and forms another group.
        auto *in = new QVBoxLayout(fra);
        in->addWidget(optSim = new OptionButton(&f, "optSim", "Sim"));
        in->addWidget(optNao = new OptionButton3D(&f, "optNao", "Não"));
        optOutro = f.add(new OptionButton(&f, "optOutro", "Outro grupo"));
    };
    showActive(form);

    // 2 can be set by code but not reached by clicking: from 2 the clicks give 1, 0, 1.
    chk->setValue(2);
    click(chk);
    EXPECT_EQ(chk->Value(), 1);
    click(chk);
    EXPECT_EQ(chk->Value(), 0);
    click(chk);
    EXPECT_EQ(chk->Value(), 1);
    EXPECT_EQ(errorOf([&] { chk->setValue(3); }), 380);

    optSim->setValue(true);
    optOutro->setValue(true);
    click(optNao);
    EXPECT_FALSE(optSim->Value());
    EXPECT_TRUE(optNao->Value());
    EXPECT_TRUE(optOutro->Value());
    // Code may clear the chosen button and leave the group with none. Qt refuses to uncheck the
    // checked button of an auto-exclusive group, so the control has to get round that.
    optNao->setValue(false);
    EXPECT_FALSE(optSim->Value());
    EXPECT_FALSE(optNao->Value());
    click(optSim);
    EXPECT_TRUE(optSim->Value());
}

// One mask, the keys typed into it and the readings expected. They differ when positions are
// unfilled: "1203" in a date mask gives "1203" plus four blanks without literals, just "1203" as
// clip, and "12/03/" plus four blanks formatted.
struct MaskCase {
    QString mask;
    QString typed;
    QString shown;        // the box's text with prompts, Text while PromptInclude is True
    QString withoutLiterals;   // Text while PromptInclude is False
    QString clip;
    QString formatted;
};

TEST_F(Controls, MaskedBoxTypesIntoItsMask)
{
    const MaskCase cases[] = {
        {"##/##/####", "1203", "12/03/____", "1203    ", "1203", "12/03/    "},
        {"##/##/####", "12/03/2024", "12/03/2024", "12032024", "12032024", "12/03/2024"},
        {"(##) ####-####", "11a98765432x", "(11) 9876-5432", "1198765432", "1198765432", "(11) 9876-5432"},
        {">?\?-####", "abc1234", "AB-1234", "AB1234", "AB1234", "AB-1234"},
        {"##:##", "", "__:__", "    ", "", "  :  "},
    };
    for (const MaskCase &c : cases) {
        TestForm form;
        MaskEdBox *msk = nullptr;
        form.design = [&](TestForm &f) {
            msk = f.add(new MaskEdBox(&f, "mskData"));
            msk->setMask(c.mask);
        };
        showActive(form);
        msk->SetFocus();
        // Typing starts at the caret, so it is put on the first position of the mask.
        msk->setSelStart(0);
        type(c.typed);
        EXPECT_EQ(msk->text(), c.shown) << c.mask.toStdString();
        EXPECT_EQ(msk->Text(), c.shown);
        // Must follow the check of `Text()` above, which expects the prompts that are included by
        // default.
        msk->setPromptInclude(false);
        EXPECT_EQ(msk->Text(), c.withoutLiterals) << c.mask.toStdString();
        EXPECT_EQ(msk->ClipText(), c.clip);
        EXPECT_EQ(msk->FormattedText(), c.formatted);
        EXPECT_EQ(msk->MaxLength(), c.shown.size());
    }
}

TEST_F(Controls, MaskedBoxEditsAndAssignments)
{
    TestForm form;
    MaskEdBox *msk = nullptr;
    form.design = [&](TestForm &f) {
        msk = f.add(new MaskEdBox(&f, "mskCPF"));
        msk->setMask("###.###.###-##");
    };
    showActive(form);
    msk->SetFocus();
    msk->setText("12345678901");
    EXPECT_EQ(msk->Text(), "123.456.789-01");
    msk->setSelStart(7);
    press(Qt::Key_Backspace);   // empties the position before the caret: the 6 after the dot
    EXPECT_EQ(msk->Text(), "123.45_.789-01");
    EXPECT_EQ(msk->SelStart(), 6);
    press(Qt::Key_Delete);   // the position at the caret, which is the empty one
    type("9");
    EXPECT_EQ(msk->Text(), "123.459.789-01");
    // Selects "789". The typed 0 takes the first selected position and the other two are emptied;
    // the "01" after them does not shift left.
    msk->setSelStart(8);
    msk->setSelLength(3);
    type("0");
    EXPECT_EQ(msk->Text(), "123.459.0__-01");

    // The mask with blanks for its digits clears it; a refused character is error 380.
    msk->setText("   .   .   -  ");
    EXPECT_EQ(msk->Text(), "___.___.___-__");
    EXPECT_EQ(msk->FormattedText(), "   .   .   -  ");
    EXPECT_EQ(errorOf([&] { msk->setText("123.ABC"); }), 380);
    msk->setPromptInclude(false);
    msk->setText("98765432100");
    EXPECT_EQ(msk->Text(), "98765432100");
    // With a blank as prompt, the emptied box shows only the literals of its mask.
    msk->setPromptChar(" ");
    msk->setText("");
    EXPECT_EQ(msk->text(), "   .   .   -  ");

    // Without a mask the box takes free text, and its MaxLength, otherwise the length of the mask
    // with literals, reads 0.
    msk->setMask("");
    msk->setText("livre");
    EXPECT_EQ(msk->Text(), "livre");
    EXPECT_EQ(msk->MaxLength(), 0);
}

TEST_F(Controls, TextSelectionAsTheKeystrokeRoutinesUseIt)
{
    TestForm form;
    TextBox *txt = nullptr;
    MultiLineTextBox *txtObs = nullptr;
    ComboBox *cbo = nullptr;
    form.design = [&](TestForm &f) {
        txt = f.add(new TextBox(&f, "txtPreco"));
        txtObs = f.add(new MultiLineTextBox(&f, "txtObs"));
        cbo = f.add(new ComboBox(&f, "cboProduto"));
    };
    // Loaded but not shown: the selection properties must work without a visible window or the
    // focus.
    form.Load();
    // Text box and combo box go through the same steps by their common interface. Starting at 2
    // for 3 characters in "1.234,5" selects "234"; moving the start to 7, the end of the text,
    // drops the selection.
    for (TextControl *t : std::initializer_list<TextControl *>{txt, cbo}) {
        t->setText("1.234,5");
        t->setSelStart(2);
        t->setSelLength(3);
        EXPECT_EQ(t->SelStart(), 2);
        EXPECT_EQ(t->SelLength(), 3);
        EXPECT_EQ(t->SelText(), "234");
        t->setSelStart(7);
        EXPECT_EQ(t->SelLength(), 0);
    }
    // A line break counts as two characters, so "c" is at position 4, and 4 characters from
    // position 1 are "b", both break characters and "c".
    txtObs->setText("ab\r\ncd");
    txtObs->setSelStart(4);
    txtObs->setSelLength(2);
    EXPECT_EQ(txtObs->SelText(), "cd");
    txtObs->setSelStart(1);
    txtObs->setSelLength(4);
    EXPECT_EQ(txtObs->SelText(), "b\r\nc");

    txt->setMaxLength(4);
    EXPECT_EQ(txt->MaxLength(), 4);
    txt->setMaxLength(0);
    EXPECT_EQ(txt->MaxLength(), 0);
    txt->setLocked(true);
    EXPECT_TRUE(txt->Locked());
}

} // namespace
