// Order progress tracking (FrmAcompPedido): the tracking rows made at the
// first opening, the grid, the detail of a clicked activity, saving; and two
// terminals tracking orders at once, each a process on the private server.
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/terminal/FrmAcompPedido.h"
#include "main/terminal/tests/Mostra.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

#include <QProcess>
#include <memory>

using database::testing::queryText;
using platform::data::Connection;
using platform::data::Recordset;

namespace {

// Writes the whole detail table as one text, fields parted by commas and rows by semicolons, with
// "-" for Null so that it differs from an empty value. A fresh row reads "11,4,7,N,-,-". Rows come
// in key order, which lets a test pick one by its position.
QString detalhes(Connection &cn)
{
    Recordset rs(cn, "Select idAcompDet, idAcomp, idAtividade, Concluido, DataInicio, DataConcluido "
                     "From AcompPedidoDet Order By idAcompDet");
    QStringList l;
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList c;
        for (int i = 0; i < 6; ++i)
            c << (rs.value(i).isNull() ? QStringLiteral("-") : rs.value(i).text());
        l << c.join(',');
    }
    return l.join(';');
}

// Gives each test three activities and order 80, with no tracking rows yet. Keys are therefore
// predictable: the first opening in a test makes header 1 and details 1 to 3, unless the test
// inserts tracking rows of its own first.
class AcompPedido : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        // The base must run first, as the inserts below need the open connection and its database.
        FormTest::SetUp();
        // Inserted out of their flow's order.
        gConexao.Execute("Insert Into AtividadePed (idAtividade, Atividade, Seq) Values (7, 'Entrega', 3)");
        gConexao.Execute("Insert Into AtividadePed (idAtividade, Atividade, Seq) Values (5, 'Corte', 1)");
        gConexao.Execute("Insert Into AtividadePed (idAtividade, Atividade, Seq) Values (6, 'Costura', 2)");
        gConexao.Execute("Insert Into Comanda (idComanda, Caixa, Status, Cancelado) Values (80, 1, 'P', 'N')");
    }

    // Opens the tracking window the way its callers do: mode and order key first, then the show,
    // because the load reads them. Later calls reach the same form, so a reference from an earlier
    // call stays good after Unload. If the window is still open, the new key does not change what
    // it shows.
    FrmAcompPedido &abre(const QString &comanda = "80")
    {
        FrmAcompPedido &f = forms::Default<FrmAcompPedido>();
        f.setTipo("N");
        f.setKeys(0);
        f.setKey(0, comanda);
        terminal_teste::mostra(f);
        return f;
    }
    // Reads a cell by making it the grid's current one, so each call moves the grid's position.
    // The column comes before the row, as in gridAcomp_Click.
    static QString celula(FrmAcompPedido &f, int col, int row)
    {
        f.gridAcomp->setCol(col);
        f.gridAcomp->setRow(row);
        return f.gridAcomp->Text();
    }
    // Joins the six columns of one row with "|". Row 0 gives the headings, and the data starts at
    // row 1.
    static QString linha(FrmAcompPedido &f, int row)
    {
        QStringList c;
        for (int col = 1; col <= 6; ++col)
            c << celula(f, col, row);
        return c.join('|');
    }
};

} // namespace

TEST_F(AcompPedido, TheFirstOpeningCreatesTheHeaderAndOneRowPerActivityTheSecondNone)
{
    // Rows of another order, so that new keys must continue after the highest in use: header 3
    // leads to 4, and detail 10 leads to 11, 12 and 13.
    gConexao.Execute("Insert Into AcompPedido (idAcomp, idComanda) Values (3, 79)");
    gConexao.Execute("Insert Into AcompPedidoDet (idAcompDet, idAcomp, idAtividade, Concluido) Values (10, 3, 5, 'S')");
    FrmAcompPedido &f = abre();
    EXPECT_EQ(f.Caption(), "Acompanhamento de Pedido");
    EXPECT_EQ(queryText(gConexao, "Select idAcomp From AcompPedido Where idComanda = 80"), "4");
    // The keys follow 7, 5, 6, not the flow's sequence. The grid sorts by Seq instead, which is
    // why it lists 12, 13, 11 below.
    EXPECT_EQ(detalhes(gConexao), "10,3,5,S,-,-;11,4,7,N,-,-;12,4,5,N,-,-;13,4,6,N,-,-");
    EXPECT_EQ(f.txtIdAcomp->Text(), "4");
    EXPECT_EQ(f.lblPedido->Caption(), "80");
    // In the flow's order; the first open activity selected.
    ASSERT_EQ(f.gridAcomp->MaxRows(), 3);
    EXPECT_EQ(linha(f, 0), "Código|Fluxo de Atividade|Concluído|Data Início|Data Conclusão|Sequência Fluxo");
    EXPECT_EQ(linha(f, 1), "12|Corte|Não|||1");
    EXPECT_EQ(linha(f, 2), "13|Costura|Não|||2");
    EXPECT_EQ(linha(f, 3), "11|Entrega|Não|||3");
    EXPECT_EQ(f.txtIdItemPedidoItem->Text(), "12");
    EXPECT_EQ(f.lblAtividade->Caption(), "Corte");
    EXPECT_EQ(f.lblSeq->Caption(), "1");
    // optAtivo[1] is "Não" and optAtivo[0] is "Sim".
    EXPECT_TRUE(f.optAtivo[1]->Value());

    f.Unload();
    // An activity added after the tracking began must not join it. The details stay at 4, three
    // for order 80 and one for order 79, and the grid keeps its three rows.
    gConexao.Execute("Insert Into AtividadePed (idAtividade, Atividade, Seq) Values (8, 'Pintura', 4)");
    abre();
    EXPECT_EQ(queryText(gConexao, "Select Count(*) From AcompPedido"), "2");
    EXPECT_EQ(queryText(gConexao, "Select Count(*) From AcompPedidoDet"), "4");
    EXPECT_EQ(f.gridAcomp->MaxRows(), 3);
}

TEST_F(AcompPedido, SavingWritesTheDeliveryDateTheFlagAndTheDatesAndSelectsTheNextOpenActivity)
{
    FrmAcompPedido &f = abre();
    // Dates are typed day first: this is 5 March 2027. The checks have the server cast the ISO
    // date and compare its text, so they do not depend on how a date is written out.
    f.txtDataentrega->setText("05/03/2027");
    f.optAtivo[0]->setValue(true);
    f.txtDataInicio->setText("01/03/2027");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(queryText(gConexao, "Select DataEntrega From AcompPedido Where idComanda = 80"),
              queryText(gConexao, "Select Cast('2027-03-05' As Date) From rdb$database"));
    // "Sim" with no conclusion date: no date is filled in.
    EXPECT_EQ(detalhes(gConexao).section(';', 1, 1),
              "2,1,5,S," + queryText(gConexao, "Select Cast('2027-03-01' As Date) From rdb$database") + ",-");
    EXPECT_EQ(linha(f, 1), "2|Corte|Sim|01/03/2027||1");
    // Detail 2, Corte, is now concluded, so the selection moves to the next open activity in the
    // flow: detail 3, Costura.
    EXPECT_EQ(f.txtIdItemPedidoItem->Text(), "3");
    EXPECT_EQ(f.txtDataentrega->Text(), "05/03/2027");

    // A detail change saves the delivery date too; an emptied box writes Null.
    f.txtDataentrega->setText(QString());
    // The save has moved on to Costura, so Corte is clicked again to bring its stored values back
    // into the boxes before they are changed.
    f.gridAcomp_Click(1, 1);
    EXPECT_EQ(f.txtDataInicio->Text(), "01/03/2027");
    EXPECT_TRUE(f.optAtivo[0]->Value());
    f.txtDataInicio->setText(QString());
    f.txtDataConclusao->setText("02/03/2027");
    forms::click(f.cmdSalvar);
    // The cast to text is what lets "-" stand in for a Null date.
    EXPECT_EQ(queryText(gConexao, "Select Coalesce(Cast(DataEntrega As Varchar(20)), '-') From AcompPedido"), "-");
    EXPECT_EQ(linha(f, 1), "2|Corte|Sim||02/03/2027|1");
}

TEST_F(AcompPedido, AllConcludedSelectsTheFirstRowAndAnEmptyRowClearsTheDetail)
{
    // This opening serves only to create the rows. The window is closed so that the next one loads
    // them with all activities concluded, where no open activity is left to select.
    abre().Unload();
    gConexao.Execute("Update AcompPedidoDet Set Concluido = 'S'");
    FrmAcompPedido &f = abre();
    EXPECT_EQ(f.lblAtividade->Caption(), "Corte");
    EXPECT_TRUE(f.optAtivo[0]->Value());

    // A row without an activity empties the detail; saving then changes no detail row.
    f.gridAcomp->setMaxRows(4);
    f.gridAcomp_Click(2, 4);
    EXPECT_EQ(f.txtIdItemPedidoItem->Text(), "");
    EXPECT_EQ(f.lblAtividade->Caption(), "");
    EXPECT_EQ(f.lblSeq->Caption(), "");
    EXPECT_TRUE(f.optAtivo[1]->Value());
    const QString antes = detalhes(gConexao);
    // With the detail's key box empty there is no row to write to, so the table must read the same
    // before and after.
    forms::click(f.cmdSalvar);
    EXPECT_EQ(detalhes(gConexao), antes);
    // The headers are no row.
    f.gridAcomp_Click(1, 0);
    // A click on row 0 must leave a real activity in the label, neither blank nor filled with
    // heading text.
    EXPECT_EQ(f.lblAtividade->Caption(), "Corte");
}

TEST_F(AcompPedido, OpenedAgainWhileOpenItKeepsItsOrderAndEnterMovesOn)
{
    gConexao.Execute("Insert Into Comanda (idComanda, Caixa, Status, Cancelado) Values (81, 1, 'P', 'N')");
    FrmAcompPedido &f = abre();
    // The window is already loaded, so the key 81 is not read: it still shows order 80, and no
    // second header is made. Only after the Unload below does the same call open order 81.
    abre("81");
    EXPECT_EQ(f.lblPedido->Caption(), "80");
    EXPECT_EQ(queryText(gConexao, "Select Count(*) From AcompPedido"), "1");
    f.txtDataInicio->SetFocus();
    forms::press(Qt::Key_Return);
    // The move to the next box may still be waiting in the event queue, so the queue is run before
    // the focus is checked.
    forms::processPosted();
    EXPECT_EQ(forms::Screen::ActiveControl(), static_cast<forms::Control *>(f.txtDataConclusao.get()));

    f.Unload();
    abre("81");
    EXPECT_EQ(f.lblPedido->Caption(), "81");
}

TEST_F(AcompPedido, WithoutActivitiesNothingIsCreatedAndTheWindowIsEmpty)
{
    gConexao.Execute("Delete From AtividadePed");
    FrmAcompPedido &f = abre();
    // Without activities even the header is left out, so saving has nothing to update and must not
    // create one either.
    EXPECT_EQ(queryText(gConexao, "Select Count(*) From AcompPedido"), "0");
    EXPECT_EQ(f.gridAcomp->MaxRows(), 0);
    EXPECT_EQ(f.txtIdAcomp->Text(), "");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(queryText(gConexao, "Select Count(*) From AcompPedido"), "0");
    forms::click(f.cmdSair);
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(AcompPedido, AFailedCreationRollsBackAndIsReported)
{
    int executes = 0;
    gConexao.setFaultHook([&](const QString &op) {
        // The counter rises only for "execute", so other operations do not shift it. Failing at
        // the third one lets two statements succeed first, and the empty tables below then show
        // that their work was undone too.
        if (op == "execute" && ++executes == 3)
            throw platform::data::DbError("lock conflict on no wait transaction", -901);
    });
    boxes.answer(forms::vbOK, "Acompanhamento de Pedido(CriaAcompanhamento)");
    FrmAcompPedido &f = abre();
    // Removed before the checks, which use the same connection. The hook also holds a reference to
    // the local counter and must not outlive this test.
    gConexao.setFaultHook({});
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(queryText(gConexao, "Select Count(*) From AcompPedido"), "0");
    EXPECT_EQ(queryText(gConexao, "Select Count(*) From AcompPedidoDet"), "0");
    EXPECT_EQ(f.gridAcomp->MaxRows(), 0);
}

namespace {

// Prepares a database that several processes can share: a copy of the template, filled through a
// direct connection and then handed to a server of its own. It does not use the form fixture, as
// the windows open in the child processes.
class AcompProcessos : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = database::testing::copyTemplate(dir);
        Connection cn;
        cn.Open(database::connectionTextFor(path));
        for (int i = 1; i <= 3; ++i)
            cn.Execute(QString("Insert Into AtividadePed (idAtividade, Atividade, Seq) Values (%1, 'A%1', %1)").arg(i));
        for (int i = 1; i <= 30; ++i)
            cn.Execute(
                QString("Insert Into Comanda (idComanda, Caixa, Status, Cancelado) Values (%1, 1, 'P', 'N')").arg(i));
        // Closed before the server starts, so that this process no longer holds the database file
        // when the server takes it over.
        cn.Close();
        server = std::make_unique<database::testing::PrivateServer>(dir.filePath("run"));
        QString saida;
        ASSERT_TRUE(server->start(saida)) << saida.toStdString();
        local = server->location(path);
    }

    // Members are destroyed in reverse order, so the server goes before the temporary directory
    // that holds its files. Keep dir declared ahead of server.
    QTemporaryDir dir;
    QString path;
    QString local;
    std::unique_ptr<database::testing::PrivateServer> server;
};

} // namespace

TEST_F(AcompProcessos, TwoTerminalsTrackingAtOnceGetDistinctKeysAndOneHeaderPerOrder)
{
    // Overlapping orders: 1 to 20 and 11 to 30.
    QProcess a, b;
    // Both processes are started before either is waited for, so that they run side by side. Each
    // gets its first order and a count of 20, which makes both track orders 11 to 20 and compete
    // for their headers.
    for (auto [p, primeiro] : {std::pair{&a, "1"}, std::pair{&b, "11"}}) {
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(platform::build::binDir() + QStringLiteral("/qel_acompanhamento"), {local, primeiro, "20"});
        ASSERT_TRUE(p->waitForStarted(10000));
    }
    for (QProcess *p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        const QString saida = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_TRUE(saida.endsWith("done\n")) << saida.toStdString();
        // A message box in either process counts as a failure, even when the run reaches its end.
        EXPECT_FALSE(saida.contains("caixa")) << saida.toStdString();
    }
    Connection cn;
    cn.Open(database::connectionTextFor(local));
    // The two runs open 40 trackings for 30 orders. A total of 30 that equals the distinct orders
    // means each shared order got one header, and 30 headers with 3 activities each make the 90
    // details.
    EXPECT_EQ(queryText(cn, "Select Count(*) From AcompPedido"), "30");
    EXPECT_EQ(queryText(cn, "Select Count(Distinct idComanda) From AcompPedido"), "30");
    EXPECT_EQ(queryText(cn, "Select Count(*) From AcompPedidoDet"), "90");
    // The total of 90 could hide one header with too many rows and another with too few, so each
    // header is checked for three rows with three different activities.
    EXPECT_EQ(queryText(cn, "Select Count(*) From (Select idAcomp From AcompPedidoDet Group By idAcomp "
                            "Having Count(*) = 3 And Count(Distinct idAtividade) = 3)"),
              "30");
    // Keys of one order follow one another.
    EXPECT_EQ(queryText(cn, "Select Count(*) From (Select idAcomp From AcompPedidoDet Group By idAcomp "
                            "Having Max(idAcompDet) - Min(idAcompDet) = 2)"),
              "30");
}
