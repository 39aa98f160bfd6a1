// What the account screen posts to this register's cash for one instalment:
// exactly what the instalment holds paid, once, through every settlement,
// change, reversal and cancel, each posting a new row of the register's
// current day; a tick that would post nothing refused in words.
#include "CenarioLista.h"

#include <QTest>

namespace {

const QString kCancelaParcela = QStringLiteral("Cancelar esta Conta / Exclusão ");

QString jaLancado(bool receber, const QString &valor)
{
    return QString("O %1 desta parcela, %2, já está lançado no caixa. Desmarque \"Baixar Caixa\" para gravar a "
                   "parcela. Nada foi gravado.")
        .arg(receber ? "valor recebido" : "valor pago", valor);
}

QString nadaALancar(bool receber)
{
    return QString("Esta parcela não tem %1 para lançar no caixa. Desmarque \"Baixar Caixa\" para gravar a parcela. "
                   "Nada foi gravado.")
        .arg(receber ? "valor recebido" : "valor pago");
}

class CaixaDaParcela : public CenarioContas {
protected:
    void SetUp() override
    {
        CenarioContas::SetUp();
        abreCaixa4(QStringLiteral("03/05/2025 08:00"));
    }
    void TearDown() override
    {
        gCaixa = 0;
        CenarioContas::TearDown();
    }

    // Account 1 of the kind asked, with its one open instalment 11 of 150,00.
    static void umaConta(bool receber)
    {
        novaConta(1, receber ? "R" : "P", receber ? "7" : "Null");
        parcela(11, 1, 1, "150");
    }

    // The instalment's cash: its movements, their cash rows and those rows'
    // payment lines, each summed in the payment's direction (in for a
    // receivable, out for a payable); and how many rows.
    struct Caixa {
        QString movimentos, linhas, pagamentos;
        qint64 quantas = 0;
    };
    static Caixa caixaDa(int detalhe, bool receber)
    {
        const QString sinal = receber ? "" : "-";
        const QString de = " From MovimentoCaixa M Join Caixa C On C.idMovimento = M.idMovimento Where "
                           "M.CodContaDet = " +
                           QString::number(detalhe);
        Caixa c;
        c.movimentos = texto("Select Cast(Coalesce(" + sinal +
                             "Sum(Case M.TipoMovimento When 'E' Then M.Valor Else -M.Valor End), 0) As Numeric(18, "
                             "2)) || ''" +
                             de);
        c.linhas = texto("Select Cast(Coalesce(" + sinal +
                         "Sum(Case C.TipoMovimento When 'E' Then C.ValorCobrado Else -C.ValorCobrado End), 0) As "
                         "Numeric(18, 2)) || ''" +
                         de);
        c.pagamentos = texto("Select Cast(Coalesce(" + sinal +
                             "Sum(Case C.TipoMovimento When 'E' Then D.ValorPagto Else -D.ValorPagto End), 0) As "
                             "Numeric(18, 2)) || '' From "
                             "MovimentoCaixa M Join Caixa C On C.idMovimento = M.idMovimento Join CaixaPagDet D On "
                             "D.idCaixa = C.idCaixa Where M.CodContaDet = " +
                             QString::number(detalhe));
        c.quantas = conta("Select Count(*)" + de);
        return c;
    }
    // What the instalment holds paid: its paid amount while paid and not cancelled.
    static QString pagoDa(int detalhe)
    {
        return texto("Select Cast(Case When Paga = 'S' And cancelada = 'N' Then ValorPago Else 0 End As Numeric(18, "
                     "2)) || '' From ContaDet Where "
                     "CODCONTADET = " +
                     QString::number(detalhe));
    }
    static QString lancadoDa(int detalhe)
    {
        return texto("Select Cast(Coalesce(ValorCaixa, 0) As Numeric(18, 2)) || '' From ContaDet Where CODCONTADET = " +
                     QString::number(detalhe));
    }
    // Every cash row as written: its key, day, register, kind, amount and
    // status, in order; a row written is never changed.
    static QStringList linhasDoCaixa()
    {
        return texto("Select Coalesce(List(L, ' '), '') From (Select C.idCaixa || ':' || C.DataOperacao || ':' || C.Caixa || ':' || "
                     "C.TipoMovimento || ':' || C.ValorCobrado || ':' || C.Status As L From Caixa C Order By "
                     "C.idCaixa)")
            .split(' ', Qt::SkipEmptyParts);
    }
    // The last box shown; "" when none was.
    QString ultimaCaixa() const { return boxes.texts().isEmpty() ? QString() : boxes.texts().last(); }
    // Everything a save may write.
    static QString tudo()
    {
        return texto("Select List(CODCONTADET || ':' || Paga || '/' || ValorPago || '/' || cancelada || '/' || "
                     "Coalesce(ValorCaixa, 0), ' ') || ' ' || (Select Count(*) From Conta) || ' ' || (Select "
                     "ValorSaldo From Cliente Where idCliente = 7) || ' ' || (Select Count(*) From Caixa) || ' ' || "
                     "(Select Count(*) From CaixaPagDet) || ' ' || (Select Count(*) From MovimentoCaixa) From "
                     "ContaDet");
    }
};

// One step of the owner on the instalment: picked in the grid, then
enum class AcaoParcela {
    Paga,    // "Sim" (the paid amount as computed, or typed over)
    Nao,     // "Não"
    Salva,   // saved as it is
    Cancela, // "Cancelar Parcela", answered Yes
    Dia,     // the register closes its day and opens the next (no save)
};

struct PassoParcela {
    AcaoParcela acao;
    bool caixa;           // "Baixar Caixa" ticked
    const char *valor;    // typed over the paid amount ("" keeps the computed one)
    const char *lancado;  // what the instalment has posted after the step
    bool recusado = false; // the tick is refused: nothing written
};

struct SequenciaParcela {
    const char *nome;
    std::vector<PassoParcela> passos;
};

// Settled, changed, reversed and cancelled with and without the tick, in
// every order the owner may take: after each save the instalment's cash
// rows sum to what it has posted, which is what it holds paid once it has
// posted at all (or was asked to); a tick that would post twice, or post
// nothing, is refused in words and writes nothing.
TEST_F(CaixaDaParcela, TheCashFollowsWhatTheInstalmentHoldsPaidInEveryOrder)
{
    const SequenciaParcela sequencias[] = {
        {"paid and posted, the tick again, then saved without it",
         {{AcaoParcela::Paga, true, "", "150.00"},
          {AcaoParcela::Salva, true, "", "150.00", true},
          {AcaoParcela::Paga, true, "", "150.00", true},
          {AcaoParcela::Salva, false, "", "150.00"}}},
        {"paid and posted, changed with the tick, then without it",
         {{AcaoParcela::Paga, true, "", "150.00"},
          {AcaoParcela::Paga, true, "120", "120.00"},
          {AcaoParcela::Paga, false, "135,50", "135.50"},
          {AcaoParcela::Paga, false, "200", "200.00"}}},
        {"paid and posted, set back to unpaid without the tick, paid and posted again",
         {{AcaoParcela::Paga, true, "", "150.00"},
          {AcaoParcela::Nao, false, "", "0.00"},
          {AcaoParcela::Nao, true, "", "0.00", true},
          {AcaoParcela::Paga, true, "", "150.00"}}},
        {"paid and posted, set back to unpaid with the tick, then cancelled",
         {{AcaoParcela::Paga, true, "", "150.00"}, {AcaoParcela::Nao, true, "", "0.00"}, {AcaoParcela::Cancela, false, "", "0.00"}}},
        {"paid without the tick, posted later, changed the next day",
         {{AcaoParcela::Paga, false, "", "0.00"},
          {AcaoParcela::Paga, false, "100", "0.00"},
          {AcaoParcela::Paga, true, "", "100.00"},
          {AcaoParcela::Dia, false, "", "100.00"},
          {AcaoParcela::Paga, false, "90", "90.00"},
          {AcaoParcela::Nao, false, "", "0.00"}}},
        {"open with the tick, then paid and posted, reversed and paid the next day",
         {{AcaoParcela::Nao, true, "", "0.00", true},
          {AcaoParcela::Paga, true, "80", "80.00"},
          {AcaoParcela::Dia, false, "", "80.00"},
          {AcaoParcela::Nao, false, "", "0.00"},
          {AcaoParcela::Dia, false, "", "0.00"},
          {AcaoParcela::Paga, true, "", "150.00"}}},
        {"open, cancelled: nothing posted",
         {{AcaoParcela::Nao, false, "", "0.00"}, {AcaoParcela::Cancela, false, "", "0.00"}}},
    };
    for (const bool receber : {false, true}) {
        for (const SequenciaParcela &seq : sequencias) {
            SCOPED_TRACE(std::string(receber ? "receivable: " : "payable: ") + seq.nome);
            executa("Delete From CaixaPagDet");
            executa("Delete From Caixa");
            executa("Delete From MovimentoCaixa");
            executa("Delete From ContaDet");
            executa("Delete From Conta");
            executa("Update Geral Set DataAtual = '03/05/2025', DataAbertura = '03/05/2025 08:00' Where Caixa = 4");
            umaConta(receber);
            FrmContasPagRec &f = edita(receber ? "R" : "P", 1, 11);
            forms::activate(&f);
            bool pedido = false; // the cash was asked for at least once
            int n = 0;
            for (const PassoParcela &p : seq.passos) {
                SCOPED_TRACE("step " + std::to_string(++n));
                const QStringList antes = linhasDoCaixa();
                const QString tudoAntes = tudo();
                const qint64 quantas = caixaDa(11, receber).quantas;
                const QString dia = texto("Select DataAtual || '' From Geral Where Caixa = 4");
                if (p.acao == AcaoParcela::Dia) {
                    // The period closes: its rows are closed, the next day opens.
                    executa("Update Caixa Set Status = 'F' Where Caixa = 4");
                    executa("Update Geral Set DataAtual = DataAtual + 1, DataAbertura = DataAbertura + 1 Where "
                            "Caixa = 4");
                    continue;
                }
                f.grdConta_Click(1, 1);
                ASSERT_EQ(f.ModoParcela(), "A");
                QString recusa;
                if (p.acao == AcaoParcela::Cancela) {
                    ASSERT_TRUE(f.cmdExcluir->Enabled());
                    boxes.answer(forms::vbYes, kCancelaParcela);
                    forms::click(f.cmdExcluir);
                } else {
                    // "Sim" chosen anew recomputes the paid amount; an
                    // instalment already paid keeps the one it stores.
                    const int escolha = p.acao == AcaoParcela::Paga ? 0 : 1;
                    if (p.acao != AcaoParcela::Salva && f.cboPago->ListIndex() != escolha)
                        f.cboPago->setListIndex(escolha);
                    if (*p.valor)
                        saiCom(f.txtValorPago, p.valor);
                    f.chkCaixa->setValue(p.caixa ? 1 : 0);
                    pedido = pedido || (p.caixa && !p.recusado);
                    if (p.recusado) {
                        recusa = QString(p.lancado) == "0.00"
                                     ? nadaALancar(receber)
                                     : jaLancado(receber, QString(p.lancado).replace('.', ','));
                        boxes.answer(forms::vbOK, recusa);
                    }
                    forms::click(f.cmdSalvar);
                }
                if (p.recusado) {
                    EXPECT_EQ(ultimaCaixa(), recusa);
                    EXPECT_EQ(tudo(), tudoAntes);
                    // Left ticked, for the owner to clear.
                    EXPECT_EQ(f.chkCaixa->Value(), 1);
                    f.chkCaixa->setValue(0);
                } else if (p.caixa) {
                    // Posted: the tick asked for this posting and no other.
                    EXPECT_EQ(f.chkCaixa->Value(), 0);
                }
                // What the instalment has posted, and its cash, move together.
                const Caixa c = caixaDa(11, receber);
                EXPECT_EQ(lancadoDa(11), p.lancado);
                EXPECT_EQ(c.movimentos, p.lancado);
                EXPECT_EQ(c.linhas, p.lancado);
                EXPECT_EQ(c.pagamentos, p.lancado);
                // Once posted (or asked for), the cash is what the instalment holds paid.
                if (pedido)
                    EXPECT_EQ(pagoDa(11), p.lancado);
                // One new row for a change, none otherwise; the rows written
                // before stay as they were, and the new one is of this day
                // and this register, open, above zero.
                const QStringList depois = linhasDoCaixa();
                const bool mudou = c.quantas != quantas;
                EXPECT_EQ(c.quantas, quantas + (mudou ? 1 : 0));
                EXPECT_EQ(depois.mid(0, antes.size()), antes);
                EXPECT_EQ(depois.size(), antes.size() + (mudou ? 1 : 0));
                if (mudou) {
                    const QStringList nova = depois.last().split(':');
                    EXPECT_EQ(nova.at(1), dia);
                    EXPECT_EQ(nova.at(2), "4");
                    EXPECT_EQ(nova.at(5), "A");
                    EXPECT_GT(nova.at(4).toDouble(), 0.0);
                }
            }
            f.Unload();
        }
    }
}

// The owner's report, through the screen: a payable and a receivable of
// 150,00 paid and posted; picked again and ticked again; changed to 120,00
// and saved with and without the tick; set back to "Não" and cancelled.
TEST_F(CaixaDaParcela, APostedInstalmentIsNeverPostedTwiceAndIsTakenBackWhenUndone)
{
    for (const bool receber : {false, true}) {
        SCOPED_TRACE(receber ? "receivable" : "payable");
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        executa("Delete From MovimentoCaixa");
        executa("Delete From ContaDet");
        executa("Delete From Conta");
        umaConta(receber);
        FrmContasPagRec &f = edita(receber ? "R" : "P", 1, 11);
        forms::activate(&f);
        const QString saida = receber ? "E" : "S", volta = receber ? "S" : "E";
        const auto tipos = [] {
            return texto("Select List(C.TipoMovimento || C.ValorCobrado, ' ') From (Select C.TipoMovimento, "
                         "C.ValorCobrado From Caixa C Order By C.idCaixa) C");
        };
        // 1: posted once; the tick set again is refused in words.
        f.grdConta_Click(1, 1);
        f.cboPago->setListIndex(0);
        f.chkCaixa->setValue(1);
        forms::click(f.cmdSalvar);
        EXPECT_EQ(tipos(), saida + "150.00");
        f.grdConta_Click(1, 1);
        f.chkCaixa->setValue(1);
        boxes.answer(forms::vbOK, jaLancado(receber, "150,00"));
        forms::click(f.cmdSalvar);
        EXPECT_EQ(tipos(), saida + "150.00");
        // 2: changed to 120,00 with the tick: the 30,00 comes back; then to
        // 100,00 without it: the cash follows all the same.
        f.grdConta_Click(1, 1);
        saiCom(f.txtValorPago, "120");
        f.chkCaixa->setValue(1);
        forms::click(f.cmdSalvar);
        EXPECT_EQ(tipos(), saida + "150.00 " + volta + "30.00");
        f.grdConta_Click(1, 1);
        saiCom(f.txtValorPago, "100");
        forms::click(f.cmdSalvar);
        EXPECT_EQ(tipos(), saida + "150.00 " + volta + "30.00 " + volta + "20.00");
        // 3: set back to "Não": the whole comes back; cancelled, nothing more.
        f.grdConta_Click(1, 1);
        f.cboPago->setListIndex(1);
        forms::click(f.cmdSalvar);
        EXPECT_EQ(tipos(), saida + "150.00 " + volta + "30.00 " + volta + "20.00 " + volta + "100.00");
        f.grdConta_Click(1, 1);
        boxes.answer(forms::vbYes, kCancelaParcela);
        forms::click(f.cmdExcluir);
        EXPECT_EQ(texto("Select Paga || cancelada || Coalesce(ValorCaixa, 0) From ContaDet"), "NS0.00");
        EXPECT_EQ(caixaDa(11, receber).linhas, "0.00");
        f.Unload();
    }
}

// An instalment holding a posting while unpaid (as a shop's other program
// may leave it) gives it back when cancelled, in the cancel's transaction.
TEST_F(CaixaDaParcela, CancellingAnInstalmentGivesBackWhatItPosted)
{
    umaConta(true);
    FrmContasPagRec &f = edita("R", 1, 11);
    forms::activate(&f);
    f.grdConta_Click(1, 1);
    f.cboPago->setListIndex(0);
    f.chkCaixa->setValue(1);
    forms::click(f.cmdSalvar);
    executa("Update ContaDet Set Paga = 'N', ValorPago = 0, DataPgto = Null");
    f.Unload();
    FrmContasPagRec &g = edita("R", 1, 11);
    forms::activate(&g);
    ASSERT_TRUE(g.cmdExcluir->Enabled());
    boxes.answer(forms::vbYes, kCancelaParcela);
    forms::click(g.cmdExcluir);
    EXPECT_EQ(texto("Select List(TipoMovimento || ValorCobrado, ' ') From (Select TipoMovimento, ValorCobrado From "
                    "Caixa Order By idCaixa)"),
              "E150.00 S150.00");
    EXPECT_EQ(lancadoDa(11), "0.00");
    EXPECT_EQ(texto("Select cancelada From ContaDet"), "S");
}

// A new account saved paid with "Baixar Caixa" posts on that first save,
// each instalment its own paid amount; saved open with the tick it is
// refused in words, and no account is written.
TEST_F(CaixaDaParcela, ANewAccountSavedPaidWithTheTickPostsOnItsFirstSave)
{
    struct Caso {
        bool receber;
        const char *parcelas;
        bool paga;
        const char *caixa; // the cash rows, kind and amount, in order
    };
    const Caso casos[] = {
        {false, "1", true, "S150.00"},
        {true, "1", true, "E150.00"},
        {false, "3", true, "S50.00 S50.00 S50.00"},
        {true, "2", true, "E75.00 E75.00"},
        {false, "1", false, ""},
        {true, "2", false, ""},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(k.receber ? "R" : "P", k.parcelas, k.paga ? "paid" : "open").toStdString());
        executa("Delete From CaixaPagDet");
        executa("Delete From Caixa");
        executa("Delete From MovimentoCaixa");
        executa("Delete From ContaDet");
        executa("Delete From Conta");
        FrmContasPagRec &f = nova(k.receber ? "R" : "P");
        forms::activate(&f);
        cabecalho(f, k.receber ? "7" : "41");
        f.txtQTParcela->setText(k.parcelas);
        saiCom(f.txtValorTotal, "150");
        f.cboPago->setListIndex(k.paga ? 0 : 1);
        f.chkCaixa->setValue(1);
        if (!k.paga)
            boxes.answer(forms::vbOK, nadaALancar(k.receber));
        forms::click(f.cmdSalvar);
        EXPECT_EQ(texto("Select Coalesce(List(TipoMovimento || ValorCobrado, ' '), '') From (Select TipoMovimento, "
                        "ValorCobrado From Caixa Order By idCaixa)"),
                  k.caixa);
        if (k.paga) {
            EXPECT_EQ(f.Tipo(), "ES");
            EXPECT_EQ(f.chkCaixa->Value(), 0);
            // Each instalment has posted what it holds paid, by its own rows.
            EXPECT_EQ(conta("Select Count(*) From ContaDet D Where D.Paga = 'S' And D.ValorCaixa = D.ValorPago And "
                            "(Select Count(*) From MovimentoCaixa M Where M.CodContaDet = D.CODCONTADET) = 1"),
                      QString(k.parcelas).toLongLong());
            // Picked and ticked again: already posted, refused.
            f.grdConta_Click(1, 1);
            f.chkCaixa->setValue(1);
            boxes.answer(forms::vbOK, jaLancado(k.receber, f.txtValorPago->Text()));
            forms::click(f.cmdSalvar);
            EXPECT_EQ(ultimaCaixa(), jaLancado(k.receber, f.txtValorPago->Text()));
        } else {
            EXPECT_EQ(ultimaCaixa(), nadaALancar(k.receber));
            EXPECT_EQ(f.Tipo(), "N");
            EXPECT_EQ(conta("Select Count(*) From Conta"), 0);
            // Cleared, it saves the account open.
            f.chkCaixa->setValue(0);
            forms::click(f.cmdSalvar);
            EXPECT_EQ(conta("Select Count(*) From ContaDet"), QString(k.parcelas).toLongLong());
        }
        f.Unload();
    }
}

// An instalment an earlier program posted and a daily closing took in is
// taken as posted in full: the tick is refused, a change posts only the
// difference.
TEST_F(CaixaDaParcela, AnInstalmentTakenAsPostedInFullPostsOnlyTheDifference)
{
    novaConta(1, "P");
    parcela(11, 1, 1, "150", "S", "N", "150");
    executa("Update ContaDet Set BaixaCaixa = 'S', ValorCaixa = 150");
    FrmContasPagRec &f = edita("P", 1, 11);
    forms::activate(&f);
    f.grdConta_Click(1, 1);
    f.chkCaixa->setValue(1);
    boxes.answer(forms::vbOK, jaLancado(false, "150,00"));
    forms::click(f.cmdSalvar);
    EXPECT_EQ(conta("Select Count(*) From Caixa"), 0);
    f.chkCaixa->setValue(0);
    saiCom(f.txtValorPago, "140");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(texto("Select List(TipoMovimento || ValorCobrado, ' ') From Caixa"), "E10.00");
    EXPECT_EQ(lancadoDa(11), "140.00");
}

// On a computer whose register has no open day, a posting (asked for, or a
// change of what a posted instalment holds paid, or its cancel) is refused
// in words and nothing of the save is written.
TEST_F(CaixaDaParcela, WithoutAnOpenDayOnThisRegisterNothingIsPostedNorSaved)
{
    const QString semDia =
        "O caixa deste computador (Caixa 4) não tem dia aberto para lançar a parcela. Nada foi gravado.";
    umaConta(false);
    parcela(12, 1, 2, "40");
    FrmContasPagRec &f = edita("P", 1, 11);
    forms::activate(&f);
    // The instalment of the row picked, paid or not, the tick set or not.
    const auto escolhe = [&f](int linha, bool paga, bool caixa) {
        f.grdConta_Click(1, linha);
        f.cboPago->setListIndex(paga ? 0 : 1);
        f.chkCaixa->setValue(caixa ? 1 : 0);
    };
    escolhe(1, true, true);
    forms::click(f.cmdSalvar);
    ASSERT_EQ(lancadoDa(11), "150.00");
    // Instalment 12 posted too, then left stored unpaid: its cancel must give it back.
    escolhe(2, true, true);
    forms::click(f.cmdSalvar);
    executa("Update ContaDet Set Paga = 'N', ValorPago = 0, DataPgto = Null Where CODCONTADET = 12");
    executa("Delete From Geral Where Caixa = 4");
    const QString antes = tudo();
    const auto recusado = [&](forms::CommandButton *botao) {
        boxes.answer(forms::vbOK, semDia);
        forms::click(botao);
        EXPECT_EQ(ultimaCaixa(), semDia);
        EXPECT_EQ(tudo(), antes);
        EXPECT_FALSE(gConexao.inTransaction());
    };
    // Asked for: a new instalment paid with the tick.
    f.grdConta_Click(1, 3);
    f.txtParcela->setText("3");
    f.txtDataVcto->setText("10/04/2025");
    f.txtValorParcela->setText("5,00");
    f.cboPago->setListIndex(0);
    f.chkCaixa->setValue(1);
    recusado(f.cmdSalvar);
    // Followed: the posted instalment set back to "Não", no tick.
    escolhe(1, false, false);
    recusado(f.cmdSalvar);
    // Cancelled.
    f.grdConta_Click(1, 2);
    ASSERT_TRUE(f.cmdExcluir->Enabled());
    boxes.answer(forms::vbYes, kCancelaParcela);
    recusado(f.cmdExcluir);
}

class SairDaConta : public CenarioLista {};

// "Sair" on a new account brings the list back without a word of a query,
// whether the list then finds something or nothing; "Exibir" still says so.
TEST_F(SairDaConta, LeavingANewAccountSaysNothingOfAQuery)
{
    auto &t = lista("P");
    forms::activate(&t);
    t.txtDataDe->setText("01/01/2030");
    t.txtDataAte->setText("31/01/2030");
    boxes.answer(forms::vbOK, "Consulta Inexistente ");
    forms::click(t.cmdExibir);
    const qsizetype vistas = boxes.texts().size();
    for (int vez = 0; vez < 2; ++vez) {
        forms::click(t.cmdNovo);
        auto &e = forms::Default<FrmContasPagRec>();
        ASSERT_TRUE(e.isLoaded());
        forms::activate(&e);
        forms::click(e.cmdSair);
        EXPECT_FALSE(e.isLoaded());
        forms::activate(&t);
        EXPECT_EQ(boxes.texts().size(), vistas);
        EXPECT_EQ(celula(t, 1, 1), "");
    }
    // A half period, the same: nothing said until the owner asks.
    t.txtDataAte->setText(QString());
    forms::click(t.cmdNovo);
    forms::Default<FrmContasPagRec>().Unload();
    forms::activate(&t);
    EXPECT_EQ(boxes.texts().size(), vistas);
}

} // namespace
