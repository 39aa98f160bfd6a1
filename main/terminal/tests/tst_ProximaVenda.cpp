// The sale after an order leaves the screen: whatever ended it (a close, a
// cancel, F2, its last line deleted, a merge on the other register, a "+"
// join, a transfer, "Enviar Caixa", an order loaded and left), the next sale
// on the same screen, by the register's seller, is
// stored and charged as the same sale on a screen just opened. The order
// that leaves carries everything a screen may keep: a delivery customer with
// a fee, a discount, the service ticked, or a table. Both registers are sales
// screens driven by their handlers and keys.
#include "main/comanda/FrmTransfereComanda.h"
#include "main/comanda/frmMesa.h"
#include "main/terminal/tests/Balcao.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/forms/Screen.h"
#include "platform/forms/testing/FormDriver.h"

#include <QTest>

namespace {

class ProximaVenda : public pagamento::Tela {
protected:
    void SetUp() override
    {
        pagamento::Tela::SetUp();
        segundoCaixa();
        executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, TaxaEntrega, Ativo) Values (8, 'JOAO', '3333', 5, "
                "'S')");
        executa("Insert Into Mesa (idMesa) Values (4)");
        parametro(9, "S"); // the service box
        executa("Update CliDono Set PorcGarcom = 10");
    }
    void TearDown() override
    {
        gCaixa = 1;
        pagamento::Tela::TearDown();
    }

    // The screens of the table: at the counter with tables, or with comanda
    // cards (each opening asks the card, each new sale the next one).
    static void comMesas(FrmVendaTerminal &t) { t.TrabalhaMesa = "S"; }
    static void comCartoes(FrmVendaTerminal &t)
    {
        t.PedidoAutoManu = "M";
        t.CriaComandaBalcao = "S";
    }

    void f9(FrmVendaTerminal &t)
    {
        forms::activate(&t);
        forms::press(Qt::Key_F9);
        forms::processPosted();
    }
    void f12(FrmVendaTerminal &t)
    {
        forms::activate(&t);
        forms::press(Qt::Key_F12);
        forms::processPosted();
    }
    // The delivery customer found by telephone: his fee of 5,00 comes with him.
    static void clienteEntrega(FrmVendaTerminal &t)
    {
        t.txtProcura7->setText("3333");
        t.cmdBusca7_Click();
    }
    // The table map's table 4 chosen for the sale.
    static void mesa4(FrmVendaTerminal &t)
    {
        forms::click(t.cmdMesa);
        forms::Default<frmMesa>().Mesa_Click(4);
        forms::activate(&t);
    }
    // An order with everything a screen may keep of it: a line of 10,00; the
    // delivery customer and his fee, or table 4 and a fee typed; in the panel
    // the service ticked and 2,00 off.
    void pedidoCheio(FrmVendaTerminal &t, bool naMesa)
    {
        if (naMesa)
            mesa4(t);
        vende(t, "790", "1");
        if (naMesa) {
            t.txtTaxaEntrega->setText("5,00");
            t.txtTaxaEntrega_LostFocus();
        } else {
            clienteEntrega(t);
        }
        f9(t);
        ASSERT_TRUE(t.pnlFechar->Visible());
        forms::click(t.cmdGarcom);
        t.txtcxValorDesconto->setText("2,00");
        t.txtcxValorDesconto_LostFocus();
        f12(t);
    }
    // Another register's new sale of one line, on a screen of its own; faz
    // acts on it there.
    void caixa2(const std::function<void(FrmVendaTerminal &)> &modo, const std::function<void(FrmVendaTerminal &)> &faz)
    {
        naOutraCaixa(
            [&](FrmVendaTerminal &outra) {
                balcao::prepara(outra);
                if (modo)
                    modo(outra);
                outra.setTipo("N");
                forms::showActive(outra);
                primeiroTique(outra);
            },
            faz);
    }
    // The next sale, one line of 10,00: the order as stored (total, fee,
    // discount, service, table, customer), the total shown, and what the
    // panel asks.
    QString proximaVenda(FrmVendaTerminal &t, const QString &anterior)
    {
        EXPECT_TRUE(t.txtIdComanda->Text().isEmpty());
        // The register's seller sells the next order too.
        EXPECT_EQ(t.txtCodigo1->Text(), "1");
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        EXPECT_FALSE(chave.isEmpty());
        EXPECT_NE(chave, anterior);
        const QString gravado =
            valor("Select Total || ' frete ' || Coalesce(VALORFRETE, 0) || ' desconto ' || Coalesce(TotalDesconto, "
                  "0) || ' servico ' || Coalesce(VALORGARCOM, 0) || ' mesa ' || Coalesce(idMesa, 0) || ' cliente ' "
                  "|| Coalesce(IdCliente, 0) || ' pago ' || Coalesce(TotalPago, 0) From Comanda Where idComanda = " +
                  chave);
        const QString rotulo = t.lblTotal->Caption();
        f9(t);
        const QString painel = t.lblcxValorCobrado->Text();
        f12(t);
        return gravado + " | total " + rotulo + " | painel " + painel;
    }
    // The same sale on a screen just opened in that mode.
    QString naTelaNova(const std::function<void(FrmVendaTerminal &)> &modo, const QStringList &cartao)
    {
        novaTela();
        cartoes(cartao);
        FrmVendaTerminal &t = abreVenda(modo);
        const QString r = proximaVenda(t, QString());
        novaTela();
        return r;
    }
};

} // namespace

TEST_F(ProximaVenda, TheSaleAfterAnyWayAnOrderLeavesTheScreenIsTheSaleOfAScreenJustOpened)
{
    const QString balcao = naTelaNova(comMesas, {});
    const QString cartao = naTelaNova(comCartoes, {"90"});
    ASSERT_TRUE(balcao.endsWith(" | total 10,00 | painel 10,00")) << balcao.toStdString();
    ASSERT_EQ(cartao, balcao);

    struct Caso {
        const char *nome;
        bool cartoes; // the screen works with comanda cards
        bool naMesa;  // the order that leaves is table 4's
        // Ends the order on t (its key and daily number given); the screen
        // then starts the next sale.
        std::function<void(FrmVendaTerminal &, const QString &, const QString &)> fim;
    };
    int ficha = 10;
    const auto fecha = [&](FrmVendaTerminal &t, const QString &, const QString &) {
        f9(t);
        pagaComF8(t);
    };
    // Opened on a new screen, as the orders list opens it, then F4.
    const auto carregadaEDeixada = [&](FrmVendaTerminal &, const QString &chave, const QString &) {
        novaTela();
        FrmVendaTerminal &n = abreVenda(comMesas);
        carregaNaTela(n, chave);
        forms::press(Qt::Key_F4);
        forms::processPosted();
    };
    const std::vector<Caso> casos{
        {"closed", false, false, fecha},
        {"closed, a table's", false, true, fecha},
        {"cancelled", false, true,
         [&](FrmVendaTerminal &t, const QString &, const QString &) {
             boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
             t.cmdCancelar_Click();
         }},
        {"F2", false, false,
         [&](FrmVendaTerminal &t, const QString &, const QString &) {
             boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
             forms::press(Qt::Key_F2);
             forms::processPosted();
         }},
        {"its last line deleted", false, true,
         [&](FrmVendaTerminal &t, const QString &, const QString &) {
             t.SelecionaLinhaVenda(4, 1);
             boxes.answer(forms::vbYes, "Exclui produto");
             forms::click(t.cmdExcluiReg);
             forms::processPosted();
         }},
        {"merged into an order of the other register", false, true,
         [&](FrmVendaTerminal &t, const QString &, const QString &numero) {
             caixa2({}, [&](FrmVendaTerminal &o) {
                 vende(o, "789", "2");
                 cartoes({numero});
                 o.txtProcura4->SetFocus();
                 forms::press(Qt::Key_Plus, {}, "+");
                 forms::processPosted();
             });
             // The cashier's next command finds it gone; the screen starts a new sale.
             const int antes = int(mensagens().size());
             f9(t);
             EXPECT_EQ(mensagens().mid(antes).filter("transferida").size(), 1)
                 << mensagens().mid(antes).join(" / ").toStdString();
         }},
        {"joined another order with a fee by +, then F4", false, true,
         [&](FrmVendaTerminal &t, const QString &, const QString &) {
             QString outro;
             caixa2({}, [&](FrmVendaTerminal &o) {
                 vende(o, "789", "2");
                 o.txtTaxaEntrega->setText("5,00");
                 o.txtTaxaEntrega_LostFocus();
                 outro = o.txtComandaDia->Caption();
             });
             cartoes({outro});
             t.txtProcura4->SetFocus();
             forms::press(Qt::Key_Plus, {}, "+");
             forms::processPosted();
             forms::press(Qt::Key_F4);
             forms::processPosted();
         }},
        {"transferred to another card", true, false,
         [&](FrmVendaTerminal &t, const QString &, const QString &) {
             const QString destino = QString::number(++ficha);
             caixa2(comCartoes, [&](FrmVendaTerminal &o) { vende(o, "789", "2"); });
             boxes.onModal<FrmTransfereComanda>([&](FrmTransfereComanda *f) {
                 f->lblMesaOrigem->setText(QString::number(ficha - 1));
                 f->lblMesaDestino->setText(destino);
                 f->cmdConfirmar_Click();
                 return 0;
             });
             cartoes({QString::number(++ficha)});
             t.cmdTransferir_Click();
         }},
        {"sent to the cashier", false, false,
         [&](FrmVendaTerminal &t, const QString &chave, const QString &) {
             boxes.answer(forms::vbYes, "Confirma Venda");
             t.CmdEnviarCaixa_Click();
             EXPECT_EQ(valor("Select Status From Comanda Where idComanda = " + chave), "C");
         }},
        {"loaded and left", false, false, carregadaEDeixada},
        {"loaded and left, a table's", false, true, carregadaEDeixada},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        novaTela();
        if (c.cartoes) {
            // The card of the order that leaves, and the card of the other register's order.
            cartoes({QString::number(++ficha), QString::number(ficha + 1)});
        }
        FrmVendaTerminal &t = abreVenda(c.cartoes ? comCartoes : comMesas);
        pedidoCheio(t, c.naMesa);
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption();
        ASSERT_FALSE(chave.isEmpty());
        ASSERT_EQ(valor("Select VALORFRETE || ' ' || TotalDesconto From Comanda Where idComanda = " + chave),
                  "5.00 2.00");
        c.fim(t, chave, numero);
        FrmVendaTerminal &depois = tela();
        EXPECT_EQ(proximaVenda(depois, chave), c.cartoes ? cartao : balcao);
    }
    novaTela();
}

// A delivery customer picked for an order of 10,00: his fee of 5,00 is on
// the total shown and stored at once.
TEST_F(ProximaVenda, ADeliveryCustomersFeeIsOnTheTotalAtOnce)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "790", "1");
    ASSERT_EQ(t.lblTotal->Caption(), "10,00");
    clienteEntrega(t);
    EXPECT_EQ(t.lblTotal->Caption(), "15,00");
    EXPECT_EQ(valor("Select Total || ' ' || VALORFRETE || ' ' || IdCliente From Comanda Where idComanda = " +
                    t.txtIdComanda->Text()),
              "15.00 5.00 8");
    f9(t);
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "15,00");
    f12(t);
    novaTela();
}

// A reversal on a paid order: the register that reversed shows what is
// stored as paid at once, as the other register does when it opens it.
TEST_F(ProximaVenda, AfterAReversalBothRegistersShowTheStoredTotalPaid)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "790", "1");
    vende(t, "789", "2");
    const QString chave = t.txtIdComanda->Text();
    f9(t);
    pagaComF8(t);
    ASSERT_EQ(valor("Select Status From Comanda Where idComanda = " + chave), "F");
    carregaNaTela(t, chave);
    ASSERT_EQ(t.TotalPago->Caption(), "15,00");
    t.SelecionaLinhaVenda(4, 2);
    boxes.answer(forms::vbYes, "Extorna produto");
    t.cmdExtornar_Click();
    ASSERT_EQ(valor("Select TotalPago From Comanda Where idComanda = " + chave).toDouble(), 10.0);
    EXPECT_EQ(t.TotalPago->Caption(), "10,00");
    QString naOutra;
    caixa2({}, [&](FrmVendaTerminal &o) {
        carregaNaTela(o, chave);
        naOutra = o.TotalPago->Caption();
        o.txtIdComanda->setText(QString());
    });
    EXPECT_EQ(naOutra, t.TotalPago->Caption());
    novaTela();
}
