// The reduced product registry: opened by its lookup's New and Edit, numbering,
// prices, the base product and group, required fields, dates, the reserved
// items, save, delete and failures.
#include "CenarioProduto.h"

#include "main/products/FrmCadProdRes.h"
#include "platform/forms/Buttons.h"

namespace {

// Helpers for the tests below, which rest on the fixture's single item: code 10, product 1, group
// 1, cost 10, margin 5, price 15, stock 12,5. Counts expected to be 1 are counting that row.
class ProdRes : public CenarioProduto {
protected:
    // Uses the default instance, so later calls hand back the same form. A test must unload, save
    // or leave it before opening it again.
    FrmCadProdRes &abreRes(const QString &tipo, const QString &chave = QString())
    {
        FrmCadProdRes &f = forms::Default<FrmCadProdRes>();
        f.setTipo(tipo);
        // Type and key are set before the form is shown, so that it finds them when it loads. A
        // new item has no key.
        if (tipo == "E") {
            f.setKeys(0);
            f.setKey(0, chave);
        }
        mostra(f);
        return f;
    }
    // Types a name and presses Enter, as the user chooses a base product or a group.
    static void escolhe(forms::TextBox *caixa, const QString &texto)
    {
        caixa->SetFocus();
        // Emptied before typing, because a change to a box that shows a chosen name forgets the
        // choice and clears the box, and the first letter typed would be lost with it.
        caixa->setText(QString());
        forms::type(texto);
        forms::press(Qt::Key_Return);
        // Runs what Enter has posted, so callers can read the code box as soon as this returns.
        forms::processPosted();
    }
    // A new item with the fixture's product and group and a gross cost.
    static void preenche(FrmCadProdRes &f, const QString &custo = QStringLiteral("10"))
    {
        // Product, group and gross cost are the three fields the save insists on. Both names match
        // the fixture's rows exactly, so no base product is created on the way.
        escolhe(f.txtProcura1, "ALFA PRODUTO");
        escolhe(f.txtProcura2, "ALFA GRUPO");
        // Leaving the box is what formats the value and recalculates the price: "10" becomes
        // "10,00".
        digitaESai(f.txtCustoBruto, custo);
    }
    // Removes the fixture's item 10 too, so that numbering depends on the codes a case inserts and
    // on nothing else.
    static void limpaItens() { executa("Delete From ProdutoEstoque"); }
    // The code doubles as the bar code; product 1, group 1 and unit 12 are the fixture's own.
    static void itemSimples(int id) { item(id, QString::number(id), 1, 1, 12); }
};

} // namespace

// Goes through the lookup's toolbar, button 1 for a new item and button 3 for the selected row.
// The form reference outlives Unload and serves for both openings.
TEST_F(ProdRes, OpensThroughItsLookupsNewAndEdit)
{
    FrmConsulta1 &c = *gConsProdutoDetalheRes;
    c.Show();
    // Lists without a filter. A single row is expected, which makes grid row 1 item 10 further
    // down.
    c.TbSql->setText("*");
    c.AtualizaDados();
    ASSERT_EQ(c.VSGrid->Max(), 1);
    c.Toolbar1->Buttons(1)->trigger();
    FrmCadProdRes &f = forms::Default<FrmCadProdRes>();
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.Tipo(), "N");
    EXPECT_EQ(f.Caption(), "Novo Produto");
    EXPECT_EQ(f.CodigoId->Text(), "");
    EXPECT_TRUE(f.CodigoId->Enabled());
    EXPECT_EQ(f.txtUnidEmbalagem->Text(), "1,000");
    EXPECT_EQ(f.txtCapEmbalagem->Text(), "1,000");
    // The fixture's current day; the same 13 June comes back as DataAlterado when an edit is
    // saved.
    EXPECT_EQ(f.txtDataCadastro->Text(), "13/06/2024");
    EXPECT_EQ(f.cboTipoEstoque->ListIndex(), 0);
    EXPECT_EQ(f.cboTipoEstoque->ListCount(), 3);
    EXPECT_EQ(f.chkAtivo->Value(), 1);
    EXPECT_EQ(f.chkMeio->Value(), 0);
    EXPECT_FALSE(f.chkMeio->Visible());
    // The rights enable Delete on a new item, where it does nothing.
    EXPECT_TRUE(f.cmdExcluir->Enabled());
    forms::click(f.cmdExcluir);
    EXPECT_TRUE(f.isLoaded());
    // An empty list shows that Delete came back without even asking its question.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    f.Unload();

    // Edit takes its item from the grid's current row, so the row is set before the button is
    // pressed.
    c.GrdGrid->setRow(1);
    c.Toolbar1->Buttons(3)->trigger();
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.Tipo(), "E");
    EXPECT_EQ(f.Caption(), "Edita Produto");
    EXPECT_EQ(f.CodigoId->Text(), "10");
    EXPECT_EQ(f.txtProcura1->Text(), "ALFA PRODUTO");
    EXPECT_EQ(f.txtCodigo1->Text(), "1");
    EXPECT_EQ(f.txtProcura2->Text(), "ALFA GRUPO");
    EXPECT_EQ(f.txtCodigo2->Text(), "1");
    EXPECT_EQ(f.txtCustoBruto->Text(), "10,00");
    // Margin and price appear as stored. The row has no margin percentage, so a recalculation on
    // loading would show a price of 10,00 instead of 15,00.
    EXPECT_EQ(f.txtValorMagem->Text(), "5,00");
    EXPECT_EQ(f.txtVendaAtual->Caption(), "15,00");
    EXPECT_EQ(f.txtVendaAtuala->Text(), "15,00");
    EXPECT_EQ(f.txtEstoAtual->Text(), "12,500");
    // Code, product and group are fixed once an item exists. The loop's c hides the lookup of the
    // same name.
    for (forms::Control *c : std::initializer_list<forms::Control *>{f.CodigoId, f.txtProcura1, f.txtProcura2})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_TRUE(f.cmdExcluir->Enabled());
    forms::click(f.cmdSair);
    EXPECT_FALSE(f.isLoaded());
    // "ES" is the type left behind when the form closes by Sair; a saved edit and a completed
    // delete leave it as well.
    EXPECT_EQ(f.Tipo(), "ES");
}

// An empty code box asks for the next number, and 999 and 1000 neither count as the highest code
// nor get handed out: 41 and 999 give 42, while 998, 999 and 1000 give 1001.
TEST_F(ProdRes, NumbersNewItemsAroundTheReservedCodes)
{
    // The codes present beforehand, the text typed in the code box and the code the saved row must
    // have.
    struct Caso {
        std::vector<int> existentes;
        const char *digitado;
        int esperado;
    };
    // An empty table starts at 1, and a typed code is kept as it is: 77 stays 77 although 42 would
    // come next.
    const Caso casos[] = {
        {{41}, "", 42},      {{}, "", 1},           {{998, 999, 1000}, "", 1001},
        {{41, 999}, "", 42}, {{41}, "77", 77},
    };
    for (const Caso &k : casos) {
        limpaItens();
        for (int id : k.existentes)
            itemSimples(id);
        FrmCadProdRes &f = abreRes("N");
        digitaESai(f.CodigoId, QString::fromLatin1(k.digitado));
        preenche(f);
        forms::click(f.cmdSalvar);
        // Product and group are part of the condition, so a row with the right code but the wrong
        // links is not counted.
        EXPECT_EQ(conta(QStringLiteral("Select Count(*) From ProdutoEstoque Where IDITEMPRODUTO = %1 And idProduto = 1 "
                                       "And idProdGrupo = 1")
                            .arg(k.esperado)),
                  1)
            << k.esperado;
        // Ready for the next item.
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(f.Tipo(), "N");
        EXPECT_EQ(f.CodigoId->Text(), "");
        EXPECT_EQ(f.txtProcura1->Text(), "");
        EXPECT_EQ(f.txtVendaAtual->Caption(), "");
        // The emptied form gets its defaults back, one unit a package and the current day, so a
        // second item can be typed at once.
        EXPECT_EQ(f.txtUnidEmbalagem->Text(), "1,000");
        EXPECT_EQ(f.txtDataCadastro->Text(), "13/06/2024");
        // The next case changes the table first and then needs a form loaded afresh.
        f.Unload();
    }
    // New items are saved without a question or a notice, unlike edits.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// The margin is the cost times the percentage, and the price is cost plus margin: 33,33 % of 10 is
// 3,333, shown as 3,33, and the price is 13,33.
TEST_F(ProdRes, PricesAsIfOneUnitAPackage)
{
    struct Caso {
        const char *custo, *porcentagem, *valor;   // typed in this order; nullptr: not typed
        const char *custoMostrado, *porcMostrada, *valorMostrado, *venda;
    };
    // A typed margin gives the percentage back: 1,23 over 1000 is 0,123 %. With no cost, or a cost
    // of 0, there is nothing to divide by, so the typed 5 or 7 turns into 0,00 while a typed
    // percentage of 10 remains.
    const Caso casos[] = {
        {"10", "33,33", nullptr, "10,00", "33,33", "3,33", "13,33"},
        // The percentage keeps the four decimals it is stored with: the typed margin stays.
        {"1000", nullptr, "1,23", "1.000,00", "0,123", "1,23", "1.001,23"},
        {nullptr, nullptr, "5", "", "0,00", "0,00", "0,00"},
        {"0", "10", "7", "0,00", "10,00", "0,00", "0,00"},
    };
    for (const Caso &k : casos) {
        // Opened anew for each case, as a percentage left from the case before would enter the
        // next price.
        FrmCadProdRes &f = abreRes("N");
        if (k.custo)
            digitaESai(f.txtCustoBruto, QString::fromLatin1(k.custo));
        if (k.porcentagem)
            digitaESai(f.txtMargemVendaPorc, QString::fromLatin1(k.porcentagem));
        if (k.valor)
            digitaESai(f.txtValorMagem, QString::fromLatin1(k.valor));
        EXPECT_EQ(f.txtCustoBruto->Text(), k.custoMostrado) << k.venda;
        EXPECT_EQ(f.txtMargemVendaPorc->Text(), k.porcMostrada) << k.venda;
        EXPECT_EQ(f.txtValorMagem->Text(), k.valorMostrado) << k.venda;
        EXPECT_EQ(f.txtVendaAtual->Caption(), k.venda);
        // The price is kept twice, in a label and in a box, and the two must agree.
        EXPECT_EQ(f.txtVendaAtuala->Text(), k.venda);
        f.Unload();
    }
    // Saved: the hidden copies, the net cost equal to the gross cost; a pasted
    // text is refused in words, never read as 0.
    FrmCadProdRes &f = abreRes("N");
    preenche(f, "10");
    digitaESai(f.txtMargemVendaPorc, "33,33");
    // Moving the focus here changes a figure: the margin value box is left with 3,33 in it, and
    // 3,33 over 10 makes the percentage 33,3 instead of the 33,33 typed.
    f.txtEstoMinimo->SetFocus();
    f.txtEstoMinimo->setText("abc");
    // Answers are queued before the action, because the box opens while the key press is still
    // being handled.
    boxes.answer(forms::vbOK, "\"abc\" não serve. ");
    forms::press(Qt::Key_Tab);
    // The refused text stays in the box and so does the focus: the next Tab is pressed without
    // setting the focus again.
    EXPECT_EQ(f.txtEstoMinimo->Text(), "abc");
    f.txtEstoMinimo->setText("0");
    forms::press(Qt::Key_Tab);
    EXPECT_EQ(f.txtEstoMinimo->Text(), "0,000");
    digitaESai(f.txtEstoAtual, "2,5");
    EXPECT_EQ(f.txtEstoAtual->Text(), "2,500");
    forms::click(f.cmdSalvar);
    // Code 11 is the number after the fixture's item 10, the code box having been left empty.
    const auto rs = le("Select CustoBruto, CustoLiquido, MargemVendaPorc, MargemVenda, VendaAtual, EstoqueMinimo, "
                       "EstoqueAtual, UnidEmbalagem, CapEmbalagem, Ativo, Meio, TipoEstoque From ProdutoEstoque Where "
                       "IDITEMPRODUTO = 11");
    // Stops here when there is no row, since the columns below could not be read.
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs("CustoBruto").toDouble(), 10);
    EXPECT_EQ(rs("CustoLiquido").toDouble(), 10);
    // Passing through the margin value box took the percentage back from it.
    EXPECT_EQ(rs("MargemVendaPorc").toDouble(), 33.3);
    EXPECT_EQ(rs("MargemVenda").toDouble(), 3.33);
    EXPECT_EQ(rs("VendaAtual").toDouble(), 13.33);
    EXPECT_EQ(rs("EstoqueMinimo").toDouble(), 0);
    EXPECT_EQ(rs("EstoqueAtual").toDouble(), 2.5);
    EXPECT_EQ(rs("UnidEmbalagem").toDouble(), 1);
    EXPECT_EQ(rs("CapEmbalagem").toDouble(), 1);
    EXPECT_EQ(rs("Ativo").text(), "S");
    EXPECT_EQ(rs("Meio").text(), "N");
    // Trimmed, so that padding in a fixed-width column does not matter.
    EXPECT_EQ(rs("TipoEstoque").text().trimmed(), "1");
}

// Enter looks for the whole name. A match gives its code; no match inserts a Produto row at once.
// The row counts tell the two apart: 1 after the known name, 2 after the new one, still 2 when
// that one is chosen again.
TEST_F(ProdRes, FindsOrCreatesTheBaseProductByItsExactName)
{
    FrmCadProdRes &f = abreRes("N");
    escolhe(f.txtProcura1, "ALFA PRODUTO");
    EXPECT_EQ(f.txtCodigo1->Text(), "1");
    EXPECT_EQ(conta("Select Count(*) From Produto"), 1);
    // Another name, with an apostrophe: created at once, even if the item is never saved.
    escolhe(f.txtProcura1, "D'AGUA");
    EXPECT_EQ(f.txtCodigo1->Text(), "2");
    // The chosen name is kept in a box of its own, apart from the search text.
    EXPECT_EQ(f.txtNome1->Text(), "D'AGUA");
    EXPECT_EQ(valor("Select Descricao From Produto Where idProduto = 2").text(), "D'AGUA");
    escolhe(f.txtProcura1, "D'AGUA");
    EXPECT_EQ(conta("Select Count(*) From Produto"), 2);
    // Editing the chosen name forgets it (and empties the box).
    f.txtProcura1->SetFocus();
    forms::type("X");
    EXPECT_EQ(f.txtCodigo1->Text(), "");
    // The letter typed is dropped together with the old name: the box is empty and does not hold
    // "X".
    EXPECT_EQ(f.txtProcura1->Text(), "");
    f.Unload();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// Each case leaves one of the three required fields empty. The save must name that field and add
// no row, so the count stays at the fixture's 1.
TEST_F(ProdRes, RequiredFieldsStopTheSave)
{
    struct Caso {
        const char *produto, *grupo, *custo;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"", "ALFA GRUPO", "10", "O PRODUTO é de preenchimento obrigatório!!!"},
        {"ALFA PRODUTO", "", "10", "O GRUPO é de preenchimento obrigatório!!!"},
        {"ALFA PRODUTO", "ALFA GRUPO", "", "O CUSTO BRUTO é de preenchimento obrigatório!!!"},
    };
    for (const Caso &k : casos) {
        FrmCadProdRes &f = abreRes("N");
        // Chosen as a search would choose them, the focus staying in the code box.
        if (*k.produto) {
            f.txtCodigo1->setText("1");
            f.txtNome1->setText(QString::fromLatin1(k.produto));
        }
        if (*k.grupo) {
            f.txtCodigo2->setText("1");
            f.txtNome2->setText(QString::fromLatin1(k.grupo));
        }
        f.txtCustoBruto->setText(QString::fromLatin1(k.custo));
        // The messages have accented letters and are read as UTF-8; the names above are plain
        // ASCII, for which Latin-1 is enough.
        boxes.answer(forms::vbOK, QString::fromUtf8(k.mensagem));
        forms::click(f.cmdSalvar);
        EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque"), 1) << k.mensagem;
        f.Unload();
    }
    // A chosen group forgotten by editing its search text.
    FrmCadProdRes &f = abreRes("N");
    preenche(f);
    f.txtProcura2->SetFocus();
    // One keystroke undoes the choice made by preenche, and the save then treats the group as
    // missing.
    forms::type("Z");
    EXPECT_EQ(f.txtCodigo2->Text(), "");
    boxes.answer(forms::vbOK, "O GRUPO é de preenchimento obrigatório!!!");
    forms::click(f.cmdSalvar);
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque"), 1);
}

// Saving an edit asks first. "Não" keeps the form open and the row untouched; "Sim" writes the row
// and closes the form.
TEST_F(ProdRes, EditSavesAfterItsQuestionWithTheDatesShown)
{
    // A day above 12 shows up a swap of day and month, since 25 cannot be a month.
    executa("Update ProdutoEstoque set DataCadastro = '2024-01-25' Where IDITEMPRODUTO = 10");
    FrmCadProdRes &f = abreRes("E", "10");
    EXPECT_EQ(f.txtDataCadastro->Text(), "25/01/2024");
    digitaESai(f.txtCustoBruto, "20");
    boxes.answer(forms::vbNo, "Você deseja realmente fazer esta ALTERAÇÃO");
    forms::click(f.cmdSalvar);
    EXPECT_TRUE(f.isLoaded());
    // Read from the table, not from the form, where the cost typed is 20 by now.
    EXPECT_EQ(valor("Select CustoBruto From ProdutoEstoque Where IDITEMPRODUTO = 10").toDouble(), 10);
    boxes.answer(forms::vbYes, "Você deseja realmente fazer esta ALTERAÇÃO");
    forms::click(f.cmdSalvar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.Tipo(), "ES");
    const auto rs = le("Select CustoBruto, VendaAtual, UnidEmbalagem, DataCadastro, DataAlterado From ProdutoEstoque "
                       "Where IDITEMPRODUTO = 10");
    EXPECT_EQ(rs("CustoBruto").toDouble(), 20);
    EXPECT_EQ(rs("VendaAtual").toDouble(), 20);   // no margin percentage on the row
    EXPECT_EQ(rs("DataCadastro").toDateTime().date(), QDate(2024, 1, 25));
    // The registration date keeps the January day shown on the form, while the change date takes
    // the current day.
    EXPECT_EQ(rs("DataAlterado").toDateTime().date(), QDate(2024, 6, 13));
    // A new item registered on the 13th.
    FrmCadProdRes &n = abreRes("N");
    // The form closed by the save above is opened again here, and its item becomes 11.
    preenche(n);
    forms::click(n.cmdSalvar);
    EXPECT_EQ(valor("Select DataCadastro From ProdutoEstoque Where IDITEMPRODUTO = 11").toDateTime().date(), QDate(2024, 6, 13));
}

// Parameter 1 set to "S" reserves two codes: 999 can be neither changed nor deleted, 1000 can be
// changed but not deleted. Other items are not affected, and with "N" 999 is an ordinary item.
TEST_F(ProdRes, TheParameterScreensItemsAreLocked)
{
    item(999, "999", 1, 1, 12);
    item(1000, "1000", 1, 1, 12);
    struct Caso {
        const char *codigo, *parametro1;
        bool editavel, excluivel;
    };
    const Caso casos[] = {
        {"999", "S", false, false},
        {"999", "N", true, true},
        {"1000", "S", true, false},
        {"10", "S", true, true},
    };
    for (const Caso &k : casos) {
        // Set before the form opens, because the locks are checked as they stand after loading.
        parametro(1, QString::fromLatin1(k.parametro1));
        FrmCadProdRes &f = abreRes("E", QString::fromLatin1(k.codigo));
        ASSERT_TRUE(f.isLoaded());
        // The save button is locked together with the boxes, so a locked item cannot be written
        // back.
        for (forms::Control *c : std::initializer_list<forms::Control *>{
                 f.txtCustoBruto, f.txtMargemVendaPorc, f.txtValorMagem, f.txtEstoAtual, f.txtEstoMinimo,
                 f.cboTipoEstoque, f.cmdSalvar})
            EXPECT_EQ(c->Enabled(), k.editavel) << k.codigo << " " << c->Name().toStdString();
        EXPECT_EQ(f.cmdExcluir->Enabled(), k.excluivel) << k.codigo;
        // A lock does not keep the item's values from being loaded and shown.
        EXPECT_EQ(f.txtCustoBruto->Text(), "10,00");
        f.Unload();
    }
}

TEST_F(ProdRes, DeletesTheRowUnlessItIsInUse)
{
    item(11, "11", 1, 1, 12);
    // This row refers to item 11, which is what makes the delete fail after the user has confirmed
    // it.
    executa("Insert Into ProdutoEstoqueCheck (IDCHECK, IDITEMPRODUTO, IDCAIXA, CHECKOUTATUALIZADO) Values (1, 11, 1, "
            "'S')");
    FrmCadProdRes &f = abreRes("E", "11");
    // The three boxes in the order they open: the question, the reason, then the notice that
    // nothing was deleted.
    boxes.answer(forms::vbYes, "Você tem certeza que deseja fazer esta EXCLUSÃO?")
        .answer(forms::vbOK, "O Registro não pode ser excluído, porque existe operação cadastrada no sistema!")
        .answer(forms::vbOK, "Exclusão no SQL não foi procedida!");
    forms::click(f.cmdExcluir);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque Where IDITEMPRODUTO = 11"), 1);
    // Part of the box's text is enough to match an answer; this is the same question as the one
    // quoted in full above.
    boxes.answer(forms::vbNo, "EXCLUSÃO");
    forms::click(f.cmdExcluir);
    EXPECT_TRUE(f.isLoaded());
    f.Unload();

    FrmCadProdRes &g = abreRes("E", "10");
    boxes.answer(forms::vbYes, "EXCLUSÃO");
    forms::click(g.cmdExcluir);
    EXPECT_FALSE(g.isLoaded());
    EXPECT_EQ(g.Tipo(), "ES");
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque Where IDITEMPRODUTO = 10"), 0);
    // Deleting an item leaves its base product in place.
    EXPECT_EQ(conta("Select Count(*) From Produto Where idProduto = 1"), 1);
}

// Here the use is found before the question is asked. A line blocks the delete while its note or
// order is marked 'N' and no longer does once that is marked 'S'.
TEST_F(ProdRes, AnItemOnANoteOrOrderStillToCompleteIsNotDeleted)
{
    // Number 1 of each kind is still open and number 2 is completed. Items 21 and 24 hang on the
    // notes, 22 and 25 on the orders.
    executa("Insert Into EstoqueMov (idMovimento, Tipo, BaixaMovimento) Values (1, 'E', 'N')");
    executa("Insert Into EstoqueMov (idMovimento, Tipo, BaixaMovimento) Values (2, 'E', 'S')");
    executa("Insert Into PedidoCompraForn (idPedidoCompraForn, AtualizaEstoque) Values (1, 'N')");
    executa("Insert Into PedidoCompraForn (idPedidoCompraForn, AtualizaEstoque) Values (2, 'S')");
    struct Caso {
        int item;
        const char *uso;
        const char *recusa;   // nullptr: the delete goes through
    };
    // Item 23 needs no header row: a line in ComandaMovimentoDia is enough to refuse the delete.
    const Caso casos[] = {
        {21, "Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde) Values (1, 1, 21, 5)",
         "O Produto não pode ser excluído, porque está em uma Nota de Entrada ainda não baixada no estoque!"},
        {22, "Insert Into PedidoCompraItem (IdItemPedidoItem, idPedidoCompraForn, idItemProduto) Values (1, 1, 22)",
         "O Produto não pode ser excluído, porque está em um Pedido de Compra em aberto!"},
        {23, "Insert Into ComandaMovimentoDia (IDITEMCOMANDA, IDCOMANDA, IDITEMPRODUTO) Values (1, 1, 23)",
         "O Produto não pode ser excluído, porque está em uma venda do caixa ainda não fechada!"},
        {24, "Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde) Values (2, 2, 24, 5)",
         nullptr},
        {25, "Insert Into PedidoCompraItem (IdItemPedidoItem, idPedidoCompraForn, idItemProduto) Values (2, 2, 25)",
         nullptr},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.item);
        item(k.item, QString::number(k.item), 1, 1, 12);
        executa(k.uso);
        FrmCadProdRes &f = abreRes("E", QString::number(k.item));
        // The list of texts grows through the cases, so its size is noted to pick out the boxes
        // opened by this click.
        const qsizetype antes = boxes.texts().size();
        if (k.recusa) {
            boxes.answer(forms::vbOK, k.recusa);
            forms::click(f.cmdExcluir);
            EXPECT_TRUE(f.isLoaded());
            // Exactly one box: the refusal comes without the delete question before it.
            EXPECT_EQ(boxes.texts().mid(antes), QStringList{QString::fromUtf8(k.recusa)});
            EXPECT_EQ(conta(QString("Select Count(*) From ProdutoEstoque Where IDITEMPRODUTO = %1").arg(k.item)), 1);
            f.Unload();
        } else {
            boxes.answer(forms::vbYes, "EXCLUSÃO");
            forms::click(f.cmdExcluir);
            EXPECT_FALSE(f.isLoaded());
            EXPECT_EQ(conta(QString("Select Count(*) From ProdutoEstoque Where IDITEMPRODUTO = %1").arg(k.item)), 0);
        }
    }
    // The notes and orders keep their lines.
    EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 2);
    // The lines of items 24 and 25 remain although the items themselves are gone.
    EXPECT_EQ(conta("Select Count(*) From PedidoCompraItem"), 2);
}

// Three writes are made to fail: the insert of an item, the creation of a base product and the
// update of an item. After each the table is as before; the two item forms also keep what was
// typed.
TEST_F(ProdRes, AFailedWriteLeavesNoRowAndTheFormAsTyped)
{
    // The item's insert refused: nothing written, the numbered code given back.
    FrmCadProdRes &f = abreRes("N");
    preenche(f);
    // The hook throws for operations whose name begins with "execute" and lets the others through.
    // It is taken off before the tables are checked.
    gConexao.setFaultHook([](const QString &op) {
        if (op.startsWith("execute") )
            throw data::DbError("lock conflict on no wait transaction", -901);
    });
    boxes.answer(forms::vbOK, "lock conflict").answer(forms::vbOK, "Inclusão no SQL não foi procedida!");
    forms::click(f.cmdSalvar);
    gConexao.setFaultHook(nullptr);
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque"), 1);
    // A transaction left open would carry over into the retry.
    EXPECT_FALSE(gConexao.inTransaction());
    // The code box is emptied again, so the retry asks for a number afresh instead of reusing one
    // from the failed save.
    EXPECT_EQ(f.CodigoId->Text(), "");
    EXPECT_EQ(f.txtProcura1->Text(), "ALFA PRODUTO");
    EXPECT_EQ(f.txtCustoBruto->Text(), "10,00");
    EXPECT_EQ(f.Tipo(), "N");
    // The retry numbers again and saves.
    forms::click(f.cmdSalvar);
    EXPECT_EQ(conta("Select Count(*) From ProdutoEstoque Where IDITEMPRODUTO = 11"), 1);

    // A base product that cannot be created: reported, nothing chosen.
    gConexao.setFaultHook([](const QString &op) {
        if (op.startsWith("execute"))
            throw data::DbError("lock conflict on no wait transaction", -901);
    });
    boxes.answer(forms::vbOK, "Novo Produto(Pesquisando Produto)");
    // "OUTRO" is not in Produto, so Enter tries to insert it and meets the hook.
    escolhe(f.txtProcura1, "OUTRO");
    gConexao.setFaultHook(nullptr);
    EXPECT_EQ(f.txtCodigo1->Text(), "");
    EXPECT_EQ(conta("Select Count(*) From Produto Where Descricao = 'OUTRO'"), 0);
    f.Unload();

    // An update refused.
    FrmCadProdRes &g = abreRes("E", "10");
    digitaESai(g.txtCustoBruto, "30");
    gConexao.setFaultHook([](const QString &op) {
        if (op.startsWith("execute"))
            throw data::DbError("lock conflict on no wait transaction", -901);
    });
    boxes.answer(forms::vbYes, "ALTERAÇÃO")
        .answer(forms::vbOK, "lock conflict")
        .answer(forms::vbOK, "Alteração no SQL não foi procedida!");
    forms::click(g.cmdSalvar);
    gConexao.setFaultHook(nullptr);
    EXPECT_TRUE(g.isLoaded());
    EXPECT_EQ(valor("Select CustoBruto From ProdutoEstoque Where IDITEMPRODUTO = 10").toDouble(), 10);
    // The change date must not appear on the form for a change that was not written.
    EXPECT_EQ(g.txtDataAlterado->Text(), "");
    EXPECT_EQ(g.txtCustoBruto->Text(), "30,00");
}
