// The engine's net under the accounts' writers: a new value outside its
// column's domain is refused, a shop's old row stays writable.
#include "common/Globals.h"
#include "database/DomainChecks.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class FaixasContas : public database::testing::FreshDatabase {};

void executa(const QString &sql)
{
    gConexao.Execute(sql);
}

// The engine's net under the accounts' writers refuses a new value outside
// its column's domain, and leaves a shop's old rows writable.
TEST_F(FaixasContas, TheEngineKeepsTheAccountsRangesAndAShopsOldRowsStayWritable)
{
    // As a database before the engine held the ranges: the tables' checks dropped.
    executa("Drop Trigger " + database::domainTriggerName("CONTA"));
    executa("Drop Trigger " + database::domainTriggerName("CONTADET"));
    // A shop's old rows outside the ranges, as stored before the step.
    executa("Insert Into Conta (CodConta, ValorTotal) Values (900, -50)");
    executa("Insert Into ContaDet (CodContaDet, CodConta, Parcela, ValorParcela, ValorDesc, ValorPago) "
            "Values (900, 900, 1, 100, 150, -50)");
    // The update makes the checks again over them.
    gConexao.BeginTrans();
    const QStringList feito = database::reconcileDomainChecks(gConexao);
    gConexao.CommitTrans();
    EXPECT_EQ(feito, QStringList({"criada a verificação DOMINIO_CONTA", "criada a verificação DOMINIO_CONTADET"}));
    executa("Update Conta Set Descricao = 'ANTIGA' Where CodConta = 900");
    executa("Update ContaDet Set Parcela = 2 Where CodContaDet = 900");
    const char *const recusados[] = {
        "Update ContaDet Set ValorPago = -0.01 Where CodContaDet = 900",
        "Update ContaDet Set ValorDesc = -1 Where CodContaDet = 900",
        "Update ContaDet Set PorcJuros = 100.01 Where CodContaDet = 900",
        "Update Conta Set ValorTotal = -0.01 Where CodConta = 900",
        "Insert Into ContaDet (CodContaDet, CodConta, Parcela, ValorParcela, ValorJuros) Values (901, 900, 1, 10, -1)",
        "Insert Into Conta (CodConta, ValorTotal) Values (901, 10000000000)",
    };
    for (const char *sql : recusados) {
        SCOPED_TRACE(sql);
        bool recusou = false;
        try {
            executa(QString::fromUtf8(sql));
        } catch (const std::exception &e) {
            recusou = QString::fromUtf8(e.what()).contains(database::kDomainException);
        }
        EXPECT_TRUE(recusou);
    }
    executa("Update ContaDet Set ValorPago = 0, ValorDesc = 100 Where CodContaDet = 900");
    EXPECT_EQ(database::testing::queryText(gConexao, "Select ValorPago || '/' || Parcela From ContaDet"), "0.00/2");
    EXPECT_EQ(database::testing::queryText(gConexao, "Select ValorTotal || '/' || Descricao From Conta"),
              "-50.00/ANTIGA");
}

} // namespace
