// The order's extra data (FrmVendaTerminalExtra) and the area dialog
// (FrmMetragem), each on its own over the sales screen.
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "main/terminal/FrmMetragem.h"
#include "main/terminal/FrmVendaTerminalExtra.h"
#include "main/terminal/tests/Mostra.h"
#include "main/terminal/tests/TerminalTeste.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

using platform::data::Recordset;

namespace {

// Each test starts from order 71, inserted on top of the base fixture's database, and drives one
// of the two dialogs through its own controls. Saves are judged by reading the Comanda2 table back
// through linhas(), not by what the dialog shows. The area dialog is checked against the sales
// screen's quantity box and measure fields.
class VendaExtra : public terminal_teste::Terminal {
protected:
    void SetUp() override
    {
        Terminal::SetUp();
        executa("Insert Into Comanda (idComanda, Caixa, Status, Cancelado) Values (71, 1, 'P', 'N')");
    }
    void TearDown() override
    {
        // The observer set by a test captures that test's locals by reference. It is dropped here
        // too because a failed ASSERT leaves the test before its own reset.
        LmDAO::testing::observaComandos(nullptr);
        Terminal::TearDown();
    }

    // Type and key go in before the form is shown, since loading uses them to look for the order's
    // row. Calling it again reopens the same default instance, so a reference from an earlier call
    // stays good.
    FrmVendaTerminalExtra &extra(const QString &comanda = "71")
    {
        FrmVendaTerminalExtra &f = forms::Default<FrmVendaTerminalExtra>();
        f.setTipo("E");
        f.setKeys(1);
        f.setKey(0, comanda);
        terminal_teste::mostra(f);
        return f;
    }
    // Puts the whole table in one string, fields split by "|" and rows by ";", in key order. One
    // comparison thus also catches changes to other orders' rows; an unset Obs2 reads as empty.
    static QString linhas()
    {
        Recordset rs(gConexao, "Select idComanda2, idComanda, Obs1, Obs2 From Comanda2 Order By idComanda2");
        QStringList l;
        for (; !rs.EOF_(); rs.MoveNext())
            l << rs("idComanda2").text() + "|" + rs("idComanda").text() + "|" + rs("Obs1").text() + "|" +
                     rs("Obs2").text();
        return l.join(";");
    }
};

} // namespace

TEST_F(VendaExtra, TheFirstSaveInsertsTheOrdersRowAndLaterOnesUpdateIt)
{
    // Another order's row with key 4 makes the new row take 5, and shows that the form looks up by
    // order rather than taking the first row.
    executa("Insert Into Comanda2 (idComanda2, idComanda, Obs1) Values (4, 99, 'outra')");
    FrmVendaTerminalExtra &f = extra();
    // The form was opened with "E", but order 71 has no row yet, so loading turned it to "N" and
    // left the code empty.
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(f.txtComanda->Text(), "71");
    EXPECT_EQ(f.TbCodigo->Text(), "");
    EXPECT_EQ(f.txtObs1->Text(), "");
    // Enter moves on; a line takes at most 70 characters, and says so once.
    f.txtObs1->SetFocus();
    boxes.answer(forms::vbOK, "Este campo aceita até 70 caracteres.");
    forms::type(QString(75, 'x'));
    EXPECT_EQ(f.txtObs1->Text(), QString(70, 'x'));
    forms::press(Qt::Key_Return);
    forms::processPosted();
    EXPECT_EQ(forms::Screen::ActiveControl(), static_cast<forms::Control *>(f.txtObs2.get()));
    // The apostrophe would end an SQL text literal early if it reached the statement unescaped.
    f.txtObs2->setText("entregar d'tarde");
    forms::click(f.cmdSair);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(linhas(), "4|99|outra|;5|71|" + QString(70, 'x') + "|entregar d'tarde");

    extra();
    EXPECT_EQ(f.TbCodigo->Text(), "5");
    EXPECT_EQ(f.txtObs2->Text(), "entregar d'tarde");
    // Emptying the first line must overwrite the 70 characters stored before, so the update has to
    // write empty values as well.
    f.txtObs1->setText(QString());
    f.txtObs2->setText("portaria");
    forms::click(f.cmdSair);
    EXPECT_EQ(linhas(), "4|99|outra|;5|71||portaria");
}

TEST_F(VendaExtra, EmptyLinesAreSavedToo)
{
    FrmVendaTerminalExtra &f = extra();
    forms::click(f.cmdSair);
    EXPECT_EQ(linhas(), "1|71||");
}

TEST_F(VendaExtra, AKeyTakenMeanwhileIsReportedAndTheLinesStayForAnotherSave)
{
    FrmVendaTerminalExtra &f = extra();
    f.txtObs1->setText("troco para 50");
    bool outro = false;
    // Another terminal takes the numbered key just before the insert.
    LmDAO::testing::observaComandos([&](const QString &sql) {
        // The table is empty, so the form numbers its row 1, the key taken here. The flag lets the
        // rival row in only once.
        if (!outro && sql.contains("INSERT INTO Comanda2")) {
            outro = true;
            gConexao.Execute("Insert Into Comanda2 (idComanda2, idComanda, Obs1) Values (1, 72, 'deles')");
        }
    });
    boxes.answer(forms::vbOK, "Nome do Registro já cadastrado");
    boxes.answer(forms::vbOK, "Inclusão no SQL não foi procedida!");
    forms::click(f.cmdSair);
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.txtObs1->Text(), "troco para 50");
    EXPECT_FALSE(gConexao.inTransaction());

    LmDAO::testing::observaComandos(nullptr);
    // The rival row went in over the form's own connection and was undone with the failed save. It
    // is put back so that the retry has to number again, from 1 to 2.
    executa("Insert Into Comanda2 (idComanda2, idComanda, Obs1) Values (1, 72, 'deles')");
    forms::click(f.cmdSair);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(linhas(), "1|72|deles|;2|71|troco para 50|");
}

TEST_F(VendaExtra, TheAreaFollowsEachKeyAndFecharHandsTheMeasuresBack)
{
    // The sales screen is opened first because the area dialog writes its result into that
    // screen's quantity box.
    FrmVendaTerminal &t = abre();
    FrmMetragem &m = forms::Default<FrmMetragem>();
    m.setMetrLargura(0);
    m.setMetrAltura(0);
    terminal_teste::mostra(m);
    EXPECT_EQ(m.Height(), 1680);
    EXPECT_EQ(m.Width(), 2925);
    EXPECT_EQ(m.txtLargura->Text(), "0");
    EXPECT_EQ(m.txtAltura->Text(), "0");
    m.txtLargura->SetFocus();
    forms::type("2,5");
    EXPECT_EQ(m.txtLargura->Text(), "2,5");
    // The height is still 0, so the area is 2,5 x 0 = 0.
    EXPECT_EQ(t.txtQuantidade->Text(), "0");
    forms::press(Qt::Key_Return);
    forms::processPosted();
    EXPECT_EQ(forms::Screen::ActiveControl(), static_cast<forms::Control *>(m.txtAltura.get()));
    // Entering the box selects its text: typing replaces it.
    forms::type("1");
    EXPECT_EQ(t.txtQuantidade->Text(), "2,5");
    forms::type(",2");
    EXPECT_EQ(m.txtAltura->Text(), "1,2");
    // 2,5 x 1,2 = 3, recomputed at each key: after the "1" alone it was 2,5.
    EXPECT_EQ(t.txtQuantidade->Text(), "3");
    EXPECT_EQ(t.MetrQT(), 3);
    // Straight to "Fechar" after the last digit.
    forms::click(m.cmdFechar);
    EXPECT_FALSE(m.isLoaded());
    EXPECT_EQ(t.txtQuantidade->Text(), "3");
    EXPECT_EQ(t.MetrLargura, 2.5);
    EXPECT_EQ(t.MetrAltura, 1.2);

    // Measures shown at opening; an empty box counts as 0, an area of
    // nothing, which "Fechar" refuses naming the box: nothing is handed back.
    m.setMetrLargura(1.5);
    m.setMetrAltura(2);
    terminal_teste::mostra(m);
    EXPECT_EQ(m.txtLargura->Text(), "1,5");
    EXPECT_EQ(m.txtAltura->Text(), "2");
    // Setting the text without a key also recomputes: the area goes from 1,5 x 2 = 3 to 0.
    m.txtAltura->setText(QString());
    EXPECT_EQ(t.txtQuantidade->Text(), "0");
    boxes.answer(forms::vbOK,
                 "Altura inválida: a Altura deve ser maior que 0 e até 999.999.999,999. Nada foi gravado.");
    forms::click(m.cmdFechar);
    EXPECT_TRUE(m.isLoaded());
    // These are the measures of the first closing; 1,5 and 2 would show here if the refused
    // closing had handed anything back.
    EXPECT_EQ(t.MetrLargura, 2.5);
    EXPECT_EQ(t.MetrAltura, 1.2);
}
