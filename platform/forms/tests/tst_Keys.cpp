// Key semantics: codes, KeyPreview with a shared and rewritable KeyAscii,
// sent separators, Enter and Esc, held keys.
#include "RealBoxes.h"
#include "TestForm.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>

using namespace formtest;

namespace {

struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QString text;
    int keyAscii;
    int keyCode;
    int shift;
};

TEST(KeyCodes, AsciiCodeAndShiftOfKeys)
{
    const KeyCase cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", 13, 13, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 13, 0},
        {Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), 27, 27, 0},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8, 8, 0},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 0, 9, 0},
        {Qt::Key_G, Qt::ControlModifier, "\x07", 7, 71, 2},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, 65, 1},
        {Qt::Key_A, Qt::NoModifier, "a", 97, 65, 0},
        {Qt::Key_A, Qt::AltModifier, "a", 0, 65, 4},
        {Qt::Key_5, Qt::KeypadModifier, "5", 53, 101, 0},
        {Qt::Key_5, Qt::NoModifier, "5", 53, 53, 0},
        {Qt::Key_Comma, Qt::NoModifier, ",", 44, 188, 0},
        {Qt::Key_Period, Qt::NoModifier, ".", 46, 190, 0},
        {Qt::Key_Ccedilla, Qt::NoModifier, "ç", 231, 186, 0},
        {Qt::Key_F1, Qt::NoModifier, "", 0, 112, 0},
        {Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier, "", 0, 123, 3},
        {Qt::Key_Delete, Qt::NoModifier, "", 0, 46, 0},
        {Qt::Key_PageUp, Qt::NoModifier, "", 0, 33, 0},
        {Qt::Key_Home, Qt::NoModifier, "", 0, 36, 0},
        {Qt::Key_Left, Qt::NoModifier, "", 0, 37, 0},
        {Qt::Key_Down, Qt::NoModifier, "", 0, 40, 0},
        {Qt::Key_Shift, Qt::ShiftModifier, "", 0, 16, 1},
    };
    for (const KeyCase &c : cases) {
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(keyAsciiOf(e), c.keyAscii) << c.key;
        EXPECT_EQ(keyCodeOf(e), c.keyCode) << c.key;
        EXPECT_EQ(shiftOf(c.mods), c.shift) << c.key;
    }
    // The way back, for rewritten and sent keys.
    EXPECT_EQ(textForAscii(44), ",");
    EXPECT_EQ(textForAscii(231), "ç");
    EXPECT_EQ(qtKeyForAscii(13), Qt::Key_Return);
    EXPECT_EQ(qtKeyForAscii(','), Qt::Key_Comma);
}

// A numeric box under a form that sees every key first.
struct PreviewForm {
    TestForm form;
    TextBox *txtValor = nullptr;
    CommandButton *cmdOK = nullptr;
    QList<int> controlKeys;
    int keyUps = 0;
    int keyDowns = 0;

    PreviewForm()
    {
        form.design = [this](TestForm &f) {
            f.setKeyPreview(true);
            txtValor = f.add(new TextBox(&f, "txtValor"));
            cmdOK = f.add(new CommandButton(&f, "cmdOK", "OK"));
            f.watch(cmdOK);
            txtValor->onKeyPress([this](int &KeyAscii) { controlKeys << KeyAscii; });
            txtValor->onKeyDown([this](int &, int) { ++keyDowns; });
            txtValor->onKeyUp([this](int &, int) { ++keyUps; });
        };
        showActive(form);
    }
};

class Keys : public FormsTest {};

TEST_F(Keys, FormKeyPressRewritesOrSwallowsTheKey)
{
    PreviewForm p;
    p.form.keyPress = [](int &KeyAscii) {
        if (KeyAscii == '.')
            KeyAscii = ',';
        else if (KeyAscii == 'x')
            KeyAscii = 0;
    };
    type("1.5x");
    EXPECT_EQ(p.txtValor->Text(), "1,5");
    // The control saw the rewritten key and never the swallowed one.
    EXPECT_EQ(p.controlKeys, (QList<int>{'1', ',', '5'}));
}

// Ctrl+A reaches KeyPress as the character 1; cancelled there it types
// nothing, as a cancelled key does, and still selects the whole text.
TEST_F(Keys, ACancelledCtrlATypesNothingAndStillSelects)
{
    PreviewForm p;
    p.form.keyPress = [](int &KeyAscii) {
        if (KeyAscii < '0' || KeyAscii > '9')
            KeyAscii = 0;
    };
    type("1234");
    press(Qt::Key_Home);
    press(Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    EXPECT_EQ(p.txtValor->Text(), "1234");
    EXPECT_EQ(p.txtValor->SelLength(), 4);
    EXPECT_EQ(p.controlKeys, (QList<int>{'1', '2', '3', '4'}));
    // Other control keys cancelled there do nothing (Ctrl+V pastes nothing).
    QApplication::clipboard()->setText("99");
    press(Qt::Key_End);
    press(Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_EQ(p.txtValor->Text(), "1234");
}

TEST_F(Keys, SeparatorIntoAnEmptyBoxComesAfterTheZero)
{
    PreviewForm p;
    p.form.keyPress = [&p](int &KeyAscii) {
        if (KeyAscii == ',' && p.txtValor->Text().isEmpty()) {
            SendKeys(",");
            KeyAscii = '0';
        }
    };
    type(",");
    EXPECT_EQ(p.txtValor->Text(), "0");
    processPosted();
    EXPECT_EQ(p.txtValor->Text(), "0,");
    EXPECT_EQ(p.form.log.count("Form KeyPress 44"), 2);   // the sent key went through KeyPreview
}

TEST_F(Keys, EnterOrSpaceOnAButtonClicksItAndEscClosesNothing)
{
    PreviewForm p;
    // Enter in a text box presses no default button.
    press(Qt::Key_Return);
    EXPECT_FALSE(p.form.log.contains("Click cmdOK"));
    EXPECT_TRUE(p.form.log.contains("Form KeyPress 13"));

    p.cmdOK->SetFocus();
    p.form.log.clear();
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_EQ(p.form.log.count("Click cmdOK"), 2);
    EXPECT_FALSE(p.form.log.join('|').contains("Form KeyPress"));

    press(Qt::Key_Escape);
    processPosted();
    EXPECT_TRUE(p.form.log.contains("Form KeyPress 27"));
    EXPECT_TRUE(p.form.isVisible());
    EXPECT_TRUE(p.form.isLoaded());
}

TEST_F(Keys, AHeldKeyRepeatsDownAndPressButGivesOneKeyUp)
{
    PreviewForm p;
    hold(Qt::Key_A, "a", 3);
    EXPECT_EQ(p.txtValor->Text(), "aaaa");
    EXPECT_EQ(p.keyDowns, 4);
    EXPECT_EQ(p.keyUps, 1);
}

TEST_F(Keys, KeyCodeZeroInTheFormsKeyDownCancelsTheKey)
{
    struct DeleteGuard : TestForm {
        void Form_KeyDown(int &KeyCode, int) override
        {
            if (KeyCode == vbKeyDelete)
                KeyCode = 0;
        }
    } form;
    TextBox *txt = nullptr;
    int controlKeyDowns = 0;
    form.design = [&](TestForm &f) {
        f.setKeyPreview(true);
        txt = f.add(new TextBox(&f, "txtNome"));
        txt->onKeyDown([&](int &, int) { ++controlKeyDowns; });
    };
    showActive(form);
    type("ab");
    txt->setSelStart(0);
    press(Qt::Key_Delete);
    EXPECT_EQ(txt->Text(), "ab");
    EXPECT_EQ(controlKeyDowns, 2);
}

// A box with a limit keeps what fits and says so once a visit, whether its
// text is one line or many.
TEST_F(Keys, AFullBoxSaysSoOnceAVisitAndKeepsWhatFits)
{
    TestForm form;
    TextBox *linha = nullptr;
    MultiLineTextBox *varias = nullptr;
    CommandButton *cmdOK = nullptr;
    form.design = [&](TestForm &f) {
        linha = f.add(new TextBox(&f, "txtNome"));
        varias = f.add(new MultiLineTextBox(&f, "txtObs"));
        cmdOK = f.add(new CommandButton(&f, "cmdOK", "OK"));
        linha->setMaxLength(5);
        varias->setMaxLength(5);
    };
    showActive(form);
    struct Caixa {
        Control *caixa;
        std::function<QString()> texto;
    };
    for (const Caixa &c : {Caixa{linha, [&] { return linha->Text(); }}, Caixa{varias, [&] { return varias->Text(); }}}) {
        const qsizetype antes = boxes.texts().size();
        c.caixa->SetFocus();
        boxes.answer(vbOK, "Numero de caracteres digitado excede o permitido!");
        type("PAO DE QUEIJO");
        EXPECT_EQ(c.texto(), "PAO D") << c.caixa->Name().toStdString();
        ASSERT_EQ(boxes.texts().mid(antes), QStringList{limitNotice(5)}) << c.caixa->Name().toStdString();
        EXPECT_EQ(boxes.boxes().back().icon, vbExclamation);
        // A key that replaces a selected character finds room: no word.
        press(Qt::Key_Home);
        press(Qt::Key_Right, Qt::ShiftModifier);
        type("M");
        EXPECT_EQ(c.texto(), "MAO D");
        EXPECT_EQ(boxes.texts().size(), antes + 1);
        // Left and come back: a new visit, told once more.
        cmdOK->SetFocus();
        c.caixa->SetFocus();
        press(Qt::Key_End);
        boxes.answer(vbOK, "excede o permitido");
        type("XY");
        EXPECT_EQ(boxes.texts().size(), antes + 2);
        EXPECT_EQ(c.texto(), "MAO D");
    }
    EXPECT_EQ(limitNotice(20), "Numero de caracteres digitado excede o permitido!\rEste campo aceita até 20 caracteres.");
}

} // namespace

namespace {

QList<int> asciiOf(const QString &text)
{
    QList<int> codes;
    for (const QChar c : text)
        codes << c.unicode();
    return codes;
}

QStringList noticeNotes(const ScriptedBoxes &boxes)
{
    QStringList notes;
    for (const BoxRecord &b : boxes.boxes())
        if (b.kind == BoxRecord::Kind::NoticeNote)
            notes << b.text;
    return notes;
}

const QString kRefused =
    QStringLiteral("Teclas com Alt ou Ctrl não são aceitas durante a espera: tecle-as de novo depois.");
const QString kDropped =
    QStringLiteral(" As teclas digitadas durante a espera não foram aceitas: digite-as novamente.");

} // namespace

// The program waits inside a handler behind its notice while a bar-code
// reader goes on scanning: the keys reach the focus once the notice closes,
// in order, and before keys typed while they go; Enter does nothing to the
// notice; a key with Alt or Ctrl is refused with a beep and a word on the
// notice; a click on the form does nothing.
TEST_F(Keys, KeysTypedWhileANoticeIsUpReachTheFocusAfterIt)
{
    PreviewForm p;
    p.txtValor->SetFocus();
    showNotice("Aguardando outro terminal...");
    type("7891234567895");
    press(Qt::Key_Return);
    press(Qt::Key_O, Qt::AltModifier);
    click(p.cmdOK);
    EXPECT_TRUE(waitOnNotice(10));
    EXPECT_EQ(p.txtValor->Text(), "");
    EXPECT_TRUE(p.controlKeys.isEmpty());
    EXPECT_EQ(boxes.beeps(), 2);
    EXPECT_EQ(noticeNotes(boxes), QStringList{kRefused});
    closeNotice();
    type("1");
    EXPECT_EQ(p.txtValor->Text(), "");
    processPosted();
    EXPECT_EQ(p.txtValor->Text(), "78912345678951");
    EXPECT_EQ(p.controlKeys, asciiOf("7891234567895\r1"));
    EXPECT_EQ(p.keyUps, 15);
    EXPECT_FALSE(p.form.log.contains("Click cmdOK"));
    EXPECT_EQ(droppedKeysNote(), "");
    // Once delivered, keys go straight to the focus again.
    type("2");
    EXPECT_EQ(p.txtValor->Text(), "789123456789512");
    press(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(boxes.beeps(), 2);
    // A key the program sent before the notice came up, and that comes
    // while it is up, waits with the typed ones, ahead of them.
    SendKeys("3");
    showNotice("Aguardando outro terminal...");
    QCoreApplication::sendPostedEvents();
    type("4");
    EXPECT_EQ(p.txtValor->Text(), "789123456789512");
    closeNotice();
    processPosted();
    EXPECT_EQ(p.txtValor->Text(), "78912345678951234");
}

// Esc gives the wait up, and a notice closed on a wait given up or failed
// drops the keys typed meanwhile: a beep, and the sentence the report of the
// failure carries, once.
TEST_F(Keys, ANoticeGivenUpOrFailedDropsTheKeysTypedAndSaysSo)
{
    PreviewForm p;
    p.txtValor->SetFocus();
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "failed");
        const int beeps = boxes.beeps();
        showNotice("Aguardando outro terminal...");
        type("55");
        if (esc)
            press(Qt::Key_Escape);
        EXPECT_EQ(waitOnNotice(10), !esc);
        closeNotice(esc ? NoticeEnd::Done : NoticeEnd::Failed);
        processPosted();
        EXPECT_EQ(p.txtValor->Text(), "");
        EXPECT_EQ(boxes.beeps(), beeps + 1);
        EXPECT_EQ(droppedKeysNote(), kDropped);
        EXPECT_EQ(droppedKeysNote(), "");
    }
    // Given up with nothing typed: no beep, nothing to say.
    showNotice("Aguardando outro terminal...");
    press(Qt::Key_Escape);
    EXPECT_FALSE(waitOnNotice(10));
    closeNotice(NoticeEnd::Failed);
    EXPECT_EQ(boxes.beeps(), 2);
    EXPECT_EQ(droppedKeysNote(), "");
    // The next notice waits again.
    showNotice("Aguardando outro terminal...");
    EXPECT_TRUE(waitOnNotice(10));
    closeNotice();
}

// Keys typed at the notice's own window are kept as well: Enter does nothing
// to it (its Cancelar takes no focus), a refused key's word shows under its
// text, and Esc gives the wait up.
TEST_F(Keys, KeysTypedAtTheNoticeWindowAreKeptAndARefusedOneIsSaidOnIt)
{
    PreviewForm p;
    p.txtValor->SetFocus();
    RealBoxes real;
    showNotice("Aguardando outro terminal...");
    QDialog *aviso = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && d->findChild<QLabel *>() &&
                                                  d->findChild<QLabel *>()->text() == "Aguardando outro terminal...")
            aviso = d;
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->findChild<QPushButton *>()->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(aviso, Qt::Key_Return);
    QTest::keyClick(aviso, Qt::Key_7);
    EXPECT_TRUE(waitOnNotice(10));
    QTest::keyClick(aviso, Qt::Key_O, Qt::AltModifier);
    QStringList textos;
    for (const QLabel *l : aviso->findChildren<QLabel *>())
        if (l->isVisible())
            textos << l->text();
    EXPECT_EQ(textos, QStringList({"Aguardando outro terminal...", kRefused}));
    QTest::keyClick(aviso, Qt::Key_Escape);
    EXPECT_FALSE(waitOnNotice(600000));
    closeNotice();
    processPosted();
    EXPECT_EQ(p.txtValor->Text(), "");
    EXPECT_EQ(droppedKeysNote(), kDropped);
}

// An Enter pressed while nothing else was typed in the wait (as one
// dismisses a box) does nothing to the notice and is not kept: it would
// confirm an empty box after the wait. Once a key is typed every Enter is
// kept, a scan's and the quantity's after it; the next wait starts afresh.
TEST_F(Keys, AnEnterAloneAtTheNoticeIsNotKept)
{
    PreviewForm p;
    p.txtValor->SetFocus();
    showNotice("Aguardando outro terminal...");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type("12");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(typedKeysWaiting(), 8);
    // Another text on the same wait: still the same wait.
    showNotice("Aguardando outro terminal liberar o estoque...");
    press(Qt::Key_Return);
    EXPECT_EQ(typedKeysWaiting(), 10);
    EXPECT_TRUE(waitOnNotice(10));
    closeNotice();
    processPosted();
    EXPECT_EQ(p.controlKeys, asciiOf("12\r\r\r"));
    EXPECT_EQ(p.keyUps, 5);
    showNotice("Aguardando outro terminal...");
    press(Qt::Key_Return);
    EXPECT_EQ(typedKeysWaiting(), 0);
    EXPECT_TRUE(waitOnNotice(10));
    closeNotice();
    processPosted();
    EXPECT_EQ(p.controlKeys, asciiOf("12\r\r\r"));
    EXPECT_EQ(boxes.beeps(), 0);
}

// Scans typed during a wait (code, the reader's Enter, the quantity's Enter)
// go as typed, each key once what the one before set going has run: the
// code's Enter looks the code up from the event loop, a few passes of it, and
// the lookup moves the focus to the quantity with a sent Tab; the next key
// waits for it. Every scan is a line, in order.
TEST_F(Keys, KeptScansGoKeyByKeyOnceWhatEachKeySetGoingHasRun)
{
    TestForm form;
    TextBox *codigo = nullptr;
    TextBox *quantidade = nullptr;
    QStringList linhas;
    std::function<void(int)> procura = [&](int passos) {
        QMetaObject::invokeMethod(
            &form,
            [&, passos] {
                if (passos > 1) {
                    procura(passos - 1);
                    return;
                }
                if (quantidade->Text().isEmpty())
                    quantidade->setText("1");
                SendKeys("{TAB}");
            },
            Qt::QueuedConnection);
    };
    form.design = [&](TestForm &f) {
        codigo = f.add(new TextBox(&f, "txtCodigo"));
        quantidade = f.add(new TextBox(&f, "txtQuantidade"));
        codigo->onKeyPress([&](int &KeyAscii) {
            if (KeyAscii != 13)
                return;
            KeyAscii = 0;
            procura(4);
        });
        quantidade->onGotFocus([&] {
            quantidade->setSelStart(0);
            quantidade->setSelLength(int(quantidade->Text().size()));
        });
        quantidade->onKeyPress([&](int &KeyAscii) {
            if (KeyAscii != 13)
                return;
            KeyAscii = 0;
            linhas << codigo->Text() + "x" + quantidade->Text();
            codigo->setText("");
            quantidade->setText("");
            codigo->SetFocus();
        });
    };
    showActive(form);
    codigo->SetFocus();
    for (const int scans : {1, 2, 5}) {
        SCOPED_TRACE(scans);
        linhas.clear();
        QStringList esperadas;
        showNotice("Aguardando outro terminal...");
        for (int i = 1; i <= scans; ++i) {
            const QString barra = QString("789100010%1").arg(i, 4, 10, QChar('0'));
            type(barra);
            press(Qt::Key_Return);
            // The last scan's quantity typed over the 1 the lookup put.
            if (i == scans && scans > 1)
                type("3");
            press(Qt::Key_Return);
            esperadas << barra + (i == scans && scans > 1 ? "x3" : "x1");
        }
        EXPECT_TRUE(waitOnNotice(10));
        closeNotice();
        processPosted();
        EXPECT_EQ(linhas, esperadas);
        EXPECT_TRUE(codigo->hasFocus());
        EXPECT_EQ(codigo->Text(), "");
        EXPECT_EQ(typedKeysWaiting(), 0);
    }
    EXPECT_EQ(boxes.beeps(), 0);
}

// Keys kept for a screen unloaded or hidden before they reached it are
// dropped, with the beep and the sentence of a failed wait, and hold back
// nothing typed for another window: the next wait's keys reach the main
// window, and the screen shown again gets none of them.
TEST_F(Keys, KeysKeptForAScreenUnloadedMeanwhileAreDroppedAndHoldNothingBack)
{
    for (const bool unload : {true, false}) {
        SCOPED_TRACE(unload ? "unloaded" : "hidden");
        TestForm principal;
        TextBox *txtPrincipal = nullptr;
        principal.design = [&](TestForm &f) { txtPrincipal = f.add(new TextBox(&f, "txtPrincipal")); };
        showActive(principal);
        PreviewForm p;
        p.txtValor->SetFocus();
        const int beeps = boxes.beeps();
        showNotice("Aguardando outro terminal...");
        type("55");
        EXPECT_TRUE(waitOnNotice(10));
        closeNotice();
        // The handler that waited closes the screen before the keys go.
        if (unload)
            p.form.Unload();
        else
            p.form.Hide();
        activate(&principal);
        processPosted();
        EXPECT_EQ(typedKeysWaiting(), 0);
        EXPECT_EQ(boxes.beeps(), beeps + 1);
        EXPECT_EQ(droppedKeysNote(), kDropped);

        txtPrincipal->SetFocus();
        showNotice("Aguardando outro terminal...");
        type("77");
        EXPECT_TRUE(waitOnNotice(10));
        closeNotice();
        processPosted();
        EXPECT_EQ(txtPrincipal->Text(), "77");
        EXPECT_EQ(typedKeysWaiting(), 0);

        showActive(p.form);
        p.txtValor->SetFocus();
        processPosted();
        EXPECT_EQ(p.txtValor->Text(), "");
        EXPECT_EQ(p.controlKeys, QList<int>());
        EXPECT_EQ(boxes.beeps(), beeps + 1);
        EXPECT_EQ(droppedKeysNote(), "");
    }
}

// A kept key that opens a box (the program's own, modal): the box has the
// keyboard at once, the keys still kept wait and answer nothing in it, and a
// key typed at the box is the box's; once it closes and its window has the
// keyboard again, the kept keys reach that window's focus, in order.
TEST_F(Keys, KeptKeysWaitBehindABoxAKeptKeyOpensAndGoOnAfterIt)
{
    PreviewForm p;
    p.txtValor->SetFocus();
    RealBoxes real;
    int boxes = 0;
    bool keptWaited = false;
    p.txtValor->onKeyPress([&](int &KeyAscii) {
        p.controlKeys << KeyAscii;
        if (KeyAscii == 13 && boxes++ == 0)
            MsgBox("Código de barra não encontrado");
    });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        watch.stop();
        // What the event loop holds goes first: the kept keys would.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        keptWaited = box->isVisible() && typedKeysWaiting() == 5 && QApplication::activeWindow() == box;
        type("9");
        EXPECT_EQ(typedKeysWaiting(), 5);
        press(Qt::Key_Return);
        if (box->isVisible()) {
            ADD_FAILURE() << "Enter did not answer the box";
            box->buttons().constFirst()->click();
        }
    });
    watch.start(0);
    showNotice("Aguardando outro terminal...");
    type("1");
    press(Qt::Key_Return);
    type("23");
    EXPECT_TRUE(waitOnNotice(10));
    closeNotice();
    processPosted();
    EXPECT_TRUE(keptWaited);
    EXPECT_EQ(boxes, 1);
    // The form has the keyboard back (offscreen, no window manager gives it).
    if (!p.form.isActiveWindow())
        activate(&p.form);
    processPosted();
    EXPECT_EQ(p.txtValor->Text(), "123");
    EXPECT_EQ(p.controlKeys, asciiOf("1\r23"));
    EXPECT_EQ(typedKeysWaiting(), 0);
}

// An Alt combination types nothing into a text box (it is a command, seen by
// KeyDown and KeyUp), and a key a control leaves unused is not the form's a
// second time while no window has the keyboard (a box just closed).
TEST_F(Keys, AnAltCombinationTypesNothingAndAnUnusedKeyReachesTheFormOnce)
{
    PreviewForm p;
    p.txtValor->SetFocus();
    press(Qt::Key_O, Qt::AltModifier, "o");
    EXPECT_EQ(p.txtValor->Text(), "");
    EXPECT_EQ(p.keyDowns, 1);
    EXPECT_EQ(p.keyUps, 1);
    p.form.log.clear();
    QWidget other;
    other.show();
    activate(&other);
    other.hide();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(p.txtValor, &enter);
    EXPECT_EQ(p.form.log.filter("Form KeyPress"), QStringList{"Form KeyPress 13"});
}

// A key acts only in the window it was typed in: the release of a key whose
// press closed its window is nobody's in the window behind (the sales screen
// acts on released keys), and the release of a key whose press opened a
// window in front is nobody's there; a key pressed and released in one
// window is that window's whole.
TEST_F(Keys, AKeysReleaseActsOnlyInTheWindowItWasPressedIn)
{
    PreviewForm tela;
    {
        PreviewForm dialogo;
        dialogo.txtValor->onKeyDown([&dialogo](int &KeyCode, int) {
            if (KeyCode == vbKeyF1 + 1)
                dialogo.form.Unload();
        });
        QTest::keyPress(dialogo.txtValor, Qt::Key_F2);
        ASSERT_FALSE(dialogo.form.isLoaded());
        activate(&tela.form);
        tela.txtValor->SetFocus();
        ASSERT_EQ(QApplication::focusWidget(), tela.txtValor);
        QTest::keyRelease(tela.txtValor, Qt::Key_F2);
        EXPECT_EQ(tela.keyUps, 0);
        EXPECT_EQ(dialogo.keyUps, 0);
    }

    PreviewForm outro;
    tela.txtValor->onKeyDown([&outro](int &KeyCode, int) {
        if (KeyCode == vbKeyReturn)
            showActive(outro.form);
    });
    activate(&tela.form);
    tela.txtValor->SetFocus();
    QTest::keyPress(tela.txtValor, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), outro.txtValor);
    QTest::keyRelease(outro.txtValor, Qt::Key_Return);
    EXPECT_EQ(outro.keyUps, 0);
    EXPECT_EQ(tela.keyUps, 0);

    // Pressed and released where it was typed: the key is the window's.
    QTest::keyClick(outro.txtValor, Qt::Key_F3);
    EXPECT_EQ(outro.keyUps, 1);
    activate(&tela.form);
    tela.txtValor->SetFocus();
    QTest::keyClick(tela.txtValor, Qt::Key_F3);
    EXPECT_EQ(tela.keyUps, 1);
}

// A key held down acts only in the window it was pressed in, its repeats
// included, until its real release: the auto-repeat's presses and releases
// that reach the window behind once the press closed its dialog (F2, Enter,
// a letter), or the window the press opened in front, are nobody's there: no
// key events, no character typed, no shortcut. A repeat handed to the window
// its press hid (the display not done moving the keyboard) is not moved to
// the front either. Held in its own window the key repeats as before.
TEST_F(Keys, AHeldKeysRepeatsActOnlyInTheWindowItWasPressedIn)
{
    PreviewForm tela;
    int atalhos = 0;
    QShortcut atalho(QKeySequence(Qt::Key_F2), &tela.form);
    QObject::connect(&atalho, &QShortcut::activated, [&atalhos] { ++atalhos; });
    const auto nada = [&](const char *onde) {
        processPosted();
        EXPECT_EQ(tela.form.log.filter("Form Key"), QStringList()) << onde;
        EXPECT_EQ(tela.keyDowns, 0) << onde;
        EXPECT_EQ(tela.keyUps, 0) << onde;
        EXPECT_EQ(tela.controlKeys, QList<int>()) << onde;
        EXPECT_EQ(tela.txtValor->Text(), "") << onde;
        EXPECT_EQ(atalhos, 0) << onde;
    };
    const struct {
        Qt::Key key;
        const char *text;
        int keyCode;
    } fechadas[] = {{Qt::Key_F2, "", vbKeyF1 + 1}, {Qt::Key_Return, "\r", vbKeyReturn}, {Qt::Key_A, "a", 'A'}};
    for (const auto &c : fechadas) {
        PreviewForm dialogo;
        dialogo.txtValor->onKeyDown([&dialogo, &c](int &KeyCode, int) {
            if (KeyCode == c.keyCode) {
                KeyCode = 0;
                dialogo.form.Unload();
            }
        });
        keyDown(c.key, c.text);
        ASSERT_FALSE(dialogo.form.isLoaded());
        activate(&tela.form);
        tela.txtValor->SetFocus();
        tela.form.log.clear();
        autoRepeat(c.key, c.text, 3);
        keyUp(c.key, c.text);
        nada(c.text);
    }

    // A repeat handed to the window its press hid goes nowhere.
    {
        PreviewForm escondido;
        escondido.txtValor->onKeyDown([&escondido](int &KeyCode, int) {
            if (KeyCode == vbKeyF1 + 1) {
                KeyCode = 0;
                escondido.form.Hide();
            }
        });
        keyDown(Qt::Key_F2);
        ASSERT_FALSE(escondido.form.isVisible());
        activate(&tela.form);
        tela.txtValor->SetFocus();
        for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
            QKeyEvent repeticao(type, Qt::Key_F2, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(escondido.txtValor, &repeticao);
        }
        keyUp(Qt::Key_F2);
        nada("escondido");
    }

    // Its press opened a window in front: the repeats are not that one's.
    {
        PreviewForm outro;
        tela.txtValor->onKeyDown([&outro](int &KeyCode, int) {
            if (KeyCode == vbKeyReturn) {
                KeyCode = 0;
                showActive(outro.form);
            }
        });
        activate(&tela.form);
        tela.txtValor->SetFocus();
        keyDown(Qt::Key_Return, "\r");
        ASSERT_EQ(QApplication::activeWindow(), &outro.form);
        outro.txtValor->SetFocus();
        autoRepeat(Qt::Key_Return, "\r", 3);
        keyUp(Qt::Key_Return, "\r");
        processPosted();
        EXPECT_EQ(outro.form.log.filter("Form Key"), QStringList());
        EXPECT_EQ(outro.keyDowns, 0);
        EXPECT_EQ(outro.keyUps, 0);
    }

    // Held where it was pressed, it repeats there.
    activate(&tela.form);
    tela.txtValor->SetFocus();
    ASSERT_EQ(atalhos, 0);
    keyDown(Qt::Key_F2);
    EXPECT_EQ(atalhos, 1);
    autoRepeat(Qt::Key_F2, QString(), 2);
    keyUp(Qt::Key_F2);
    EXPECT_EQ(atalhos, 3);
    keyDown(Qt::Key_B, "b");
    autoRepeat(Qt::Key_B, "b", 2);
    keyUp(Qt::Key_B, "b");
    EXPECT_EQ(tela.txtValor->Text(), "bbb");
}

// On a loaded machine the toolkit may read an auto-repeat's release before
// its press has come, and hand both on as a key let go and pressed again: a
// keyboard's press with the time stamp of the key's last release is a repeat
// all the same, and acts only where the key was pressed. A press of another
// time is a key pressed anew and acts where it is.
TEST_F(Keys, ARepeatToldAsAKeyLetGoAndPressedAgainIsStillARepeat)
{
    PreviewForm tela;
    const auto tecla = [](QEvent::Type type, quint64 tempo) {
        QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, 36, 0xff0d, 0, "\r");
        e.setTimestamp(tempo);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &e);
    };
    {
        PreviewForm dialogo;
        dialogo.txtValor->onKeyDown([&dialogo](int &KeyCode, int) {
            if (KeyCode == vbKeyReturn) {
                KeyCode = 0;
                dialogo.form.Unload();
            }
        });
        dialogo.txtValor->SetFocus();
        tecla(QEvent::KeyPress, 100);
        ASSERT_FALSE(dialogo.form.isLoaded());
    }
    activate(&tela.form);
    tela.txtValor->SetFocus();
    tela.form.log.clear();
    for (const quint64 tempo : {760, 800, 840}) {
        tecla(QEvent::KeyRelease, tempo);
        tecla(QEvent::KeyPress, tempo);
    }
    tecla(QEvent::KeyRelease, 900);
    processPosted();
    EXPECT_EQ(tela.form.log.filter("Form Key"), QStringList());
    EXPECT_EQ(tela.keyDowns, 0);
    EXPECT_EQ(tela.keyUps, 0);

    // Pressed anew, and held, in the window in front: its own.
    tecla(QEvent::KeyPress, 1000);
    tecla(QEvent::KeyRelease, 1660);
    tecla(QEvent::KeyPress, 1660);
    tecla(QEvent::KeyRelease, 1700);
    processPosted();
    EXPECT_EQ(tela.form.log.filter("Form Key"), QStringList({"Form KeyPress 13", "Form KeyPress 13"}));
    EXPECT_EQ(tela.keyDowns, 2);
}
