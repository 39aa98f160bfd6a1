// A terminal stopped dead (SIGKILL) at each statement of a delete, a
// reversal, a cancel, a join and the close of a sale, each a process of its own on the private
// server: what it left is all or nothing.
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/terminal/tests/TrabalhoEmCurso.h"
#include "main/terminal/tests/Vendas.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

using namespace database::testing;
using platform::data::Connection;
using platform::data::Recordset;

namespace {

// Runs the sale operations of a worker program as separate processes against a private server and
// checks that a process killed, or a server lost, in the middle leaves the database as it was. The
// fixture builds two orders and starts the server. tudoOuNada drives one operation through a kill
// at its commit and at each statement, comparing the text of estado before and after, then lets it
// run whole so that the test can check the result. The later tests hold two live processes at
// chosen points to put their writes in a known order. Workers and checks share nothing but the
// database behind local.
QStringList rodaWorker(const QStringList &args, bool *morreu = nullptr)
{
    // Only the standard output is read into the lines; the worker's error output goes straight to
    // the test's own, so its diagnostics never mix with the words the tests look for.
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(platform::build::binDir() + QStringLiteral("/qel_parte3worker"), args);
    EXPECT_TRUE(p.waitForStarted(10000));
    EXPECT_TRUE(p.waitForFinished(120000));
    QStringList linhas;
    // canReadLine gives whole lines only, so a fragment without its line end, left by a process
    // killed while printing, is not returned.
    while (p.canReadLine())
        linhas << QString::fromUtf8(p.readLine()).trimmed();
    // CrashExit means the process ended by a signal. A worker that fails and returns an error code
    // counts as a normal exit, so morreu tells a real kill from a mere failure.
    if (morreu)
        *morreu = p.exitStatus() == QProcess::CrashExit;
    return linhas;
}

class ProcessosParte3 : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = copyTemplate(dir);
        {
            // This connection works on the file itself and ends with the block, before the private
            // server is started. Everything after SetUp connects through local instead.
            Connection cn;
            cn.Open(database::connectionTextFor(path));
            vendas::preparaLoja(cn);
            cn.Execute("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (100, 'EXTORNO', "
                       "'N') Matching (TipoPagamento)");
            // Two orders of two lines each: 1 (daily number 1) and 2 (daily number 2).
            for (int pedido = 1; pedido <= 2; ++pedido) {
                // The first column the procedure returns is the new order's key. It is read back
                // and kept, since the tests may not assume which number the database gives.
                Recordset rs(cn, "Select * From PRCRIAPEDIDO ('12/13/2026 08:00:00', '08:15', '12/13/2026', 'P', 0, "
                                 "'S', Null, Null, Null, Null, Null, 1, 1, 'N', 'S', 'ANA', 'A', 'N')");
                const QString chave = rs.value(0).text();
                chaves << chave;
                // The totals are written by hand and must agree with the two lines inserted below:
                // 2 x 2.50 = 5 plus 1 x 10 = 10 gives 15. The values the tests expect (17.50, 10,
                // 20) all start from it.
                cn.Execute("Update Comanda Set ComandaDia = " + QString::number(pedido) + ", Total = 15, TotalPago = 15, "
                           "TotalRecebido = 15 Where idComanda = " + chave);
                cn.Execute("Insert Into ComandaMovimentoDia (idComanda, idItemProduto, idSequencia, Quantidade, "
                           "ValorUnitario, SubTotal, Normal, Extorno) Values (" + chave + ", 1, 1, 2, 2.5, 5, 'N', 'N')");
                cn.Execute("Insert Into ComandaMovimentoDia (idComanda, idItemProduto, idSequencia, Quantidade, "
                           "ValorUnitario, SubTotal, Normal, Extorno) Values (" + chave + ", 2, 2, 1, 10, 10, 'N', 'N')");
            }
        }
        server = std::make_unique<PrivateServer>(dir.filePath("run"));
        QString saida;
        ASSERT_TRUE(server->start(saida)) << saida.toStdString();
        local = server->location(path);
    }

    // Puts the lines, orders, stock and the row counts of seven other tables into one text, so
    // that two states compare with a single EXPECT_EQ. It opens a connection of its own at each
    // call and so sees only what was committed. A line's quantity is not in the text: a changed
    // one shows through the order's total and the stock. A table that a new operation writes must
    // be added here to be covered.
    QString estado()
    {
        Connection cn;
        cn.Open(database::connectionTextFor(local));
        QStringList partes;
        // The inner selects are ordered so that equal data gives equal text. Coalesce is needed
        // because joining a Null makes the whole entry Null, and List leaves Null entries out: an
        // order without TotalPago would vanish from the text.
        for (const char *sql :
             {"Select List(idItemComanda || ':' || Coalesce(Extorno, '-') || ':' || idComanda, ',') From (Select * From "
              "ComandaMovimentoDia Order By idItemComanda)",
              "Select List(idComanda || ':' || Coalesce(Total, 0) || ':' || Coalesce(Cancelado, '-') || ':' || "
              "Coalesce(TotalPago, 0), ',') From (Select * From Comanda Order By idComanda)",
              "Select List(EstoqueAtual, ',') From (Select * From ProdutoEstoque Order By idItemProduto)",
              "Select Count(*) From Caixa", "Select Count(*) From CaixaPagDet", "Select Count(*) From VendaCancelada",
              "Select Count(*) From MovimentoCaixa", "Select Count(*) From TipoPagamento",
              "Select Count(*) From BaixaReceber", "Select Count(*) From BaixaReceberPagDet"})
            partes << Recordset(cn, sql).value(0).text();
        return partes.join(" | ");
    }

    // Kills the operation at its commit and at each statement before it,
    // then lets it run whole.
    void tudoOuNada(const QStringList &operacao)
    {
        // Each killed run must leave this same state, which is also what lets the next run start
        // from equal ground. An ASSERT that fails in this helper returns from the helper only; the
        // calling test goes on to its own checks.
        const QString antes = estado();
        const QStringList base = QStringList{local, chaves.at(0)} + operacao;
        bool morreu = false;
        // The run killed at the commit also serves to count: the worker prints an "execute" line
        // for each statement, so its output tells how many kill points come before the commit.
        // With 5 such lines the operation runs 7 times: once to the commit, once to each statement
        // and once whole.
        const QStringList contagem = rodaWorker(base + QStringList{"--morre-em", "commit", "1"}, &morreu);
        ASSERT_TRUE(morreu) << contagem.join('\n').toStdString();
        EXPECT_EQ(estado(), antes);
        const int n = int(contagem.filter(QRegularExpression("^execute ")).size());
        // With a single statement there would be no half-written state to look for, so fewer than
        // two means the test proves nothing.
        ASSERT_GE(n, 2) << contagem.join('\n').toStdString();
        for (int k = 1; k <= n; ++k) {
            SCOPED_TRACE(k);
            rodaWorker(base + QStringList{"--morre-em", "execute", QString::number(k)}, &morreu);
            EXPECT_TRUE(morreu);
            EXPECT_EQ(estado(), antes);
        }
        const QStringList fim = rodaWorker(base);
        ASSERT_TRUE(fim.contains("fim")) << fim.join('\n').toStdString();
        // Guards the comparisons above: an operation that writes nothing would pass every one of
        // them.
        EXPECT_NE(estado(), antes);
        // The command's whole write is its transaction: nothing of it is written after the commit.
        EXPECT_TRUE(fim.contains("depois 0")) << fim.join('\n').toStdString();
    }

    // The server killed and started again while the operation holds its
    // transaction open at its first write: the register attaches again, says
    // the connection fell, and nothing of the operation is stored.
    void servidorMorto(const QStringList &operacao)
    {
        // The order of steps matters: the worker must report that it is holding before the server
        // is killed, and the server must be up again before the worker goes on, or it would have
        // nothing to attach to. Unlike in tudoOuNada the worker itself survives, so it has to
        // reach "fim" and show the message exactly once. The location is not asked for again, so
        // the restarted server has to answer at the same one.
        const QString antes = estado();
        TrabalhoEmCurso caixa(QStringLiteral("qel_parte3worker"),
                              QStringList{local, chaves.at(0)} + operacao + QStringList{"--espera-em", "execute", "1"});
        ASSERT_TRUE(caixa.espera("espera")) << caixa.fim().join('\n').toStdString();
        server->kill();
        QString saida;
        ASSERT_TRUE(server->start(saida)) << saida.toStdString();
        caixa.segue();
        const QStringList linhas = caixa.fim();
        ASSERT_TRUE(linhas.contains("fim")) << linhas.join('\n').toStdString();
        EXPECT_EQ(linhas.filter(QRegularExpression("^caixa A conexão com o banco de dados caiu")).size(), 1)
            << linhas.join('\n').toStdString();
        EXPECT_EQ(estado(), antes);
    }

    // Order 1 open and unpaid (15,00 in two lines), paid in cash.
    void preparaFechamento()
    {
        Connection cn;
        cn.Open(database::connectionTextFor(local));
        cn.Execute("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, NaoFechaVenda) Values (903, "
                   "'DINHEIRO', 'S', 'N') Matching (TipoPagamento)");
        // Without a Where this clears the payment of both orders, not just the one the tests
        // close.
        cn.Execute("Update Comanda Set TotalPago = Null, TotalRecebido = Null");
    }
    // Returns only the first column, so callers who want several values join them in one
    // expression, as in "Status || ' ' || TotalPago". A Null in such an expression makes the whole
    // answer Null, hence the Coalesce where nothing has been paid.
    QString pedido1(const QString &colunas)
    {
        Connection cn;
        cn.Open(database::connectionTextFor(local));
        return Recordset(cn, "Select " + colunas + " From Comanda Where idComanda = " + chaves.at(0)).value(0).text();
    }
    // First column of the first row, read over a new connection so that it sees what the workers
    // have just committed.
    QString conta(const QString &sql)
    {
        Connection cn;
        cn.Open(database::connectionTextFor(local));
        return Recordset(cn, sql).value(0).text();
    }

    // Members are destroyed in reverse order: the server, declared last, goes before the directory
    // that holds its run folder and the database.
    QTemporaryDir dir;
    QString path;
    // The same database as path, as the private server offers it; the workers get it as their
    // first argument.
    QString local;
    // Keys in order of creation: at(0) is order 1, the one each operation is given.
    QStringList chaves;
    std::unique_ptr<PrivateServer> server;
};

} // namespace

TEST_F(ProcessosParte3, ADeleteStoppedDeadLeavesAllOrNothing)
{
    // The whole run at the end of tudoOuNada has deleted the line of 2 units: one of two lines is
    // left and the stock of product 1 goes from 100 to 102.
    tudoOuNada({"exclui"});
    Connection cn;
    cn.Open(database::connectionTextFor(local));
    EXPECT_EQ(Recordset(cn, "Select Count(*) From ComandaMovimentoDia Where idComanda = " + chaves.at(0)).value(0).text(),
              "1");
    EXPECT_EQ(Recordset(cn, "Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 1").value(0).toDouble(), 102.0);
}

TEST_F(ProcessosParte3, ASaleThatCreatesItsOrderStoppedDeadLeavesNoOrderOrTheWholeSale)
{
    // Two CAFE typed at a new sale: the order is created in the line's own
    // write, with its total, the line and the stock, or not at all.
    tudoOuNada({"vende"});
    // The two orders of SetUp plus the new one. The new order has the highest key, which is how it
    // is found below.
    EXPECT_EQ(conta("Select Count(*) From Comanda"), "3");
    const QString nova = conta("Select Max(idComanda) From Comanda");
    EXPECT_EQ(conta("Select Total || ' ' || Status || ' ' || FlTipo || ' ' || idVendedor || ' ' || Caixa From Comanda "
                    "Where idComanda = " +
                    nova),
              "5.00 P S 1 1");
    EXPECT_EQ(conta("Select List(Quantidade || ' ' || SubTotal) From ComandaMovimentoDia Where idComanda = " + nova),
              "2.000 5.00");
    // Two units sold out of 100.
    EXPECT_EQ(conta("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 1").toDouble(), 98.0);
}

TEST_F(ProcessosParte3, ALineChangedStoppedDeadLeavesAllOrNothingWithTheTotalInItsWrite)
{
    // The first line's quantity from 2 to 3: the line, its stock and the
    // order's total are one write.
    tudoOuNada({"altera"});
    // 3 x 2.50 + 10 = 17.50. Multiplied by 100 and cast to a whole number, the comparison does not
    // depend on how decimals are written. The stock gives up one more unit, from 100 to 99.
    EXPECT_EQ(pedido1("Cast(Total * 100 As Integer)"), "1750");
    EXPECT_EQ(conta("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 1").toDouble(), 99.0);
}

TEST_F(ProcessosParte3, TheServerKilledInTheMiddleOfASaleALineChangeOrAJoinLeavesNothingOfIt)
{
    // The three operations can share one database because servidorMorto checks that each leaves it
    // unchanged.
    for (const QStringList &operacao : {QStringList{"vende"}, QStringList{"altera"}, QStringList{"junta", "2"}}) {
        SCOPED_TRACE(operacao.join(' ').toStdString());
        servidorMorto(operacao);
    }
}

TEST_F(ProcessosParte3, AReversalStoppedDeadLeavesAllOrNothing)
{
    {
        Connection cn;
        cn.Open(database::connectionTextFor(local));
        // The reversal is tried on closed orders, so both are marked closed first, in a block that
        // ends the connection before any worker starts.
        cn.Execute("Update Comanda Set Status = 'F'");
    }
    tudoOuNada({"extorna"});
    Connection cn;
    cn.Open(database::connectionTextFor(local));
    // 15 paid less the reversed line of 5 leaves 10. The single payment row is looked up under
    // type 100, the EXTORNO that SetUp registers.
    EXPECT_EQ(Recordset(cn, "Select TotalPago From Comanda Where idComanda = " + chaves.at(0)).value(0).toDouble(), 10.0);
    EXPECT_EQ(Recordset(cn, "Select Count(*) From CaixaPagDet Where TipoPagamento = 100").value(0).text(), "1");
}

TEST_F(ProcessosParte3, ACancelStoppedDeadLeavesAllOrNothing)
{
    tudoOuNada({"cancela"});
    Connection cn;
    cn.Open(database::connectionTextFor(local));
    EXPECT_EQ(Recordset(cn, "Select Cancelado From Comanda Where idComanda = " + chaves.at(0)).value(0).text(), "S");
    // Two rows, as many as the cancelled order has lines.
    EXPECT_EQ(Recordset(cn, "Select Count(*) From VendaCancelada").value(0).text(), "2");
}

TEST_F(ProcessosParte3, AJoinStoppedDeadLeavesAllOrNothing)
{
    tudoOuNada({"junta", "2"});
    Connection cn;
    cn.Open(database::connectionTextFor(local));
    // Order 2 is gone and its two lines now belong to order 1, which had two of its own.
    EXPECT_EQ(Recordset(cn, "Select Count(*) From Comanda").value(0).text(), "1");
    EXPECT_EQ(Recordset(cn, "Select Count(*) From ComandaMovimentoDia Where idComanda = " + chaves.at(0)).value(0).text(),
              "4");
}

TEST_F(ProcessosParte3, ACloseStoppedDeadLeavesTheOrderOpenOrPaidWithAllItsRows)
{
    {
        Connection cn;
        cn.Open(database::connectionTextFor(local));
        cn.Execute("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, NaoFechaVenda) Values (903, "
                   "'DINHEIRO', 'S', 'N') Matching (TipoPagamento)");
        cn.Execute("Update Comanda Set TotalPago = Null, TotalRecebido = Null");
    }
    tudoOuNada({"fecha"});
    Connection cn;
    cn.Open(database::connectionTextFor(local));
    EXPECT_EQ(Recordset(cn, "Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chaves.at(0))
                  .value(0)
                  .text(),
              "F 15.00");
    EXPECT_EQ(Recordset(cn, "Select Count(*) From BaixaReceberPagDet Where ValorPagto = 15").value(0).text(), "1");
    EXPECT_EQ(Recordset(cn, "Select Count(*) From CaixaPagDet Where ValorPagto = 15").value(0).text(), "1");
}

TEST_F(ProcessosParte3, TwoRegistersConfirmingOneOrderSettleItOnce)
{
    preparaFechamento();
    // Built before anyone closes the order. The whole line has to match, since contains on a list
    // compares entire entries; with daily number 1 it begins "caixa Comanda 1 já está Fechada".
    const QString fechada = "caixa Comanda " + pedido1("Coalesce(ComandaDia, idComanda)") +
                            " já está Fechada, não pode ser recebida novamente";
    for (const bool duranteOFechamento : {false, true}) {
        SCOPED_TRACE(duranteOFechamento ? "while the first closes" : "after the first closed");
        {
            Connection cn;
            cn.Open(database::connectionTextFor(local));
            // Puts the order back to open and unpaid and removes the payment rows, so that the
            // counts of 1 at the end hold in the second pass too.
            cn.Execute("Update Comanda Set Status = 'P', TotalPago = Null, TotalRecebido = Null");
            for (const char *tabela : {"CaixaPagDet", "Caixa", "BaixaReceberPagDet", "BaixaReceber"})
                cn.Execute(QString("Delete From ") + tabela);
        }
        QStringList args{local, chaves.at(0), "fecha-espera"};
        if (duranteOFechamento)
            args << "--espera-em" << "commit" << "1";
        TrabalhoEmCurso primeiro(QStringLiteral("qel_parte3worker"), args);
        TrabalhoEmCurso segundo(QStringLiteral("qel_parte3worker"), {local, chaves.at(0), "fecha-espera"});
        // Both panels must be open before either register confirms. That way the second one has
        // read the order while it was still open and can learn of the close only when it tries to
        // write.
        ASSERT_TRUE(primeiro.espera("painel"));
        ASSERT_TRUE(segundo.espera("painel"));
        primeiro.segue();
        if (duranteOFechamento) {
            // The first holds the order, its rows written, not yet committed.
            ASSERT_TRUE(primeiro.espera("espera"));
            segundo.segue();
            Connection olha;
            olha.Open(database::connectionTextFor(local));
            // Waits until the server shows the second register's update of the order running, held
            // up by the first one's uncommitted write. Without this wait the first might commit
            // before the second arrives, and the pass would only repeat the other case.
            ASSERT_TRUE(waitForRunningStatement(olha, "Comanda Set", 60000, 1, server->lockFolder()));
            primeiro.segue();
        }
        // fim comes before the second register is released below: that is what makes the other
        // pass "after the first closed".
        const QStringList um = primeiro.fim();
        EXPECT_FALSE(um.contains(fechada)) << um.join('\n').toStdString();
        if (!duranteOFechamento)
            segundo.segue();
        const QStringList dois = segundo.fim();
        EXPECT_TRUE(dois.contains(fechada)) << dois.join('\n').toStdString();
        // Whichever way the two met, there is one payment of 15 and one row in each table, not
        // two.
        EXPECT_EQ(pedido1("Status || ' ' || TotalPago"), "F 15.00");
        EXPECT_EQ(conta("Select Count(*) From BaixaReceber"), "1");
        EXPECT_EQ(conta("Select Count(*) From Caixa"), "1");
        EXPECT_EQ(conta("Select Count(*) From CaixaPagDet"), "1");
    }
}

TEST_F(ProcessosParte3, ALineAddedDuringThePanelIsPaidOrTheCloseIsRefused)
{
    preparaFechamento();
    {
        // Committed while the panel is open: the close is refused with the new total.
        TrabalhoEmCurso fecha(QStringLiteral("qel_parte3worker"), {local, chaves.at(0), "fecha-espera"});
        ASSERT_TRUE(fecha.espera("painel"));
        TrabalhoEmCurso linha(QStringLiteral("qel_lineworker"), {local, "linhas", "--comanda", chaves.at(0)});
        // The line must be stored before the panel is confirmed. It adds 5, so the close finds 20
        // where its panel showed 15.
        ASSERT_TRUE(linha.espera("fim"));
        fecha.segue();
        const QStringList saida = fecha.fim();
        EXPECT_TRUE(saida.contains("caixa A Comanda " + pedido1("Coalesce(ComandaDia, idComanda)") +
                                   " foi alterada em outro terminal, confira o novo Total R$ 20,00"))
            << saida.join('\n').toStdString();
        EXPECT_EQ(pedido1("Status || ' ' || Coalesce(TotalPago, 0)"), "P 0.00");
        EXPECT_EQ(conta("Select Count(*) From BaixaReceber"), "0");
        EXPECT_EQ(conta("Select Count(*) From Caixa"), "0");
    }
    {
        // Written while the close holds the order: the line is refused, the
        // order is paid with the lines it showed.
        TrabalhoEmCurso fecha(QStringLiteral("qel_parte3worker"),
                              {local, chaves.at(0), "fecha-espera", "--espera-em", "commit", "1"});
        ASSERT_TRUE(fecha.espera("painel"));
        fecha.segue();
        ASSERT_TRUE(fecha.espera("espera"));
        TrabalhoEmCurso linha(QStringLiteral("qel_lineworker"), {local, "linhas", "--comanda", chaves.at(0)});
        Connection olha;
        olha.Open(database::connectionTextFor(local));
        // The line worker has to be waiting on the order before the close commits; only then is it
        // the close that decides its fate.
        ASSERT_TRUE(waitForRunningStatement(olha, "ServAtualizado", 60000, 1, server->lockFolder()));
        fecha.segue();
        EXPECT_TRUE(fecha.fim().contains("fim"));
        const QStringList saida = linha.fim();
        EXPECT_TRUE(saida.contains("erro 0 Comanda já está Fechada, não pode receber novos itens"))
            << saida.join('\n').toStdString();
        // The close pays the 20 its panel showed, and the count stays at 3: the two lines of SetUp
        // and the one from the first part, without the refused one.
        EXPECT_EQ(pedido1("Status || ' ' || TotalPago"), "F 20.00");
        EXPECT_EQ(conta("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chaves.at(0)), "3");
        EXPECT_EQ(conta("Select Count(*) From BaixaReceber"), "1");
    }
}
