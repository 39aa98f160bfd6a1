// Deleting and reversing lines, cancelling orders, and the cash posting the
// cancel makes: supervisors by profile, the closed period, the reversal's
// cash rows, stock given back, and a failure at each statement leaving all or
// nothing.
#include "common/Globals.h"
#include "main/access/FrmUsuario.h"
#include "main/cash/ImpressoraFiscal_Caixa.h"
#include "main/terminal/tests/Pagamento.h"
#include "platform/data/Connection.h"

using platform::data::Recordset;

namespace {

// Sells on the terminal screen, deletes, reverses or cancels what was sold, and reads the tables
// back to see what each operation wrote. The fixture replaces the login form with a handler that
// returns the profile the test has set, and message boxes get the answers queued beforehand, so
// profile and answers must be in place before the click that needs them. A snapshot of lines,
// orders, stock and row counts, taken before and after, shows that a refused or failed operation
// changed nothing. The failure tests repeat one operation, breaking it at a different statement
// each time. The last test posts to the cash directly, without a screen.
class Exclusao : public pagamento::Tela {
protected:
    void SetUp() override
    {
        Tela::SetUp();
        // Every box these tests expect is answered as scripted.
        boxes.acknowledgeOkBoxes(false);
        // The handler reads the profile when the form opens, so a test can change it between two
        // clicks. An empty profile stands for a login that was abandoned.
        boxes.onModal<FrmUsuario>([this](FrmUsuario *) {
            ++autorizacoes;
            tela().TipoOperador = perfil;
            return 0;
        });
    }
    // Two lines: 3 × 2,50 and 1 × 10,00.
    FrmVendaTerminal &duasLinhas()
    {
        // The selling order fixes the grid rows the tests pick: row 1 is the coffee (product 1,
        // 7,50) and row 2 is product 2 (10,00), together 17,50.
        FrmVendaTerminal &t = abreVenda();
        vende(t, "789", "3");
        vende(t, "790", "1");
        return t;
    }
    // The order on the screen paid in whole through the panel (F9, cash, F8),
    // then opened again as the orders list opens it.
    void pago(FrmVendaTerminal &t)
    {
        // The key is read before paying, because a completed close clears the order from the
        // screen.
        const QString chave = t.txtIdComanda->Text();
        pagaTudo(t);
        carregaNaTela(t, chave);
        // A fatal assertion in a helper ends only the helper; the calling test carries on after
        // it.
        ASSERT_EQ(t.ComandaPaga, "S");
    }
    static void tipo100()
    {
        // Matching on the code rewrites a row 100 that already exists, whatever its description,
        // instead of adding a second one.
        executa("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo) Values (100, 'EXTORNO', 'N') "
                "Matching (TipoPagamento)");
    }
    static QString texto(const QString &sql)
    {
        Recordset rs(gConexao, sql);
        // The marker keeps "no row" apart from a row whose value is empty.
        return rs.EOF_() ? QStringLiteral("<none>") : rs.value(0).text();
    }
    // What a failed operation must leave untouched.
    static QString estado()
    {
        // The ordered subqueries keep the lists comparable between calls. Coalesce matters because
        // a null in a concatenation makes the whole entry null, and List skips nulls: a line
        // without Extorno would vanish from the snapshot instead of reading like "7:-:3".
        QStringList partes;
        for (const char *sql :
             {"Select List(idItemComanda || ':' || Coalesce(Extorno, '-') || ':' || Coalesce(idComanda, 0), ',') From "
              "(Select * From ComandaMovimentoDia Order By idItemComanda)",
              "Select List(idComanda || ':' || Coalesce(Total, 0) || ':' || Coalesce(Cancelado, '-') || ':' || "
              "Coalesce(ComandaFicha, 0) || ':' || Coalesce(TotalPago, 0), ',') From (Select * From Comanda Order By "
              "idComanda)",
              "Select List(EstoqueAtual, ',') From (Select * From ProdutoEstoque Order By idItemProduto)",
              "Select Count(*) From Caixa", "Select Count(*) From CaixaPagDet", "Select Count(*) From VendaCancelada",
              "Select Count(*) From MovimentoCaixa", "Select Count(*) From TipoPagamento"})
            partes << texto(sql);
        // The position of each part counts: sections 0 to 2 are the lines, the orders and the
        // stock, and one test compares just those.
        return partes.join(" | ");
    }
    // Runs the operation once for each statement it executes, failing there;
    // each run must leave everything as it was.
    void falhaEmCadaComando(FrmVendaTerminal &t, const std::function<void()> &prepara,
                            const std::function<void()> &operacao, int minimo, bool linhaLivre = true)
    {
        const QString antes = estado();
        int total = 0;
        // The boxes a simulated failure brings up are not scripted, so OK boxes are accepted on
        // their own until the end of the helper.
        boxes.acknowledgeOkBoxes();
        // Counted on a run that fails at its commit.
        gConexao.setFaultHook([&](const QString &op) {
            // The commit is counted before it throws, so the total includes it and the loop below
            // has a run that fails exactly there.
            if (op == "execute" || op == "commit") {
                ++total;
                if (op == "commit")
                    throw platform::data::DbError("simulated commit failure", -902);
            }
        });
        // The preparation also runs under the hook, so a statement it executed would be counted
        // and failed like those of the operation.
        prepara();
        operacao();
        gConexao.setFaultHook({});
        ASSERT_EQ(estado(), antes) << "the counting run must not commit";
        // Guards against an empty proof: an operation refused early would execute few statements
        // or none, and the loop would pass without testing much.
        ASSERT_GE(total, minimo);
        for (int k = 1; k <= total; ++k) {
            SCOPED_TRACE(k);
            int n = 0;
            gConexao.setFaultHook([&](const QString &op) {
                // The counter moves only on an execute or a commit. With k = 3 the first two pass,
                // the third throws, and later ones pass again because n has gone beyond k, so each
                // run has a single failure.
                if ((op == "execute" || op == "commit") && ++n == k)
                    throw platform::data::DbError("lock conflict on no wait transaction", -901);
            });
            prepara();
            operacao();
            gConexao.setFaultHook({});
            // An unchanged snapshot is not enough, since a transaction left open would carry over
            // into the next run.
            EXPECT_FALSE(gConexao.inTransaction());
            EXPECT_EQ(estado(), antes);
            // The delete and the reversal must also leave the screen out of any line edit; the
            // cancel test switches this check off.
            if (linhaLivre) {
                EXPECT_EQ(t.EstadoItem, "N");
            }
        }
        boxes.acknowledgeOkBoxes(false);
    }

    QString perfil;
    // Counts the login forms opened, so a test can tell a refusal made before the login from one
    // made after it.
    int autorizacoes = 0;
};

} // namespace

TEST_F(Exclusao, DeletingALineGivesItsStockBackAndTotalsTheRest)
{
    FrmVendaTerminal &t = duasLinhas();
    // Both products start at 100; three coffees leave 97.
    EXPECT_EQ(vendas::estoque(gConexao, 1), 97.0);
    EXPECT_EQ(vendas::estoque(gConexao, 2), 98.4);   // 1 sold, 0,6 as the coffee's ingredient
    t.SelecionaLinhaVenda(4, 1);
    boxes.answer(forms::vbYes, "Exclui produto");
    t.cmdExcluiReg_Click();
    EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia"), 1.0);
    // The ingredient comes back along with the product: 97 + 3 = 100 for the coffee and 98,4 + 0,6
    // = 99 for its powder, whose own sale still stands. The powder is compared with a tolerance
    // because 0,6 has no exact binary form.
    EXPECT_EQ(vendas::estoque(gConexao, 1), 100.0);
    EXPECT_NEAR(vendas::estoque(gConexao, 2), 99.0, 1e-9);
    EXPECT_EQ(total(), 10.0);
    EXPECT_EQ(t.lblTotal->Caption(), "10,00");
    // The remaining line has moved up to row 1, which is why the next selection picks row 1 again.
    EXPECT_EQ(celula(t.GridVenda, 4, 1), "PO DE CAFE");
    EXPECT_EQ(t.EstadoItem, "N");
    EXPECT_EQ(t.TelaConsulta, "N");
    // No line selected: nothing; No: nothing.
    t.cmdExcluiReg_Click();
    t.SelecionaLinhaVenda(4, 1);
    boxes.answer(forms::vbNo, "Exclui produto");
    t.cmdExcluiReg_Click();
    EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia"), 1.0);
}

TEST_F(Exclusao, DeletingAMainLineTakesItsDetailLinesWithIt)
{
    parametro(1, "S");
    parametro(3, "S");
    FrmVendaTerminal &t = abreVenda();
    vende(t, "789", "1");
    vende(t, "999", "1");
    detalhe(t, "1101", "Meio");
    detalhe(t, "1201", "Meio");
    t.cmdGosto_Click();
    // Row 2 is the main line of product 999, whose two halves were added as details.
    t.SelecionaLinhaVenda(4, 2);
    boxes.answer(forms::vbYes, "Exclui produto");
    t.cmdExcluiReg_Click();
    // Only the coffee is left, 1 × 2,50; a detail line left behind would raise the count.
    EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia"), 1.0);
    EXPECT_EQ(total(), 2.5);
}

TEST_F(Exclusao, DeletingTheLastLineCancelsTheOrder)
{
    FrmVendaTerminal &t = abreVenda();
    vende(t, "789", "2");
    // Kept now because the delete takes the order off the screen.
    const QString chave = t.txtIdComanda->Text();
    t.SelecionaLinhaVenda(4, 1);
    boxes.answer(forms::vbYes, "Exclui produto");
    t.cmdExcluiReg_Click();
    EXPECT_EQ(texto("Select Cancelado From Comanda Where idComanda = " + chave), "S");
    EXPECT_EQ(t.txtIdComanda->Text(), "");
    EXPECT_EQ(t.txtComandaDia->Caption(), "");
    EXPECT_EQ(vendas::estoque(gConexao, 1), 100.0);
    // Nothing was paid, so nothing leaves the drawer.
    EXPECT_EQ(texto("Select Count(*) From Caixa"), "0");
}

TEST_F(Exclusao, TheRefusalsBeforeAnythingIsWritten)
{
    FrmVendaTerminal &t = duasLinhas();
    const QString antes = estado();
    // A closed period.
    t.SelecionaLinhaVenda(4, 1);
    // The table name alone makes the screen treat the order as one from a closed period. The rows
    // themselves stay where they are, so the name is put back before the next case.
    t.TabelaMovimento = "ComandaMovimento";
    boxes.answer(forms::vbYes, "Exclui produto");
    boxes.answer(forms::vbOK, "é de um período de caixa já fechado: não pode fazer exclusão retroativa.");
    t.cmdExcluiReg_Click();
    // Refused: the line picked leaves the fields.
    EXPECT_TRUE(t.txtidItemComanda->Text().isEmpty());
    t.TabelaMovimento = "ComandaMovimentoDia";
    t.SelecionaLinhaVenda(4, 1);
    // The supervisor setting, by profile: left without a login, a manager, then a supervisor.
    t.ExcluiItem = "S";
    perfil = "";
    // Only the question is scripted: an abandoned login is refused without the message that the
    // GERENTE case expects.
    boxes.answer(forms::vbYes, "Exclui produto");
    t.cmdExcluiReg_Click();
    // Each refusal lets go of the line: the cashier picks it again.
    EXPECT_TRUE(t.txtidItemComanda->Text().isEmpty());
    t.SelecionaLinhaVenda(4, 1);
    perfil = "GERENTE";
    boxes.answer(forms::vbYes, "Exclui produto");
    boxes.answer(forms::vbOK, "Operador com o perfil de :GERENTE não permitido");
    t.cmdExcluiReg_Click();
    EXPECT_EQ(estado(), antes);
    // One login for the abandoned case and one for GERENTE; the closed period was refused without
    // asking for any.
    EXPECT_EQ(autorizacoes, 2);
    EXPECT_TRUE(t.txtidItemComanda->Text().isEmpty());
    t.SelecionaLinhaVenda(4, 1);
    perfil = "SUPERVISOR";
    boxes.answer(forms::vbYes, "Exclui produto");
    t.cmdExcluiReg_Click();
    EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia"), 1.0);
}

TEST_F(Exclusao, ReversingAPaidLineLowersTheOrderAndPaysItOutOfTheCash)
{
    // The reversal pays out under type 100 and is refused if that type is not registered as
    // expected.
    tipo100();
    FrmVendaTerminal &t = abreVenda();
    vende(t, "789", "5");    // 12,50
    vende(t, "790", "1,75"); // 17,50
    pago(t);
    EXPECT_EQ(t.lblTotal->Caption(), "30,00");
    // The cash rows of the payment; the reversal's come after them.
    const QString pagamento = valor("Select Max(idCaixa) From Caixa");
    t.SelecionaLinhaVenda(4, 1);
    boxes.answer(forms::vbYes, "Extorna produto");
    // The cashier is told what to hand back.
    boxes.answer(forms::vbOK, "Devolva ao cliente R$ 12,50 da Comanda ");
    t.cmdExtornar_Click();
    // The reversed 12,50 leaves all three totals, 30,00 - 12,50 = 17,50, while the order stays
    // closed with status F.
    Recordset pedido(gConexao, "Select TotalRecebido, TotalPago, Total, Status From Comanda");
    EXPECT_EQ(pedido("TotalRecebido").toDouble(), 17.5);
    EXPECT_EQ(pedido("TotalPago").toDouble(), 17.5);
    EXPECT_EQ(pedido("Total").toDouble(), 17.5);
    EXPECT_EQ(pedido("Status").text(), "F");
    // Keys above the payment's last one select just the reversal's rows. The join also proves that
    // the cash row has exactly one payment line.
    Recordset caixa(gConexao, "Select C.TipoMovimento, C.Status, C.ValorCobrado, C.Caixa, C.ServAtualizado, "
                              "D.TipoPagamento, D.ValorPagto From Caixa C Join CaixaPagDet D On D.idCaixa = C.idCaixa "
                              "Where C.idCaixa > " + pagamento);
    ASSERT_EQ(caixa.RecordCount(), 1);
    // The money goes out: S here, where a sale's own cash row carries E.
    EXPECT_EQ(caixa("TipoMovimento").text(), "S");
    EXPECT_EQ(caixa("Status").text(), "A");
    EXPECT_EQ(caixa("ValorCobrado").toDouble(), 12.5);
    EXPECT_EQ(caixa("Caixa").toLong(), 1);
    EXPECT_EQ(caixa("ServAtualizado").text(), "N");
    EXPECT_EQ(caixa("TipoPagamento").toLong(), 100);
    EXPECT_EQ(caixa("ValorPagto").toDouble(), 12.5);
    // Unlike a delete, a reversal keeps the line and marks it, so the grid still shows it while
    // the total leaves it out.
    EXPECT_EQ(texto("Select Extorno From ComandaMovimentoDia Where idItemProduto = 1"), "S");
    EXPECT_EQ(vendas::estoque(gConexao, 1), 100.0);
    EXPECT_EQ(celula(t.GridVenda, 4, 1), "CAFE -  Extornado ");
    EXPECT_EQ(t.lblTotal->Caption(), "17,50");
    // A second time: refused.
    const double linhasDeCaixa = numero("Select Count(*) From Caixa");
    t.SelecionaLinhaVenda(4, 1);
    // No question is scripted, so the refusal has to come before the user is asked to confirm.
    boxes.answer(forms::vbOK, "Produto já extornado");
    t.cmdExtornar_Click();
    EXPECT_EQ(numero("Select Count(*) From Caixa"), linhasDeCaixa);
}

TEST_F(Exclusao, ReversingNeedsPaymentType100AndBySettingASupervisor)
{
    // Code 100 by itself is not enough: with another description the reversal is refused too.
    executa("Update TipoPagamento Set Descricao = 'OUTRO' Where TipoPagamento = 100");
    FrmVendaTerminal &t = duasLinhas();
    pago(t);
    const double linhasDeCaixa = numero("Select Count(*) From Caixa");
    const QString antes = estado();
    t.SelecionaLinhaVenda(4, 2);
    boxes.answer(forms::vbYes, "Extorna produto");
    boxes.answer(forms::vbOK, "Para extornar você precisa de um Cadatro de Tipo de Pagamento Codigo = 100, Descricao = "
                              "EXTORNO e  Ativo = N ");
    t.cmdExtornar_Click();
    tipo100();
    // The setting changes while the screen is open and must already hold at the next click. The
    // line is not picked again, so the refusal over the payment type has to leave it selected.
    executa("Update CliDono Set BaixaExcluiItem = 'S'");
    perfil = "CAIXA";
    boxes.answer(forms::vbYes, "Extorna produto");
    boxes.answer(forms::vbOK, "Operador com o perfil de :CAIXA não permitido");
    t.cmdExtornar_Click();
    EXPECT_EQ(numero("Select Count(*) From Caixa"), linhasDeCaixa);
    // Only lines, orders and stock are compared, because registering type 100 after the snapshot
    // may have changed the count of payment types.
    EXPECT_EQ(estado().section(" | ", 0, 2), antes.section(" | ", 0, 2));
    // The refusal lets go of the line: the cashier picks it again.
    EXPECT_TRUE(t.txtidItemComanda->Text().isEmpty());
    t.SelecionaLinhaVenda(4, 2);
    perfil = "ADMINISTRADOR";
    boxes.answer(forms::vbYes, "Extorna produto");
    boxes.answer(forms::vbOK, "Devolva ao cliente R$ 10,00 da Comanda ");
    t.cmdExtornar_Click();
    EXPECT_EQ(numero("Select Count(*) From Caixa"), linhasDeCaixa + 1);
    // 17,50 less the reversed 10,00.
    EXPECT_EQ(total(), 7.5);
}

TEST_F(Exclusao, AFailureAtEachStatementOfADeleteOrAReversalLeavesNothing)
{
    tipo100();
    FrmVendaTerminal &t = duasLinhas();
    falhaEmCadaComando(
        t,
        [&] {
            t.SelecionaLinhaVenda(4, 1);
            boxes.answer(forms::vbYes, "Exclui produto");
        },
        [&] { t.cmdExcluiReg_Click(); }, 4);
    EXPECT_EQ(t.lblTotal->Caption(), "17,50");
    // The order can still be paid in whole because none of the failed deletes removed a line. The
    // reversal needs this payment first.
    pago(t);
    falhaEmCadaComando(
        t,
        [&] {
            t.SelecionaLinhaVenda(4, 1);
            boxes.answer(forms::vbYes, "Extorna produto");
        },
        [&] { t.cmdExtornar_Click(); }, 5);
    // The total shown is the stored one.
    EXPECT_EQ(t.lblTotal->Caption(), "17,50");
}

TEST_F(Exclusao, CancellingASaleGivesEverythingBackAndPostsTheCashReversal)
{
    // Card 55's order; after its payment the cashier leaves the next card's
    // dialog, which closes the screen, and opens the order from the list.
    cartoes({"55", ""});
    FrmVendaTerminal &c = abreVenda([](FrmVendaTerminal &t) { t.PedidoAutoManu = "M"; });
    vende(c, "789", "3");
    vende(c, "790", "1");
    const QString chave = c.txtIdComanda->Text();
    ASSERT_EQ(valor("Select ComandaFicha From Comanda Where idComanda = " + chave), "55");
    pagaTudo(c);
    // The card number survives the payment, so it is the cancel that clears it below.
    ASSERT_EQ(valor("Select Status || ComandaFicha From Comanda Where idComanda = " + chave), "F55");
    EXPECT_EQ(cartoesPedidos, 2);
    novaTela();
    FrmVendaTerminal &t = carrega(chave);
    const QString dia = t.txtComandaDia->Caption();
    boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
    t.cmdCancelar_Click();
    Recordset pedido(gConexao, "Select Cancelado, ComandaFicha, ComandaDia, TotalRecebido, TotalPago, TotalPagoCaixa "
                               "From Comanda");
    EXPECT_EQ(pedido("Cancelado").text(), "S");
    EXPECT_TRUE(pedido("ComandaFicha").isNull());
    // The daily number stays on the order here; the next test covers the setting that frees it.
    EXPECT_EQ(pedido("ComandaDia").text(), dia);
    EXPECT_EQ(pedido("TotalPago").toDouble(), 0.0);
    EXPECT_EQ(numero("Select Count(*) From ComandaMovimentoDia Where Extorno = 'S'"), 2.0);
    EXPECT_EQ(vendas::estoque(gConexao, 1), 100.0);
    // Both uses of the powder return: 98,4 + 1 + 0,6 = 100.
    EXPECT_NEAR(vendas::estoque(gConexao, 2), 100.0, 1e-9);
    EXPECT_EQ(numero("Select Count(*) From VendaCancelada"), 2.0);
    // The description names the daily number, or the order's key when there is none.
    EXPECT_EQ(texto("Select Descricao From MovimentoCaixa"), "Total Romaneio: " + (dia.isEmpty() ? chave : dia));
    EXPECT_EQ(numero("Select ValorCobrado From Caixa Where TipoMovimento = 'S'"), 17.5);
    EXPECT_EQ(texto("Select Count(*) From TipoPagamento Where Descricao = 'ESTORNO VENDA C/DEBITO'"), "1");
    // A new sale follows.
    EXPECT_EQ(t.txtIdComanda->Text(), "");
}

TEST_F(Exclusao, CancellingAQuoteAPaidOrderAndFreeingTheDailyNumber)
{
    // A quote: nothing goes back to stock.
    FrmVendaTerminal &t = duasLinhas();
    // No screen of the system makes a quote: it comes in with the shop's data.
    executa("Update Comanda Set Cancelado = 'O'");
    recarrega(t);
    EXPECT_EQ(t.txtOrcamento->Text(), "S");
    boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar este Orçamento");
    t.cmdCancelar_Click();
    // The 3 coffees left the stock when the lines were sold, and cancelling as a quote does not
    // return them: 97, not 100.
    EXPECT_EQ(vendas::estoque(gConexao, 1), 97.0);
    EXPECT_EQ(texto("Select Cancelado From Comanda"), "S");
    EXPECT_EQ(t.txtOrcamento->Text(), "");

    // A paid order follows BaixaLoginUsuario; with the daily number freed.
    executa("Update CliDono Set LoginUsuario = 'N', BaixaLoginUsuario = 'S'");
    vende(t, "789", "1");
    const QString dia = t.txtComandaDia->Caption();
    ASSERT_FALSE(dia.isEmpty());
    pago(t);
    // Set only after the payment, because a close under this setting frees the daily number itself
    // and the cancel would have nothing left to free.
    t.ZerarComandaReceber = "S";
    perfil = "SUPERVISOR";
    boxes.answer(forms::vbYes, "Tem certeza que deseja cancelar esta Venda");
    t.cmdCancelar_Click();
    EXPECT_EQ(autorizacoes, 1);
    // The order is looked up by the copy of its old number, since ComandaDia is null by now.
    Recordset pedido(gConexao, "Select ComandaDia, ComandaDiaAntes, Cancelado From Comanda Where ComandaDiaAntes = " +
                                   dia);
    ASSERT_FALSE(pedido.EOF_());
    EXPECT_TRUE(pedido("ComandaDia").isNull());
    EXPECT_EQ(pedido("Cancelado").text(), "S");
    // A closed period is refused.
    vende(t, "789", "1");
    t.TabelaMovimento = "ComandaMovimento";
    boxes.answer(forms::vbYes, "cancelar esta Venda");
    boxes.answer(forms::vbOK, "Comanda está Fechada, não pode fazer cancelamento retroativo ");
    t.cmdCancelar_Click();
}

TEST_F(Exclusao, TurningAQuoteIntoAnOrderTakesTheStockAndSkipsReversedLines)
{
    FrmVendaTerminal &t = duasLinhas();
    // A quote, its deleted products kept as reversed lines, comes in with the shop's data: no screen makes it.
    executa("Update Comanda Set Cancelado = 'O'");
    // The mark is written directly, without giving stock back, so product 2 stays at 98,4 before
    // the conversion.
    executa("Update ComandaMovimentoDia Set Extorno = 'S' Where idItemProduto = 2");
    recarrega(t);
    ASSERT_EQ(t.txtOrcamento->Text(), "S");
    boxes.answer(forms::vbYes, "Converter Orçamento para Pedido");
    t.cmdConvPedido_Click();
    EXPECT_EQ(texto("Select Cancelado From Comanda"), "H");
    // The coffee's 3 came out a second time; the reversed line's stock did not move.
    EXPECT_EQ(vendas::estoque(gConexao, 1), 94.0);
    // Only the coffee's ingredient moves, 98,4 - 0,6 = 97,8; the reversed line's own unit would
    // have made it 96,8.
    EXPECT_NEAR(vendas::estoque(gConexao, 2), 97.8, 1e-9);
    // Cancelling skips the reversed line as well.
    t.CancelaComanda("S");
    EXPECT_EQ(vendas::estoque(gConexao, 1), 97.0);
    // The cancel undoes one taking of stock, 97,8 + 0,6 = 98,4, so what the original sale took
    // remains out.
    EXPECT_NEAR(vendas::estoque(gConexao, 2), 98.4, 1e-9);
    // Any other code changes nothing.
    const QString antes = estado();
    t.CancelaComanda("X");
    EXPECT_EQ(estado(), antes);
}

TEST_F(Exclusao, AFailureAtEachStatementOfACancelLeavesNothing)
{
    FrmVendaTerminal &t = duasLinhas();
    // Paid, so the cash reversal's statements are among those that fail.
    pago(t);
    // The cancel is called directly rather than through its button, so no confirmation has to be
    // scripted for each run.
    falhaEmCadaComando(
        t, [&] { t.EstadoItem = "N"; }, [&] { t.CancelaComanda("S"); }, 8, false);
}

TEST_F(Exclusao, TheCashPostingCreatesItsTypesOnceAndCutsTheDescription)
{
    // The apostrophe shows that the user's name reaches the row intact and does not break the
    // statement.
    gUsuario = "O'NEIL";
    const QString longa = QString("X").repeated(60);
    // 125 units with one decimal place make 12,5. The last argument decides whether a
    // MovimentoCaixa row is written: S here, N in the next call.
    ImpressoraFiscal::LancaMovimentoCaixa("S", platform::vb::Decimal::fromUnits(125, 1), longa, "ESTORNO VENDA C/DEBITO", "S");
    ImpressoraFiscal::LancaMovimentoCaixa("E", 3, "Troca", "ESTORNO VENDA C/DEBITO", "N");
    ImpressoraFiscal::LancaMovimentoCaixa("S", 1, "Troca", "TROCA PRODUTO", "S");
    // The first two calls name the same type, so the second must reuse what the first created.
    EXPECT_EQ(numero("Select Count(*) From TipoMovimento Where Movimento = 'ESTORNO VENDA C/DEBITO'"), 1.0);
    Recordset tipo(gConexao, "Select T.Ativo, T.SangriaSaldo, S.Segmento, (Select Count(*) From TipoPagamentoDia D "
                             "Where D.TipoPagamento = T.TipoPagamento) Dias From TipoPagamento T Join Segmentacao S On "
                             "S.idSegmento = T.idSegmento Where T.Descricao = 'ESTORNO VENDA C/DEBITO'");
    ASSERT_EQ(tipo.RecordCount(), 1);
    EXPECT_EQ(tipo("Ativo").text(), "N");
    EXPECT_EQ(tipo("SangriaSaldo").text(), "N");
    EXPECT_EQ(tipo("Segmento").text(), "ESTORNO C/DEBITO");
    EXPECT_EQ(tipo("Dias").toLong(), 1);
    // The two values are joined into one text: SangriaSaldo S followed by segment TROCA, against N
    // and ESTORNO C/DEBITO for the other type.
    EXPECT_EQ(texto("Select T.SangriaSaldo || S.Segmento From TipoPagamento T Join Segmentacao S On S.idSegmento = "
                    "T.idSegmento Where T.Descricao = 'TROCA PRODUTO'"),
              "STROCA");
    Recordset mov(gConexao, "Select M.Descricao, M.UsuCodigo, M.Valor, M.TipoMovimento, C.ValorCobrado, D.ValorPagto "
                            "From MovimentoCaixa M Join Caixa C On C.idMovimento = M.idMovimento Join CaixaPagDet D On "
                            "D.idCaixa = C.idCaixa Order By M.idMovimento");
    // Three postings but two rows, because the call made with N has no movement to join. Ordered
    // by key, the first row is the 12,5 posting, with its 60 characters cut to 50.
    ASSERT_EQ(mov.RecordCount(), 2);
    EXPECT_EQ(mov("Descricao").text(), QString("X").repeated(50));
    EXPECT_EQ(mov("UsuCodigo").text(), "O'NEIL");
    EXPECT_EQ(mov("ValorPagto").toDouble(), 12.5);
    // Without the movement row: the cash row names none.
    EXPECT_EQ(numero("Select Count(*) From Caixa Where idMovimento Is Null And TipoMovimento = 'E' And ValorCobrado = 3"),
              1.0);
    // Each of the three postings has its payment line, with or without a movement row.
    EXPECT_EQ(numero("Select Count(*) From CaixaPagDet"), 3.0);
}
