/*
 * Checks how LmFMT turns values into SQL literals, watches over the regional symbol pair, filters
 * keystrokes in typed boxes, completes combos and clears forms. The tests on Formats call the
 * routines directly, while those on Teclas mostly send keys to a shown form and read the box after
 * each one. They share three pieces of global state: the current regional pair, the pair LmFMT has
 * kept, and gTipoBanco. Changing the pair without making LmFMT forget the kept one ends the
 * program, so the fixture resets them together before and after each test.
 */
#include "FormsDeTeste.h"

#include "common/Globals.h"
#include "common/LmFMT.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Regional.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace platform;
using forms::ScriptedBoxes;

namespace {

// Each test starts with no regional pair kept, the Brazilian pair and the
// Firebird kind.
class Formats : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The closing messages quote this title, and their boxes carry it.
        vb::App::setTitle("BORVANTE");
        vb::Regional::useBrazilian();
        LmFMT::testing::esqueceConfigWin();
        gTipoBanco = "FIRE";
    }
    void TearDown() override
    {
        // This state outlives the fixture; an American pair left behind would change how later
        // tests read numbers and dates.
        vb::Regional::useBrazilian();
        LmFMT::testing::esqueceConfigWin();
        gTipoBanco = "FIRE";
    }
};

// A Variant lets texts, numbers and dates share one table. Blanks in literal count in the
// comparison.
struct LiteralCase {
    vb::Variant valor;
    const char *tipo;
    const char *literal;
};

void expectLiterals(std::initializer_list<LiteralCase> cases)
{
    for (const LiteralCase &c : cases)
        EXPECT_EQ(LmFMT::ConverteSQL(c.valor, c.tipo), QString::fromUtf8(c.literal))
            << c.tipo << " " << c.valor.text().toStdString();
}

} // namespace

// Number literals always use a point, no grouping and no zero before it. A leading blank holds the
// place of the sign, so "1.234,56" gives " 1234.56", 0.5 gives " .5" and -2 gives "-2". Fifteen
// digits are written in full, while 1e16 becomes " 1E+16".
TEST_F(Formats, ConverteSQLWritesTheLiteralOfEachClass)
{
    ScriptedBoxes boxes;
    const char *codigos[] = {"CH", "VC", "CM", "DT", "SD", "DH", "MO", "SM", "IN", "SI", "TI", "FL", "RE"};
    for (const char *tipo : codigos) {
        // Null, a null string, blanks and an empty Variant all give the bare word Null, without
        // quotes, under all thirteen codes.
        EXPECT_EQ(LmFMT::ConverteSQL(vb::Variant::null(), tipo), "Null") << tipo;
        EXPECT_EQ(LmFMT::ConverteSQL(QString(), tipo), "Null") << tipo;
        EXPECT_EQ(LmFMT::ConverteSQL("   ", tipo), "Null") << tipo;
        EXPECT_EQ(LmFMT::ConverteSQL(vb::Variant(), tipo), "Null") << tipo;
    }
    // Quotes inside a text are doubled, so two of them become four plus the enclosing pair. A mask
    // holding nothing but punctuation gives '' and not Null, because it is not blank before its
    // marks are removed. Dates are read day first and written month first: "5/3/2024" becomes
    // '03/05/2024'. DT drops a time; DH writes its parts without padding, 9:5:0, and supplies
    // 0:0:0 when there is none.
    expectLiterals({
        {"O'Brien", "CH", "'O''Brien'"},
        {"''", "CH", "''''''"},
        {"  Caixa Econômica  ", "VC", "'Caixa Econômica'"},
        {"123.456.789-01", "CM", "'12345678901'"},
        {"   .   .   -  ", "CM", "''"},
        {"12.345-678", "CM", "'12345678'"},
        {"25/12/2024", "DT", "'12/25/2024'"},
        {"5/3/2024", "SD", "'03/05/2024'"},
        {QDate(2024, 3, 5), "DT", "'03/05/2024'"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 30)), "DT", "'03/05/2024'"},
        {"25/12/2024 09:05:00", "DH", "'12/25/2024 9:5:0'"},
        {"25/12/2024", "DH", "'12/25/2024 0:0:0'"},
        {QDateTime(QDate(2024, 1, 2), QTime(9, 15, 0)), "DH", "'01/02/2024 9:15:0'"},
        {"1.234,56", "MO", " 1234.56"},
        {0.5, "FL", " .5"},
        {-2, "IN", "-2"},
        {"0", "SI", " 0"},
        {"-0,25", "RE", "-.25"},
        {1e16, "FL", " 1E+16"},
        {123456789012345.0, "FL", " 123456789012345"},
        {"7", "TI", " 7"},
        {" 12 ", "SM", " 12"},
    });
    // Jet writes dates between "#".
    gTipoBanco = "Acess";
    // Only the delimiter changes; the order of month and day and the time stay as above.
    expectLiterals({
        {"25/12/2024", "DT", "#12/25/2024#"},
        {"25/12/2024", "SD", "#12/25/2024#"},
        {"25/12/2024 23:59:58", "DH", "#12/25/2024 23:59:58#"},
    });
    // Only "Acess" exactly.
    gTipoBanco = "ACESS";
    expectLiterals({{"25/12/2024", "DT", "'12/25/2024'"}});
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Formats, ConverteSQLUnderTheAmericanPair)
{
    // Input is now read with the symbols swapped and the month first, yet the literals match the
    // Brazilian ones. SetUp made LmFMT forget its pair, so the masked document keeps the American
    // one instead of seeing a change.
    vb::Regional::useAmerican();
    expectLiterals({
        {"1,234.56", "MO", " 1234.56"},
        {0.5, "FL", " .5"},
        {"-2", "IN", "-2"},
        {"12/25/2024", "DT", "'12/25/2024'"},
        {"12/25/2024 09:05:00", "DH", "'12/25/2024 9:5:0'"},
        {QDate(2024, 3, 5), "DT", "'03/05/2024'"},
        {"123.456.789-01", "CM", "'12345678901'"},
        {"O'Brien", "CH", "'O''Brien'"},
    });
}

TEST_F(Formats, ConverteSQLRefusesUnknownCodesAndUnreadableValues)
{
    ScriptedBoxes boxes;
    const QString aviso = "O Tipo de Dado informado à função ConverteSQL não é válido!";
    // Null is tried as well, to show that the code is checked before the value: a bad code gives
    // an empty string and the warning, never "Null". Codes are case-sensitive, so "ch" is refused.
    for (const vb::Variant &valor : {vb::Variant("Caixa"), vb::Variant::null()}) {
        for (const char *tipo : {"ch", "VL", "", "C"}) {
            boxes.answer(forms::vbOK, aviso);
            EXPECT_EQ(LmFMT::ConverteSQL(valor, tipo), "") << tipo;
        }
    }
    // Two values times four codes; the count also shows that no beep is recorded here.
    ASSERT_EQ(boxes.boxes().size(), 8u);
    for (const forms::BoxRecord &box : boxes.boxes()) {
        EXPECT_EQ(box.text, aviso);
        EXPECT_EQ(box.icon, forms::vbExclamation);
        EXPECT_EQ(box.buttons, forms::vbOKOnly);
    }

    struct Bad {
        const char *texto;
        const char *tipo;
    };
    // Unreadable values raise an error to the caller instead of showing a box. "12a" is not cut to
    // 12, and 31 February is not moved to another day.
    for (const Bad &c : {Bad{"abc", "FL"}, Bad{"12a", "IN"}, Bad{"31/02/2024", "DT"}, Bad{"ontem", "DH"}}) {
        try {
            LmFMT::ConverteSQL(c.texto, c.tipo);
            ADD_FAILURE() << c.texto << " converted";
        } catch (const vb::Error &e) {
            EXPECT_EQ(e.Number, vb::err::TypeMismatch) << c.texto;
        }
    }
}

TEST_F(Formats, DesformataDadoKeepsDigitsOnlyForMaskedDocuments)
{
    EXPECT_EQ(LmFMT::DesformataDado("123.456.789-01", "CM"), "12345678901");
    // Under CM the letter and the blank go as well as the marks, leaving fourteen digits. Under
    // the other codes tried, the text comes back untouched.
    EXPECT_EQ(LmFMT::DesformataDado("12.345.678/0001-99 x", "CM"), "12345678000199");
    EXPECT_EQ(LmFMT::DesformataDado("   .   .   -  ", "CM"), "");
    EXPECT_EQ(LmFMT::DesformataDado("123.456.789-01", "CH"), "123.456.789-01");
    EXPECT_EQ(LmFMT::DesformataDado("1.234,56", "FL"), "1.234,56");
    EXPECT_EQ(LmFMT::DesformataDado("", "CM"), "");
    EXPECT_EQ(LmFMT::DesformataDado("", "CH"), "");
}

TEST_F(Formats, RetornaConfigWinKeepsTheFirstSupportedPair)
{
    ScriptedBoxes boxes;
    forms::ExpectEnd fim;
    EXPECT_EQ(LmFMT::RetornaConfigWin(), 1);
    // The second call compares with the pair kept by the first and, finding it the same, gives the
    // same answer.
    EXPECT_EQ(LmFMT::RetornaConfigWin(), 1);
    // Without forgetting first, the switch below would count as a change and end the program.
    LmFMT::testing::esqueceConfigWin();
    vb::Regional::useAmerican();
    EXPECT_EQ(LmFMT::RetornaConfigWin(), 2);
    EXPECT_EQ(fim.calls, 0);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Formats, RetornaConfigWinEndsTheProgramOnOtherPairs)
{
    const QString inconsistente =
        "As informações para \"Símbolo Decimal\" e para \"Símbolo de Agrupamento de Dígitos\", na Opção "
        "\"Configurações Regionais\" do seu PAINEL DE CONTROLE, não estão Consistentes. Isto pode provocar "
        "instabilidade no Sistema. O \"BORVANTE\" Será Fechado, podendo ser Reinicializado em seguida!";
    // None of these is comma with point or point with comma; the second uses one symbol for both
    // purposes.
    for (const auto &[decimal, agrupamento] : {std::pair{',', ' '}, std::pair{'.', '.'}, std::pair{',', '\''}}) {
        ScriptedBoxes boxes;
        forms::ExpectEnd fim;
        // Each pair has to be judged as a first reading, to get the message about inconsistent
        // symbols and not the one about a change.
        LmFMT::testing::esqueceConfigWin();
        vb::Regional::setSymbols(decimal, agrupamento);
        boxes.answer(forms::vbOK);
        // Ending the program surfaces here as an exception, so the test can go on to check the box
        // shown before it.
        EXPECT_THROW(LmFMT::RetornaConfigWin(), vb::EndCalled);
        EXPECT_EQ(fim.calls, 1);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, inconsistente);
        EXPECT_EQ(boxes.boxes()[0].title, "BORVANTE");
        EXPECT_EQ(boxes.boxes()[0].icon, forms::vbExclamation);
        EXPECT_EQ(boxes.boxes()[0].buttons, forms::vbOKOnly);
    }
}

TEST_F(Formats, RetornaConfigWinEndsTheProgramWhenThePairChanges)
{
    ScriptedBoxes boxes;
    forms::ExpectEnd fim;
    EXPECT_EQ(LmFMT::RetornaConfigWin(), 1);
    // The American pair is supported in itself; what ends the program is that it differs from the
    // one already kept.
    vb::Regional::useAmerican();
    boxes.answer(forms::vbOK);
    EXPECT_THROW(LmFMT::RetornaConfigWin(), vb::EndCalled);
    EXPECT_EQ(fim.calls, 1);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              "Foram detectadas alterações no \"Símbolo Decimal\" ou no \"Símbolo de Agrupamento de Dígitos\", "
              "após a inicialização deste Sistema. Este procedimento pode provocar instabilidade no Sistema. "
              "O \"BORVANTE\" Será Fechado, podendo ser Reinicializado em seguida!");
    EXPECT_EQ(boxes.boxes()[0].title, "BORVANTE");
    EXPECT_EQ(boxes.boxes()[0].icon, forms::vbExclamation);

    // Every masked-document literal asks again, so a changed pair stops a save too.
    boxes.answer(forms::vbOK, "Foram detectadas alterações");
    // The failed check did not adopt the new pair: the Brazilian one is still kept, so asking
    // again fails again.
    EXPECT_THROW(LmFMT::ConverteSQL("123.456.789-01", "CM"), vb::EndCalled);
}

// ---- Keystrokes, on a form of one box per input type ---------------------------------

namespace {

class Teclas : public Formats {
protected:
    void SetUp() override
    {
        // Comes first, so the form opens under the Brazilian pair.
        Formats::SetUp();
        forms::showActive(form);
    }
    void TearDown() override
    {
        // Events still posted by the form are run before the base class resets the shared state.
        form.Unload();
        forms::processPosted();
        Formats::TearDown();
    }
    // Types each key into the box (keys it sends arrive before the next one)
    // and gives the box's text after each key.
    QStringList digita(forms::TextControl *caixa, const QString &teclas)
    {
        QWidget *w = dynamic_cast<QWidget *>(caixa);
        // Focus moves only when it is elsewhere, so a second call goes on typing where the first
        // one stopped.
        if (QApplication::focusWidget() != w)
            dynamic_cast<forms::Control *>(caixa)->SetFocus();
        QStringList textos;
        for (const QChar c : teclas) {
            // A backspace in the string is sent as the Backspace key itself; other characters are
            // typed.
            if (c == '\b')
                forms::press(Qt::Key_Backspace, Qt::NoModifier, "\b");
            else
                forms::type(QString(c));
            forms::processPosted();
            textos << caixa->Text();
        }
        return textos;
    }
    // Starts again from text, with the caret at caret (the end when -1).
    void poe(forms::TextControl *caixa, const QString &texto, int caret = -1)
    {
        // The text goes in before the caret, whose position refers to the new text.
        caixa->setText(texto);
        caixa->setSelStart(caret < 0 ? int(texto.size()) : caret);
    }

    // Declared before form and therefore destroyed after it, so the script outlives the form.
    ScriptedBoxes boxes;
    teste::FrmTesteTeclas form;
};

} // namespace

TEST_F(Teclas, DecimalBoxGroupsAsYouTypeAndKeepsOneSeparator)
{
    forms::TextBox *nu = form.txtNU;
    // A separator typed into an empty box gets a zero in front. The point key works as the comma
    // does.
    EXPECT_EQ(digita(nu, ","), QStringList{"0,"});
    poe(nu, "");
    EXPECT_EQ(digita(nu, "."), QStringList{"0,"});
    poe(nu, "");
    EXPECT_EQ(digita(nu, "1234"), (QStringList{"1", "12", "123", "1.234"}));
    EXPECT_EQ(nu->SelStart(), 5);
    // Two decimals at most: the 7 is dropped.
    EXPECT_EQ(digita(nu, ",567"), (QStringList{"1.234,", "1.234,5", "1.234,56", "1.234,56"}));
    // A second separator, wherever the caret stands.
    poe(nu, "1.234,56", 1);
    EXPECT_EQ(digita(nu, ",."), (QStringList{"1.234,56", "1.234,56"}));
    // Backspace passes and re-formats nothing.
    poe(nu, "1.234,56");
    EXPECT_EQ(digita(nu, "\b\b\b"), (QStringList{"1.234,5", "1.234,", "1.234"}));
    // The next digit regroups the whole text: 1.234 and a 5 give 12.345.
    EXPECT_EQ(digita(nu, "5"), QStringList{"12.345"});
    // Sixteen characters at most, but the grouping may add two at once.
    poe(nu, "");
    EXPECT_EQ(digita(nu, "1234567890123").last(), "1.234.567.890.123");
    EXPECT_EQ(digita(nu, "4"), QStringList{"1.234.567.890.123"});
    // Signs only into an empty box; the separator after a lone sign or in
    // front of the digits keeps its place.
    poe(nu, "");
    EXPECT_EQ(digita(nu, "-,5-"), (QStringList{"-", "-,", "-,5", "-,5"}));
    poe(nu, "123", 0);
    // The comma lands before the digits, giving ",123"; formatting adds the zero and cuts to two
    // decimals, so the 3 is lost.
    EXPECT_EQ(digita(nu, ","), QStringList{"0,12"});
    // A zero after the sign keeps it: the amount stays below zero.
    poe(nu, "");
    EXPECT_EQ(digita(nu, "-0,01"), (QStringList{"-", "-0", "-0,", "-0,0", "-0,01"}));
    poe(nu, "");
    // A zero after the sign gives way once another digit follows it directly; before a separator,
    // as above, it stays.
    EXPECT_EQ(digita(nu, "-05"), (QStringList{"-", "-0", "-5"}));
    // Letters never.
    poe(nu, "12");
    EXPECT_EQ(digita(nu, "a "), (QStringList{"12", "12"}));
}

TEST_F(Teclas, DecimalSeparatorFollowsTheRegionalPair)
{
    vb::Regional::useAmerican();
    // The comma key still means the decimal separator, but it is written as a point, and the comma
    // now groups the thousands.
    EXPECT_EQ(digita(form.txtNU, "1234,5").last(), "1,234.5");
    poe(form.txtNU, "");
    EXPECT_EQ(digita(form.txtNU, ","), QStringList{"0."});
    EXPECT_EQ(digita(form.txtNMenos, "1,5."), (QStringList{"1", "1.", "1.5", "1.5"}));
}

TEST_F(Teclas, NonNegativeDecimals)
{
    forms::TextBox *mais = form.txtNMais;   // C(N+0070000.00)
    EXPECT_EQ(digita(mais, "."), QStringList{"0,"});
    poe(mais, "");
    // Both signs are refused, the leading zero gives way to the 1, and the separator is accepted
    // once.
    EXPECT_EQ(digita(mais, "0-+12,57"), (QStringList{"0", "0", "0", "1", "12", "12,", "12,5", "12,57"}));
    EXPECT_EQ(mais->Text(), "12,57");
    poe(mais, "1234,56");
    EXPECT_EQ(digita(mais, "7"), QStringList{"1234,56"});   // seven characters

    forms::TextBox *menos = form.txtNMenos;   // C(N-006): no mask, the key itself goes in
    EXPECT_EQ(digita(menos, "1.5,-"), (QStringList{"1", "1,", "1,5", "1,5", "1,5"}));
    poe(menos, "");
    EXPECT_EQ(digita(menos, ","), QStringList{"0,"});
    poe(menos, "12,345");
    // "12,345" already fills the six characters, so the key is refused.
    EXPECT_EQ(digita(menos, "6"), QStringList{"12,345"});
}

TEST_F(Teclas, WholeNumberBoxes)
{
    forms::TextBox *mais = form.txtIMais;   // C(I+0040000)
    // A second zero adds nothing, and the 1 replaces the first.
    EXPECT_EQ(digita(mais, "0012"), (QStringList{"0", "0", "1", "12"}));
    EXPECT_EQ(digita(mais, "345"), (QStringList{"123", "1234", "1234"}));
    EXPECT_EQ(digita(mais, "a-+,"), (QStringList{"1234", "1234", "1234", "1234"}));

    forms::TextBox *in = form.txtIN;   // C(IN0050000)
    EXPECT_EQ(digita(in, "-5-"), (QStringList{"-", "-5", "-5"}));
    in->setSelStart(0);
    // With the whole "-5" selected the box counts as empty, so a sign is accepted and replaces it.
    in->setSelLength(2);
    EXPECT_EQ(digita(in, "-"), QStringList{"-"});
    poe(in, "");
    // A plus may start the number but disappears with the first digit, while a minus stays.
    EXPECT_EQ(digita(in, "+5"), (QStringList{"+", "5"}));
    poe(in, "");
    EXPECT_EQ(digita(in, "-07"), (QStringList{"-", "-0", "-7"}));
    // A sign takes no place of the maximum.
    poe(in, "");
    EXPECT_EQ(digita(in, "-123456").last(), "-1234");

    EXPECT_EQ(digita(form.txtIMenos, "12-3a4"), (QStringList{"1", "12", "12", "123", "123", "123"}));
}

TEST_F(Teclas, DocumentDateTextAndFreeBoxes)
{
    forms::TextBox *cpf = form.txtCPF;   // C(CM011@@@.@@@.@@@-@@)
    // The point arrives with the fourth digit, not after the third. The limit of eleven counts
    // digits and not mask characters, so the finished text has fourteen.
    EXPECT_EQ(digita(cpf, "1234"), (QStringList{"1", "12", "123", "123.4"}));
    EXPECT_EQ(digita(cpf, "5678901").last(), "123.456.789-01");
    EXPECT_EQ(digita(cpf, "2a"), (QStringList{"123.456.789-01", "123.456.789-01"}));
    EXPECT_EQ(digita(cpf, "\b"), QStringList{"123.456.789-0"});

    forms::TextBox *data = form.txtData;   // C(DT008DD/MM/YYYY)
    EXPECT_EQ(digita(data, "311219879"), (QStringList{"3", "31", "31/1", "31/12", "31/12/1", "31/12/19", "31/12/198",
                                                      "31/12/1987", "31/12/1987"}));
    poe(data, "");
    // The user's own slash is refused like a letter, since the mask supplies it.
    EXPECT_EQ(digita(data, "a/5"), (QStringList{"", "", "5"}));
    data->setSelStart(0);
    data->setSelLength(1);
    // A selected digit is replaced, not added to.
    EXPECT_EQ(digita(data, "7"), QStringList{"7"});

    forms::TextBox *nome = form.txtNome;   // C(CH040)
    EXPECT_EQ(digita(nome, QString(40, 'x') + "y").last(), QString(40, 'x'));
    poe(nome, QString(45, 'z'));   // pasted or loaded longer: it stays, nothing more goes in
    EXPECT_EQ(digita(nome, "a"), QStringList{QString(45, 'z')});
    poe(nome, QString(39, 'z'));
    EXPECT_EQ(digita(nome, "ab"), (QStringList{QString(39, 'z') + "a", QString(39, 'z') + "a"}));

    // Twenty-five characters are simply a sample length; none of them may be refused.
    EXPECT_EQ(digita(form.txtUsuario, QString(25, 'u')).last(), QString(25, 'u'));   // VC: no limit
    EXPECT_EQ(digita(form.txtLivre, "a1-,.").last(), "a1-,.");                     // no C section
    EXPECT_TRUE(boxes.boxes().empty());
}

// A locked box shows its value; no key changes it, whatever its type
// (the re-formatting boxes write their text themselves).
TEST_F(Teclas, LockedBoxesTakeNoKeys)
{
    struct Caso {
        forms::TextBox *caixa;
        QString texto;
    };
    for (const Caso &c : {Caso{form.txtNU, "1.234,56"}, Caso{form.txtNMais, "12,5"}, Caso{form.txtIN, "-12"},
                          Caso{form.txtCPF, "123.4"}, Caso{form.txtData, "31/12"}, Caso{form.txtNome, "ab"},
                          Caso{form.txtLivre, "x"}}) {
        SCOPED_TRACE(c.caixa->objectName().toStdString());
        poe(c.caixa, c.texto);
        c.caixa->setLocked(true);
        EXPECT_EQ(digita(c.caixa, "5,").last(), c.texto);
        // Code can still set the text of a locked box. The caret moves to the front because a key
        // there takes another path than one at the end.
        poe(c.caixa, c.texto, 0);
        EXPECT_EQ(digita(c.caixa, "7").last(), c.texto);
        c.caixa->setLocked(false);
        // Proves that the lock refused the key: the same digit at the same caret changes the text
        // once the box is unlocked.
        EXPECT_NE(digita(c.caixa, "7").last(), c.texto);   // the same box unlocked takes it
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Teclas, ActionAtTheMaximum)
{
    forms::TextBox *nome = form.txtNome;
    nome->SetFocus();
    poe(nome, QString(40, 'x'));
    // Called directly, so the result is visible: 0 means the key is dropped. Without a third
    // argument this happens silently, and an unlisted action such as 7 behaves the same.
    EXPECT_EQ(LmFMT::FormataKeyPress(nome, 'y'), 0);
    EXPECT_EQ(LmFMT::FormataKeyPress(nome, 'y', 7), 0);
    EXPECT_TRUE(boxes.boxes().empty());

    boxes.answer(forms::vbOK);
    // This action refuses the key too, but tells the user why.
    EXPECT_EQ(LmFMT::FormataKeyPress(nome, 'y', LmFMT::RecusaEAvisa), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Numero de caracteres digitado excede o permitido!");
    EXPECT_EQ(boxes.boxes()[0].icon, forms::vbExclamation);

    EXPECT_EQ(LmFMT::FormataKeyPress(nome, 'y', LmFMT::RecusaEAvanca), 0);
    // The move to the next box is posted, so the focus can be checked only after the queue has
    // run.
    forms::processPosted();
    EXPECT_EQ(QApplication::focusWidget(), form.txtUsuario.get());
    EXPECT_EQ(nome->Text(), QString(40, 'x'));
}

TEST_F(Teclas, ComboCompletesOnEnter)
{
    forms::ComboBox *combo = form.cboProduto;
    combo->SetFocus();
    // Case does not matter: "mar" finds Margarina, and Enter replaces the typed part with the
    // item's full text.
    forms::type("mar");
    forms::press(Qt::Key_Return);
    EXPECT_EQ(combo->ListIndex(), 1);
    EXPECT_EQ(combo->Text(), "Margarina");
    combo->setText("");
    forms::type(" MAN");   // a leading blank counts in the length
    forms::press(Qt::Key_Return);
    EXPECT_EQ(combo->ListIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    forms::type("xyz");
    // Text matching no item is cleared on Enter, not left in the box.
    forms::press(Qt::Key_Return);
    EXPECT_EQ(combo->ListIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    // Only editable drop-down combos are completed.
    forms::ComboBox lista(nullptr, "cboLista", forms::ComboBox::DropdownList);
    lista.AddItem("Margarina");
    LmFMT::AutoCompletaCombo(&lista);
    EXPECT_EQ(lista.ListIndex(), -1);
}

TEST_F(Teclas, ClearingRoutines)
{
    form.txtIN->setText("12");
    form.txtNome->setText("Maria");
    form.txtUsuario->setText("adm");
    form.mskFone->setText("3133334444");
    form.cboProduto->setListIndex(1);
    // Confirms that the mask took the digits; otherwise finding the box empty later would prove
    // nothing.
    ASSERT_EQ(form.mskFone->ClipText(), "3133334444");

    // With a name given, txtNome and the phone are cleared, while the two other text boxes keep
    // their contents. An empty name, further down, clears those as well. The combo's choice
    // survives both calls.
    LmFMT::LimpaMascaras(&form, "Fones");
    EXPECT_EQ(form.txtNome->Text(), "");
    EXPECT_EQ(form.mskFone->ClipText(), "");
    // A cleared masked box still displays its mask, so emptiness is judged by ClipText.
    EXPECT_EQ(form.mskFone->FormattedText(), "(  )    -    ");
    EXPECT_EQ(form.txtIN->Text(), "12");
    EXPECT_EQ(form.txtUsuario->Text(), "adm");
    EXPECT_EQ(form.cboProduto->ListIndex(), 1);

    LmFMT::LimpaMascaras(&form, "");
    EXPECT_EQ(form.txtIN->Text(), "");
    EXPECT_EQ(form.txtUsuario->Text(), "");
    EXPECT_EQ(form.cboProduto->ListIndex(), 1);

    form.txtNU->setText("1,5");
    form.mskFone->setText("3133334444");
    // Unlike LimpaMascaras, this also drops the combo's selection.
    LmFMT::LimpaCampos(&form);
    EXPECT_EQ(form.txtNU->Text(), "");
    EXPECT_EQ(form.mskFone->ClipText(), "");
    EXPECT_EQ(form.cboProduto->ListIndex(), -1);
}

TEST_F(Teclas, RetornaTextoFormatadoAndFiltraNumeros)
{
    struct Caso {
        forms::TextBox *caixa;
        const char *texto;
        const char *formatado;
    };
    // The box supplies the format and the text is completed to it: "1234,5" gains grouping and a
    // second decimal, and 12 is padded to "0012", which typing could not produce. Empty text stays
    // empty instead of becoming a zero or a date.
    const Caso casos[] = {
        {form.txtData, "", ""},
        {form.txtData, "5/3/2024", "05/03/2024"},
        {form.txtNU, "1234,5", "1.234,50"},
        {form.txtNU, "", ""},
        {form.txtIMais, "12", "0012"},
        {form.txtCPF, "12345678901", "123.456.789-01"},
        {form.txtNome, "Maria", "Maria"},
        {form.txtLivre, "abc", "abc"},
    };
    for (const Caso &c : casos) {
        c.caixa->setText(c.texto);
        EXPECT_EQ(LmFMT::RetornaTextoFormatado(c.caixa), c.formatado) << c.texto;
    }

    struct Filtro {
        const char *tipo;
        const char *resto;
    };
    // IN keeps digits and signs wherever they stand; I+ and I- keep digits alone. The decimal
    // kinds also keep the comma but lose the point, which groups thousands here. Unlisted codes
    // return the text unchanged.
    for (const Filtro &f : {Filtro{"IN", "+12-34"}, Filtro{"I+", "1234"}, Filtro{"I-", "1234"},
                            Filtro{"NU", "+12-3,4"}, Filtro{"N+", "123,4"}, Filtro{"N-", "123,4"},
                            Filtro{"IX", "+1.2-3,4a"}, Filtro{"CH", "+1.2-3,4a"}, Filtro{"", "+1.2-3,4a"}})
        EXPECT_EQ(LmFMT::FiltraNumeros("+1.2-3,4a", f.tipo), f.resto) << f.tipo;
    vb::Regional::useAmerican();
    // A pair kept while formatting above must not be taken for a change.
    LmFMT::testing::esqueceConfigWin();
    // The roles are now reversed: the point stays as the decimal separator and the comma goes.
    EXPECT_EQ(LmFMT::FiltraNumeros("+1.2-3,4a", "NU"), "+1.2-34");
}
