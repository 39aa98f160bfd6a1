// A day driven through the sales screen and closed through the closing
// screen: what a cancelled order, a partly paid one and a quote turned into an
// order leave in the drawer, as the closing stores it.
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Connection.h"

namespace {

class CancelamentoCaixa : public pagamento::Tela {
protected:
    void SetUp() override
    {
        Tela::SetUp();
        executa("Update CliDono Set QuantCaixa = 1");
    }
    // The drawer holds 50,00 from the last closing: an order of 50,00 paid in
    // cash, its period closed at noon at the closing screen.
    void fechamentoAnterior()
    {
        FrmVendaTerminal &t = vendaDe(5);
        paga(t, "50,00");
        novaTela();
        fechaPelaTela(1, "12:00");
        ASSERT_EQ(valor("Select idFechamento || ' ' || cxSaldoAtual From CaixaFechamento"), "1 50.00");
    }
    // Each case of a table closes the period after the noon closing: the
    // earlier case's closing undone and the period opened where noon left it.
    static void depoisDoAnterior()
    {
        executa("Delete From CaixaFechamento Where idFechamento > 1");
        executa("Update Geral Set DataAbertura = DateAdd(720 Minute To Cast(Current_Date As Timestamp))");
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
        fechaPelaTela();
        return valor("Select cxTotalEntrada || '/' || cxTotalSaida || '/' || cxSaldoDia || '/' || cxSaldoAtual From "
                     "CaixaFechamento Where idFechamento = 2");
    }
};

} // namespace

TEST_F(CancelamentoCaixa, AnUnpaidOrderCancelledTakesNothingFromTheDrawer)
{
    fechamentoAnterior();
    FrmVendaTerminal &t = vendaDe(1);
    const QString chave = t.txtIdComanda->Text();
    boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
    t.cmdCancelar_Click();
    EXPECT_EQ(valor("Select Cancelado From Comanda Where idComanda = " + chave), "S");
    EXPECT_EQ(valor("Select Count(*) From Caixa Where Status = 'A'"), "0");
    EXPECT_EQ(fechaCaixa(), "0.00/0.00/0.00/50.00");
}

TEST_F(CancelamentoCaixa, ACancelledOrderGivesBackWhatItWasPaid)
{
    fechamentoAnterior();
    parametro(19, "S"); // the panel charges what is still owed
    const struct {
        const char *cobrado;
        const char *fechamento;
    } casos[] = {{"4,00", "4.00/4.00/0.00/50.00"}, {"10,00", "10.00/10.00/0.00/50.00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cobrado);
        depoisDoAnterior();
        FrmVendaTerminal &t = vendaDe(1);
        const QString chave = t.txtIdComanda->Text();
        paga(t, c.cobrado);
        cancela(t, chave);
        EXPECT_EQ(valor("Select Cancelado || ' ' || TotalPago From Comanda Where idComanda = " + chave), "S 0.00");
        EXPECT_EQ(numero("Select ValorCobrado From Caixa Where TipoMovimento = 'S' And Status = 'A'"),
                  QString(c.cobrado).replace(',', '.').toDouble());
        EXPECT_EQ(fechaCaixa(), c.fechamento);
        novaTela();
    }
}

TEST_F(CancelamentoCaixa, AQuoteTurnedIntoAnOrderPostsNothingUntilItIsPaid)
{
    fechamentoAnterior();
    FrmVendaTerminal &t = vendaDe(1);
    const QString chave = t.txtIdComanda->Text();
    // No screen of the system makes a quote: it arrives from outside the sales screen, stored as it comes.
    executa("Update Comanda Set Cancelado = 'O' Where idComanda = " + chave);
    recarrega(t);
    ASSERT_EQ(t.txtOrcamento->Text(), "S");
    boxes.answer(forms::vbYes, "Converter Orçamento para Pedido");
    t.cmdConvPedido_Click();
    EXPECT_EQ(valor("Select Cancelado From Comanda Where idComanda = " + chave), "H");
    EXPECT_EQ(valor("Select Count(*) From Caixa Where Status = 'A'"), "0");
    // Paid from the screen as it stands after the conversion: the order owes
    // its one line, not sold a second time by opening the panel.
    paga(t, "10,00");
    EXPECT_EQ(valor("Select List(Extorno || ' ' || SubTotal) From ComandaMovimentoDia Where idComanda = " + chave),
              "N 10.00");
    EXPECT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave), "F 10.00");
    EXPECT_EQ(fechaCaixa(), "10.00/0.00/10.00/60.00");
}

TEST_F(CancelamentoCaixa, AbandoningAQuotePostsNothing)
{
    FrmVendaTerminal &t = vendaDe(1);
    // No screen of the system makes a quote: it arrives from outside the sales screen, stored as it comes.
    executa("Update Comanda Set Cancelado = 'O'");
    recarrega(t);
    boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar este Orçamento");
    t.cmdCancelar_Click();
    EXPECT_EQ(valor("Select Cancelado From Comanda"), "S");
    EXPECT_EQ(valor("Select Count(*) From Caixa"), "0");
}

TEST_F(CancelamentoCaixa, AReversedLineGivesBackOnlyWhatWasPaidBeyondTheOrder)
{
    fechamentoAnterior();
    parametro(19, "S"); // the panel charges what is still owed
    executa("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (100, 'EXTORNO', 'N') "
            "Matching (TipoPagamento)");
    // Two lines of 10,00; what was paid of them; then one line reversed and, by case, the order cancelled.
    const struct {
        const char *nome;
        const char *cobrado; // nullptr: unpaid
        bool cancela;
        const char *devolvido; // the reversal's cash out (type 100)
        const char *pedido;    // paid and total after the reversal
        const char *fechamento;
    } casos[] = {
        {"unpaid", nullptr, false, "0.00", "0.00 10.00", "0.00/0.00/0.00/50.00"},
        {"unpaid, then cancelled", nullptr, true, "0.00", "0.00 10.00", "0.00/0.00/0.00/50.00"},
        {"part-paid below the rest", "4,00", false, "0.00", "4.00 10.00", "4.00/0.00/4.00/54.00"},
        {"part-paid below the rest, then cancelled", "4,00", true, "0.00", "4.00 10.00", "4.00/4.00/0.00/50.00"},
        {"part-paid above the rest", "15,00", false, "5.00", "10.00 10.00", "15.00/5.00/10.00/60.00"},
        {"fully paid", "20,00", false, "10.00", "10.00 10.00", "20.00/10.00/10.00/60.00"},
        {"fully paid, then cancelled", "20,00", true, "10.00", "10.00 10.00", "20.00/20.00/0.00/50.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        depoisDoAnterior();
        FrmVendaTerminal &t = abreVenda();
        vende(t, "790", "1");
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        if (c.cobrado)
            paga(t, c.cobrado);
        t.txtIdComanda->setText(chave);
        recarrega(t);
        t.SelecionaLinhaVenda(4, 1);
        boxes.answer(forms::vbYes, "Extorna produto");
        t.cmdExtornar_Click();
        EXPECT_EQ(valor("Select Extorno From ComandaMovimentoDia Where idComanda = " + chave + " Order By idSequencia"),
                  "S");
        EXPECT_EQ(valor("Select '' || Coalesce(Sum(D.ValorPagto), 0) From Caixa C Join CaixaPagDet D On D.idCaixa = "
                        "C.idCaixa Where C.TipoMovimento = 'S' And D.TipoPagamento = 100 And C.Status = 'A'"),
                  c.devolvido);
        EXPECT_EQ(valor("Select Coalesce(TotalPago, 0) || ' ' || Total From Comanda Where idComanda = " + chave),
                  c.pedido);
        EXPECT_EQ(t.lblTotal->Caption(), "10,00");
        if (c.cancela)
            cancela(t, chave);
        EXPECT_EQ(fechaCaixa(), c.fechamento);
        novaTela();
    }
}

TEST_F(CancelamentoCaixa, ALineReversedOnAnotherRegisterMeanwhileIsNotReversedAgain)
{
    segundoCaixa();
    FrmVendaTerminal &t = abreVenda();
    vende(t, "790", "1");
    vende(t, "790", "1");
    const QString chave = t.txtIdComanda->Text();
    paga(t, "20,00");
    t.txtIdComanda->setText(chave);
    recarrega(t);
    t.SelecionaLinhaVenda(4, 1);
    // Register 2 cancels the order at its own screen: every line reversed,
    // its stock back, its payment out of register 2's drawer.
    naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                 [&](FrmVendaTerminal &o) {
                     boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
                     o.cmdCancelar_Click();
                 });
    ASSERT_EQ(valor("Select Cancelado || ' ' || TotalPago From Comanda Where idComanda = " + chave), "S 0.00")
        << mensagens().join('|').toStdString();
    const double estoque = vendas::estoque(gConexao, 2);
    boxes.answer(forms::vbYes, "Extorna produto");
    t.cmdExtornar_Click();
    // Refused as every command on an order another register changed.
    EXPECT_TRUE(mensagens().contains("A Comanda " + t.txtComandaDia->Caption() +
                                     " foi cancelada em outro terminal. Nada foi gravado: a tela mostra a Comanda "
                                     "como está gravada; confira-a e faça a operação novamente."))
        << mensagens().join('|').toStdString();
    // The one cash-out is register 2's cancellation.
    EXPECT_EQ(valor("Select List(Caixa || ' ' || ValorCobrado) From Caixa Where TipoMovimento = 'S'"), "2 20.00");
    EXPECT_EQ(valor("Select TotalPago From Comanda Where idComanda = " + chave), "0");
    EXPECT_EQ(vendas::estoque(gConexao, 2), estoque);
    EXPECT_FALSE(gConexao.inTransaction());
}

// F7 cut by a lost connection: one box tells it (the order as stored, read
// again, when the connection has told the loss; the connection's text naming
// the reversal it cut otherwise), no second box of a delete nobody asked
// for, and nothing is reversed.
TEST_F(CancelamentoCaixa, AReversalCutByALostConnectionIsToldOnceAndWritesNothing)
{
    executa("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (100, 'EXTORNO', 'N') "
            "Matching (TipoPagamento)");
    const QString perdidaTexto =
        QStringLiteral("A conexão com o banco de dados caiu e foi restabelecida. A última operação não foi gravada.");
    for (const bool contada : {true, false}) {
        SCOPED_TRACE(contada ? "já contada pela conexão" : "não contada");
        FrmVendaTerminal &t = abreVenda();
        vende(t, "790", "1");
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        paga(t, "20,00");
        t.txtIdComanda->setText(chave);
        recarrega(t);
        t.SelecionaLinhaVenda(4, 1);
        const QString numero = t.txtComandaDia->Caption().trimmed().isEmpty() ? chave : t.txtComandaDia->Caption().trimmed();
        const QString esperado =
            contada ? "A conexão com o banco de dados caiu e foi restabelecida. O produto PO DE CAFE não foi "
                      "extornado: a Comanda " +
                          numero + " está fechada, paga R$ 20,00."
                    : perdidaTexto + "\r\nA operação era o extorno do produto PO DE CAFE na Comanda " + numero + ".";
        bool cortou = false;
        gConexao.setStatementFaultHook([&](const QString &sql) {
            if (!cortou && sql.contains("Set Extorno = 'S'")) {
                cortou = true;
                // As the connection does: its own box first, when it tells the loss.
                if (contada)
                    platform::data::reconnectNotice()->report(perdidaTexto);
                platform::data::ConnectionLost perdida(
                    perdidaTexto, platform::data::DbError("Error writing data to the connection.", -902));
                perdida.Reported = contada;
                throw perdida;
            }
        });
        const qsizetype antes = mensagens().size();
        boxes.answer(forms::vbYes, "Extorna produto");
        t.cmdExtornar_Click();
        gConexao.setStatementFaultHook({});
        ASSERT_TRUE(cortou);
        QStringList ditas = mensagens().mid(antes);
        ditas.removeAll("Extorna produto");
        EXPECT_EQ(ditas, QStringList(esperado));
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where Extorno = 'S' And idComanda = " + chave), "0");
        EXPECT_EQ(valor("Select Count(*) From Caixa Where TipoMovimento = 'S'"), "0");
        EXPECT_EQ(valor("Select TotalPago From Comanda Where idComanda = " + chave), "20");
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_TRUE(t.isLoaded());
        novaTela();
    }
}
