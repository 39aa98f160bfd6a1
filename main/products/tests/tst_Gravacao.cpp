// Saving, deactivating and starting items on the product registry screen;
// the checkout queue, forced failures, the base product and the kitchen flag.
#include "CenarioProduto.h"

#include "common/LmDAO.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/TextosHostis.h"

#include "platform/forms/KeyCodes.h"

#include <QClipboard>
#include <map>

namespace {

// Fills the product registry screen, saves or deactivates through its buttons and keys, and
// compares the database and the boxes with what they were before. preenche() gives a new item its
// required boxes, retrato() turns the tables a save may touch into one text, so that "nothing was
// written" is a plain comparison, and terminais() switches the checkout queue on. The base
// scenario holds item 10 of product 1, so the first new item is expected as 11 with product 2. A
// saved insert leaves the screen open in mode ES, a saved update closes it. Answers are given to
// boxes before the click that needs them.
class Gravacao : public CenarioProduto {
protected:
    // A new item's required boxes: name, group 1, unit 12, cost.
    static void preenche(FrmCadProdutoVenda &f, const QString &nome = QStringLiteral("NOVO PRODUTO"))
    {
        f.txtProcura1->setText(nome);
        f.txtNome2->setText("ALFA GRUPO");
        // Codes are set beside the names because no lookup runs here to fill them. Group 1 and
        // unit 12 are what the item's row gets.
        f.txtCodigo2->setText("1");
        f.txtNome3->setText("LITRO");
        f.txtCodigo3->setText("12");
        // Later tests work out margins from this cost of 10,00.
        f.txtCustoBruto->setText("10,00");
    }
    // What a save may write, as one text.
    static QString retrato()
    {
        // One line per row, fields joined by a bar, in key order, so equal contents give equal
        // texts. DataAlterado is among the columns, so a row merely stamped again shows up as a
        // change as well.
        QStringList linhas;
        for (const char *sql :
             {"Select IDITEMPRODUTO, Barra, idProduto, Ativo, Custobruto, idTipoPromo, ImpressoraCaminho, DataAlterado "
              "From ProdutoEstoque Order by 1",
              "Select idProduto, Descricao, DescricaoImp From Produto Order by 1",
              "Select IDITEMPRODUTO, IDCAIXA, CHECKOUTATUALIZADO From ProdutoEstoqueCheck Order by 1, 2",
              "Select IDCAIXA, ULTIMAATU From CHECKOUT Order by 1"}) {
            platform::data::Recordset rs(gConexao, QString::fromLatin1(sql));
            for (; !rs.EOF_(); rs.MoveNext()) {
                QStringList campos;
                for (int i = 0; i < rs.FieldCount(); ++i)
                    campos << rs.value(i).text();
                linhas << campos.join('|');
            }
            // Closes each table's part, so that a row lost in one table cannot be made up for by a
            // row in the next.
            linhas << "--";
        }
        return linhas.join('\n');
    }
    // Must run before the save that is to be queued. Tests that leave it out expect an empty
    // queue.
    static void terminais()
    {
        executa("Update CliDono set PAF = 'S'");
        for (int c : {1, 2, 3})
            executa(QStringLiteral("Insert Into CHECKOUT (IDCAIXA) Values (%1)").arg(c));
    }
};

} // namespace

// Follows a new item through two saves: the first inserts item and base product and keeps the
// screen open, the second updates the same row and closes it.
TEST_F(Gravacao, ANewItemIsInsertedAndStaysOnScreen)
{
    FrmCadProdutoVenda &f = abre("N");
    preenche(f);
    // The kitchen box ends up in ImpressoraCaminho as S.
    f.chkCopa->setValue(1);
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    ASSERT_TRUE(f.isLoaded());
    // ES marks a saved item still on screen. The next save must then update item 11 and not insert
    // a 12.
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(f.CodigoId->Text(), "11");
    // The bar code box was left blank, so the item's own number becomes its bar code.
    EXPECT_EQ(f.txtBarra->Text(), "11");
    EXPECT_EQ(f.txtCodigo1->Text(), "2");
    EXPECT_TRUE(f.cmdExcluir->Enabled());
    EXPECT_TRUE(f.cmdNovoProd->Enabled());
    EXPECT_TRUE(f.Aba->TabEnabled(1));
    EXPECT_FALSE(f.CodigoId->Enabled());
    EXPECT_EQ(valor("Select Descricao From Produto Where idProduto = 2").text(), "NOVO PRODUTO");
    const auto rs = le("Select Barra, idProduto, idProdGrupo, IdUnidade, Custobruto, CustoLiquido, idTipoPromo, "
                       "CheckoutAtualizado, ImpressoraCaminho, DataCadastro, Ativo From ProdutoEstoque Where "
                       "IDITEMPRODUTO = 11");
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs("Barra").text(), "11");
    EXPECT_EQ(rs("idProduto").toLong(), 2);
    EXPECT_EQ(rs("IdUnidade").toLong(), 12);
    EXPECT_EQ(rs("Custobruto").toDecimal(), platform::vb::Decimal(10));
    // No promotion kind was picked: the column gets Null, not an empty text.
    EXPECT_TRUE(rs("idTipoPromo").isNull());
    EXPECT_EQ(rs("CheckoutAtualizado").text(), "N");
    EXPECT_EQ(rs("ImpressoraCaminho").text(), "S");
    EXPECT_EQ(rs("DataCadastro").toDateTime().date(), QDate(2024, 6, 13));
    // Without PAF nothing is queued.
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoqueCheck"), 0);
    // The next save updates it and closes the screen.
    f.txtCustoBruto->setText("12,00");
    forms::click(f.cmdSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(valor("Select Custobruto From ProdutoEstoque Where IDITEMPRODUTO = 11").toDecimal(),
              platform::vb::Decimal(12));
    // Product 1 of the scenario and product 2 of this item: the second save did not insert a
    // third.
    EXPECT_EQ(conta("Select Count(*) From Produto"), 2);
}

TEST_F(Gravacao, ANameLongerThanTheColumnIsCutByTheBoxNotRefusedByTheDatabase)
{
    // Produto.Descricao holds 20 characters.
    FrmCadProdutoVenda &f = abre("N");
    // The name starts empty because it has to come in key by key: the limit shown here acts on
    // typing.
    preenche(f, QString());
    // Typed keys go to the box with the focus, so it is set first.
    f.txtProcura1->SetFocus();
    // The box stops at the column's 20 characters and says so, once for
    // the ten keys it refused.
    boxes.answer(forms::vbOK, "Este campo aceita até 20 caracteres.");
    // The text has 30 characters: 20 are taken and the last ten refused, with one message in all.
    forms::type("Pao de Queijo Mineiro Especial");
    EXPECT_EQ(f.txtProcura1->Text(), "Pao de Queijo Mineir");
    EXPECT_EQ(boxes.texts().size(), 1);
    forms::click(f.cmdSalvar);
    // Still the one message from typing: the save itself had nothing to object to.
    EXPECT_EQ(boxes.texts().size(), 1) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(valor("Select Descricao From Produto Where idProduto = 2").text(), "Pao de Queijo Mineir");
    f.Unload();
    // Drops the screen so that the next abre() starts from a new one. The reference f must not be
    // used after this, hence g below.
    forms::destroyDefaultInstances();

    // The service prefix of a full-length name is cut the same way.
    parametro(14, "S");
    FrmCadProdutoVenda &g = abre("N");
    g.txtProcura1->SetFocus();
    boxes.answer(forms::vbOK, "Este campo aceita até 20 caracteres.");
    // 24 characters typed, 20 kept: CORTE DE CABELO INFA. With the prefix that makes 25, and the
    // cut to 20 leaves SERV CORTE DE CABELO.
    forms::type("CORTE DE CABELO INFANTIL");
    g.chkMeio->setValue(1);
    // Writes the base product alone; no item is saved, and group and unit can stay empty.
    g.cmdBusca_Click();
    EXPECT_EQ(boxes.texts().size(), 2) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(valor("Select Descricao From Produto Where idProduto = 3").text(), "SERV CORTE DE CABELO");
}

// The next number is the highest plus one, except that with parameter 1 off a highest of 998 jumps
// over 999 and 1000 to 1001. With 999 already in the table the next is simply 1000.
TEST_F(Gravacao, NewIdsSkipTheReservedItems)
{
    struct Caso {
        const char *nome;
        std::vector<int> itens;
        const char *parametro1;
        const char *esperado;
    };
    // Each case gives the items already stored, parameter 1, and the number expected for the new
    // item.
    const Caso casos[] = {
        {"empty table", {}, "N", "1"},
        {"998 with parameter 1", {998, 999, 1000}, "S", "1001"},
        {"998 without parameter 1", {998}, "N", "1001"},
        {"999 without parameter 1", {998, 999}, "N", "1000"},
        {"1001 with parameter 1", {999, 1000, 1001}, "S", "1002"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Removes item 10 and the items of the case before, so the highest number comes from this
        // case's list alone.
        executa("Delete From ProdutoEstoque");
        for (int id : k.itens)
            item(id, QString::number(id + 5000), 1, 1, 12);
        // Set before the screen is opened, as the other settings in these tests are.
        parametro(1, k.parametro1);
        FrmCadProdutoVenda &f = abre("N");
        preenche(f);
        forms::click(f.cmdSalvar);
        EXPECT_EQ(f.CodigoId->Text(), k.esperado);
        // The blank bar code takes the number. Stored items have their number plus 5000 as bar
        // code, 998 having 5998, so the two never meet in these cases.
        EXPECT_EQ(f.txtBarra->Text(), k.esperado);
        EXPECT_EQ(conta(QStringLiteral("Select Count(*) From ProdutoEstoque Where IDITEMPRODUTO = %1").arg(k.esperado)),
                  1);
        f.Unload();
        forms::destroyDefaultInstances();
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// With the scale setting on, a scale item with a blank bar code is refused while it is new, but
// gets a code made for it once it has a number.
TEST_F(Gravacao, ScaleItemsGetAScaleBarCode)
{
    executa("Update CliDono set IntegraBalanca = 'S'");
    FrmCadProdutoVenda &f = abre("N");
    preenche(f);
    f.chkBalanca->setValue(1);
    // The new item has no number yet, so there is nothing to make a scale code from.
    boxes.answer(forms::vbOK, "Falta preencher o código de barra ");
    const QString antes = retrato();
    forms::click(f.cmdSalvar);
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(f.Tipo(), "N");
    f.Unload();
    forms::destroyDefaultInstances();

    FrmCadProdutoVenda &g = abre("E", "7891000100011");
    g.chkBalanca->setValue(1);
    // Item 10 has its number, so the blank box is filled by the save instead of being refused.
    g.txtBarra->setText("");
    forms::click(g.cmdSalvar);
    EXPECT_FALSE(g.isLoaded());
    // The code made for the item ends in its number, 10.
    EXPECT_EQ(valor("Select Barra From ProdutoEstoque Where IDITEMPRODUTO = 10").text(), "20010");
}

// Only the bar code has been typed, so nothing is lost when the screen switches from a new item to
// the existing one. Reading it in writes nothing.
TEST_F(Gravacao, ABarCodeOfAnotherItemSwitchesToItOnANewItemNotYetTyped)
{
    FrmCadProdutoVenda &f = abre("N");
    f.txtBarra->setText("7891000100011");
    boxes.answer(forms::vbOK, "Produto já cadastrado");
    const QString antes = retrato();
    // Setting the text does not leave the box, and the check for duplicates hangs on leaving it.
    f.txtBarra->raiseLostFocus();
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(f.Tipo(), "E");
    // The key is replaced along with the mode, so the screen is now as if item 10 had been opened
    // by its bar code.
    EXPECT_EQ(f.Key(0), "7891000100011");
    EXPECT_EQ(f.Caption(), "Edita Produto");
    EXPECT_EQ(f.CodigoId->Text(), "10");
    EXPECT_EQ(f.txtProcura1->Text(), "ALFA PRODUTO");
    EXPECT_TRUE(f.cmdExcluir->Enabled());
    // Leaving the box with the loaded item's own bar code checks nothing; the item is never its own duplicate.
    f.txtBarra->raiseLostFocus();
    f.cmdSalvar_Click();
    EXPECT_FALSE(f.isLoaded());
    // The save went to item 10: its change date is the scenario's day, 13 June 2024.
    EXPECT_EQ(valor("Select DataAlterado From ProdutoEstoque Where IDITEMPRODUTO = 10").toDateTime().date(),
              QDate(2024, 6, 13));
    // The one message is the switch; neither leaving the box again nor the save added another.
    EXPECT_EQ(boxes.texts().size(), 1);
}

// A new item already typed is never replaced by the item whose bar code was
// typed: the save says whose code it is and stops, what was typed stays.
TEST_F(Gravacao, ABarCodeOfAnotherItemStopsTheSaveOfANewItemTyped)
{
    FrmCadProdutoVenda &f = abre("N");
    preenche(f);
    f.txtEstoAtual->setText("7,000");
    f.txtBarra->setText("7891000100011");
    // The message names the code typed and the product that owns it, so the user knows which of
    // the two to change.
    const QString recusa = "Produto já cadastrado: o Código de Barra 7891000100011 é do produto ALFA PRODUTO. "
                           "Troque o Código de Barra deste novo produto.";
    boxes.answer(forms::vbOK, recusa);
    const QString antes = retrato();
    f.cmdSalvar_Click();
    EXPECT_EQ(boxes.texts(), QStringList{recusa});
    EXPECT_EQ(retrato(), antes);
    // The screen must remain a new item. Turned into an edit, the next save would write the typed
    // cost and stock over item 10.
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(f.Caption(), "Novo Produto");
    EXPECT_EQ(f.CodigoId->Text(), "");
    EXPECT_EQ(f.txtProcura1->Text(), "NOVO PRODUTO");
    EXPECT_EQ(f.txtCustoBruto->Text(), "10,00");
    EXPECT_EQ(f.txtEstoAtual->Text(), "7,000");
    // Leaving the box says the same and keeps the item as typed.
    boxes.answer(forms::vbOK, recusa);
    f.txtBarra->raiseLostFocus();
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(f.txtProcura1->Text(), "NOVO PRODUTO");
    // Another code saves the new item; the other one is as it was.
    f.txtBarra->setText("ABC1");
    f.cmdSalvar_Click();
    EXPECT_EQ(f.Tipo(), "ES");
    // Stock typed as 7,000 comes back with the column's four decimals.
    EXPECT_EQ(valor("Select Barra || '/' || EstoqueAtual From ProdutoEstoque Where IDITEMPRODUTO = 11").text(),
              "ABC1/7.0000");
    // Item 10 still has its own cost and stock, not the 7,000 typed for the new item.
    EXPECT_EQ(valor("Select Custobruto || '/' || EstoqueAtual From ProdutoEstoque Where IDITEMPRODUTO = 10").text(),
              "10.000/12.5000");
    // One message from the save and one from leaving the box; the save with ABC1 raised none.
    EXPECT_EQ(boxes.texts().size(), 2);
}

TEST_F(Gravacao, AnEmptyPromotionKindIsStoredAsNull)
{
    executa("Insert Into TipoPromocao (idTipoPromo, Promocao) Values ('1', 'LEVE 3')");
    // Written straight to the row, so the item starts with a kind that the screen then has to
    // clear.
    executa("Update ProdutoEstoque set idTipoPromo = '1' Where IDITEMPRODUTO = 10");
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    EXPECT_EQ(f.cboPromocao->Text(), "LEVE 3");
    // Entry 0 of the list is the blank one and entry 1 the kind inserted above.
    f.cboPromocao->setListIndex(0);
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(valor("Select idTipoPromo From ProdutoEstoque Where IDITEMPRODUTO = 10").isNull());
    // The save closed the screen, so the item is opened anew to show that a kind can be set again
    // after Null.
    FrmCadProdutoVenda &g = abre("E", "7891000100011");
    g.cboPromocao->setListIndex(1);
    forms::click(g.cmdSalvar);
    EXPECT_EQ(valor("Select idTipoPromo From ProdutoEstoque Where IDITEMPRODUTO = 10").text(), "1");
}

// The queue holds one row per item and checkout. The insert makes three, and the update that
// follows marks the same three instead of adding to them.
TEST_F(Gravacao, EverySaveQueuesTheItemForEachCheckout)
{
    terminais();
    FrmCadProdutoVenda &f = abre("N");
    preenche(f);
    forms::click(f.cmdSalvar);
    ASSERT_EQ(f.Tipo(), "ES");
    const auto fila = [] {
        return conta("Select Count(*) From ProdutoEstoqueCheck Where IDITEMPRODUTO = 11 And CHECKOUTATUALIZADO = 'S'");
    };
    EXPECT_EQ(fila(), 3);
    // A save also stamps the checkouts themselves with its date.
    EXPECT_EQ(conta("Select Count(*) From CHECKOUT Where ULTIMAATU = '2024-06-13'"), 3);
    // Clears the stamps of the first save; otherwise the last check would pass even if the second
    // save stamped nothing.
    executa("Update CHECKOUT set ULTIMAATU = Null");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(fila(), 3);
    // Counted without an item filter: nothing but item 11 was queued.
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoqueCheck"), 3);
    EXPECT_EQ(conta("Select Count(*) From CHECKOUT Where ULTIMAATU = '2024-06-13'"), 3);
}

// Breaks the save at its first statement, then at its second, and so on until one goes through,
// for an insert and for an update. After each failure the tables must read as before and the
// screen must be ready for the same click again.
TEST_F(Gravacao, AFailureAtAnyStatementLeavesDatabaseAndScreenAsBefore)
{
    terminais();
    // Each failed save may show messages whose wording is not checked here, so they are simply
    // acknowledged.
    boxes.acknowledgeOkBoxes();
    for (const bool novo : {true, false}) {
        SCOPED_TRACE(novo ? "insert" : "update");
        FrmCadProdutoVenda &f = novo ? abre("N") : abre("E", "7891000100011");
        if (novo)
            preenche(f);
        const QString nome = novo ? QStringLiteral("NOME NOVO") : QStringLiteral("NOME EDITADO");
        // Changes the name in both modes, so the update has to write the base product as well as
        // the item.
        f.txtProcura1->setText(nome);
        // Taken once per mode: failed attempts must always lead back to this same text.
        const QString antes = retrato();
        int falha = 1;
        // 60 is only a ceiling. The loop is meant to end at the break below.
        for (; falha < 60; ++falha) {
            int vez = 0;
            gConexao.setFaultHook([&](const QString &operacao) {
                // vez counts the writes and commits of this one click. At falha = 3 the first two
                // go through and the third throws, so the save has two finished steps to undo.
                if ((operacao == "execute" || operacao == "commit") && ++vez == falha)
                    throw platform::data::DbError(QStringLiteral("lock conflict on no wait transaction"), -901);
            });
            forms::click(f.cmdSalvar);
            // Removed before anything is read, and before the locals it refers to go out of scope.
            gConexao.setFaultHook(nullptr);
            // Fewer operations than falha means that no fault was raised and the save was
            // completed. A save of 8 would leave the loop at falha = 9.
            if (vez < falha)
                break;
            EXPECT_EQ(retrato(), antes) << "failure at " << falha;
            ASSERT_TRUE(f.isLoaded());
            EXPECT_EQ(f.txtProcura1->Text(), nome);
            // The number and the bar code given during the save must be taken back too. A new item
            // that kept them would no longer be in the state it had before the click.
            EXPECT_EQ(f.CodigoId->Text(), novo ? "" : "10") << falha;
            EXPECT_EQ(f.txtBarra->Text(), novo ? "" : "7891000100011") << falha;
            EXPECT_EQ(f.Tipo(), novo ? "N" : "E");
        }
        // At least five different points of failure were tried, so a save that wrote almost
        // nothing cannot pass.
        EXPECT_GT(falha, 5);
        EXPECT_NE(retrato(), antes);
        // Exactly one: the failed attempts left no base product behind and the last one stored it
        // once.
        EXPECT_EQ(conta("Select Count(*) From Produto Where Descricao = '" + nome + "'"), 1);
        // The insert leaves the screen open, the update has already closed it.
        if (f.isLoaded())
            f.Unload();
        forms::destroyDefaultInstances();
    }
}

// The delete button keeps the row and only sets Ativo to N. Answering No changes nothing and keeps
// the screen open.
TEST_F(Gravacao, DeactivationMarksTheItemInactive)
{
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    boxes.answer(forms::vbNo, "Você tem certeza que deseja fazer esta EXCLUSÃO?");
    forms::click(f.cmdExcluir);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(valor("Select Ativo From ProdutoEstoque Where IDITEMPRODUTO = 10").text(), "S");
    boxes.answer(forms::vbYes, "Você tem certeza que deseja fazer esta EXCLUSÃO?");
    forms::click(f.cmdExcluir);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(valor("Select Ativo From ProdutoEstoque Where IDITEMPRODUTO = 10").text(), "N");
    // The form object can still be read after it closes; ES tells the caller that something was
    // saved.
    EXPECT_EQ(f.Tipo(), "ES");
    // With no saved item shown it does nothing.
    FrmCadProdutoVenda &g = abre("E", "7891000100011");
    // Starts a new item on the open screen, so no saved item is shown and the button has nothing
    // to act on.
    g.cmdNovoProd_Click();
    g.cmdExcluir_Click();
    EXPECT_TRUE(g.isLoaded());
    // The two questions are those for item 10; the click on the new item asked nothing.
    EXPECT_EQ(boxes.texts().size(), 2);
}

// The percentage must keep its third decimal. A price of 1001,23 on a cost of 1000,00 is a margin
// of 1,23, or 0,123 %, and only that figure leads back to the same price.
TEST_F(Gravacao, ATypedPriceKeepsItsPercentageThroughTheSaveAndALaterRecalculation)
{
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    f.txtCustoBruto->setText("1.000,00");
    // The price and margin boxes are worked out when a box is left, which setting the text alone
    // does not do.
    f.txtCustoBruto->raiseLostFocus();
    f.txtVendaAtual->setText("1001,23");
    f.txtVendaAtual->raiseLostFocus();
    EXPECT_EQ(f.txtMargemVendaPorc->Text(), "0,123");
    forms::click(f.cmdSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(valor("Select MargemVendaPorc || '/' || MargemVenda || '/' || VendaAtual From ProdutoEstoque Where "
                    "IDITEMPRODUTO = 10")
                  .text(),
              "0.1230/1.230/1001.230");
    FrmCadProdutoVenda &g = abre("E", "7891000100011");
    EXPECT_EQ(g.txtMargemVendaPorc->Text(), "0,123");
    // Leaving the cost works the price out again from the stored percentage: 1000,00 plus 0,123 %
    // is 1.001,23. Cut to 0,12 % it would come to 1.001,20.
    g.txtCustoBruto->raiseLostFocus();
    EXPECT_EQ(g.txtVendaAtual->Text(), "1.001,23");
    g.Unload();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// Deactivating must reach the checkouts just as a save does, or they would go on selling the item.
TEST_F(Gravacao, DeactivationQueuesTheItemForEachCheckout)
{
    terminais();
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    boxes.answer(forms::vbYes, "Você tem certeza que deseja fazer esta EXCLUSÃO?");
    forms::click(f.cmdExcluir);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(valor("Select Ativo From ProdutoEstoque Where IDITEMPRODUTO = 10").text(), "N");
    // The inner query puts the rows in checkout order before List joins them, so the text can be
    // compared as a whole.
    EXPECT_EQ(valor("Select List(IDCAIXA || ':' || CHECKOUTATUALIZADO, ' ') From (Select * From ProdutoEstoqueCheck "
                    "Where IDITEMPRODUTO = 10 Order By IDCAIXA)")
                  .text(),
              "1:S 2:S 3:S");
    // No checkout was left without its stamp.
    EXPECT_EQ(valor("Select Count(*) From CHECKOUT Where ULTIMAATU Is Null").toLong(), 0);
    EXPECT_EQ(boxes.texts().size(), 1);
}

// Starts a second item from a saved one. With the repeat box on, the typed values stay and only
// the item's identity is cleared; with it off, the boxes go back to their defaults.
TEST_F(Gravacao, NewItemClearsOrRepeats)
{
    FrmCadProdutoVenda &f = abre("N");
    preenche(f);
    f.txtBarra->setText("ABC1");
    forms::click(f.cmdSalvar);
    ASSERT_EQ(f.CodigoId->Text(), "11");
    // Read when the new item is started, so it is set before the click.
    f.chkRepetir->setValue(1);
    forms::click(f.cmdNovoProd);
    EXPECT_EQ(f.Tipo(), "N");
    // The empty number is what makes the next save an insert.
    EXPECT_EQ(f.CodigoId->Text(), "");
    EXPECT_EQ(f.txtProcura1->Text(), "NOVO PRODUTO");
    EXPECT_FALSE(f.cmdNovoProd->Enabled());
    // ABC1 now belongs to item 11, so the repeated item needs a bar code of its own to be saved.
    f.txtBarra->setText("ABC2");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(f.CodigoId->Text(), "12");
    // The repeated item gets a base product of its own, even under the same name.
    EXPECT_EQ(conta("Select Count(*) From Produto Where Descricao = 'NOVO PRODUTO'"), 2);
    f.chkRepetir->setValue(0);
    forms::click(f.cmdNovoProd);
    EXPECT_EQ(f.txtProcura1->Text(), "");
    // From here on the values are the defaults of an empty screen, not leftovers of item 12.
    EXPECT_EQ(f.txtUnidEmbalagem->Text(), "1,000");
    EXPECT_EQ(f.cboClasseABC->Text(), "B");
    EXPECT_EQ(f.txtCheckoutAtualizado->Text(), "N");
    EXPECT_TRUE(f.OptSexo_0->Value());
}

TEST_F(Gravacao, TheKeysSaveTheItemFromAnyTab)
{
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    // Another tab is in front, to show that the key acts on the whole screen and not just on the
    // first tab.
    f.Aba->setTab(1);
    f.txtCustoBruto->setText("11,00");
    // The key after F1, which is F2: it saves.
    int f2 = forms::vbKeyF1 + 1;
    f.raiseKeyUp(f2, 0);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(valor("Select Custobruto From ProdutoEstoque Where IDITEMPRODUTO = 10").toDecimal(),
              platform::vb::Decimal(11));
    // F6 closes even when the save stops at a check.
    FrmCadProdutoVenda &g = abre("N");
    // The item is empty, so the save stops at its first required box, the name.
    boxes.answer(forms::vbOK, "O PRODUTO é de preenchimento obrigatório!!!");
    int f6 = forms::vbKeyF1 + 5;
    g.raiseKeyUp(f6, 0);
    // F6 saves and closes, and the closing does not depend on the save: here nothing was stored
    // and the screen is gone all the same.
    EXPECT_FALSE(g.isLoaded());
}

// With the mode empty, the item number on screen must still make the save an update. Taken for an
// insert, it would add an item 12.
TEST_F(Gravacao, ASaveAfterTheLookupEmptiedTheModeUpdatesTheItem)
{
    FrmCadProdutoVenda &f = abre("N");
    preenche(f);
    forms::click(f.cmdSalvar);
    ASSERT_EQ(f.Tipo(), "ES");
    // Puts the screen in the state that the lookup leaves behind, without opening the lookup.
    f.setTipo("");
    f.txtCustoBruto->setText("20,00");
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(valor("Select Custobruto From ProdutoEstoque Where IDITEMPRODUTO = 11").toDecimal(),
              platform::vb::Decimal(20));
    // Items 10 and 11 only.
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque"), 2);
}

// The base product can be stored before its item. Once its code is on screen, the saves that
// follow rename that row instead of inserting another.
TEST_F(Gravacao, TheBaseProductIsInsertedOnceAndRenamed)
{
    FrmCadProdutoVenda &f = abre("N");
    // The apostrophe has to reach the column as typed and not end the text in the statement.
    f.txtProcura1->setText("D'AGUA");
    // Stores product 2 at once, while the item itself is still unsaved.
    f.cmdBusca_Click();
    EXPECT_EQ(f.txtCodigo1->Text(), "2");
    // A refused save writes nothing; the next run renames the row it inserted.
    boxes.answer(forms::vbOK, "O GRUPO é de preenchimento obrigatório!!!");
    // The group is missing, so the save stops; product 2 stays under its first name.
    forms::click(f.cmdSalvar);
    preenche(f, QStringLiteral("D'AGUA 2"));
    forms::click(f.cmdSalvar);
    // Product 1 and product 2: the item saved now uses the row that was already there.
    EXPECT_EQ(conta("Select Count(*) From Produto"), 2);
    EXPECT_EQ(valor("Select Descricao From Produto Where idProduto = 2").text(), "D'AGUA 2");
    // A blank name writes nothing.
    f.Unload();
    forms::destroyDefaultInstances();
    FrmCadProdutoVenda &g = abre("N");
    // A name of spaces counts as blank, so no product is stored and no code is shown.
    g.txtProcura1->setText("  ");
    g.cmdBusca_Click();
    EXPECT_EQ(g.txtCodigo1->Text(), "");
    EXPECT_EQ(conta("Select Count(*) From Produto"), 2);
}

// With parameter 14 on, a service gets SERV in front of its name. With Produto2Desc on, a print
// name of its own can be stored beside it.
TEST_F(Gravacao, ServicePrefixAndPrintName)
{
    parametro(14, "S");
    // Switches the print name on, which the last case needs.
    executa("Update CliDono set Produto2Desc = 'S'");
    struct Caso {
        const char *nome, *impressao, *gravado, *gravadoImp;
    };
    // SERVICO already begins with SERV and stays as it is. The check minds capitals: serv corte
    // does not count and becomes SERV serv corte. An empty print name falls back to the stored
    // name, prefix included.
    const Caso casos[] = {
        {"CORTE", "", "SERV CORTE", "SERV CORTE"},
        {"SERVICO", "", "SERVICO", "SERVICO"},
        {"serv corte", "", "SERV serv corte", "SERV serv corte"},
        {"CORTE", "CORTE DE CABELO", "SERV CORTE", "CORTE DE CABELO"},
    };
    // Product 1 exists, so the first case is expected to get code 2, and each case one more.
    int codigo = 1;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        FrmCadProdutoVenda &f = abre("N");
        f.txtProcura1->setText(k.nome);
        f.txtImp->setText(k.impressao);
        // Marks the item as a service; the prefix is put on for services.
        f.chkMeio->setValue(1);
        f.cmdBusca_Click();
        ++codigo;
        EXPECT_EQ(f.txtCodigo1->Text(), QString::number(codigo));
        EXPECT_EQ(valor(QStringLiteral("Select Descricao From Produto Where idProduto = %1").arg(codigo)).text(),
                  k.gravado);
        // The insert takes the name's first 24 characters; a rename, the print box.
        f.setTipo("E");
        f.cmdBusca_Click();
        EXPECT_EQ(valor(QStringLiteral("Select DescricaoImp From Produto Where idProduto = %1").arg(codigo)).text(),
                  k.gravadoImp);
        f.Unload();
        forms::destroyDefaultInstances();
    }
}

// One button writes the flag to a whole group, the other to the item on screen. Items 10 and 11
// are in group 1 and item 12 in group 2, so that a write reaching too far would show.
TEST_F(Gravacao, TheKitchenFlagIsSavedWithTheItemOrSetForAGroup)
{
    item(11, "X11", 1, 1, 12);
    item(12, "X12", 1, 2, 12);
    FrmCadProdutoVenda &f = abre("E", "7891000100011");
    f.Aba->setTab(3);
    // No group has been chosen yet, and without one the button must not fall back to every item.
    boxes.answer(forms::vbOK, "Grupo deve ser obrigatório");
    forms::click(f.cmdTodosProdutos);
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque Where ImpressoraCaminho Is Not Null"), 0);
    f.chkCopa->setValue(1);
    f.txtProcura20->setText("ALFA GRUPO");
    // Looks the typed group up by name and fills in its code, which the button for the whole group
    // works from.
    f.cmdBusca20_Click();
    ASSERT_EQ(f.txtCodigo20->Text(), "1");
    forms::click(f.cmdTodosProdutos);
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque Where ImpressoraCaminho = 'S'"), 2);
    // The other group's item is untouched: still Null, not N.
    EXPECT_TRUE(valor("Select ImpressoraCaminho From ProdutoEstoque Where IDITEMPRODUTO = 12").isNull());
    f.chkCopa->setValue(0);
    forms::click(f.cmdTodosProdutos);
    // Clearing the box for the group writes N; it does not go back to Null.
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque Where ImpressoraCaminho = 'N'"), 2);
    f.chkCopa->setValue(1);
    forms::click(f.cmdSalvarOutros);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(valor("Select ImpressoraCaminho From ProdutoEstoque Where IDITEMPRODUTO = 10").text(), "S");
    // Saved for the item alone: item 11 of the same group keeps the N from the write before.
    EXPECT_EQ(valor("Select ImpressoraCaminho From ProdutoEstoque Where IDITEMPRODUTO = 11").text(), "N");
}

// Two computers can read the same highest number. The one that inserts second must get a message,
// keep nothing of its attempt, and take a fresh number on the next click.
TEST_F(Gravacao, AnIdTakenByAnotherComputerMeanwhileIsReportedAndNumberedAgain)
{
    // The other computer saves item 11 between this screen's maximum and its insert.
    platform::data::Connection outra;
    // A second connection to the same database plays the other computer.
    outra.Open(database::connectionTextFor(path));
    bool feito = false;
    LmDAO::testing::observaComandos([&](const QString &sql) {
        // Acts once, at the first insert of an item. Without feito the retry would set the other
        // computer off again.
        if (feito || !sql.toUpper().contains("INSERT INTO PRODUTOESTOQUE"))
            return;
        feito = true;
        outra.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, Barra, idProduto, idProdGrupo) "
                      "Values (11, 'OUTRO', 1, 1)");
    });
    FrmCadProdutoVenda &f = abre("N");
    preenche(f);
    // The failed insert raises two messages in a row, so two answers are prepared.
    boxes.answer(forms::vbOK, "Nome do Registro já cadastrado");
    boxes.answer(forms::vbOK, "Inclusão no SQL não foi procedida!");
    f.cmdSalvar_Click();
    EXPECT_TRUE(feito);
    EXPECT_EQ(f.Tipo(), "N");
    // The number 11 is taken back from the screen. Left there, the retry would not look for a new
    // one.
    EXPECT_EQ(f.CodigoId->Text(), "");
    EXPECT_EQ(f.txtBarra->Text(), "");
    // The base product was written in the same attempt and is gone with it.
    EXPECT_EQ(conta("Select Count(*) From Produto"), 1);
    EXPECT_EQ(valor("Select Barra From ProdutoEstoque Where IDITEMPRODUTO = 11").text(), "OUTRO");
    // The retry numbers again.
    f.cmdSalvar_Click();
    // The observer refers to outra and feito, locals of this test, so it is removed before they
    // end.
    LmDAO::testing::observaComandos(nullptr);
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(f.CodigoId->Text(), "12");
    EXPECT_EQ(conta("Select Count(*) From Produto"), 2);
    outra.Close();
}

// The base product's name (its own statement) and the bar code (the item's
// row, searched for first) as careless staff and attackers paste them: what
// their columns cannot hold is refused naming the field, neither the product
// nor the item stored; what they hold is stored.
TEST_F(Gravacao, TheNameAndTheBarCodeRefuseWhatTheirColumnsCannotHold)
{
    // Called for each text to get a screen to type into. One that is still open is used again; one
    // closed by a save is opened as a new item with its required boxes filled.
    const auto item = [this]() -> forms::Form & {
        FrmCadProdutoVenda &f = forms::Default<FrmCadProdutoVenda>();
        if (!f.isLoaded())
            preenche(abre("N"));
        return f;
    };
    // Asks for the current screen on each call, since the one used before may have been closed in
    // between.
    const auto salva = [] { forms::click(forms::Default<FrmCadProdutoVenda>().cmdSalvar); };
    // The name is tried first, against the 20 characters of its column.
    database::testing::percorreTextosHostis(
        {item, "txtProcura1", salva, {}, "Produto", "Descricao", QStringLiteral("O PRODUTO"), 20, 0}, boxes);
    // Counted after the run over the names, so the comparison below covers the bar codes alone.
    const qint64 produtos = conta("Select Count(*) From Produto");
    const qint64 itens = conta("Select Count(*) From ProdutoEstoque");
    database::testing::percorreTextosHostis(
        {item, "txtBarra", salva, {}, "ProdutoEstoque", "Barra", QStringLiteral("O campo Cód.Barra"), 16, 16}, boxes);
    // A base product for each item stored, none for a refused one.
    EXPECT_GT(conta("Select Count(*) From ProdutoEstoque"), itens);
    // Both tables must grow by the same number. A base product left by a refused item would make
    // the first difference the larger one.
    EXPECT_EQ(conta("Select Count(*) From Produto") - produtos, conta("Select Count(*) From ProdutoEstoque") - itens);
}

// The item's cost, price and rates keep their columns' ranges, whatever the
// boxes hold when the registry saves: refused in words naming the box,
// nothing written; a number at the most is taken.
TEST_F(Gravacao, CostPriceAndRatesOutsideTheirRangesAreRefusedAndNothingIsWritten)
{
    // An empty recusa stands for a case that must be stored.
    struct Caso {
        const char *caixa, *texto;
        QString recusa;
    };
    boxes.acknowledgeOkBoxes();
    // The cost is a required box: the required check names it as it names every required box.
    const QString custo = "O CUSTO BRUTO deve ser um número de 0,00 até 9.999.999,99. Nada foi gravado.";
    const QString venda = "O campo Venda Atual deve ser um número de 0,00 até 9.999.999,99. Nada foi gravado.";
    const QString icms = "O campo % ICMS deve ser um número de 0,00 até 100,00. Nada foi gravado.";
    // Named with the text the box holds, a number as the save writes it.
    const auto naoServe = [](const char *texto) { return "\"" + QString::fromUtf8(texto) + "\" não serve. "; };
    // Refused cases come first, accepted ones last. The check that no product named NOVO PRODUTO
    // exists relies on this order, since an accepted case stores one. A new refused case belongs
    // above the accepted ones.
    const Caso casos[] = {
        {"txtCustoBruto", "-5,00", naoServe("-5,00") + custo},
        {"txtCustoBruto", "-", naoServe("-") + custo},
        {"txtCustoBruto", "99999999999999", naoServe("99.999.999.999.999,00") + custo},
        {"txtCustoBruto", "10000000", naoServe("10.000.000,00") + custo},
        {"txtVendaAtual", "-5,00", naoServe("-5,00") + venda},
        {"txtVendaAtual", "abc", naoServe("abc") + venda},
        {"txtPorcICMS", "150", naoServe("150,00") + icms},
        {"txtPorcICMS", "-18", naoServe("-18,00") + icms},
        {"txtCustoBruto", "0", QString()},
        {"txtCustoBruto", "9999999,99", QString()},
        {"txtPorcICMS", "100", QString()},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.caixa) + " " + k.texto);
        // Accepted cases leave their items behind, so each case counts from where the one before
        // ended.
        const qint64 itens = conta("Select Count(*) From ProdutoEstoque");
        FrmCadProdutoVenda &f = abre("N");
        preenche(f);
        const std::map<QString, forms::TextBox *> caixas = {{"txtCustoBruto", f.txtCustoBruto.get()},
                                                            {"txtVendaAtual", f.txtVendaAtual.get()},
                                                            {"txtPorcICMS", f.txtPorcICMS.get()}};
        // Set directly, so no key is filtered and the text reaches the save as it stands.
        caixas.at(k.caixa)->setText(QString::fromUtf8(k.texto));
        // The messages pile up over the cases; from this mark on they belong to this case.
        const qsizetype antes = boxes.texts().size();
        forms::click(f.cmdSalvar);
        if (k.recusa.isEmpty()) {
            EXPECT_EQ(boxes.texts().mid(antes), QStringList());
            EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque"), itens + 1);
        } else {
            EXPECT_EQ(boxes.texts().mid(antes), QStringList{k.recusa});
            EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque"), itens);
            EXPECT_EQ(conta("Select Count(*) From Produto Where Descricao = 'NOVO PRODUTO'"), 0);
        }
        if (f.isLoaded())
            f.Unload();
    }
}

// A price or the ICMS rate as the user types it, or pastes it, and leaves
// the box (the cost is 10,00): the box shows what the save stores, or the
// save refuses it in words naming the box typed, the focus in it, and
// nothing is written. A price past what the margin it computes can hold is
// refused naming the price, not the margin; a rate pasted past its cents
// shows them rounded, also when the save is pressed with the focus still in
// the box (F2).
TEST_F(Gravacao, APriceOrRateTypedOrPastedIsStoredAsShownOrRefusedNamingTheBoxTyped)
{
    // Digitado types key by key, where the box can refuse a key. Colado pastes the text whole.
    // Both then leave the box with Tab, while ColadoEF2 pastes and saves with the focus still in
    // it.
    enum Como { Digitado, Colado, ColadoEF2 };
    struct Caso {
        const char *caixa;
        const char *texto;
        Como como;
        const char *mostrado;
        const char *gravado; // the column as stored; nullptr: refused
        QString recusa;
        bool tamanhos = false; // the registry with four prices
    };
    boxes.acknowledgeOkBoxes();
    const QString venda = "O campo Venda Atual deve ser um número de 0,00 até 9.999.999,99. Nada foi gravado.";
    const QString atacado = "O campo Valor Atacado deve ser um número de 0,00 até 9.999.999,99. Nada foi gravado.";
    const QString icms = "O campo % ICMS deve ser um número de 0,00 até 100,00. Nada foi gravado.";
    const QString preco1 =
        "O campo Venda Atual do Tamanho 1 deve ser um número de 0,00 até 9.999.999,99. Nada foi gravado.";
    // The refusal of an amount box names the text typed before the box and its range.
    const auto naoServe = [](const char *texto) { return "\"" + QString::fromUtf8(texto) + "\" não serve. "; };
    // For a price that is within its own range but drives the margin worked out from it out of
    // range. The message names the box typed, the text in it, and the margin it leads to.
    const auto leva = [](const QString &digitada, const QString &texto, const QString &computada,
                         const QString &valor) {
        return "O campo " + digitada + " " + texto + " leva o campo " + computada + " a " + valor + ". O campo " +
               computada + " deve ser um número de -9.999.999,99 até 9.999.999,99. Troque o campo " + digitada +
               ". Nada foi gravado.";
    };
    // On a cost of 10,00 a price of 1.000.009,99 gives a margin of 9.999.999,90 %, which still
    // fits; 1.000.010,00 gives 10.000.000,00 %, which does not. Typed and pasted differ: for 0,005
    // the third decimal is not taken as a key and 0,00 remains, while the pasted text is rounded
    // to 0,01. Typed abc leaves nothing and becomes 0,00; pasted abc stays and is refused.
    const Caso casos[] = {
        {"txtVendaAtual", "-5,00", Digitado, "-5,00", nullptr, naoServe("-5,00") + venda},
        {"txtVendaAtual", "-5,00", Colado, "-5,00", nullptr, naoServe("-5,00") + venda},
        {"txtVendaAtual", "0", Digitado, "0,00", "0", {}},
        // No number of the box: refused in words, never 0,00.
        {"txtVendaAtual", "-", Digitado, "-", nullptr, naoServe("-") + venda},
        {"txtVendaAtual", "abc", Digitado, "0,00", "0", {}},
        {"txtVendaAtual", "abc", Colado, "abc", nullptr, naoServe("abc") + venda},
        {"txtVendaAtual", "0,005", Digitado, "0,00", "0", {}},
        {"txtVendaAtual", "0,005", Colado, "0,01", "0,01", {}},
        {"txtVendaAtual", "1.000.009,99", Colado, "1.000.009,99", "1000009,99", {}},
        {"txtVendaAtual", "1.000.010,00", Colado, "1.000.010,00", nullptr,
         leva("Venda Atual", "1.000.010,00", "% Margem Venda", "10000000,00")},
        {"txtVendaAtual", "9.999.999,99", Colado, "9.999.999,99", nullptr,
         leva("Venda Atual", "9.999.999,99", "% Margem Venda", "99999899,90")},
        {"txtVendaAtual", "10.000.000,00", Colado, "10.000.000,00", nullptr, naoServe("10.000.000,00") + venda},
        {"txtvalorAtacado", "-5,00", Colado, "-5,00", nullptr, naoServe("-5,00") + atacado},
        {"txtvalorAtacado", "0", Digitado, "0,00", "0", {}},
        {"txtvalorAtacado", "abc", Colado, "abc", nullptr, naoServe("abc") + atacado},
        {"txtvalorAtacado", "0,005", Colado, "0,01", "0,01", {}},
        {"txtvalorAtacado", "1000009,99", Digitado, "1000009,99", "1000009,99", {}},
        {"txtvalorAtacado", "9999999,99", Digitado, "9999999,99", nullptr,
         leva("Valor Atacado", "9999999,99", "% Margem Atacado", "99999899,90")},
        {"txtvalorAtacado", "10000000", Colado, "10000000", nullptr, naoServe("10000000") + atacado},
        {"txtPorcICMS", "-18", Digitado, "-18", nullptr, naoServe("-18") + icms},
        {"txtPorcICMS", "0", Digitado, "0,00", "0", {}},
        {"txtPorcICMS", "-", Colado, "-", nullptr, naoServe("-") + icms},
        {"txtPorcICMS", "abc", Colado, "abc", nullptr, naoServe("abc") + icms},
        {"txtPorcICMS", "0,005", Digitado, "0,00", "0", {}},
        {"txtPorcICMS", "0,005", Colado, "0,01", "0,01", {}},
        {"txtPorcICMS", "0,005", ColadoEF2, "0,01", "0,01", {}},
        {"txtPorcICMS", "abc", ColadoEF2, "abc", nullptr, naoServe("abc") + icms},
        {"txtPorcICMS", "100", Digitado, "100,00", "100", {}},
        {"txtPorcICMS", "100,01", Colado, "100,01", nullptr, naoServe("100,01") + icms},
        // With four prices the first size's is the retail price and its margin.
        {"txtPRECO1", "25,00", Digitado, "25,00", "25.00 25.000", {}, true},
        {"txtPRECO1", "-5,00", Colado, "-5,00", nullptr, naoServe("-5,00") + preco1, true},
        {"txtPRECO1", "9.999.999,99", Colado, "9.999.999,99", nullptr,
         leva("Venda Atual do Tamanho 1", "9.999.999,99", "% Margem Venda", "99999899,90"), true},
    };
    // The column to read for each box. The first size's price is read together with VendaAtual,
    // since it must be stored in both.
    const std::map<QString, const char *> colunas = {{"txtVendaAtual", "VendaAtual"},
                                                     {"txtvalorAtacado", "VENDAATACADO"},
                                                     {"txtPorcICMS", "AliqICMS"},
                                                     {"txtPRECO1", "PRECO_1 || ' ' || VendaAtual"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.caixa) + " " + k.texto + (k.como == Digitado ? " typed" : " pasted"));
        const qint64 itens = conta("Select Count(*) From ProdutoEstoque");
        // Set before the screen opens, and written in each round so that the four prices of one
        // case do not carry over to the next.
        executa(QString("Update CliDono Set Produto4Preco = '%1'").arg(k.tamanhos ? "S" : "N"));
        FrmCadProdutoVenda &f = abre("N");
        preenche(f);
        // Made anew in each round, as the boxes belong to the screen just opened.
        const std::map<QString, forms::TextBox *> caixas = {{"txtVendaAtual", f.txtVendaAtual.get()},
                                                            {"txtvalorAtacado", f.txtvalorAtacado.get()},
                                                            {"txtPorcICMS", f.txtPorcICMS.get()},
                                                            {"txtPRECO1", f.txtPRECO[1]}};
        forms::TextBox *caixa = caixas.at(k.caixa);
        caixa->SetFocus();
        // The box may already show a value; selecting it makes the keys or the paste replace it.
        caixa->selectAll();
        if (k.como == Digitado) {
            forms::type(QString::fromUtf8(k.texto));
        } else {
            QApplication::clipboard()->setText(QString::fromUtf8(k.texto));
            forms::press(Qt::Key_V, Qt::ControlModifier);
        }
        // Tab leaves the box and so triggers its formatting and margin. For ColadoEF2 that is
        // skipped, and the save has to do the same work itself.
        if (k.como != ColadoEF2)
            forms::press(Qt::Key_Tab);
        // Lets events posted by leaving the box run before the messages are counted, so they are
        // not taken for the save's.
        forms::processPosted();
        const qsizetype antes = boxes.texts().size();
        if (k.como == ColadoEF2)
            forms::press(Qt::Key_F2);
        else
            forms::click(f.cmdSalvar);
        forms::processPosted();
        // Read after the save, so a refusal has to leave the typed text in place for the user to
        // correct.
        EXPECT_EQ(caixa->Text(), QString::fromUtf8(k.mostrado));
        if (k.gravado) {
            EXPECT_EQ(boxes.texts().mid(antes), QStringList());
            const auto rs =
                le(QString("Select %1 From ProdutoEstoque Where IDITEMPRODUTO = 11").arg(colunas.at(k.caixa)));
            // A missing row is compared as "none", which gives a readable failure instead of a
            // read from an empty result.
            EXPECT_EQ(rs.empty() ? QStringLiteral("none") : rs.value(0).text(), k.gravado);
        } else {
            EXPECT_EQ(boxes.texts().mid(antes), QStringList{k.recusa});
            EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque"), itens);
            // The cursor must be in the box that was typed, also when the margin was what went out
            // of range.
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(caixa));
        }
        if (f.isLoaded())
            f.Unload();
        // Puts the numbering back, so the next case is item 11 of product 2 again, as the query
        // above expects. The item goes before the product it refers to.
        executa("Delete From ProdutoEstoque Where IDITEMPRODUTO = 11");
        executa("Delete From Produto Where idProduto > 1");
    }
}
