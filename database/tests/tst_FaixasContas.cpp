// The engine's net under the accounts' writers: the update step's
// constraints take what the columns' domains take.
#include "common/Globals.h"
#include "common/Grandezas.h"
#include "database/StepCatalogue.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

using Grandezas::Decimal;

namespace {

class FaixasContas : public database::testing::FreshDatabase {};

// The statements of the step that gives the engine the accounts' ranges.
QStringList passoDasContas()
{
    QStringList comandos;
    if (const database::Step *passo = database::StepCatalogue::instance().find(1223))
        for (const database::StepAction &a : passo->actions)
            if (a.kind == database::StepAction::Kind::Sql)
                comandos << a.text;
    return comandos;
}

void executa(const QString &sql)
{
    gConexao.Execute(sql);
}

// The engine's net under the accounts' writers takes what the columns'
// domains take, refuses a new value outside, and leaves a shop's old rows
// writable.
TEST_F(FaixasContas, TheEngineKeepsTheAccountsRangesAndAShopsOldRowsStayWritable)
{
    const QStringList comandos = passoDasContas();
    ASSERT_FALSE(comandos.isEmpty());
    const QRegularExpression restricao(
        QStringLiteral("^Alter Table (\\S+) Add Constraint (\\S+) Check \\((\\S+) Between (\\S+) And (\\S+) Or "));
    for (const QString &c : comandos) {
        SCOPED_TRACE(c.toStdString());
        const QRegularExpressionMatch m = restricao.match(c);
        ASSERT_TRUE(m.hasMatch());
        const std::optional<Grandezas::Dominio> d = Grandezas::daColuna(m.captured(1), m.captured(3));
        ASSERT_TRUE(d.has_value());
        Decimal de, ate;
        ASSERT_TRUE(Decimal::parse(m.captured(4), de) && Decimal::parse(m.captured(5), ate));
        EXPECT_EQ(d->minimo(), de);
        EXPECT_EQ(d->maximo(), ate);
        // As a database before the step: its constraints dropped.
        executa("Alter Table " + m.captured(1) + " Drop Constraint " + m.captured(2));
    }
    // A shop's old rows outside the ranges, as stored before the step.
    executa("Insert Into Conta (CodConta, ValorTotal) Values (900, -50)");
    executa("Insert Into ContaDet (CodContaDet, CodConta, Parcela, ValorParcela, ValorDesc, ValorPago) "
            "Values (900, 900, 1, 100, 150, -50)");
    for (const QString &c : comandos)
        executa(c);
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
            recusou = QString::fromUtf8(e.what()).contains("CHECK");
        }
        EXPECT_TRUE(recusou);
    }
    executa("Update ContaDet Set ValorPago = 0, ValorDesc = 100 Where CodContaDet = 900");
    EXPECT_EQ(database::testing::queryText(gConexao, "Select ValorPago || '/' || Parcela From ContaDet"), "0.00/2");
    EXPECT_EQ(database::testing::queryText(gConexao, "Select ValorTotal || '/' || Descricao From Conta"),
              "-50.00/ANTIGA");
}

} // namespace
