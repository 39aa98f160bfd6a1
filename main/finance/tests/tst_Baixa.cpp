// Saving a selected instalment: the customer's balance and the posting to
// this register's cash, all in one transaction.
#include "CenarioContas.h"

namespace {

class Baixa : public CenarioContas {
protected:
    void SetUp() override
    {
        CenarioContas::SetUp();
        gCaixa = 4;
        gUsuario = QStringLiteral("7");
        executa("Delete From Geral Where Caixa = 4");
        executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values ((Select Coalesce(Max(id), 0) + 1 From "
                "Geral), 4, '03/05/2025', '03/04/2025 08:00')");
        // A receivable of the customer JOAO (limit 500) with two open instalments.
        novaConta(1, "R", "7");
        parcela(11, 1, 1, "100");
        parcela(12, 1, 2, "60");
    }
    // Selects the instalment, pays it (or not) and ticks "Baixar Caixa".
    FrmContasPagRec &baixa(int linha, bool paga, bool caixa = true)
    {
        FrmContasPagRec &f = tela();
        f.grdConta_Click(1, linha);
        f.cboPago->setListIndex(paga ? 0 : 1);
        f.chkCaixa->setValue(caixa ? 1 : 0);
        return f;
    }
    static QString financeiros()
    {
        return texto("Select (Select Count(*) From TipoMovimento Where Movimento = 'Financeiro') || '/' || "
                     "(Select Count(*) From TipoPagamento Where Descricao = 'Financeiro') From RDB$DATABASE");
    }
    static qint64 lancamentos() { return conta("Select Count(*) From Caixa Where Caixa = 4"); }
};

TEST_F(Baixa, APaidReceivableIsPostedOnceAndTheBalanceRecomputed)
{
    FrmContasPagRec &f = edita("R", 1, 11);
    forms::activate(&f);
    EXPECT_EQ(f.txtProcura1->Text(), "JOAO");
    baixa(1, true);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select Paga || '/' || ValorPago || '/' || DataPgto || '/' || DataFechamento From ContaDet Where "
                    "CODCONTADET = 11"),
              "S/100.00/2025-03-05/2025-03-04");
    EXPECT_EQ(texto("Select ValorSaldo From Cliente Where idCliente = 7"), "440");
    EXPECT_EQ(texto("Select DESCRICAO || '/' || TIPOMOVIMENTO || '/' || VALOR || '/' || USUCODIGO || '/' || "
                    "Cast(DATAABERTURA As Date) From MovimentoCaixa"),
              "Doc2 :A1 Conta : JOAO Data : 05/03/2025/E/100.00/7/2025-03-04");
    EXPECT_EQ(texto("Select C.TipoMovimento || '/' || C.Status || '/' || C.ValorCobrado || '/' || C.DataOperacao || "
                    "'/' || D.ValorPagto || '/' || P.Descricao From Caixa C Join CaixaPagDet D On D.idCaixa = "
                    "C.idCaixa Join TipoPagamento P On P.TipoPagamento = D.TipoPagamento Where C.Caixa = 4"),
              "E/A/100.00/2025-03-05/100.00/Financeiro");
    EXPECT_EQ(financeiros(), "1/1");
    // The tick is cleared: saving the same instalment again posts nothing.
    EXPECT_EQ(f.chkCaixa->Value(), 0);
    f.grdConta_Click(1, 1);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(lancamentos(), 1);
    // The instalment keeps BaixaCaixa 'N' until the daily closing.
    EXPECT_EQ(texto("Select BaixaCaixa From ContaDet Where CODCONTADET = 11"), "N");
    // Another posting reuses the "Financeiro" types.
    baixa(2, true);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(lancamentos(), 2);
    EXPECT_EQ(financeiros(), "1/1");
    EXPECT_EQ(texto("Select ValorSaldo From Cliente Where idCliente = 7"), "500");
}

TEST_F(Baixa, TheMovementTypeFollowsTheKindOfAccountAndThePaidChoice)
{
    struct Caso {
        const char *pr;
        bool paga;
        const char *tipo, *valor;
    };
    const Caso casos[] = {
        {"R", true, "E", "100.00"},
        {"R", false, "S", "0.00"},
        {"P", true, "S", "100.00"},
        {"P", false, "E", "0.00"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.pr) + (k.paga ? " paid" : " open"));
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        executa(QString("Update Conta Set PR = '%1', idPlano = 41").arg(k.pr));
        FrmContasPagRec &f = edita(k.pr, 1, 11);
        forms::activate(&f);
        baixa(1, k.paga);
        forms::click(f.cmdSalvar);
        EXPECT_EQ(texto("Select TipoMovimento || '/' || ValorCobrado From Caixa Where Caixa = 4"),
                  QString("%1/%2").arg(k.tipo, k.valor));
        f.Unload();
    }
}

TEST_F(Baixa, AFailureAtAnyStatementOfTheSaveLeavesNothing)
{
    FrmContasPagRec &f = edita("R", 1, 11);
    forms::activate(&f);
    boxes.acknowledgeOkBoxes();
    bool falhou = true;
    for (const QString operacao : {"execute", "commit"}) {
        falhou = true;
        for (int vez = 1; falhou; ++vez) {
            SCOPED_TRACE((operacao + QString::number(vez)).toStdString());
            baixa(1, true);
            int n = 0;
            falhou = false;
            gConexao.setFaultHook([&](const QString &op) {
                if (op == operacao && ++n == vez) {
                    falhou = true;
                    throw data::DbError("lock conflict on no wait transaction", -901);
                }
            });
            forms::click(f.cmdSalvar);
            gConexao.setFaultHook(nullptr);
            if (!falhou)
                break;
            EXPECT_FALSE(gConexao.inTransaction());
            EXPECT_EQ(texto("Select Paga From ContaDet Where CODCONTADET = 11"), "N");
            EXPECT_EQ(texto("Select ValorSaldo From Cliente Where idCliente = 7"), "500");
            EXPECT_EQ(lancamentos(), 0);
            EXPECT_EQ(conta("Select Count(*) From MovimentoCaixa"), 0);
            EXPECT_EQ(financeiros(), "0/0");
        }
        // The run without a failure saved and posted; undo it for the next operation.
        EXPECT_EQ(lancamentos(), 1);
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        executa("Delete From MovimentoCaixa");
        executa("Delete From TipoPagamentoDia Where TipoPagamento In (Select TipoPagamento From TipoPagamento Where "
                "Descricao = 'Financeiro')");
        executa("Delete From TipoPagamento Where Descricao = 'Financeiro'");
        executa("Delete From TipoMovimento Where Movimento = 'Financeiro'");
        executa("Update ContaDet Set Paga = 'N', ValorPago = 0, DataPgto = Null");
        executa("Update Cliente Set ValorSaldo = 500 Where idCliente = 7");
    }
}

TEST_F(Baixa, WithoutACustomerOrATickNothingMoreIsWritten)
{
    executa("Update Conta Set idCliente = Null");
    FrmContasPagRec &f = edita("R", 1, 11);
    forms::activate(&f);
    baixa(1, true, false);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select Paga From ContaDet Where CODCONTADET = 11"), "S");
    EXPECT_EQ(texto("Select ValorSaldo From Cliente Where idCliente = 7"), "500");
    EXPECT_EQ(lancamentos(), 0);
    // A new instalment neither recomputes nor posts.
    f.grdConta_Click(1, 3);
    f.txtParcela->setText("3");
    f.txtDataVcto->setText("10/04/2025");
    f.txtValorParcela->setText("5,00");
    f.chkCaixa->setValue(1);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(conta("Select Count(*) From ContaDet Where CodConta = 1"), 3);
    EXPECT_EQ(lancamentos(), 0);
}

} // namespace
