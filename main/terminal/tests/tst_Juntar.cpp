// Joining another order into the one on the screen, the table label's three
// cases as the tables map hands them over, and the restriction label.
#include "common/Globals.h"
#include "main/comanda/FrmTransfereComanda.h"
#include "main/comanda/frmMesa.h"
#include "main/terminal/Frm4Preco.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/forms/testing/FormDriver.h"

#include <QApplication>

using platform::data::Recordset;

namespace {

class Juntar : public pagamento::Tela {
protected:
    // The daily number the screen shows for its order.
    static QString numeroNaTela(FrmVendaTerminal &t) { return t.txtComandaDia->Caption().trimmed(); }
    // The other order: two coffees sold in size G (the size question answered
    // F1), a pizza in two halves, 10,00 paid on it, and the coffees reversed
    // by F7; then the order on the screen, a new sale with one line. Both
    // numbered by the screen.
    FrmVendaTerminal &doisPedidos()
    {
        parametro(1, "S");
        parametro(3, "S");
        parametro(19, "S"); // part payments
        executa("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (100, 'EXTORNO', "
                "'N') Matching (TipoPagamento)");
        executa("Update ProdutoEstoque Set TAMANHO_1 = 'G', PRECO_1 = 2.5, TAMANHO_2 = 'P', PRECO_2 = 2 "
                "Where idItemProduto = 1");
        boxes.onModal<Frm4Preco>([this](Frm4Preco *f) {
            ++tamanhosPedidos;
            return escolheTamanho(f, Qt::Key_F1);
        });
        FrmVendaTerminal &t = abreVenda();
        const QString comoEra = t.Produto4Preco;
        t.Produto4Preco = "S";
        vende(t, "789", "2");
        t.Produto4Preco = comoEra;
        EXPECT_EQ(tamanhosPedidos, 1);
        vende(t, "999", "1");
        detalhe(t, "1101", "Meio");
        detalhe(t, "1201", "Meio");
        t.cmdGosto_Click();
        outro = t.txtIdComanda->Text();
        numeroOutro = numeroNaTela(t);
        EXPECT_FALSE(numeroOutro.isEmpty());
        pagaParte(t, "10,00");
        carregaNaTela(t, outro);
        EXPECT_EQ(numero("Select TotalPago From Comanda Where idComanda = " + outro), 10.0);
        EXPECT_EQ(celula(t.GridVenda, 4, 1), "CAFE G");
        t.SelecionaLinhaVenda(4, 1);
        boxes.answer(forms::vbYes, "Extorna produto");
        tecla(t, Qt::Key_F7);
        EXPECT_EQ(valor("Select Extorno From ComandaMovimentoDia Where idItemProduto = 1"), "S");
        t.cmdNovo_Click();
        t.txtCodigo1->setText("1");
        vende(t, "790", "1");
        nosso = t.txtIdComanda->Text();
        numeroNosso = numeroNaTela(t);
        EXPECT_FALSE(numeroNosso.isEmpty());
        EXPECT_NE(numeroNosso, numeroOutro);
        return t;
    }
    QString outro, numeroOutro, nosso, numeroNosso;
    int tamanhosPedidos = 0; // size questions the screen asked
};

} // namespace

TEST_F(Juntar, WithParameter14TheLinesAndTheirHalvesMoveAndTheOtherOrderGoes)
{
    FrmVendaTerminal &t = doisPedidos();
    parametro(3, "N");
    parametro(14, "S");
    t.JuntaComandas(numeroOutro);
    EXPECT_EQ(numero("Select Count(*) From Comanda Where idComanda = " + outro), 0.0);
    EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia Where idComanda = " + outro), 0.0);
    EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia Where idComanda = " + nosso), 5.0);
    // The halves hang on the copy of their main line.
    Recordset meias(gConexao, "Select Count(*) From ComandaMovimentoDia D Join ComandaMovimentoDia P On P.idItemComanda "
                              "= D.idLink Where D.idComanda = " + nosso + " And P.idComanda = " + nosso +
                              " And P.idItemProduto = 999 And D.Normal = 'M'");
    EXPECT_EQ(meias.value(0).toLong(), 2);
    // Copies keep number, price, quantity, reversal, cost and size.
    Recordset cafe(gConexao, "Select idSequencia, Quantidade, ValorUnitario, SubTotal, Extorno, CustoBruto, "
                             "CustoBrutoTotal, Tamanho From ComandaMovimentoDia Where idItemProduto = 1");
    EXPECT_EQ(cafe("idSequencia").toLong(), 1);
    EXPECT_EQ(cafe("Quantidade").toDouble(), 2.0);
    EXPECT_EQ(cafe("ValorUnitario").toDouble(), 2.5);
    EXPECT_EQ(cafe("Extorno").text(), "S");
    EXPECT_EQ(cafe("CustoBruto").toDouble(), 1.2);
    EXPECT_EQ(cafe("CustoBrutoTotal").toDouble(), 2.4);
    EXPECT_EQ(cafe("Tamanho").text(), "G");
    // The total: the pizza's 35 and the powder's 10 (the coffee is reversed).
    EXPECT_EQ(total(), 45.0);
    EXPECT_EQ(t.lblTotal->Caption(), "45,00");
    // What was paid on the other order came with its lines.
    EXPECT_EQ(numero("Select TotalPago From Comanda Where idComanda = " + nosso), 10.0);
    EXPECT_EQ(celula(t.GridVenda, 4, 3), "PIZZA MEIO: CALABRESA e MUSSARELA");
    EXPECT_EQ(t.EstadoItem, "N");
}

// The other order's money comes with its lines, written by the order object
// in the join's transaction: its fee typed at its screen, what was paid on
// it and handed over, and the settlement that paid it, which the join's
// order then holds.
TEST_F(Juntar, TheOtherOrdersFeeAndPaymentsComeWithItsSettlement)
{
    FrmVendaTerminal &t = doisPedidos();
    carregaNaTela(t, outro);
    t.txtTaxaEntrega->setText("3,00");
    t.txtTaxaEntrega_LostFocus();
    ASSERT_EQ(numero("Select VALORFRETE From Comanda Where idComanda = " + outro), 3.0);
    carregaNaTela(t, nosso);
    t.JuntaComandas(numeroOutro);
    EXPECT_EQ(numero("Select Count(*) From Comanda Where idComanda = " + outro), 0.0);
    EXPECT_EQ(valor("Select VALORFRETE || ' ' || TotalPago || ' ' || TotalRecebido || ' ' || Total || ' ' || "
                    "ServAtualizado From Comanda Where idComanda = " +
                    nosso),
              "3.00 10.00 10.00 48.00 N");
    EXPECT_EQ(numero("Select Count(*) From BaixaReceber Where idComanda = " + outro), 0.0);
    EXPECT_EQ(numero("Select Count(*) From BaixaReceber Where idComanda = " + nosso), 1.0);
    // The pizza's 35, the powder's 10 and the fee; 10,00 of it paid.
    EXPECT_EQ(t.lblTotal->Caption(), "48,00");
    EXPECT_EQ(t.txtTaxaEntrega->Text(), "3,00");
}

// A line sold in a size, joined into the order on the screen: the copy keeps
// its size with its price, and showing the joined order asks no size of it.
TEST_F(Juntar, ALineSoldInASizeKeepsItsSizeAndTheJoinAsksNone)
{
    executa("Update ProdutoEstoque Set TAMANHO_1 = 'PEQ', PRECO_1 = 20, TAMANHO_2 = 'MED', PRECO_2 = 30.5 "
            "Where idItemProduto = 1");
    int perguntas = 0;
    boxes.onModal<Frm4Preco>([&](Frm4Preco *f) {
        ++perguntas;
        return escolheTamanho(f, Qt::Key_F2);
    });
    FrmVendaTerminal &t = abreVenda();
    t.Produto4Preco = "S";
    vende(t, "789", "2");
    ASSERT_EQ(perguntas, 1);
    outro = t.txtIdComanda->Text();
    // The other order by the daily number the screen gave it.
    numeroOutro = numeroNaTela(t);
    ASSERT_FALSE(numeroOutro.isEmpty());
    t.cmdNovo_Click();
    t.txtCodigo1->setText("1");
    vende(t, "790", "1");
    nosso = t.txtIdComanda->Text();
    perguntas = 0;
    t.JuntaComandas(numeroOutro);
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(valor("Select Tamanho || ' ' || Quantidade || ' ' || SubTotal From ComandaMovimentoDia Where "
                    "idItemProduto = 1 And idComanda = " + nosso),
              "MED 2.000 61.00");
    EXPECT_EQ(numero("Select Count(*) From Comanda Where idComanda = " + outro), 0.0);
}

TEST_F(Juntar, WithoutParameters3And14OnlyMainLinesMoveAndTheHalvesAreDeleted)
{
    FrmVendaTerminal &t = doisPedidos();
    parametro(3, "N");
    parametro(14, "N");
    t.JuntaComandas(numeroOutro);
    EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia"), 3.0);
    EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia Where idLink Is Not Null"), 0.0);
    EXPECT_EQ(numero("Select Count(*) From Comanda"), 1.0);
}

TEST_F(Juntar, OnlyAnotherOpenOrderOfTheOpenPeriodJoins)
{
    FrmVendaTerminal &t = doisPedidos();
    // A third order paid in full in the panel, a fourth cancelled by F11;
    // then the order of the screen brought back.
    t.cmdNovo_Click();
    t.txtCodigo1->setText("1");
    vende(t, "790", "1");
    const QString pago = numeroNaTela(t);
    tecla(t, Qt::Key_F9);
    ASSERT_TRUE(t.pnlFechar->Visible());
    linha(t, 0, kDinheiro, t.lblcxValorCobrado->Text());
    tecla(t, Qt::Key_F8);
    t.cmdNovo_Click();
    t.txtCodigo1->setText("1");
    vende(t, "790", "1");
    const QString cancelado = numeroNaTela(t);
    boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
    tecla(t, Qt::Key(Qt::Key_F11));
    ASSERT_EQ(valor("Select Status || ' ' || Cancelado From Comanda Where ComandaDia = " + pago), "F N");
    ASSERT_EQ(valor("Select Cancelado From Comanda Where ComandaDia = " + cancelado), "S");
    carregaNaTela(t, nosso);
    const auto linhas = [] { return numero("Select Count(*) From ComandaMovimentoDia"); };
    const double antes = linhas();
    const int comandas = pedidos();
    struct Caso {
        const char *nome;
        QString numero;
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {"none", "99", "Pedido 99 não encontrado."},
        {"itself", numeroNosso, "Não é possível juntar o pedido com ele mesmo."},
        {"paid", pago, "Pedido " + pago + " já está pago e não pode ser juntado."},
        {"cancelled", cancelado, "Pedido " + cancelado + " está cancelado e não pode ser juntado."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        boxes.answer(forms::vbOK, c.mensagem);
        t.JuntaComandas(c.numero);
        EXPECT_EQ(linhas(), antes);
        EXPECT_EQ(pedidos(), comandas);
    }
    // A line note on the other order: the database refuses, nothing moves.
    executa("Insert Into MovimentoObs (IDCOMANDA, IDITEMCOMANDA, itemObs) Select idComanda, idItemComanda, 'SEM SAL' "
            "From ComandaMovimentoDia Where idComanda = " + outro + " And idItemProduto = 1");
    boxes.answer(forms::vbOK, "Junta Comanda");
    t.JuntaComandas(numeroOutro);
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(pedidos(), comandas);
}

TEST_F(Juntar, TheTableMapsThreeCasesAndTheSameTable)
{
    executa("Insert Into Mesa (idMesa) Values (3)");
    FrmVendaTerminal &t = abreVenda();
    vende(t, "789", "1");
    const QString primeiro = t.txtIdComanda->Text();
    // Moving the order on the screen onto table 4.
    t.MudaClienteMesa = true;
    t.txtCodigo2->setText("");
    t.setidMesa(4);
    Recordset mesa(gConexao, "Select idMesa, FlTipo, idCliente From Comanda Where idComanda = " + primeiro);
    EXPECT_EQ(mesa("idMesa").toLong(), 4);
    EXPECT_EQ(mesa("FlTipo").text(), "M");
    EXPECT_TRUE(mesa("idCliente").isNull());
    EXPECT_FALSE(t.MudaClienteMesa);
    // A free table clears the screen for a new sale there.
    t.TelaConsulta = "S";
    t.MesaVazia = true;
    t.setidMesa(6);
    EXPECT_EQ(t.txtIdComanda->Text(), "");
    EXPECT_EQ(t.txtMesa->Text(), "6");
    EXPECT_FALSE(t.lblPedido->Visible());
    EXPECT_EQ(t.EstadoItem, "N");
    EXPECT_EQ(t.TelaConsulta, "N");
    // An occupied table loads its open order.
    t.MesaVazia = false;
    t.TelaConsulta = "S";
    t.setTipo("EI");
    t.setKeys(0);
    t.setKey(0, primeiro);
    t.setidMesa(4);
    EXPECT_EQ(t.txtIdComanda->Text(), primeiro);
    EXPECT_EQ(celula(t.GridVenda, 4, 1), "CAFE");
    EXPECT_EQ(t.TelaConsulta, "N");
    // The same table again: nothing but the consultation mark.
    t.TelaConsulta = "S";
    t.lblMesa->setCaption("4 ");
    EXPECT_EQ(t.TelaConsulta, "N");
    EXPECT_EQ(t.txtIdComanda->Text(), primeiro);
}

// A table holds one open order: the order on the screen moved onto a table
// that holds another, by the tables map opened to move it or by the table
// label itself, is refused naming the table and its order, and
// stays where it was, the table label with it.
TEST_F(Juntar, MovingTheOrderOnScreenOntoATableWithAnOpenOrderIsRefused)
{
    executa("Insert Into Mesa (idMesa) Values (4)");
    executa("Insert Into Mesa (idMesa) Values (5)");
    for (const bool peloMapa : {true, false}) {
        SCOPED_TRACE(peloMapa ? "map" : "label");
        const int mesa = peloMapa ? 4 : 5;
        const QString n = QString::number(mesa);
        FrmVendaTerminal &t = abreVenda();
        t.TrocarClienteMesa = "S";
        t.cmdNovo_Click();
        vende(t, "789", "1");
        const QString naMesa = t.txtIdComanda->Text();
        const QString pedidoNaMesa = numeroNaTela(t);
        t.MudaClienteMesa = true;
        t.setidMesa(mesa);
        ASSERT_EQ(valor("Select idMesa From Comanda Where idComanda = " + naMesa), n);
        t.cmdNovo_Click();
        vende(t, "790", "1");
        const QString movida = t.txtIdComanda->Text();
        const QString antes = valor("Select List(idComanda || ' ' || Coalesce(idMesa, '-') || ' ' || FlTipo, '; ') "
                                    "From (Select * From Comanda Order By idComanda)");
        const QString recusa = "A Mesa " + n + " já tem uma Comanda aberta (Pedido " + pedidoNaMesa +
                               "): a Comanda não foi mudada para ela e continua onde estava. Escolha a Mesa " + n +
                               " no mapa de mesas para lançar nela. Nada foi gravado.";
        boxes.answer(forms::vbOK, recusa);
        if (peloMapa) {
            // The map opened to move the order on the screen.
            frmMesa &m = forms::Default<frmMesa>();
            m.idComandaClienteMesa = movida;
            m.Show();
            m.Mesa_Click(mesa);
        } else {
            t.MudaClienteMesa = true;
            t.setidMesa(mesa);
        }
        ASSERT_FALSE(mensagens().isEmpty());
        EXPECT_EQ(mensagens().back(), recusa);
        EXPECT_EQ(valor("Select List(idComanda || ' ' || Coalesce(idMesa, '-') || ' ' || FlTipo, '; ') "
                        "From (Select * From Comanda Order By idComanda)"),
                  antes);
        EXPECT_EQ(t.txtIdComanda->Text(), movida);
        EXPECT_EQ(t.lblMesa->Caption(), "");
        EXPECT_FALSE(t.MudaClienteMesa);
        forms::Default<frmMesa>().idComandaClienteMesa.clear();
    }
}

TEST_F(Juntar, ARestrictedCustomerIsClearedAnyOtherMarkReadsNao)
{
    FrmVendaTerminal &t = abreVenda();
    t.txtProcura2->setText("JOAO");
    boxes.answer(forms::vbOK, "Favor verificar o cadastro de Cliente");
    t.lblRestricao->setCaption("S");
    EXPECT_EQ(t.txtProcura2->Text(), "");
    t.lblRestricao->setCaption("N");
    EXPECT_EQ(t.lblRestricao->Caption(), "Não");
}

// Two orders whose fees, each in its range, make together more than a fee
// takes: joined by "+" on the sales screen, on the tables map or in the card
// transfer dialog, the join is refused in words naming the fee and its
// range, and nothing is written. Together at the most, they are joined.
TEST_F(Juntar, AJoinWhoseFeesTogetherPassTheMostIsRefusedOnEveryRoute)
{
    enum Caminho { Mais, Mapa, Cartao };
    const struct {
        const char *nome;
        Caminho caminho;
        const char *taxaOutro, *taxaNosso;
        const char *soma;  // refused: the fee they would make; empty: joined
        const char *junta; // joined: the fee stored
    } casos[] = {
        {"+, 6.000.000,00 twice", Mais, "6000000,00", "6000000,00", "12.000.000,00", ""},
        {"map, 6.000.000,00 twice", Mapa, "6000000,00", "6000000,00", "12.000.000,00", ""},
        {"card, 6.000.000,00 twice", Cartao, "6000000,00", "6000000,00", "12.000.000,00", ""},
        {"+, one cent past", Mais, "9999999,99", "0,01", "10.000.000,00", ""},
        {"map, one cent past", Mapa, "0,01", "9999999,99", "10.000.000,00", ""},
        {"+, at the most", Mais, "4999999,99", "5000000,00", "", "9999999,99"},
        {"card, at the most", Cartao, "9999999,99", "0", "", "9999999,99"},
    };
    // A new sale of one line, its fee typed in the fee box and left, moved
    // onto a table and given a card as the screen does; its key.
    const auto pedidoComTaxa = [](FrmVendaTerminal &t, const QString &taxa, int mesa, const QString &ficha) {
        t.cmdNovo_Click();
        t.txtCodigo1->setText("1");
        vende(t, "790", "1");
        const QString chave = t.txtIdComanda->Text();
        t.txtTaxaEntrega->setText(taxa);
        t.txtTaxaEntrega_LostFocus();
        t.MudaClienteMesa = true;
        t.setidMesa(mesa);
        t.txtComandaFicha->setCaption(ficha);
        t.GravaComandaFicha();
        return chave;
    };
    const QString recusa = "As Comandas não foram juntadas: juntas, a Taxa de Entrega seria de R$ %1, e a Taxa de "
                           "Entrega deve ser de 0,00 até R$ 9.999.999,99. Nada foi gravado.";
    const auto retrato = [] {
        return valor("Select List(idComanda || ' ' || VALORFRETE || ' ' || Total || ' ' || idMesa || ' ' || "
                     "ComandaFicha, '; ') From (Select * From Comanda Order By idComanda)") +
               " / " + valor("Select List(idComanda, ' ') From (Select idComanda From ComandaMovimentoDia Order By 1)");
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = abreVenda();
        outro = pedidoComTaxa(t, c.taxaOutro, 10, "70");
        numeroOutro = valor("Select ComandaDia From Comanda Where idComanda = " + outro);
        nosso = pedidoComTaxa(t, c.taxaNosso, 20, "71");
        const QString antes = retrato();
        const int n = int(mensagens().size());
        if (c.caminho == Mais) {
            t.JuntaComandas(numeroOutro);
        } else if (c.caminho == Mapa) {
            frmMesa &m = forms::Default<frmMesa>();
            m.Show();
            forms::click(m.cmdTransferir);
            m.lblMesaOrigem->setText("10");
            m.lblMesaDestino->setText("20");
            forms::click(m.cmdConfirmar);
        } else {
            FrmTransfereComanda &d = forms::Default<FrmTransfereComanda>();
            d.setTipoTransferencia("C");
            d.Show();
            d.lblMesaOrigem->setText("70");
            d.lblMesaDestino->setText("71");
            forms::click(d.cmdConfirmar);
        }
        const QStringList ditas = mensagens().mid(n);
        EXPECT_FALSE(gConexao.inTransaction());
        if (*c.soma) {
            EXPECT_EQ(ditas, QStringList{recusa.arg(c.soma)}) << ditas.join('\n').toStdString();
            EXPECT_EQ(retrato(), antes);
        } else {
            EXPECT_EQ(valor("Select Count(*) From Comanda Where idComanda = " + outro), "0");
            EXPECT_EQ(valor("Select VALORFRETE From Comanda Where idComanda = " + nosso), QString(c.junta));
        }
        novaTela();
        executa("Update Comanda Set idMesa = Null, ComandaFicha = Null");
    }
}

// Register 1 and register 2 each start a sale on table 5, found free on the
// map, or on card 70, typed in the card dialog while it held no order;
// register 1 sells first. Register 2's first line is refused in words
// naming the open order, and nothing of it is written: the table and the
// card hold one open order, register 1's. So too when register 1 has sent
// its order to the cashier ("Enviar Caixa"), or opened it at a register of
// "Venda por Terminal e Caixa": an order holds its table or card until paid.
TEST_F(Juntar, ASaleStartedOnATableOrCardThatAnotherRegisterOpenedIsRefused)
{
    segundoCaixa();
    const QString naMesa = QStringLiteral(
        "A Mesa 5 já tem uma Comanda aberta (Pedido %1): nenhuma Comanda nova foi aberta e o item não foi gravado. "
        "Escolha a Mesa 5 no mapa de mesas para lançar nela. Nada foi gravado.");
    const QString naFicha = QStringLiteral(
        "A Comanda 70 já está aberta (Pedido %1): nenhuma Comanda nova foi aberta e o item não foi gravado. Digite "
        "a Comanda 70 de novo para lançar nela. Nada foi gravado.");
    const struct {
        const char *nome;
        bool mesa; // table 5; else card 70
        const char *onde;
        QString dito;
        bool enviaCaixa = false;     // register 1 sends its order to the cashier
        const char *tipoVenda = "T"; // register 1's sale mode
        const char *status = "P";    // register 1's order, as stored then
    } casos[] = {
        {"table", true, "idMesa = 5 And FlTipo = 'M' And Status = 'P'", naMesa},
        {"card", false, "ComandaFicha = 70", naFicha},
        {"table sent to the cashier", true, "idMesa = 5", naMesa, true, "T", "C"},
        {"card sent to the cashier", false, "ComandaFicha = 70", naFicha, true, "T", "C"},
        {"card at the terminal and cashier", false, "ComandaFicha = 70", naFicha, false, "C", "T"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto comeca = [&c](FrmVendaTerminal &t) {
            if (c.mesa) {
                t.MesaVazia = true;
                t.setidMesa(5);
            } else {
                // The card the dialog accepted, holding no order then.
                t.PedidoAutoManu = "M";
                t.txtComandaFicha->setCaption("70");
            }
        };
        executa("Update Comanda Set idMesa = Null, ComandaFicha = Null");
        FrmVendaTerminal &t = abreVenda([&c](FrmVendaTerminal &v) { v.TipoVenda = c.tipoVenda; });
        comeca(t);
        vende(t, "790", "1");
        const QString primeiro = t.txtIdComanda->Text();
        ASSERT_FALSE(primeiro.isEmpty());
        if (c.enviaCaixa)
            EXPECT_TRUE(t.EnviaComandaCaixa());
        ASSERT_EQ(valor("Select Status From Comanda Where idComanda = " + primeiro), c.status);
        const QString numero = valor("Select ComandaDia From Comanda Where idComanda = " + primeiro);
        const int antes = pedidos();
        const QString linhas = valor("Select Count(*) From ComandaMovimentoDia");
        const int n = int(mensagens().size());
        naOutraCaixa(abreNovaVenda, [&](FrmVendaTerminal &o) {
            comeca(o);
            vende(o, "790", "1");
            EXPECT_EQ(o.txtIdComanda->Text(), "");
        });
        const QStringList ditas = mensagens().mid(n);
        EXPECT_EQ(ditas, QStringList{c.dito.arg(numero)}) << ditas.join('\n').toStdString();
        EXPECT_EQ(pedidos(), antes);
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), linhas);
        EXPECT_EQ(valor(QString("Select List(idComanda) From Comanda Where Cancelado = 'N' And ") + c.onde), primeiro);
        novaTela();
    }
}
