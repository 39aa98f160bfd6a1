/*
 * Runs the shared routines of Tarvo against a fresh database and a simulated clock: the working
 * date, cash balances, settings, customer credit, the selection list and the log of cancelled
 * sales, then the text and number formatting, which need no database. The routines take much of
 * their input from globals such as gConexao, gCaixa, gUsuario and gDataMovimento, so a test sets
 * these before the call and checks both the returned value and the rows left behind. Message boxes
 * are answered by a script that has to be filled before the call that shows them.
 */
#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/Tarvo.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Regional.h"

using namespace platform;
using forms::ScriptedBoxes;
using vb::Variant;

namespace {

// The database tests of Tarvo: a fresh database, the simulated clock of
// this computer standing on 10/05/2024 08:30.
class TarvoNaBase : public database::testing::FreshDatabase {
protected:
    void SetUp() override
    {
        // The base comes first: the server's date read further down needs the open connection.
        FreshDatabase::SetUp();
        sim = &os::useSimulatedServices();
        sim->current = QDateTime(QDate(2024, 5, 10), QTime(8, 30));
        // Month first, as in the date literals these tests send to the engine; the texts Tarvo
        // returns for display are day first.
        gFormatoData = "mm/dd/yyyy";
        gFormatoDataHora = "mm/dd/yyyy hh:mm:ss";
        gUsuario.clear();
        gCaixa = 0;
        // As the shell leaves it at start-up: the server's date without time of day.
        hoje = QDateTime(Tarvo::BuscaDataHoraServidor().date(), QTime(0, 0));
        gDataMovimento = hoje;
    }
    void TearDown() override
    {
        // The simulated services are set for the whole process, so the real ones go back before
        // the next test runs.
        os::useRealServices();
        FreshDatabase::TearDown();
    }

    // First column of the first row. A query that finds no row gives a default Variant instead of
    // failing, so a mistaken Where shows up as a wrong value.
    static Variant valor(const QString &sql)
    {
        data::Recordset rs(gConexao, sql);
        return rs.EOF_() ? Variant() : rs.value(0);
    }
    static int contagem(const QString &sql) { return int(valor(sql).toLong()); }
    static QString sqlData(const QDateTime &d) { return "'" + d.toString("MM/dd/yyyy HH:mm:ss") + "'"; }

    // DataAtual gets the day alone and DataAbertura the day with its time, the form in which the
    // tests later compare the two columns.
    void insereGeral(int id, int caixa, const QDateTime &abertura)
    {
        gConexao.Execute(QString("Insert Into Geral (ID, Caixa, DataAtual, DataAbertura) Values (%1, %2, %3, %4)")
                             .arg(id)
                             .arg(caixa)
                             .arg("'" + abertura.toString("MM/dd/yyyy") + "'", sqlData(abertura)));
    }

    os::SimulatedServices *sim = nullptr;
    // Midnight of the server's day, which need not be the simulated 10/05/2024: expectations on
    // the server's date are built from this, those on the local date are written out.
    QDateTime hoje;
};

} // namespace

// ---- Working date ---------------------------------------------------------------------

TEST_F(TarvoNaBase, ARegisterWithoutItsRowGetsOneDatedWithTheLocalDate)
{
    // Read before the call, which inserts a row itself. Max over an empty table is null, and
    // numbering then starts at 1.
    const int proximo = int(valor("Select Max(ID) From Geral").isNull() ? 1 : valor("Select Max(ID) From Geral").toLong() + 1);
    gCaixa = 3;
    EXPECT_EQ(Tarvo::AjustaDataAbertura(""), "10/05/2024");
    EXPECT_EQ(gDataMovimento, QDateTime(QDate(2024, 5, 10), QTime(0, 0)));

    data::Recordset rs(gConexao, "Select ID, DataAtual, DataAbertura From Geral Where Caixa = 3");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs("ID").toLong(), proximo);
    EXPECT_EQ(rs("DataAtual").toDateTime(), QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
    // A new row opens at midnight, though the simulated clock stands on 08:30: the time of day is
    // dropped here, unlike when an older row is moved forward.
    EXPECT_EQ(rs("DataAbertura").toDateTime(), QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
}

TEST_F(TarvoNaBase, TwoRegistersStartedAtOnceTakeAnIdEach)
{
    // Another register inserts its row under the ID this one has just read.
    const QString outraConexao = gConexao.ConnectionString();
    // A second connection stands for the other register, so that its row takes the ID in the
    // database itself and not just within this connection.
    data::Connection outra;
    outra.Open(outraConexao);
    QString ultima;
    bool feito = false;
    // The fault hook is told the kind of operation but not its SQL. The observer notes the text,
    // and the hook relies on finding there the statement about to run.
    gConexao.setStatementObserver([&](const QString &sql, const QVariantList &, bool) { ultima = sql; });
    gConexao.setFaultHook([&](const QString &operacao) {
        if (operacao != "execute" || !ultima.startsWith("Insert Into Geral") || feito)
            return;
        // Set before the rival insert so that this happens once: the second attempt must find its
        // ID free, or the retries would keep colliding.
        feito = true;
        // Cuts the ID out of the statement: from "... Values (51, 3, ..." the first section leaves
        // "51, 3, ..." and the second "51". This needs ID to stay the first column of that Insert.
        const QString id = ultima.section("Values (", 1).section(',', 0, 0);
        outra.Execute("Insert Into Geral (ID, Caixa, DataAtual, DataAbertura) Values (" + id +
                      ", 8, '05/10/2024', '05/10/2024 08:00:00')");
    });
    gCaixa = 3;
    EXPECT_EQ(Tarvo::AjustaDataAbertura(""), "10/05/2024");
    // Both callbacks hold references to locals of this test, while gConexao outlives it, so they
    // are removed before the locals go.
    gConexao.setFaultHook(nullptr);
    gConexao.setStatementObserver(nullptr);
    outra.Close();
    EXPECT_TRUE(feito);
    EXPECT_EQ(contagem("Select Count(*) From Geral Where Caixa = 3"), 1);
    EXPECT_EQ(contagem("Select Count(*) From Geral Where Caixa = 8"), 1);
    // The rival kept the contested ID and this register moved on by exactly one.
    EXPECT_EQ(valor("Select ID From Geral Where Caixa = 3").toLong(), valor("Select ID From Geral Where Caixa = 8").toLong() + 1);
}

TEST_F(TarvoNaBase, AnOlderDayMovesToTheServersDate)
{
    gCaixa = 4;
    // Yesterday at 07:00, with no open cash row for register 4, so nothing holds the stored day
    // back.
    insereGeral(50, 4, hoje.addDays(-1).addSecs(7 * 3600));
    // Lower bound for the opening time, taken before the call; the second of slack on either side
    // allows for rounding between the two readings.
    const QDateTime antes = Tarvo::BuscaDataHoraServidor().addSecs(-1);

    EXPECT_EQ(Tarvo::AjustaDataAbertura(""), hoje.toString("dd/MM/yyyy"));
    EXPECT_EQ(gDataMovimento, hoje);

    data::Recordset rs(gConexao, "Select DataAtual, DataAbertura From Geral Where Caixa = 4");
    // The day is stored without a time, while DataAbertura takes the server's moment of the move.
    EXPECT_EQ(rs("DataAtual").toDateTime(), hoje);
    const QDateTime abertura = rs("DataAbertura").toDateTime();
    EXPECT_GE(abertura, antes);
    EXPECT_LE(abertura, Tarvo::BuscaDataHoraServidor().addSecs(1));
}

TEST_F(TarvoNaBase, AnOpenCashRowOfAnEarlierDayKeepsTheRowButNotTheDay)
{
    gCaixa = 4;
    // Kept in a variable because the stored row must still equal it after the call.
    const QDateTime ontem = hoje.addDays(-1).addSecs(7 * 3600);
    insereGeral(50, 4, ontem);
    gConexao.Execute("Insert Into Caixa (idCaixa, Caixa, Status) Values (1, 4, 'A')");
    // Another register's open row does not count.
    gConexao.Execute("Insert Into Caixa (idCaixa, Caixa, Status) Values (2, 6, 'A')");

    EXPECT_TRUE(Tarvo::VerificaCaixaDiaAnterior());
    EXPECT_EQ(Tarvo::AjustaDataAbertura(""), hoje.toString("dd/MM/yyyy"));
    EXPECT_EQ(gDataMovimento, hoje);
    // The global working date has moved to today, yet both stored columns still show yesterday:
    // the open cash row blocks the update of Geral, not the date in use.
    data::Recordset rs(gConexao, "Select DataAtual, DataAbertura From Geral Where Caixa = 4");
    EXPECT_EQ(rs("DataAtual").toDateTime(), QDateTime(ontem.date(), QTime(0, 0)));
    EXPECT_EQ(rs("DataAbertura").toDateTime(), ontem);

    // Geral still bears yesterday's day here, so the closed status alone turns the answer to
    // false.
    gConexao.Execute("Update Caixa Set Status = 'F' Where Caixa = 4");
    EXPECT_FALSE(Tarvo::VerificaCaixaDiaAnterior());
}

TEST_F(TarvoNaBase, ALaterStoredDayStaysTheWorkingDate)
{
    gCaixa = 2;
    const QDateTime amanha = hoje.addDays(1).addSecs(9 * 3600);
    insereGeral(50, 2, amanha);
    // The stored day wins over the server's when it is later; the result is its day, and
    // gDataMovimento loses the 09:00.
    EXPECT_EQ(Tarvo::AjustaDataAbertura(""), amanha.toString("dd/MM/yyyy"));
    EXPECT_EQ(gDataMovimento, QDateTime(amanha.date(), QTime(0, 0)));
    EXPECT_EQ(valor("Select DataAbertura From Geral Where Caixa = 2").toDateTime(), amanha);
}

TEST_F(TarvoNaBase, TheBackOfficeWritesNothingAndKeepsTheZeroDate)
{
    // Counted first, since the comparison must hold whatever rows the fresh database brings.
    const int linhas = contagem("Select Count(*) From Geral");
    gCaixa = 0;
    EXPECT_EQ(Tarvo::AjustaDataAbertura(""), "");
    EXPECT_EQ(gDataMovimento, vb::zeroDate());
    EXPECT_EQ(contagem("Select Count(*) From Geral"), linhas);
    EXPECT_EQ(contagem("Select Count(*) From Geral Where Caixa = 0"), 0);

    // Nor does it touch a row of its own.
    insereGeral(60, 0, hoje.addDays(-3));
    // The first call left the zero date here. Without this line the check below would pass even if
    // the second call did nothing.
    gDataMovimento = hoje;
    EXPECT_EQ(Tarvo::AjustaDataAbertura(""), "");
    EXPECT_EQ(gDataMovimento, vb::zeroDate());
    // Three days old, a row that would be moved to today for a numbered register.
    EXPECT_EQ(valor("Select DataAbertura From Geral Where Caixa = 0").toDateTime(), hoje.addDays(-3));
}

TEST_F(TarvoNaBase, CashBalanceAndGenerators)
{
    EXPECT_EQ(Tarvo::BuscaSaldoCaixa(2), vb::Decimal());
    // Two closings for register 2: the balance expected is the 250.5 of the later one, neither the
    // first's 100 nor their sum.
    gConexao.Execute("Insert Into CaixaFechamento (idFechamento, Caixa, idCaixa, cxSaldoAtual) Values (1, 2, 2, 100)");
    gConexao.Execute("Insert Into CaixaFechamento (idFechamento, Caixa, idCaixa, cxSaldoAtual) Values (2, 2, 2, 250.5)");
    gConexao.Execute("Insert Into CaixaFechamento (idFechamento, Caixa, idCaixa, cxSaldoAtual) Values (3, 5, 5, 9)");
    gConexao.Execute("Insert Into CaixaFechamento (idFechamento, Caixa, idCaixa, cxSaldoAtual) Values (4, 0, 7, 33)");
    // A closing whose balance is null reads as zero, the same answer as for a register with no
    // closing at all.
    gConexao.Execute("Insert Into CaixaFechamento (idFechamento, Caixa, idCaixa, cxSaldoAtual) Values (5, 8, 8, Null)");
    EXPECT_EQ(Tarvo::BuscaSaldoCaixa(2), vb::Decimal::fromUnits(2505, 1));
    EXPECT_EQ(Tarvo::BuscaSaldoCaixa(0), vb::Decimal(33));   // the back office's closings need no idCaixa
    EXPECT_EQ(Tarvo::BuscaSaldoCaixa(8), vb::Decimal());

    gConexao.Execute("Set Generator GEN_ID_PedidoDiario To 41");
    // Read twice on purpose: reading must not advance the generator, so 41 comes back both times.
    EXPECT_EQ(Tarvo::LeValorGerador("GEN_ID_PedidoDiario").toLong(), 41);
    EXPECT_EQ(Tarvo::LeValorGerador("GEN_ID_PedidoDiario").toLong(), 41);
    EXPECT_THROW(Tarvo::LeValorGerador("GEN_NAO_EXISTE"), std::exception);
}

// ---- Settings ---------------------------------------------------------------------------

TEST_F(TarvoNaBase, NumberedParameters)
{
    // Updated rather than inserted, as the fresh database already holds the numbered rows; number
    // 1 is left as delivered and reads "N".
    gConexao.Execute("Update Parametros Set Ativo = 'S' Where idCodigo = 3");
    gConexao.Execute("Update Parametros Set Ativo = Null Where idCodigo = 4");
    EXPECT_EQ(Tarvo::LeParametroAtivo(1).text().toStdString(), "N");
    EXPECT_EQ(Tarvo::LeParametroAtivo(3).text().toStdString(), "S");
    // A null in the row is handed on as null, while a missing row gives "N". A caller comparing
    // with "S" or "N" has to expect the third result.
    EXPECT_TRUE(Tarvo::LeParametroAtivo(4).isNull());
    EXPECT_EQ(Tarvo::LeParametroAtivo(999), Variant("N"));   // no row
}

TEST_F(TarvoNaBase, OwnerFlags)
{
    EXPECT_EQ(Tarvo::LeFlagCliDono("CaixaDiario"), "N");   // no CliDono row yet
    gConexao.Execute("Insert Into CliDono (IDCLIENTE, CaixaDiario, ImprimeRecibo, ImprimeVale) Values (1, 'S', 'N', Null)");
    EXPECT_EQ(Tarvo::LeFlagCliDono("CaixaDiario"), "S");
    EXPECT_EQ(Tarvo::LeFlagCliDono("ImprimeRecibo"), "N");
    // Null reads as "N" here, unlike in LeParametroAtivo.
    EXPECT_EQ(Tarvo::LeFlagCliDono("ImprimeVale"), "N");
    // A column the database lacks is the caller's error.
    EXPECT_THROW(Tarvo::LeFlagCliDono("ColunaQueNaoExiste"), std::exception);
}

// ---- Customer credit ----------------------------------------------------------------------

TEST_F(TarvoNaBase, AvailableCreditCountsOnlyOpenReceivables)
{
    // Customer 7 has a receivable and a payable account, 8 a receivable alone, and 9 has no limit
    // but an old balance of 5 that the run for all has to replace.
    gConexao.Execute("Insert Into Cliente (idCliente, LimiteCompra, ValorSaldo) Values (7, 500, Null)");
    gConexao.Execute("Insert Into Cliente (idCliente, LimiteCompra, ValorSaldo) Values (8, 100, Null)");
    gConexao.Execute("Insert Into Cliente (idCliente, LimiteCompra, ValorSaldo) Values (9, Null, 5)");
    gConexao.Execute("Insert Into Conta (CodConta, PR, idCliente) Values (1, 'R', 7)");
    gConexao.Execute("Insert Into Conta (CodConta, PR, idCliente) Values (2, 'P', 7)");
    gConexao.Execute("Insert Into Conta (CodConta, PR, idCliente) Values (3, 'R', 8)");
    gConexao.Execute("Insert Into Conta (CodConta, PR, idCliente) Values (4, 'R', 9)");
    const struct {
        // Accounts 1 and 2 belong to customer 7, 3 to customer 8 and 4 to customer 9. Within
        // account 1 one instalment is paid and another cancelled.
        int id, conta;
        double valor;
        const char *paga, *cancelada;
    } parcelas[] = {
        {1, 1, 120, "N", "N"}, {2, 1, 80, "N", "N"},   {3, 1, 50, "S", "N"}, {4, 1, 30, "N", "S"},
        {5, 2, 1000, "N", "N"}, {6, 3, 40, "N", "N"}, {7, 4, 10, "N", "N"},
    };
    for (const auto &p : parcelas)
        gConexao.Execute(QString("Insert Into ContaDET (CodContaDET, CodConta, ValorParcela, Paga, Cancelada) "
                                 "Values (%1, %2, %3, '%4', '%5')")
                             .arg(p.id)
                             .arg(p.conta)
                             .arg(p.valor)
                             .arg(p.paga, p.cancelada));

    // Open receivables are 120 + 80 = 200, so 500 - 200 = 300. The paid 50, the cancelled 30 and
    // the 1000 on the payable account stay out.
    EXPECT_EQ(Tarvo::CalculaSaldoDisponivel(7, 500), 300);
    EXPECT_EQ(Tarvo::CalculaSaldoDisponivel(7, 450), 250);   // the caller's limit counts
    EXPECT_EQ(Tarvo::CalculaSaldoDisponivel(42, 100), 100);   // nothing open
    // Calculating stores nothing; it takes AtualizaSaldoCliente to write the balance.
    EXPECT_TRUE(valor("Select ValorSaldo From Cliente Where idCliente = 7").isNull());

    Tarvo::AtualizaSaldoCliente(7);
    EXPECT_EQ(valor("Select ValorSaldo From Cliente Where idCliente = 7").toDouble(), 300);
    EXPECT_TRUE(valor("Select ValorSaldo From Cliente Where idCliente = 8").isNull());

    // Everything paid: the whole limit, and the run for all leaves this customer alone.
    gConexao.Execute("Update ContaDET Set Paga = 'S' Where CodConta = 1");
    // A marker that no calculation here would give, to show whether the next run writes to this
    // customer.
    gConexao.Execute("Update Cliente Set ValorSaldo = 123 Where idCliente = 7");
    EXPECT_EQ(Tarvo::CalculaSaldoDisponivel(7, 500), 500);
    // Zero means all customers, but those with nothing open are passed over, so 7 keeps its 123.
    // Customer 8 gets 100 - 40 = 60.
    Tarvo::AtualizaSaldoCliente(0);
    EXPECT_EQ(valor("Select ValorSaldo From Cliente Where idCliente = 7").toDouble(), 123);
    EXPECT_EQ(valor("Select ValorSaldo From Cliente Where idCliente = 8").toDouble(), 60);
    EXPECT_TRUE(valor("Select ValorSaldo From Cliente Where idCliente = 9").isNull());   // no limit
    // Asked for by its own number, the same customer is written although nothing is open: the two
    // forms differ, and a balance gone stale after the last payment needs this one.
    Tarvo::AtualizaSaldoCliente(7);
    EXPECT_EQ(valor("Select ValorSaldo From Cliente Where idCliente = 7").toDouble(), 500);
}

// ---- Selection list and cancelled sales ----------------------------------------------------

TEST_F(TarvoNaBase, TheSelectionListBelongsToTheLoggedInUser)
{
    // A row of another user, there to show at every stage that neither call touches it.
    gConexao.Execute("Insert Into CodRelaciona (CodRela, Usuario) Values (1, '6')");
    gUsuario.clear();
    // With nobody logged in, the pair must leave the other user's row as the sole one.
    Tarvo::GravaCodRelaciona(10);
    Tarvo::LimpaCodRelaciona();
    EXPECT_EQ(contagem("Select Count(*) From CodRelaciona"), 1);

    // The quote in the name has to be doubled in the SQL, both when writing and when clearing, or
    // the statement would break.
    gUsuario = "O'Neil";
    Tarvo::GravaCodRelaciona(10);
    Tarvo::GravaCodRelaciona(11);
    Tarvo::GravaCodRelaciona(11);   // no duplicate check
    EXPECT_EQ(contagem("Select Count(*) From CodRelaciona Where Usuario = 'O''Neil'"), 3);
    // 10 + 11 + 11 = 32 shows that the repeated code was stored a second time.
    EXPECT_EQ(contagem("Select Sum(CodRela) From CodRelaciona Where Usuario = 'O''Neil'"), 32);
    Tarvo::LimpaCodRelaciona();
    EXPECT_EQ(contagem("Select Count(*) From CodRelaciona Where Usuario = 'O''Neil'"), 0);
    EXPECT_EQ(contagem("Select Count(*) From CodRelaciona Where Usuario = '6'"), 1);
}

TEST_F(TarvoNaBase, CancellingAnOrderLogsEachOfItsLines)
{
    // The key goes in as 0 and the database numbers the row, which is why it is read back with
    // Max.
    gConexao.Execute("Insert Into Comanda (idComanda, ComandaDia, DataAbertura, HoraInicio) "
                     "Values (0, 12, '05/09/2024 19:40:00', '19:40')");
    const qint64 comanda = valor("Select Max(idComanda) From Comanda").toLong();
    for (int i = 1; i <= 3; ++i)
        gConexao.Execute(QString("Insert Into ComandaMovimentoDia (IDITEMCOMANDA, IDCOMANDA, IDITEMPRODUTO, QUANTIDADE, "
                                 "VALORUNITARIO, SUBTOTAL) Values (0, %1, %2, %3, 2.5, %4)")
                             .arg(comanda)
                             .arg(100 + i)
                             .arg(i)
                             .arg(2.5 * i));

    // With 0 as the first argument the last one is an idComanda and the whole order is logged;
    // with 1, as further down, it is the IDITEMCOMANDA of a single line.
    Tarvo::GravaVendaCancelada(0, 3, "5", "O'Neil", qint32(comanda));
    data::Recordset rs(gConexao, "Select * From VendaCancelada Order By IDITEMPRODUTO");
    ASSERT_EQ(rs.RecordCount(), 3);
    for (int i = 1; i <= 3; ++i, rs.MoveNext()) {
        // The day number, opening date and start time come from Comanda, the product and amounts
        // from the line, and the register and both users from the arguments.
        EXPECT_EQ(rs("IDCOMANDA").toLong(), comanda);
        EXPECT_EQ(rs("ComandaDia").toLong(), 12);
        EXPECT_EQ(rs("IDITEMPRODUTO").toLong(), 100 + i);
        EXPECT_EQ(rs("QUANTIDADE").toDouble(), i);
        EXPECT_EQ(rs("VALORUNITARIO").toDouble(), 2.5);
        EXPECT_EQ(rs("SUBTOTAL").toDouble(), 2.5 * i);
        EXPECT_EQ(rs("CAIXA").toLong(), 3);
        EXPECT_EQ(rs("USUCODIGOVENDA").text(), "5");
        EXPECT_EQ(rs("USUCODIGOCance").text(), "O'Neil");
        EXPECT_EQ(rs("DataAbertura").toDateTime(), QDateTime(QDate(2024, 5, 9), QTime(19, 40)));
        EXPECT_EQ(rs("HORAINICIO").text(), "19:40");
    }

    // One line of the order.
    const qint64 linha = valor("Select Min(IDITEMCOMANDA) From ComandaMovimentoDia").toLong();
    // The lowest line number is that of product 101, logged already with the order. Nothing stops
    // a second entry, so the log grows from 3 to 4 and holds 101 twice.
    Tarvo::GravaVendaCancelada(1, 3, "5", "5", qint32(linha));
    EXPECT_EQ(contagem("Select Count(*) From VendaCancelada"), 4);
    EXPECT_EQ(contagem("Select Count(*) From VendaCancelada Where IDITEMPRODUTO = 101"), 2);
}

// The log keeps a line's amounts as its columns take them: a line without a
// quantity (a modifier) keeps none, and one past a column is refused in words
// naming the line, so that the cancel's transaction writes none of them.
TEST_F(TarvoNaBase, ACancelledLinePastTheLogsColumnsIsRefusedAndAnEmptyOneKeepsNoValue)
{
    gConexao.Execute("Insert Into Comanda (idComanda, ComandaDia, DataAbertura, HoraInicio) "
                     "Values (0, 12, '05/09/2024 19:40:00', '19:40')");
    const qint64 comanda = valor("Select Max(idComanda) From Comanda").toLong();
    gConexao.Execute(QString("Insert Into ComandaMovimentoDia (IDITEMCOMANDA, IDCOMANDA, IDITEMPRODUTO, QUANTIDADE, "
                             "VALORUNITARIO, SUBTOTAL) Values (0, %1, 101, Null, Null, Null)")
                         .arg(comanda));
    Tarvo::GravaVendaCancelada(0, 3, "5", "5", qint32(comanda));
    // -1 stands in for null, so a stored zero would be told apart from no value. The decimals come
    // from the columns, three for the quantity and two for the subtotal.
    EXPECT_EQ(valor("Select Coalesce(Quantidade, -1) || ' ' || Coalesce(SubTotal, -1) From VendaCancelada").text(),
              "-1.000 -1.00");

    // Emptied so that the zero count at the end speaks for the refused call alone.
    gConexao.Execute("Delete From VendaCancelada");
    // A line stored before the engine held the lines' ranges: this test's
    // copy of the database drops the engine's net to make one.
    gConexao.Execute("Drop Trigger DOMINIO_COMANDAMOVIMENTODIA");
    // 2 x 5,000,000 gives 10,000,000, just past the column's limit of 9,999,999.99.
    gConexao.Execute(QString("Insert Into ComandaMovimentoDia (IDITEMCOMANDA, IDCOMANDA, IDITEMPRODUTO, QUANTIDADE, "
                             "VALORUNITARIO, SUBTOTAL) Values (0, %1, 102, 2, 5000000, 10000000)")
                         .arg(comanda));
    // The line without amounts is still in the order; Max picks the new one, which the message has
    // to name.
    const qint64 linha = valor("Select Max(IDITEMCOMANDA) From ComandaMovimentoDia").toLong();
    const QString nome = QString("Sub Total da linha %1 da Comanda %2").arg(linha).arg(comanda);
    // The caller owns the transaction. The refusal comes as an exception, and it is the caller's
    // rollback that removes whatever was logged for the order before it.
    gConexao.BeginTrans();
    try {
        Tarvo::GravaVendaCancelada(0, 3, "5", "5", qint32(comanda));
        ADD_FAILURE() << "not refused";
    } catch (const Grandezas::Recusa &r) {
        EXPECT_EQ(r.texto, nome + " inválido: o " + nome + " deve ser um número de 0,00 até 9.999.999,99. Nada foi "
                                                            "gravado.");
    }
    gConexao.RollbackTrans();
    EXPECT_EQ(contagem("Select Count(*) From VendaCancelada"), 0);
}

// ---- Fixed-width fields ---------------------------------------------------------------------

TEST(AlinhaTexto, PadsToTheWidth)
{
    ScriptedBoxes boxes;
    const struct {
        Variant valor;
        int largura;
        const char *alinhamento;
        // Centring puts the odd blank on the right: ABC in 6 leaves 3 blanks, one before and two
        // after. A null value gives a field of blanks.
        const char *esperado;
    } casos[] = {
        {"ABC", 6, "", "ABC   "},   {"ABC", 6, "D", "   ABC"}, {"ABCD", 6, "C", " ABCD "},
        {"ABC", 6, "C", " ABC  "},  {Variant::null(), 4, "", "    "}, {12, 5, "D", "   12"},
        {"ABC", 3, "x", "ABC"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Tarvo::AlinhaTexto(c.valor, qint16(c.largura), c.alinhamento), QString(c.esperado)) << c.esperado;
    EXPECT_TRUE(boxes.boxes().empty());

    // The answer is scripted before the call, and after the check that the cases above showed no
    // box.
    boxes.answer(forms::vbOK, "Erro ao Formatar Texto");
    // One character more than the width: the text is not cut, the result is empty and the user is
    // told.
    EXPECT_EQ(Tarvo::AlinhaTexto(QString(23, 'X'), 22, ""), "");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Erro ao Formatar Texto");
    EXPECT_EQ(boxes.boxes()[0].icon, forms::vbInformation);
}

TEST(FormataNumero, ZeroPaddedDigitsOfTheWidth)
{
    // Set explicitly because the regional pair is shared state that another test may have changed.
    vb::Regional::useBrazilian();
    ScriptedBoxes boxes;
    const struct {
        Variant valor;
        int largura, decimais;
        // With "S" the decimal point is left out, so 12.5 with two decimals becomes 1250 and is
        // padded to 0001250. With "N" the point stays and counts in the width: 0012.50 is also 7
        // characters. A minus sign takes a place too.
        const char *separador, *alinhamento, *esperado;
    } casos[] = {
        {12.5, 7, 2, "S", "", "0001250"},
        {12.5, 7, 2, "N", "", "0012.50"},
        {-12.5, 7, 2, "S", "", "-001250"},
        {15, 3, 0, "S", "", "015"},
        {Variant::null(), 3, 0, "S", "", "000"},
        {1234.5, 5, 2, "S", "", "123450"},   // digits are never cut
        {0.125, 5, 2, "S", "", "00013"},     // halves away from zero
        {7, 0, 0, "S", "", "7"},
        {15, 3, 0, "S", "E", "015"},
        {15, 5, 0, "", "", "00015"},
        {12.5, 7, 2, "N", "D", "0012.50"},
    };
    for (const auto &c : casos) {
        // Fresh variables for each case, since the call changes the width and the flag it is
        // given.
        qint16 largura = qint16(c.largura);
        QString separador = c.separador;
        EXPECT_EQ(Tarvo::FormataNumero(c.valor, largura, qint16(c.decimais), separador, c.alinhamento),
                  QString(c.esperado))
            << c.esperado;
    }
    EXPECT_TRUE(boxes.boxes().empty());

    // The caller's variables change: an empty flag becomes "S", "N" takes a place.
    qint16 largura = 7;
    QString separador;
    Tarvo::FormataNumero(1, largura, 2, separador, "");
    EXPECT_EQ(separador, "S");
    EXPECT_EQ(largura, 7);
    separador = "N";
    Tarvo::FormataNumero(1, largura, 2, separador, "");
    // Six digits plus the point fill the 7 places. A caller that reuses the variable for its next
    // field would get it one character narrower.
    EXPECT_EQ(largura, 6);

    // The same fields under the other regional pair.
    vb::Regional::useAmerican();
    // Still 6 from the call above; without the reset the result would be 001250.
    largura = 7;
    separador = "S";
    EXPECT_EQ(Tarvo::FormataNumero(12.5, largura, 2, separador, ""), "0001250");
    largura = 7;
    separador = "N";
    // The point stays a point under both pairs: the field's layout does not follow the regional
    // decimal separator.
    EXPECT_EQ(Tarvo::FormataNumero(12.5, largura, 2, separador, ""), "0012.50");
    // Put back at once, as the setting outlives the test.
    vb::Regional::useBrazilian();

    boxes.answer(forms::vbOK, "Erro ao Formatar Número");
    largura = 3;
    separador = "S";
    // Six digits in a width of 3. With an empty alignment the digits come back whole, as 1234.5
    // did above; with "E" the overflow gives a box and empty text.
    EXPECT_EQ(Tarvo::FormataNumero(123456, largura, 0, separador, "E"), "");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Erro ao Formatar Número");
    EXPECT_EQ(boxes.boxes()[0].icon, forms::vbInformation);
}

TEST(AguardaSegundos, WaitsTheSecondsOnThisComputersClock)
{
    os::SimulatedServices &sim = os::useSimulatedServices();
    // A copy of the clock's reading, because the wait moves sim.current itself.
    const QDateTime inicio = sim.current;
    const qint16 segundos = 10;
    Tarvo::AguardaSegundos(segundos);
    EXPECT_EQ(inicio.secsTo(sim.current), 10);
    EXPECT_EQ(segundos, 10);
    // There is no fixture here to restore the services, so the test does it.
    os::useRealServices();
}
