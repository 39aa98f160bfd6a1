// The refresh of a terminal from the server: the server's database on the
// private server, each terminal's an embedded file.
#include "main/checkout/BancoCheckout.h"

#include "common/Globals.h"
#include "database/testing/CheckoutDatabases.h"
#include "main/checkout/tests/Processos.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"

#include <QFile>

using platform::data::Connection;
using platform::data::Recordset;

namespace {

// Reads the first column of the first row. The two marker texts keep a missing row apart from a
// Null column, so a check for "<null>" fails when the row itself was never copied.
QString escalar(Connection &cn, const QString &sql)
{
    Recordset rs(cn, sql);
    return rs.EOF_() ? QStringLiteral("<nenhum>") : rs.value(0).isNull() ? QStringLiteral("<null>") : rs.value(0).text();
}

// Every row the refresh writes on a terminal, as text.
QString retrato(Connection &cn)
{
    // The ten tables are joined into one text so that two terminal states can be compared with a
    // single EXPECT_EQ. Ordering by the first column keeps the result independent of the order in
    // which the rows were written.
    QString out;
    for (const char *sql :
         {"Select * From Produto Order By 1", "Select * From Unidade Order By 1", "Select * From SubGrupo Order By 1",
          "Select * From LocalProduto Order By 1", "Select * From ProdutoGrupo Order By 1",
          "Select * From Fabricante Order By 1", "Select * From TribCFOP Order By 1",
          "Select * From ProdutoEstoque Order By 1", "Select * From Insumo Order By 1",
          "Select * From Cliente Order By 1"}) {
        Recordset rs(cn, sql);
        for (; !rs.EOF_(); rs.MoveNext()) {
            for (int i = 0; i < rs.FieldCount(); ++i)
                out += rs.value(i).text() + "|";
            out += "\n";
        }
    }
    return out;
}

// Fixture for the refresh tests. The server is reached through gConexao and a terminal through a
// connection opened on terminalText(n). The failure hook is a global holding lambdas that capture
// test locals by reference, so it is cleared on both sides of a test; one left behind would run
// against variables that no longer exist.
class Atualiza : public database::testing::CheckoutDatabases {
protected:
    void SetUp() override
    {
        CheckoutDatabases::SetUp();
        checkout::testing::falhaTerminal = nullptr;
    }
    void TearDown() override
    {
        checkout::testing::falhaTerminal = nullptr;
        CheckoutDatabases::TearDown();
    }

public:
    using CheckoutDatabases::terminalText;
    void sv(const QString &sql) { gConexao.Execute(sql); }

    // The server's rows: two items queued for register 1 (one with every
    // code row, one with none), one for register 2; sub-products; customers
    // 1 and 2 marked, 3 not.
    void semeia()
    {
        // The values are picked to exercise conversion: doubled quotes store one apostrophe, and
        // there are decimals, padded text, all-blank text and a leap day. Parents go in before the
        // items that refer to them.
        sv("Insert Into TribCFOP (IdTribCFOP, Tipo, Descricao, PorcINSS, RedICMS) Values (5, 'S', 'VENDA D''AGUA', 1.5, "
           "Null)");
        sv("Insert Into Unidade (IdUnidade, Descricao, QtDecimal) Values (1, 'UN', '3')");
        sv("Insert Into SubGrupo (IdSubGrupo, Descricao) Values (2, 'BEBIDAS')");
        sv("Insert Into LocalProduto (IdLocal, Localizacao) Values (3, 'PRATELEIRA')");
        sv("Insert Into ProdutoGrupo (IdProdGrupo, Descricao, PorcMargemVenda, PorcAuto) Values (4, 'GRUPO', 12.5, 'S')");
        sv("Insert Into Fabricante (IdFabricante, Apelido, NomeRazao) Values (6, '  ACME  ', '   ')");
        sv("Insert Into Produto (IdProduto, Descricao, DescricaoImp) Values (10, 'CAFE D''OURO', '   ')");
        sv("Insert Into Produto (IdProduto, Descricao) Values (11, 'ACUCAR')");
        // The item's own CheckoutAtualizado is 'N' while its queue row below says 'S'. The two
        // marks are separate, and the terminal is expected to receive the 'N'.
        sv("Insert Into ProdutoEstoque (IdItemProduto, IdProduto, IdProdGrupo, IdSubGrupo, IdFabricante, IdLocal, "
           "IdUnidade, IdTribCFOP, EstoqueAtual, VendaAtual, Barra, ValidadePreco, CheckoutAtualizado, Ativo) Values "
           "(100, 10, 4, 2, 6, 3, 1, 5, 7.5, 12.34, ' 789 ', '2024-12-25', 'N', 'S')");
        sv("Insert Into ProdutoEstoque (IdItemProduto, IdProduto, Barra) Values (101, 11, '')");
        // Register 1 gets two queue rows and register 2 one. Item 100 is queued for both, so
        // refreshing one register must not use up the other's row.
        fila(1, 100);
        fila(1, 101);
        fila(2, 100);
        // The two sub-product rows point at each other's items, 100 to 101 and 101 to 100, and
        // have no queue of their own: a terminal receives both whichever items it was sent.
        sv("Insert Into Insumo (IdInsumo, IdItemProduto, IdItemInsumo, Quantidade, ContaCliente) Values (1, 100, 101, "
           "0.5, '')");
        sv("Insert Into Insumo (IdInsumo, IdItemProduto, IdItemInsumo, Quantidade, ContaCliente) Values (2, 101, 100, "
           "2, 'S')");
        sv("Insert Into Cliente (IdCliente, Cliente, LimiteCompra, ValorSaldo, DataNascimento, CheckoutAtualizado) "
           "Values (1, 'JOANA D''AVILA', 150.5, 20.25, '1980-02-29', 'S')");
        sv("Insert Into Cliente (IdCliente, Cliente, Cidade, CheckoutAtualizado) Values (2, 'PEDRO', 'RIO', 'S')");
        sv("Insert Into Cliente (IdCliente, Cliente, CheckoutAtualizado) Values (3, 'MARIA', 'N')");
    }
    void fila(int caixa, int item)
    {
        sv(QString("Insert Into ProdutoEstoqueCheck (IdItemProduto, IdCaixa, CheckoutAtualizado) Values (%1, %2, 'S')")
               .arg(item)
               .arg(caixa));
    }
    // What terminal n already holds: an older unit, an item with other stock,
    // a sub-product the server no longer has, customers 2 and 3 as they were.
    void semeiaTerminal(int caixa)
    {
        // Expects a terminal still without these rows. Each one tests a different outcome: unit 1,
        // product 10, item 100 and customer 2 are overwritten, sub-product 50 has to disappear,
        // and customer 3 has to stay as it is.
        Connection t;
        t.Open(terminalText(caixa));
        t.Execute("Insert Into Unidade (IdUnidade, Descricao, QtDecimal) Values (1, 'VELHA', '0')");
        t.Execute("Insert Into Produto (IdProduto, Descricao) Values (10, 'VELHO')");
        t.Execute("Insert Into ProdutoEstoque (IdItemProduto, IdProduto, EstoqueAtual) Values (100, 10, 99)");
        t.Execute("Insert Into Insumo (IdInsumo, IdItemProduto, IdItemInsumo) Values (50, 100, 100)");
        t.Execute("Insert Into Cliente (IdCliente, Cliente, Cidade) Values (2, 'PEDRO VELHO', 'SP')");
        t.Execute("Insert Into Cliente (IdCliente, Cliente) Values (3, 'MARIA NO CAIXA')");
    }
    std::vector<float> atualiza(qint16 caixa)
    {
        // Returns the progress values in the order they were reported. The result of AtualizaBanco
        // is not passed on, so callers judge a run by the boxes shown and by the rows on both
        // sides.
        std::vector<float> barra;
        BancoCheckout banco;
        banco.Progresso = [&](float v) { barra.push_back(v); };
        QString tipo;
        banco.AtualizaBanco(caixa, tipo);
        return barra;
    }
    QString noServidor(const QString &sql) { return escalar(gConexao, sql); }
};

} // namespace

// Refreshes two terminals in turn from one set of server rows. The first already holds old data
// and shows overwriting and removal; the second starts without it and shows what is left once the
// first has used up the customer marks.
TEST_F(Atualiza, CopiesTheQueuedItemsWithTheirRowsSubProductsAndMarkedCustomers)
{
    semeia();
    addTerminal(1);
    addTerminal(2);
    semeiaTerminal(1);

    // The bar starts at 0 and moves once per queued item: two items give 50 and 100. Register 2,
    // with one item, goes straight from 0 to 100 further down.
    EXPECT_EQ(atualiza(1), (std::vector<float>{0, 50, 100}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();

    Connection t;
    t.Open(terminalText(1));
    // Decimals are scaled and cast to integers, so the comparison does not depend on how a
    // fraction is printed: 7.5 in stock becomes 75 and a limit of 150.5 becomes 15050. Dates are
    // checked by day and month for the same reason.
    const std::vector<std::pair<const char *, const char *>> casos = {
        {"Select Descricao From Produto Where IdProduto = 10", "CAFE D'OURO"},
        {"Select DescricaoImp From Produto Where IdProduto = 10", "<null>"},   // blanks are Null
        {"Select Descricao From Produto Where IdProduto = 11", "ACUCAR"},
        {"Select Descricao || '/' || QtDecimal From Unidade Where IdUnidade = 1", "UN/3"},   // overwritten
        {"Select Descricao From SubGrupo Where IdSubGrupo = 2", "BEBIDAS"},
        {"Select Localizacao From LocalProduto Where IdLocal = 3", "PRATELEIRA"},
        {"Select Cast(PorcMargemVenda * 10 As Integer) From ProdutoGrupo Where IdProdGrupo = 4", "125"},
        {"Select Apelido From Fabricante Where IdFabricante = 6", "ACME"},
        {"Select NomeRazao From Fabricante Where IdFabricante = 6", "<null>"},
        {"Select Descricao From TribCFOP Where IdTribCFOP = 5", "VENDA D'AGUA"},
        {"Select Cast(PorcINSS * 10 As Integer) From TribCFOP Where IdTribCFOP = 5", "15"},
        {"Select Cast(EstoqueAtual * 10 As Integer) From ProdutoEstoque Where IdItemProduto = 100", "75"},
        {"Select Barra From ProdutoEstoque Where IdItemProduto = 100", "789"},
        {"Select Extract(Day From ValidadePreco) From ProdutoEstoque Where IdItemProduto = 100", "25"},
        {"Select Extract(Month From ValidadePreco) From ProdutoEstoque Where IdItemProduto = 100", "12"},
        {"Select CheckoutAtualizado From ProdutoEstoque Where IdItemProduto = 100", "N"},   // the item's own mark
        {"Select Coalesce(IdTribCFOP, -1) || '/' || Coalesce(IdUnidade, -1) From ProdutoEstoque Where IdItemProduto "
         "= 101",
         "-1/-1"},
        {"Select Barra From ProdutoEstoque Where IdItemProduto = 101", "<null>"},
        {"Select List(IdInsumo) From (Select IdInsumo From Insumo Order By 1)", "1,2"},
        {"Select ContaCliente From Insumo Where IdInsumo = 1", "<null>"},
        {"Select Cliente From Cliente Where IdCliente = 1", "JOANA D'AVILA"},
        {"Select Cast(LimiteCompra * 100 As Integer) From Cliente Where IdCliente = 1", "15050"},
        {"Select Extract(Day From DataNascimento) From Cliente Where IdCliente = 1", "29"},
        {"Select CheckoutAtualizado From Cliente Where IdCliente = 1", "S"},
        {"Select Cliente || '/' || Cidade From Cliente Where IdCliente = 2", "PEDRO/RIO"},
        {"Select Cliente From Cliente Where IdCliente = 3", "MARIA NO CAIXA"},   // not marked: untouched
    };
    for (const auto &[sql, esperado] : casos)
        EXPECT_EQ(escalar(t, sql), esperado) << sql;

    // Only the refreshed register's queue rows go; register 2 keeps its one row. The customer
    // marks have no register, so they are cleared for everyone.
    EXPECT_EQ(noServidor("Select Count(*) From ProdutoEstoqueCheck Where IdCaixa = 1"), "0");
    EXPECT_EQ(noServidor("Select Count(*) From ProdutoEstoqueCheck Where IdCaixa = 2"), "1");
    EXPECT_EQ(noServidor("Select Count(*) From Cliente Where CheckoutAtualizado = 'S'"), "0");

    // The marks are one for all terminals: the second gets its item only.
    EXPECT_EQ(atualiza(2), (std::vector<float>{0, 100}));
    Connection t2;
    t2.Open(terminalText(2));
    // This terminal was not seeded, so the counts show just what the refresh wrote: item 100
    // alone, no customers, and both sub-products even though item 101 is not here.
    EXPECT_EQ(escalar(t2, "Select Count(*) From ProdutoEstoque"), "1");
    EXPECT_EQ(escalar(t2, "Select Count(*) From Cliente"), "0");
    EXPECT_EQ(escalar(t2, "Select Count(*) From Insumo"), "2");
    EXPECT_EQ(noServidor("Select Count(*) From ProdutoEstoqueCheck"), "0");
}

// With nothing queued the bar reports its starting 0 and no further step. The two sub-products and
// the two marked customers must still arrive, so an empty queue may not end the refresh early.
TEST_F(Atualiza, AnEmptyQueueStillCopiesSubProductsAndCustomers)
{
    semeia();
    sv("Delete From ProdutoEstoqueCheck");
    addTerminal(1);
    EXPECT_EQ(atualiza(1), (std::vector<float>{0}));
    Connection t;
    t.Open(terminalText(1));
    EXPECT_EQ(escalar(t, "Select Count(*) From Insumo"), "2");
    EXPECT_EQ(escalar(t, "Select Count(*) From Cliente"), "2");
    EXPECT_EQ(escalar(t, "Select Count(*) From ProdutoEstoque"), "0");
}

namespace {

// One way for a refresh to fail. prepara runs after the common rows and terminals 1 and 2 are in
// place, caixa is the register then refreshed, and mensagem is the exact text of the box expected.
struct Falha {
    const char *nome;
    std::function<void(Atualiza &)> prepara;
    qint16 caixa;
    const char *mensagem;
};

// The test parameter is an index into this list, so the order here decides which case a number
// means. The list is built on first use and shared by the parameterised runs.
const std::vector<Falha> &falhas()
{
    static const std::vector<Falha> casos = {
        {"terminal switched off",
         [](Atualiza &f) {
             f.sv("Insert Into Checkout (IdCaixa, CaminhoBanco, Caminho) Values (3, 'CAIXA3', 'C:\\QEL\\CAIXA3')");
             platform::vb::ComputerMap::set("computers", "CAIXA3", "127.0.0.1/1");
         },
         3, "Nome do Servidor Errado  Caixa : 3"},
        {"no CHECKOUT row", [](Atualiza &) {}, 4, "Checkout Deve estar desligado, ou fora da Rede  Caixa : 4"},
        {"Null folder", [](Atualiza &f) { f.sv("Insert Into Checkout (IdCaixa, CaminhoBanco) Values (5, 'CAIXA1')"); },
         5, "Checkout Deve estar desligado, ou fora da Rede  Caixa : 5"},
        {"wrong server name", [](Atualiza &f) { f.sv("Update CliDono Set NomeServidor = 'NAOEXISTE.INVALID'"); }, 1,
         "Nome do Servidor Errado  Caixa : 1"},
        {"unit missing on the server",
         [](Atualiza &f) {
             // A server whose update left the unit key out, as it does for items already broken.
             f.sv("Alter Table ProdutoEstoque Drop Constraint fkProdEstUnidade");
             // The seeded data holds only unit 1, so an item pointing at unit 9 can be stored only
             // after the key has been dropped. It is queued for register 1 alone and does not
             // disturb the later refresh of terminal 2.
             f.sv("Insert Into ProdutoEstoque (IdItemProduto, IdProduto, IdUnidade) Values (102, 11, 9)");
             f.fila(1, 102);
         },
         1, "Atualizando Unidade Caixa : 1"},
        {"a customer the terminal refuses",
         [](Atualiza &f) {
             // The constraint goes on terminal 1's own database, so customer 2 fails there and is
             // still accepted by terminal 2. As the queue must be intact afterwards, this case
             // also shows that it is not emptied before the customers have gone through.
             Connection t;
             t.Open(f.terminalText(1));
             t.Execute("Alter Table Cliente Add Constraint ChkNome Check (Cliente <> 'PEDRO')");
         },
         1, "Atualizando Cliente Caixa : 1"},
    };
    return casos;
}

class Falhas : public Atualiza, public ::testing::WithParamInterface<size_t> {};

} // namespace

// Runs one failing refresh, checks that it left the server's queue and marks alone, then refreshes
// terminal 2 to show that the failure does not carry over.
TEST_P(Falhas, NameTheStepAndTheRegisterKeepTheQueueAndMarksAndTheNextTerminalRuns)
{
    const Falha &c = falhas()[GetParam()];
    SCOPED_TRACE(c.nome);
    semeia();
    addTerminal(1);
    addTerminal(2);
    c.prepara(*this);
    // Counted after prepara because a case may queue a row of its own: the missing unit raises the
    // count from 2 to 3. Register 2 is left out, its row being used up by the second refresh.
    const QString filaAntes = noServidor("Select Count(*) From ProdutoEstoqueCheck Where IdCaixa <> 2");
    // The answer has to be waiting before the refresh starts, since the box appears while it runs.
    boxes.answer(platform::forms::vbOK);
    atualiza(c.caixa);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes().back().text, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(boxes.boxes().back().icon, 0);
    EXPECT_EQ(noServidor("Select Count(*) From ProdutoEstoqueCheck Where IdCaixa <> 2"), filaAntes);
    EXPECT_EQ(noServidor("Select Count(*) From Cliente Where CheckoutAtualizado = 'S'"), "2");
    // The next terminal is refreshed as if nothing had happened.
    sv("Update CliDono Set NomeServidor = 'SERVIDOR'");
    atualiza(2);
    // Still the one box from the failed run, so the second refresh raised none. The two customer
    // marks it left behind are now taken by terminal 2 and drop to 0.
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(noServidor("Select Count(*) From ProdutoEstoqueCheck Where IdCaixa = 2"), "0");
    EXPECT_EQ(noServidor("Select Count(*) From Cliente Where CheckoutAtualizado = 'S'"), "0");
}

// Range leaves out its upper bound, giving indexes 0 to 5 for the six entries of falhas(). The
// bound has to follow the list: a new entry does not run until it is raised, and a larger bound
// would read past the end.
INSTANTIATE_TEST_SUITE_P(Casos, Falhas, ::testing::Range<size_t>(0, 6));

TEST_F(Atualiza, RowsQueuedAndCustomersMarkedDuringARefreshWaitForTheNext)
{
    semeia();
    addTerminal(1);
    // The terminal's last commit (the customers') comes after every read.
    int commits = 0;
    checkout::testing::falhaTerminal = [&](const QString &operacao) {
        // The short circuit makes the counter move on commits only. The 3 fits the rows seeded
        // above; if the hook did not fire, the queue would end at 0 and the check below would
        // fail.
        if (operacao != "commit" || ++commits != 3)
            return;
        // A separate connection plays the other computer, so these rows do not become part of the
        // refresh's own work on gConexao.
        Connection outra;
        outra.Open(serverText());
        // Item 101 is queued a second time while its first row is still there. The count of 1 at
        // the end proves that the refresh removes the rows it read, not whatever the register or
        // the item has by then.
        outra.Execute("Insert Into ProdutoEstoqueCheck (IdItemProduto, IdCaixa, CheckoutAtualizado) Values (101, 1, "
                      "'S')");
        outra.Execute("Insert Into Cliente (IdCliente, Cliente, CheckoutAtualizado) Values (4, 'NOVO', 'S')");
    };
    atualiza(1);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(noServidor("Select Count(*) From ProdutoEstoqueCheck Where IdCaixa = 1"), "1");
    // Customers 1 and 2 were read and lose their marks; customer 4 arrived after the read and
    // keeps its own. Clearing every 'S' would lose that customer for the terminals.
    EXPECT_EQ(noServidor("Select List(IdCliente) From Cliente Where CheckoutAtualizado = 'S'"), "4");
}

namespace {

// Terminal 1 as it was, its queue and its customer marks on the server.
void preparaCorte(Atualiza &f, const QString &arquivo)
{
    // QFile::copy does not overwrite an existing file, so the old terminal has to go first.
    QFile::remove(arquivo);
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("QEL_TEMPLATE_DB"), arquivo));
    // QFile::copy carries the source's permissions over, so a read-only template would produce a
    // terminal that cannot be written.
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    f.semeiaTerminal(1);
    // Empties the whole queue, including the row semeia gave register 2. That is why the tests
    // using this helper can expect a plain total of 2 without naming a register.
    f.sv("Delete From ProdutoEstoqueCheck");
    f.fila(1, 100);
    f.fila(1, 101);
    f.sv("Update Cliente Set CheckoutAtualizado = 'S' Where IdCliente In (1, 2)");
}

} // namespace

// Runs the worker once to the end to learn its operations and the finished terminal, then restarts
// from the same state for each cut point, kills the worker there and lets a normal refresh
// complete the job.
TEST_F(Atualiza, ARefreshKilledInAChildProcessIsMadeGoodByTheNextRefresh)
{
    semeia();
    const QString arquivo = addTerminal(1);
    // The numbers reported by the whole run are reused as places to kill later runs, so each run
    // must start from the same state for its n-th operation to be the same one.
    preparaCorte(*this, arquivo);
    const QStringList base{writeMapFile(), serverText(), "atualiza", "1"};
    const QStringList inteira = processos::roda(base);
    ASSERT_TRUE(inteira.contains("fim 1")) << inteira.join('\n').toStdString();
    QString esperado;
    {
        Connection t;
        t.Open(terminalText(1));
        esperado = retrato(t);
    }
    const auto pontos = processos::pontosDeCorte(inteira);
    // Guards against a loop that passes by doing nothing, should the report yield hardly any cut
    // points.
    ASSERT_GT(pontos.size(), 4u);
    for (const auto &[lado, n] : pontos) {
        SCOPED_TRACE((lado + " " + QString::number(n)).toStdString());
        preparaCorte(*this, arquivo);
        bool morreu = false;
        processos::roda(base + QStringList{"--morre-em", lado, QString::number(n)}, &morreu);
        EXPECT_TRUE(morreu);
        // Both rows must survive a kill on either side. The worker dies before the chosen
        // operation, so even at the server's commit the removal is not yet committed and is rolled
        // back.
        EXPECT_EQ(noServidor("Select Count(*) From ProdutoEstoqueCheck"), "2");
        atualiza(1);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
        Connection t;
        t.Open(terminalText(1));
        // Equal snapshots mean that repeating work already done on the terminal adds, loses or
        // changes nothing compared with an uninterrupted run.
        EXPECT_EQ(retrato(t), esperado);
        EXPECT_EQ(noServidor("Select Count(*) From ProdutoEstoqueCheck"), "0");
    }
}

// The same promise as the killed process, but tested in this process with an exception at every
// terminal operation in turn, so the refresh's own error handling runs as well.
TEST_F(Atualiza, ACutAtAnyTerminalStatementIsMadeGoodByTheNextRefresh)
{
    semeia();
    const QString arquivo = addTerminal(1);
    const auto prepara = [&] { preparaCorte(*this, arquivo); };
    prepara();
    int operacoes = 0;
    // A first run that only counts supplies the upper limit for the loop below and the snapshot
    // the repaired terminals must match.
    checkout::testing::falhaTerminal = [&](const QString &) { ++operacoes; };
    atualiza(1);
    checkout::testing::falhaTerminal = nullptr;
    QString esperado;
    {
        Connection t;
        t.Open(terminalText(1));
        esperado = retrato(t);
    }
    ASSERT_GT(operacoes, 10);
    for (int corte = 1; corte <= operacoes; ++corte) {
        SCOPED_TRACE(corte);
        prepara();
        int n = 0;
        checkout::testing::falhaTerminal = [&](const QString &) {
            // The equality holds once per pass, so only the chosen operation fails and later ones,
            // such as those made while cleaning up, go through.
            if (++n == corte)
                throw platform::vb::Error(-2147467259, "conexão perdida");
        };
        boxes.answer(platform::forms::vbOK);
        atualiza(1);
        // Cleared so that the second refresh runs undisturbed, and because the hook refers to this
        // pass's n.
        checkout::testing::falhaTerminal = nullptr;
        // Holds for the last terminal operation too, so the server's queue is emptied only after
        // the terminal's work is complete. Emptying it earlier would lose items at a late cut.
        EXPECT_EQ(noServidor("Select Count(*) From ProdutoEstoqueCheck"), "2");
        atualiza(1);
        Connection t;
        t.Open(terminalText(1));
        EXPECT_EQ(retrato(t), esperado);
        EXPECT_EQ(noServidor("Select Count(*) From ProdutoEstoqueCheck"), "0");
    }
}
