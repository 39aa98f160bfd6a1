// A day driven through the sales screen and closed through the closing
// screen: what a cancelled order, a partly paid one and a quote turned into an
// order leave in the drawer, as the closing stores it.
#include "main/cash/frmcaixaFechamento.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Connection.h"

namespace {

class CancelamentoCaixa : public pagamento::Tela {
protected:
    void SetUp() override
    {
        Tela::SetUp();
        executa("Update CliDono Set QuantCaixa = 1");
        // The drawer holds 50,00 from the last closing.
        executa("Insert Into CaixaFechamento (idFechamento, Caixa, idCaixa, cxSaldoAtual) Values (1, 1, 1, 50)");
    }
    void TearDown() override
    {
        forms::Default<frmcaixaFechamento>().Unload();
        Tela::TearDown();
    }
    // Pays the order on the screen in cash; cobrado below the debt leaves it open.
    void paga(FrmVendaTerminal &t, const QString &cobrado)
    {
        t.CmdReceber_Click();
        t.lblcxValorCobrado->setText(cobrado);
        t.lblcxValorCobrado_LostFocus();
        linha(t, 0, kDinheiro, cobrado);
        t.cmdImprimir_Click();
    }
    void cancela(FrmVendaTerminal &t, const QString &chave)
    {
        t.txtIdComanda->setText(chave);
        recarrega(t);
        boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
        t.cmdCancelar_Click();
    }
    // The period closed through the closing screen: entries/exits/day/drawer as stored.
    QString fechaCaixa()
    {
        frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
        f.Show();
        f.chkPapel->setValue(true);
        boxes.answer(forms::vbYes, "Confirme o Próximo Fechamento : ");
        f.cmdSalvar_Click();
        return valor("Select cxTotalEntrada || '/' || cxTotalSaida || '/' || cxSaldoDia || '/' || cxSaldoAtual From "
                     "CaixaFechamento Where idFechamento = 2");
    }
};

} // namespace

TEST_F(CancelamentoCaixa, AnUnpaidOrderCancelledTakesNothingFromTheDrawer)
{
    FrmVendaTerminal &t = vendaDe(1);
    boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
    t.cmdCancelar_Click();
    EXPECT_EQ(valor("Select Cancelado From Comanda"), "S");
    EXPECT_EQ(valor("Select Count(*) From Caixa"), "0");
    EXPECT_EQ(fechaCaixa(), "0.00/0.00/0.00/50.00");
}

TEST_F(CancelamentoCaixa, ACancelledOrderGivesBackWhatItWasPaid)
{
    parametro(19, "S"); // the panel charges what is still owed
    const struct {
        const char *cobrado;
        const char *fechamento;
    } casos[] = {{"4,00", "4.00/4.00/0.00/50.00"}, {"10,00", "10.00/10.00/0.00/50.00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cobrado);
        executa("Delete From CaixaFechamento Where idFechamento > 1");
        executa("Update Geral Set DataAbertura = DateAdd(510 Minute To Cast(Current_Date As Timestamp))");
        FrmVendaTerminal &t = vendaDe(1);
        const QString chave = t.txtIdComanda->Text();
        paga(t, c.cobrado);
        cancela(t, chave);
        EXPECT_EQ(valor("Select Cancelado || ' ' || TotalPago From Comanda Where idComanda = " + chave), "S 0.00");
        EXPECT_EQ(numero("Select ValorCobrado From Caixa Where TipoMovimento = 'S' And Status = 'A'"),
                  QString(c.cobrado).replace(',', '.').toDouble());
        EXPECT_EQ(fechaCaixa(), c.fechamento);
        forms::Default<frmcaixaFechamento>().Unload();
        novaTela();
    }
}

TEST_F(CancelamentoCaixa, AQuoteTurnedIntoAnOrderPostsNothingUntilItIsPaid)
{
    FrmVendaTerminal &t = vendaDe(1);
    executa("Update Comanda Set Cancelado = 'O'");
    recarrega(t);
    ASSERT_EQ(t.txtOrcamento->Text(), "S");
    boxes.answer(forms::vbYes, "Converter Orçamento para Pedido");
    t.cmdConvPedido_Click();
    EXPECT_EQ(valor("Select Cancelado From Comanda"), "H");
    EXPECT_EQ(valor("Select Count(*) From Caixa"), "0");
    // Paid from the screen as it stands after the conversion.
    paga(t, "10,00");
    EXPECT_EQ(fechaCaixa(), "10.00/0.00/10.00/60.00");
}

TEST_F(CancelamentoCaixa, AbandoningAQuotePostsNothing)
{
    FrmVendaTerminal &t = vendaDe(1);
    executa("Update Comanda Set Cancelado = 'O'");
    recarrega(t);
    boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar este Orçamento");
    t.cmdCancelar_Click();
    EXPECT_EQ(valor("Select Cancelado From Comanda"), "S");
    EXPECT_EQ(valor("Select Count(*) From Caixa"), "0");
}
