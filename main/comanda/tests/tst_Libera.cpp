// The card value-limit release: setting and removing the limit, releasing one
// card and all of them, the questions answered No, typed text kept out of SQL.
#include "CenarioComanda.h"

#include "main/comanda/FrmLiberaValorcomanda.h"

namespace {

// Each test starts from the same four orders and drives the form through its boxes and buttons,
// then checks the outcome in the database. Message boxes are answered through the scripted
// `boxes`, so an answer is queued before the click or key that raises its box.
class Libera : public CenarioComanda {
protected:
    void SetUp() override
    {
        CenarioComanda::SetUp();
        // Card 15 is on two orders, one of them paid (Status 'F'), so a change by card number can
        // be seen to reach both. Order 3 is on another card and order 4 on none: they show what
        // must stay untouched.
        pedido(1, "ComandaFicha = 15, ComandaDia = 3");
        pedido(2, "ComandaFicha = 15, Status = 'F'");
        pedido(3, "ComandaFicha = 16");
        pedido(4);
    }
    FrmLiberaValorcomanda &abre()
    {
        FrmLiberaValorcomanda &f = forms::Default<FrmLiberaValorcomanda>();
        mostra(f);
        return f;
    }
    // One line per order with the columns this form could change, sorted by key so that two
    // snapshots of the same data compare equal as text.
    static QString retrato()
    {
        QStringList s;
        platform::data::Recordset rs(gConexao, "Select idComanda, ComandaFicha, ValorLiberarAte, ComandaDia, Status "
                                               "From Comanda Order by idComanda");
        for (; !rs.EOF_(); rs.MoveNext())
            s << QString("%1|%2|%3|%4|%5")
                     .arg(rs.value(0).text(), rs.value(1).text(), rs.value(2).text(), rs.value(3).text(),
                          rs.value(4).text());
        return s.join('\n');
    }
    // The limit in whole cents, so that the comparison doesn't depend on how a decimal is printed:
    // 50,25 reads as 5025. No limit (Null) reads as -1, which a limit of zero could not be
    // mistaken for.
    static QString limite(int id)
    {
        return valor("Select Coalesce(Cast(ValorLiberarAte * 100 As Integer), -1) From Comanda Where idComanda = " +
                     QString::number(id));
    }
};

TEST_F(Libera, TheLimitIsSetOnEveryOrderOfTheCardAndABlankValueRemovesIt)
{
    FrmLiberaValorcomanda &f = abre();
    EXPECT_EQ(f.Caption(), "Liberação de Valor por Comanda ou Zerar Comandas");
    f.txtComandaDia->setText("15");
    f.txtValorLiberarAte->setText("50,25");
    boxes.answer(forms::vbOK, "Alterado");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(limite(1), "5025");
    // Card 16 keeps no limit: the update goes by card number.
    EXPECT_EQ(limite(2), "5025");
    EXPECT_EQ(limite(3), "-1");
    f.txtValorLiberarAte->setText("");
    boxes.answer(forms::vbOK, "Alterado");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(limite(1), "-1");
    // A card no order carries: nothing changes, "Alterado" all the same.
    f.txtComandaDia->setText("99");
    f.txtValorLiberarAte->setText("10");
    boxes.answer(forms::vbOK, "Alterado");
    forms::click(f.cmdSalvar);
    // Counting over the whole table also proves that the blank value cleared order 2, which was
    // not checked above.
    EXPECT_EQ(valor("Select Count(*) From Comanda Where ValorLiberarAte Is Not Null"), "0");
}

TEST_F(Libera, ACardBoxThatIsNoNumberChangesNothing)
{
    const QString antes = retrato();
    FrmLiberaValorcomanda &f = abre();
    // Pasted into the SQL as typed, the first text would match every order and the third would
    // carry a second statement.
    for (const char *cartao : {"1 or 1=1", "", "15; delete from comanda"}) {
        f.txtComandaDia->setText(QString::fromLatin1(cartao));
        f.txtValorLiberarAte->setText("10");
        boxes.answer(forms::vbOK, "ERRO AO SALVAR LiberaValorComanda");
        forms::click(f.cmdSalvar);
    }
    // Releasing refuses such a card before asking its question: the refusal is the box answered
    // here.
    for (const char *cartao : {"1 or 1=1", ""}) {
        f.txtComandaLibera->setText(QString::fromLatin1(cartao));
        boxes.answer(forms::vbOK, "Número da comanda inválido ou nulo");
        forms::click(f.cmdLiberar);
    }
    EXPECT_EQ(retrato(), antes);
}

// A value the order's column does not take: refused in the words of its box,
// the focus on it, nothing written; by Enter the window stays open.
TEST_F(Libera, AValuePastTheOrdersColumnIsRefusedInTheBoxsWords)
{
    const QString antes = retrato();
    const QString recusa = "Novo Valor de Liberação inválido: o Novo Valor de Liberação deve ser um número de 0,00 "
                           "até 9.999.999,99. Nada foi gravado.";
    FrmLiberaValorcomanda &f = abre();
    // Not a number, one cent below the range, one cent above it, and a sign alone.
    for (const char *texto : {"1x", "-0,01", "10.000.000,00", "-"}) {
        SCOPED_TRACE(texto);
        f.txtComandaDia->setText("15");
        f.txtValorLiberarAte->setText(QString::fromLatin1(texto));
        boxes.answer(forms::vbOK, recusa);
        forms::click(f.cmdSalvar);
        EXPECT_EQ(focado(), "txtValorLiberarAte");
        EXPECT_EQ(retrato(), antes);
    }
    // The last refusal left the focus on this box, so Enter acts from here, with card 15 still
    // typed.
    f.txtValorLiberarAte->setText("10.000.000");
    boxes.answer(forms::vbOK, recusa);
    forms::press(Qt::Key_Return);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(retrato(), antes);
}

TEST_F(Libera, ReleasingOneCardOrAllOfThemAfterTheQuestion)
{
    const QString antes = retrato();
    FrmLiberaValorcomanda &f = abre();
    f.txtComandaLibera->setText("15");
    boxes.answer(forms::vbNo, "Liberar a Comanda, Convertendo para Venda Balcão ");
    forms::click(f.cmdLiberar);
    boxes.answer(forms::vbNo, "Deseja Zerar a Numerações das Comandas em aberta, Convertendo para Venda Balcão ");
    forms::click(f.cmdZerarComandas);
    EXPECT_EQ(retrato(), antes);

    // The card box still holds 15 after the answer No, so the same click now releases it.
    boxes.answer(forms::vbYes, "Liberar a Comanda");
    forms::click(f.cmdLiberar);
    // Orders 1 and 2 lost the card, the paid one included, and order 4 never had one.
    EXPECT_EQ(valor("Select Count(*) From Comanda Where ComandaFicha Is Null"), "3");
    EXPECT_EQ(valor("Select ComandaDia From Comanda Where idComanda = 1"), "3");
    EXPECT_EQ(valor("Select ComandaFicha From Comanda Where idComanda = 3"), "16");
    boxes.answer(forms::vbYes, "Deseja Zerar");
    forms::click(f.cmdZerarComandas);
    EXPECT_EQ(valor("Select Count(*) From Comanda Where ComandaFicha Is Not Null"), "0");
    // None in use: nothing to say.
    boxes.answer(forms::vbYes, "Deseja Zerar");
    forms::click(f.cmdZerarComandas);
    // Two questions answered No and three answered Yes: a release that succeeds shows no further
    // box.
    EXPECT_EQ(boxes.texts().size(), 5);
}

TEST_F(Libera, EnterMovesToTheValueAndThenSetsTheLimitAndCloses)
{
    FrmLiberaValorcomanda &f = abre();
    f.txtComandaDia->SetFocus();
    forms::type("16");
    forms::press(Qt::Key_Return);
    EXPECT_EQ(focado(), "txtValorLiberarAte");
    forms::type("7");
    boxes.answer(forms::vbOK, "Alterado");
    // Enter on the value saves as the button does, but also closes the window, which the button
    // leaves open.
    forms::press(Qt::Key_Return);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(limite(3), "700");
}

} // namespace
