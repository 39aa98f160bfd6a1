// The working-date dialog and the earlier-day check, on the delivered database.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/cash/FrmDataAbertura.h"
#include "main/cash/frmcaixaFechamento.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/SimulatedServices.h"

#include <gtest/gtest.h>

namespace {

// Drives the working-date dialog and the earlier-day check through their real handlers, then
// compares the Geral table and the global gDataMovimento with what each click should leave behind.
// The fixture fixes the clock and gives registers 1 and 2 a row each, while registers 0 and 3 have
// none. Tests open the dialog through one helper and take a text snapshot of Geral, so an
// unexpected change to any row shows up. The default form instances and the globals are shared by
// the whole process, so the teardown has to reset them.
const QDateTime kAgora(QDate(2024, 3, 7), QTime(14, 5, 9));

class Periodo : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        platform::os::useSimulatedServices().current = kAgora;
        gCaixa = 1;
        // Midnight of the same day as kAgora: only the time of day tells a working date that was
        // moved to the clock from one left alone.
        gDataMovimento = QDateTime(QDate(2024, 3, 7), QTime(0, 0));
        // Register 1 works on the 5th, register 2 on the 6th.
        executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, '03/05/2024', '03/05/2024 08:00:00')");
        executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (4, 2, '03/06/2024', '03/06/2024 08:00:00')");
    }
    void TearDown() override
    {
        // The default instance outlives a test, so it is unloaded here to keep its register and
        // typed values from reaching the next one.
        forms::Default<FrmDataAbertura>().Unload();
        platform::os::useRealServices();
        gCaixa = 0;
        gDataMovimento = QDateTime();
        FormTest::TearDown();
    }
    static void executa(const QString &sql) { gConexao.Execute(sql); }
    // Reads the first column of the first row, so the query must return at least one row.
    static vb::Variant valor(const QString &sql) { return data::Recordset(gConexao, sql).value(0); }
    // Flattens the table into one string ordered by id, with each row closed by a bar. A row with
    // a higher id can then be expected as the old snapshot plus its own text.
    static QString geral()
    {
        QString s;
        data::Recordset rs(gConexao, "Select id, Caixa, DataAtual, DataAbertura From Geral Order By id");
        for (; !rs.EOF_(); rs.MoveNext())
            s += QString("%1:%2 %3 %4|")
                     .arg(rs("id").text(), rs("Caixa").text(),
                          rs("DataAtual").toDateTime().toString("dd/MM/yyyy hh:mm:ss"),
                          rs("DataAbertura").toDateTime().toString("dd/MM/yyyy hh:mm:ss"));
        return s;
    }
    // The register is set before Show so that it is already in place when the form loads. The
    // reference is to the shared default instance, not to a new dialog.
    FrmDataAbertura &abre(const QString &caixa)
    {
        FrmDataAbertura &d = forms::Default<FrmDataAbertura>();
        d.setCaixaOpcional(caixa);
        d.Show();
        return d;
    }
};

} // namespace

TEST_F(Periodo, TheDialogShowsTheRegistersDateAndTheComputersClock)
{
    FrmDataAbertura &d = abre("1");
    EXPECT_EQ(d.Caption(), "Data de Movimentação");
    // SQL literals are month first and the screen is day first: the stored '03/05/2024' appears as
    // 05/03/2024.
    EXPECT_EQ(d.lblAbertura->Caption(), "05/03/2024 00:00:00");
    EXPECT_EQ(d.lblData->Caption(), "07/03/2024 14:05:09");
    EXPECT_FALSE(d.fradata->Visible());
    d.Command1_Click();
    EXPECT_TRUE(d.fradata->Visible());
    EXPECT_TRUE(d.Line1->Visible());
    EXPECT_EQ(d.txtData->Text(), "07/03/2024");
    EXPECT_EQ(d.mskHoras->Text(), "00:00");
    EXPECT_EQ(d.CaixaOpcional(), "1");
}

TEST_F(Periodo, ContinueMovesTheWorkingDateOrInsertsTheMissingRow)
{
    const QString antes = geral();
    // The back office: nothing written, nothing moved.
    abre("0").cmdConfirme_Click();
    EXPECT_FALSE(forms::Default<FrmDataAbertura>().isLoaded());
    EXPECT_EQ(geral(), antes);
    EXPECT_EQ(gDataMovimento, QDateTime(QDate(2024, 3, 7), QTime(0, 0)));

    // A register with its row: the working date becomes the computer's clock.
    abre("1").cmdConfirme_Click();
    EXPECT_EQ(gDataMovimento, kAgora);
    // Only the global moves to the 7th; register 1's row still says the 5th.
    EXPECT_EQ(geral(), antes);

    // A register without its row gets one, opened now; the working date stays.
    gDataMovimento = QDateTime(QDate(2024, 3, 7), QTime(0, 0));
    abre("3").cmdConfirme_Click();
    // The ids in use are 1 and 4, so the new row gets 5, one past the highest rather than the row
    // count plus one. DataAtual is cut to midnight while DataAbertura keeps the time.
    EXPECT_EQ(geral(), antes + "5:3 07/03/2024 00:00:00 07/03/2024 14:05:09|");
    EXPECT_EQ(gDataMovimento, QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
}

TEST_F(Periodo, ConfirmingATypedDateChangesOnlyThisRegister)
{
    // A register without a row: the other registers keep their dates, and the
    // new row takes the computer's clock, not the date typed.
    FrmDataAbertura &d = abre("3");
    d.Command1_Click();
    d.txtData->setText("10/03/2024");
    d.mskHoras->setText("09:15");
    const QString antes = geral();
    d.cmdOK_Click();
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(geral(), antes + "5:3 07/03/2024 00:00:00 07/03/2024 14:05:09|");

    // A register with a row: its working date is the day typed; the working
    // date of the program is still the clock.
    executa("Insert Into Conta (CodConta, PR) Values (1, 'P')");
    // Due on the 7th, the clock's day and not the typed 10th, which is what brings up the message
    // answered below.
    executa("Insert Into ContaDet (CodContaDet, CodConta, Paga, Cancelada, DataVcto) Values (1, 1, 'N', 'N', '03/07/2024')");
    abre("2").Command1_Click();
    forms::Default<FrmDataAbertura>().txtData->setText("10/03/2024");
    // The answer is queued before the click because the box opens inside cmdOK_Click.
    boxes.answer(forms::vbOK, "Hoje tem conta para Pagar");
    forms::Default<FrmDataAbertura>().cmdOK_Click();
    // Only the day is compared here; register 1 is read next to show that the update is limited to
    // register 2.
    EXPECT_EQ(valor("Select DataAtual From Geral Where Caixa = 2").toDateTime().date(), QDate(2024, 3, 10));
    EXPECT_EQ(valor("Select DataAtual From Geral Where Caixa = 1").toDateTime().date(), QDate(2024, 3, 5));
    EXPECT_EQ(gDataMovimento, kAgora);
}

TEST_F(Periodo, AHourOrADateOutOfShapeIsRefused)
{
    FrmDataAbertura &d = abre("1");
    d.Command1_Click();
    const QString antes = geral();
    const struct {
        QString data, horas, mensagem;
    } casos[] = {{"10/03/2024", "12:3", "Horas no formato incorreto"},
                 {"10/03/2024", " 1:30", "Horas no formato incorreto"},
                 {"31/02/2024", "12:30", "Data inválida"},
                 {"", "12:30", "Data inválida"}};
    for (const auto &c : casos) {
        d.txtData->setText(c.data);
        // Blanks the mask first so that no digits of the previous case remain under the new text.
        d.mskHoras->setText(QString("  :  "));
        d.mskHoras->setText(c.horas);
        boxes.answer(forms::vbOK, c.mensagem);
        d.cmdOK_Click();
        // A refusal leaves the dialog open, which also lets the next case reuse the same form.
        EXPECT_TRUE(d.isLoaded());
        EXPECT_EQ(geral(), antes);
    }
}

// A true result means that open rows of an earlier day exist. The Caixa rows inserted here carry
// no date, so the day comes from the register's DataAtual in Geral.
TEST_F(Periodo, TheEarlierDayCheckLooksAtThisRegistersOpenRows)
{
    const struct {
        const char *caso;
        QString dataAtual; // "" no row for register 1
        QString status;    // of register 1's row
        bool aberto;
    } casos[] = {
        {"open rows of an earlier day", "03/05/2024", "A", true},
        {"open rows of today", "03/07/2024", "A", false},
        {"closed rows of an earlier day", "03/05/2024", "F", false},
        {"no register row", "", "A", false},
    };
    // Register 2 has an open row of an earlier day: never counts for register 1.
    executa("Insert Into Caixa (idCaixa, Caixa, Status, TipoMovimento) Values (0, 2, 'A', 'E')");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Both tables are cleared for register 1 on every pass, since the fixture and the previous
        // case leave rows that would alter the result.
        executa("Delete From Caixa Where Caixa = 1");
        executa("Delete From Geral Where Caixa = 1");
        if (!c.dataAtual.isEmpty())
            executa("Insert Into Geral (id, Caixa, DataAtual) Values (1, 1, '" + c.dataAtual + "')");
        executa("Insert Into Caixa (idCaixa, Caixa, Status, TipoMovimento) Values (0, 1, '" + c.status + "', 'E')");
        EXPECT_EQ(forms::Default<frmcaixaFechamento>().CaixaDiaAnteriorFechado(), c.aberto);
    }
    // The check runs on the default instance without loading the form.
    EXPECT_FALSE(forms::Default<frmcaixaFechamento>().isLoaded());
}
