// The updater's support routines that steps call, run on copies of the
// delivered database.
#include "common/Globals.h"
#include "database/StepRunner.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"

#include <QRegularExpression>
#include <stdexcept>

using namespace database;
using namespace platform::forms;
using platform::data::Connection;
using platform::data::Recordset;

namespace {

// A context that keeps the lines, boxes and pointer changes of a routine.
class RoutineContext : public StepContext {
public:
    // The context keeps a reference to the connection, not a connection of its own, so the
    // connection must outlive it. The tests pass the global gConexao.
    explicit RoutineContext(Connection &cn) : cn(cn) {}
    Connection &connection() override { return cn; }
    void addLine(const QString &text) override { lines << text; }
    int message(const QString &text, int style, const QString &) override
    {
        // The style number comes first, then one blank, then the text exactly as given; the title
        // is not kept. A text that itself starts with a blank therefore shows two blanks after the
        // number.
        boxes << QString("%1 %2").arg(style).arg(text);
        return vbOK;
    }
    // The named routine is only noted, not run. The note lands in the same list as the added
    // lines, so a test that expects empty lines also proves that no other routine was called.
    void callRoutine(const QString &name) override { lines << "routine " + name; }
    void endProgram() override {}
    void setPointer(int pointer) override { pointers << pointer; }
    bool versionRecorded(int) override { return false; }

    Connection &cn;
    QStringList lines;
    QStringList boxes;
    QList<int> pointers;
};

// The rows of a query, each as its values joined by "|" (without the blanks
// that pad fixed-length columns).
QStringList rows(const QString &sql)
{
    // Only blanks at the end of a value are removed, so leading blanks still count in a
    // comparison. The pattern is static so that it is built once, not on every call.
    static const QRegularExpression trailingBlanks(" +$");
    QStringList out;
    for (Recordset rs(gConexao, sql); !rs.EOF_(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i)
            values << (rs.value(i).isNull() ? "<null>" : rs.value(i).text().remove(trailingBlanks));
        out << values.join('|');
    }
    return out;
}

// Reads a generator without moving it: gen_id with a step of 0 returns the current value, and
// rdb$database is the system table with exactly one row. A step of 1 would change the very value
// under test.
long long generator(const QString &name)
{
    Recordset rs(gConexao, "select gen_id(" + name + ",0) from rdb$database");
    return rs.value(0).toLong();
}

class StepRoutines : public database::testing::FreshDatabase {
protected:
    // Looks the routine up by name, runs it against gConexao and hands back the context with what
    // it recorded. An unknown name throws, so a misspelt routine fails the test instead of calling
    // through a null pointer. An exception from the routine itself passes through to the test.
    RoutineContext run(const QString &name)
    {
        RoutineContext c(gConexao);
        const Routine *routine = findRoutine(name);
        if (!routine)
            throw std::runtime_error("no routine " + name.toStdString());
        (*routine)(c);
        return c;
    }
};

} // namespace

TEST_F(StepRoutines, EveryRoutineTheStepsCallIsRegistered)
{
    for (const char *name : {"AcertaGeradores", "AtivaLiberaAcessoADM", "AtualizaContasReceber",
                             "CarimbaFormaPagamento", "CriaFormasTef", "LiberaAcessoPerfil3",
                             "LiberaAcessoPerfil3Novo"})
        EXPECT_NE(findRoutine(name), nullptr) << name;
    // An unknown name must give null, which is what run() relies on for its own check.
    EXPECT_EQ(findRoutine("NaoExiste"), nullptr);
}

// ---- Menu rights of profile 3 ---------------------------------------------------------

TEST_F(StepRoutines, RightsRoutinesRebuildProfile3Alone)
{
    struct Case {
        const char *routine;
        // Rows that profile 3 must hold after the run, all of them with both rights set to 'S'.
        int rows;
        bool grants0800;
        const char *last;
    };
    const Case cases[] = {
        {"LiberaAcessoPerfil3", 90, true, "1011"},
        {"LiberaAcessoPerfil3Novo", 165, false, "2125"},
    };
    // With the delivered rows gone, the table holds only what this test plants and what the
    // routines write.
    gConexao.Execute("Delete From CadAcessMenu");
    // One row for each of three other profiles, with codes that also matter for profile 3. A
    // routine that deleted '9999' or rewrote '0800' without checking the profile would change one
    // of these rows.
    const char *others[] = {"1, '0100', 'N', 'N', 'ANA'", "2, '0800', 'S', 'N', 'BETO'", "4, '9999', 'S', 'S', 'CAIO'"};
    for (const char *v : others)
        gConexao.Execute(QString("Insert Into CadAcessMenu (CodPerfil, AceId, AceSN, AceAltera, UsuCodigo) Values (") +
                         v + ")");
    // Ordering by profile alone is enough for a stable comparison, because each of the other
    // profiles has just one row.
    const QString otherRows = "Select CodPerfil, AceId, AceSN, AceAltera, UsuCodigo From CadAcessMenu Where CodPerfil "
                              "<> 3 Order By CodPerfil";
    const QStringList before = rows(otherRows);

    // The second case starts on what the first left behind: 90 rows plus the two inserted here, 92
    // in all with '0100' twice. The routine must replace them with exactly 165, so leftovers of
    // the earlier list would show in the counts.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.routine);
        gConexao.Execute("Insert Into CadAcessMenu (CodPerfil, AceId, AceSN, AceAltera, UsuCodigo) Values "
                         "(3, '0100', 'N', 'N', 'ANA')");
        gConexao.Execute("Insert Into CadAcessMenu (CodPerfil, AceId, AceSN, AceAltera, UsuCodigo) Values "
                         "(3, '9999', 'S', 'S', 'ANA')");
        run(k.routine);
        const QStringList profile3 =
            rows("Select AceId, AceSN, AceAltera, UsuCodigo From CadAcessMenu Where CodPerfil = 3");
        EXPECT_EQ(profile3.size(), k.rows);
        // The query has no ORDER BY, so this relies on the database returning the first written
        // row first. On an empty result value(0) gives an empty string, and the check fails
        // without an out-of-range access.
        EXPECT_EQ(profile3.value(0), "0100|S|S|QEL");   // the 'N' became 'S'; the row is written first
        EXPECT_EQ(profile3.filter("0100|").size(), 1);
        EXPECT_TRUE(profile3.filter("9999|").isEmpty());
        EXPECT_EQ(!profile3.filter("0800|").isEmpty(), k.grants0800);
        // As many matches as rows means that no row of the profile lacks a right or carries
        // another user code.
        EXPECT_EQ(profile3.filter("|S|S|QEL").size(), k.rows);
        // Together with the row count above, an equal number of distinct codes rules out
        // duplicates.
        EXPECT_EQ(rows("Select Count(Distinct AceId) From CadAcessMenu Where CodPerfil = 3"),
                  QStringList{QString::number(k.rows)});
        EXPECT_TRUE(profile3.contains(QString(k.last) + "|S|S|QEL"));
        EXPECT_EQ(rows(otherRows), before);
    }
}

// ---- The owner's rights flag and the TEF forms ----------------------------------------

TEST_F(StepRoutines, OwnerFlagSetOnEveryOwnerRow)
{
    // One owner row holds 'N' and the other Null. A condition such as "<> 'S'" would skip the Null
    // row, since a comparison with Null is never true in SQL.
    gConexao.Execute("Delete From CliDono");
    gConexao.Execute("Insert Into CliDono (IDCLIENTE, LiberaAcessoADM) Values (1, 'N')");
    gConexao.Execute("Insert Into CliDono (IDCLIENTE, LiberaAcessoADM) Values (2, Null)");
    const RoutineContext c = run("AtivaLiberaAcessoADM");
    EXPECT_EQ(rows("Select IDCLIENTE, LiberaAcessoADM From CliDono Order By IDCLIENTE"),
              QStringList({"1|S", "2|S"}));
    EXPECT_TRUE(c.lines.isEmpty());
}

TEST_F(StepRoutines, TefFormsInsertedOnceAndADuplicateReachesTheStep)
{
    gConexao.Execute("Delete From TefForma");
    run("CriaFormasTef");
    const QStringList expected = {"0|Dinheiro", "1|Cartão Crédito", "2|Cartão Débito"};
    EXPECT_EQ(rows("Select icForma, Forma From TefForma Order By icForma"), expected);

    // Forms 0 and 1 stay, so the next run meets a duplicate. The exception must leave the routine,
    // and form 2 must still be missing afterwards, which shows that the routine did not carry on
    // past the failure.
    gConexao.Execute("Delete From TefForma Where icForma = '2'");
    EXPECT_ANY_THROW(run("CriaFormasTef"));
    EXPECT_EQ(rows("Select icForma, Forma From TefForma Order By icForma"), expected.mid(0, 2));
}

// ---- Customers' available credit ------------------------------------------------------

TEST_F(StepRoutines, CustomerBalancesFollowOpenReceivables)
{
    struct Customer {
        int id;
        // Limit and balance are text because the limit is pasted into the SQL, where Null is a
        // keyword, and the balance is compared with formatted text.
        const char *limit;
        const char *balance;
    };
    const Customer customers[] = {
        {9001, "1000", "700"},    // open receivables 100 + 200
        {9002, "1000", "1000"},   // paid, cancelled, or payable only
        {9003, "100", "-200"},    // more open than its limit
        {9004, "Null", "<null>"}, // no limit
        {9005, "Null", "<null>"}, // no limit and nothing open
        {9006, "400", "400"},     // nothing open
    };
    // The balance starts at 1, a value no customer is expected to end with, so a customer the
    // routine passes over is noticed.
    for (const Customer &k : customers)
        gConexao.Execute(QString("Insert Into Cliente (IDCLIENTE, LimiteCompra, ValorSaldo) Values (%1, %2, 1)")
                             .arg(k.id)
                             .arg(k.limit));
    // account, customer, kind; instalments: value, paid, cancelled
    struct Instalment {
        int account;
        int customer;
        const char *kind;
        const char *value;
        const char *paid;
        const char *cancelled;
    };
    // Only instalments of kind "R" that are neither paid nor cancelled reduce the credit. Customer
    // 9001 has 100 + 200 open and 50 paid, so 1000 - 300 = 700. Customer 9003 has 100 - 300 =
    // -200, which is not cut off at zero. For 9004 the limit is Null, and Null minus 10 stays
    // Null.
    const Instalment instalments[] = {
        {801, 9001, "R", "100", "N", "N"}, {802, 9001, "R", "200", "N", "N"}, {803, 9001, "R", "50", "S", "N"},
        {804, 9002, "R", "100", "S", "N"}, {805, 9002, "R", "100", "N", "S"}, {806, 9002, "P", "100", "N", "N"},
        {807, 9003, "R", "300", "N", "N"}, {808, 9004, "R", "10", "N", "N"},
    };
    for (const Instalment &k : instalments) {
        gConexao.Execute(QString("Insert Into Conta (CodConta, PR, idCliente) Values (%1, '%2', %3)")
                             .arg(k.account)
                             .arg(k.kind)
                             .arg(k.customer));
        // %1 appears twice, so the instalment takes its account's number as its own key. That
        // works because each account here has a single instalment.
        gConexao.Execute(QString("Insert Into ContaDet (CODCONTADET, CodConta, Parcela, ValorParcela, Paga, "
                                 "cancelada) Values (%1, %1, 1, %2, '%3', '%4')")
                             .arg(k.account)
                             .arg(k.value)
                             .arg(k.paid)
                             .arg(k.cancelled));
    }
    const RoutineContext c = run("AtualizaContasReceber");
    EXPECT_TRUE(c.boxes.isEmpty()) << c.boxes.join('\n').toStdString();
    for (const Customer &k : customers) {
        Recordset rs(gConexao, "Select ValorSaldo From Cliente Where IDCLIENTE = " + QString::number(k.id));
        // Going through a double drops trailing decimals, so a stored 700.00 compares equal to
        // "700". Null is told apart first, because it must not pass for a zero balance.
        EXPECT_EQ(rs.value(0).isNull() ? QString("<null>") : QString::number(rs.value(0).toDouble()), k.balance)
            << k.id;
    }
}

TEST_F(StepRoutines, CustomerBalanceFailureShowsItsBoxAndReturns)
{
    // Without the column that marks paid instalments the routine's SQL fails. It must report this
    // in a box and return normally; an exception would leave run() and fail the test.
    gConexao.Execute("Alter Table ContaDet Drop Paga");
    const RoutineContext c = run("AtualizaContasReceber");
    EXPECT_EQ(c.boxes, QStringList{QString("%1  AtualizaContasReceber ").arg(vbInformation)});
}

// ---- Payment types with a receive button ----------------------------------------------

TEST_F(StepRoutines, PaymentTypesMarkedInFourPassesAtMostSixTimes)
{
    struct Case {
        QStringList descriptions;   // active and shown at the terminal, keys 901 on
        // Listed in the order of the query below, by description, not in the order the routine
        // marks them.
        QStringList marked;
    };
    // The first list is marked completely. The second has seven matching descriptions but only six
    // marks, and VALE gets none once the limit is used up. In the third, five of the seven are
    // marked and F and G stay without a mark.
    const Case cases[] = {
        {{"DINHEIRO", "CARTAO CREDITO", "CARTAO DEBITO", "VALE REFEICAO", "Cheque"},
         {"CARTAO CREDITO", "CARTAO DEBITO", "Cheque", "DINHEIRO", "VALE REFEICAO"}},
        {{"DINHEIRO 1", "DINHEIRO 2", "DINHEIRO 3", "DINHEIRO 4", "DINHEIRO 5", "DINHEIRO 6", "DINHEIRO 7",
          "VALE"},
         {"DINHEIRO 1", "DINHEIRO 2", "DINHEIRO 3", "DINHEIRO 4", "DINHEIRO 5", "DINHEIRO 6"}},
        {{"A Marcar", "B Debito", "C", "D", "E", "F", "G"}, {"A Marcar", "B Debito", "C", "D", "E"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.descriptions.join(", ").toStdString());
        // The routine adds this column itself and shows an error box when it is already there, so
        // it has to go before each case.
        gConexao.Execute("Alter Table TipoPagamento Drop BotaoReceberPDV");
        // Hides every type already in the table, leaving the rows inserted below as the only
        // candidates.
        gConexao.Execute("Update TipoPagamento Set Ativo = 'S', MostrarFormaPDV = 'N'");
        // Clears the rows of the previous case, including 991 to 993, whose keys would otherwise
        // be inserted twice.
        gConexao.Execute("Delete From TipoPagamento Where TipoPagamento > 900");
        int key = 900;
        for (const QString &d : k.descriptions)
            gConexao.Execute(QString("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, MostrarFormaPDV) "
                                     "Values (%1, '%2', 'S', 'S')")
                                 .arg(++key)
                                 .arg(d));
        // Never marked: inactive, not shown at the terminal, no description.
        gConexao.Execute("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, MostrarFormaPDV) Values "
                         "(991, 'DINHEIRO INATIVO', 'N', 'S')");
        // The flag is Null here, not 'N', so an unset flag must count as not shown.
        gConexao.Execute("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, MostrarFormaPDV) Values "
                         "(992, 'CHEQUE OCULTO', 'S', Null)");
        gConexao.Execute("Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, MostrarFormaPDV) Values "
                         "(993, Null, 'S', 'S')");
        const RoutineContext c = run("CarimbaFormaPagamento");
        EXPECT_TRUE(c.boxes.isEmpty());
        EXPECT_EQ(rows("Select Descricao From TipoPagamento Where BotaoReceberPDV = 'S' Order By Descricao"),
                  k.marked);
        // Types that are not marked keep Null in the new column; an 'N' written to them would
        // raise this count.
        EXPECT_EQ(rows("Select Count(*) From TipoPagamento Where BotaoReceberPDV Is Not Null"),
                  QStringList{QString::number(k.marked.size())});
    }

    // Run again, the column exists: the box, and the marks stay.
    const RoutineContext again = run("CarimbaFormaPagamento");
    EXPECT_EQ(again.boxes, QStringList{QString("%1 Erro ao Carimbar a Forma de Pagamento").arg(vbOKOnly)});
    // The five marks are those of the last case above.
    EXPECT_EQ(rows("Select Count(*) From TipoPagamento Where BotaoReceberPDV = 'S'"), QStringList{"5"});
}

// ---- Key generators -------------------------------------------------------------------

namespace {
// Generator, and the read of the value it is to hold.
const std::pair<const char *, const char *> generators[] = {
    {"GEN_ID_CaixaidCaixa", "Select Max(idCaixa) From caixa"},
    {"GEN_ID_BaixaRecIdBaixa", "Select Max(idBaixa) From BaixaReceber"},
    {"GEN_ID_BxRPgidBaixaRec", "Select Max(idBaixaRec) From BaixaReceberPagDet"},
    {"GEN_ID_CXidCaixaDet", "Select Max(idCaixaDet) From CaixaPagDet"},
    {"Gen_ID_ComandaMovimento3", "Select Max(idItemComanda) From ComandaMovimento"},
    {"GEN_ID_idVendaCance", "Select Max(idVendaCance) From VendaCancelada"},
    {"GEN_ID_ComandaPr", "Select Max(idComanda) From Comanda"},
    {"GEN_ID_ComandaMovimentoDia", "Select Max(m) From (Select Max(IDITEMCOMANDA) m From COMANDAMOVIMENTODIA "
                                   "Union All Select Max(IDITEMCOMANDA) From ComandaMovimento)"},
    {"GEN_ID_ComandaDia", "Select Max(ComandaDia) From Comanda"},
};

// The value a generator should hold for its table. Max over an empty table still returns one row,
// holding Null, which counts as 0, so the next key drawn would be 1.
long long highest(const char *select)
{
    Recordset rs(gConexao, select);
    return rs.value(0).isNull() ? 0 : rs.value(0).toLong();
}

// Rows in some of the tables, then every generator far behind or ahead.
void keysAndLaggingGenerators()
{
    gConexao.Execute("set GENERATOR GEN_ID_BaixaRecIdBaixa TO 56");
    gConexao.Execute("Insert Into BaixaReceber (idBaixa) Values (1)");   // the trigger gives 57
    gConexao.Execute("Insert Into ComandaMovimentoDia (IDITEMCOMANDA, IDCOMANDA) Values (1, 41)");
    gConexao.Execute("Insert Into ComandaMovimento (IDITEMCOMANDA, IDCOMANDA) Values (1, 41)");
    gConexao.Execute("Insert Into Comanda (idComanda, ComandaDia) Values (41, 7)");
    // Leaves one table empty, for the case where the generator must go back to 0.
    gConexao.Execute("Delete From Caixa");
    // This comes after the inserts, because a trigger that draws a key would move its generator
    // away from 999. As 999 differs from the highest keys planted above, a generator the routine
    // skips is noticed.
    for (const auto &g : generators)
        gConexao.Execute(QString("set GENERATOR %1 TO 999").arg(g.first));
}
} // namespace

TEST_F(StepRoutines, GeneratorsSetToTheirTablesHighestKeys)
{
    keysAndLaggingGenerators();
    const RoutineContext c = run("AcertaGeradores");
    EXPECT_TRUE(c.lines.isEmpty()) << c.lines.join('\n').toStdString();
    // A complete run changes the pointer twice. The failing run in the next test records only the
    // first change, so the second belongs to the end of the work.
    EXPECT_EQ(c.pointers, QList<int>({11, 11}));
    for (const auto &g : generators)
        EXPECT_EQ(generator(g.first), highest(g.second)) << g.first;
    EXPECT_EQ(generator("GEN_ID_BaixaRecIdBaixa"), 57);
    EXPECT_EQ(generator("GEN_ID_CaixaidCaixa"), 0);   // empty table
    EXPECT_EQ(generator("GEN_ID_ComandaDia"), 7);
    // The daily lines' generator covers the closed lines too.
    EXPECT_EQ(generator("GEN_ID_ComandaMovimentoDia"),
              highest("Select Max(IDITEMCOMANDA) From ComandaMovimento"));

    // Twice in a row changes nothing.
    run("AcertaGeradores");
    for (const auto &g : generators)
        EXPECT_EQ(generator(g.first), highest(g.second)) << g.first;
}

TEST_F(StepRoutines, GeneratorsStopAtTheFirstFailureWithALineForSupport)
{
    keysAndLaggingGenerators();
    // The trigger goes first, since Firebird refuses to drop a generator that a trigger still
    // uses.
    gConexao.Execute("Drop Trigger Tgen_ID_idVendaCance");
    gConexao.Execute("Drop Generator GEN_ID_idVendaCance");
    const RoutineContext c = run("AcertaGeradores");
    EXPECT_EQ(c.lines, QStringList{"Ligar para o Suporte: e passar a Mensagem : GEN_ID_idVendaCance VendaCancelada"});
    EXPECT_EQ(c.pointers, QList<int>{11});
    // The dropped generator is entry 5 of the table above. Entries 0 to 4 were already set when
    // the routine stopped, and entry 5 can no longer be read. The checks depend on the table
    // keeping the routine's own order, so a new entry must go in at the matching place and these
    // bounds must move with it.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(generator(generators[i].first), highest(generators[i].second)) << generators[i].first;
    // Still at 999, so nothing after the failing generator was touched.
    for (int i = 6; i < 9; ++i)
        EXPECT_EQ(generator(generators[i].first), 999) << generators[i].first;
}

// ---- The delivered database ran them ----------------------------------------------------

TEST_F(StepRoutines, DeliveredDatabaseHoldsWhatTheRoutinesWrote)
{
    // The 165 rows of the last list, and the 58 menus of the main window that
    // list left out (step 1192).
    EXPECT_EQ(rows("Select Count(*) From CadAcessMenu Where CodPerfil = 3 And AceSN = 'S' And AceAltera = 'S'"),
              QStringList{"223"});
    // This code is the one checked as the last of the 165, and a count of exactly 1 also shows
    // that the list was not written twice.
    EXPECT_EQ(rows("Select Count(*) From CadAcessMenu Where CodPerfil = 3 And AceId = '2125'"), QStringList{"1"});
    EXPECT_EQ(rows("Select icForma From TefForma Where icForma In ('0', '1', '2') Order By icForma"),
              QStringList({"0", "1", "2"}));
    // Firebird stores unquoted names in upper case, so the table and column must be spelt that way
    // here; the mixed case used elsewhere would find nothing.
    EXPECT_FALSE(rows("Select RDB$FIELD_NAME From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = 'TIPOPAGAMENTO' "
                      "And RDB$FIELD_NAME = 'BOTAORECEBERPDV'")
                     .isEmpty());
}
