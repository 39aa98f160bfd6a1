// The batch settlement of the accounts list: only the listed rows still open
// are settled, each by its own key, paid today at its listed value, with the
// customers' balances, all in one transaction.
#include "CenarioLista.h"

#include "database/DomainChecks.h"
#include "platform/data/Connection.h"

namespace {

class BaixaLote : public CenarioLista {
protected:
    static QString estado(int detalhe)
    {
        return texto(QString("Select Paga || '/' || cancelada || '/' || Coalesce(Cast(DataPgto As Varchar(10)), '') || '/' || "
                             "Cast(ValorPago As Varchar(20)) || '/' || Cast(ValorParcela As Varchar(20)) || '/' || "
                             "Cast(ValorJuros As Varchar(20)) || '/' || Provisionado || '/' || BaixaCaixa From "
                             "ContaDet Where CODCONTADET = %1")
                         .arg(detalhe));
    }
    static QStringList todos()
    {
        QStringList l;
        for (int d : {11, 12, 13, 21, 31, 41, 42, 51, 61})
            l << estado(d);
        return l;
    }
};

const QString kPergunta = QStringLiteral("Baixar todas as contas acima, não paga ");

TEST_F(BaixaLote, NoChangesNothing)
{
    auto &t = lista("P");
    forms::click(t.cmdExibir);
    const QStringList antes = todos();
    boxes.answer(forms::vbNo, kPergunta);
    forms::click(t.cmdLote);
    EXPECT_EQ(todos(), antes);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].buttons, forms::vbYesNo);
}

TEST_F(BaixaLote, YesSettlesTheOpenRowsByTheirKeyAndListsAgain)
{
    auto &t = lista("P");
    forms::click(t.cmdExibir);
    // Settled elsewhere after the listing, with interest: left as it is.
    executa("Update ContaDet Set Paga = 'S', ValorPago = 0.35, ValorJuros = 0.05, DataPgto = '2025-03-04' Where "
            "CODCONTADET = 21");
    const QString pago12 = estado(12);
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(t.cmdLote);
    EXPECT_EQ(estado(11), "S/N/2025-03-05/100.10/100.10/0.00/N/N");
    EXPECT_EQ(estado(12), pago12);
    // The cancelled instalment with the same number stays cancelled and open.
    EXPECT_EQ(estado(13), "N/S//0.00/50.00/0.00/N/N");
    EXPECT_EQ(estado(21), "S/N/2025-03-04/0.35/0.30/0.05/N/N");
    EXPECT_EQ(estado(31), "N/N//0.00/10.05/0.00/N/N");
    EXPECT_FALSE(gConexao.inTransaction());
    // Listed again: every row paid.
    EXPECT_EQ(celula(t, 10, 1), "S");
    EXPECT_EQ(t.lblTotalAberto->Caption(), "0,00");
    EXPECT_EQ(t.lblTotalPago->Caption(), "300,60");
}

TEST_F(BaixaLote, AReceivableBatchRecomputesTheBalances)
{
    auto &r = lista("R");
    forms::click(r.cmdExibir);
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(r.cmdLote);
    EXPECT_EQ(estado(41), "S/N/2025-03-05/30.00/30.00/0.00/N/N");
    EXPECT_EQ(estado(42), "N/N//0.00/30.00/0.00/N/N");
    // Customer 7 still owes the April instalment and the cancelled order's.
    EXPECT_EQ(texto("Select ValorSaldo From Cliente Where idCliente = 7"), "465");
    // Customer 8's instalment was already paid: nothing settled, balance untouched.
    EXPECT_EQ(texto("Select ValorSaldo From Cliente Where idCliente = 8"), "100");
}

TEST_F(BaixaLote, WithTheCancelledStatusOrAnEmptyGridNothingIsSettled)
{
    auto &t = lista("P");
    const QStringList antes = todos();
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(t.cmdLote);
    EXPECT_EQ(todos(), antes);
    t.optConsultar[3]->setValue(true);
    forms::click(t.cmdExibir);
    EXPECT_EQ(chaves(t), QStringList({"13"}));
    boxes.answer(forms::vbYes, kPergunta);
    forms::click(t.cmdLote);
    EXPECT_EQ(todos(), antes);
}

TEST_F(BaixaLote, AFailureAtAnyStatementLeavesNothingAndTheGridAsItWas)
{
    auto &r = lista("R");
    forms::click(r.cmdExibir);
    const QStringList antes = todos();
    bool falhou = true;
    for (const QString operacao : {"begin", "execute", "commit"}) {
        falhou = true;
        for (int vez = 1; falhou && vez < 20; ++vez) {
            SCOPED_TRACE((operacao + QString::number(vez)).toStdString());
            int n = 0;
            falhou = false;
            gConexao.setFaultHook([&](const QString &op) {
                if (op == operacao && ++n == vez) {
                    falhou = true;
                    throw data::DbError("lock conflict on no wait transaction", -901);
                }
            });
            boxes.answer(forms::vbYes, kPergunta);
            boxes.acknowledgeOkBoxes();
            forms::click(r.cmdLote);
            gConexao.setFaultHook(nullptr);
            if (!falhou)
                break;
            EXPECT_FALSE(gConexao.inTransaction());
            EXPECT_EQ(todos(), antes);
            EXPECT_EQ(texto("Select ValorSaldo From Cliente Where idCliente = 7"), "500");
            EXPECT_EQ(ultimaCaixa(), "Erro ao Baixa em lote Sistema: Contas a Pagar");
            EXPECT_EQ(chaves(r), QStringList({"41", "51"}));
            EXPECT_EQ(celula(r, 10, 1), "N");
        }
        // The run without a failure settled; undo it for the next operation.
        EXPECT_EQ(estado(41).left(1), "S");
        executa("Update ContaDet Set Paga = 'N', ValorPago = 0, DataPgto = Null Where CODCONTADET = 41");
        executa("Update Cliente Set ValorSaldo = 500 Where idCliente = 7");
        forms::click(r.cmdExibir);
    }
}

} // namespace

namespace {

// A row stored below zero before the instalments' money was checked: the
// batch would pay it below zero; refused in words, none of the batch settled.
TEST_F(BaixaLote, AListedValueNoInstalmentTakesSettlesNone)
{
    // A row stored before the engine held the instalment's range: this
    // test's copy of the database drops the engine's net to make one.
    executa("Drop Trigger " + database::domainTriggerName("CONTADET"));
    executa("Update ContaDet Set ValorParcela = -0.01 Where CODCONTADET = 21");
    auto &t = lista("P");
    forms::click(t.cmdExibir);
    const QStringList antes = todos();
    const QString recusa = "O campo Valor deve ser um número de 0,00 até 9.999.999.999,99. Nada foi gravado.";
    boxes.answer(forms::vbYes, kPergunta);
    boxes.answer(forms::vbOK, recusa);
    forms::click(t.cmdLote);
    EXPECT_TRUE(boxes.texts().contains(recusa));
    EXPECT_EQ(todos(), antes);
    EXPECT_FALSE(gConexao.inTransaction());
}

} // namespace
