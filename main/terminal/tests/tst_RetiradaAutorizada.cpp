// A product leaving an order asks the supervisor wherever the shop asks one
// for a delete ("Confirmar o Usuário Administrador ou Supervisor para Excluir
// um Produto"): deleted, its quantity typed down, its price typed down. The
// order's last line deleted ends the order, a cancel: it asks what a cancel
// asks ("... para Excluir ou Cancelar Venda Tela Terminal"). Nobody
// authorising, nothing is written; the question is asked once.
#include "main/terminal/tests/Supervisor.h"

namespace {

class RetiradaAutorizada : public supervisor::Tela {
protected:
    void SetUp() override
    {
        supervisor::Tela::SetUp();
        executa("Update CliDono Set QuantCaixa = 1");
    }
    // The shop's two settings, read as the screen opens.
    static void ajustes(const char *excluiItem, const char *loginUsuario)
    {
        executa(QString("Update CliDono Set ExcluiItem = '%1', LoginUsuario = '%2'").arg(excluiItem, loginUsuario));
    }
    // The cashier picks the line of PO DE CAFE in the grid.
    static void escolhePoDeCafe(FrmVendaTerminal &t)
    {
        for (int r = 1; r <= t.GridVenda->MaxRows(); ++r)
            if (celula(t.GridVenda, 4, r).trimmed().startsWith("PO DE CAFE")) {
                t.SelecionaLinhaVenda(4, r);
                break;
            }
        ASSERT_EQ(t.EstadoItem, "A");
    }
    static QString celula(forms::Spread *g, int col, int row)
    {
        g->setCol(col);
        g->setRow(row);
        return g->Text();
    }
    // The order's state, total and lines (product:quantity:price).
    static QString pedido(const QString &chave)
    {
        return valor("Select Coalesce(Cancelado, 'N') || ' ' || Total || ' / ' || Coalesce((Select "
                     "List(idItemProduto || ':' || Quantidade || ':' || ValorUnitario) From ComandaMovimentoDia M "
                     "Where M.idComanda = C.idComanda), '-') From Comanda C Where idComanda = " +
                     chave);
    }

};

enum class Rota { Quantidade, QuantidadeAcima, Preco, Excluir };

} // namespace

TEST_F(RetiradaAutorizada, AProductLeavingTheOrderAsksTheSupervisorOnEveryRoute)
{
    const struct {
        const char *nome;
        Rota rota;
        const char *excluiItem;
        bool autoriza;
        int pedidas;
        const char *gravado; // the order after: state, total / lines
    } casos[] = {
        {"quantity typed down, nobody", Rota::Quantidade, "S", false, 1, "N 502.50 / 1:1.000:2.50,2:50.000:10.00"},
        {"quantity typed down, the supervisor", Rota::Quantidade, "S", true, 1,
         "N 102.50 / 1:1.000:2.50,2:10.000:10.00"},
        {"quantity typed down, not asked by the shop", Rota::Quantidade, "N", false, 0,
         "N 102.50 / 1:1.000:2.50,2:10.000:10.00"},
        {"quantity raised", Rota::QuantidadeAcima, "S", false, 0, "N 602.50 / 1:1.000:2.50,2:60.000:10.00"},
        {"price typed down, nobody", Rota::Preco, "S", false, 1, "N 502.50 / 1:1.000:2.50,2:50.000:10.00"},
        {"price typed down, the supervisor", Rota::Preco, "S", true, 1, "N 5.00 / 1:1.000:2.50,2:50.000:0.05"},
        {"price typed down, not asked by the shop", Rota::Preco, "N", false, 0,
         "N 5.00 / 1:1.000:2.50,2:50.000:0.05"},
        {"deleted, nobody", Rota::Excluir, "S", false, 1, "N 502.50 / 1:1.000:2.50,2:50.000:10.00"},
        {"deleted, the supervisor", Rota::Excluir, "S", true, 1, "N 2.50 / 1:1.000:2.50"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ajustes(c.excluiItem, "N");
        // Prices typed at each line: the price box takes the focus after the quantity.
        parametro(22, c.rota == Rota::Preco ? "S" : "N");
        FrmVendaTerminal &t = abreVenda();
        vende(t, "789", "1");
        if (c.rota == Rota::Preco)
            t.lblValorVenda_LostFocus(); // the price as it comes
        vende(t, "790", "50");
        if (c.rota == Rota::Preco)
            t.lblValorVenda_LostFocus();
        const QString chave = t.txtIdComanda->Text();
        ASSERT_EQ(pedido(chave), "N 502.50 / 1:1.000:2.50,2:50.000:10.00");
        pedidas = 0;
        autoriza = c.autoriza;
        ASSERT_NO_FATAL_FAILURE(escolhePoDeCafe(t));
        forms::activate(&t);
        switch (c.rota) {
        case Rota::Quantidade:
        case Rota::QuantidadeAcima:
            t.txtQuantidade->SetFocus();
            t.txtQuantidade->setText(c.rota == Rota::Quantidade ? "10" : "60");
            forms::press(Qt::Key_Return);
            forms::processPosted();
            break;
        case Rota::Preco:
            t.txtQuantidade->SetFocus();
            forms::press(Qt::Key_Return);
            forms::processPosted();
            ASSERT_EQ(forms::Screen::ActiveControl()->Name(), "lblValorVenda");
            t.lblValorVenda->setSelStart(0);
            t.lblValorVenda->setSelLength(int(t.lblValorVenda->Text().size()));
            forms::type("0,05");
            forms::press(Qt::Key_Return);
            forms::processPosted();
            break;
        case Rota::Excluir:
            boxes.answer(forms::vbYes, "Exclui produto");
            forms::click(t.cmdExcluiReg);
            forms::processPosted();
            break;
        }
        EXPECT_EQ(pedidas, c.pedidas);
        EXPECT_EQ(pedido(chave), c.gravado);
        // The screen shows the order as stored; a line typed is ready for the next item.
        if (c.rota != Rota::Excluir)
            EXPECT_EQ(t.EstadoItem, "N");
        EXPECT_EQ(t.lblTotal->Caption(), QString(c.gravado).section(' ', 1, 1).replace('.', ','));
        novaTela();
    }
    parametro(22, "N");
}

// The order's only line deleted ends the order, cancelled: it asks the
// supervisor the shop asks for a cancel, once even where a delete asks too;
// a line that leaves others asks what a delete asks.
TEST_F(RetiradaAutorizada, TheLastLinesDeleteIsACancelAndAsksWhatACancelAsks)
{
    const struct {
        const char *nome;
        const char *excluiItem;
        const char *loginUsuario;
        bool duasLinhas;
        bool autoriza;
        int pedidas;
        const char *gravado;
    } casos[] = {
        {"the cancel asks, nobody", "N", "S", false, false, 1, "N 500.00 / 2:50.000:10.00"},
        {"the cancel asks, the supervisor", "N", "S", false, true, 1, "S 0.00 / -"},
        {"the cancel asks, a line of two", "N", "S", true, false, 0, "N 2.50 / 1:1.000:2.50"},
        {"both ask: once", "S", "S", false, true, 1, "S 0.00 / -"},
        {"nobody asks", "N", "N", false, false, 0, "S 0.00 / -"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ajustes(c.excluiItem, c.loginUsuario);
        FrmVendaTerminal &t = abreVenda();
        if (c.duasLinhas)
            vende(t, "789", "1");
        vende(t, "790", "50");
        const QString chave = t.txtIdComanda->Text();
        pedidas = 0;
        autoriza = c.autoriza;
        ASSERT_NO_FATAL_FAILURE(escolhePoDeCafe(t));
        boxes.answer(forms::vbYes, "Exclui produto");
        forms::activate(&t);
        forms::click(t.cmdExcluiReg);
        forms::processPosted();
        EXPECT_EQ(pedidas, c.pedidas);
        const QString gravado = pedido(chave);
        // A cancelled order keeps its lines, reversed: the lines left are told apart by it.
        EXPECT_EQ(gravado.section(' ', 0, 0), QString(c.gravado).section(' ', 0, 0)) << gravado.toStdString();
        if (QString(c.gravado).startsWith('N'))
            EXPECT_EQ(gravado, c.gravado);
        novaTela();
    }
}
