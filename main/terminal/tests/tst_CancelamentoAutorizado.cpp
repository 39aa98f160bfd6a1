// Cancelling an order asks for the supervisor the shop asks for, whichever
// way it is asked: F2, the Cancel button or F11, on an open order and on one
// paid at the panel. Nobody authorising, nothing moves; a quote abandoned
// with F2 asks nobody.
#include "main/terminal/tests/Supervisor.h"

namespace {

enum class Pedido { Aberto, Pago };
enum class Comando { F2, Botao, F11 };

class CancelamentoAutorizado : public supervisor::Tela {
protected:
    void SetUp() override
    {
        supervisor::Tela::SetUp();
        executa("Update CliDono Set QuantCaixa = 1, LoginUsuario = 'S', BaixaLoginUsuario = 'S'");
    }
    // One unit of PO DE CAFE (10,00), paid in cash at the panel (F9, F8) when
    // asked, on the screen again as the open-orders list reopens it.
    FrmVendaTerminal &pedido(Pedido p)
    {
        novaTela();
        FrmVendaTerminal &t = vendaDe(1);
        const QString chave = t.txtIdComanda->Text();
        if (p == Pedido::Pago) {
            forms::press(Qt::Key_F9);
            forms::processPosted();
            linha(t, 0, kDinheiro, t.lblcxValorCobrado->Text());
            forms::press(Qt::Key_F8);
            forms::processPosted();
            EXPECT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave), "F 10.00");
            t.txtIdComanda->setText(chave);
            recarrega(t);
        }
        return t;
    }
    // The command asked for the order on the screen, its question answered
    // Yes; the question's text.
    QString cancela(FrmVendaTerminal &t, Comando c)
    {
        // F2 abandons a quote; an order it cancels with the cancel's own question.
        const QString pergunta = c == Comando::F2 && t.txtOrcamento->Text() == "S"
                                     ? QStringLiteral("Abondona o Orcamento")
                                     : QStringLiteral("Tem certeza que deseja cancelar esta Venda");
        boxes.answer(forms::vbYes, pergunta);
        if (c == Comando::Botao)
            forms::click(t.cmdCancelar);
        else
            forms::press(c == Comando::F2 ? Qt::Key_F2 : Qt::Key_F11);
        forms::processPosted();
        return pergunta;
    }
    // The order, the stock of PO DE CAFE, the drawer's rows and the log of cancelled sales.
    static QString estado(const QString &chave)
    {
        return valor(
            "Select Cancelado || ' ' || Coalesce(TotalPago, 0) || ' / ' || (Select EstoqueAtual From ProdutoEstoque "
            "Where idItemProduto = 2) || ' / ' || (Select Coalesce(List(TipoMovimento || ' ' || ValorCobrado), '-') "
            "From Caixa) || ' / ' || (Select Count(*) From VendaCancelada) From Comanda Where idComanda = " +
            chave);
    }

};

} // namespace

TEST_F(CancelamentoAutorizado, NoKeyNorButtonCancelsWithoutTheSupervisorTheShopAsksFor)
{
    const struct {
        const char *nome;
        Pedido pedido;
        Comando comando;
        const char *estado;
    } casos[] = {
        {"open, F2", Pedido::Aberto, Comando::F2, "N 0.00 / 99.0000 / - / 0"},
        {"open, Cancel button", Pedido::Aberto, Comando::Botao, "N 0.00 / 99.0000 / - / 0"},
        {"open, F11", Pedido::Aberto, Comando::F11, "N 0.00 / 99.0000 / - / 0"},
        {"paid, F2", Pedido::Pago, Comando::F2, "N 10.00 / 99.0000 / E 10.00 / 0"},
        {"paid, Cancel button", Pedido::Pago, Comando::Botao, "N 10.00 / 99.0000 / E 10.00 / 0"},
        {"paid, F11", Pedido::Pago, Comando::F11, "N 10.00 / 99.0000 / E 10.00 / 0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        executa("Delete From Caixa");
        executa("Update ProdutoEstoque Set EstoqueAtual = 100");
        FrmVendaTerminal &t = pedido(c.pedido);
        const QString chave = t.txtIdComanda->Text();
        ASSERT_EQ(estado(chave), c.estado);
        pedidas = 0;
        const qsizetype antes = mensagens().size();
        const QString pergunta = cancela(t, c.comando);
        EXPECT_EQ(pedidas, 1);
        EXPECT_EQ(estado(chave), c.estado);
        // The question alone: nobody in the box ends the command without a word.
        EXPECT_EQ(mensagens().mid(antes), QStringList(pergunta));
        // The order stays on the screen.
        EXPECT_EQ(t.txtIdComanda->Text(), chave);
        EXPECT_FALSE(gConexao.inTransaction());
    }
}

TEST_F(CancelamentoAutorizado, F2CancelsOnceTheSupervisorAuthorisesAndAQuoteAsksNobody)
{
    // The paid order: its stock back and its 10,00 out of the drawer.
    FrmVendaTerminal &t = pedido(Pedido::Pago);
    QString chave = t.txtIdComanda->Text();
    autoriza = true;
    cancela(t, Comando::F2);
    EXPECT_EQ(pedidas, 1);
    EXPECT_EQ(estado(chave), "S 0.00 / 100.0000 / E 10.00,S 10.00 / 1");
    EXPECT_EQ(t.txtIdComanda->Text(), "");

    // The next sale goes on as usual, its seller given again (F2 empties the box).
    const qsizetype antes = mensagens().size();
    t.txtProcura1->setText("1");
    t.cmdBusca1_Click();
    vende(t, "790", "2");
    EXPECT_EQ(mensagens().mid(antes), QStringList());
    EXPECT_NE(t.txtIdComanda->Text(), chave);
    EXPECT_EQ(valor("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 2"), "98");

    // A quote is abandoned without the supervisor, and gives no stock back.
    chave = t.txtIdComanda->Text();
    // No screen of the system makes a quote: it arrives from outside the sales screen, stored as it comes.
    executa("Update Comanda Set Cancelado = 'O' Where idComanda = " + chave);
    recarrega(t);
    ASSERT_EQ(t.txtOrcamento->Text(), "S");
    cancela(t, Comando::F2);
    EXPECT_EQ(pedidas, 1);
    EXPECT_EQ(valor("Select Cancelado From Comanda Where idComanda = " + chave), "S");
    EXPECT_EQ(valor("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 2"), "98");
}
