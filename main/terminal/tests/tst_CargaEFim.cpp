// One load and one ending of the sales screen. Whatever ended an order, the
// screen is, control by control, the screen of a register just opened; and
// whatever path put an order on it (the tables map, a card, the reload after
// another register acted), it is the screen of the same order opened from
// the orders list. The controls are found by walking the form, so that a box
// added later is compared too. Then the money an order leaves behind or
// brings along: consumption, the lock and "Manter Comanda Aberta", a reversal
// on a part-paid order opened from the tables map, what is owed before F9,
// and the reload of an order whose product row is gone. Two registers are two
// screens; money is made through the screens.
#include "common/Globals.h"
#include "main/access/FrmUsuario.h"
#include "main/comanda/FrmTransfereComanda.h"
#include "main/comanda/FrmVendaConsulta.h"
#include "main/comanda/TransferenciaComanda.h"
#include "main/comanda/frmMesa.h"
#include "main/lookup/FrmCons.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/Frm4Preco.h"
#include "main/terminal/tests/Mostra.h"
#include "main/terminal/tests/Pagamento.h"
#include "main/terminal/tests/Retrato.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Spread.h"
#include "platform/data/testing/LostConnection.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>
#include <QMap>
#include <QTest>

namespace {

using retrato_tela::diferencas;
using retrato_tela::retrato;

class CargaEFim : public pagamento::Tela {
protected:
    void SetUp() override
    {
        pagamento::Tela::SetUp();
        segundoCaixa();
        executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (8, 'JOAO', '3333', 5, "
                "'S')");
        executa("Insert Into Consumo (idConsumo, Consumo, ConsumoValor) Values (2, 'MESA', 7.5)");
        executa("Insert Into Mesa (idMesa) Values (4)");
        parametro(9, "S"); // the service box
        executa("Update CliDono Set PorcGarcom = 10, EnviaCaixa = 'S'");
    }
    void TearDown() override
    {
        novaTela();
        gCaixa = 1;
        pagamento::Tela::TearDown();
    }

    static void comMesas(FrmVendaTerminal &t) { t.TrabalhaMesa = "S"; }
    // A register that delivers, with tables.
    static void entrega(FrmVendaTerminal &t)
    {
        t.Delivery21 = "S";
        t.TrabalhaMesa = "S";
    }
    static void comCartoes(FrmVendaTerminal &t)
    {
        t.PedidoAutoManu = "M";
        t.CriaComandaBalcao = "S";
    }
    static void mesa4(FrmVendaTerminal &t)
    {
        forms::click(t.cmdMesa);
        forms::Default<frmMesa>().Mesa_Click(4);
        forms::activate(&t);
    }
    // An order carrying all a screen may keep of it: a line of 10,00, the
    // delivery customer and his fee, the consumption of 7,50, the lock,
    // "Manter Comanda Aberta", the service ticked and 2,00 off in the panel.
    void pedidoCheio(FrmVendaTerminal &t)
    {
        vende(t, "790", "1");
        t.txtProcura7->setText("3333");
        t.cmdBusca7_Click();
        t.txtCodigo10[1]->setText("2");
        tecla(t, Qt::Key_F9);
        ASSERT_TRUE(t.pnlFechar->Visible());
        forms::click(t.cmdGarcom);
        t.txtcxValorDesconto->setText("2,00");
        t.txtcxValorDesconto_LostFocus();
        tecla(t, Qt::Key_F12);
        t.chkTravada->setValue(1);
        t.chkMaterComanda->setValue(1);
    }
    // The screen of a register just opened in that mode (its card dialog
    // answered with cartao).
    QMap<QString, QString> telaNova(const std::function<void(FrmVendaTerminal &)> &modo, const QStringList &cartao)
    {
        novaTela();
        cartoes(cartao);
        FrmVendaTerminal &t = abreVenda(modo);
        const QMap<QString, QString> r = retrato(t);
        novaTela();
        return r;
    }
    // A screen of a pizza shop with a half-and-half pizza sold with one
    // flavour, its frame left open.
    FrmVendaTerminal &pizzaDeCalabresa()
    {
        parametro(1, "S");
        parametro(3, "S");
        FrmVendaTerminal &t = abreVenda();
        vende(t, "999", "1");
        EXPECT_TRUE(t.fraDetalhe->Visible());
        detalhe(t, "1101", "Meio");
        return t;
    }
    // A screen of its own opened on the order as the orders list opens it,
    // of any day; its seller 1.
    FrmVendaTerminal &daLista(const QString &chave, const std::function<void(FrmVendaTerminal &)> &modo = {})
    {
        novaTela();
        FrmVendaTerminal &t = abre([&](FrmVendaTerminal &n) {
            if (modo)
                modo(n);
            n.TelaConsulta = "S";
            n.setTipo("EI");
            n.setKeys(1);
            n.setKey(0, chave);
        });
        t.txtCodigo1->setText("1");
        return t;
    }
    // The order opened from the orders list on a screen of its own (with
    // whether the telephone frame or the customer search is in front, unless
    // comAVista is false).
    QMap<QString, QString> pelaLista(const QString &chave, const std::function<void(FrmVendaTerminal &)> &modo = {},
                                     bool comAVista = true)
    {
        FrmVendaTerminal &t = daLista(chave, modo);
        EXPECT_EQ(t.txtIdComanda->Text(), chave);
        const QMap<QString, QString> r = retrato(t, comAVista);
        novaTela();
        return r;
    }
    // A new sale of one line on register 2's screen; its key and number.
    QPair<QString, QString> vendaNoCaixa2(const QString &barra, const QString &quantidade,
                                          const std::function<void(FrmVendaTerminal &)> &depois = {})
    {
        QPair<QString, QString> r;
        naOutraCaixa(
            [&](FrmVendaTerminal &o) {
                balcao::prepara(o);
                o.setTipo("N");
                forms::showActive(o);
                forms::processPosted();
            },
            [&](FrmVendaTerminal &o) {
                vende(o, barra, quantidade);
                if (depois)
                    depois(o);
                r = {o.txtIdComanda->Text(), o.txtComandaDia->Caption()};
                o.txtIdComanda->setText(QString());
            });
        return r;
    }
    // The screen t shows the order chave as a screen just opened on it from
    // the orders list in the register's mode (with whether the telephone
    // frame or the customer search is in front, unless comAVista is false).
    void comoPelaLista(FrmVendaTerminal &t, const QString &chave,
                       const std::function<void(FrmVendaTerminal &)> &modo = comMesas, bool comAVista = true)
    {
        t.txtCodigo1->setText("1");
        const QMap<QString, QString> visto = retrato(t, comAVista);
        const QStringList d = diferencas(pelaLista(chave, modo, comAVista), visto);
        EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
    }
    // The order's customer, delivery fee and total as stored.
    static QString clienteGravado(const QString &chave)
    {
        return valor("Select Coalesce(IdCliente, '') || ' ' || Coalesce(VALORFRETE, 0) || ' ' || Total From Comanda "
                     "Where idComanda = " +
                     chave);
    }
    // The shop asks a supervisor's login for a delete: line linha deleted
    // with "Excluir", the login answered as a supervisor (after durante ran);
    // how many logins were asked.
    int excluiComLogin(FrmVendaTerminal &t, int linha, const std::function<void()> &durante = {})
    {
        t.ExcluiItem = "S";
        int logins = 0;
        boxes.onModal<FrmUsuario>([&](FrmUsuario *) {
            ++logins;
            if (durante)
                durante();
            t.TipoOperador = "SUPERVISOR";
            return 0;
        });
        t.SelecionaLinhaVenda(4, linha);
        boxes.answer(forms::vbYes, "Exclui produto");
        t.cmdExcluiReg_Click();
        return logins;
    }
    static QString pedido(const QString &chave)
    {
        return valor("Select Coalesce(Max(Status || ' ' || Cancelado || ' ' || Coalesce(TotalPago, 0) || ' ' || "
                     "Coalesce(TotalDesconto, 0)), 'sem pedido') From Comanda Where idComanda = " +
                     chave);
    }
    // The keys of the lines the grid shows, top to bottom.
    static QString chavesDaGrade(FrmVendaTerminal &t)
    {
        QStringList c;
        for (int r = 1; r <= t.GridVenda->MaxRows(); ++r) {
            t.GridVenda->setCol(1);
            t.GridVenda->setRow(r);
            if (!t.GridVenda->Text().trimmed().isEmpty())
                c << t.GridVenda->Text().trimmed();
        }
        return c.join(',');
    }
    static QString gaveta(int registro)
    {
        return valor("Select Coalesce(List(TipoMovimento || ' ' || ValorCobrado, ', '), '') From (Select "
                     "TipoMovimento, ValorCobrado From Caixa Where Caixa = " +
                     QString::number(registro) + " Order By idCaixa)");
    }
};

} // namespace

TEST_F(CargaEFim, EveryWayAnOrderEndsLeavesEveryControlAsOnAScreenJustOpened)
{
    const QMap<QString, QString> balcao = telaNova(comMesas, {});
    const QMap<QString, QString> cartao = telaNova(comCartoes, {"91"});
    struct Caso {
        const char *nome;
        bool cartoes;
        std::function<void(FrmVendaTerminal &)> fim;
    };
    const std::vector<Caso> casos{
        {"closed with F8", false,
         [&](FrmVendaTerminal &t) {
             t.chkMaterComanda->setValue(0);
             tecla(t, Qt::Key_F9);
             pagaComF8(t);
         }},
        {"cancelled", false,
         [&](FrmVendaTerminal &t) {
             boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
             t.cmdCancelar_Click();
         }},
        {"F2", false,
         [&](FrmVendaTerminal &t) {
             boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
             tecla(t, Qt::Key_F2);
         }},
        {"sent to the cashier", false,
         [&](FrmVendaTerminal &t) {
             boxes.answer(forms::vbYes, "Confirma Venda");
             t.CmdEnviarCaixa_Click();
         }},
        {"new sale with F4", false, [&](FrmVendaTerminal &t) { tecla(t, Qt::Key_F4); }},
        {"its last line deleted", false,
         [&](FrmVendaTerminal &t) {
             t.SelecionaLinhaVenda(4, 1);
             boxes.answer(forms::vbYes, "Exclui produto");
             t.cmdExcluiReg_Click();
         }},
        {"loaded from the list over it, then F4", false,
         [&](FrmVendaTerminal &t) {
             const QString outro = vendaNoCaixa2("789", "2").first;
             carregaNaTela(t, outro);
             tecla(t, Qt::Key_F4);
         }},
        {"F1 to another card", true,
         [&](FrmVendaTerminal &t) {
             cartoes({"91"});
             tecla(t, Qt::Key_F1);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        novaTela();
        cartoes({"90"});
        FrmVendaTerminal &t = abreVenda(c.cartoes ? comCartoes : comMesas);
        pedidoCheio(t);
        ASSERT_FALSE(t.txtIdComanda->Text().isEmpty());
        c.fim(t);
        if (!c.cartoes)
            t.txtCodigo1->setText("1");
        const QStringList d = diferencas(c.cartoes ? cartao : balcao, retrato(tela()));
        EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
    }
}

TEST_F(CargaEFim, EveryPathThatLoadsAnOrderShowsItAsTheOrdersListDoes)
{
    parametro(19, "S"); // part payments, and what is owed shown
    // Table 4's order: two lines, the service ticked and 2,00 off.
    FrmVendaTerminal &a = abreVenda(comMesas);
    mesa4(a);
    vende(a, "790", "2");
    vende(a, "789", "3");
    const QString mesa = a.txtIdComanda->Text();
    tecla(a, Qt::Key_F9);
    forms::click(a.cmdGarcom);
    a.txtcxValorDesconto->setText("2,00");
    a.txtcxValorDesconto_LostFocus();
    tecla(a, Qt::Key_F12);
    novaTela();
    // A counter order part-paid: 27,50, 5,00 taken.
    FrmVendaTerminal &b = abreVenda(comMesas);
    vende(b, "790", "2");
    vende(b, "789", "3");
    const QString balcao = b.txtIdComanda->Text();
    const QString numeroBalcao = b.txtComandaDia->Caption();
    pagaParte(b, "5,00");
    ASSERT_EQ(pedido(balcao), "P N 5.00 0.00");
    novaTela();
    // Card 90's order, part-paid: 10,00, 4,00 taken; the close asks the next
    // card, which the cashier leaves.
    cartoes({"90", ""});
    FrmVendaTerminal &c = abreVenda(comCartoes);
    vende(c, "790", "1");
    const QString cartao = c.txtIdComanda->Text();
    pagaParte(c, "4,00");
    ASSERT_EQ(pedido(cartao), "P N 4.00 0.00");
    novaTela();

    struct Caminho {
        const char *nome;
        bool cartoes;
        // Puts the order on t; gives its key.
        std::function<QString(FrmVendaTerminal &)> carrega;
    };
    const std::vector<Caminho> caminhos{
        {"the tables map", false,
         [&](FrmVendaTerminal &t) {
             mesa4(t);
             return mesa;
         }},
        {"the list over another order", false,
         [&](FrmVendaTerminal &t) {
             vende(t, "790", "1");
             carregaNaTela(t, balcao);
             return balcao;
         }},
        {"the orders list in front of the open screen", false,
         [&](FrmVendaTerminal &t) {
             vende(t, "790", "1");
             EXPECT_TRUE(escolheNaLista(balcao));
             forms::processPosted();
             forms::Default<FrmVendaConsulta>().cmdSair_Click();
             return balcao;
         }},
        {"the reload after another register sold on it", false,
         [&](FrmVendaTerminal &t) {
             carregaNaTela(t, balcao);
             // Register 2 sells an onion on it, then register 1 another: the
             // line is written and the screen shows the order as stored.
             naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, balcao); },
                          [&](FrmVendaTerminal &o) {
                              vende(o, "1501", "1");
                              o.txtIdComanda->setText(QString());
                          });
             vende(t, "1501", "1");
             return balcao;
         }},
        {"F1 from another card", true,
         [&](FrmVendaTerminal &t) {
             vende(t, "789", "1");
             cartoes({"90"});
             tecla(t, Qt::Key_F1);
             return cartao;
         }},
        {"a join with +", false,
         [&](FrmVendaTerminal &t) {
             vende(t, "1501", "1");
             cartoes({numeroBalcao});
             t.txtProcura4->SetFocus();
             forms::press(Qt::Key_Plus, {}, "+");
             forms::processPosted();
             EXPECT_EQ(valor("Select Count(*) From Comanda Where idComanda = " + balcao), "0");
             return t.txtIdComanda->Text();
         }},
    };
    for (const Caminho &c : caminhos) {
        SCOPED_TRACE(c.nome);
        novaTela();
        cartoes({"91"});
        FrmVendaTerminal &t = abreVenda(c.cartoes ? comCartoes : comMesas);
        const QString chave = c.carrega(t);
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        comoPelaLista(t, chave, c.cartoes ? comCartoes : comMesas);
    }
}

// An order's consumption (7,50) is its own: neither the sale after "Enviar
// Caixa" nor the order of another card opened with F1 is asked 7,50 less.
TEST_F(CargaEFim, AnOrdersConsumptionIsNoDiscountOfTheNextOrder)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "790", "1");
    t.txtCodigo10[1]->setText("2");
    ASSERT_EQ(t.lblValorConsumo->Caption(), "7,50");
    boxes.answer(forms::vbYes, "Confirma Venda");
    t.CmdEnviarCaixa_Click();
    EXPECT_EQ(t.txtCodigo10[1]->Text(), "");
    EXPECT_EQ(t.lblValorConsumo->Caption(), "");
    vende(t, "790", "1");
    const QString chave = t.txtIdComanda->Text();
    tecla(t, Qt::Key_F9);
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "10,00");
    pagaComF8(t);
    EXPECT_EQ(pedido(chave), "F N 10.00 0.00");

    // Card 91's order of 10,00; card 90's with the consumption; F1 back to 91.
    novaTela();
    cartoes({"91"});
    FrmVendaTerminal &c = abreVenda(comCartoes);
    vende(c, "790", "1");
    const QString de91 = c.txtIdComanda->Text();
    cartoes({"90"});
    tecla(c, Qt::Key_F1);
    ASSERT_TRUE(c.txtIdComanda->Text().isEmpty());
    vende(c, "790", "1");
    c.txtCodigo10[1]->setText("2");
    ASSERT_EQ(c.lblValorConsumo->Caption(), "7,50");
    cartoes({"91"});
    tecla(c, Qt::Key_F1);
    ASSERT_EQ(c.txtIdComanda->Text(), de91);
    EXPECT_EQ(c.lblValorConsumo->Caption(), "");
    tecla(c, Qt::Key_F9);
    EXPECT_EQ(c.lblcxValorCobrado->Text(), "10,00");
    tecla(c, Qt::Key_F12);
    EXPECT_EQ(pedido(de91), "P N 0.00 0.00");
}

// The lock and "Manter Comanda Aberta" of an order sent to the cashier do not
// reach the next sale: its line is written, and F8 pays and closes it.
TEST_F(CargaEFim, TheLockAndKeepOpenOfAnOrderSentToTheCashierDoNotReachTheNextSale)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "790", "1");
    t.chkTravada->setValue(1);
    t.chkMaterComanda->setValue(1);
    boxes.answer(forms::vbYes, "Confirma Venda");
    t.CmdEnviarCaixa_Click();
    EXPECT_EQ(t.chkTravada->Value(), 0);
    EXPECT_EQ(t.chkMaterComanda->Value(), 0);
    const int antes = int(mensagens().size());
    vende(t, "790", "1");
    const QString chave = t.txtIdComanda->Text();
    ASSERT_FALSE(chave.isEmpty());
    EXPECT_EQ(mensagens().mid(antes).filter("Bloqueada").size(), 0) << mensagens().join(" / ").toStdString();
    tecla(t, Qt::Key_F9);
    pagaComF8(t);
    EXPECT_EQ(pedido(chave), "F N 10.00 0.00");
}

// A part-paid order opened by its card (F1, as the tables map opens a
// table's): F7 reverses the line and gives back what the payment now
// exceeds, as from the orders list, and the order closes.
TEST_F(CargaEFim, F7OnAPartPaidOrderOpenedByItsCardGivesMoneyBackAndTheOrderCloses)
{
    parametro(19, "S"); // part payments
    // Card 90: a powder and three coffees, 17,50; 15,00 paid. The close asks
    // the next card, which the cashier leaves.
    cartoes({"90", ""});
    FrmVendaTerminal &a = abreVenda(comCartoes);
    vende(a, "790", "1");
    vende(a, "789", "3");
    const QString chave = a.txtIdComanda->Text();
    pagaParte(a, "15,00");
    ASSERT_EQ(pedido(chave), "P N 15.00 0.00") << mensagens().join(" / ").toStdString();
    novaTela();

    cartoes({"90"});
    FrmVendaTerminal &t = abreVenda(comCartoes);
    ASSERT_EQ(t.txtIdComanda->Text(), chave);
    EXPECT_FALSE(t.cmdExcluiReg->Enabled());
    EXPECT_EQ(t.TotalPago->Caption(), "15,00");
    EXPECT_EQ(t.lblDebito->Caption(), "2,50");
    // F7 on the three coffees, 7,50: the order owes 10,00 and was paid 15,00.
    // The cashier is told to hand back 5,00, and the order, owing nothing, is
    // closed by the reversal itself.
    t.SelecionaLinhaVenda(4, 2);
    boxes.answer(forms::vbYes, "Extorna produto");
    const int antes = int(mensagens().size());
    tecla(t, Qt::Key_F7);
    const QString numero = t.txtComandaDia->Caption().trimmed().isEmpty() ? chave : t.txtComandaDia->Caption();
    EXPECT_EQ(mensagens().mid(antes).filter("Comanda"),
              QStringList{"Devolva ao cliente R$ 5,00 da Comanda " + numero + ".\nA Comanda " + numero +
                          " não deve mais nada e foi fechada."});
    EXPECT_EQ(pedido(chave), "F N 10.00 0.00");
    EXPECT_EQ(gaveta(1), "E 15.00, S 5.00");
    EXPECT_EQ(t.TotalPago->Caption(), "10,00");
    EXPECT_EQ(t.lblDebito->Caption(), "0,00");
}

// What a loaded order owes is shown before F9; after F7 of a drink the screen
// shows the total, service and debt of the order as stored after the write.
TEST_F(CargaEFim, ALoadedOrderShowsWhatItOwesAndAReversalLeavesNoOldService)
{
    parametro(19, "S"); // what is owed is shown
    FrmVendaTerminal &a = abreVenda(comMesas);
    mesa4(a);
    vende(a, "790", "4");
    vende(a, "1501", "2");
    const QString chave = a.txtIdComanda->Text();
    tecla(a, Qt::Key_F9);
    forms::click(a.cmdGarcom);
    tecla(a, Qt::Key_F12);
    novaTela();

    FrmVendaTerminal &t = abreVenda(comMesas);
    mesa4(t);
    ASSERT_EQ(t.txtIdComanda->Text(), chave);
    EXPECT_EQ(t.lblTotal->Caption(), "46,00");
    EXPECT_EQ(t.lblDebito->Caption(), "46,00");
    EXPECT_TRUE(t.lblDeb->Visible());
    // F7 on the two onions, 6,00 (nothing paid: the line is deleted).
    t.SelecionaLinhaVenda(4, 2);
    boxes.answer(forms::vbYes, "Exclui produto");
    tecla(t, Qt::Key_F7);
    ASSERT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "1");
    const QString servico = valor("Select Coalesce(VALORGARCOM, 0) From Comanda Where idComanda = " + chave);
    EXPECT_EQ(t.lblTotal->Caption(), "40,00");
    EXPECT_EQ(t.lblDebito->Caption(), "40,00");
    EXPECT_EQ(dinheiro::valor(t.lblGarcom->Caption()), dinheiro::valor(QString(servico).replace('.', ',')));
    EXPECT_EQ(t.txtTotalBk->Text(), t.cmdGarcom->Value() == 1 ? QString("40,00") : QString());
}

// F7 on a line, reversed on an order with a payment or deleted on one
// without: the screen is the order as stored, the same as the order opened
// from the orders list, with no line left in the item fields.
TEST_F(CargaEFim, F7LeavesTheScreenAsTheOrderOpenedFromTheList)
{
    // The order opened from the orders list on a screen just opened.
    const auto daLista = [&](const QString &chave) -> FrmVendaTerminal & {
        novaTela();
        FrmVendaTerminal &n = abre([&](FrmVendaTerminal &f) {
            f.TelaConsulta = "S";
            f.setTipo("EI");
            f.setKeys(1);
            f.setKey(0, chave);
        });
        n.txtCodigo1->setText("1");
        return n;
    };
    for (const bool pago : {true, false}) {
        SCOPED_TRACE(pago ? "part paid: reversed" : "nothing paid: deleted");
        FrmVendaTerminal &a = abreVenda();
        vende(a, "790", "1");
        vende(a, "789", "3");
        const QString chave = a.txtIdComanda->Text();
        if (pago)
            pagaParte(a, "5,00");
        FrmVendaTerminal &t = daLista(chave);
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        EXPECT_EQ(t.cmdExcluiReg->Enabled(), !pago);
        t.SelecionaLinhaVenda(4, 2);
        ASSERT_FALSE(t.txtidItemComanda->Text().isEmpty());
        boxes.answer(forms::vbYes, pago ? "Extorna produto" : "Exclui produto");
        tecla(t, Qt::Key_F7);
        ASSERT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave +
                        " And (Extorno = 'N' Or Extorno Is Null)"),
                  "1")
            << mensagens().join(" / ").toStdString();
        const QMap<QString, QString> visto = retrato_tela::retrato(t, false);
        FrmVendaTerminal &lista = daLista(chave);
        ASSERT_EQ(lista.txtIdComanda->Text(), chave);
        const QStringList d = retrato_tela::diferencas(retrato_tela::retrato(lista, false), visto);
        EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
        novaTela();
    }
}

// What the screen shows after a command is what the same order opened from
// the orders list shows: a delete or a reversal the supervisor refuses lets
// go of the line picked; a weighed sale's line shows its quantity as a load
// shows it, and the quantity box is the next item's again.
TEST_F(CargaEFim, ARefusedCommandOrAWeighedSaleLeavesTheScreenAsTheOrderOpenedFromTheList)
{
    executa("Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (14, 'KG', 'S', 'N')");
    produto(17, "QUEIJO", "1701", 12.90, 6, "N");
    executa("Update ProdutoEstoque Set idUnidade = 14 Where idItemProduto = 17");
    // Nobody comes to authorise: the login box is left with Esc.
    boxes.onModal<FrmUsuario>([](FrmUsuario *f) {
        terminal_teste::mostra(*f);
        f->cbLogin->SetFocus();
        forms::press(Qt::Key_Escape);
        return 0;
    });
    const auto daLista = [&](const QString &chave) -> FrmVendaTerminal & {
        novaTela();
        FrmVendaTerminal &n = abre([&](FrmVendaTerminal &f) {
            f.TelaConsulta = "S";
            f.setTipo("EI");
            f.setKeys(1);
            f.setKey(0, chave);
        });
        n.txtCodigo1->setText("1");
        return n;
    };
    enum class Rota { Exclui, Extorna, Pesado };
    const struct {
        const char *nome;
        Rota rota;
        const char *quantidade; // of the weighed good, as typed
    } casos[] = {
        {"a delete the supervisor refuses", Rota::Exclui, ""},
        {"a reversal the supervisor refuses", Rota::Extorna, ""},
        {"a weighed sale, a half typed short", Rota::Pesado, "1,5"},
        {"a weighed sale, to the thousandth", Rota::Pesado, "0,250"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        executa("Update CliDono Set ExcluiItem = 'S', BaixaExcluiItem = 'S'");
        FrmVendaTerminal &a = abreVenda();
        vende(a, "790", "1");
        const QString formatoComum = a.txtQuantidade->Tag();
        const QString chave = a.txtIdComanda->Text();
        if (c.rota == Rota::Extorna)
            pagaParte(a, "5,00");
        if (c.rota == Rota::Pesado)
            vende(a, "1701", c.quantidade);
        FrmVendaTerminal &t = c.rota == Rota::Pesado ? a : daLista(chave);
        if (c.rota != Rota::Pesado) {
            t.SelecionaLinhaVenda(4, 1);
            ASSERT_FALSE(t.txtidItemComanda->Text().isEmpty());
            const bool extorna = c.rota == Rota::Extorna;
            boxes.answer(forms::vbYes, extorna ? "Extorna produto" : "Exclui produto");
            if (extorna)
                t.cmdExtornar_Click();
            else
                t.cmdExcluiReg_Click();
        }
        ASSERT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave +
                        " And (Extorno = 'N' Or Extorno Is Null)"),
                  c.rota == Rota::Pesado ? "2" : "1")
            << mensagens().join(" / ").toStdString();
        // The next item's quantity is typed in the format of an item by the unit.
        EXPECT_EQ(t.txtQuantidade->Tag(), formatoComum);
        const QMap<QString, QString> visto = retrato_tela::retrato(t, false);
        FrmVendaTerminal &lista = daLista(chave);
        ASSERT_EQ(lista.txtIdComanda->Text(), chave);
        const QStringList d = retrato_tela::diferencas(retrato_tela::retrato(lista, false), visto);
        EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
        novaTela();
    }
}

// The reload after another register acted never cancels: an order whose
// product row is gone is shown with that line, open or closed and paid, and
// stays as stored.
TEST_F(CargaEFim, TheReloadKeepsALineWhoseProductIsGoneAndCancelsNothing)
{
    for (const bool fechada : {false, true}) {
        SCOPED_TRACE(fechada ? "closed and paid on register 2" : "open, register 2 sold on it");
        novaTela();
        FrmVendaTerminal &t = abreVenda();
        vende(t, "790", "1");
        vende(t, "1301", "1");
        const QString chave = t.txtIdComanda->Text();
        naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                     [&](FrmVendaTerminal &o) {
                         if (fechada) {
                             tecla(o, Qt::Key_F9);
                             pagaComF8(o);
                         } else {
                             vende(o, "789", "1");
                         }
                         o.txtIdComanda->setText(QString());
                     });
        const QString antes = pedido(chave);
        // The portuguesa leaves the registry.
        executa("Delete From ProdutoEstoque Where idItemProduto = 13");
        // Register 1's next command finds the order changed: the screen reloads it.
        if (fechada)
            tecla(t, Qt::Key_F9);
        else
            vende(t, "789", "1");
        EXPECT_EQ(pedido(chave), fechada ? antes : "P N 0.00 0.00");
        EXPECT_EQ(t.txtIdComanda->Text(), chave) << mensagens().join(" / ").toStdString();
        EXPECT_EQ(celula(t.GridVenda.get(), 4, 2), "Produto 13 não cadastrado");
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave + " And Normal = 'N'"),
                  fechada ? "2" : "4");
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
                "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (13, 13, '1301', 20, 8, 100, 1, 1, '1', "
                "'N', 'N')");
    }
}

// F9 with the focus in the quantity box, on an order another register sold
// a line in a size on since: the screen reads the order again, that line
// last. The focus the reload moves confirms no line: no card is asked, the
// order is not lost, and the panel opens on it as stored, with or without
// cards.
TEST_F(CargaEFim, TheReloadBeforeThePanelConfirmsNoLineOfALineSoldInASize)
{
    executa("Update ProdutoEstoque Set TAMANHO_1 = 'PEQ', PRECO_1 = 20, TAMANHO_2 = 'MED', PRECO_2 = 30.5 "
            "Where idItemProduto = 1");
    // A shop selling in sizes registers every product's first price.
    executa("Update ProdutoEstoque Set PRECO_1 = VendaAtual Where PRECO_1 Is Null");
    boxes.onModal<Frm4Preco>([](Frm4Preco *f) { return escolheTamanho(f, Qt::Key_F2); });
    const struct {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> modo;
    } casos[] = {{"cards", comCartoes}, {"no cards", {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        novaTela();
        cartoes({"101"});
        FrmVendaTerminal &t = abreVenda(c.modo);
        t.Produto4Preco = "S";
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        ASSERT_FALSE(chave.isEmpty());
        const QString numero = t.txtComandaDia->Caption().trimmed();
        naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                     [&](FrmVendaTerminal &o) {
                         o.Produto4Preco = "S";
                         vende(o, "789", "2");
                     });
        const int cartoesAntes = cartoesPedidos;
        const QString comandas = valor("Select Count(*) From Comanda");
        const int n = int(mensagens().size());
        forms::activate(&t);
        t.txtQuantidade->setControlEnabled(true);
        t.txtQuantidade->SetFocus();
        forms::processPosted();
        tecla(t, Qt::Key_F9);
        const QStringList ditas = mensagens().mid(n);
        EXPECT_EQ(ditas, QStringList{"A Comanda " + numero +
                                     " foi alterada em outro terminal, confira o novo Total R$ 71,00"});
        EXPECT_EQ(cartoesPedidos, cartoesAntes);
        EXPECT_EQ(t.txtIdComanda->Text(), chave);
        EXPECT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(t.lblcxValorCobrado->Text(), "71,00");
        EXPECT_EQ(valor("Select Count(*) || ' ' || Sum(SubTotal) From ComandaMovimentoDia Where idComanda = " + chave),
                  "2 71.00");
        EXPECT_EQ(valor("Select Count(*) From Comanda"), comandas);
        tecla(t, Qt::Key_F12);
    }
}

// A line of an unpaid order deleted with F7, or lowered, below a discount
// given with the service ticked: the discount comes down to the lines kept
// in the same write, and the screen shows the order as the orders list
// opens it.
TEST_F(CargaEFim, ALineDeletedOrLoweredBelowTheDiscountShowsTheOrderAsStored)
{
    parametro(19, "S"); // debt control, as the shops with part payments work
    const struct {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> faz;
        const char *desconto;
    } casos[] = {
        {"F7 deletes the line",
         [this](FrmVendaTerminal &t) {
             boxes.answer(forms::vbYes, "Exclui produto");
             tecla(t, Qt::Key_F7);
         },
         "2.50"},
        {"the line lowered to one",
         [](FrmVendaTerminal &t) {
             t.txtQuantidade->setText("1");
             t.txtQuantidade_LostFocus();
         },
         "12.50"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        novaTela();
        FrmVendaTerminal &t = abreVenda();
        vende(t, "790", "3");
        vende(t, "789", "1");
        const QString chave = t.txtIdComanda->Text();
        tecla(t, Qt::Key_F9);
        ASSERT_TRUE(t.pnlFechar->Visible());
        forms::click(t.cmdGarcom);
        t.txtcxValorDesconto->setText("15,00");
        t.txtcxValorDesconto_LostFocus();
        tecla(t, Qt::Key_F12);
        ASSERT_EQ(pedido(chave), "P N 0.00 15.00");
        t.SelecionaLinhaVenda(4, 1);
        ASSERT_EQ(t.lblProduto4->Caption().trimmed(), "PO DE CAFE");
        c.faz(t);
        EXPECT_EQ(pedido(chave), QString("P N 0.00 ") + c.desconto);
        const QMap<QString, QString> naTela = retrato(t);
        const QStringList d = diferencas(pelaLista(chave), naTela);
        EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
    }
}

// The last line of an order deleted: the order ends cancelled, and the next
// sale on the screen is created with nothing of it (no customer, fee or
// discount), asking only what it sold.
TEST_F(CargaEFim, ANewOrderAfterTheLastLineWasDeletedTakesNothingOfTheLastOne)
{
    FrmVendaTerminal &t = abreVenda(comMesas);
    pedidoCheio(t);
    const QString velho = t.txtIdComanda->Text();
    t.SelecionaLinhaVenda(4, 1);
    boxes.answer(forms::vbYes, "Exclui produto");
    t.cmdExcluiReg_Click();
    EXPECT_EQ(valor("Select Cancelado From Comanda Where idComanda = " + velho), "S");
    EXPECT_EQ(t.txtIdComanda->Text(), "");
    vende(t, "790", "1");
    const QString novo = t.txtIdComanda->Text();
    ASSERT_FALSE(novo.isEmpty());
    ASSERT_NE(novo, velho);
    EXPECT_EQ(valor("Select Coalesce(IdCliente, 0) || ' ' || Cast(Coalesce(VALORFRETE, 0) * 100 As Integer) || "
                    "' ' || Cast(Coalesce(TotalDesconto, 0) * 100 As Integer) || ' ' || Coalesce(idConsumo, 0) || "
                    "' ' || Total From Comanda Where idComanda = " +
                    novo),
              "0 0 0 0 10.00");
    tecla(t, Qt::Key_F9);
    ASSERT_TRUE(t.pnlFechar->Visible());
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "10,00");
}

// An order opened from the orders list in front of an open screen, in the
// mode of receiving at the cashier: the next sale on that screen is a new
// sale of the screen's mode (its caption, a product's size asked), and an
// order opened on a table there is an open order of the table.
TEST_F(CargaEFim, AnOrderOpenedFromTheListLeavesNoModeOfItsOwnToTheNextSale)
{
    executa("Update ProdutoEstoque Set TAMANHO_1 = 'PEQ', PRECO_1 = 20, TAMANHO_2 = 'MED', PRECO_2 = 30.5 "
            "Where idItemProduto = 1");
    const auto receber = [](FrmVendaTerminal &t) {
        comMesas(t);
        t.TipoVenda = "D";
    };
    const QString outro = vendaNoCaixa2("790", "1").first;
    FrmVendaTerminal &t = abreVenda(receber);
    t.Produto4Preco = "S";
    const QString legenda = t.Caption();
    // The list picks the other register's order: the screen takes it.
    ASSERT_TRUE(escolheNaLista(outro));
    forms::processPosted();
    ASSERT_EQ(t.txtIdComanda->Text(), outro);
    forms::activate(&t);
    tecla(t, Qt::Key_F4);
    EXPECT_EQ(t.Caption(), legenda);
    // A product sold in sizes asks its size.
    int perguntas = 0;
    boxes.onModal<Frm4Preco>([&](Frm4Preco *f) {
        ++perguntas;
        return escolheTamanho(f, Qt::Key_F2);
    });
    t.txtProcura4->setText("789");
    t.cmdBusca4_Click();
    forms::processPosted();
    EXPECT_EQ(perguntas, 1);
    t.LimpaCamposItem();
    t.EstadoItem = "N";
    // Table 4 opened there: its order is the table's.
    mesa4(t);
    vende(t, "790", "1");
    EXPECT_EQ(valor("Select Status || ' ' || FlTipo || ' ' || idMesa From Comanda Where idComanda = " +
                    t.txtIdComanda->Text()),
              "P M 4");
}

// What the cashier saw beside the boxes during a sale is not on the next
// one: the customer's restriction flag ("Não") beside the customer, and the
// price box the product search left at 0,00 under "Valor Unitário" (an Enter
// too many on the empty product box opens the search; Esc closes it).
TEST_F(CargaEFim, WhatTheLastSaleShowedBesideTheBoxesIsNotOnTheNextSale)
{
    // A customer as the registry keeps him, without restriction.
    executa("Update Cliente Set Restricao = 'N' Where idCliente = 8");
    const QMap<QString, QString> nova = telaNova(comMesas, {});
    novaTela();
    FrmVendaTerminal &t = abreVenda(comMesas);
    forms::activate(&t);
    t.txtProcura4->SetFocus();
    for (const char *digitado : {"790", "2", ""}) {
        forms::type(QString::fromLatin1(digitado));
        forms::press(Qt::Key_Return);
        forms::processPosted();
    }
    // The search's Esc steps back from its rows to its box and its field,
    // then closes it.
    const auto busca = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *lista = dynamic_cast<FrmCons *>(w); lista && lista->Visible())
                return lista;
        return static_cast<FrmCons *>(nullptr);
    };
    ASSERT_NE(busca(), nullptr);
    for (int i = 0; i < 3 && busca(); ++i) {
        forms::press(Qt::Key_Escape);
        forms::processPosted();
    }
    ASSERT_EQ(busca(), nullptr);
    forms::activate(&t);
    // The search closed, no item: no price either.
    EXPECT_EQ(t.lblValorVenda1->Caption() + " " + t.lblValorVenda->Text(), "Valor Unitário ");
    t.txtProcura7->setText("3333");
    t.cmdBusca7_Click();
    EXPECT_EQ(t.lblRestricao->Caption(), "Não");
    tecla(t, Qt::Key_F9);
    pagaComF8(t);
    EXPECT_EQ(valor("Select Count(*) From Comanda Where Status = 'F'"), "1");
    const QStringList d = diferencas(nova, retrato(tela()));
    EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
}

// A delivery order picked in the orders list over a sales screen open for
// a new delivery (its customer's box given way to the search by telephone)
// shows its customer at once (not after a trip to the payment panel) as the
// list shows it on a screen just opened: in the telephone frame where the
// list opens orders as deliveries, else in the customer's box. The fee stays
// as stored.
TEST_F(CargaEFim, ADeliveryOrderPickedInTheListOverAnOpenScreenShowsItsCustomerAtOnce)
{
    parametro(1, "S"); // tables and deliveries
    const struct {
        const char *listaDeEntregas;
        const char *telefone;
    } casos[] = {{"S", "3333 JOAO"}, {"N", " "}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.listaDeEntregas);
        cliDono2("ComandaDelivery", QString(c.listaDeEntregas));
        novaTela();
        FrmVendaTerminal &t = abreVenda(entrega);
        vende(t, "790", "1");
        t.txtProcura7->setText("3333");
        t.cmdBusca7_Click();
        const QString chave = t.txtIdComanda->Text();
        ASSERT_FALSE(chave.isEmpty());
        // The registry's fee changes after the order took its 5,00.
        executa("Update Cliente Set TaxaEntrega = 9 Where idCliente = 8");
        tecla(t, Qt::Key_F4);
        ASSERT_FALSE(t.txtProcura2->Visible());
        ASSERT_TRUE(escolheNaLista(chave));
        FrmVendaTerminal &l = tela();
        ASSERT_EQ(l.txtIdComanda->Text(), chave);
        EXPECT_EQ(l.txtCodigo7->Text() + " " + l.lblCliente->Caption(), c.telefone);
        EXPECT_TRUE(l.txtProcura2->Visible());
        EXPECT_EQ(l.txtProcura2->Text(), "JOAO");
        const QMap<QString, QString> sobre = retrato(l);
        novaTela();
        ASSERT_TRUE(escolheNaLista(chave));
        // In front, as the list shows it.
        forms::activate(&tela());
        const QStringList d = diferencas(retrato(tela()), sobre);
        EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
        EXPECT_EQ(
            valor("Select VALORFRETE || ' ' || IdCliente || ' ' || Total From Comanda Where idComanda = " + chave),
            "5.00 8 15.00");
        executa("Update Cliente Set TaxaEntrega = 5 Where idCliente = 8");
    }
}

// A line picked on a closed order, its quantity typed and Enter: the order
// takes no change, its line reversed or not. The cashier is told why,
// nothing is written, and the screen lets go of the line: it is the order as
// the orders list opens it, its item boxes empty.
TEST_F(CargaEFim, ALineChangeRefusedOnAClosedOrderSaysWhyAndLetsGoOfTheLine)
{
    FrmVendaTerminal &a = abreVenda();
    vende(a, "790", "1");
    vende(a, "1501", "2");
    const QString chave = a.txtIdComanda->Text();
    tecla(a, Qt::Key_F9);
    pagaComF8(a);
    ASSERT_TRUE(pedido(chave).startsWith("F N")) << pedido(chave).toStdString();
    const auto guardado = [&] {
        return pedido(chave) + " | " +
               valor("Select List(idItemProduto || ':' || Quantidade || ':' || SubTotal || ':' || "
                     "Coalesce(Extorno, 'N')) From (Select * From ComandaMovimentoDia Where idComanda = " +
                     chave + " Order By idItemComanda)");
    };
    const struct {
        const char *nome;
        bool reverte; // the line reversed with F7 first
        int linha;
    } casos[] = {{"a line kept", false, 1}, {"a reversed line", true, 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = daLista(chave);
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        if (c.reverte) {
            t.SelecionaLinhaVenda(4, c.linha);
            boxes.answer(forms::vbYes, "Extorna produto");
            tecla(t, Qt::Key_F7);
            ASSERT_TRUE(guardado().contains(":S")) << guardado().toStdString();
        }
        const QString antes = guardado();
        const QString numero = t.txtComandaDia->Caption().trimmed().isEmpty() ? chave : t.txtComandaDia->Caption();
        t.SelecionaLinhaVenda(4, c.linha);
        ASSERT_FALSE(t.txtidItemComanda->Text().isEmpty());
        const int n = int(mensagens().size());
        t.txtQuantidade->SetFocus();
        t.txtQuantidade->setText("3");
        forms::press(Qt::Key_Return);
        forms::processPosted();
        EXPECT_EQ(mensagens().mid(n),
                  QStringList{c.reverte ? QStringLiteral("Produto já extornado")
                                        : "O item não foi alterado: a Comanda " + numero +
                                              " está fechada. Para tirar um produto dela use Extornar (F7)."});
        EXPECT_EQ(guardado(), antes);
        const QMap<QString, QString> visto = retrato(t);
        const QStringList d = diferencas(pelaLista(chave), visto);
        EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
    }
}

// The customer's last items beside the telephone are read again after each
// command on his order: a line sold or deleted on the screen is listed as a
// screen just opened on the order (register 2's) lists it, each item once.
TEST_F(CargaEFim, TheCustomersLastItemsFollowEveryCommandOnHisOrder)
{
    const auto itens = [](FrmVendaTerminal &x) {
        QStringList r;
        for (int i = 0; i < x.cboUltimoPedido->ListCount(); ++i)
            r << x.cboUltimoPedido->List(i);
        return r.join(" / ") + " [" + x.cboUltimoPedido->Text() + "]";
    };
    FrmVendaTerminal &t = abreVenda();
    vende(t, "790", "1");
    t.txtProcura7->setText("3333");
    t.cmdBusca7_Click();
    const QString chave = t.txtIdComanda->Text();
    ASSERT_EQ(valor("Select IdCliente From Comanda Where idComanda = " + chave), "8");
    const struct {
        const char *nome;
        std::function<void()> faz;
    } comandos[] = {
        {"a line sold", [&] { vende(t, "1501", "2"); }},
        {"another line sold", [&] { vende(t, "789", "1"); }},
        {"a line deleted",
         [&] {
             t.SelecionaLinhaVenda(4, 1);
             boxes.answer(forms::vbYes, "Exclui produto");
             t.cmdExcluiReg_Click();
         }},
    };
    QString anterior = itens(t);
    for (const auto &c : comandos) {
        SCOPED_TRACE(c.nome);
        c.faz();
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        const QString visto = itens(t);
        QString novo;
        naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                     [&](FrmVendaTerminal &o) {
                         novo = itens(o);
                         o.txtIdComanda->setText(QString());
                     });
        EXPECT_EQ(visto, novo);
        EXPECT_NE(visto, anterior);
        anterior = visto;
    }
}

// The boxes of a screen's portrait that show the order's customer.
static QMap<QString, QString> soDoCliente(const QMap<QString, QString> &retrato)
{
    static const QStringList doCliente{"lblCliente", "lblEndereco", "txtChaveCliente", "txtCodigo7",    "txtProcura7",
                                       "txtCodigo2", "txtNome2",    "txtProcura2",     "txtTaxaEntrega"};
    QMap<QString, QString> s;
    for (const QString &c : doCliente)
        s.insert(c, retrato.value(c));
    return s;
}

// The order's customer is part of the order: after a command, the screen
// shows the customer the order stores (the customer's box and the telephone
// frame) as the orders list shows it on a screen just opened, whichever
// side changed it: a move to a table takes the customer off, the reload after
// another register acted empties the frame and fills it again, another
// register picks one. Nothing of the customer is written by showing him.
TEST_F(CargaEFim, TheScreenShowsTheCustomerTheOrderStoresAfterACommand)
{
    parametro(1, "S"); // tables and deliveries
    cliDono2("ComandaDelivery", QStringLiteral("S"));
    const auto pegaCliente = [](FrmVendaTerminal &x) {
        x.txtProcura7->setText("3333");
        x.cmdBusca7_Click();
    };
    const struct Caso {
        const char *nome;
        const char *cliente; // stored after the command
        std::function<void(FrmVendaTerminal &, const QString &)> comando;
    } casos[] = {
        {"moved to a table", "",
         [&](FrmVendaTerminal &t, const QString &) {
             pegaCliente(t);
             t.MudaClienteMesa = true;
             t.setidMesa(4);
         }},
        {"a line sold after register 2 sold on it", "8",
         [&](FrmVendaTerminal &t, const QString &chave) {
             pegaCliente(t);
             naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                          [&](FrmVendaTerminal &o) {
                              vende(o, "1501", "1");
                              o.txtIdComanda->setText(QString());
                          });
             vende(t, "1501", "1");
         }},
        {"a line sold after register 2 picked the customer", "8",
         [&](FrmVendaTerminal &t, const QString &chave) {
             naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                          [&](FrmVendaTerminal &o) {
                              pegaCliente(o);
                              o.txtIdComanda->setText(QString());
                          });
             vende(t, "1501", "1");
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        novaTela();
        FrmVendaTerminal &t = abreVenda(entrega);
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        ASSERT_FALSE(chave.isEmpty());
        c.comando(t, chave);
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        EXPECT_EQ(valor("Select Coalesce(IdCliente, '') From Comanda Where idComanda = " + chave), c.cliente);
        t.txtCodigo1->setText("1");
        const QMap<QString, QString> visto = soDoCliente(retrato(t));
        const QStringList d = diferencas(soDoCliente(pelaLista(chave, entrega)), visto);
        EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
    }
}

// The telephone search cut by a lost connection (back at once) before each
// of its statements, the reads of the search and the writes of the pick:
// the customer's boxes, the telephone among them, show what the order
// stores, as the order opened on a screen just opened shows them.
TEST_F(CargaEFim, ATelephoneSearchCutByALostConnectionLeavesTheCustomerAsStored)
{
    parametro(1, "S"); // tables and deliveries
    cliDono2("ComandaDelivery", QStringLiteral("S"));
    boxes.acknowledgeOkBoxes();
    bool cortou = true;
    for (int k = 1; cortou; ++k) {
        SCOPED_TRACE(k);
        novaTela();
        FrmVendaTerminal &t = abreVenda(entrega);
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        ASSERT_FALSE(chave.isEmpty());
        t.txtProcura7->setText("3333");
        cortou = false;
        gConexao.setStatementFaultHook([&, n = 0](const QString &) mutable {
            if (!cortou && ++n == k) {
                cortou = true;
                throw data::DbError(platform::data::testing::lostConnection());
            }
        });
        t.cmdBusca7_Click();
        gConexao.setStatementFaultHook({});
        EXPECT_FALSE(gConexao.inTransaction());
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        t.txtCodigo1->setText("1");
        const QMap<QString, QString> visto = soDoCliente(retrato(t));
        const QStringList d = diferencas(soDoCliente(pelaLista(chave, entrega)), visto);
        EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
    }
}

// The cashier erases the telephone of a part-paid order's delivery customer,
// key by key: the customer goes, the fee the order cannot lose stays (and he
// is told), and the focus stays in the telephone box, so that the next
// telephone typed is searched there, not taken for a product. A search on a
// cancelled order puts the box back as the order shows it.
TEST_F(CargaEFim, ErasingTheTelephoneKeepsTheFocusInItsBoxWhenTheFeeStays)
{
    parametro(1, "S");
    parametro(19, "S"); // part payments
    FrmVendaTerminal &t = abreVenda(entrega);
    vende(t, "790", "1");
    const QString chave = t.txtIdComanda->Text();
    t.txtProcura7->setText("3333");
    t.cmdBusca7_Click();
    ASSERT_EQ(valor("Select VALORFRETE || ' ' || IdCliente From Comanda Where idComanda = " + chave), "5.00 8");
    // 12,00 of 15,00 taken: without the fee it would owe -2,00.
    pagaParte(t, "12,00");
    ASSERT_EQ(pedido(chave), "P N 12.00 0.00");
    carregaNaTela(t, chave);
    ASSERT_EQ(t.lblCliente->Caption(), "JOAO");
    forms::activate(&t);
    t.txtProcura7->SetFocus();
    forms::processPosted();
    ASSERT_EQ(QApplication::focusWidget(), t.txtProcura7->widget());
    boxes.answer(forms::vbOK, "O cliente foi retirado, mas a taxa de entrega não foi alterada");
    forms::press(Qt::Key_End);
    for (int i = 0; i < 4; ++i)
        forms::press(Qt::Key_Backspace);
    forms::processPosted();
    EXPECT_EQ(valor("Select VALORFRETE || ' ' || Coalesce(IdCliente, '-') From Comanda Where idComanda = " + chave),
              "5.00 -");
    EXPECT_EQ(t.txtTaxaEntrega->Text(), "5,00");
    EXPECT_EQ(QApplication::focusWidget(), t.txtProcura7->widget());
    forms::type("3333");
    forms::processPosted();
    EXPECT_EQ(t.txtProcura7->Text(), "3333");
    EXPECT_EQ(t.txtProcura4->Text(), "");

    // Cancelled, an order takes no customer: the telephone typed goes.
    tecla(t, Qt::Key_F4);
    vende(t, "790", "1");
    const QString cancelada = t.txtIdComanda->Text();
    boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
    t.cmdCancelar_Click();
    carregaNaTela(t, cancelada);
    ASSERT_EQ(t.txtCancelado->Text(), "S");
    t.txtProcura7->setText("3333");
    t.cmdBusca7_Click();
    EXPECT_EQ(t.txtProcura7->Text(), "");
}

// A card's order of two lines in a shop that sells in sizes, the focus in
// the quantity box; register 2 receives it whole. F9 on register 1 tells it
// is closed and reads it again: the reload fills the item boxes line by line,
// and each line's price moves the focus out of the quantity box. No card is
// asked, no new sale starts halfway, and the grid holds the order's two
// lines as the orders list shows them.
TEST_F(CargaEFim, TheReloadOfACardsOrderAsksNoCardAndItsGridHoldsOnlyTheOrdersLines)
{
    executa("Update ProdutoEstoque Set TAMANHO_1 = 'PEQ', PRECO_1 = 20, TAMANHO_2 = 'MED', PRECO_2 = 30.5 "
            "Where idItemProduto = 1");
    executa("Update ProdutoEstoque Set PRECO_1 = VendaAtual Where PRECO_1 Is Null");
    executa("Update CliDono Set PRODUTO4PRECO = 'S'");
    // The size asked of the line sold: the first.
    boxes.onModal<Frm4Preco>([](Frm4Preco *f) { return escolheTamanho(f, Qt::Key_F2); });
    cartoes({"90"});
    FrmVendaTerminal &t = abreVenda(comCartoes);
    vende(t, "790", "2");
    vende(t, "789", "1");
    const QString chave = t.txtIdComanda->Text();
    ASSERT_FALSE(chave.isEmpty());
    naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                 [&](FrmVendaTerminal &o) {
                     tecla(o, Qt::Key_F9);
                     pagaComF8(o);
                 });
    ASSERT_EQ(pedido(chave).section(' ', 0, 0), "F");
    const int pedidos = cartoesPedidos;
    forms::activate(&t);
    t.txtQuantidade->SetFocus();
    tecla(t, Qt::Key_F9);
    EXPECT_EQ(cartoesPedidos, pedidos);
    ASSERT_EQ(t.txtIdComanda->Text(), chave);
    EXPECT_EQ(chavesDaGrade(t).count(',') + 1, 2) << chavesDaGrade(t).toStdString();
    const QString grade = retrato(t).value("GridVenda");
    EXPECT_EQ(pelaLista(chave, comCartoes).value("GridVenda"), grade);
}

// An order transferred into another keeps its lines' sequence: both orders'
// first lines are now the first. The one load shows lines of equal sequence
// in the order of their keys, whatever order the engine finds the rows in
// (the transfer rewrote one of them), so that every screen that loads the
// order shows its lines in one order.
TEST_F(CargaEFim, LinesOfEqualSequenceAreShownInTheOrderOfTheirKeys)
{
    executa("Insert Into Mesa (idMesa) Values (5)");
    FrmVendaTerminal &a = abreVenda(comMesas);
    vende(a, "790", "1");
    const QString origem = a.txtIdComanda->Text();
    novaTela();
    FrmVendaTerminal &b = abreVenda(comMesas);
    vende(b, "1501", "1");
    const QString destino = b.txtIdComanda->Text();
    novaTela();
    TransferenciaComanda::Transfere(origem, destino, " idMesa = 5");
    const QString porChave =
        valor("Select List(idItemComanda, ',') From (Select idItemComanda From ComandaMovimentoDia Where "
              "idComanda = " +
              destino + " Order By idItemComanda)");
    ASSERT_EQ(porChave.count(',') + 1, 2) << porChave.toStdString();
    FrmVendaTerminal &t = abreVenda(comMesas);
    carregaNaTela(t, destino);
    ASSERT_EQ(t.txtIdComanda->Text(), destino);
    EXPECT_EQ(chavesDaGrade(t), porChave);
}

// An order cancelled and shown on register 1; the register's closing then
// moves its lines to the history under new keys. F9 takes no payment for it:
// it says why and shows the order as stored, its grid holding the history's
// keys as a screen just opened on it, none of the keys the closing retired.
TEST_F(CargaEFim, F9OnACancelledOrderTellsWhyAndShowsTheLinesWhereTheClosingMovedThem)
{
    FrmVendaTerminal &t = abreVenda(comMesas);
    vende(t, "790", "3");
    const QString chave = t.txtIdComanda->Text();
    const QString numero = t.txtComandaDia->Caption();
    boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
    t.cmdCancelar_Click();
    ASSERT_EQ(pedido(chave).section(' ', 1, 1), "S");
    carregaNaTela(t, chave);
    ASSERT_EQ(t.txtIdComanda->Text(), chave);
    const QString antes = chavesDaGrade(t);
    fechaPelaTela();
    const QString depois =
        valor("Select Coalesce(List(idItemComanda, ','), '') From (Select idItemComanda From ComandaMovimento "
              "Where idComanda = " +
              chave + " Order By idItemComanda)");
    ASSERT_FALSE(depois.isEmpty());
    ASSERT_NE(depois, antes) << "the closing kept the lines' keys";
    tecla(t, Qt::Key_F9);
    EXPECT_TRUE(mensagens().contains("A Comanda " + numero + " está cancelada: não há o que receber."))
        << mensagens().join(" / ").toStdString();
    ASSERT_EQ(t.txtIdComanda->Text(), chave);
    EXPECT_EQ(chavesDaGrade(t), depois);
    comoPelaLista(t, chave);
}

// Two lines of one sequence and one content: the first line of an order and
// the copy "+" made of another order's first line, their keys on both sides
// of a new digit (9 and 11: as text, 11 comes first). The order is kept open
// on register 1's screen through the register's closing, which moves the
// lines to the history under new keys in the order of the old; the screen
// has not read the order since. A delete of the closed period's line is then
// refused, before the supervisor's login is asked, and the screen, taking the
// new keys each line its own, shows the grid as a screen just opened on the
// order from the list.
TEST_F(CargaEFim, LinesOfOneSequenceKeepTheirOwnKeysWhenTheClosingMovesThem)
{
    const auto gerador = [] {
        return valor("Select Gen_Id(GEN_ID_ComandaMovimentoDia, 0) From RDB$DATABASE").toLongLong();
    };
    const auto soNoves = [](qint64 n) { return QString::number(n).count('9') == QString::number(n).size(); };
    // An order's lines until the next line's key is all nines.
    {
        FrmVendaTerminal &f = abreVenda(comMesas);
        for (int i = 0; i < 120 && !soNoves(gerador() + 1); ++i)
            vende(f, "1501", "1");
        novaTela();
    }
    const auto pedidoDeUmaLinha = [&] {
        FrmVendaTerminal &n = abreVenda(comMesas);
        vende(n, "790", "2");
        const QPair<QString, QString> r{n.txtIdComanda->Text(), n.txtComandaDia->Caption()};
        novaTela();
        return r;
    };
    const QString destino = pedidoDeUmaLinha().first;
    const QString outro = pedidoDeUmaLinha().second;
    FrmVendaTerminal &t = abreVenda(comMesas);
    carregaNaTela(t, destino);
    ASSERT_EQ(t.txtIdComanda->Text(), destino);
    cartoes({outro});
    t.txtProcura4->SetFocus();
    forms::press(Qt::Key_Plus, {}, "+");
    forms::processPosted();
    const QString chaves =
        valor("Select List(idItemComanda, ',') From (Select idItemComanda From ComandaMovimentoDia Where "
              "idComanda = " +
              destino + " Order By idItemComanda)");
    const QString primeira = chaves.section(',', 0, 0), copia = chaves.section(',', 1, 1);
    ASSERT_TRUE(soNoves(primeira.toLongLong())) << chaves.toStdString();
    ASSERT_LT(copia, primeira) << "the two keys sort alike as numbers and as text: " << chaves.toStdString();
    ASSERT_EQ(chavesDaGrade(t), chaves);
    fechaPelaTela();
    const QString movidas =
        valor("Select Coalesce(List(idItemComanda, ','), '') From (Select idItemComanda From ComandaMovimento "
              "Where idComanda = " +
              destino + " Order By idItemComanda)");
    ASSERT_EQ(movidas.count(',') + 1, 2) << movidas.toStdString();
    forms::activate(&t);
    // The shop asks a supervisor's login for a delete: a closed period's
    // refusal comes before it.
    const int antes = int(mensagens().size());
    EXPECT_EQ(excluiComLogin(t, 1), 0);
    ASSERT_EQ(mensagens().mid(antes).filter("exclusão retroativa").size(), 1)
        << mensagens().mid(antes).join(" / ").toStdString();
    EXPECT_EQ(chavesDaGrade(t), movidas);
    comoPelaLista(t, destino);
}

// The shop asks a supervisor's login for a delete; register 1's closing moves
// the order's lines to the history while the login is open. The delete is
// refused as on an order of a closed period: the line stays in the history,
// and the screen is the order's as a screen just opened on it from the list.
TEST_F(CargaEFim, ADeleteIsRefusedWhenTheClosingMovesTheLinesDuringItsLogin)
{
    FrmVendaTerminal &t = abreVenda(comMesas);
    vende(t, "790", "2");
    vende(t, "1501", "1");
    const QString chave = t.txtIdComanda->Text();
    const int antes = int(mensagens().size());
    ASSERT_EQ(excluiComLogin(t, 1, [&] { fechaPelaTela(); }), 1);
    EXPECT_EQ(mensagens().mid(antes).filter("exclusão retroativa").size(), 1)
        << mensagens().mid(antes).join(" / ").toStdString();
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimento Where idComanda = " + chave), "2");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "0");
    comoPelaLista(t, chave);
}

// An order kept open on register 1's screen through the register's closing,
// the screen not having read it since: F2 refuses its cancel as a screen
// just opened on it does, and nothing is written.
TEST_F(CargaEFim, F2AfterTheClosingMovedTheLinesRefusesTheCancelAsAFreshScreenDoes)
{
    FrmVendaTerminal &t = abreVenda(comMesas);
    vende(t, "790", "2");
    const QString chave = t.txtIdComanda->Text();
    fechaPelaTela();
    ASSERT_EQ(valor("Select Count(*) From ComandaMovimento Where idComanda = " + chave), "1");
    forms::activate(&t);
    const int antes = int(mensagens().size());
    boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
    tecla(t, Qt::Key_F2);
    EXPECT_EQ(mensagens().mid(antes), (QStringList{"Tem certeza que deseja cancelar esta Venda",
                                                   "Comanda está Fechada, não pode fazer cancelamento retroativo "}));
    EXPECT_EQ(pedido(chave), "P N 0.00 0.00");
    EXPECT_EQ(valor("Select Extorno From ComandaMovimento Where idComanda = " + chave), "N");
    comoPelaLista(t, chave);
}

// A half-and-half pizza with one flavour, its frame open on register 1's
// screen, kept open through the register's closing, which moves the order's
// lines to the history; the screen has not read the order since. A second
// flavour is a new line as any other: it is taken where the lines are now,
// with the pizza's price and the order's total; the day's table takes
// nothing. A delete of the closed period's flavour is refused. A new pizza,
// whose line waits for its first flavour, is taken as well.
TEST_F(CargaEFim, AFlavourOnAnOrderKeptOpenThroughTheClosingIsTakenWhereItsLinesAre)
{
    FrmVendaTerminal &t = pizzaDeCalabresa();
    const QString chave = t.txtIdComanda->Text();
    ASSERT_FALSE(chave.isEmpty());
    fechaPelaTela();
    const auto linhas = [&](const QString &tabela) {
        return valor("Select Count(*) || ' ' || Coalesce(Sum(Quantidade), 0) From " + tabela +
                     " Where idLink Is Not Null And idComanda = " + chave);
    };
    ASSERT_EQ(linhas("ComandaMovimento"), "1 1.000");
    forms::activate(&t);
    const int antes = int(mensagens().size());
    detalhe(t, "1201", "Meio");
    EXPECT_EQ(mensagens().mid(antes), QStringList{});
    EXPECT_EQ(linhas("ComandaMovimento"), "2 1.000");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "0");
    EXPECT_EQ(valor("Select Meia From ComandaMovimento Where idLink Is Null And idComanda = " + chave), "S");
    // The order's total is its pizza's, as its lines price it.
    EXPECT_EQ(valor("Select '' || Total From Comanda Where idComanda = " + chave),
              valor("Select '' || Cast(Sum(SubTotal) As Numeric(15, 2)) From ComandaMovimento Where idLink Is Null "
                    "And idComanda = " +
                    chave));
    EXPECT_EQ(celula(t.GridGosto, 4, 2), "MUSSARELA");
    t.GridGosto->SetFocus();
    t.SelecionaLinhaSabor(1, 1);
    boxes.answer(forms::vbOK, "é de um período de caixa já fechado: não pode fazer exclusão retroativa.");
    t.ExcluiSabor();
    EXPECT_EQ(linhas("ComandaMovimento"), "2 1.000");
    // A new pizza, its line written with its first flavour, is taken there too.
    forms::click(t.cmdGosto);
    vende(t, "999", "1");
    ASSERT_TRUE(t.fraDetalhe->Visible());
    detalhe(t, "1301", "Meio");
    EXPECT_EQ(mensagens().mid(antes).filter("retroativa").size(), 1)
        << mensagens().mid(antes).join(" / ").toStdString();
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimento Where idLink Is Null And idComanda = " + chave), "2");
    EXPECT_EQ(linhas("ComandaMovimento"), "3 2.000");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "0");
    EXPECT_EQ(valor("Select '' || Total From Comanda Where idComanda = " + chave),
              valor("Select '' || Cast(Sum(SubTotal) As Numeric(15, 2)) From ComandaMovimento Where idLink Is Null "
                    "And idComanda = " +
                    chave));
    // The frame closed, the grid and the total are the order's as the list opens it.
    forms::click(t.cmdGosto);
    const QMap<QString, QString> visto = retrato(t);
    const QMap<QString, QString> lista = pelaLista(chave);
    for (const char *controle : {"GridVenda", "lblTotal"})
        EXPECT_EQ(visto.value(controle), lista.value(controle)) << controle;
}

// The same pizza's order paid and closed on its day; register 1's closing
// moves it to the history. Opened from the list the next morning, its pizza
// takes no flavour: the order of a closed period that was settled takes no
// line, a flavour as any other, and nothing is written into either table.
TEST_F(CargaEFim, AFlavourIsRefusedOnAPaidOrderOfAClosedPeriod)
{
    FrmVendaTerminal &t = pizzaDeCalabresa();
    const QString chave = t.txtIdComanda->Text();
    ASSERT_FALSE(chave.isEmpty());
    tecla(t, Qt::Key_F9);
    pagaComF8(t);
    ASSERT_EQ(valor("Select Status From Comanda Where idComanda = " + chave), "F");
    fechaPelaTela();
    ASSERT_EQ(valor("Select Count(*) From ComandaMovimento Where idComanda = " + chave), "2");
    FrmVendaTerminal &o = daLista(chave);
    ASSERT_EQ(o.txtIdComanda->Text(), chave);
    forms::activate(&o);
    o.SelecionaLinhaVenda(4, 1);
    ASSERT_EQ(o.txtCodigo4->Text(), "999");
    o.cmdGosto_Click();
    ASSERT_TRUE(o.fraDetalhe->Visible());
    boxes.answer(forms::vbOK, "Comanda está Fechada, não pode fazer vendas retroativa ");
    detalhe(o, "1201", "Meio");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimento Where idComanda = " + chave), "2");
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), "0");
    EXPECT_EQ(o.txtProcura8->Text(), "");
    EXPECT_EQ(o.lblProduto8->Caption(), "");
}

// A table's order may carry a customer: one picked by telephone for a new
// sale on a table before its first line keeps both. However another register
// opens it (the tables map, the list over another order, the list in front
// of the screen, the reload after the other register sold on it), at a
// counter or at a delivery register, its screen shows the customer and his
// last items as the orders list shows the order on a screen just opened, and
// showing him writes nothing: the customer and his fee stay stored.
TEST_F(CargaEFim, ATablesOrderWithACustomerShowsHimHoweverItIsOpened)
{
    parametro(1, "S"); // tables and deliveries
    cliDono2("ComandaDelivery", QStringLiteral("S"));
    // JOAO's earlier order, for his last items.
    FrmVendaTerminal &antes = abreVenda(entrega);
    vende(antes, "789", "1");
    antes.txtProcura7->setText("3333");
    antes.cmdBusca7_Click();
    ASSERT_EQ(valor("Select IdCliente From Comanda Where idComanda = " + antes.txtIdComanda->Text()), "8");
    novaTela();
    // Table 4's order: the table picked on the map, JOAO by telephone, then a line.
    FrmVendaTerminal &a = abreVenda(entrega);
    mesa4(a);
    a.txtProcura7->setText("3333");
    a.cmdBusca7_Click();
    vende(a, "790", "1");
    const QString chave = a.txtIdComanda->Text();
    ASSERT_FALSE(chave.isEmpty());
    const auto guardado = [&] {
        return valor("Select Coalesce(idMesa, '') From Comanda Where idComanda = " + chave) + " " +
               clienteGravado(chave);
    };
    const QString comoFoiGravado = guardado();
    ASSERT_EQ(comoFoiGravado, "4 8 5.00 15.00");
    novaTela();

    const struct Modo {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> modo;
    } modos[] = {{"at the counter", comMesas}, {"at a delivery register", entrega}};
    const struct Caminho {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> carrega;
    } caminhos[] = {
        {"the tables map", [&](FrmVendaTerminal &t) { mesa4(t); }},
        {"the list over another order",
         [&](FrmVendaTerminal &t) {
             vende(t, "1501", "1");
             carregaNaTela(t, chave);
         }},
        {"the orders list in front of the open screen",
         [&](FrmVendaTerminal &t) {
             vende(t, "1501", "1");
             EXPECT_TRUE(escolheNaLista(chave));
             forms::processPosted();
             forms::Default<FrmVendaConsulta>().cmdSair_Click();
         }},
        {"the reload after another register sold on it",
         [&](FrmVendaTerminal &t) {
             mesa4(t);
             naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                          [&](FrmVendaTerminal &o) {
                              vende(o, "1501", "1");
                              o.txtIdComanda->setText(QString());
                          });
             vende(t, "1501", "1");
         }},
    };
    for (const Modo &m : modos)
        for (const Caminho &c : caminhos) {
            SCOPED_TRACE(std::string(m.nome) + ", " + c.nome);
            novaTela();
            FrmVendaTerminal &t = abreVenda(m.modo);
            c.carrega(t);
            ASSERT_EQ(t.txtIdComanda->Text(), chave);
            ASSERT_EQ(guardado().section(' ', 0, 2), "4 8 5.00");
            t.txtCodigo1->setText("1");
            EXPECT_EQ(t.txtNome2->Text(), "JOAO");
            EXPECT_GT(t.cboUltimoPedido->ListCount(), 0);
            // Against a screen just opened in the mode the register is in now
            // (the list opens its orders as deliveries); whether the telephone
            // frame or the customer search is in front is the register's.
            const QString entregas = t.Delivery21, cartoes = t.PedidoAutoManu, venda = t.TipoVenda;
            const QMap<QString, QString> visto = retrato(t, false);
            const QMap<QString, QString> esperado = pelaLista(
                chave,
                [&](FrmVendaTerminal &n) {
                    n.Delivery21 = entregas;
                    n.PedidoAutoManu = cartoes;
                    n.TipoVenda = venda;
                    n.TrabalhaMesa = "S";
                },
                false);
            const QStringList d = diferencas(esperado, visto);
            EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();
        }
}

// "+" at a delivery register joins another order into the one on the
// screen, whose customer was found by telephone: the order keeps him and his
// fee, and the screen shows them as the orders list shows the order.
TEST_F(CargaEFim, AJoinAtADeliveryRegisterKeepsTheOrdersCustomerAndHisFee)
{
    parametro(1, "S"); // tables and deliveries
    cliDono2("ComandaDelivery", QStringLiteral("S"));
    const QString outro = vendaNoCaixa2("789", "2").second;
    FrmVendaTerminal &t = abreVenda(entrega);
    vende(t, "790", "1");
    t.txtProcura7->setText("3333");
    t.cmdBusca7_Click();
    const QString chave = t.txtIdComanda->Text();
    const auto guardado = [&] { return clienteGravado(chave); };
    ASSERT_EQ(guardado(), "8 5.00 15.00");
    cartoes({outro});
    t.txtProcura4->SetFocus();
    forms::press(Qt::Key_Plus, {}, "+");
    forms::processPosted();
    ASSERT_EQ(t.txtIdComanda->Text(), chave);
    EXPECT_EQ(guardado(), "8 5.00 20.00");
    comoPelaLista(t, chave, entrega, false);
}

// A card's order with a customer, opened by its card typed (F1) on another
// register's screen with another order on it, at a card counter or at a
// card register that also delivers: the customer and his last items are
// shown as the orders list shows the order, and nothing of him is written.
TEST_F(CargaEFim, ACardsOrderWithACustomerShowsHimWhenItsCardIsTyped)
{
    parametro(1, "S"); // tables and deliveries
    cliDono2("ComandaDelivery", QStringLiteral("S"));
    cartoes({"90"});
    FrmVendaTerminal &a = abreVenda(comCartoes);
    vende(a, "790", "1");
    a.txtProcura2->setText("8");
    a.cmdBusca2_Click();
    const QString chave = a.txtIdComanda->Text();
    const auto guardado = [&] { return clienteGravado(chave); };
    const QString comoFoiGravado = guardado();
    ASSERT_TRUE(comoFoiGravado.startsWith("8 ")) << comoFoiGravado.toStdString();
    const struct {
        const char *nome;
        std::function<void(FrmVendaTerminal &)> modo;
    } modos[] = {{"a card counter", comCartoes}, {"a card register that delivers", [](FrmVendaTerminal &x) {
                                                      comCartoes(x);
                                                      x.Delivery21 = "S";
                                                  }}};
    for (const auto &m : modos) {
        SCOPED_TRACE(m.nome);
        novaTela();
        cartoes({"91"});
        FrmVendaTerminal &t = abreVenda(m.modo);
        vende(t, "789", "1");
        cartoes({"90"});
        tecla(t, Qt::Key_F1);
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        ASSERT_EQ(guardado(), comoFoiGravado);
        EXPECT_EQ(t.txtNome2->Text(), "JOAO");
        EXPECT_GT(t.cboUltimoPedido->ListCount(), 0);
        comoPelaLista(t, chave, m.modo, false);
    }
}

// "Manter Comanda Aberta" is the cashier's choice for the order on the screen:
// ticked for a payment that F8 refuses, it stays on that order when the panel
// is left (the rest of the screen as the orders list shows the order), and
// the next F8 pays the order and keeps it open as chosen.
TEST_F(CargaEFim, KeepOpenTickedForARefusedPaymentStaysWithTheOrderOnTheScreen)
{
    parametro(19, "S"); // part payments, and what is owed shown
    FrmVendaTerminal &t = abreVenda();
    vende(t, "790", "1");
    const QString chave = t.txtIdComanda->Text();
    const QString numero = t.txtComandaDia->Caption();
    tecla(t, Qt::Key_F9);
    ASSERT_TRUE(t.pnlFechar->Visible());
    forms::click(t.chkMaterComanda->widget());
    forms::processPosted();
    ASSERT_EQ(t.chkMaterComanda->Value(), 1);
    // 10,00 handed over typed in the cash line, then 1,00 off typed, and F8
    // with the focus still in the discount box.
    const auto digita = [](forms::TextBox *caixa, const QString &texto) {
        for (int vez = 0; vez < 3 && forms::Screen::ActiveControl() != caixa; ++vez)
            caixa->SetFocus();
        ASSERT_EQ(forms::Screen::ActiveControl(), caixa);
        caixa->setSelStart(0);
        caixa->setSelLength(int(caixa->Text().size()));
        forms::type(texto);
        forms::processPosted();
    };
    t.cboFormaPagto[0]->setListIndex(kDinheiro);
    digita(t.txtcxMoedaRec[0], "10,00");
    digita(t.txtcxValorDesconto, "1,00");
    const int antes = int(mensagens().size());
    forms::press(Qt::Key_F8);
    forms::processPosted();
    const QStringList ditas = mensagens().mid(antes);
    ASSERT_EQ(ditas.size(), 1) << ditas.join(" / ").toStdString();
    EXPECT_TRUE(ditas[0].startsWith("A Comanda " + numero + " não foi fechada")) << ditas[0].toStdString();
    // Nothing paid; the discount confirmed is the order's.
    EXPECT_EQ(pedido(chave), "P N 0.00 1.00");
    tecla(t, Qt::Key_F12);
    EXPECT_EQ(t.chkMaterComanda->Value(), 1);

    QMap<QString, QString> esperado;
    naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, chave); },
                 [&](FrmVendaTerminal &o) { esperado = retrato(o, false); });
    forms::activate(&t);
    QMap<QString, QString> visto = retrato(t, false);
    EXPECT_TRUE(esperado.value("chkMaterComanda").contains("marcado=0"));
    visto["chkMaterComanda"].replace("marcado=1", "marcado=0");
    const QStringList d = diferencas(esperado, visto);
    EXPECT_TRUE(d.isEmpty()) << d.join("\n").toStdString();

    tecla(t, Qt::Key_F9);
    pagaComF8(t);
    EXPECT_EQ(pedido(chave), "P N 9.00 1.00");
}

// The back office moves a card's order to another card while a register has
// it on its sales screen. The register's next command finds the order
// changed: nothing is written, and the screen shows the order as stored, on
// its new card, as the orders list opens it.
TEST_F(CargaEFim, AnOrderMovedToAnotherCardInTheBackOfficeIsShownOnItsNewCard)
{
    enum class Comando { Painel, Linha, Exclusao };
    const struct {
        const char *nome;
        Comando comando;
        const char *linhas; // the order's lines after the command
    } casos[] = {
        {"F9", Comando::Painel, "1"},
        {"a line sold", Comando::Linha, "2"},
        {"a delete", Comando::Exclusao, "1"},
    };
    int ficha = 60;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString origem = QString::number(++ficha);
        const QString destino = QString::number(++ficha);
        novaTela();
        cartoes({origem});
        FrmVendaTerminal &t = abreVenda(comCartoes);
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        ASSERT_FALSE(chave.isEmpty());
        ASSERT_EQ(t.txtComandaFicha->Caption(), origem);
        // The back office's "Transferência de Comanda", typed as its user does.
        FrmTransfereComanda &f = forms::Default<FrmTransfereComanda>();
        f.setTipoTransferencia(QStringLiteral("Comanda"));
        terminal_teste::mostra(f);
        f.lblMesaOrigem->setText(origem);
        f.lblMesaDestino->setText(destino);
        forms::click(f.cmdConfirmar->widget());
        forms::processPosted();
        if (f.isLoaded())
            f.Unload();
        ASSERT_TRUE(mensagens().contains("Comanda Transferida")) << mensagens().join(" / ").toStdString();
        ASSERT_EQ(valor("Select ComandaFicha From Comanda Where idComanda = " + chave), destino);
        forms::activate(&t);
        switch (c.comando) {
        case Comando::Painel:
            // The panel opens on the order as stored.
            tecla(t, Qt::Key_F9);
            EXPECT_TRUE(t.pnlFechar->Visible());
            break;
        case Comando::Linha:
            vende(t, "789", "1");
            break;
        case Comando::Exclusao:
            t.SelecionaLinhaVenda(4, 1);
            ASSERT_FALSE(t.txtidItemComanda->Text().isEmpty());
            boxes.answer(forms::vbYes, "Exclui produto");
            t.cmdExcluiReg_Click();
            break;
        }
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia Where idComanda = " + chave), c.linhas);
        ASSERT_EQ(t.txtIdComanda->Text(), chave);
        EXPECT_EQ(t.txtComandaFicha->Caption(), destino);
        if (c.comando != Comando::Painel)
            comoPelaLista(t, chave, comCartoes);
    }
}
