// The purchase order: the first save's three rows, totals after every change,
// the required fields, the quantity masks, closing, the unload, a failed
// commit and the load of lines by their items.
#include "CenarioCompra.h"

#include "database/DeliveredDatabase.h"
#include "main/lookup/FrmConsulta1.h"
#include "platform/data/Connection.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the suppliers and items of
// CenarioCompra::SetUp are inserted anew and no test relies on orders saved by another.
class CompraForn : public CenarioCompra {};

// Both cases run through the same body on one database: the first saves an open order as the first
// one stored, the second a closed order after order 7.
TEST_F(CompraForn, TheFirstSaveWritesTheThreeRows)
{
    struct Caso {
        // Whether the order is closed in the window before its first save.
        bool fechar;
        int pedidoExistente; // 0: none stored yet
        // The order number expected from the save, and the stored Status: S for an open order, N
        // for a closed one.
        const char *chave, *status;
    };
    const Caso casos[] = {{false, 0, "1", "S"}, {true, 7, "8", "N"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.chave);
        if (k.pedidoExistente)
            pedido(k.pedidoExistente, 2, "S", QDate(2024, 6, 1), {{1, "1", "1", "1"}});
        FrmCompraForn &f = abrePedido("N");
        EXPECT_EQ(f.Caption(), "Novo Pedido de Compra");
        // Date and time are compared with constants, so the test needs the clock held at
        // 13/06/2024 10:00.
        EXPECT_EQ(f.txtDataF->Text(), "13/06/2024");
        EXPECT_EQ(f.txtHoraF->Text(), "10:00");
        EXPECT_EQ(f.lblVlTotalF->Caption(), "0,00");
        EXPECT_FALSE(f.cmdExcluir->Enabled());
        escolhe(f, "ALFA DIST", "7891000100028");
        EXPECT_EQ(f.txtCodigo1->Text(), "1");
        EXPECT_EQ(f.txtProcura1->Text(), "ALFA DISTRIBUIDORA");
        EXPECT_EQ(f.txtProcura4->Text(), "2");
        EXPECT_EQ(f.lblProduto4->Caption(), "FEIJAO");
        EXPECT_EQ(f.lblGrupo4->Caption(), "MERCEARIA");
        EXPECT_EQ(f.lblFabricante->Caption(), "FABRICA UM");
        EXPECT_EQ(f.lblVendaAtual->Caption(), "7,25");
        if (k.fechar) {
            // Closing before the first save writes nothing; the save stores it closed.
            boxes.answer(forms::vbYes, "fechar o pedido de compra?");
            // Setting the option asks the question at once, so the answer has to be queued before
            // this line.
            f.optAtivo[1]->setValue(true);
            EXPECT_TRUE(f.optAtivo[1]->Value());
            EXPECT_EQ(conta(QString("Select Count(*) From PedidoCompraForn Where idPedidoCompra = ") + k.chave), 0);
        }
        // Item 2 is measured in unit 14, hence three decimals: 2,5 is shown as 2,500, and 2,5 x
        // 3,1 gives the subtotal 7,75.
        digitaLinha(f, "2,5", "3,1");
        EXPECT_EQ(f.txtQtde->Text(), "2,500");
        EXPECT_EQ(f.txtValorUnitario->Text(), "3,10");
        EXPECT_EQ(f.lblSubTotal->Caption(), "7,75");
        f.cmdSalvar_Click();
        // The whole list of boxes is compared, so an error box or an extra question would fail
        // here as well.
        EXPECT_EQ(boxes.texts(),
                  k.fechar ? QStringList({"Você tem certeza que deseja fechar o pedido de compra?"}) : QStringList());
        // The window leaves mode N once the order is stored;
        // AFailedCommitLeavesNoRowAndASecondSaveInserts checks that it stays N when the commit
        // fails.
        EXPECT_EQ(f.Tipo(), "ES");
        EXPECT_EQ(f.txtidPedidoCompraF->Text(), k.chave);
        EXPECT_EQ(f.lblVlTotalF->Caption(), "7,75");
        const QString id = k.chave;
        EXPECT_EQ(texto("Select Data || ' ' || Hora From PedidoCompra Where idPedidoCompra = " + id),
                  "2024-06-13 10:00");
        EXPECT_EQ(
            texto("Select idFornecedor || Status || AtualizaEstoque From PedidoCompraForn Where idPedidoCompra = " +
                  id),
            QString("1") + k.status + "N");
        // The columns are joined into one text: line number, IdItemForn (the supplier's number, as
        // pedido writes it), item, quantity, unit value and subtotal.
        EXPECT_EQ(texto("Select I.IdItemPedidoItem || ' ' || I.IdItemForn || ' ' || I.idItemProduto || ' ' || I.Qtde ||"
                        " ' ' || I.ValorUnitario || ' ' || I.SubTotal From PedidoCompraItem I, PedidoCompraForn B"
                        " Where I.idPedidoCompraForn = B.idPedidoCompraForn And B.idPedidoCompra = " +
                        id),
                  (k.pedidoExistente ? "701" : "1") + QString(" 1 2 2.500 3.10 7.75"));
        EXPECT_EQ(totais(id.toInt()), "7.75/7.75/7.75");
        // The window after the save: a new line, the grid holding the saved one.
        EXPECT_EQ(celula(f, 1, 1), k.pedidoExistente ? "701" : "1");
        EXPECT_EQ(celula(f, 4, 1), "FEIJAO");
        EXPECT_EQ(f.txtProcura4->Text(), "");
        EXPECT_EQ(f.TipoItem(), "N");
        EXPECT_FALSE(f.txtProcura1->Enabled());
        // A new line follows; closed at the first save, the window is locked at once.
        EXPECT_FALSE(f.cmdNovo->Enabled());
        EXPECT_FALSE(f.cmdExcluir->Enabled());
        // The controls have different classes, so they are cast to their common base to fit one
        // list. They stay enabled for the open order and are locked for the closed one.
        for (forms::Control *c :
             {static_cast<forms::Control *>(f.cmdSalvar), static_cast<forms::Control *>(f.optAtivo[0]),
              static_cast<forms::Control *>(f.optAtivo[1]), static_cast<forms::Control *>(f.txtQtde),
              static_cast<forms::Control *>(f.txtValorUnitario)})
            EXPECT_EQ(c->Enabled(), !k.fechar) << c->Name().toStdString();
        f.Unload();
    }
}

// Follows one order through insert, refused change, accepted change and two deletes. After the
// steps that alter its lines, totais compares the header's total, the supplier part's total and
// the sum of the lines.
TEST_F(CompraForn, BothTotalsHoldTheLinesAfterEverySaveChangeAndDelete)
{
    FrmCompraForn &f = abrePedido("N");
    escolhe(f, "BETA", "7891000100011");
    digitaLinha(f, "3", "1,99");
    f.cmdSalvar_Click();
    escolhe(f, "", "7891000100035");
    digitaLinha(f, "1,255", "10");
    EXPECT_EQ(f.txtQtde->Text(), "1,26"); // unit 12: two decimals
    f.cmdSalvar_Click();
    // 3 x 1,99 = 5,97 and 1,26 x 10 = 12,60 make 18,57. The rounded quantity is what counts: 1,255
    // would have given 12,55 and a total of 18,52.
    EXPECT_EQ(totais(1), "18.57/18.57/18.57");
    EXPECT_EQ(f.lblVlTotalF->Caption(), "18,57");

    // An item already on the order opens its line: the save is a change.
    escolhe(f, "", "7891000100011");
    EXPECT_EQ(f.txtIdItemPedidoItem->Text(), "1");
    EXPECT_EQ(f.txtQtde->Text(), "3");
    digitaLinha(f, "4", "1,99");
    // Answering No leaves the stored quantity at 3 but keeps the typed 4 in the window, so the
    // second save below stores it without new typing.
    boxes.answer(forms::vbNo, "ALTERAÇÃO");
    f.cmdSalvar_Click();
    EXPECT_EQ(texto("Select Qtde From PedidoCompraItem Where IdItemPedidoItem = 1"), "3");
    EXPECT_FALSE(f.txtProcura1->Enabled());
    boxes.answer(forms::vbYes, "ALTERAÇÃO");
    f.cmdSalvar_Click();
    EXPECT_EQ(texto("Select Qtde From PedidoCompraItem Where IdItemPedidoItem = 1"), "4");
    EXPECT_EQ(conta("Select Count(*) From PedidoCompraItem"), 2);
    EXPECT_EQ(totais(1), "20.56/20.56/20.56");

    // The newest line first; a click on a row loads it for change.
    EXPECT_EQ(celula(f, 3, 1), "3");
    EXPECT_EQ(celula(f, 3, 2), "1");
    // The arguments are column and row; row 2 holds the older line, item 1.
    f.GridCompra_Click(2, 2);
    EXPECT_EQ(f.TipoItem(), "A");
    EXPECT_EQ(f.txtIdItemPedidoItem->Text(), "1");
    EXPECT_EQ(f.lblProduto4->Caption(), "ARROZ");
    // While a stored line is being changed its product cannot be exchanged, so the search box is
    // locked.
    EXPECT_FALSE(f.txtProcura4->Enabled());
    EXPECT_TRUE(f.cmdExcluir->Enabled());
    boxes.answer(forms::vbYes, "EXCLUSÃO?");
    f.cmdExcluir_Click();
    EXPECT_EQ(totais(1), "12.60/12.60/12.60");
    EXPECT_EQ(f.lblVlTotalF->Caption(), "12,60");

    // The last line deleted: both totals 0, the supplier box open again.
    f.GridCompra_Click(2, 1);
    boxes.answer(forms::vbYes, "EXCLUSÃO?");
    f.cmdExcluir_Click();
    // A sum over no rows is null, which totais writes as <null>. That tells an order without lines
    // from one whose lines add up to 0.
    EXPECT_EQ(totais(1), "0.00/0.00/<null>");
    EXPECT_TRUE(f.txtProcura1->Enabled());
    EXPECT_EQ(f.lblVlTotalF->Caption(), "");
    // A supplier chosen anew becomes the order's at the next save.
    escolhe(f, "ALFA DIST", "7891000100011");
    digitaLinha(f, "1", "2");
    f.cmdSalvar_Click();
    // The order was saved for supplier 2 and now carries 1. The query has no Where, so it relies
    // on this being the one order stored.
    EXPECT_EQ(texto("Select idFornecedor || '/' || VlTotal From PedidoCompraForn"), "1/2.00");
    EXPECT_EQ(totais(1), "2.00/2.00/2.00");
    EXPECT_TRUE(boxes.texts().filter("Erro").isEmpty()) << boxes.texts().join('\n').toStdString();
    f.Unload();
}

// The checks run in a fixed order, supplier, product, quantity, unit value, and the first one that
// fails gives the message. A product searched before a supplier is chosen is cleared again and the
// focus moves to the supplier box.
TEST_F(CompraForn, RequiredFieldsInTheirOrderAndTheProductNeedsASupplier)
{
    FrmCompraForn &f = abrePedido("N");
    boxes.answer(forms::vbOK, "Falta Preencher o Fornecedor");
    escolhe(f, "", "7891000100011");
    EXPECT_EQ(f.txtProcura4->Text(), "");
    EXPECT_EQ(focado(), "txtProcura1");

    struct Caso {
        const char *produto, *qtde, *valor, *mensagem;
    };
    // Each case fills one field more than the one before, so the next check is reached. The last
    // two differ in that a blank unit value and a value of zero have separate messages.
    const Caso casos[] = {
        {"", "", "", "O PRODUTO é de preenchimento obrigatório!!!"},
        {"7891000100011", "", "", "A QUANTIDADE é de preenchimento obrigatório!!!"},
        {"7891000100011", "2", "", "O VALOR UNITARIO é de preenchimento obrigatório!!!"},
        {"7891000100011", "2", "0,00", "Falta Preencher o Valor Unitário"},
    };
    escolhe(f, "ALFA DIST", "");
    // The same window serves every case, so all three boxes are set each time, blanks included.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.mensagem);
        f.txtProcura4->setText(k.produto);
        if (*k.produto)
            f.cmdBusca4_Click();
        f.txtQtde->setText(k.qtde);
        f.txtValorUnitario->setText(k.valor);
        boxes.answer(forms::vbOK, k.mensagem);
        f.cmdSalvar_Click();
        // An answer can be queued by a fragment of the text, so the full wording is compared here.
        EXPECT_EQ(ultimaCaixa(), k.mensagem);
    }
    EXPECT_EQ(conta("Select Count(*) From PedidoCompra"), 0);
    // The focus rests on the field that the last refusal named.
    EXPECT_EQ(focado(), "txtValorUnitario");
    f.Unload();
}

// One window takes three items of different units in turn without saving, so the mask left by the
// previous item has to be replaced at every choice.
TEST_F(CompraForn, TheQuantityMaskFollowsTheUnit)
{
    struct Caso {
        const char *barra, *tag, *digitado, *mostrado;
    };
    // By the fixture, the items have units 1, 12 and 14, which show the quantity whole, with two
    // decimals and with three.
    const Caso casos[] = {
        {"7891000100011", "C(I+12)D(00A Quantidade)", "3", "3"},
        {"7891000100035", "C(NU018#########0.00)D(00A Quantidade)", "2,5", "2,50"},
        {"7891000100028", "C(NU018#########0.000)D(00A Quantidade)", "2,5", "2,500"},
    };
    FrmCompraForn &f = abrePedido("N");
    escolhe(f, "ALFA DIST", "");
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.barra);
        escolhe(f, "", k.barra);
        EXPECT_EQ(f.txtQtde->Tag(), k.tag);
        // The unit value is left blank: leaving its box shows 0,00, and the subtotal is 0,00
        // whatever the quantity.
        digitaLinha(f, k.digitado, "");
        EXPECT_EQ(f.txtQtde->Text(), k.mostrado);
        EXPECT_EQ(f.txtValorUnitario->Text(), "0,00");
        EXPECT_EQ(f.lblSubTotal->Caption(), "0,00");
    }
    // Keys typed into a whole-number box: the comma is refused.
    escolhe(f, "", "7891000100011");
    f.txtQtde->SetFocus();
    f.txtQtde->setText(QString());
    // The text is typed key by key so that the box can refuse single keys: 1, comma, 5 ends as 15,
    // neither rounded nor cut at the comma.
    forms::type("1,5");
    EXPECT_EQ(f.txtQtde->Text(), "15");
    f.Unload();
}

// A stored order is closed first with No, then with Yes, and opened again to see that it stays
// locked.
TEST_F(CompraForn, ClosingAStoredOrderAndLoadingAClosedOne)
{
    // The lines get the numbers 300 and 301. Their subtotals 9,00 and 10,88 (1,5 x 7,25 = 10,875
    // rounded) give the 19,88 expected below.
    pedido(3, 1, "S", QDate(2024, 6, 10), {{1, "2", "4.50", "9.00"}, {2, "1.5", "7.25", "10.88"}});
    FrmCompraForn &f = abrePedido("E", "3");
    EXPECT_EQ(f.Caption(), "Edita Pedido de Compra");
    EXPECT_EQ(f.txtidPedidoCompraF->Text(), "3");
    EXPECT_EQ(f.txtProcura1->Text(), "ALFA DISTRIBUIDORA");
    EXPECT_FALSE(f.txtProcura1->Enabled());
    EXPECT_EQ(f.txtDataF->Text(), "10/06/2024");
    EXPECT_EQ(f.txtHoraF->Text(), "09:15");
    EXPECT_EQ(f.lblVlTotalF->Caption(), "19,88");
    // The newest line is loaded into the line fields.
    EXPECT_EQ(f.txtIdItemPedidoItem->Text(), "301");
    EXPECT_EQ(f.lblProduto4->Caption(), "FEIJAO");
    EXPECT_EQ(f.txtQtde->Text(), "1,500");
    EXPECT_EQ(f.TipoItem(), "N"); // the load ends in new-line mode
    // No: still open.
    boxes.answer(forms::vbNo, "fechar o pedido de compra?");
    f.optAtivo[1]->setValue(true);
    // The refusal moves the choice back to the open option, so that setting the other one again
    // asks anew.
    EXPECT_TRUE(f.optAtivo[0]->Value());
    EXPECT_EQ(texto("Select Status From PedidoCompraForn Where idPedidoCompraForn = 3"), "S");
    boxes.answer(forms::vbYes, "fechar o pedido de compra?");
    f.optAtivo[1]->setValue(true);
    // The status is stored as soon as the question is answered, with no click on save, unlike an
    // order that has not been saved yet.
    EXPECT_EQ(texto("Select Status From PedidoCompraForn Where idPedidoCompraForn = 3"), "N");
    EXPECT_FALSE(f.cmdSalvar->Enabled());
    EXPECT_FALSE(f.optAtivo[0]->Enabled());
    f.Unload();

    // A closed order loads without a question, locked; a row click still shows its line.
    FrmCompraForn &g = abrePedido("E", "3");
    EXPECT_TRUE(g.PedidoFechado());
    EXPECT_TRUE(g.optAtivo[1]->Value());
    for (forms::Control *c : {static_cast<forms::Control *>(g.cmdSalvar), static_cast<forms::Control *>(g.cmdNovo),
                              static_cast<forms::Control *>(g.cmdExcluir), static_cast<forms::Control *>(g.optAtivo[0]),
                              static_cast<forms::Control *>(g.optAtivo[1]), static_cast<forms::Control *>(g.txtQtde),
                              static_cast<forms::Control *>(g.txtValorUnitario)})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    g.GridCompra_Click(2, 2);
    EXPECT_EQ(g.lblProduto4->Caption(), "ARROZ");
    EXPECT_EQ(g.txtQtde->Text(), "2");
    EXPECT_FALSE(g.cmdSalvar->Enabled());
    // The two boxes are the questions answered No and Yes above; setting the closed option while
    // loading must not ask a third time.
    EXPECT_TRUE(boxes.texts().size() == 2) << boxes.texts().join('\n').toStdString();
    g.Unload();
    // Unloading a closed order that still has lines keeps it.
    EXPECT_EQ(conta("Select Count(*) From PedidoCompra"), 1);
}

TEST_F(CompraForn, AnOrderThatIsNotThereIsReportedAndTheWindowCloses)
{
    // The load fails while the window is being opened, so the answer must be waiting before
    // abrePedido is called.
    boxes.answer(forms::vbOK, "(CarregaDados)");
    FrmCompraForn &f = abrePedido("E", "42");
    EXPECT_TRUE(ultimaCaixa().contains("Edita Pedido de Compra(CarregaDados)")) << ultimaCaixa().toStdString();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(conta("Select Count(*) From PedidoCompra"), 0);
}

// Lines have to be found by item number: a bar code would find nothing for item 4 and two
// candidates for items 5 and 6.
TEST_F(CompraForn, LinesLoadByTheirItemsNewestFirst)
{
    // Item 4 has no bar code, items 5 and 6 share one, item 2 is ordered twice.
    pedido(5, 2, "S", QDate(2024, 6, 10),
           {{2, "1", "7.25", "7.25"}, {4, "2", "1.00", "2.00"}, {5, "3", "8.00", "24.00"}, {2, "2", "7.00", "14.00"}});
    FrmCompraForn &f = abrePedido("E", "5");
    // The product search window must not be loaded to resolve the lines, neither here nor after
    // the row click below.
    EXPECT_FALSE(gConsProdutoCompra->isLoaded());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // Columns 1 to 4 of the grid: line number, bar code (blank for a null one), item and
    // description.
    const char *const esperado[][4] = {{"503", "7891000100028", "2", "FEIJAO"},
                                       {"502", "7891000100059", "5", "FEIJAO PRETO"},
                                       {"501", "", "4", "SAL SEM BARRA"}};
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 4; ++col)
            EXPECT_EQ(celula(f, col, row), esperado[row - 1][col - 1]) << row << "," << col;
    EXPECT_EQ(celula(f, 1, 4), "");
    EXPECT_EQ(celula(f, 5, 1), "2,000");
    EXPECT_EQ(celula(f, 6, 1), "7,00");
    // The total is the stored lines' sum, the hidden older line included.
    EXPECT_EQ(f.lblVlTotalF->Caption(), "47,25");
    f.GridCompra_Click(1, 3);
    EXPECT_EQ(f.lblProduto4->Caption(), "SAL SEM BARRA");
    EXPECT_EQ(f.txtIdItemPedidoItem->Text(), "501");
    EXPECT_FALSE(gConsProdutoCompra->isLoaded());
    f.Unload();
}

// Three unloads: an order emptied by its last delete goes with its supplier part, one that gained
// a line elsewhere stays, and one not yet saved has nothing to remove.
TEST_F(CompraForn, TheUnloadRemovesAnEmptiedOrderWhole)
{
    pedido(4, 1, "S", QDate(2024, 6, 10), {{1, "2", "4.50", "9.00"}});
    pedido(6, 1, "S", QDate(2024, 6, 10), {{1, "1", "4.50", "4.50"}});
    FrmCompraForn &f = abrePedido("E", "4");
    f.GridCompra_Click(2, 1);
    boxes.answer(forms::vbYes, "EXCLUSÃO?");
    f.cmdExcluir_Click();
    f.Unload();
    EXPECT_EQ(conta("Select Count(*) From PedidoCompra Where idPedidoCompra = 4"), 0);
    EXPECT_EQ(conta("Select Count(*) From PedidoCompraForn Where idPedidoCompra = 4"), 0);
    // Order 6 must survive, so the delete is bound to the order of the window.
    EXPECT_EQ(conta("Select Count(*) From PedidoCompraForn"), 1);

    // A line another station added after the window emptied its grid: the database is asked, the order stays.
    FrmCompraForn &g = abrePedido("E", "6");
    g.GridCompra_Click(2, 1);
    boxes.answer(forms::vbYes, "EXCLUSÃO?");
    // The window's grid is now empty. The row inserted next goes straight to the database without
    // the window learning of it, so a decision taken from the grid would delete an order that has
    // a line.
    g.cmdExcluir_Click();
    executa("Insert Into PedidoCompraItem (IdItemPedidoItem, IdItemForn, idItemProduto, idPedidoCompraForn, Qtde,"
            " ValorUnitario, SubTotal) Values (900, 1, 2, 6, 1, 1, 1)");
    g.Unload();
    EXPECT_EQ(conta("Select Count(*) From PedidoCompra Where idPedidoCompra = 6"), 1);
    EXPECT_EQ(conta("Select Count(*) From PedidoCompraForn Where idPedidoCompra = 6"), 1);

    // A new order never saved leaves nothing and deletes nothing.
    FrmCompraForn &h = abrePedido("N");
    escolhe(h, "ALFA DIST", "7891000100011");
    // A supplier and a product are chosen but not saved, so the counts below still show order 6
    // alone.
    h.Unload();
    EXPECT_EQ(conta("Select Count(*) From PedidoCompra"), 1);
    EXPECT_EQ(conta("Select Count(*) From PedidoCompraForn"), 1);
}

// The failure comes at the commit, after the rows have been written, so it checks that the
// rollback and the return of the window to its earlier state go together.
TEST_F(CompraForn, AFailedCommitLeavesNoRowAndASecondSaveInserts)
{
    FrmCompraForn &f = abrePedido("N");
    escolhe(f, "ALFA DIST", "7891000100011");
    digitaLinha(f, "2", "4,5");
    // The hook throws at every commit while it is set, so running the save again could not cure
    // the failure and it must end in a report.
    gConexao.setFaultHook([](const QString &op) {
        if (op == "commit")
            throw data::DbError("lock conflict on no wait transaction", -901);
    });
    boxes.answer(forms::vbOK, "Erro ao gravar o Pedido");
    f.cmdSalvar_Click();
    gConexao.setFaultHook(nullptr);
    EXPECT_TRUE(ultimaCaixa().startsWith("Erro ao gravar o Pedido")) << ultimaCaixa().toStdString();
    // A transaction left open here would get in the way of the second save.
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(conta("Select Count(*) From PedidoCompra"), 0);
    EXPECT_EQ(conta("Select Count(*) From PedidoCompraItem"), 0);
    // The window as before the save.
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(f.txtidPedidoCompraF->Text(), "");
    EXPECT_EQ(f.txtidPedidoCompraForn->Text(), "");
    EXPECT_EQ(f.txtIdItemPedidoItem->Text(), "");
    EXPECT_EQ(f.TipoItem(), "N");
    EXPECT_TRUE(f.txtProcura1->Enabled());
    EXPECT_EQ(f.txtQtde->Text(), "2");
    // Nothing is typed again: the quantity and the value survived the failure, and 2 x 4,5 gives
    // the 9,00 below.
    f.cmdSalvar_Click();
    EXPECT_EQ(conta("Select Count(*) From PedidoCompraItem"), 1);
    EXPECT_EQ(totais(1), "9.00/9.00/9.00");
    f.Unload();
}

// Forces a key collision at a known point and expects the save to recover without telling the
// user.
TEST_F(CompraForn, AKeyTakenMeanwhileRunsTheSaveAgainWithFreshNumbers)
{
    FrmCompraForn &f = abrePedido("N");
    escolhe(f, "ALFA DIST", "7891000100011");
    digitaLinha(f, "1", "4,5");
    // Another station stores order 1 between our Max+1 and our insert.
    bool feito = false;
    // The hook fires before the first execute on gConexao, when the number 1 has already been
    // drawn. feito keeps it from inserting again in the second run, which would only collide with
    // its own row.
    gConexao.setFaultHook([&](const QString &op) {
        if (op == "execute" && !feito) {
            feito = true;
            platform::data::Connection outra;
            outra.Open(database::connectionTextFor(path));
            outra.Execute("Insert Into PedidoCompra (idPedidoCompra, VlTotal) Values (1, 0)");
            outra.Close();
        }
    });
    f.cmdSalvar_Click();
    // The hook holds references to locals of this test, so it is removed as soon as the save is
    // done.
    gConexao.setFaultHook(nullptr);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // The second run draws its number afresh: the highest is now 1, so the order becomes 2.
    // Repeating the insert with the old number would collide again.
    EXPECT_EQ(f.txtidPedidoCompraF->Text(), "2");
    EXPECT_EQ(totais(2), "4.50/4.50/4.50");
    f.Unload();
}

} // namespace
