// Loading an existing order: by key and by daily number, open, paid, quote,
// cancelled and closed-period orders, and what a load leaves alone.
#include "main/terminal/tests/TerminalTeste.h"

#include "common/Globals.h"
#include "common/LmMisc.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"

using namespace terminal_teste;

namespace {

class Dados : public Terminal {
protected:
    void SetUp() override
    {
        Terminal::SetUp();
        executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (8, 'JOAO')");
        executa("Insert Into Mesa (idMesa) Values (3)");
        executa("Insert Into Produto (idProduto, Descricao) Values (1, 'X')");
        executa("Insert Into ProdutoEstoque (idItemProduto, idProduto, Barra) Values (1, 1, '1')");
    }
    // An order row; extra: "Column = value" pairs.
    static void pedido(int chave, int dia, const QString &extra = QString())
    {
        executa(QString("Insert Into Comanda (idComanda, ComandaDia, idVendedor, Caixa, Status, Cancelado, Total, "
                        "TotalPago, ComandaVendadia) Values (%1, %2, 1, 1, 'P', 'N', 20, 0, 'N')")
                    .arg(chave)
                    .arg(dia));
        if (!extra.isEmpty())
            executa(QString("Update Comanda Set %1 Where idComanda = %2").arg(extra).arg(chave));
    }
    static void linhaDe(const QString &tabela, int chave, const char *subtotal)
    {
        executa(QString("Insert Into %1 (idComanda, idSequencia, idItemProduto, Quantidade, ValorUnitario, SubTotal, "
                        "Normal) Values (%2, 1, 1, 1, %3, %3, 'N')")
                    .arg(tabela)
                    .arg(chave)
                    .arg(subtotal));
    }
    FrmVendaTerminal &edita(const QString &chave, const std::function<void(FrmVendaTerminal &)> &modo = {})
    {
        return abre([&](FrmVendaTerminal &t) {
            t.setTipo("E");
            t.setKeys(0);
            t.setKey(0, chave);
            if (modo)
                modo(t);
        });
    }
};

} // namespace

TEST_F(Dados, AnOpenOrderByItsKey)
{
    pedido(100, 7,
           "IdCliente = 8, VALORFRETE = 4.5, TotalDesconto = 2, TotalPago = 3, ValorLiberarAte = 50, "
           "Bloqueada = 'S', ComandaFicha = 44");
    linhaDe("ComandaMovimentoDia", 100, "15");
    auto &t = edita("100");
    EXPECT_EQ(t.txtIdComanda->Text(), "100");
    EXPECT_EQ(t.nova(), "E");
    EXPECT_EQ(t.Caption(), "Edita Venda por Terminal e Caixa");
    EXPECT_EQ(t.txtProcura1->Text(), "BALCAO");
    EXPECT_EQ(t.txtCodigo1->Text(), "1");
    EXPECT_EQ(t.txtCodigo2->Text(), "8");
    EXPECT_EQ(t.txtNome2->Text(), "JOAO");
    EXPECT_EQ(t.chkTravada->Value(), 1);
    EXPECT_DOUBLE_EQ(LmMisc::RetornaValor(t.txtTaxaEntrega->Text()), 4.5);
    // Debit: what the order owes as stored, its lines and fee less the
    // discount and what was paid (15,00 + 4,50 - 2,00 - 3,00), whatever its
    // Total column holds; the total label is the lines and the fee.
    EXPECT_EQ(t.lblDebito->Caption(), "14,50");
    EXPECT_EQ(t.txtcxValorDesconto->Text(), "2,00");
    EXPECT_EQ(t.TotalPago->Caption(), "3,00");
    EXPECT_DOUBLE_EQ(LmMisc::RetornaValor(t.lblValorLiberarAte->Caption()), 50);
    EXPECT_TRUE(t.lblDeb->Visible());
    EXPECT_EQ(t.lblTotal->Caption(), "19,50");
    EXPECT_EQ(t.txtComandaFicha->Caption(), "44");
    EXPECT_EQ(t.lblPedido->Caption(), "Comanda");
    EXPECT_FALSE(t.cmdExcluiReg->Enabled());
    EXPECT_EQ(t.ComandaPaga, "N");
    EXPECT_EQ(t.TabelaMovimento, "ComandaMovimentoDia");
    t.txtIdComanda->setText("");
}

TEST_F(Dados, PaidQuoteCancelledAndClosedPeriodOrders)
{
    pedido(101, 1, "Status = 'F', TotalPago = 20");
    pedido(102, 2, "Cancelado = 'O'");
    pedido(103, 3, "Cancelado = 'S'");
    pedido(104, 4);
    linhaDe("ComandaMovimento", 104, "8");
    pedido(105, 5);
    {
        auto &t = edita("101");
        EXPECT_EQ(t.lblTotal2->Caption(), "PAGO");
        EXPECT_EQ(t.ComandaPaga, "S");
        EXPECT_TRUE(t.cmdExtornar->Visible());
        EXPECT_FALSE(t.cmdExcluiReg->Enabled());
        t.txtIdComanda->setText("");
        novaTela();
    }
    {
        auto &t = edita("102");
        EXPECT_TRUE(t.cmdConvPedido->Visible());
        EXPECT_FALSE(t.CmdReceber->Enabled());
        EXPECT_EQ(t.txtOrcamento->Text(), "S");
        t.txtIdComanda->setText("");
        novaTela();
    }
    {
        auto &t = edita("103");
        EXPECT_EQ(t.txtCancelado->Text(), "S");
        EXPECT_FALSE(t.CmdReceber->Enabled());
        t.txtIdComanda->setText("");
        novaTela();
    }
    {
        auto &t = edita("104");
        EXPECT_EQ(t.TabelaMovimento, "ComandaMovimento");
        EXPECT_EQ(t.TabelaServico, "Servico");
        EXPECT_EQ(t.lblTotal->Caption(), "8,00");
        t.txtIdComanda->setText("");
        novaTela();
    }
    {
        auto &t = edita("105");
        EXPECT_EQ(t.TabelaMovimento, "ComandaMovimentoDia");
        EXPECT_EQ(t.TabelaServico, "ServicoDia");
        t.txtIdComanda->setText("");
    }
}

TEST_F(Dados, ByDailyNumberInCardNumbering)
{
    pedido(110, 12);
    pedido(111, 110, "ComandaVendadia = 'S'");
    // Opening an order stops the card timer: no dialog comes.
    const auto manual = [](FrmVendaTerminal &t) { t.PedidoAutoManu = "M"; };
    {
        auto &t = tela();
        manual(t);
        // "E" under card numbering: Key(0) is a daily number.
        t.setTipo("E");
        t.setKeys(0);
        t.setKey(0, "110");
        forms::showActive(t);
        EXPECT_EQ(t.txtIdComanda->Text(), "111");
        t.txtIdComanda->setText("");
        novaTela();
    }
    auto &t = tela();
    // "EI": the same text is an idComanda.
    t.setTipo("EI");
    t.setKeys(0);
    t.setKey(0, "110");
    manual(t);
    forms::showActive(t);
    EXPECT_EQ(t.txtIdComanda->Text(), "110");
    // The key kind served that load only: the next load reads a daily number.
    t.setKeys(0);
    t.setKey(0, "12");
    t.CarregaDados();
    EXPECT_EQ(t.txtIdComanda->Text(), "110");
    // Daily numbering: only orders marked as numbered by day.
    gPedidoDiario = "S";
    t.setKey(0, "12");
    t.txtIdComanda->setText("");
    t.CarregaDados();
    EXPECT_EQ(t.txtIdComanda->Text(), "");
    EXPECT_EQ(t.Key(0), "");
    t.setKey(0, "110");
    t.CarregaDados();
    EXPECT_EQ(t.txtIdComanda->Text(), "111");
    t.txtIdComanda->setText("");
}

TEST_F(Dados, AnOrderNotFoundChangesNothing)
{
    pedido(120, 1, "idVendedor = Null");
    auto &t = abre();
    t.txtIdComanda->setText("");
    t.setNova("N");
    for (const char *chave : {"120", "abc", "999"}) {
        t.setKeys(0);
        t.setKey(0, chave);
        t.CarregaDados();
        EXPECT_EQ(t.Key(0), "") << chave;
        EXPECT_EQ(t.txtIdComanda->Text(), "") << chave;
        EXPECT_EQ(t.nova(), "N") << chave;
    }
}

TEST_F(Dados, ALoadWritesNothingAndAddsNoEarlierServiceCharge)
{
    pedido(130, 1, "idMesa = 3, IdCliente = 8, FlTipo = 'M', ValorGarcom = 5");
    linhaDe("ComandaMovimentoDia", 130, "10");
    pedido(131, 2);
    linhaDe("ComandaMovimentoDia", 131, "6");
    // As the table map loads a table's order: the table box holds the table.
    auto &t = abre();
    t.txtMesa->setText("3");
    t.setKeys(0);
    t.setKey(0, "130");
    t.CarregaDados();
    EXPECT_EQ(t.lblMesa->Caption(), "3");
    EXPECT_EQ(t.txtCodigo2->Text(), "8");
    EXPECT_EQ(valor("Select idMesa || FlTipo From Comanda Where idComanda = 130"), "3M");
    EXPECT_EQ(t.lblGarcom->Caption(), "5,00");
    EXPECT_EQ(t.lblTotal->Caption(), "10,00");
    // The next order loaded in the same screen: its own lines and fee only.
    t.setKeys(0);
    t.setKey(0, "131");
    t.CarregaDados();
    EXPECT_EQ(t.txtIdComanda->Text(), "131");
    EXPECT_EQ(t.lblTotal->Caption(), "6,00");
    EXPECT_EQ(t.lblGarcom->Caption(), "");
    EXPECT_EQ(valor("Select idMesa || FlTipo From Comanda Where idComanda = 130"), "3M");
    // A customer the operator picks does take the order off its table.
    t.MudaClienteMesa = true;
    t.setidMesa(4);
    ASSERT_EQ(valor("Select idMesa || FlTipo From Comanda Where idComanda = 131"), "4M");
    t.txtCodigo2->setText("");
    t.txtCodigo2->setText("8");
    EXPECT_EQ(valor("Select Coalesce(idMesa, 0) || FlTipo From Comanda Where idComanda = 131"), "0S");
    t.txtIdComanda->setText("");
}

// An error no handler of the screen catches, in the middle of a command's
// transaction: what it wrote is undone before it is told, it is told once
// naming the screen, the screen shows the order as stored and the program
// goes on (the next command runs). A new sale, nothing of it stored, is
// left for a new sale.
TEST_F(Dados, AnErrorThatEscapesAHandlerIsUndoneToldOnceAndTheScreenShowsTheStoredOrder)
{
    pedido(100, 7, "VALORFRETE = 4.5");
    linhaDe("ComandaMovimentoDia", 100, "15");
    auto &t = edita("100");
    ASSERT_EQ(t.lblTotal->Caption(), "19,50");
    const QString taxa = t.txtTaxaEntrega->Text();
    int cliques = 0;
    t.cmdMesa->onClick([&] {
        ++cliques;
        gConexao.BeginTrans();
        gConexao.Execute("Update Comanda Set VALORFRETE = 9 Where idComanda = 100");
        t.txtTaxaEntrega->setText("9,00");
        t.lblTotal->setCaption("24,00");
        throw platform::vb::Error(13, QStringLiteral("Tipos incompatíveis"));
    });
    forms::ExpectEnd fim;
    boxes.answer(forms::vbOK, "Nome Erro :Tipos incompatíveis");
    t.cmdMesa->click();
    EXPECT_EQ(fim.calls, 0);
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(valor("Select Cast(VALORFRETE * 100 As Integer) From Comanda Where idComanda = 100"), "450");
    ASSERT_EQ(boxes.texts(), QStringList("Nome Erro :Tipos incompatíveis Sistema: " + t.Caption()));
    ASSERT_TRUE(t.isLoaded());
    EXPECT_EQ(t.txtIdComanda->Text(), "100");
    EXPECT_EQ(t.txtTaxaEntrega->Text(), taxa);
    EXPECT_EQ(t.lblTotal->Caption(), "19,50");
    // The program goes on: the next click runs the handler again.
    boxes.answer(forms::vbOK, "Nome Erro :Tipos incompatíveis");
    t.cmdMesa->click();
    EXPECT_EQ(cliques, 2);
    EXPECT_EQ(fim.calls, 0);

    // A new sale whose order the undone transaction took with it: the
    // screen starts a new sale.
    t.cmdMesa->onClick([&] {
        gConexao.BeginTrans();
        t.txtIdComanda->setText("101");
        t.lblTotal->setCaption("5,00");
        throw platform::vb::Error(13, QStringLiteral("Tipos incompatíveis"));
    });
    boxes.answer(forms::vbOK, "Nome Erro :Tipos incompatíveis");
    t.cmdMesa->click();
    EXPECT_FALSE(gConexao.inTransaction());
    ASSERT_TRUE(t.isLoaded());
    EXPECT_EQ(t.txtIdComanda->Text(), "");
    EXPECT_EQ(fim.calls, 0);
}
