/*
 * Exercises the date helpers against fixed calendar cases and against text boxes, with the Windows
 * short-date setting, the clock and the message boxes all simulated. The pure calculations are
 * compared by value or by exact text. The typing tests feed keys one at a time to a bare text
 * control, whose text and cursor carry over from call to call, and the later tests use real form
 * controls. The short-date setting is state shared by the tests, so those that depend on it set it
 * before calling a helper. An answer to a warning is queued before the call that raises it, and
 * the recorded boxes are checked afterwards.
 */
#include "common/LmDate.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <gtest/gtest.h>

using namespace platform;
using forms::ScriptedBoxes;

namespace {

// Midnight matters because comparing two QDateTime values includes the time, so a result that kept
// its hour would not equal one of these.
QDateTime dia(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// A date box as the key filter sees it.
struct Caixa : forms::TextControl {
    // Plain fields, so a test can set up a cursor and a selection directly and read back exactly
    // what the filter left.
    QString texto;
    int inicio = 0, selecao = 0;
    QString Text() const override { return texto; }
    // Leaves the cursor where it was, so the cursor positions the tests expect have to come from
    // the filter's own setSelStart calls.
    void setText(const QString &t) override { texto = t; }
    int SelStart() const override { return inicio; }
    // Setting the start collapses the selection. Code that selects through the setters must
    // therefore set the start first and the length second.
    void setSelStart(int s) override
    {
        inicio = s;
        selecao = 0;
    }
    int SelLength() const override { return selecao; }
    void setSelLength(int l) override { selecao = l; }
};

// Tests that change the short-date setting put it back.
class ComFormatoCurto : public ::testing::Test {
protected:
    void SetUp() override { vb::Regional::useBrazilian(); }
    // Runs even when a failed ASSERT leaves the test body early, so a changed format does not
    // reach the next test.
    void TearDown() override { vb::Regional::setShortDateFormat(QString()); }
};

} // namespace

TEST(RetornaProximoMes, SameDayNextMonthClampedToItsEnd)
{
    // The expected text has no leading zeros, and the year moves on after December: 5 December
    // 2020 gives 5/1/2021. 31 January stops at 29 February in 2024 but at 28 in 2023.
    const struct {
        QDateTime data;
        const char *esperado;
    } casos[] = {
        {dia(2024, 1, 31), "29/2/2024"}, {dia(2023, 1, 31), "28/2/2023"}, {dia(2023, 1, 30), "28/2/2023"},
        {dia(2024, 3, 31), "30/4/2024"}, {dia(2024, 5, 31), "30/6/2024"}, {dia(2020, 12, 5), "5/1/2021"},
        {dia(2024, 12, 31), "31/1/2025"}, {dia(2024, 3, 15), "15/4/2024"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LmDate::RetornaProximoMes(c.data, 1).toStdString(), c.esperado);
}

TEST(ValidaData, ADateOfAtLeastEightCharacters)
{
    EXPECT_TRUE(LmDate::ValidaData("1/1/2020"));
    EXPECT_TRUE(LmDate::ValidaData("29/02/2024"));
    EXPECT_FALSE(LmDate::ValidaData("1/1/20"));   // a date, but too short
    // The length counts without the outer spaces: this text has ten characters with them and six
    // without, and is refused.
    EXPECT_FALSE(LmDate::ValidaData("  1/1/20  "));
    // Long enough, but February has no 31st: length alone does not make a date.
    EXPECT_FALSE(LmDate::ValidaData("31/02/2024"));
    EXPECT_FALSE(LmDate::ValidaData("abcdefghij"));
    EXPECT_FALSE(LmDate::ValidaData(""));
}

TEST(MonthEnds, FirstAndLastDays)
{
    EXPECT_EQ(LmDate::RetornaUltimoDiaMes(dia(2000, 2, 10)), dia(2000, 2, 29));
    EXPECT_EQ(LmDate::RetornaUltimoDiaMes(dia(2023, 2, 1)), dia(2023, 2, 28));
    EXPECT_EQ(LmDate::RetornaUltimoDiaMes(dia(2024, 2, 29)), dia(2024, 2, 29));
    EXPECT_EQ(LmDate::RetornaUltimoDiaMes(dia(1900, 2, 3)), dia(1900, 3, 1));   // the 29th carries over
    EXPECT_EQ(LmDate::RetornaUltimoDiaMes(dia(2024, 4, 3)), dia(2024, 4, 30));
    EXPECT_EQ(LmDate::RetornaUltimoDiaMes(dia(2024, 12, 3)), dia(2024, 12, 31));
    // The input is at 15:03 and the expected value at midnight, so the time of day must be dropped
    // along with the day.
    EXPECT_EQ(LmDate::RetornaPrimeiroDiaMes(QDateTime(QDate(2024, 7, 19), QTime(15, 3))), dia(2024, 7, 1));
}

TEST(Names, PortugueseMonthsAndWeekdays)
{
    const char *meses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                           "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(LmDate::RetornaNomeMes(dia(2024, m, 1)).toStdString(), meses[m - 1]);
    // 12 May 2024 is a Sunday.
    const char *semana[] = {"Domingo", "Segunda", "Terça-Feira", "Quarta-Feira", "Quinta-Feira", "Sexta-Feira", "Sábado"};
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(LmDate::RetornaDiaSemana(dia(2024, 5, 12 + d), 1), QString::fromUtf8(semana[d]));
    // With 2 the weekday comes back as a number in text, counted from Sunday as 1, so this
    // Saturday gives 7.
    EXPECT_EQ(LmDate::RetornaDiaSemana(dia(2024, 5, 18), 2), "7");
}

TEST_F(ComFormatoCurto, TheShortDateSettingReadThroughTheProbeDate)
{
    const struct {
        // The digits leave the separators out and the length counts them: dd.mm.yy has 6 digits
        // and 2 separators, so its length is 8. The edit form shows the year with the letter a.
        const char *formato, *mascara, *separador, *digitos, *tamanho, *edicao;
    } casos[] = {
        {"dd/mm/yyyy", "@@/@@/@@@@", "/", "8", "10", "dd/mm/aaaa"},
        {"mm/dd/yyyy", "@@/@@/@@@@", "/", "8", "10", "mm/dd/aaaa"},
        {"yyyy-mm-dd", "@@@@-@@-@@", "-", "8", "10", "aaaa-mm-dd"},
        {"dd.mm.yy", "@@.@@.@@", ".", "6", "8", "dd.mm.aa"},
    };
    ScriptedBoxes boxes;
    for (const auto &c : casos) {
        vb::Regional::setShortDateFormat(c.formato);
        EXPECT_EQ(LmDate::RetornaFormatoData().toStdString(), c.mascara) << c.formato;
        EXPECT_EQ(LmDate::RetornaFormatoData("M").toStdString(), c.mascara) << c.formato;
        EXPECT_EQ(LmDate::RetornaFormatoData("S").toStdString(), c.separador) << c.formato;
        EXPECT_EQ(LmDate::RetornaFormatoData("T").toStdString(), c.digitos) << c.formato;
        EXPECT_EQ(LmDate::RetornaFormatoData("L").toStdString(), c.tamanho) << c.formato;
        EXPECT_EQ(LmDate::RetornaFormatoData("E").toStdString(), c.edicao) << c.formato;
        // An unknown selector gives an empty text without a warning, as the empty box list after
        // the loop confirms.
        EXPECT_EQ(LmDate::RetornaFormatoData("X"), "");
    }
    EXPECT_TRUE(boxes.boxes().empty());

    // No year in the setting: a warning on every call, and nothing to use.
    vb::Regional::setShortDateFormat("dd/mm");
    boxes.answer(forms::vbOK).answer(forms::vbOK);
    EXPECT_EQ(LmDate::RetornaFormatoData("M"), "");
    EXPECT_EQ(LmDate::RetornaFormatoData("L"), "");
    // An ASSERT because the next lines index the list; after a mere EXPECT the test would go on
    // and read an element that may not be there.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "O Formato de Data, informado no Painel de Controle do Windows, não é válido!.");
    EXPECT_EQ(boxes.boxes()[0].icon, forms::vbExclamation);
}

TEST_F(ComFormatoCurto, TypedDigitsFillTheMask)
{
    Caixa caixa;
    const char *vistos[] = {"3", "31", "31/1", "31/12", "31/12/1", "31/12/19", "31/12/198", "31/12/1987"};
    // A separator is written together with the digit that follows it, not after the one before.
    // The third digit turns "31" into "31/1" and moves the cursor from 2 to 4.
    const int cursores[] = {1, 2, 4, 5, 7, 8, 9, 10};
    const QString digitos = "31121987";
    for (int i = 0; i < 8; ++i) {
        // Zero tells the caller to drop the key: the filter has already written the digit into the
        // box, and letting the key through would type it twice.
        EXPECT_EQ(LmDate::FiltraTeclaData(caixa, digitos.at(i).unicode()), 0);
        EXPECT_EQ(caixa.texto.toStdString(), vistos[i]);
        EXPECT_EQ(caixa.inicio, cursores[i]) << vistos[i];
    }
    // The box is full: a ninth digit is refused.
    EXPECT_EQ(LmDate::FiltraTeclaData(caixa, '5'), 0);
    EXPECT_EQ(caixa.texto, "31/12/1987");
    // Enter and Backspace pass; anything else is eaten.
    EXPECT_EQ(LmDate::FiltraTeclaData(caixa, 8), 8);
    EXPECT_EQ(LmDate::FiltraTeclaData(caixa, 13), 13);
    EXPECT_EQ(LmDate::FiltraTeclaData(caixa, 'a'), 0);
    EXPECT_EQ(LmDate::FiltraTeclaData(caixa, '/'), 0);
    EXPECT_EQ(caixa.texto, "31/12/1987");

    // The whole text selected: the digit replaces it.
    caixa.inicio = 0;
    caixa.selecao = 10;
    EXPECT_EQ(LmDate::FiltraTeclaData(caixa, '5'), 0);
    EXPECT_EQ(caixa.texto, "5");
    EXPECT_EQ(caixa.inicio, 1);

    // A digit typed in the middle moves the ones after it.
    caixa.texto = "31/12";
    caixa.inicio = 3;
    caixa.selecao = 0;
    // The separators are laid out again over the whole row of digits: 3112 with a 0 put in after
    // the second digit becomes 31012, shown as 31/01/2.
    LmDate::FiltraTeclaData(caixa, '0');
    EXPECT_EQ(caixa.texto, "31/01/2");
}

TEST_F(ComFormatoCurto, TheSeparatorIsTheSettings)
{
    vb::Regional::setShortDateFormat("dd-mm-yyyy");
    Caixa caixa;
    for (const QChar c : QString("31121987"))
        LmDate::FiltraTeclaData(caixa, c.unicode());
    EXPECT_EQ(caixa.texto, "31-12-1987");

    // An unusable setting: the warning, and the key is not typed.
    vb::Regional::setShortDateFormat("dd/mm");
    ScriptedBoxes boxes;
    boxes.answer(forms::vbOK, "Formato de Data");
    Caixa vazia;
    EXPECT_EQ(LmDate::FiltraTeclaData(vazia, '3'), 0);
    EXPECT_EQ(vazia.texto, "");
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST(ConsisteData, ChecksTheBoxAgainstTheFormatOfItsTag)
{
    vb::Regional::useBrazilian();
    // The warning takes its title from the application, which is why the title is set before any
    // box can appear.
    vb::App::setTitle("BORVANTE");
    ScriptedBoxes boxes;
    forms::TextBox caixa(nullptr, "txtDataDe");
    caixa.setTag("A(DT0000DataDe) C(DT008DD/MM/YYYY)");

    // A blank box passes without a warning, so an optional date can be left empty.
    caixa.setText("   ");
    EXPECT_TRUE(LmDate::ConsisteData(&caixa));
    caixa.setText("31/12/20");
    // A valid date is rewritten in the format of the Tag: the four-digit year there widens 20 to
    // 2020.
    EXPECT_TRUE(LmDate::ConsisteData(&caixa));
    EXPECT_EQ(caixa.Text(), "31/12/2020");
    EXPECT_TRUE(boxes.boxes().empty());

    caixa.setTag("C(DT008DD/MM/YY)");
    caixa.setText("1/2/2024");
    EXPECT_TRUE(LmDate::ConsisteData(&caixa));
    // The same rewriting under a two-digit year pads the day and month with zeros and shortens the
    // year.
    EXPECT_EQ(caixa.Text(), "01/02/24");

    boxes.answer(forms::vbOK, "Data inválida.");
    caixa.setText("31/02/2024");
    EXPECT_FALSE(LmDate::ConsisteData(&caixa));
    // A refused text stays as typed, so the user can correct it.
    EXPECT_EQ(caixa.Text(), "31/02/2024");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Data inválida.");
    EXPECT_EQ(boxes.boxes()[0].icon, forms::vbCritical);
    EXPECT_EQ(boxes.boxes()[0].title, "BORVANTE");
}

TEST(ConsisteDataCheck, TheSpinnerMovesTheBoxADayAndResets)
{
    vb::Regional::useBrazilian();
    vb::App::setTitle("BORVANTE");
    os::SimulatedServices &sim = os::useSimulatedServices();
    // Ten minutes before midnight, so a time rounded up to the next day would show as 12/05
    // instead of 11/05.
    sim.current = QDateTime(QDate(2024, 5, 10), QTime(23, 50));
    ScriptedBoxes boxes;
    forms::TextBox caixa(nullptr, "txtDataDe");
    forms::VScrollBar barra(nullptr, "VScroll1");
    // The minimum lies above the maximum, so a step towards the minimum gives 1, a day later, and
    // one towards the maximum gives -1, a day earlier. Zero is the resting position.
    barra.setMin(1);
    barra.setMax(-1);
    barra.setValue(0);
    int mudancas = 0;
    barra.onChange([&] {
        ++mudancas;
        LmDate::ConsisteDataCheck(&barra, &caixa, "");
    });

    barra.setValue(1);   // an empty box starts from today
    EXPECT_EQ(caixa.Text(), "11/05/2024");
    EXPECT_EQ(barra.Value(), 0);
    // One step fires the handler twice: once for the 1, and again from inside the first call when
    // the bar is put back to 0. The helper must do nothing on 0, or the date would move again.
    EXPECT_EQ(mudancas, 2);

    caixa.setText("01/03/2024");
    barra.setValue(-1);
    // The step follows the calendar: the day before 1 March in a leap year is 29 February.
    EXPECT_EQ(caixa.Text(), "29/02/2024");
    EXPECT_EQ(barra.Value(), 0);
    EXPECT_TRUE(boxes.boxes().empty());

    // A box holding no valid date: the warning, and nothing changes.
    boxes.answer(forms::vbOK, "não esta consistente");
    caixa.setText("31/02");
    barra.setValue(1);
    EXPECT_EQ(caixa.Text(), "31/02");
    // The bar goes back to 0 only after a date has been moved; here it keeps the 1.
    EXPECT_EQ(barra.Value(), 1);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              QString("A data informada não esta consistente. Verifique se é uma data válida, se contem no mínimo "
                      "8(oito) caracteres, ou se o formato indicado no PAINEL DE CONTROLE do Windows está correto!"));
    EXPECT_EQ(boxes.boxes()[0].icon, forms::vbExclamation);
    EXPECT_EQ(boxes.boxes()[0].title, "BORVANTE");
    os::useRealServices();
}
