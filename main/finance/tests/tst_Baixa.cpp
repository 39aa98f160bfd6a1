// Saving a selected instalment: the customer's balance and the posting to
// this register's cash, all in one transaction.
#include "CenarioContas.h"

#include <QTest>

namespace {

class Baixa : public CenarioContas {
protected:
    void SetUp() override
    {
        CenarioContas::SetUp();
        abreCaixa4(QStringLiteral("03/04/2025 08:00"));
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
    // Everything a save may write: the account, its instalments, the
    // customer's balance, the cash.
    static QString tudo()
    {
        return texto("Select List(CODCONTADET || ':' || Paga || '/' || ValorParcela || '/' || ValorJuros || '/' || "
                     "ValorDesc || '/' || ValorPago || '/' || Coalesce(Cast(DataPgto As Varchar(10)), '-'), ' ') || "
                     "' ' || (Select ValorTotal From Conta Where CodConta = 1) || ' ' || (Select ValorSaldo From "
                     "Cliente Where idCliente = 7) || ' ' || (Select Count(*) From Caixa) || ' ' || (Select Count(*) "
                     "From CaixaPagDet) || ' ' || (Select Count(*) From MovimentoCaixa) From ContaDet");
    }
    // Typed key by key through the screen's key filter and left, or pasted
    // over the box (the save follows without leaving it).
    static void poe(forms::TextBox *caixa, const QString &t, bool colado)
    {
        caixa->SetFocus();
        caixa->setText(colado ? t : QString());
        if (colado)
            return;
        QTest::keyClicks(caixa, t);
        caixa->raiseLostFocus();
    }
};

// A box of the screen, the text put in it, and what it then shows.
struct CasoValor {
    forms::Ref<forms::TextBox> FrmContasPagRec::*caixa;
    const char *texto;
    bool colado;
    const char *mostrado;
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

// Paid, the cash moves in the payment's direction; left open with the tick,
// there is nothing to post: refused in words, nothing written.
TEST_F(Baixa, TheMovementTypeFollowsTheKindOfAccountAndThePaidChoice)
{
    struct Caso {
        const char *pr;
        bool paga;
        const char *caixa; // the cash row, or the refusal
    };
    const Caso casos[] = {
        {"R", true, "E/100.00"},
        {"R", false, "Esta parcela não tem valor recebido para lançar no caixa. Desmarque \"Baixar Caixa\" para "
                     "gravar a parcela. Nada foi gravado."},
        {"P", true, "S/100.00"},
        {"P", false, "Esta parcela não tem valor pago para lançar no caixa. Desmarque \"Baixar Caixa\" para "
                     "gravar a parcela. Nada foi gravado."},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.pr) + (k.paga ? " paid" : " open"));
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        executa("Update ContaDet Set Paga = 'N', ValorPago = 0, DataPgto = Null, ValorCaixa = Null");
        executa(QString("Update Conta Set PR = '%1', idPlano = 41").arg(k.pr));
        FrmContasPagRec &f = edita(k.pr, 1, 11);
        forms::activate(&f);
        baixa(1, k.paga);
        const QString antes = tudo();
        if (!k.paga)
            boxes.answer(forms::vbOK, k.caixa);
        forms::click(f.cmdSalvar);
        if (k.paga) {
            EXPECT_EQ(texto("Select TipoMovimento || '/' || ValorCobrado From Caixa Where Caixa = 4"), k.caixa);
        } else {
            EXPECT_EQ(boxes.texts().last(), k.caixa);
            EXPECT_EQ(tudo(), antes);
            // Still ticked, for the user to clear.
            EXPECT_EQ(f.chkCaixa->Value(), 1);
        }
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
        executa("Update ContaDet Set Paga = 'N', ValorPago = 0, DataPgto = Null, ValorCaixa = Null");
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
    // A new instalment left open neither recomputes nor posts: with the
    // tick it is refused in words, as it has nothing to post.
    f.grdConta_Click(1, 3);
    f.txtParcela->setText("3");
    f.txtDataVcto->setText("10/04/2025");
    f.txtValorParcela->setText("5,00");
    f.chkCaixa->setValue(1);
    const QString recusa = "Esta parcela não tem valor recebido para lançar no caixa. Desmarque \"Baixar Caixa\" "
                           "para gravar a parcela. Nada foi gravado.";
    boxes.answer(forms::vbOK, recusa);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(boxes.texts().last(), recusa);
    EXPECT_EQ(conta("Select Count(*) From ContaDet Where CodConta = 1"), 2);
    f.chkCaixa->setValue(0);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(conta("Select Count(*) From ContaDet Where CodConta = 1"), 3);
    EXPECT_EQ(lancamentos(), 0);
}

// JOAO's receivable instalment of 100,00 chosen "Sim" with "Baixar Caixa"
// ticked, one amount typed or pasted: what the instalment's or the account's
// columns do not take, or a payment that leaves it paid below zero or past
// the most, is refused in words naming the box, and nothing is written.
TEST_F(Baixa, AnAmountNoInstalmentTakesIsRefusedNamingTheBoxAndNothingIsWritten)
{
    const QString kFaixa = " deve ser um número de 0,00 até 9.999.999.999,99. Nada foi gravado.";
    const QString kDesconto = "O campo Vl.Desconto" + kFaixa;
    const QString kJuros = "O campo Vl.Juros" + kFaixa;
    const QString kPago = "O campo Valor Recto" + kFaixa;
    const QString kParcela = "O VALOR DA PARCELA" + kFaixa; // its required-field name, as the Tag gives it
    const QString kTotal = "O campo Valor Total" + kFaixa;
    // Paid below zero: the discount is at most the instalment and its interest.
    const QString kDescontoDaParcela = "O campo Vl.Desconto deve ser um número de 0,00 até 100,00. Nada foi gravado.";
    const QString kDescontoComJuros = "O campo Vl.Desconto deve ser um número de 0,00 até 105,00. Nada foi gravado.";
    // Paid past the most: the interest is at most what the paid column holds.
    const QString kJurosDoPago = "O campo Vl.Juros deve ser um número de 0,00 até 9.999.999.899,99. Nada foi gravado.";
    using F = FrmContasPagRec;
    const struct {
        CasoValor caso;
        const char *pagoMostrado; // "Valor Recto" when the save is clicked
        QString recusa;
    } casos[] = {
        {{&F::txtValorDesc, "150", false, "150,00"}, "", kDescontoDaParcela},
        {{&F::txtValorDesc, "100,01", false, "100,01"}, "", kDescontoDaParcela},
        {{&F::txtValorDesc, "150,00", true, "150,00"}, "100,00", kDescontoDaParcela},
        {{&F::txtValorDesc, "99.999.999.999.999,99", true, "99.999.999.999.999,99"}, "100,00", kDesconto},
        {{&F::txtValorDesc, "10.000.000.000,00", true, "10.000.000.000,00"}, "100,00", kDesconto},
        {{&F::txtValorDesc, "-50,00", true, "-50,00"}, "100,00", kDesconto},
        {{&F::txtValorDesc, "-", true, "-"}, "100,00", kDesconto},
        {{&F::txtValorDesc, "abc", true, "abc"}, "100,00", kDesconto},
        {{&F::txtValorJuros, "-5,00", true, "-5,00"}, "100,00", kJuros},
        {{&F::txtValorJuros, "-", true, "-"}, "100,00", kJuros},
        {{&F::txtValorJuros, "9999999900", false, "9.999.999.900,00"}, "", kJurosDoPago},
        {{&F::txtValorPago, "-0,01", true, "-0,01"}, "-0,01", kPago},
        {{&F::txtValorPago, "-50,00", true, "-50,00"}, "-50,00", kPago},
        {{&F::txtValorPago, "10.000.000.000,00", true, "10.000.000.000,00"}, "10.000.000.000,00", kPago},
        {{&F::txtValorPago, "xyz", true, "xyz"}, "xyz", kPago},
        {{&F::txtValorParcela, "-0,01", true, "-0,01"}, "100,00", kParcela},
        {{&F::txtValorTotal, "-50,00", true, "-50,00"}, "100,00", kTotal},
        {{&F::txtValorTotal, "-0,01", true, "-0,01"}, "100,00", kTotal},
    };
    const QString antes = tudo();
    for (const auto &[c, pagoMostrado, recusa] : casos) {
        SCOPED_TRACE(QString("'%1'%2").arg(c.texto, c.colado ? " pasted" : "").toStdString());
        FrmContasPagRec &f = edita("R", 1, 11);
        forms::activate(&f);
        baixa(1, true);
        ASSERT_EQ(f.txtValorPago->Text(), "100,00");
        forms::TextBox *caixa = f.*(c.caixa);
        poe(caixa, c.texto, c.colado);
        EXPECT_EQ(caixa->Text(), c.mostrado);
        EXPECT_EQ(f.txtValorPago->Text(), pagoMostrado);
        const qsizetype vistas = boxes.texts().size();
        boxes.answer(forms::vbOK, recusa);
        forms::click(f.cmdSalvar);
        EXPECT_EQ(boxes.texts().mid(vistas), QStringList{recusa});
        // The screen as typed, for the user to mend.
        EXPECT_EQ(caixa->Text(), c.mostrado);
        EXPECT_EQ(tudo(), antes);
        EXPECT_FALSE(gConexao.inTransaction());
        f.Unload();
    }
    // Typed past what the box holds: the key is refused in words, never
    // dropped unsaid, and the box keeps an amount its column takes.
    const QString kDemais = QStringLiteral("Numero de caracteres digitado excede o permitido!");
    for (auto caixa : {&F::txtValorTotal, &F::txtValorParcela, &F::txtValorJuros, &F::txtValorDesc, &F::txtValorPago}) {
        FrmContasPagRec &f = edita("R", 1, 11);
        forms::activate(&f);
        baixa(1, true);
        SCOPED_TRACE((f.*caixa)->Name().toStdString());
        const qsizetype vistas = boxes.texts().size();
        boxes.answer(forms::vbOK, kDemais);
        poe(f.*caixa, "10000000000", false);
        EXPECT_EQ(boxes.texts().mid(vistas), QStringList{kDemais});
        EXPECT_EQ((f.*caixa)->Text(), "1.000.000.000,00");
        f.Unload();
    }
    EXPECT_EQ(tudo(), antes);
    // With interest the discount may reach the instalment and its interest, no further.
    FrmContasPagRec &f = edita("R", 1, 11);
    forms::activate(&f);
    baixa(1, true);
    poe(f.txtValorJuros, "5", false);
    poe(f.txtValorDesc, "105,01", false);
    EXPECT_EQ(f.txtValorPago->Text(), "");
    boxes.answer(forms::vbOK, kDescontoComJuros);
    forms::click(f.cmdSalvar);
    EXPECT_EQ(boxes.texts().last(), kDescontoComJuros);
    EXPECT_EQ(tudo(), antes);
}

// What "Baixar Caixa" posts is what the instalment stores, to the cent, up to the most.
TEST_F(Baixa, TheCashMovesByExactlyWhatTheInstalmentStores)
{
    using F = FrmContasPagRec;
    const struct {
        std::vector<CasoValor> caixas;
        const char *guardado;
    } casos[] = {
        {{{&F::txtValorJuros, "5", false, "5,00"}, {&F::txtValorDesc, "2", false, "2,00"}}, "103.00"},
        {{{&F::txtValorDesc, "99,99", false, "99,99"}}, "0.01"},
        {{{&F::txtValorJuros, "9.999.999.899,99", true, "9.999.999.899,99"}}, "9999999999.99"},
        {{{&F::txtValorPago, "90,005", true, "90,005"}}, "90.01"},
        {{{&F::txtValorPago, "90,004", true, "90,004"}}, "90.00"},
    };
    for (const auto &[caixas, guardado] : casos) {
        SCOPED_TRACE(guardado);
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        executa("Delete From MovimentoCaixa");
        executa("Update ContaDet Set Paga = 'N', ValorPago = 0, ValorJuros = 0, ValorDesc = 0, DataPgto = Null, "
                "ValorCaixa = Null");
        FrmContasPagRec &f = edita("R", 1, 11);
        forms::activate(&f);
        baixa(1, true);
        for (const CasoValor &c : caixas) {
            poe(f.*(c.caixa), c.texto, c.colado);
            EXPECT_EQ((f.*(c.caixa))->Text(), c.mostrado);
        }
        forms::click(f.cmdSalvar);
        EXPECT_EQ(texto("Select Paga || '/' || ValorPago From ContaDet Where CODCONTADET = 11"),
                  QString("S/") + guardado);
        EXPECT_EQ(texto("Select M.Valor || '/' || C.TipoMovimento || '/' || C.ValorCobrado || '/' || D.ValorPagto "
                        "From MovimentoCaixa M Join Caixa C On C.idMovimento = M.idMovimento Join CaixaPagDet D On "
                        "D.idCaixa = C.idCaixa"),
                  QString("%1/E/%1/%1").arg(guardado));
        f.Unload();
    }
}

// A new payable: a total or an instalment value below zero, or a paid one
// whose discount passes it, writes no account at all.
TEST_F(Baixa, ANewAccountWithAnAmountItsColumnsDoNotTakeWritesNoAccount)
{
    using F = FrmContasPagRec;
    const struct {
        CasoValor caso;
        bool paga;
        QString recusa;
    } casos[] = {
        {{&F::txtValorTotal, "-50,00", true, "-50,00"},
         false,
         "O campo Valor Total deve ser um número de 0,00 até 9.999.999.999,99. Nada foi gravado."},
        {{&F::txtValorTotal, "-0,01", true, "-0,01"},
         false,
         "O campo Valor Total deve ser um número de 0,00 até 9.999.999.999,99. Nada foi gravado."},
        {{&F::txtValorParcela, "-50,00", true, "-50,00"},
         false,
         "O VALOR DA PARCELA deve ser um número de 0,00 até 9.999.999.999,99. Nada foi gravado."},
        {{&F::txtValorDesc, "150", false, "150,00"},
         true,
         "O campo Vl.Desconto deve ser um número de 0,00 até 100,00. Nada foi gravado."},
        {{&F::txtValorPago, "-50,00", true, "-50,00"},
         true,
         "O campo Vl.Pago deve ser um número de 0,00 até 9.999.999.999,99. Nada foi gravado."},
    };
    const QString antes = tudo();
    for (const auto &[c, paga, recusa] : casos) {
        SCOPED_TRACE(QString("'%1'%2").arg(c.texto, c.colado ? " pasted" : "").toStdString());
        FrmContasPagRec &f = nova("P");
        forms::activate(&f);
        cabecalho(f);
        f.txtQTParcela->setText("2");
        saiCom(f.txtValorTotal, "200");
        EXPECT_EQ(f.txtValorParcela->Text(), "100,00");
        f.cboPago->setListIndex(paga ? 0 : 1);
        poe(f.*(c.caixa), c.texto, c.colado);
        EXPECT_EQ((f.*(c.caixa))->Text(), c.mostrado);
        const qsizetype vistas = boxes.texts().size();
        boxes.answer(forms::vbOK, recusa);
        forms::click(f.cmdSalvar);
        EXPECT_EQ(boxes.texts().mid(vistas), QStringList{recusa});
        EXPECT_EQ(f.Tipo(), "N");
        EXPECT_EQ(conta("Select Count(*) From Conta"), 1);
        EXPECT_EQ(tudo(), antes);
        f.Unload();
    }
}

} // namespace
