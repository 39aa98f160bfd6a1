// The payment panel through the sales screen: opening it, the service
// charge, debt control, the discount by value and by percentage, the
// pre-filled lines, the change, the four checks of the confirmation and the
// panel of paid, cancelled and few-type orders.
#include "main/terminal/tests/Pagamento.h"

#include <QApplication>
#include <QRandomGenerator>

namespace {

using Painel = pagamento::Tela;

} // namespace

TEST_F(Painel, OpeningANewOrderChargesTheTotalInCash)
{
    FrmVendaTerminal &t = vendaDe(3);
    EXPECT_EQ(t.lblTotal->Caption(), "30,00");
    t.CmdReceber_Click();
    ASSERT_TRUE(t.pnlFechar->Visible());
    EXPECT_EQ(t.cboFormaPagto[0]->Text(), "DINHEIRO");
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "30,00");
    EXPECT_EQ(t.lblcxTotalRec->Caption(), "30,00");
    EXPECT_EQ(t.lblDebito->Caption(), "30,00");
    EXPECT_FALSE(t.lblcxValorCobrado->Enabled());
    t.txtcxMoedaRec[0]->setText(QString());
    t.txtcxMoedaRec_GotFocus(0);
    EXPECT_EQ(t.txtcxMoedaRec[0]->Text(), "30,00");
    t.txtcxMoedaRec[0]->setText("50,00");
    EXPECT_EQ(t.lblcxTroco->Caption(), "20,00");
    // An empty line entered while the lines cover the charge stays empty.
    t.txtcxMoedaRec_GotFocus(1);
    EXPECT_EQ(t.txtcxMoedaRec[1]->Text(), "");
    t.txtcxMoedaRec[0]->setText("10");
    t.txtcxMoedaRec_GotFocus(1);
    EXPECT_EQ(t.txtcxMoedaRec[1]->Text(), "20,00");
    // F9 with the panel open changes nothing.
    t.txtcxMoedaRec[1]->setText("1,00");
    t.CmdReceber_Click();
    EXPECT_EQ(t.txtcxMoedaRec[1]->Text(), "1,00");
    t.cmdVoltar_Click();
    EXPECT_FALSE(t.pnlFechar->Visible());
}

TEST_F(Painel, WithoutAnOrderTheReceiveButtonDoesNothing)
{
    FrmVendaTerminal &t = abreVenda();
    t.CmdReceber_Click();
    EXPECT_FALSE(t.pnlFechar->Visible());
}

TEST_F(Painel, ServiceChargeGoesIntoTheTotalAndBack)
{
    parametro(9, "S");
    executa("Update CliDono Set PorcGarcom = 10");
    cliDono2("CalcularPorcGarcom", "S");
    FrmVendaTerminal &t = vendaDe(5);
    t.CmdReceber_Click();
    EXPECT_EQ(t.cmdGarcom->Value(), 1);
    EXPECT_EQ(t.lblGarcom->Caption(), "5,00");
    EXPECT_EQ(t.lblTotal->Caption(), "55,00");
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "55,00");
    EXPECT_EQ(t.lblcxTotalRec->Caption(), "55,00");
    EXPECT_EQ(t.txtcxMoedaRec[0]->Text(), "55,00");
    EXPECT_EQ(valor("Select VALORGARCOM From Comanda"), "5");
    t.cmdGarcom->setValue(0);
    EXPECT_EQ(t.lblTotal->Caption(), "50,00");
    EXPECT_EQ(t.lblGarcom->Caption(), "0");
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "50,00");
    // Ticked again, going back and opening again: the charge counts once.
    t.cmdGarcom->setValue(1);
    t.cmdVoltar_Click();
    EXPECT_EQ(t.lblTotal->Caption(), "50,00");
    t.CmdReceber_Click();
    EXPECT_EQ(t.lblTotal->Caption(), "55,00");
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "55,00");
    EXPECT_EQ(t.lblcxTotalRec->Caption(), "55,00");
}

TEST_F(Painel, DebtControlChargesWhatIsStillOwed)
{
    for (const char *controle : {"S", "N"}) {
        SCOPED_TRACE(controle);
        // 40,00 of 100,00 paid while the shop took part payments; then the
        // setting as the case has it, and the order opened again.
        parametro(19, "S");
        FrmVendaTerminal &t = vendaDe(10);
        const QString chave = t.txtIdComanda->Text();
        pagaParte(t, "40,00");
        ASSERT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave), "P 40.00");
        parametro(19, controle);
        carregaNaTela(t, chave);
        t.CmdReceber_Click();
        EXPECT_EQ(t.txtDebito->Text(), "60,00");
        // Without the control the amount asked is not the cashier's to change,
        // and still what the order owes: its total again would pay it twice.
        EXPECT_EQ(t.lblcxValorCobrado->Text(), "60,00");
        EXPECT_EQ(t.lblDebito->Caption(), "60,00");
        EXPECT_EQ(t.lblcxTotalRec->Caption(), "60,00");
        EXPECT_EQ(t.lblcxValorCobrado->Enabled(), QString(controle) == "S");
        pagaComF8(t);
        EXPECT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave), "F 100.00");
        novaTela();
    }
}

// A shop that does not control debts asks an order its total; an order paid
// and kept open ("Manter Comanda Aberta") that takes another line is asked
// that line, and F8 pays and closes it.
TEST_F(Painel, WithoutDebtControlAnOrderPaidAndKeptOpenIsAskedWhatItTookSince)
{
    parametro(19, "N");
    FrmVendaTerminal &t = vendaDe(3);
    const QString chave = t.txtIdComanda->Text();
    tecla(t, Qt::Key_F9);
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "30,00");
    t.chkMaterComanda->setValue(1);
    pagaComF8(t);
    ASSERT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave), "P 30.00");
    carregaNaTela(t, chave);
    vende(t, "790", "1");
    tecla(t, Qt::Key_F9);
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "10,00");
    EXPECT_FALSE(t.lblcxValorCobrado->Enabled());
    const int antes = int(mensagens().size());
    pagaComF8(t);
    EXPECT_EQ(mensagens().mid(antes).filter("devendo").size(), 0) << mensagens().mid(antes).join(" / ").toStdString();
    EXPECT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave), "F 40.00");
}

// The close reads back what it stored before it commits: a payment of the
// whole that would leave the order owing anything (here a line that grows
// under the close, as a fault of the database would make it) writes
// nothing, and says what the order would owe.
TEST_F(Painel, ACloseThatWouldNotSettleTheOrderWritesNothing)
{
    FrmVendaTerminal &t = vendaDe(1);
    const QString chave = t.txtIdComanda->Text();
    const QString numero = t.txtComandaDia->Caption();
    executa("Create Trigger Teste_Linha_Cresce For BaixaReceber After Insert As Begin Update ComandaMovimentoDia "
            "Set SubTotal = SubTotal + 1 Where idComanda = New.idComanda; End");
    const int antes = int(mensagens().size());
    boxes.answer(forms::vbOK, "O Caixa não foi Fechado");
    boxes.answer(forms::vbOK, "A Venda não foi realizada");
    pagaTudo(t);
    EXPECT_EQ(mensagens().mid(antes).filter("O Caixa não foi Fechado ao conferir a Comanda " + numero +
                                            ": ela ficaria devendo R$ 1,00 depois deste recebimento.")
                  .size(),
              1)
        << mensagens().mid(antes).join(" / ").toStdString();
    EXPECT_EQ(valor("Select Status || ' ' || Coalesce(TotalPago, 0) || ' ' || (Select Count(*) From BaixaReceber) || "
                    "' ' || (Select Count(*) From Caixa) || ' ' || (Select Sum(SubTotal) From ComandaMovimentoDia) "
                    "From Comanda Where idComanda = " +
                    chave),
              "P 0.00 0 0 10.00");
    executa("Drop Trigger Teste_Linha_Cresce");
}

TEST_F(Painel, DiscountByPercentageAndByValue)
{
    FrmVendaTerminal &t = vendaDe(20);
    t.CmdReceber_Click();
    t.chkDescontoTotal->setValue(0);
    EXPECT_EQ(t.chkDescontoTotal->Caption(), "% Desconto");
    t.txtcxValorDesconto->setText("10");
    t.txtcxValorDesconto_LostFocus();
    EXPECT_EQ(t.txtcxValorDesconto->Text(), "20,00");
    EXPECT_EQ(t.lblDebito->Caption(), "180,00");
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "180,00");
    EXPECT_EQ(t.txtcxPorcDesconto->Text(), "11,11");
    EXPECT_EQ(t.chkDescontoTotal->Caption(), "R$ Desconto");
    EXPECT_EQ(valor("Select TotalDesconto From Comanda"), "20");
    // The whole debt as discount.
    t.txtcxValorDesconto->setText("200,00");
    t.txtcxValorDesconto_LostFocus();
    EXPECT_EQ(t.txtcxPorcDesconto->Text(), "100,00");
    EXPECT_EQ(t.lblDebito->Caption(), "0,00");
    EXPECT_EQ(t.lblcxValorCobrado->Text(), "0,00");
    EXPECT_EQ(t.lblcxTotalRec->Caption(), "0,00");
    EXPECT_EQ(t.txtcxMoedaRec[0]->Text(), "0,00");
    // A discount within half a cent of the debt: the percentage is 100, not a division by 0.
    t.txtcxValorDesconto->setText("199,999");
    t.txtcxValorDesconto_LostFocus();
    EXPECT_EQ(t.txtcxPorcDesconto->Text(), "100,00");
}

TEST_F(Painel, TheFourChecksOfTheConfirmation)
{
    struct Caso {
        const char *nome;
        QString mesa, cobrado, linha0, desconto, mensagem;
    };
    const Caso casos[] = {
        {"table", "5", "20,00", "20,00", "0", "Para recebimento em mesa tem que ser o valor total, mudar primeiro para cliente"},
        {"above debt", "", "40,00", "40,00", "0", "Valor Cobrado é maior que o Valor do Débito "},
        {"paid below", "", "30,00", "", "0", "Valor Pago é menor que o Valor Cobrado"},
        {"discount", "", "25,00", "25,00", "2,00", "Houve um desconto, o Pagamento deverá ser total R$ 30,00"},
    };
    FrmVendaTerminal &t = vendaDe(3);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        t.CmdReceber_Click();
        t.txtMesa->setText(c.mesa);
        t.lblcxValorCobrado->setText(c.cobrado);
        t.txtcxMoedaRec[0]->setText(c.linha0);
        t.txtcxValorDesconto->setText(c.desconto);
        if (QString(c.nome) == "discount")
            t.lblcxTotalRec->setCaption("25,00");
        const int antes = int(boxes.boxes().size());
        t.cmdImprimir_Click();
        ASSERT_EQ(int(boxes.boxes().size()), antes + 1) << mensagens().join(" / ").toStdString();
        EXPECT_EQ(boxes.boxes().back().text, c.mensagem);
        EXPECT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(valor("Select Count(*) From BaixaReceber"), "0");
        t.txtMesa->setText(QString());
        t.cmdVoltar_Click();
    }
    // Payment types chosen with every amount empty.
    t.CmdReceber_Click();
    for (int i = 0; i <= 4; ++i)
        t.txtcxMoedaRec[i]->setText(QString());
    t.cmdImprimir_Click();
    EXPECT_EQ(boxes.boxes().back().text, "Valor Pago é menor que o Valor Cobrado");
}

TEST_F(Painel, PaidAndCancelledOrdersCannotBeConfirmed)
{
    FrmVendaTerminal &t = vendaDe(3);
    const QString paga = t.txtIdComanda->Text();
    pagaTudo(t);
    carregaNaTela(t, paga);
    ASSERT_EQ(t.ComandaPaga, "S");
    t.CmdReceber_Click();
    EXPECT_FALSE(t.cmdImprimir->Enabled());
    EXPECT_FALSE(t.cmdGarcom->Enabled());
    t.cmdVoltar_Click();
    // An open order cancelled with F2, then opened again.
    t.cmdNovo_Click();
    vendaDe(3);
    const QString cancelada = t.txtIdComanda->Text();
    boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
    tecla(t, Qt::Key_F2);
    ASSERT_EQ(valor("Select Status || Cancelado From Comanda Where idComanda = " + cancelada), "PS");
    carregaNaTela(t, cancelada);
    t.CmdReceber_Click();
    EXPECT_FALSE(t.cmdImprimir->Enabled());
    EXPECT_FALSE(t.cmdGarcom->Enabled());
}

TEST_F(Painel, OnlyAsManyLinesAsActiveTypes)
{
    executa("Update TipoPagamento Set Ativo = 'N' Where TipoPagamento In (901, 902)");
    FrmVendaTerminal &t = vendaDe(1);
    t.CmdReceber_Click();
    EXPECT_TRUE(t.cboFormaPagto[0]->Visible());
    EXPECT_TRUE(t.cboFormaPagto[1]->Visible());
    EXPECT_FALSE(t.cboFormaPagto[2]->Visible());
    EXPECT_FALSE(t.txtcxMoedaRec[2]->Visible());
}

TEST_F(Painel, TypedAmountsAndDiscountsGetTheirMessageOrResult)
{
    const QString kLinhaInvalida = "Valor da linha 1 do pagamento (DINHEIRO) inválido na Comanda %1: o Valor da "
                                   "linha 1 do pagamento (DINHEIRO) deve ser de 0,00 até R$ 9.999.999,99. Nada foi "
                                   "gravado.";
    struct Caso {
        const char *nome;
        bool porcentagem;      // the discount typed in "% Desconto" mode
        QString desconto;      // empty: no discount typed
        QString linha0;        // empty: the amount to pay
        int resposta;          // the answer to the question asked, 0 when none is
        QString mensagem;      // the first box
        QString pedido;        // Status and TotalPago of the order afterwards
    };
    const Caso casos[] = {
        {"letters", false, "", "abc", 0, kLinhaInvalida, "P 0"},
        {"number and letters", false, "", "30,00abc", 0, kLinhaInvalida, "P 0"},
        {"a minus", false, "", "-", 0, kLinhaInvalida, "P 0"},
        {"negative line", false, "", "-30,00", 0, kLinhaInvalida, "P 0"},
        {"past the most of a line", false, "", "10.000.000,00", 0, kLinhaInvalida, "P 0"},
        {"negative discount", false, "-10", "", 0,
         "Desconto inválido na Comanda %1: o Desconto deve ser de 0,00 até R$ 30,00, o que a Comanda deve sem o "
         "serviço ainda não cobrado. Nada foi gravado.",
         "F 30"},
        {"150 percent", true, "150", "", 0,
         "Desconto inválido na Comanda %1: o Desconto deve ser de 0,00 até R$ 30,00, o que a Comanda deve sem o "
         "serviço ainda não cobrado. Nada foi gravado.",
         "F 30"},
        {"whole debt refused", true, "100", "", forms::vbNo,
         "O Desconto é todo o Valor do Débito R$ 30,00, Confirma o Desconto?", "P 0"},
        {"whole debt confirmed", false, "30,00", "", forms::vbYes,
         "O Desconto é todo o Valor do Débito R$ 30,00, Confirma o Desconto?", "F 0"},
        {"huge amount refused", false, "", "9.999.999,99", forms::vbNo,
         "Valor Recebido R$ 9.999.999,99 é mais de 100 vezes o Valor Cobrado R$ 30,00, Confirma o Valor?", "P 0"},
        {"huge amount confirmed", false, "", "3.001,00", forms::vbYes,
         "Valor Recebido R$ 3.001,00 é mais de 100 vezes o Valor Cobrado R$ 30,00, Confirma o Valor?", "F 30"},
        {"100 times", false, "", "3.000,00", 0, "", "F 30"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = vendaDe(3);
        const QString chave = t.txtIdComanda->Text();
        const QString numero = t.txtComandaDia->Caption().trimmed().isEmpty() ? chave : t.txtComandaDia->Caption();
        const QString mensagem = QString(c.mensagem).replace("%1", numero);
        t.CmdReceber_Click();
        const int antes = int(boxes.boxes().size());
        if (!c.desconto.isEmpty()) {
            t.chkDescontoTotal->setValue(c.porcentagem ? 0 : 1);
            t.txtcxValorDesconto->setText(c.desconto);
            t.txtcxValorDesconto_LostFocus();
        }
        t.txtcxMoedaRec[0]->setText(c.linha0.isEmpty() ? t.lblcxTotalRec->Caption() : c.linha0);
        if (c.resposta)
            boxes.answer(c.resposta, mensagem);
        t.cmdImprimir_Click();
        const QStringList depois = mensagens().mid(antes);
        if (mensagem.isEmpty())
            EXPECT_TRUE(depois.isEmpty()) << depois.join(" / ").toStdString();
        else
            EXPECT_EQ(depois.value(0), mensagem) << depois.join(" / ").toStdString();
        // The screen stays; a refused confirmation keeps the panel and writes nothing.
        EXPECT_TRUE(t.Visible());
        EXPECT_EQ(valor("Select Status || ' ' || Cast(Coalesce(TotalPago, 0) As Integer) From Comanda Where "
                        "idComanda = " + chave),
                  c.pedido);
        if (c.pedido.startsWith("P")) {
            EXPECT_TRUE(t.pnlFechar->Visible());
            EXPECT_EQ(valor("Select Count(*) From BaixaReceber Where idComanda = " + chave), "0");
            t.cmdVoltar_Click();
        }
        t.cmdNovo_Click();
    }
}

TEST_F(Painel, TypedQuantitiesGetTheirMessageOrLineAndStockFollowsTheLines)
{
    // PO DE CAFE, 100 in stock, its unit taking fractions as typed.
    struct Caso {
        const char *quantidade;
        int resposta;            // the answer to the question asked, 0 when none is
        QString mensagem;        // the box shown, empty when none
        QString linha;           // the quantity stored, empty when no line is written
    };
    const QString kInvalida =
        "Quantidade inválida: a Quantidade deve ser maior que 0 e até 999.999.999,999. Nada foi gravado.";
    const Caso casos[] = {
        {"abc", 0, kInvalida, ""},
        {"2,5x", 0, kInvalida, ""},
        {"0", 0, kInvalida, ""},
        {"-2", 0, kInvalida, ""},
        {"0,0004", 0, kInvalida, ""},
        {"99999999999", 0, kInvalida, ""},
        {"1.000.000.000", 0, kInvalida, ""},
        {"1500", forms::vbNo, "Quantidade 1500 é maior que 1.000, Confirma a Quantidade?", ""},
        {"1500", forms::vbYes, "Quantidade 1500 é maior que 1.000, Confirma a Quantidade?", "1500.000"},
        {"2,0001", 0, "", "2.000"},
        {"0,0006", 0, "", "0.001"},
    };
    FrmVendaTerminal &t = abreVenda();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.quantidade);
        const QString linhas = valor("Select Count(*) From ComandaMovimentoDia");
        const int antes = int(boxes.boxes().size());
        if (c.resposta)
            boxes.answer(c.resposta, c.mensagem);
        vende(t, "790", c.quantidade);
        const QStringList depois = mensagens().mid(antes);
        EXPECT_EQ(depois.value(0), c.mensagem) << depois.join(" / ").toStdString();
        if (c.linha.isEmpty()) {
            EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), linhas);
            t.txtQuantidade->setText(QString());
            t.LimpaCamposItem();
        } else {
            EXPECT_EQ(valor("Select Cast(Quantidade As VarChar(20)) From ComandaMovimentoDia Where idItemComanda = "
                            "(Select Max(idItemComanda) From ComandaMovimentoDia)"),
                      c.linha);
        }
    }
    // Random weights of four decimals: the stock moves by exactly what the lines store.
    QRandomGenerator aleatorio(54);
    for (int i = 0; i < 25; ++i) {
        const int decimos = int(aleatorio.bounded(1, 50000));
        vende(t, "790", QString::number(decimos / 10000) + "," + QString("%1").arg(decimos % 10000, 4, 10, QChar('0')));
    }
    EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia"), "28");
    EXPECT_EQ(valor("Select Cast(100 - Sum(Quantidade) As VarChar(30)) From ComandaMovimentoDia Where "
                    "idItemProduto = 2"),
              valor("Select Cast(Cast(EstoqueAtual As Numeric(15, 3)) As VarChar(30)) From ProdutoEstoque Where "
                    "IDITEMPRODUTO = 2"));
    EXPECT_EQ(valor("Select Count(*) From ProdutoEstoque Where IDITEMPRODUTO = 2 And EstoqueAtual <> "
                    "Cast(EstoqueAtual As Numeric(15, 3))"),
              "0");
}

// The shop's bounds: a quantity above the first, an amount received above the
// second times the amount charged, is asked again; not set, 1.000 and 100.
TEST_F(Painel, TheShopsBoundsDecideWhenAQuantityOrAnAmountIsAskedAgain)
{
    struct Quantidade {
        const char *limite; // CliDono2.QuantidadeConfirma
        const char *quantidade;
        QString pergunta; // empty: none, and the line is written
    };
    const Quantidade quantidades[] = {
        {"10", "15", "Quantidade 15 é maior que 10, Confirma a Quantidade?"},
        {"10", "10", ""},
        {"2.5", "3", "Quantidade 3 é maior que 2,500, Confirma a Quantidade?"},
        {"2000", "1500", ""},
        {"Null", "1500", "Quantidade 1500 é maior que 1.000, Confirma a Quantidade?"},
        {"0", "1500", "Quantidade 1500 é maior que 1.000, Confirma a Quantidade?"},
    };
    for (const Quantidade &c : quantidades) {
        SCOPED_TRACE(std::string(c.limite) + " " + c.quantidade);
        executa(QString("Update CliDono2 Set QuantidadeConfirma = %1").arg(c.limite));
        novaTela();
        FrmVendaTerminal &t = abreVenda();
        const QString linhas = valor("Select Count(*) From ComandaMovimentoDia");
        const int antes = int(boxes.boxes().size());
        if (!c.pergunta.isEmpty())
            boxes.answer(forms::vbNo, c.pergunta);
        vende(t, "790", c.quantidade);
        EXPECT_EQ(mensagens().mid(antes).value(0), c.pergunta);
        EXPECT_EQ(valor("Select Count(*) From ComandaMovimentoDia").toInt(),
                  linhas.toInt() + (c.pergunta.isEmpty() ? 1 : 0));
    }

    struct Valor {
        const char *vezes; // CliDono2.VezesValorRecebido
        const char *recebido;
        QString pergunta; // answered No: the panel stays and nothing is written
        QString pedido;   // Status and TotalPago of the order afterwards
    };
    const Valor valores[] = {
        {"2", "61,00", "Valor Recebido R$ 61,00 é mais de 2 vezes o Valor Cobrado R$ 30,00, Confirma o Valor?", "P 0"},
        {"2", "60,00", "", "F 30"},
        {"1000", "3.001,00", "", "F 30"},
        {"Null", "3.001,00",
         "Valor Recebido R$ 3.001,00 é mais de 100 vezes o Valor Cobrado R$ 30,00, Confirma o Valor?", "P 0"},
    };
    for (const Valor &c : valores) {
        SCOPED_TRACE(std::string(c.vezes) + " " + c.recebido);
        executa(QString("Update CliDono2 Set VezesValorRecebido = %1").arg(c.vezes));
        novaTela();
        FrmVendaTerminal &t = vendaDe(3);
        const QString chave = t.txtIdComanda->Text();
        t.CmdReceber_Click();
        const int antes = int(boxes.boxes().size());
        t.txtcxMoedaRec[0]->setText(c.recebido);
        if (!c.pergunta.isEmpty())
            boxes.answer(forms::vbNo, c.pergunta);
        t.cmdImprimir_Click();
        EXPECT_EQ(mensagens().mid(antes).value(0), c.pergunta);
        EXPECT_EQ(valor("Select Status || ' ' || Cast(Coalesce(TotalPago, 0) As Integer) From Comanda Where "
                        "idComanda = " +
                        chave),
                  c.pedido);
        if (c.pedido.startsWith("P"))
            t.cmdVoltar_Click();
        t.cmdNovo_Click();
    }
}

// Where the shop takes part payments, a part typed as the payment line's
// amount is refused with where a part is typed: in "Valor Recebido". Typed
// there, then handed over, it is taken. Without part payments the box is
// not the cashier's, and the refusal says no more than the check.
TEST_F(Painel, APartTypedInThePaymentLineIsToldWhereAPartIsTyped)
{
    for (const char *controle : {"S", "N"}) {
        SCOPED_TRACE(controle);
        parametro(19, controle);
        FrmVendaTerminal &t = vendaDe(3);
        const QString chave = t.txtIdComanda->Text();
        tecla(t, Qt::Key_F9);
        ASSERT_TRUE(t.pnlFechar->Visible());
        const int antes = int(boxes.boxes().size());
        linha(t, 0, kDinheiro, "10,00");
        tecla(t, Qt::Key_F8);
        const QStringList ditas = mensagens().mid(antes);
        EXPECT_EQ(ditas.value(0), QString(controle) == "S"
                                      ? "Valor Pago é menor que o Valor Cobrado. Para receber só uma parte, digite a "
                                        "parte em \"Valor Recebido\" e depois o pagamento."
                                      : "Valor Pago é menor que o Valor Cobrado")
            << ditas.join(" / ").toStdString();
        EXPECT_EQ(valor("Select Count(*) From BaixaReceber Where idComanda = " + chave), "0");
        if (QString(controle) == "S") {
            t.cmdVoltar_Click();
            pagaParte(t, "10,00");
            EXPECT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave), "P 10.00");
        }
        novaTela();
    }
}

// The lines of a payment, the change off them, are what its settlement and
// its cash row record: 30,00 in cash with a card line chosen and left empty
// on a 20,00 order record 20,00 in cash, not 30,00.
TEST_F(Painel, TheLinesRecordedAddUpToWhatThePaymentCharged)
{
    FrmVendaTerminal &t = vendaDe(2);
    const QString chave = t.txtIdComanda->Text();
    tecla(t, Qt::Key_F9);
    ASSERT_TRUE(t.pnlFechar->Visible());
    linha(t, 0, kDinheiro, "30,00");
    linha(t, 1, kCartao, "");
    EXPECT_EQ(t.lblcxTroco->Caption(), "10,00");
    tecla(t, Qt::Key_F8);
    ASSERT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave), "F 20.00");
    for (const char *linhas :
         {"Select List(D.TipoPagamento || ':' || D.ValorPagto) From BaixaReceberPagDet D Join "
          "BaixaReceber B On B.idBaixa = D.idBaixa Where B.idComanda = ",
          "Select List(D.TipoPagamento || ':' || D.ValorPagto) From CaixaPagDet D Join Caixa C On "
          "C.idCaixa = D.idCaixa Join BaixaReceber B On B.idBaixa = C.idBaixa Where B.idComanda = "})
        EXPECT_EQ(valor(linhas + chave), "903:20.00");
}

// An amount in a payment line with no payment type is refused naming the
// line, with nothing written and the focus on that line's type; the type
// picked, F8 closes and the lines recorded add up to what the settlement and
// the cash row record, the change off the cash line. Whole and part
// payments alike.
TEST_F(Painel, AnAmountInALineWithNoPaymentTypeIsRefusedNamingTheLine)
{
    parametro(19, "S"); // part payments
    const QString linhasGravadas = "Select List(D.TipoPagamento || ':' || D.ValorPagto) From (Select * From "
                                   "BaixaReceberPagDet Order By TipoPagamento) D Join BaixaReceber B On B.idBaixa = "
                                   "D.idBaixa Where B.idComanda = %1";
    const QString linhasDoCaixa = "Select List(D.TipoPagamento || ':' || D.ValorPagto) From (Select * From "
                                  "CaixaPagDet Order By TipoPagamento) D Join Caixa C On C.idCaixa = D.idCaixa Join "
                                  "BaixaReceber B On B.idBaixa = C.idBaixa Where B.idComanda = %1";
    struct Linha {
        int entrada;         // 0: no payment type
        const char *quantia; // empty: what the panel fills as the box is entered
    };
    const struct {
        const char *nome;
        const char *parte; // the part typed as charged; empty: the whole 30,00
        std::vector<Linha> linhas;
        int semTipo;          // the line refused
        const char *quantia;  // its amount as told
        Linha escolhida;      // that line then, with its type
        const char *gravadas; // the lines recorded then
        const char *cobrado;  // and the settlement: charged, change
    } casos[] = {
        {"card, then the line the panel fills",
         "",
         {{kCartao, "20,00"}, {0, ""}},
         2,
         "10,00",
         {kDinheiro, "50,00"},
         "901:20.00,903:10.00",
         "30.00 40.00"},
        {"no type first, then cash",
         "",
         {{0, "10,00"}, {kDinheiro, "20,00"}},
         1,
         "10,00",
         {kCartao, "10,00"},
         "901:10.00,903:20.00",
         "30.00 0.00"},
        {"a part: card and a line of no type with change",
         "15,00",
         {{kCartao, "10,00"}, {0, "10,00"}},
         2,
         "10,00",
         {kDinheiro, "10,00"},
         "901:10.00,903:5.00",
         "15.00 5.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        FrmVendaTerminal &t = vendaDe(3);
        const QString chave = t.txtIdComanda->Text();
        const QString numero =
            t.txtComandaDia->Caption().trimmed().isEmpty() ? chave : t.txtComandaDia->Caption().trimmed();
        tecla(t, Qt::Key_F9);
        ASSERT_TRUE(t.pnlFechar->Visible());
        if (*c.parte) {
            t.lblcxValorCobrado->setText(c.parte);
            t.lblcxValorCobrado_LostFocus();
        }
        for (int i = 0; i < 5; ++i) {
            t.cboFormaPagto[i]->setListIndex(-1);
            t.txtcxMoedaRec[i]->setText(QString());
        }
        for (size_t i = 0; i < c.linhas.size(); ++i) {
            forms::TextBox &caixa = *t.txtcxMoedaRec[int(i)];
            t.cboFormaPagto[int(i)]->setListIndex(c.linhas[i].entrada);
            caixa.setControlEnabled(true);
            caixa.SetFocus();
            forms::processPosted();
            if (*c.linhas[i].quantia)
                caixa.setText(c.linhas[i].quantia);
        }
        ASSERT_EQ(t.txtcxMoedaRec[c.semTipo - 1]->Text(), c.quantia);
        const QString antes =
            valor("Select Status || ' ' || Coalesce(TotalPago, 0) From Comanda Where idComanda = " + chave);
        const QString caixas = valor("Select Count(*) From Caixa");
        const int n = int(mensagens().size());
        tecla(t, Qt::Key_F8);
        EXPECT_EQ(mensagens().mid(n),
                  QStringList{QString("A linha %1 do pagamento tem R$ %2 e nenhum Tipo de Pagamento na Comanda %3: "
                                      "escolha o Tipo de Pagamento da linha %1 ou apague o seu valor. Nada foi "
                                      "gravado.")
                                  .arg(c.semTipo)
                                  .arg(c.quantia, numero)});
        EXPECT_TRUE(t.pnlFechar->Visible());
        EXPECT_EQ(QApplication::focusWidget(), t.cboFormaPagto[c.semTipo - 1]->widget());
        EXPECT_EQ(valor("Select Status || ' ' || Coalesce(TotalPago, 0) From Comanda Where idComanda = " + chave),
                  antes);
        EXPECT_EQ(valor("Select Count(*) From BaixaReceber Where idComanda = " + chave), "0");
        EXPECT_EQ(valor("Select Count(*) From Caixa"), caixas);

        // The type picked, the amount typed: F8 records every line.
        t.cboFormaPagto[c.semTipo - 1]->setListIndex(c.escolhida.entrada);
        t.txtcxMoedaRec[c.semTipo - 1]->setText(c.escolhida.quantia);
        tecla(t, Qt::Key_F8);
        EXPECT_FALSE(t.pnlFechar->Visible()) << mensagens().mid(n + 1).join(" / ").toStdString();
        EXPECT_EQ(valor("Select Status || ' ' || TotalPago From Comanda Where idComanda = " + chave),
                  *c.parte ? "P 15.00" : "F 30.00");
        EXPECT_EQ(valor("Select ValorCobrado || ' ' || ValorTroco From BaixaReceber Where idComanda = " + chave),
                  c.cobrado);
        EXPECT_EQ(valor("Select C.ValorCobrado || ' ' || C.ValorTroco From Caixa C Join BaixaReceber B On B.idBaixa = "
                        "C.idBaixa Where B.idComanda = " +
                        chave),
                  c.cobrado);
        EXPECT_EQ(valor(linhasGravadas.arg(chave)), c.gravadas);
        EXPECT_EQ(valor(linhasDoCaixa.arg(chave)), c.gravadas);
        novaTela();
    }
}

// The goods-delivery receipt keeps its way: an order that charges nothing
// closes as the panel opens, with no payment line and nothing refused, on a
// shop without a "DINHEIRO" type as well.
TEST_F(Painel, AGoodsDeliveryReceiptThatChargesNothingClosesWithNoLine)
{
    produto(20, "BRINDE", "2000", 0, 0, "N");
    executa("Update TipoPagamento Set Ativo = 'N' Where TipoPagamento = 903");
    executa("Update Or Insert Into ParametroCaixa (idCaixa, Ativo) Values (1, 'S') Matching (idCaixa)");
    FrmVendaTerminal &t = abreVenda();
    vende(t, "2000", "1");
    const QString chave = t.txtIdComanda->Text();
    ASSERT_FALSE(chave.isEmpty());
    const int n = int(mensagens().size());
    t.CmdReceber_Click();
    EXPECT_EQ(mensagens().mid(n), QStringList());
    EXPECT_EQ(valor("Select Status || ' ' || Coalesce(TotalPago, 0) From Comanda Where idComanda = " + chave),
              "F 0.00");
    EXPECT_EQ(valor("Select Count(*) From BaixaReceberPagDet"), "0");
    EXPECT_EQ(valor("Select Count(*) From CaixaPagDet"), "0");
}
