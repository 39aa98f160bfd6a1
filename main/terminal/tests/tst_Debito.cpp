// What an order owes across its openings, driven as the cashier drives the
// screen: a part payment with debt control, the order opened again from the
// open-orders list, by its card or by its table, a reversed line, an added
// line, a discount, and the rest paid; the 10% service in every order of
// ticking, unticking and F9. The panel's amounts and the stored order are
// checked at each step; the service the daily closings count, night by
// night, against the service the orders were charged.
#include "main/cash/frmcaixaFechamento.h"
#include "main/comanda/FrmNumeroComanda.h"
#include "main/comanda/FrmTransfereComanda.h"
#include "main/comanda/FrmVendaConsulta.h"
#include "main/comanda/frmMesa.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace {

class Debito : public pagamento::Tela {
protected:
    void SetUp() override
    {
        Tela::SetUp();
        parametro(19, "S");
        // FILE 37,80 and SUCO 24,50: one FILE and two SUCO make 86,80.
        produto(21, "FILE", "3780", 37.8, 15, "N");
        produto(22, "SUCO", "2450", 24.5, 8, "N");
        produto(23, "VINHO", "2980", 29.8, 10, "N");
    }

    void novoCaso() { m_inicio = int(mensagens().size()); }
    int m_inicio = 0;

    static void f9()
    {
        forms::press(Qt::Key_F9);
        forms::processPosted();
    }
    // The amount typed into "Valor Recebido" and left with Tab, as a part payment is taken.
    static void recebido(FrmVendaTerminal &t, const QString &quantia)
    {
        t.lblcxValorCobrado->SetFocus();
        forms::type(quantia);
        forms::press(Qt::Key_Tab);
        forms::processPosted();
    }
    // The payment type a line reversal pays with.
    static void tipoExtorno()
    {
        executa("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (100, 'EXTORNO', "
                "'N') Matching (TipoPagamento)");
    }
    // The discount typed into the panel and left with Tab.
    static void desconto(FrmVendaTerminal &t, const QString &quantia)
    {
        t.txtcxValorDesconto->SetFocus();
        forms::type(quantia);
        forms::press(Qt::Key_Tab);
        forms::processPosted();
    }
    // The panel left with F12, the order still on the screen.
    static void saiDoPainel()
    {
        forms::press(Qt::Key_F12);
        forms::processPosted();
    }
    // A sale of one VINHO on the screen, paid with F8: what the next sale is
    // charged and stores, as on a screen just opened.
    void proximaVenda(FrmVendaTerminal &t)
    {
        vende(t, "2980", "1");
        const QString chave = t.txtIdComanda->Text();
        f9();
        EXPECT_EQ(painel(t), "29,80 29,80 29,80");
        pagaComF8(t, "29,80");
        EXPECT_EQ(pedido(chave), "F 29.80 29.80 0.00 29.80");
    }
    // Cash of the amount given on line 0 and F8.
    void pagaComF8(FrmVendaTerminal &t, const QString &quantia)
    {
        linha(t, 0, kDinheiro, quantia);
        forms::press(Qt::Key_F8);
        forms::processPosted();
    }
    // Status, Total, TotalPago and TotalDesconto stored, and the settlements' sum.
    static QString pedido(const QString &chave)
    {
        return valor("Select Status || ' ' || Total || ' ' || Coalesce(TotalPago, 0) || ' ' || "
                     "Coalesce(TotalDesconto, 0) || ' ' || (Select Coalesce(Sum(ValorCobrado), 0) From BaixaReceber "
                     "B Where B.idComanda = C.idComanda) From Comanda C Where idComanda = " +
                     chave);
    }
    // The panel's debt, amount charged and amount to pay.
    static QString painel(FrmVendaTerminal &t)
    {
        return t.lblDebito->Caption() + " " + t.lblcxValorCobrado->Text() + " " + t.lblcxTotalRec->Caption();
    }
    // An order of 86,80 part-paid 18,00 at the counter; the screen back at a
    // new sale, or closed when the card dialog that follows is left.
    QString parcial(FrmVendaTerminal &t, bool telaFechada = false)
    {
        vende(t, "3780", "1");
        vende(t, "2450", "2");
        EXPECT_EQ(t.lblTotal->Caption(), "86,80");
        const QString chave = t.txtIdComanda->Text();
        f9();
        EXPECT_EQ(painel(t), "86,80 86,80 86,80");
        recebido(t, "18,00");
        EXPECT_EQ(t.txtcxMoedaRec[0]->Text(), "18,00");
        pagaComF8(t, "18,00");
        EXPECT_EQ(pedido(chave), "P 86.80 18.00 0.00 18.00");
        // Touching a closed screen's controls would load it again unseen.
        if (telaFechada)
            EXPECT_FALSE(t.isLoaded());
        else
            EXPECT_EQ(t.txtIdComanda->Text(), "");
        return chave;
    }
    // Reverses the grid's line of the product given, answering Yes.
    void extorna(FrmVendaTerminal &t, const QString &produto)
    {
        selecionaProduto(t, produto);
        ASSERT_EQ(t.lblProduto4->Caption().trimmed(), produto);
        // A paid part keeps the delete button off: F7 reverses the line.
        EXPECT_FALSE(t.cmdExcluiReg->Enabled());
        boxes.answer(forms::vbYes, "Extorna produto");
        forms::press(Qt::Key_F7);
        forms::processPosted();
    }
};

} // namespace

TEST_F(Debito, APartPaymentCountsOnEveryOpeningFromTheListUntilTheRestIsPaid)
{
    // Twice: the second order is opened by a screen that has sold before.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        FrmVendaTerminal &venda = abreVenda();
        const QString chave = parcial(venda);
        FrmVendaTerminal &t = pelaLista(chave);
        EXPECT_EQ(t.TotalPago->Caption(), "18,00");
        f9();
        ASSERT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(painel(t), "68,80 68,80 68,80");
        EXPECT_EQ(t.txtcxMoedaRec[0]->Text(), "68,80");
        forms::press(Qt::Key_F12);
        forms::processPosted();
        // The FILE reversed: the order owes 49,00 less 18,00.
        extorna(t, "FILE");
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where Extorno = 'S' And idComanda = " + chave), "1");
        EXPECT_EQ(pedido(chave), "P 49.00 18.00 0.00 18.00");
        f9();
        EXPECT_EQ(painel(t), "31,00 31,00 31,00");
        pagaComF8(t, "31,00");
        EXPECT_EQ(mensagens().filter("alterada").size(), 0) << mensagens().join(" / ").toStdString();
        EXPECT_EQ(pedido(chave), "F 49.00 49.00 0.00 49.00");
        EXPECT_EQ(valor("Select '' || Sum(ValorPagto) From BaixaReceberPagDet D Join BaixaReceber B On B.idBaixa = "
                        "D.idBaixa Where B.idComanda = " + chave),
                  "49.00");
        novaTela();
    }
}

// The card and the table made as the cashier makes them: the card typed in
// the card dialog, the table chosen in the tables map.
TEST_F(Debito, APartPaidOrderOpenedByItsCardOrItsTableAsksWhatIsLeft)
{
    executa("Insert Into Mesa (idMesa) Values (7)");
    executa("Update CliDono Set TrocarClienteMesa = 'S'");
    const auto cartao = [](FrmVendaTerminal &t) { t.PedidoAutoManu = "M"; };
    const auto mesa = [](FrmVendaTerminal &t) { t.TrabalhaMesa = "S"; };
    const struct {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> modo;
        QStringList cartoes;   // the card dialog's answers in turn, "" leaving it
        bool telaFechada;      // the screen closed after the part payment
        std::function<void(FrmVendaTerminal &, const QString &)> reabre;
        QString onde;          // the order's card, or its table and kind, as stored
    } casos[] = {
        {"the next card, then F1 and the card",
         cartao,
         {"41", "42", "41", ""},
         false,
         [](FrmVendaTerminal &t, const QString &) {
             // After the part payment the next card is asked as after any sale.
             EXPECT_EQ(t.txtComandaFicha->Caption(), "42");
             EXPECT_EQ(t.ActiveControl(), static_cast<forms::Control *>(t.txtProcura4.get()));
             forms::press(Qt::Key_F1);
             forms::processPosted();
         },
         "41"},
        {"the screen left at the next card, opened again with the card",
         cartao,
         {"43", "", "43", ""},
         true,
         [this, cartao](FrmVendaTerminal &, const QString &) {
             // Opened again as the sales entry opens it: the open-orders
             // list, then the screen, which asks the card.
             forms::showActive(forms::Default<FrmVendaConsulta>());
             abreVenda(cartao);
         },
         "43"},
        {"put on a table at the back office, opened from the tables map",
         mesa,
         {},
         false,
         [this, mesa](FrmVendaTerminal &t, const QString &chave) {
             // The back office's table button leaves the order on its screen
             // and offers to move it; the table chosen in the map takes it.
             gCaixa = 0;
             pelaLista(chave);
             boxes.answer(forms::vbOK, "Sistema Retaguarda não faz venda");
             boxes.answer(forms::vbYes, "Mudar o Cliente para a Mesa  ?");
             forms::click(t.cmdMesa);
             forms::Default<frmMesa>().Mesa_Click(7);
             EXPECT_EQ(t.lblMesa->Caption(), "7");
             forms::click(t.cmdSair);
             // The register opens the table from the map.
             gCaixa = 1;
             novoCaso();
             abreVenda(mesa);
             forms::click(t.cmdMesa);
             forms::Default<frmMesa>().Mesa_Click(7);
             forms::activate(&t);
             EXPECT_EQ(t.lblMesa->Caption(), "7");
         },
         "7 M"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        novoCaso();
        cartoes(c.cartoes);
        FrmVendaTerminal &t = abreVenda(c.modo);
        const QString chave = parcial(t, c.telaFechada);
        c.reabre(t, chave);
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        EXPECT_EQ(valor("Select Coalesce(ComandaFicha, idMesa || ' ' || FlTipo) From Comanda Where idComanda = " +
                        chave),
                  c.onde);
        EXPECT_EQ(t.TotalPago->Caption(), "18,00");
        // A line added: the order owes 86,80 + 10,00 less 18,00.
        vende(t, "790", "1");
        f9();
        ASSERT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(painel(t), "78,80 78,80 78,80");
        pagaComF8(t, "78,80");
        EXPECT_EQ(pedido(chave), "F 96.80 96.80 0.00 96.80");
        EXPECT_EQ(mensagens().mid(m_inicio), QStringList()) << mensagens().mid(m_inicio).join(" / ").toStdString();
        novaTela();
    }
}

TEST_F(Debito, ADiscountOfAPartPaidOrderComesOffWhatIsLeft)
{
    FrmVendaTerminal &venda = abreVenda();
    const QString chave = parcial(venda);
    FrmVendaTerminal &t = pelaLista(chave);
    f9();
    t.txtcxValorDesconto->SetFocus();
    forms::type("8,80");
    forms::press(Qt::Key_Tab);
    forms::processPosted();
    EXPECT_EQ(painel(t), "60,00 60,00 60,00");
    EXPECT_EQ(pedido(chave), "P 86.80 18.00 8.80 18.00");
    // Left and opened again: the discount the order carries still counts.
    forms::press(Qt::Key_F12);
    forms::processPosted();
    f9();
    EXPECT_EQ(t.txtcxValorDesconto->Text(), "8,80");
    EXPECT_EQ(painel(t), "60,00 60,00 60,00");
    pagaComF8(t, "60,00");
    EXPECT_EQ(pedido(chave), "F 86.80 78.00 8.80 78.00");
}

// The 10% service on a table of 116,60 (with debt control and without), in
// each order of ticking, unticking and opening the panel.
TEST_F(Debito, TheServiceIsChargedOnceWhateverTheOrderOfTickingAndF9)
{
    parametro(9, "S");
    executa("Update CliDono Set PorcGarcom = 10");
    executa("Insert Into Mesa (idMesa) Values (3)");
    enum Passo { Marca, Desmarca, F9, F12 };
    const struct {
        const char *nome;
        std::vector<Passo> passos;
        QString servico, cobrado;   // shown in the panel before F8
        QString gravado;            // Total, ValorGarcom and TotalPago stored after F8
    } casos[] = {
        {"tick, F9", {Marca, F9}, "11,66", "128,26", "128.26 11.66 128.26"},
        {"F9, tick", {F9, Marca}, "11,66", "128,26", "128.26 11.66 128.26"},
        {"tick, F9, untick", {Marca, F9, Desmarca}, "0", "116,60", "116.60 0.00 116.60"},
        {"tick, untick, F9", {Marca, Desmarca, F9}, "0", "116,60", "116.60 0.00 116.60"},
        {"tick, F9, F12, F9", {Marca, F9, F12, F9}, "11,66", "128,26", "128.26 11.66 128.26"},
        {"F9, tick, untick, tick", {F9, Marca, Desmarca, Marca}, "11,66", "128,26", "128.26 11.66 128.26"},
    };
    for (const char *controle : {"S", "N"}) {
        parametro(19, controle);
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(controle) + " " + c.nome);
            novoCaso();
            FrmVendaTerminal &t = abreVenda([](FrmVendaTerminal &t) { t.TrabalhaMesa = "S"; });
            forms::click(t.cmdMesa);
            forms::Default<frmMesa>().Mesa_Click(3);
            forms::activate(&t);
            vende(t, "3780", "1");
            vende(t, "2450", "2");
            vende(t, "2980", "1");
            const QString chave = t.txtIdComanda->Text();
            ASSERT_EQ(valor("Select idMesa From Comanda Where idComanda = " + chave), "3");
            EXPECT_EQ(t.lblTotal->Caption(), "116,60");
            for (Passo p : c.passos) {
                if (p == Marca || p == Desmarca) {
                    forms::click(t.cmdGarcom);
                    EXPECT_EQ(t.cmdGarcom->Value(), p == Marca ? 1 : 0);
                    EXPECT_EQ(t.lblTotal->Caption(), p == Marca ? "128,26" : "116,60");
                } else {
                    forms::press(p == F9 ? Qt::Key_F9 : Qt::Key_F12);
                    forms::processPosted();
                }
            }
            ASSERT_TRUE(t.pnlFechar->Visible());
            EXPECT_EQ(t.lblGarcom->Caption(), c.servico);
            EXPECT_EQ(t.lblTotal->Caption(), c.cobrado);
            EXPECT_EQ(painel(t), c.cobrado + " " + c.cobrado + " " + c.cobrado);
            EXPECT_EQ(t.txtcxMoedaRec[0]->Text(), c.cobrado);
            pagaComF8(t, c.cobrado);
            EXPECT_EQ(mensagens().mid(m_inicio), QStringList()) << mensagens().mid(m_inicio).join(" / ").toStdString();
            EXPECT_EQ(valor("Select Status || ' ' || Total || ' ' || ValorGarcom || ' ' || TotalPago From Comanda "
                            "Where idComanda = " + chave),
                      "F " + c.gravado);
            EXPECT_EQ(valor("Select '' || Sum(ValorCobrado) || ' ' || Sum(ValorGarcom) From BaixaReceber Where "
                            "idComanda = " + chave),
                      c.gravado.section(' ', 2, 2) + " " + c.gravado.section(' ', 1, 1));
            novaTela();
        }
    }
}

TEST_F(Debito, TheServiceOfAPartPaidOrderCountsOnceAcrossItsOpenings)
{
    parametro(9, "S");
    executa("Update CliDono Set PorcGarcom = 10");
    FrmVendaTerminal &venda = abreVenda();
    vende(venda, "3780", "1");
    vende(venda, "2450", "2");
    vende(venda, "2980", "1");
    const QString chave = venda.txtIdComanda->Text();
    forms::click(venda.cmdGarcom);
    f9();
    EXPECT_EQ(painel(venda), "128,26 128,26 128,26");
    recebido(venda, "28,26");
    pagaComF8(venda, "28,26");
    // A part payment charges no service: the total stored is the lines'.
    EXPECT_EQ(pedido(chave), "P 116.60 28.26 0.00 28.26");
    // Opened again, the box ticked as the order was left: 116,60 + 11,66 - 28,26.
    FrmVendaTerminal &t = pelaLista(chave);
    EXPECT_EQ(t.cmdGarcom->Value(), 1);
    f9();
    EXPECT_EQ(t.lblGarcom->Caption(), "11,66");
    EXPECT_EQ(painel(t), "100,00 100,00 100,00");
    // Unticked in the panel, the service leaves what is owed, once.
    forms::click(t.cmdGarcom);
    EXPECT_EQ(t.lblGarcom->Caption(), "0");
    EXPECT_EQ(painel(t), "88,34 88,34 88,34");
    forms::click(t.cmdGarcom);
    EXPECT_EQ(painel(t), "100,00 100,00 100,00");
    pagaComF8(t, "100,00");
    EXPECT_EQ(mensagens().filter("alterada").size(), 0);
    EXPECT_EQ(pedido(chave), "F 128.26 128.26 0.00 128.26");
}

// A line reversed on an order paid with its service: the service follows the
// lines kept (10 % of what is left), the line goes back with its share of the
// service charged, and what the order owes and what was paid agree (the sales
// consultation's pending amount is the total less what was paid).
TEST_F(Debito, ALineReversedOnAnOrderPaidWithItsServiceLeavesNothingPendingBelowZero)
{
    tipoExtorno();
    parametro(9, "S");
    executa("Update CliDono Set PorcGarcom = 10");
    FrmVendaTerminal &venda = abreVenda();
    vende(venda, "3780", "1");
    vende(venda, "2450", "1");
    const QString chave = venda.txtIdComanda->Text();
    forms::click(venda.cmdGarcom);
    f9();
    // 62,30 + 6,23.
    EXPECT_EQ(painel(venda), "68,53 68,53 68,53");
    pagaComF8(venda, "68,53");
    EXPECT_EQ(pedido(chave), "F 68.53 68.53 0.00 68.53");
    novaTela();
    // The paid order loaded by its key, as the list of the day's orders does.
    FrmVendaTerminal &t = carrega(chave);
    ASSERT_EQ(t.txtIdComanda->Text(), chave);
    t.SelecionaLinhaVenda(4, 2);
    ASSERT_EQ(t.lblProduto4->Caption().trimmed(), "SUCO");
    boxes.answer(forms::vbYes, "Extorna produto");
    t.cmdExtornar_Click();
    // 37,80 + its 3,78 of service; 24,50 and 2,45 of service given back.
    EXPECT_EQ(pedido(chave), "F 41.58 41.58 0.00 68.53");
    EXPECT_EQ(valor("Select '' || (Total - Coalesce(TotalPago, 0)) From Comanda Where idComanda = " + chave), "0.00");
    EXPECT_EQ(valor("Select '' || Sum(D.ValorPagto) From Caixa C Join CaixaPagDet D On D.idCaixa = C.idCaixa Where "
                    "C.TipoMovimento = 'S' And D.TipoPagamento = 100"),
              "26.95");
    // Any totals write afterwards keeps it.
    t.gravaTotalComanda();
    EXPECT_EQ(pedido(chave), "F 41.58 41.58 0.00 68.53");
}

TEST_F(Debito, ADeliveryOrderPartPaidOwesItsFeeLessWhatWasPaid)
{
    cliDono2("ComandaDelivery", "S");
    FrmVendaTerminal &venda = abreVenda([](FrmVendaTerminal &t) { t.Delivery21 = "S"; });
    vende(venda, "3780", "1");
    vende(venda, "2450", "2");
    const QString chave = venda.txtIdComanda->Text();
    // The fee typed and left: the order's total takes it.
    venda.txtTaxaEntrega->SetFocus();
    venda.txtTaxaEntrega->setText("5,00");
    venda.txtProcura4->SetFocus();
    EXPECT_EQ(venda.lblTotal->Caption(), "91,80");
    f9();
    EXPECT_EQ(painel(venda), "91,80 91,80 91,80");
    recebido(venda, "20,00");
    pagaComF8(venda, "20,00");
    EXPECT_EQ(pedido(chave), "P 91.80 20.00 0.00 20.00");
    FrmVendaTerminal &t = pelaLista(chave);
    EXPECT_EQ(t.Delivery21, "S");
    f9();
    EXPECT_EQ(painel(t), "71,80 71,80 71,80");
    pagaComF8(t, "71,80");
    EXPECT_EQ(mensagens().filter("alterada").size(), 0);
    EXPECT_EQ(pedido(chave), "F 91.80 91.80 0.00 91.80");
}

// The 10% service of a delivery order is a share of its lines and its fee
// together: 86,80 and 5,00 make 91,80, and 9,18 of service; ticked before or
// after F9, and across a part payment and an opening from the list.
TEST_F(Debito, TheServiceOfADeliveryOrderIsChargedOnItsLinesAndItsFee)
{
    parametro(9, "S");
    executa("Update CliDono Set PorcGarcom = 10");
    cliDono2("ComandaDelivery", "S");
    const auto entrega = [](FrmVendaTerminal &t) { t.Delivery21 = "S"; };
    for (const bool antesDoF9 : {true, false}) {
        SCOPED_TRACE(antesDoF9 ? "ticked before F9" : "ticked in the panel");
        novoCaso();
        FrmVendaTerminal &venda = abreVenda(entrega);
        vende(venda, "3780", "1");
        vende(venda, "2450", "2");
        const QString chave = venda.txtIdComanda->Text();
        venda.txtTaxaEntrega->SetFocus();
        venda.txtTaxaEntrega->setText("5,00");
        venda.txtProcura4->SetFocus();
        EXPECT_EQ(venda.lblTotal->Caption(), "91,80");
        if (antesDoF9) {
            forms::click(venda.cmdGarcom);
            EXPECT_EQ(venda.lblTotal->Caption(), "100,98");
        }
        f9();
        if (!antesDoF9)
            forms::click(venda.cmdGarcom);
        EXPECT_EQ(venda.lblGarcom->Caption(), "9,18");
        EXPECT_EQ(painel(venda), "100,98 100,98 100,98");
        recebido(venda, "30,00");
        pagaComF8(venda, "30,00");
        // A part payment charges no service: the total stored is the lines and the fee.
        EXPECT_EQ(pedido(chave), "P 91.80 30.00 0.00 30.00");
        // Opened again, the service counts once on the lines and the fee.
        FrmVendaTerminal &t = pelaLista(chave);
        EXPECT_EQ(t.cmdGarcom->Value(), 1);
        f9();
        EXPECT_EQ(t.lblGarcom->Caption(), "9,18");
        EXPECT_EQ(painel(t), "70,98 70,98 70,98");
        pagaComF8(t, "70,98");
        EXPECT_EQ(mensagens().mid(m_inicio), QStringList()) << mensagens().mid(m_inicio).join(" / ").toStdString();
        EXPECT_EQ(pedido(chave), "F 100.98 100.98 0.00 100.98");
        novaTela();
    }
}

// Another register takes a part payment of the order while this register's
// panel is open on it: this register's close is refused (it would take the
// part a second time), and the panel opened again charges what is left.
TEST_F(Debito, ACloseIsRefusedWhenAnotherRegisterTookAPartWhileThePanelWasOpen)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "3780", "1");
    vende(t, "2450", "2");
    const QString chave = t.txtIdComanda->Text();
    f9();
    ASSERT_TRUE(t.pnlFechar->Visible());
    EXPECT_EQ(painel(t), "86,80 86,80 86,80");
    {
        // The other register opens the order from its list and takes 18,00.
        FrmVendaTerminal outra;
        abreNaOutraTela(outra, chave);
        ASSERT_EQ(outra.txtIdComanda->Text(), chave);
        f9();
        EXPECT_EQ(painel(outra), "86,80 86,80 86,80");
        recebido(outra, "18,00");
        pagaComF8(outra, "18,00");
        outra.Unload();
    }
    EXPECT_EQ(pedido(chave), "P 86.80 18.00 0.00 18.00");
    forms::activate(&t);
    novoCaso();
    pagaComF8(t, "86,80");
    EXPECT_EQ(mensagens().mid(m_inicio), QStringList{"A Comanda " + t.txtComandaDia->Caption() +
                                                     " foi alterada em outro terminal, confira o novo Total R$ 86,80"});
    EXPECT_EQ(pedido(chave), "P 86.80 18.00 0.00 18.00");
    EXPECT_FALSE(t.pnlFechar->Visible());
    EXPECT_EQ(t.TotalPago->Caption(), "18,00");
    f9();
    EXPECT_EQ(painel(t), "68,80 68,80 68,80");
    pagaComF8(t, "68,80");
    EXPECT_EQ(pedido(chave), "F 86.80 86.80 0.00 86.80");
    EXPECT_EQ(valor("Select '' || Sum(ValorPagto) From BaixaReceberPagDet D Join BaixaReceber B On B.idBaixa = "
                    "D.idBaixa Where B.idComanda = " +
                    chave),
              "86.80");
}

// F7 on an order paid with a discount: FILE 37,80 and SUCO 24,50 with 6,00
// off, paid 56,30. The SUCO comes back whole, out of the drawer of the
// register that reverses it, on the program's clock (the day the cashier
// works), and the order owes nothing; the next sale on the same screen is
// charged as on a screen just opened.
TEST_F(Debito, F7OnAnOrderPaidWithADiscountGivesTheWholeLineBackAndItOwesNothing)
{
    tipoExtorno();
    FrmVendaTerminal &venda = abreVenda();
    vende(venda, "3780", "1");
    vende(venda, "2450", "1");
    const QString chave = venda.txtIdComanda->Text();
    f9();
    desconto(venda, "6,00");
    EXPECT_EQ(painel(venda), "56,30 56,30 56,30");
    pagaComF8(venda, "56,30");
    EXPECT_EQ(pedido(chave), "F 62.30 56.30 6.00 56.30");
    novaTela();
    // Register 2 opens the paid order by its key, as its list of the day's
    // orders does, and reverses the SUCO at its own drawer.
    executa("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (2, 2, current_date, "
            "DateAdd(510 Minute To Cast(Current_Date As Timestamp)))");
    gCaixa = 2;
    const auto registro1 = qScopeGuard([] { gCaixa = 1; });
    FrmVendaTerminal t;
    abreNaOutraTela(t, chave);
    ASSERT_EQ(t.txtIdComanda->Text(), chave);
    t.txtCodigo1->setText("1");
    extorna(t, "SUCO");
    EXPECT_EQ(pedido(chave), "F 37.80 31.80 6.00 56.30");
    EXPECT_EQ(valor("Select '' || (Total - TotalDesconto - TotalPago) From Comanda Where idComanda = " + chave),
              "0.00");
    EXPECT_EQ(valor("Select List(C.Caixa || ' ' || C.TipoMovimento || ' ' || C.ValorCobrado || ' ' || D.TipoPagamento "
                    "|| ' ' || D.ValorPagto || ' ' || Cast(C.HorasOperacao As Date) || ' ' || "
                    "C.ServAtualizado) From Caixa C Join CaixaPagDet D On D.idCaixa = C.idCaixa Where "
                    "C.TipoMovimento = 'S'"),
              "2 S 24.50 100 24.50 2026-03-05 N");
    // The FILE too: what is left of what was paid, 31,80, and no more; the
    // discount comes down to the nothing left, so the order owes nothing.
    extorna(t, "FILE");
    EXPECT_EQ(pedido(chave), "F 0.00 0.00 0.00 56.30");
    EXPECT_EQ(valor("Select '' || Sum(ValorCobrado) From Caixa Where TipoMovimento = 'S' And Caixa = 2"), "56.30");
    forms::click(t.cmdNovo);
    proximaVenda(t);
    t.Unload();
}

// A discounted order joined with "+": PO DE CAFE of 10,00 with 2,00 off taken
// into an order of 20,00, whose panel then asks 28,00. The next sale on the
// same screen, after the joined order is paid or left for a new sale, is
// charged as on a screen just opened.
TEST_F(Debito, ADiscountedOrderJoinedWithPlusBringsItsDiscount)
{
    for (const bool paga : {true, false}) {
        SCOPED_TRACE(paga ? "paid" : "left for a new sale");
        FrmVendaTerminal &t = abreVenda();
        vende(t, "790", "1");
        const QString outro = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption();
        f9();
        desconto(t, "2,00");
        EXPECT_EQ(painel(t), "8,00 8,00 8,00");
        saiDoPainel();
        forms::click(t.cmdNovo);
        vende(t, "790", "2");
        const QString chave = t.txtIdComanda->Text();
        cartoes({numero});
        t.txtProcura4->SetFocus();
        forms::press(Qt::Key_Plus, {}, "+");
        forms::processPosted();
        EXPECT_EQ(valor("Select Count(*) From Comanda Where idComanda = " + outro), "0");
        EXPECT_EQ(pedido(chave), "P 30.00 0.00 2.00 0.00");
        f9();
        EXPECT_EQ(t.txtcxValorDesconto->Text(), "2,00");
        EXPECT_EQ(painel(t), "28,00 28,00 28,00");
        if (paga) {
            pagaComF8(t, "28,00");
            EXPECT_EQ(pedido(chave), "F 30.00 28.00 2.00 28.00");
        } else {
            saiDoPainel();
            forms::click(t.cmdNovo);
            EXPECT_EQ(pedido(chave), "P 30.00 0.00 2.00 0.00");
        }
        proximaVenda(t);
        novaTela();
    }
}

// The same order merged at the back office by its card into the card of the
// order register 1 shows: register 1's F9 tells it and asks 28,00; the next
// sale on its screen is charged as on a screen just opened.
TEST_F(Debito, ADiscountedOrderMergedAtTheBackOfficeBringsItsDiscount)
{
    const auto cartao = [](FrmVendaTerminal &t) { t.PedidoAutoManu = "M"; };
    cartoes({"70"});
    FrmVendaTerminal &t = abreVenda(cartao);
    vende(t, "790", "1");
    const QString outro = t.txtIdComanda->Text();
    f9();
    desconto(t, "2,00");
    saiDoPainel();
    cartoes({"71"});
    forms::click(t.cmdNovo);
    vende(t, "790", "2");
    const QString chave = t.txtIdComanda->Text();
    ASSERT_EQ(t.txtComandaFicha->Caption(), "71");
    {
        FrmTransfereComanda &d = forms::Default<FrmTransfereComanda>();
        d.setTipoTransferencia(QStringLiteral("C"));
        forms::showActive(d);
        d.lblMesaOrigem->setText("70");
        d.lblMesaDestino->setText("71");
        boxes.answer(forms::vbOK, "Comanda Transferida");
        forms::click(d.cmdConfirmar);
    }
    EXPECT_EQ(valor("Select Count(*) From Comanda Where idComanda = " + outro), "0");
    EXPECT_EQ(pedido(chave), "P 30.00 0.00 2.00 0.00");
    forms::activate(&t);
    novoCaso();
    f9();
    const QStringList ditas = mensagens().mid(m_inicio);
    ASSERT_EQ(ditas.size(), 1);
    EXPECT_TRUE(ditas[0].contains("alterada") && ditas[0].contains("30,00")) << ditas[0].toStdString();
    EXPECT_EQ(t.txtcxValorDesconto->Text(), "2,00");
    EXPECT_EQ(painel(t), "28,00 28,00 28,00");
    cartoes({"72"});
    pagaComF8(t, "28,00");
    EXPECT_EQ(pedido(chave), "F 30.00 28.00 2.00 28.00");
    cartoes({"73"});
    proximaVenda(t);
}

namespace {

// The register's nights: each closed through the closing screen at the hour
// typed, its report kept ("Não Imprimir").
class ServicoNasNoites : public Debito {
protected:
    void SetUp() override
    {
        Debito::SetUp();
        executa("Update CliDono Set QuantCaixa = 1, PorcGarcom = 10");
        parametro(9, "S");
    }
    void TearDown() override
    {
        if (forms::Default<frmcaixaFechamento>().isLoaded())
            forms::Default<frmcaixaFechamento>().Unload();
        Debito::TearDown();
    }
    // Closes the night at the hour given: the service its report prints ("" none).
    QString fechaNoite(const QString &hora)
    {
        if (tela().isLoaded())
            forms::click(tela().cmdSair);
        frmcaixaFechamento &f = forms::Default<frmcaixaFechamento>();
        forms::showActive(f);
        f.chkPapel->setValue(true);
        f.mskHoras->setText(hora);
        boxes.answer(forms::vbYes, "Confirme o Próximo Fechamento : ");
        forms::click(f.cmdSalvar);
        f.Unload();
        QFile relatorio(platform::vb::App::resolve("reci\\CaixaFecha.txt"));
        EXPECT_TRUE(relatorio.open(QIODevice::ReadOnly)) << "no closing report at " << hora.toStdString();
        const QString texto = QString::fromLatin1(relatorio.readAll());
        relatorio.close();
        relatorio.remove();
        static const QRegularExpression servico(QStringLiteral("Valor Servi.os :(\\S*)"));
        return servico.match(texto).captured(1);
    }
    // The order's service as charged: what the order's settlements charged.
    static QString cobrado(const QString &chave)
    {
        return valor("Select '' || Coalesce(Sum(ValorGarcom), 0) From BaixaReceber Where idComanda = " + chave);
    }
};

} // namespace

// A counter order of 37,80 with the 10 % service ticked before F9, 10,00 paid
// one night and the rest the next from the open-orders list, with the box as
// the order was left or unticked: each night's closing counts the service
// the order was charged once, on the night it was settled.
TEST_F(ServicoNasNoites, TheNightsOfAPartPaidOrderAddUpToTheServiceCharged)
{
    const struct {
        const char *nome;
        bool desmarca;                  // the rest paid with the box unticked
        const char *resto;              // what the rest is
        const char *primeira, *segunda; // the two closings' service
        const char *servico;            // the order's service, as charged
    } casos[] = {
        {"rest paid with the service", false, "31,58", "0,00", "3,78", "3.78"},
        {"rest paid with the service unticked", true, "27,80", "0,00", "0,00", "0.00"},
    };
    int noite = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &venda = abreVenda();
        vende(venda, "3780", "1");
        const QString chave = venda.txtIdComanda->Text();
        forms::click(venda.cmdGarcom);
        f9();
        EXPECT_EQ(venda.lblGarcom->Caption(), "3,78");
        EXPECT_EQ(painel(venda), "41,58 41,58 41,58");
        recebido(venda, "10,00");
        pagaComF8(venda, "10,00");
        EXPECT_EQ(
            valor("Select Status || ' ' || TotalPago || ' ' || ValorGarcom From Comanda Where idComanda = " + chave),
            "P 10.00 3.78");
        const QString primeira = fechaNoite(QString("20:%1").arg(++noite, 2, 10, QChar('0')));
        EXPECT_EQ(primeira, c.primeira);

        FrmVendaTerminal &t = pelaLista(chave);
        EXPECT_EQ(t.cmdGarcom->Value(), 1);
        f9();
        if (c.desmarca)
            forms::click(t.cmdGarcom);
        EXPECT_EQ(painel(t), QString(c.resto) + " " + c.resto + " " + c.resto);
        pagaComF8(t, c.resto);
        EXPECT_EQ(valor("Select Status || ' ' || ValorGarcom From Comanda Where idComanda = " + chave),
                  QString("F ") + c.servico);
        const QString segunda = fechaNoite(QString("20:%1").arg(++noite, 2, 10, QChar('0')));
        EXPECT_EQ(segunda, c.segunda);
        // The two nights together, the order's settlements and the order itself say one figure.
        EXPECT_EQ(dinheiro::moeda(dinheiro::valor(primeira) + dinheiro::valor(segunda)),
                  QString(c.servico).replace('.', ','));
        EXPECT_EQ(cobrado(chave), c.servico);
        novaTela();
    }
}

// A month of nights at the counter, each closed: an order paid whole (FILE, or
// FILE and SUCO), with the service on two nights of three; an order part-paid
// 10,00 with the service, whose rest is paid the next night before the close,
// with the service on odd nights and unticked on even ones; the last night's
// left owing. The nights add up to the service of the orders they settled.
TEST_F(ServicoNasNoites, AMonthsNightsAddUpToTheServiceOfTheOrdersSettled)
{
    constexpr int kNoites = 30;
    dinheiro::Decimal noites, esperado;
    QString aberta; // the order part-paid the night before
    for (int noite = 1; noite <= kNoites; ++noite) {
        SCOPED_TRACE(noite);
        if (!aberta.isEmpty()) {
            const bool comServico = noite % 2 == 1;
            FrmVendaTerminal &t = pelaLista(aberta);
            f9();
            if (!comServico)
                forms::click(t.cmdGarcom);
            const QString resto = comServico ? "31,58" : "27,80";
            ASSERT_EQ(painel(t), resto + " " + resto + " " + resto);
            pagaComF8(t, resto);
            if (comServico)
                esperado += dinheiro::valor("3,78");
        }
        FrmVendaTerminal &venda = abreVenda();
        vende(venda, "3780", "1");
        if (noite % 2 == 0)
            vende(venda, "2450", "1");
        const bool comServico = noite % 3 != 0;
        if (comServico)
            forms::click(venda.cmdGarcom);
        f9();
        const QString total = noite % 2 == 0 ? (comServico ? "68,53" : "62,30") : (comServico ? "41,58" : "37,80");
        ASSERT_EQ(painel(venda), total + " " + total + " " + total);
        pagaComF8(venda, total);
        if (comServico)
            esperado += dinheiro::valor(noite % 2 == 0 ? "6,23" : "3,78");

        FrmVendaTerminal &parcial = abreVenda();
        vende(parcial, "3780", "1");
        aberta = parcial.txtIdComanda->Text();
        forms::click(parcial.cmdGarcom);
        f9();
        recebido(parcial, "10,00");
        pagaComF8(parcial, "10,00");

        noites += dinheiro::valor(fechaNoite(QString("20:%1").arg(noite, 2, 10, QChar('0'))));
    }
    EXPECT_EQ(dinheiro::moeda(noites), dinheiro::moeda(esperado));
    // The nights' reports say what the closed payments store.
    EXPECT_EQ(valor("Select '' || Sum(ValorGarcom) From Caixa Where TipoMovimento = 'E' And Status = 'F'"),
              dinheiro::moeda(esperado).replace(',', '.'));
    // What the settled orders were charged, and the order still owing charged nothing yet.
    EXPECT_EQ(valor("Select '' || Sum(ValorGarcom) From Comanda Where Status = 'F'"),
              dinheiro::moeda(esperado).replace(',', '.'));
    EXPECT_EQ(cobrado(aberta), "0.00");
    EXPECT_EQ(valor("Select Status || ' ' || ValorGarcom From Comanda Where idComanda = " + aberta), "P 3.78");
}
