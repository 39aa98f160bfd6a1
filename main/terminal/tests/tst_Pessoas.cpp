// Seller, customer, rider, consumption and the delivery customer by
// telephone: the lookups, the change handlers and what they write.
#include "main/terminal/tests/Pagamento.h"
#include "main/terminal/tests/TerminalTeste.h"

#include "common/Globals.h"
#include "main/comanda/frmMesa.h"
#include "main/customers/FrmCadCliente.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"

using namespace terminal_teste;

namespace {

class Pessoas : public Terminal {
protected:
    void SetUp() override
    {
        Terminal::SetUp();
        executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, Celular, Endereco, Bairro, Cidade, Referencia, "
                "TaxaEntrega, Ativo) Values (8, 'JOAO', '3333-4444', '999', 'RUA A', 'CENTRO', 'SANTOS', 'ESQUINA', "
                "5, 'S')");
        executa("Insert Into Cliente (IDCLIENTE, Cliente, Fone, Ativo) Values (9, 'MARIA', '55', 'N')");
        executa("Insert Into Vendedor (idVendedor, Vendedor, MotoBoy) Values (5, 'ZECA', 'S')");
        executa("Insert Into Mesa (idMesa) Values (3)");
    }
    FrmVendaTerminal &comPedido(const std::function<void(FrmVendaTerminal &)> &modo = {})
    {
        auto &t = abre(modo);
        EXPECT_TRUE(*t.CriaComanda());
        return t;
    }
    static QString coluna(FrmVendaTerminal &t, const QString &colunas)
    {
        return valor("Select " + colunas + " From Comanda Where idComanda = " + t.txtIdComanda->Text());
    }
};

// The customer's orders as the cashier makes them: sold, paid and closed.
class UltimosDoCliente : public pagamento::Tela {
protected:
    void SetUp() override
    {
        Tela::SetUp();
        executa("Insert Into Cliente (IDCLIENTE, Cliente, Ativo) Values (8, 'JOAO', 'S')");
    }
    // A new sale for customer 8, picked in the customer box.
    FrmVendaTerminal &doCliente()
    {
        FrmVendaTerminal &t = abreVenda();
        t.txtProcura2->setText("8");
        t.cmdBusca2_Click();
        EXPECT_EQ(t.txtCodigo2->Text(), "8");
        return t;
    }
};

} // namespace

TEST_F(Pessoas, SellerSearchAndItsBoxes)
{
    auto &t = comPedido();
    EXPECT_EQ(t.txtProcura1->Text(), "BALCAO");
    // The same name: no search, the focus goes on to the product box.
    t.txtCodigo1->setText("1");
    t.cmdBusca1_Click();
    EXPECT_EQ(t.txtCodigo1->Text(), "1");
    EXPECT_EQ(t.ActiveControl(), static_cast<forms::Control *>(t.txtProcura4.get()));
    // Typing drops the choice and writes nothing.
    t.txtProcura1->setText("5");
    EXPECT_EQ(t.txtCodigo1->Text(), "");
    EXPECT_EQ(coluna(t, "idVendedor"), "1");
    t.cmdBusca1_Click();
    EXPECT_EQ(t.txtCodigo1->Text(), "5");
    EXPECT_EQ(t.txtProcura1->Text(), "ZECA");
    t.txtIdComanda->setText("");
}

TEST_F(Pessoas, CustomerChoiceWritesTheHeaderAndLeavesTheTable)
{
    // A new sale on table 3, as the tables map starts one.
    auto &t = abre([](FrmVendaTerminal &t) { t.TrabalhaMesa = "S"; });
    forms::click(t.cmdMesa);
    forms::Default<frmMesa>().Mesa_Click(3);
    ASSERT_TRUE(*t.CriaComanda());
    ASSERT_EQ(coluna(t, "Coalesce(IdCliente, 0) || '/' || idMesa || FlTipo"), "0/3M");
    EXPECT_EQ(t.txtMesa->Text(), "3");
    t.txtProcura2->setText("8");
    boxes.answer(forms::vbNo, "Mudar o Mesa para Cliente ?");
    t.cmdBusca2_Click();
    EXPECT_EQ(t.txtCodigo2->Text(), "");
    boxes.answer(forms::vbYes, "Mudar o Mesa para Cliente ?");
    t.cmdBusca2_Click();
    EXPECT_EQ(t.txtCodigo2->Text(), "8");
    EXPECT_EQ(t.txtNome2->Text(), "JOAO");
    EXPECT_EQ(coluna(t, "IdCliente || '/' || Coalesce(idMesa, 0) || FlTipo"), "8/0S");
    EXPECT_EQ(t.lblMesa->Caption(), "");
    // Typing into the search box drops the customer and writes it so.
    t.txtProcura2->setText("JO");
    EXPECT_EQ(t.txtCodigo2->Text(), "");
    EXPECT_EQ(coluna(t, "Coalesce(IdCliente, 0)"), "0");
    EXPECT_EQ(t.cboUltimoPedido->ListCount(), 0);
    // The label's caption goes into the search box.
    forms::click(t.lbCliente);
    EXPECT_EQ(t.txtProcura2->Text(), "Cliente(F3)");
    t.txtIdComanda->setText("");
}

TEST_F(Pessoas, RiderAndConsumption)
{
    executa("Insert Into Consumo (idConsumo, Consumo, ConsumoValor) Values (2, 'MESA', 7.5)");
    auto &t = comPedido();
    t.txtProcura10[0]->setText("5");
    t.cmdBusca10_Click(0);
    EXPECT_EQ(t.txtCodigo10[0]->Text(), "5");
    EXPECT_EQ(t.txtNome10[0]->Text(), "ZECA");
    EXPECT_EQ(coluna(t, "idMotoBoy"), "5");
    t.txtCodigo10[1]->setText("2");
    EXPECT_EQ(t.lblValorConsumo->Caption(), "7,50");
    EXPECT_EQ(t.txtCodigo10[2]->Text(), "2");
    EXPECT_EQ(coluna(t, "idConsumo"), "2");
    // The second search button looks the consumption up.
    executa("Insert Into Consumo (idConsumo, Consumo, ConsumoValor) Values (3, 'BALCAO', 4)");
    t.txtProcura10[1]->setText("3");
    t.cmdBusca10_Click(1);
    EXPECT_EQ(t.txtCodigo10[1]->Text(), "3");
    EXPECT_EQ(t.txtNome10[1]->Text(), "BALCAO");
    EXPECT_EQ(coluna(t, "idConsumo"), "3");
    EXPECT_EQ(t.txtCodigo10[0]->Text(), "5");
    t.txtCodigo10[1]->setText("2");
    // Blanking the code takes the copy back.
    t.txtCodigo10[1]->setText(" ");
    EXPECT_EQ(t.txtCodigo10[1]->Text(), "2");
    // Typing into the rider's box drops the rider and the consumption value.
    t.txtProcura10[0]->setText("Z");
    EXPECT_EQ(t.txtCodigo10[0]->Text(), "");
    EXPECT_EQ(t.lblValorConsumo->Caption(), "");
    EXPECT_EQ(coluna(t, "Coalesce(idMotoBoy, 0)"), "0");
    t.txtIdComanda->setText("");
}

TEST_F(Pessoas, PhoneSearchFindsByMobileAndRegistersANewNumber)
{
    auto &t = comPedido([](FrmVendaTerminal &t) {
        t.Delivery21 = "S";
        t.TrabalhaMesa = "S";
    });
    t.txtProcura7->setText("999");
    t.cmdBusca7_Click();
    EXPECT_EQ(t.txtCodigo7->Text(), "999");
    EXPECT_EQ(t.lblCliente->Caption(), "JOAO");
    EXPECT_EQ(t.lblEndereco->Caption(), "RUA A");
    EXPECT_EQ(t.txtChaveCliente->Text(), "8");
    EXPECT_EQ(t.txtCodigo2->Text(), "8");
    EXPECT_EQ(t.txtNome2->Text(), "JOAO");
    EXPECT_EQ(forms::Default<FrmCadCliente>().Celular, "999");
    EXPECT_EQ(forms::Default<FrmCadCliente>().Origem, "FrmVendaTerminal");
    EXPECT_TRUE(t.ClienteCarregado);
    t.CalculaValorTotal();
    EXPECT_EQ(t.lblTotal->Caption(), "5,00");
    EXPECT_EQ(coluna(t, "Cast(VALORFRETE * 100 As Integer) || '/' || IdCliente"), "500/8");
    // A stored phone with a dash does not break a numeric search; a number
    // on file nowhere offers to register it.
    auto &cadastro = forms::Default<FrmCadCliente>();
    cadastro.Origem.clear();
    t.txtProcura7->setText("12345");
    boxes.answer(forms::vbNo, "Cliente não cadastrado Cadastrar agora ?");
    t.cmdBusca7_Click();
    EXPECT_FALSE(t.FraTel->Visible());
    EXPECT_FALSE(cadastro.isLoaded());
    boxes.answer(forms::vbYes, "Cliente não cadastrado Cadastrar agora ?");
    t.txtProcura7->setText("12345");
    t.cmdBusca7_Click();
    EXPECT_TRUE(cadastro.Visible());
    EXPECT_EQ(cadastro.Fone, "12345");
    EXPECT_EQ(cadastro.Convenio, "N");
    EXPECT_EQ(cadastro.Tipo(), "N");
    EXPECT_EQ(cadastro.Origem, "FrmVendaTerminal");
    // Clearing the phone clears the delivery customer and its fee.
    t.txtCodigo7->setText("");
    EXPECT_EQ(t.lblCliente->Caption(), "");
    EXPECT_EQ(t.txtTaxaEntrega->Text(), "0,00");
    EXPECT_EQ(coluna(t, "Cast(Total * 100 As Integer)"), "0");
    t.txtIdComanda->setText("");
}

TEST_F(Pessoas, AnInactiveDeliveryCustomerIsRefused)
{
    auto &t = comPedido([](FrmVendaTerminal &t) { t.Delivery21 = "S"; });
    t.txtProcura7->setText("55");
    boxes.answer(forms::vbOK, "Verificar o Cadastro do Cliente com a Gerência");
    t.cmdBusca7_Click();
    EXPECT_EQ(t.txtProcura7->Text(), "");
    EXPECT_EQ(t.txtCodigo7->Text(), "");
    EXPECT_EQ(t.txtChaveCliente->Text(), "");
    t.txtIdComanda->setText("");
}

TEST_F(Pessoas, ActivationRefreshesTheDeliveryCustomer)
{
    auto &t = abre([](FrmVendaTerminal &t) { t.Delivery21 = "S"; });
    // A customer saved in the registry opened from here.
    t.idCliente = "8";
    t.ClienteCarregado = true;
    t.raiseActivate();
    EXPECT_EQ(t.txtChaveCliente->Text(), "8");
    EXPECT_EQ(t.lblCliente->Caption(), "JOAO");
    EXPECT_EQ(t.lblBairro->Caption(), "CENTRO");
    EXPECT_EQ(t.lblReferencia->Caption(), "ESQUINA");
    EXPECT_EQ(t.txtCodigo7->Text(), "3333-4444");
    EXPECT_EQ(t.txtTaxaEntrega->Text(), "5,00");
    EXPECT_FALSE(t.ClienteCarregado);
    // Not in delivery mode: nothing is read.
    t.Delivery21 = "N";
    t.ClienteCarregado = true;
    t.raiseActivate();
    EXPECT_TRUE(t.ClienteCarregado);
}

// Five lines of each table at most, the latest order first: an order paid
// on one day, whose lines that night's closing moved to the history, and a
// pizza in halves on the open order of the next day.
TEST_F(UltimosDoCliente, TheLastFiveItemsOfTheCustomer)
{
    parametro(1, "S");
    parametro(3, "S");
    const QDateTime hoje = gDataMovimento;
    FrmVendaTerminal &t1 = doCliente();
    for (int i = 0; i < 6; ++i)
        vende(t1, "1101", "1");
    pagaTudo(t1);
    ASSERT_EQ(valor("Select Status || ' ' || Total From Comanda"), "F 180.00");
    forms::click(t1.cmdSair);
    fechaPelaTela(1, "23:00");
    ASSERT_EQ(valor("Select Count(*) From ComandaMovimento"), "6");
    entraNoDia(amanhaNoServidor());
    FrmVendaTerminal &t2 = doCliente();
    vende(t2, "999", "1");
    detalhe(t2, "1101", "Meio");
    detalhe(t2, "1201", "Meio");
    ASSERT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), "3");
    novaTela();
    auto &t = abre();
    t.txtCodigo2->setText("8");
    ASSERT_EQ(t.cboUltimoPedido->ListCount(), 6);
    EXPECT_EQ(t.cboUltimoPedido->List(0), hoje.toString("dd/MM/yyyy") + " - CALABRESA");
    EXPECT_EQ(t.cboUltimoPedido->List(5), gDataMovimento.toString("dd/MM/yyyy") + " - Meia: CALABRESA e MUSSARELA");
    EXPECT_EQ(t.cboUltimoPedido->ListIndex(), 0);
}
