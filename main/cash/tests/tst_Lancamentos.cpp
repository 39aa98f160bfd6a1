// The cash postings made without a form, inside a caller's transaction, on
// the delivered database.
#include "common/Globals.h"
#include "common/Grandezas.h"
#include "database/testing/FreshDatabase.h"
#include "main/cash/ImpressoraFiscal_Caixa.h"
#include "platform/Aliases.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/Error.h"

#include <functional>
#include <vector>
#include <gtest/gtest.h>

using platform::vb::Decimal;

namespace {

// Checks the ImpressoraFiscal routines that post cash without a form, by calling them directly and
// reading back their rows. SetUp fixes the clock, the register, the user and the open period, and
// the expected rows repeat these values. lanca commits a posting in a transaction of its own,
// while the failure tests open the transaction themselves and roll it back. estado and referencias
// turn row counts into text, so before and after compare in one step; esquece clears earlier
// postings, so that a name is new again.
class Lancamentos : public database::testing::FreshDatabase {
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        // The nine seconds tell two columns apart: the movement keeps 14:05, the cash row
        // 14:05:09.
        platform::os::useSimulatedServices().current = QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9));
        // Has to match the Caixa of the Geral row inserted below, which holds the trading date and
        // the opening of the period.
        gCaixa = 2;
        gUsuario = "ANA";
        // A period opened the day before at 08:30, trading date the 7th.
        gConexao.Execute("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values "
                         "(1, 2, '03/07/2024', '03/06/2024 08:30:00')");
    }
    void TearDown() override
    {
        platform::os::useRealServices();
        gCaixa = 0;
        gUsuario.clear();
        FreshDatabase::TearDown();
    }
    static QString texto(const QString &sql) { return data::Recordset(gConexao, sql).value(0).text(); }
    static qint64 conta(const QString &sql) { return data::Recordset(gConexao, sql).value(0).toLong(); }
    // Gives a text such as "Caixa=1 CaixaPagDet=1 ". Comparing two of them checks several tables
    // at once and a mismatch shows which table moved, but a row changed in place leaves the text
    // as it was.
    static QString contagens(std::initializer_list<const char *> tabelas)
    {
        QString s;
        for (const char *t : tabelas)
            s += QString(t) + "=" + QString::number(conta(QString("Select Count(*) From ") + t)) + " ";
        return s;
    }
    // The reference rows a first posting of a name creates.
    static QString referencias()
    {
        return contagens({"TipoMovimento", "TipoPagamento", "TipoPagamentoDia", "Segmentacao"});
    }
    // Every row the postings may write.
    static QString estado()
    {
        return referencias() + contagens({"MovimentoCaixa", "Caixa", "CaixaPagDet"});
    }
    // Takes back what earlier postings of the name left.
    static void esquece(const QString &movimento)
    {
        // Used while the payment type still exists: the TipoPagamentoDia rows are deleted through
        // this subselect first, since once the type's own row is gone it would find nothing.
        const QString tipos = "(Select TipoPagamento From TipoPagamento Where Descricao = '" + movimento + "')";
        // Rows that point at others go first: payment lines, cash rows, movements, then the name's
        // reference rows. idSegmento is set to Null before the segments are deleted, so no payment
        // type is left naming a missing one.
        for (const QString &sql : QStringList{
                 "Delete From CaixaPagDet", "Delete From Caixa", "Delete From MovimentoCaixa",
              "Delete From TipoPagamentoDia Where TipoPagamento In " + tipos,
              "Delete From TipoPagamento Where Descricao = '" + movimento + "'",
              "Delete From TipoMovimento Where Movimento = '" + movimento + "'",
              QString("Update TipoPagamento Set idSegmento = Null"),
              QString("Delete From Segmentacao Where Segmento In ('TROCA', 'ESTORNO C/DEBITO', 'ESTORNO S/DEBITO')")})
            gConexao.Execute(sql);
    }
    // The posting inside a transaction of the test, committed.
    static void lanca(const std::function<void()> &chamada)
    {
        gConexao.BeginTrans();
        try {
            chamada();
        } catch (...) {
            // Ends the transaction before the error goes on to the test, otherwise the next
            // BeginTrans would meet one still open.
            gConexao.RollbackTrans();
            throw;
        }
        gConexao.CommitTrans();
    }
};

using Lanca = void (*)(const QString &, const Decimal &, const QString &, const QString &, const QString &);

// One first use of a name and what it should leave. An empty sangria or ligado stands for Null,
// because the test compares the column's text, which is empty for Null.
struct Referencia {
    const char *rotina;
    Lanca lanca;
    const char *movimento;
    const char *segmento;     // "" when no segment row is made
    const char *ligado;       // segment named by the payment type ("" none)
    const char *sangria;      // the payment type's SangriaSaldo ("" Null)
};

} // namespace

// Posts twice under each name: the first posting has to create the reference rows, the second to
// find them. Direction, amount, description and last argument differ between the two, so reuse can
// depend on the name alone.
TEST_F(Lancamentos, FirstUseCreatesTheReferenceRowsOnceByName)
{
    const Referencia casos[] = {
        {"Caixa", ImpressoraFiscal::LancaMovimentoCaixa, "ESTORNO VENDA C/DEBITO", "ESTORNO C/DEBITO",
         "ESTORNO C/DEBITO", "N"},
        {"Caixa", ImpressoraFiscal::LancaMovimentoCaixa, "ESTORNO VENDA S/DEBITO", "ESTORNO S/DEBITO",
         "ESTORNO S/DEBITO", "S"},
        {"Caixa", ImpressoraFiscal::LancaMovimentoCaixa, "TROCA PRODUTO", "TROCA", "TROCA", "S"},
        {"Caixa", ImpressoraFiscal::LancaMovimentoCaixa, "DEVOLUCAO", "", "", "N"},
        {"Conta", ImpressoraFiscal::LancaMovimentoCaixaConta, "Financeiro", "", "", ""},
        // The accounts' twin still makes the segment, which stays unlinked.
        {"Conta", ImpressoraFiscal::LancaMovimentoCaixaConta, "TROCA PRODUTO", "TROCA", "", ""},
    };
    for (const Referencia &c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.rotina, c.movimento).toStdString());
        // TROCA PRODUTO stands twice in the table; without this the second routine would find the
        // rows the first one made and prove nothing about its own.
        esquece(c.movimento);
        const qint64 segmentos = conta("Select Count(*) From Segmentacao");
        lanca([&] { c.lanca("S", 1, "primeira", c.movimento, "S"); });
        const QString antes = referencias();
        lanca([&] { c.lanca("E", 2, "segunda", c.movimento, "N"); });
        // The second posting finds them all: only its cash row and line are new.
        EXPECT_EQ(conta("Select Count(*) From TipoMovimento Where Movimento = '" + QString(c.movimento) + "'"), 1);
        // The left join keeps a payment type without a segment in the result, with Segmento Null.
        // The subquery counts its TipoPagamentoDia rows holding 0, 0 and 100, so the 1 expected
        // below means such a row was made once.
        data::Recordset tipo(gConexao,
                             "Select T.TipoPagamento, T.Ativo, T.SangriaSaldo, T.DescricaoDetalhada, T.TermVenda, "
                             "S.Segmento, (Select Count(*) From TipoPagamentoDia D Where D.TipoPagamento = "
                             "T.TipoPagamento And D.PorcJuros = 0 And D.Dias = 0 And D.PorcPagto = 100) Dias "
                             "From TipoPagamento T Left Join Segmentacao S On S.idSegmento = T.idSegmento "
                             "Where T.Descricao = '" + QString(c.movimento) + "'");
        ASSERT_EQ(tipo.RecordCount(), 1);
        EXPECT_EQ(tipo("Ativo").text(), "N");
        EXPECT_EQ(tipo("TermVenda").text(), "N");
        EXPECT_EQ(tipo("DescricaoDetalhada").text(), c.movimento);
        EXPECT_EQ(tipo("SangriaSaldo").text(), c.sangria);
        EXPECT_EQ(tipo("Segmento").text(), c.ligado);
        EXPECT_EQ(tipo("Dias").toLong(), 1);
        EXPECT_EQ(conta("Select Count(*) From Segmentacao"), segmentos + (QString(c.segmento).isEmpty() ? 0 : 1));
        if (!QString(c.segmento).isEmpty()) {
            EXPECT_EQ(conta("Select Count(*) From Segmentacao Where Segmento = '" + QString(c.segmento) + "'"), 1);
        }
        // Both postings' lines name the payment type.
        EXPECT_EQ(conta("Select Count(*) From CaixaPagDet Where TipoPagamento = " + tipo("TipoPagamento").text()), 2);
        EXPECT_EQ(referencias(), antes);
    }
}

// Holds both routines to the same values, so a column changed in one has to change in the other.
TEST_F(Lancamentos, ThePostingsRowsCarryThePeriodTheRegisterAndTheExactAmount)
{
    for (Lanca rotina : {ImpressoraFiscal::LancaMovimentoCaixa, ImpressoraFiscal::LancaMovimentoCaixaConta}) {
        esquece("ESTORNO VENDA C/DEBITO");
        // Emptied so that the 7 March found after the call can come from the posting alone, not
        // from an earlier one.
        gDataAtual = QDateTime();
        // 19 characters and 40 more make 59; the movement keeps the first 50, that is the text and
        // 31 of the X.
        const QString longa = QString("Total Romaneio: 12 ").append(QString("X").repeated(40));
        lanca([&] { rotina("S", Decimal::fromUnits(123456789, 2), longa, "ESTORNO VENDA C/DEBITO", "S"); });
        EXPECT_EQ(gDataAtual.date(), QDate(2024, 3, 7));
        // The inner joins make the record count a check too: if one of the five rows were not
        // linked to the others, no record would come back. The Cx aliases keep apart columns that
        // MovimentoCaixa and Caixa both have.
        data::Recordset m(gConexao, "Select M.idMovimento, M.Caixa, M.DataAbertura, M.DataOperacao, M.HoraOperacao, "
                                    "M.TipoMovimento, M.Valor, M.Descricao, M.UsuCodigo, T.Movimento, M.ServAtualizado, "
                                    "C.idCaixa, C.DataOperacao CxOperacao, C.DataFechamento, C.HorasOperacao, "
                                    "C.DataPrevisao, C.TipoMovimento CxTipo, C.Status, C.ValorCobrado, C.Caixa CxCaixa, "
                                    "C.UsuCodigo CxUsuario, D.ValorPagto, D.ValorRecebido, P.Descricao Pagamento "
                                    "From MovimentoCaixa M Join TipoMovimento T On T.idTipoMov = M.idTipoMov "
                                    "Join Caixa C On C.idMovimento = M.idMovimento "
                                    "Join CaixaPagDet D On D.idCaixa = C.idCaixa "
                                    "Join TipoPagamento P On P.TipoPagamento = D.TipoPagamento");
        ASSERT_EQ(m.RecordCount(), 1);
        // The register is left Null here and stands in the cash row instead, where 2 is expected.
        EXPECT_TRUE(m("Caixa").isNull());
        EXPECT_TRUE(m("ServAtualizado").isNull());
        EXPECT_EQ(m("DataAbertura").toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
        // The movement takes the day the period opened, the 6th, while the cash row below takes
        // the trading date, the 7th.
        EXPECT_EQ(m("DataOperacao").toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
        EXPECT_EQ(m("HoraOperacao").text(), "14:05");
        EXPECT_EQ(m("TipoMovimento").text(), "S");
        EXPECT_EQ(m("Valor").toDecimal(), Decimal::fromUnits(123456789, 2));
        EXPECT_EQ(m("Descricao").text(), longa.left(50));
        EXPECT_EQ(m("UsuCodigo").text(), "ANA");
        EXPECT_EQ(m("Movimento").text(), "ESTORNO VENDA C/DEBITO");
        // The cash row: trading date, the period's opening instant, now.
        EXPECT_EQ(m("CxOperacao").toDateTime(), QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
        EXPECT_EQ(m("DataFechamento").toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(8, 30)));
        EXPECT_EQ(m("HorasOperacao").toDateTime(), QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)));
        EXPECT_EQ(m("DataPrevisao").toDateTime(), QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)));
        EXPECT_EQ(m("CxTipo").text(), "S");
        EXPECT_EQ(m("Status").text(), "A");
        EXPECT_EQ(m("ValorCobrado").toDecimal(), Decimal::fromUnits(123456789, 2));
        EXPECT_EQ(m("CxCaixa").toLong(), 2);
        EXPECT_TRUE(m("CxUsuario").isNull());
        EXPECT_EQ(m("ValorPagto").toDecimal(), Decimal::fromUnits(123456789, 2));
        EXPECT_TRUE(m("ValorRecebido").isNull());
        EXPECT_EQ(m("Pagamento").text(), "ESTORNO VENDA C/DEBITO");
        // The line names the key the database gave the cash row.
        EXPECT_EQ(m("idCaixa").toLong(), conta("Select Max(idCaixa) From Caixa"));
    }
}

// The last argument is what matters here: with N the posting writes the cash row and its line but
// no movement, so idMovimento stays Null.
TEST_F(Lancamentos, WithoutTheMovementRowTheCashRowNamesNone)
{
    lanca([] { ImpressoraFiscal::LancaMovimentoCaixaConta("E", 3, "Doc2 :1 Conta : X Data : 07/03/2024",
                                                           "Financeiro", "N"); });
    EXPECT_EQ(conta("Select Count(*) From MovimentoCaixa"), 0);
    EXPECT_EQ(conta("Select Count(*) From Caixa Where idMovimento Is Null And TipoMovimento = 'E' And ValorCobrado = 3"),
              1);
    EXPECT_EQ(conta("Select Count(*) From CaixaPagDet Where ValorPagto = 3"), 1);
}

// Name, description and user each hold an apostrophe, which would end a quoted SQL literal early
// if it were joined in unchanged.
TEST_F(Lancamentos, ApostrophesInNameDescriptionAndUserAreStoredAsTyped)
{
    gUsuario = "O'NEIL";
    // The description's 37 characters stay under the 50 a movement keeps, so it can be compared
    // whole.
    lanca([] { ImpressoraFiscal::LancaMovimentoCaixa("E", 5, "Troca d'água'); Delete From Caixa; --", "D'AGUA", "S"); });
    EXPECT_EQ(texto("Select Descricao || '|' || UsuCodigo From MovimentoCaixa"),
              "Troca d'água'); Delete From Caixa; --|O'NEIL");
    EXPECT_EQ(conta("Select Count(*) From TipoMovimento Where Movimento = 'D''AGUA'"), 1);
    EXPECT_EQ(conta("Select Count(*) From TipoPagamento Where Descricao = 'D''AGUA' And DescricaoDetalhada = 'D''AGUA'"),
              1);
    EXPECT_EQ(conta("Select Count(*) From Caixa"), 1);
}

// Compares the row counts around postings that do not last: one that succeeds and is rolled back,
// then eight that fail for different reasons.
TEST_F(Lancamentos, TheCallersRollbackOrAFailureLeavesNothing)
{
    const QString antes = estado();
    // The caller rolls back after a whole first-use posting.
    gConexao.BeginTrans();
    ImpressoraFiscal::LancaMovimentoCaixa("S", 7, "Total Romaneio: 9", "ESTORNO VENDA C/DEBITO", "S");
    gConexao.RollbackTrans();
    EXPECT_EQ(estado(), antes);
    // A register without its row, or with no period opened, fails before the
    // movement is written; a statement failing half-way fails the call. The
    // caller's rollback takes the reference rows already made back too.
    std::vector<std::function<void()>> falhas = {
        [] { gConexao.Execute("Delete From Geral"); },
        [] { gConexao.Execute("Update Geral Set DataAbertura = Null"); },
        [] { gConexao.Execute("Update Geral Set DataAtual = Null"); },
    };
    // Each of the five statements a first posting runs outside its queries.
    for (int k = 1; k <= 5; ++k)
        falhas.push_back([k] {
            // The lambda owns its counter n, so counting starts again with each hook: for k = 3
            // two executes pass and the third throws. The hook is set just before the call, after
            // the transaction has begun.
            gConexao.setFaultHook([k, n = 0](const QString &op) mutable {
                if (op == "execute" && ++n == k)
                    throw platform::vb::Error(-2147467259, "falha");
            });
        });
    for (const auto &falha : falhas) {
        // Opened before the fault is made, so the rollback also gives back the Geral row that a
        // case deleted or blanked; the next case needs it whole.
        gConexao.BeginTrans();
        falha();
        EXPECT_ANY_THROW(ImpressoraFiscal::LancaMovimentoCaixaConta("S", 7, "x", "Financeiro", "S"));
        gConexao.setFaultHook(nullptr);
        gConexao.RollbackTrans();
        EXPECT_EQ(estado(), antes);
    }
}

// Whatever screen built it, an amount the cash's columns do not take is
// refused in words before any row is written, the reference rows of a first
// posting included: the caller's transaction holds nothing to take back.
TEST_F(Lancamentos, AnAmountTheCashDoesNotTakeIsRefusedBeforeAnyRow)
{
    const QString kRecusa =
        "O valor lançado no caixa deve ser um número de 0,00 até 9.999.999.999,99. Nada foi gravado.";
    const QString kServico =
        "O serviço devolvido no caixa deve ser um número de 0,00 até 9.999.999.999,99. Nada foi gravado.";
    const QString antes = estado();
    const struct {
        const char *nome;
        std::function<void()> lanca;
        QString recusa;
    } casos[] = {
        {"reversal below zero",
         [] {
             // -1 with two decimals is -0,01, the first value below the range.
             ImpressoraFiscal::LancaMovimentoCaixa("S", Decimal::fromUnits(-1, 2), "x", "ESTORNO VENDA C/DEBITO", "S");
         },
         kRecusa},
        {"account past the most",
         [] {
             ImpressoraFiscal::LancaMovimentoCaixaConta("E", Decimal::fromUnits(1000000000000, 2), "x", "Financeiro",
                                                        "S");
         },
         kRecusa},
        {"account far past the most",
         [] {
             ImpressoraFiscal::LancaMovimentoCaixaConta("S", Decimal::fromUnits(9999999999999999, 2), "x", "Financeiro",
                                                        "N");
         },
         kRecusa},
        {"service below zero",
         [] { ImpressoraFiscal::LancaMovimentoCaixaServico("S", 5, "x", "ESTORNO VENDA C/DEBITO", "S", -1); },
         kServico},
        {"line reversal below zero", [] { ImpressoraFiscal::LancaCaixa("S", Decimal::fromUnits(-50, 2), "100"); },
         kRecusa},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The posting runs inside this transaction and the counts are compared before it is rolled
        // back, so rows that were written would still show.
        gConexao.BeginTrans();
        QString dito;
        // Catches the refusal and nothing else: another error fails the test, and a call that does
        // not throw leaves dito empty, which differs from both texts.
        try {
            c.lanca();
        } catch (const Grandezas::Recusa &r) {
            dito = r.texto;
        }
        EXPECT_EQ(dito, c.recusa);
        EXPECT_EQ(estado(), antes);
        gConexao.RollbackTrans();
    }
}
