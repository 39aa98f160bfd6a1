// Order creation through PRCRIAPEDIDO, the daily number, the card number and
// the writers of the order's header, totals, lock and table.
#include "main/terminal/tests/Parte3.h"
#include "main/terminal/tests/TerminalTeste.h"

#include "common/Globals.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/FormDriver.h"

using namespace terminal_teste;

namespace {

// The order's columns named, joined by '|'.
QString linha(const QString &colunas, const QString &chave)
{
    data::Recordset rs(gConexao, "Select " + colunas + " From Comanda Where idComanda = " + chave);
    if (rs.EOF_())
        return QStringLiteral("<none>");
    QStringList v;
    for (int i = 0; i < rs.FieldCount(); ++i)
        v << rs.value(i).text();
    return v.join('|');
}

class Pedido : public Terminal {
protected:
    // The screen with a seller chosen, as the product search expects it.
    FrmVendaTerminal &pronta(const std::function<void(FrmVendaTerminal &)> &modo = {})
    {
        auto &t = abre(modo);
        EXPECT_EQ(t.txtCodigo1->Text(), "1");
        return t;
    }
};

// An order sold at the screen: the products, the pizza in halves and its
// ingredients of the tests of halves.
class PedidoVendido : public parte3::Tela {};

struct CasoCriacao {
    const char *tipoVenda;
    const char *mesa;
    const char *cliente;
    const char *esperado;   // Status|FlTipo|idMesa|IdCliente
};

} // namespace

TEST_F(Pedido, TheRowStoresKindStatusAndNumbering)
{
    executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (8, 'JOAO')");
    executa("Insert Into Mesa (idMesa) Values (3)");
    executa("Insert Into Mesa (idMesa) Values (4)");
    // An order opened on a table is open at that table ('P', as the tables
    // map reads it) in every mode; elsewhere the mode gives the status. A
    // table holds one open order: each order here opens on a free one.
    const CasoCriacao casos[] = {
        {"T", "", "", "P|S||"},   {"P", "", "", "T|S||"},     {"C", "", "8", "T|C||8"},
        {"S", "3", "", "P|M|3|"}, {"D", "4", "8", "P|M|4|8"}, {"D", "", "", "T|S||"},
    };
    auto &t = pronta();
    QStringList chaves, dias;
    for (const CasoCriacao &c : casos) {
        SCOPED_TRACE(c.tipoVenda);
        t.TipoVenda = c.tipoVenda;
        t.txtIdComanda->setText("");
        t.lblMesa->setCaption(c.mesa);
        t.txtCodigo2->setText(c.cliente);
        t.lblTotal->setCaption("");
        ASSERT_EQ(t.CriaComanda(), std::optional<bool>(true));
        EXPECT_EQ(t.lblTotal->Caption(), "0");
        const QString chave = t.txtIdComanda->Text();
        EXPECT_EQ(linha("Status, FlTipo, idMesa, IdCliente", chave), c.esperado);
        EXPECT_EQ(linha("Cancelado, Caixa, idVendedor, UsuCodigoVenda, Cast(Total * 100 As Integer)", chave), "N|1|1|ANA|0");
        EXPECT_EQ(linha("ComandaDia", chave), t.txtComandaDia->Caption());
        EXPECT_EQ(linha("ComandaFicha", chave), "");
        chaves << chave;
        dias << t.txtComandaDia->Caption();
    }
    EXPECT_EQ(chaves.size(), QSet<QString>(chaves.begin(), chaves.end()).size());
    EXPECT_EQ(dias.size(), QSet<QString>(dias.begin(), dias.end()).size());
    // With an order on the screen nothing is written and no result comes back.
    EXPECT_EQ(t.CriaComanda(), std::nullopt);
    EXPECT_EQ(pedidos(), 6);
    t.txtIdComanda->setText("");
}

TEST_F(Pedido, CardModeStoresTheCardAndRefusesABlankOne)
{
    auto &t = pronta([](FrmVendaTerminal &t) { t.PedidoAutoManu = "X"; });
    t.PedidoAutoManu = "M";
    // Blank card: the message, then the card dialog; nothing written.
    boxes.answer(forms::vbOK, "Digitação da comanda obrigatória Para mudar entrar em Administração: "
                              "Configuração por Cliente");
    cartoes({"45"});
    EXPECT_EQ(t.CriaComanda(), std::optional<bool>(false));
    EXPECT_EQ(cartoesPedidos, 1);
    EXPECT_EQ(pedidos(), 0);
    EXPECT_EQ(t.txtComandaFicha->Caption(), "45");
    ASSERT_EQ(t.CriaComanda(), std::optional<bool>(true));
    EXPECT_EQ(linha("ComandaFicha", t.txtIdComanda->Text()), "45");
    EXPECT_EQ(t.BuscaComandaDia("45"), t.txtComandaDia->Caption());
    EXPECT_EQ(t.BuscaComandaDia("46"), "");
    EXPECT_EQ(t.BuscaComandaDia(""), "");
    t.txtIdComanda->setText("");
}

// A card holds one open order: one paid that kept the card (the payment's
// "keep the card") holds it no more. The card typed opens its open order,
// whichever row the database gives first; with only the paid one the card
// is free, and the first line opens a new order on it.
TEST_F(Pedido, ATypedCardOpensItsOpenOrderNotAPaidOneThatKeptIt)
{
    auto &t = pronta();
    executa("Insert Into Comanda (idComanda, Status, Cancelado, Caixa, Total, ComandaFicha) "
            "Values (1, 'F', 'N', 1, 5, 70)");
    EXPECT_EQ(t.BuscaComandaDia("70"), "");
    executa("Insert Into Comanda (idComanda, Status, Cancelado, Caixa, Total, ComandaFicha, ComandaDia) "
            "Values (2, 'C', 'N', 1, 7, 70, 12)");
    EXPECT_EQ(t.BuscaComandaDia("70"), "12");
    // Paid, the order keeps its daily number as well: still not the card's.
    executa("Update Comanda Set ComandaDia = 11 Where idComanda = 1");
    EXPECT_EQ(t.BuscaComandaDia("70"), "12");
    t.txtIdComanda->setText("");
}

TEST_F(Pedido, FeeOrDailyNumberingWriteTheTotalsAtOnce)
{
    auto &t = pronta();
    t.txtTaxaEntrega->setText("");
    ASSERT_TRUE(*t.CriaComanda());
    EXPECT_EQ(t.txtTaxaEntrega->Text(), "0");
    EXPECT_EQ(linha("Cast(VALORFRETE * 100 As Integer), ComandaVendadia", t.txtIdComanda->Text()), "|");
    t.txtIdComanda->setText("");
    t.txtTaxaEntrega->setText("5,00");
    t.lblTotal->setCaption("5,00");
    ASSERT_TRUE(*t.CriaComanda());
    EXPECT_EQ(linha("Cast(VALORFRETE * 100 As Integer), Cast(Total * 100 As Integer), ComandaVendadia, ServAtualizado",
                    t.txtIdComanda->Text()),
              "500|500||N");
    t.txtIdComanda->setText("");
    t.txtTaxaEntrega->setText("0");
    gPedidoDiario = "S";
    ASSERT_TRUE(*t.CriaComanda());
    EXPECT_EQ(linha("ComandaVendadia", t.txtIdComanda->Text()), "S");
    t.txtIdComanda->setText("");
}

TEST_F(Pedido, TheEntranceProductIsPutIntoTheLine)
{
    executa("Insert Into Produto (idProduto, Descricao) Values (1, 'ENTRADA')");
    executa("Insert Into ProdutoEstoque (idItemProduto, idProduto, Barra, Sexo) Values (31, 1, '31', 'M')");
    executa("Insert Into ProdutoEstoque (idItemProduto, idProduto, Barra, Sexo) Values (32, 1, '32', 'F')");
    executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (8, 'JOAO')");
    cliDono2("SexoProduto", "S");
    auto &t = pronta();
    t.TipoSexoProduto = "F";
    ASSERT_TRUE(*t.CriaComanda());   // no customer: no entrance product
    EXPECT_EQ(t.TipoSexoProduto, "F");
    t.txtIdComanda->setText("");
    t.txtCodigo2->setText("8");
    // The item has no group: the search finds no sellable item and says so.
    boxes.answer(forms::vbOK, "Código de barra não encontrado");
    ASSERT_TRUE(*t.CriaComanda());
    EXPECT_EQ(t.txtProcura4->Text(), "32");
    EXPECT_EQ(t.TipoSexoProduto, "");
    t.txtIdComanda->setText("");
}

TEST_F(Pedido, AFailedCreationLeavesNoRowAndEmptyBoxes)
{
    auto &t = pronta([](FrmVendaTerminal &t) { t.PedidoAutoManu = "X"; });
    t.PedidoAutoManu = "M";
    t.txtComandaFicha->setCaption("12");
    // At each write of the creation, and at its commit.
    for (const char *onde : {"execute", "commit"}) {
        SCOPED_TRACE(onde);
        gConexao.setFaultHook([onde](const QString &op) {
            if (op == onde)
                throw data::DbError("lock conflict on no wait transaction", -901);
        });
        boxes.acknowledgeOkBoxes();
        EXPECT_EQ(t.CriaComanda(), std::optional<bool>(false));
        gConexao.setFaultHook({});
        boxes.acknowledgeOkBoxes(false);
        EXPECT_TRUE(boxes.texts().join('|').contains("Erro ao gravar a Comanda ")) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(pedidos(), 0);
        EXPECT_EQ(t.txtIdComanda->Text(), "");
        EXPECT_EQ(t.txtComandaDia->Caption(), "");
        EXPECT_FALSE(gConexao.inTransaction());
    }
    // A seller code that is no number.
    t.txtCodigo1->setText("X");
    boxes.answer(forms::vbOK, "Erro ao gravar a Comanda 13");
    EXPECT_EQ(t.CriaComanda(), std::optional<bool>(false));
    EXPECT_EQ(pedidos(), 0);
}

TEST_F(Pedido, AProcedureThatAnswersNoKeyIsAFailedCreation)
{
    executa("ALTER PROCEDURE PRCRIAPEDIDO (DATAABERTURA TIMESTAMP, HORAINICIO VARCHAR(12), DATAINICIO DATE,"
            " STATUS CHAR(1), TOTAL NUMERIC(15,2), FLTIPO CHAR(1), SERVICO CHAR(1), IDGRUPOVENDA INTEGER,"
            " IDCLIENTE INTEGER, IDCONVENIO INTEGER, IDMESA INTEGER, IDVENDEDOR INTEGER, CAIXA INTEGER,"
            " CANCELADO CHAR(1), SERVICODIA CHAR(1), USUCODIGOVENDA VARCHAR(20), SITUACAO CHAR(1), BAIXASN CHAR(1))"
            " RETURNS (IDCOMANDA INTEGER, COMANDADIA INTEGER) AS BEGIN IDCOMANDA = 0; SUSPEND; END");
    auto &t = pronta();
    boxes.answer(forms::vbOK, "Erro ao gravar a Comanda ");
    EXPECT_EQ(t.CriaComanda(), std::optional<bool>(false));
    EXPECT_EQ(t.txtIdComanda->Text(), "");
    EXPECT_EQ(t.txtComandaDia->Caption(), "");
}

TEST_F(PedidoVendido, TheTotalIsTheMainLinesNotReversedPlusTheFee)
{
    parametro(1, "S");
    parametro(3, "S");
    parametro(7, "S"); // "with" is charged
    FrmVendaTerminal &t = abreVenda();
    ASSERT_TRUE(*t.CriaComanda());
    const QString k = t.txtIdComanda->Text();
    t.txtTaxaEntrega->setText("");
    t.CalculaValorTotal();
    EXPECT_EQ(t.lblTotal->Caption(), "0,00");
    EXPECT_EQ(t.txtTaxaEntrega->Text(), "0");
    // A line of 1.000,00; a pizza of two halves (30,00 and 40,00 averaged) with
    // bacon (5,00); a coffee reversed with F7.
    vende(t, "790", "100");
    vende(t, "999", "1");
    detalhe(t, "1101", "Meio");
    detalhe(t, "1201", "Meio");
    detalhe(t, "1401", "Com");
    t.cmdGosto_Click();
    vende(t, "789", "1");
    selecionaProduto(t, "CAFE");
    boxes.answer(forms::vbYes, "Extorna produto");
    t.cmdExtornar_Click();
    // A line stored before the updater marked every line, its reversal mark
    // Null as an older database holds it; the order then opened again.
    executa("Insert Into ComandaMovimentoDia (idComanda, idSequencia, idItemProduto, Quantidade, ValorUnitario, "
            "SubTotal, Normal, Extorno) Values (" +
            k + ", 9, 2, 1, 10.5, 10.5, 'N', Null)");
    recarrega(t);
    ASSERT_EQ(valor("Select List(L, ', ') From (Select Normal || ' ' || Coalesce(Extorno, '-') || ' ' || SubTotal "
                    "As L From ComandaMovimentoDia Where idComanda = " +
                    k + " Order By idItemComanda)"),
              "N N 1000.00, N N 40.00, M N 30.00, M N 40.00, I N 5.00, N S 2.50, N - 10.50");
    EXPECT_EQ(t.lblTotal->Caption(), "1.050,50");
    // A fee typed is written as the box is left, and the total then counts it.
    t.txtTaxaEntrega->setText("2,50");
    t.txtTaxaEntrega_LostFocus();
    // 1.000,00 + the pizza's 40,00 + 10,50 + 2,50: the halves' and the bacon's
    // detail lines and the reversed coffee left out.
    EXPECT_EQ(t.lblTotal->Caption(), "1.053,00");
    t.gravaTotalComanda();
    // The fee typed writes the fee alone: the discount stays as created.
    EXPECT_EQ(
        linha("Cast(Total * 100 As Integer), Cast(VALORFRETE * 100 As Integer), Cast(TotalDesconto * 100 As Integer)",
              k),
        "105300|250|");
    // The closed-period table when the order's lines are there.
    t.TabelaMovimento = "ComandaMovimento";
    t.CalculaValorTotal();
    EXPECT_EQ(t.lblTotal->Caption(), "2,50");
    t.txtIdComanda->setText("");
}

// The first line creates the order in its own write, from what the cashier
// typed for it: the fee typed goes in with the total of the lines as stored;
// a total the screen still showed from before is no part of it.
TEST_F(PedidoVendido, TheFirstLineCreatesTheOrderWithTheFeeTypedAndTheTotalOfItsLines)
{
    FrmVendaTerminal &t = abreVenda();
    t.lblTotal->setCaption("12,00");
    t.txtTaxaEntrega->setText("3,00");
    vende(t, "790", "2");
    const QString k = t.txtIdComanda->Text();
    ASSERT_FALSE(k.isEmpty());
    EXPECT_EQ(linha("Cast(Total * 100 As Integer), Cast(VALORFRETE * 100 As Integer), ServAtualizado, idVendedor", k),
              "2300|300|N|1");
    EXPECT_EQ(t.lblTotal->Caption(), "23,00");
    t.txtIdComanda->setText("");
}

TEST_F(Pedido, TheTotalsWriteKeepsAStoredServiceChargeAndACancellation)
{
    auto &t = pronta();
    ASSERT_TRUE(*t.CriaComanda());
    const QString k = t.txtIdComanda->Text();
    // No screen of the system makes a quote: it arrives from outside the sales screen, stored as it
    // comes, with its service and sales group.
    executa("Update Comanda Set VALORGARCOM = 4, idGrupoVenda = 9, Cancelado = 'O' Where idComanda = " + k);
    t.txtGrupoVenda->setText("");
    t.lblGarcom->setCaption("");
    // A total the screen shows from an older read is not written: the order
    // has no lines stored.
    t.lblTotal->setCaption("12,00");
    t.gravaTotalComanda();
    EXPECT_EQ(linha("Cast(Total * 100 As Integer), Cast(VALORGARCOM * 100 As Integer), idGrupoVenda, Cancelado", k),
              "0|400|9|N");
    // A service the screen shows is no change of the totals write: the stored
    // one stays, until a command of the screen's writes it.
    t.lblGarcom->setCaption("1,20");
    t.gravaTotalComanda();
    EXPECT_EQ(linha("Cast(VALORGARCOM * 100 As Integer)", k), "400");
    EXPECT_TRUE(t.gravaValoresDaTela());
    EXPECT_EQ(linha("Cast(VALORGARCOM * 100 As Integer)", k), "120");
    // Register 2 cancels the order at its own screen while this screen still shows it.
    naOutraCaixa([&](FrmVendaTerminal &o) { abreNaOutraTela(o, k); },
                 [&](FrmVendaTerminal &o) {
                     boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
                     o.cmdCancelar_Click();
                 });
    ASSERT_EQ(linha("Cancelado", k), "S") << boxes.texts().join('|').toStdString();
    // The sales group is the group command's alone: the totals never carry the box's.
    t.txtGrupoVenda->setText("3");
    t.gravaTotalComanda();
    EXPECT_EQ(linha("Cast(VALORGARCOM * 100 As Integer), idGrupoVenda, Cancelado", k), "120|9|S");
    t.txtIdComanda->setText("");
}

TEST_F(Pedido, TheHeaderWriteUsesNumbersAndNullsAndRefusesText)
{
    executa("Insert Into Cliente (IDCLIENTE, Cliente) Values (8, 'JOAO')");
    auto &t = pronta();
    ASSERT_TRUE(*t.CriaComanda());
    const QString k = t.txtIdComanda->Text();
    t.chkTravada->setValue(1);
    // The customer picked writes the customer alone; the lock has its own write.
    t.txtCodigo2->setText("8");
    EXPECT_EQ(linha("idVendedor, IdCliente, Bloqueada, idMotoBoy, idConsumo", k), "1|8|||");
    // A freed daily number and an empty seller are written as Null.
    t.txtComandaDia->setCaption("");
    t.txtCodigo1->setText("");
    t.AtualizaCabecalhoComanda();
    EXPECT_EQ(linha("idVendedor, ComandaDia", k), "|");
    // A code that is no number is refused: nothing changes.
    t.txtCodigo1->setText("1");
    boxes.answer(forms::vbOK, "Erro ao Alterar a Comanda 13");
    t.txtCodigo10[0]->setText("1 or 1=1");
    EXPECT_EQ(linha("idVendedor, idMotoBoy", k), "|");
    EXPECT_FALSE(gConexao.inTransaction());
    t.txtCodigo10[0]->setText("");
    t.txtIdComanda->setText("");
}

TEST_F(Pedido, SendLockAndTableWriters)
{
    executa("Insert Into Mesa (idMesa) Values (6)");
    auto &t = pronta();
    ASSERT_TRUE(*t.CriaComanda());
    const QString k = t.txtIdComanda->Text();
    t.EnviaComandaCaixa();
    EXPECT_EQ(linha("Status, idVendedor", k), "C|1");
    t.chkTravada->setValue(1);
    t.BloqueiaComanda();
    EXPECT_EQ(linha("Bloqueada", k), "S");
    t.setidMesa(6);
    t.MudaComandaParaMesa();
    EXPECT_EQ(linha("idMesa, FlTipo, IdCliente", k), "6|M|");
    EXPECT_FALSE(t.txtComandaDia->Visible());
    EXPECT_FALSE(t.MudaClienteMesa);
    t.txtMesa->setText("6");
    t.RetiraComandaMesa();
    EXPECT_EQ(linha("idMesa, FlTipo", k), "|S");
    EXPECT_EQ(t.lblMesa->Caption(), "");
    EXPECT_EQ(t.txtMesa->Text(), "");
    EXPECT_FALSE(t.RetirandoMesa);
    t.txtIdComanda->setText("");
}
