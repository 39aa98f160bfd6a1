// The search language: the statement, its bound values and the label of every kind of text.
#include "CenarioConsulta.h"
#include "main/lookup/ConsultaPaginada.h"

namespace {

// Runs searches through the lookup window and checks what reaches the database and what comes
// back. A test builds a window over a small set of rows, shows it, puts a text in the search box
// and runs the search; the window then holds the statement, its bound values, the label and the
// row count. Expected statements are assembled from the constants below and mostly compared whole,
// so even their uneven blanks matter. Later tests look at the commands actually sent, with their
// paging and plan, and call the condition builders directly.
const QString kDeBanco = "Select idBanco, Numero, Nome from Banco ";
// The uneven blanks are part of the expectation: this text is handed to the window as its filter
// and must come back unaltered inside the statement.
const QString kFiltroProduto =
    " T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo and T.TipoEstoque <>3";
const QString kDeProduto = "Select T.Barra, B.Descricao , T.VendaAtual, T.idItemProduto from ProdutoEstoque T, Produto B,  "
                           "ProdutoGrupo C   Where " +
                           kFiltroProduto + " ";
const QString kDeCliente = "Select IdCliente, Cliente, Fone from Cliente C ";
// The cast gives the placeholder a text type and length of its own instead of the column's. Its
// 200 characters are also the limit to which a typed text is cut.
const QString kTextoCast = "CAST(? AS VARCHAR(200))";
// In the SQL the escape character is a single backslash; the doubling belongs to the C++ literal.
const QString kPadraoCast = kTextoCast + " ESCAPE '\\'";

// The fixture's rows are chosen so that a search in the wrong column, or with the wrong operator,
// changes the row count. The three builders give windows over one table, a three-table join and a
// text column flagged numeric.
class Pesquisa : public CenarioConsulta {
protected:
    void SetUp() override
    {
        CenarioConsulta::SetUp();
        // CENTRAL occurs in two names and in no number, so the count tells which of the two
        // columns was searched.
        executa("Insert Into Banco (idBanco, Numero, Nome) Values (1, '001', 'BANCO DO BRASIL')");
        executa("Insert Into Banco (idBanco, Numero, Nome) Values (104, '104', 'CAIXA CENTRAL')");
        executa("Insert Into Banco (idBanco, Numero, Nome) Values (341, '341', 'ITAU CENTRAL')");
        // Code 5 has the number 'X-1': a search for code 5 finds this row by idBanco and could not
        // find it by Numero.
        executa("Insert Into Banco (idBanco, Numero, Nome) Values (5, 'X-1', 'BANCO 5')");
        executa("Insert Into Produto (idProduto, Descricao) Values (1, 'COCA COLA 2L')");
        executa("Insert Into Produto (idProduto, Descricao) Values (2, 'GUARANA 2L')");
        executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'BEBIDAS')");
        // Stock type '1' passes the filter's "<>3". This item is active and the next is not, which
        // is what the active filter's test tells apart.
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, TipoEstoque, "
                "Ativo) Values (10, 1, '7891000', 1, 8.5, '1', 'S')");
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, VendaAtual, TipoEstoque, "
                "Ativo) Values (11, 2, '7892000', 1, 6.25, '1', 'N')");
        // The same phone is stored with and without a hyphen. Comparing the column as a number
        // would fail on the hyphenated one.
        executa("Insert Into Cliente (IdCliente, Cliente, Fone) Values (1, 'ANA', '3333-4444')");
        executa("Insert Into Cliente (IdCliente, Cliente, Fone) Values (2, 'BIA', '33334444')");
    }
    // The parameters vary just the bar-code column: whether its search is by contents, and which
    // header it carries.
    FrmConsulta1 &produtos(bool pesqLike = false, const QString &cabecalho = "&Barra")
    {
        FrmConsulta1 &c = nova("Produto para Venda", "ProdutoEstoque T, Produto B,  ProdutoGrupo C ", kFiltroProduto,
                               {{"T.Barra", cabecalho, 1100, 1, "", true, false, true},
                                {"B.Descricao ", "&Produto", 2400, 0, "", false, false, true},
                                {"T.VendaAtual", "&Valr", 1100, 1, "#,###,###,###,##0.00"},
                                {"T.idItemProduto", "&Código", 1100, 1, "", false, true}});
        // This comes after nova() because setting the column count empties the columns'
        // properties.
        c.setPesqLike(0, pesqLike);
        return c;
    }
    FrmConsulta1 &clientes()
    {
        return nova("Clientes", "Cliente C", "",
                    {{"IdCliente", "&Codigo", 1100, 1, "", true, true},
                     {"Cliente", "&Nome", 3000},
                     {"Fone", "&Telefone", 1100, 1, "#", false, true}});
    }
};

// One search and what it must leave behind. The expected row count is read from the scroll bar,
// whose maximum is the number of rows found.
struct Caso {
    const char *instancia;   // "banco", "banco#" (code numeric), "produto", "produto%" (PesqLike), "cliente"
    int escolha;              // the chooser's entry
    QString texto;
    // The statement as the window keeps it, before the page, the tie-breaker and any plan are
    // added to the command sent.
    QString sql;
    // The bound values in placeholder order. Their type counts too: 341 is a number where "5" is a
    // text.
    QVariantList valores;
    QString rotulo;
    int linhas;
};

TEST_F(Pesquisa, EveryKindOfTextBuildsItsStatementWithBoundValues)
{
    // The blanks at the end belong to the comparison, as the whole statement is matched.
    const QString ordemBanco = " Order By idBanco  ";
    const QString ordemProduto = " Order By T.Barra  ";
    // A whole number typed on the first column is compared with the numeric key, while a word goes
    // to the next column. "Núm=34" shows that the start of a header is enough to name it, and that
    // equality does not take 341 for 34. In the price column "8,5" is bound as typed, but
    // "Valr=8,5" passes through the mask and becomes "%8,50%"; neither finds the stored 8.5,
    // because Firebird writes it with a point.
    const Caso casos[] = {
        // The worked example, with placeholders.
        {"banco", 0, "341", kDeBanco + "Where idBanco = ?" + ordemBanco, {341}, "Código=341", 1},
        {"banco",
         0,
         "CENTRAL",
         kDeBanco + "Where Numero Collate WIN_PTBR like " + kPadraoCast + ordemBanco,
         {"%CENTRAL%"},
         "Código=CENTRAL",
         0},
        {"banco",
         0,
         "Nome=CENTRAL",
         kDeBanco + "Where Nome Collate WIN_PTBR  like " + kPadraoCast + ordemBanco,
         {"%CENTRAL%"},
         "Nome do Banco=CENTRAL",
         2},
        {"banco", 0, "*", kDeBanco + ordemBanco, {}, "TODOS", 4},
        {"banco", 0, "", kDeBanco + ordemBanco, {}, "TODOS", 4},
        // Numbers read in the regional form; a number a column cannot hold finds nothing.
        {"banco", 0, "1.234", kDeBanco + "Where idBanco = ?" + ordemBanco, {1234}, "Código=1.234", 0},
        {"banco",
         0,
         "104,5",
         kDeBanco + "Where idBanco = CAST(? AS DOUBLE PRECISION)" + ordemBanco,
         {104.5},
         "Código=104,5",
         0},
        // Header form: quoted unless the column is numeric; a prefix search when it is the first column.
        {"banco", 0, "Código=5", kDeBanco + "Where idBanco = " + kTextoCast + ordemBanco, {"5"}, "Código=5", 1},
        {"banco#", 0, "Código=5", kDeBanco + "Where idBanco = ?" + ordemBanco, {5}, "Código=5", 1},
        {"banco",
         0,
         "Código=BAN",
         kDeBanco + "Where Numero Collate WIN_PTBR  like " + kPadraoCast + ordemBanco,
         {"BAN%"},
         "Código=BAN",
         0},
        {"banco", 0, "Núm=34", kDeBanco + "Where Numero = " + kTextoCast + ordemBanco, {"34"}, "Número=34", 0},
        // A text whose part before "=" names no header is searched whole.
        {"banco",
         0,
         "X=1",
         kDeBanco + "Where Numero Collate WIN_PTBR like " + kPadraoCast + ordemBanco,
         {"%X=1%"},
         "Código=X=1",
         0},
        // Other columns chosen: texts by contents, numbers through the first column's mask.
        {"banco",
         2,
         "CENTRAL",
         kDeBanco + "Where Nome Collate WIN_PTBR like " + kPadraoCast + ordemBanco,
         {"%CENTRAL%"},
         "Número=CENTRAL",
         2},
        {"banco",
         1,
         "104",
         kDeBanco + "Where Numero Collate WIN_PTBR like " + kPadraoCast + ordemBanco,
         {"%104%"},
         "Código=104",
         1},
        {"banco",
         2,
         "5",
         kDeBanco + "Where Nome Collate WIN_PTBR like " + kPadraoCast + ordemBanco,
         {"%5%"},
         "Código=5",
         1},
        // Typed SQL stays a value.
        {"banco",
         0,
         "1 OR 1=1",
         kDeBanco + "Where Numero Collate WIN_PTBR like " + kPadraoCast + ordemBanco,
         {"%1 OR 1=1%"},
         "Código=1 OR 1=1",
         0},
        {"banco",
         2,
         "%' OR NOME LIKE '%",
         kDeBanco + "Where Nome Collate WIN_PTBR like " + kPadraoCast + ordemBanco,
         {"%\\%' OR NOME LIKE '\\%%"},
         "Número=%' OR NOME LIKE '%",
         0},
        // The bar-code column.
        {"produto",
         0,
         "7891000",
         kDeProduto + "And T.Barra =" + kTextoCast + ordemProduto,
         {"7891000"},
         "Barra=7891000",
         1},
        {"produto",
         0,
         "COCA",
         kDeProduto + "And B.Descricao Collate WIN_PTBR like " + kPadraoCast + ordemProduto,
         {"%COCA%"},
         "Barra=COCA",
         1},
        {"produto%",
         0,
         "COCA",
         kDeProduto + "And T.Barra Collate WIN_PTBR like " + kPadraoCast + ordemProduto,
         {"%COCA%"},
         "Barra=COCA",
         0},
        {"produto%",
         0,
         "789",
         kDeProduto + "And T.Barra Collate WIN_PTBR like " + kPadraoCast + ordemProduto,
         {"%789%"},
         "Barra=789",
         2},
        // A masked column: a number through the mask, a text written bare travels as text.
        {"produto",
         2,
         "8,5",
         kDeProduto + "And T.VendaAtual like " + kPadraoCast + ordemProduto,
         {"%8,5%"},
         "Barra=8,5",
         0},
        {"produto",
         0,
         "Valr=8,5",
         kDeProduto + "And T.VendaAtual  like " + kPadraoCast + ordemProduto,
         {"%8,50%"},
         "Valr=8,50",
         0},
        {"produto", 3, "11", kDeProduto + "And T.idItemProduto = ?" + ordemProduto, {11}, "Barra=11", 1},
        // A text column flagged numeric is compared as text: no stored phone breaks the search.
        {"cliente",
         2,
         "33334444",
         kDeCliente + "Where Fone = " + kTextoCast + " Order By IdCliente  ",
         {"33334444"},
         "Codigo=33334444",
         1},
        {"cliente",
         0,
         "Telefone=3333",
         kDeCliente + "Where Fone = " + kTextoCast + " Order By IdCliente  ",
         {"3333"},
         "Telefone=3333",
         0},
    };
    for (const Caso &caso : casos) {
        const QString nome = caso.instancia;
        // The name's beginning picks the window and its last character the variant, so "banco#"
        // still takes bancos() and "produto%" turns on the search by contents.
        FrmConsulta1 &c = nome.startsWith("banco")    ? bancos()
                          : nome.startsWith("produto") ? produtos(nome.endsWith('%'))
                                                       : clientes();
        // The numeric flag is set before the window loads. With it "Código=5" binds the number 5,
        // without it the text "5".
        if (nome == "banco#")
            c.setNumCampo(0, true);
        forms::showActive(c);
        // The chooser is set after the window is shown, because loading puts it back on the first
        // entry.
        c.cbCampo->setListIndex(caso.escolha);
        // The text is put in directly rather than typed, so an apostrophe reaches the search.
        // Typed at the keyboard it would be dropped, and the case with "OR NOME LIKE" would not
        // test the bound value.
        c.TbSql->setText(caso.texto);
        c.AtualizaDados();
        // Names the case in a failure message, since all of them run through the same checks.
        const std::string rotulo = (nome + " [" + caso.texto + "]").toStdString();
        EXPECT_EQ(c.rsConsulta().Sql(), caso.sql) << rotulo;
        EXPECT_EQ(c.rsConsulta().Valores(), caso.valores) << rotulo;
        EXPECT_EQ(c.TextoProcura(), caso.rotulo) << rotulo;
        EXPECT_EQ(c.VSGrid->Max(), caso.linhas) << rotulo;
        EXPECT_EQ(c.TbSql->Text(), caso.texto) << rotulo;   // the typed text comes back
        c.Unload();
    }
    // No case may end in an error message, including those that find nothing.
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(Pesquisa, TheBoxUpperCasesRefusesTheApostropheAndListsEverything)
{
    FrmConsulta1 &c = bancos();
    forms::showActive(c);
    // All four texts mean "everything", and the lower-case word works because the box turns it
    // into capitals first.
    for (const QString texto : {"", "?", "*", "todos"}) {
        procura(c, texto);
        EXPECT_EQ(c.rsConsulta().Sql(), kDeBanco + " Order By idBanco  ") << texto.toStdString();
        EXPECT_EQ(c.TbSql->Text(), texto.toUpper());
        EXPECT_EQ(situacao(c), "Registro Corrente: 1/4");
    }
    // The apostrophe is dropped and the rest joined, so "it'au" becomes "ITAU". The chooser is
    // still on the first column, which sends a word to Numero.
    procura(c, "it'au");
    EXPECT_EQ(c.TbSql->Text(), "ITAU");
    EXPECT_EQ(c.rsConsulta().Valores(), QVariantList{"%ITAU%"});
    EXPECT_EQ(celula(c, 1, 2), "");   // "ITAU" is searched in the numbers
}

TEST_F(Pesquisa, KeysOfTheSearchBoxAndTheChooser)
{
    FrmConsulta1 &c = bancos();
    forms::showActive(c);
    c.TbSql->SetFocus();
    // F3 moves from the search box to the chooser and Enter moves back, so a column can be picked
    // without the mouse.
    forms::press(Qt::Key_F3);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(c.cbCampo));
    forms::press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(c.TbSql));
    // The apostrophe is refused key by key as well, and the letters around it stay in order.
    forms::type("AB'C");
    EXPECT_EQ(c.TbSql->Text(), "ABC");
    // Escape in the search box unloads the window, which also clears its loaded mark.
    forms::press(Qt::Key_Escape);
    EXPECT_FALSE(c.isLoaded());
    EXPECT_EQ(c.JanelaCarregada(), "");
}

TEST_F(Pesquisa, ALowerCaseNameOnTheCodBarraChooserLooksUpTheDescription)
{
    // The chooser on "CodBarra" leaves the typed text as it is: a name in
    // lower case is a name all the same, digits a bar code.
    FrmConsulta1 &c = produtos(false, "CodBarra");
    forms::showActive(c);
    procura(c, "coca");
    // The value stays in lower case and still finds "COCA COLA 2L", because the WIN_PTBR collation
    // ignores case.
    EXPECT_EQ(c.rsConsulta().Sql(),
              kDeProduto + "And B.Descricao Collate WIN_PTBR like " + kPadraoCast + " Order By T.Barra  ");
    EXPECT_EQ(c.rsConsulta().Valores(), QVariantList{"%coca%"});
    EXPECT_EQ(celula(c, 1, 1), "COCA COLA 2L");
    // Digits alone are compared for equality with the bar code instead of being looked up in the
    // description.
    procura(c, "7891000");
    EXPECT_EQ(c.rsConsulta().Sql(), kDeProduto + "And T.Barra =" + kTextoCast + " Order By T.Barra  ");
    EXPECT_EQ(c.VSGrid->Max(), 1);
}

TEST_F(Pesquisa, FiltersJoinWithAndAndTheActiveFilterFollows)
{
    // This title turns on the active filter, which starts on the active items.
    FrmConsulta1 &c = nova("Cadastro Detalhe do Produto", "ProdutoEstoque T, Produto B,  ProdutoGrupo C ",
                           kFiltroProduto,
                           {{"T.idItemProduto", "&Código", 1100, 1, "", true, true}, {"B.Descricao ", "&Produto", 2400}});
    forms::showActive(c);
    const QString de = "Select T.idItemProduto, B.Descricao  from ProdutoEstoque T, Produto B,  ProdutoGrupo C   Where " +
                       kFiltroProduto + " ";
    // Both descriptions contain "2L", so the single row found is the filter's doing: item 10 is
    // active and item 11 is not.
    procura(c, "2L");
    // The filter's condition comes after the search's own and before the ordering, joined with And
    // like the rest.
    EXPECT_EQ(c.rsConsulta().Sql(), de + "And B.Descricao Collate WIN_PTBR like " + kPadraoCast +
                                        " AND T.ativo = 'S'  Order By T.idItemProduto  ");
    EXPECT_EQ(c.VSGrid->Max(), 1);
    // The search is run again after the option changes, and now item 11 alone is left.
    c.optInativo->setValue(true);
    procura(c, "2L");
    EXPECT_EQ(c.rsConsulta().Sql(), de + "And B.Descricao Collate WIN_PTBR like " + kPadraoCast +
                                        " AND T.ativo = 'N'  Order By T.idItemProduto  ");
    EXPECT_EQ(celula(c, 1, 0), "11");
    // With all items chosen no condition on T.ativo is added, and both rows return.
    c.optTodos->setValue(true);
    procura(c, "2L");
    EXPECT_EQ(c.rsConsulta().Sql(),
              de + "And B.Descricao Collate WIN_PTBR like " + kPadraoCast + " Order By T.idItemProduto  ");
    EXPECT_EQ(c.VSGrid->Max(), 2);
}

TEST_F(Pesquisa, HeaderClicksSortAnAliasedColumnToo)
{
    // Two of the columns carry an alias, one written "AS" after a sub-select and one "as" after a
    // plain field. The alias has to be cut off before the expression is used for ordering or in a
    // condition.
    FrmConsulta1 &c =
        nova("Produto para Venda", "ProdutoEstoque T, Produto B,  ProdutoGrupo C ", kFiltroProduto,
             {{"T.idItemProduto", "&Código", 1100, 1, "", true, true},
              {"B.Descricao ", "&Produto", 2400},
              {" ( Select D.Descricao From ProdutoGrupo D Where D.idProdGrupo = T.idProdGrupo)AS DescricaoGrupo   ",
               "&Grupo", 1500},
              {"T.VendaAtual  as VendaAtu", "Varejo", 1100, 1, "#,###,###,###,##0.00"}});
    forms::showActive(c);
    procura(c, "");
    EXPECT_EQ(celula(c, 1, 0), "10");
    forms::click(c.BuCell[0]);   // the current sort column: descending at once
    EXPECT_EQ(c.SufixoOrdem(), " Desc ");
    EXPECT_TRUE(c.rsConsulta().Sql().endsWith(" Order By T.idItemProduto  Desc "));
    EXPECT_EQ(celula(c, 1, 0), "11");
    // A click on another column starts ascending even though the last sort was descending. A
    // second click on it turns the order round.
    forms::click(c.BuCell[3]);
    EXPECT_EQ(c.ColunaOrdem(), 3);
    EXPECT_TRUE(c.rsConsulta().Sql().endsWith(" Order By T.VendaAtual   ")) << c.rsConsulta().Sql().toStdString();
    // The cheaper item comes first, and the cell shows 6.25 through the mask with the regional
    // comma.
    EXPECT_EQ(celula(c, 1, 3), "6,25");
    forms::click(c.BuCell[3]);
    EXPECT_TRUE(c.rsConsulta().Sql().endsWith(" Order By T.VendaAtual  Desc "));
    EXPECT_EQ(celula(c, 1, 3), "8,50");
    // The ordering repeats the whole sub-select without its alias.
    forms::click(c.BuCell[2]);
    EXPECT_TRUE(c.rsConsulta().Sql().endsWith(
        " Order By  ( Select D.Descricao From ProdutoGrupo D Where D.idProdGrupo = T.idProdGrupo)   "));
    // Later searches of the instance keep working, on the aliased column too.
    c.cbCampo->setListIndex(0);
    // The header form finds the aliased column, and the condition uses the bare expression because
    // SQL does not accept a select alias in Where. Both items belong to BEBIDAS, hence two rows.
    procura(c, "Grupo=BEB");
    EXPECT_TRUE(c.rsConsulta().Sql().contains(
        "And ( Select D.Descricao From ProdutoGrupo D Where D.idProdGrupo = T.idProdGrupo) Collate WIN_PTBR  like " +
        kPadraoCast));
    EXPECT_EQ(c.VSGrid->Max(), 2);
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('|').toStdString();
}

TEST_F(Pesquisa, ARefusedStatementIsReportedTwiceAndLeavesTheListEmpty)
{
    FrmConsulta1 &c = produtos();
    forms::showActive(c);
    procura(c, "");
    // Two rows are listed first, so the empty list at the end shows that the failed search cleared
    // them.
    ASSERT_EQ(c.VSGrid->Max(), 2);
    // The price column is numeric, and a word compared with it is refused by the database.
    c.cbCampo->setListIndex(2);
    // The answers are queued before the search because the boxes come up while it runs. The inner
    // routine reports first, then the one that called it.
    boxes.answer(forms::vbOK, "(AtualizaSNSDados)");
    boxes.answer(forms::vbOK, "(AtualizaDados)");
    procura(c, "ABC");
    // Stops here if the count is wrong, since the next checks read both texts by position.
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts().at(0).startsWith("Um valor digitado não está no formato esperado"))
        << boxes.texts().at(0).toStdString();
    EXPECT_TRUE(boxes.texts().at(0).endsWith(" Sistema: Produto para Venda(AtualizaSNSDados)"));
    EXPECT_TRUE(boxes.texts().at(1).endsWith(" Sistema: Produto para Venda(AtualizaDados)"));
    EXPECT_EQ(c.VSGrid->Min(), 0);
    EXPECT_EQ(c.VSGrid->Max(), 0);
    EXPECT_EQ(celula(c, 1, 0), "");
    // The failed search leaves no open result behind, so nothing can be read from the earlier one.
    EXPECT_FALSE(c.rsConsulta().isOpen());
    EXPECT_EQ(situacao(c), "Registro Corrente: 0/0");
}

TEST_F(Pesquisa, PagesAreReadWithRowsAndAUniqueTieBreaker)
{
    FrmConsulta1 &b = bancos();
    forms::showActive(b);
    // Emptied after the window is up, so that the first command recorded belongs to the search
    // below.
    comandos.clear();
    procura(b, "");
    ASSERT_EQ(comandos.size(), 1u);   // four rows: the page tells the count
    // The first page asks for 16 rows. Four come back, so the total is known without a count.
    // Ordering by the table's own key needs no tie-breaker.
    EXPECT_EQ(comandos[0].sql, kDeBanco + " Order By idBanco   Rows 1 To 16");

    FrmConsulta1 &p = produtos();
    forms::showActive(p);
    comandos.clear();
    procura(p, "");
    ASSERT_EQ(comandos.size(), 1u);
    // The item list is read along the bar code's index, the items' key
    // fixing the product and the group through their keys.
    const QString aoLongoDaBarra =
        " PLAN JOIN (T ORDER IDXPRODESTOQUEBARRAITEM, B INDEX (PK_PRODUTO), C INDEX (PK_PRODUTOGRUPO))";
    // The plan stands before Order By, as Firebird's syntax requires. Bar codes may repeat, so the
    // item's key is added to the order; without it, rows with equal codes could change places
    // between one page and the next.
    EXPECT_EQ(comandos[0].sql, kDeProduto + aoLongoDaBarra + " Order By T.Barra  , T.IDITEMPRODUTO Rows 1 To 16");
    // The window's own statement shows neither plan, tie-breaker nor page; they exist in the
    // command sent.
    EXPECT_EQ(p.rsConsulta().Sql(), kDeProduto + " Order By T.Barra  ");

    // A word searched inside the names keeps that plan, and its count reads
    // the items through; an equality an index may serve is left to the
    // optimiser.
    comandos.clear();
    procura(p, "COLA");
    // Guards the access to the first command on the next line.
    ASSERT_FALSE(comandos.empty());
    EXPECT_TRUE(comandos[0].sql.contains(aoLongoDaBarra + " Order By T.Barra")) << comandos[0].sql.toStdString();
    EXPECT_EQ(p.VSGrid->Max(), 1);
    comandos.clear();
    procura(p, "7891000");
    ASSERT_FALSE(comandos.empty());
    EXPECT_FALSE(comandos[0].sql.contains("PLAN")) << comandos[0].sql.toStdString();
    // The planner is asked directly with the same tables, filter and order column. Its count plan
    // has no ORDER, because counting gains nothing from reading along an index.
    EXPECT_EQ(planosOrdenados("ProdutoEstoque T, Produto B,  ProdutoGrupo C ", kFiltroProduto, "T.Barra").contagem,
              "PLAN JOIN (T NATURAL, B INDEX (PK_PRODUTO), C INDEX (PK_PRODUTOGRUPO))");

    // A join whose key does not fix the others: the row keys of every table.
    FrmConsulta1 &d = nova("Dependentes", "Cliente C, Dependente D", " C.IDCliente =  D.IDCliente ",
                           {{"C.Cliente", "&Nome"}, {"C.Fone", "&Fone"}});
    forms::showActive(d);
    comandos.clear();
    procura(d, "");
    ASSERT_FALSE(comandos.empty());
    // Either ending makes the order unique: the dependent's key alone, or Firebird's row key
    // RDB$DB_KEY of both tables.
    EXPECT_TRUE(comandos[0].sql.endsWith(" Order By C.Cliente  , D.IDDEPENDENTE Rows 1 To 16") ||
                comandos[0].sql.endsWith(" Order By C.Cliente  , C.RDB$DB_KEY, D.RDB$DB_KEY Rows 1 To 16"))
        << comandos[0].sql.toStdString();
}

} // namespace

// Calls the two condition builders without a window and then runs their conditions, so that the
// bound text and the rows it finds are checked together.
TEST_F(Pesquisa, ASearchTextTooLongOrWithCharactersTheDatabaseCannotHoldStillSearches)
{
    gConexao.Execute("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Padaria São João')");
    gConexao.Execute("Insert Into CliDono (IDCLIENTE, Cliente) Values (2, 'Desconto 10% a_b')");
    // One typed text with the value it must be bound as, whether characters were left out, and how
    // many rows match.
    struct Caso {
        QString digitado;
        bool contem;        // a Like pattern: contained (else at the start); equality when the operator is " = "
        QString operador;
        QString enviado;
        // Tells of characters the database cannot hold. Cutting a long text does not set it, as
        // the 250-letter cases show.
        bool retirados;
        int achados;
    };
    const QString longo = QString(250, 'A');
    // A pattern with a percent sign at both ends leaves 198 of the 200 characters for the text. In
    // the case of 198 letters and "%", the escaped sign needs two more places, so it is dropped
    // whole; half of it would leave a lone backslash that escapes the closing wildcard.
    const Caso casos[] = {
        {"São João", true, " like ", "%São João%", false, 1},
        {"S\u00e3o \U0001F600Jo\u00e3o", true, " like ", "%São João%", true, 1},   // an emoji left out
        {"Padaria\uFFFD", false, " like ", "Padaria%", true, 1},                    // a reader's invalid byte
        {QString::fromUtf8("Padaria \xff\xfe"), false, " like ", "Padaria %", true, 1},
        {longo, true, " like ", "%" + longo.left(198) + "%", false, 0},             // cut to the compared length
        {longo.left(198) + "%", true, " like ", "%" + longo.left(198) + "%", false, 0}, // never inside an escape
        {longo, false, " = ", longo.left(200), false, 0},
        {"Padaria São João\U0001F600", false, " = ", "Padaria São João", true, 1},
        // "%", "_" and the escape character are searched as themselves.
        {"10%", true, " like ", "%10\\%%", false, 1},
        {"a_b", true, " like ", "%a\\_b%", false, 1},
        {"a%b", true, " like ", "%a\\%b%", false, 0},
        {"10\\", true, " like ", "%10\\\\%", false, 0},
        {"%", false, " like ", "\\%%", false, 0},
    };
    for (const Caso &c : casos) {
        // A fresh list for each case, because the builder adds its value to the one it is given.
        QVariantList valores;
        bool retirados = false;
        // Equality and pattern have separate builders. The pattern one also needs to know whether
        // the text may stand anywhere or must be at the start.
        const QString condicao = c.operador == " = "
                                     ? comparacaoTexto("Cliente", c.operador, c.digitado, valores, &retirados)
                                     : comparacaoPadrao("Cliente", c.operador, c.digitado, c.contem, valores, &retirados);
        ASSERT_EQ(valores.size(), 1);
        EXPECT_EQ(valores[0].toString(), c.enviado);
        EXPECT_EQ(retirados, c.retirados) << c.enviado.toStdString();
        // Running the condition proves that the database accepts the cast and the escape clause. A
        // count returns one row even when nothing matches, so its value can be read directly.
        data::Recordset rs(gConexao, "Select Count(*) From CliDono Where " + condicao, valores);
        EXPECT_EQ(rs.value(0).toLong(), c.achados) << c.enviado.toStdString();
    }
}

TEST_F(Pesquisa, PercentAndUnderscoreTypedAreSearchedAsThemselves)
{
    // The four rows come in pairs that differ where a wildcard would match: "107" beside "1_7",
    // "DESCONTO 100" beside "DESCONTO 10%" and "AXB" beside "A_B".
    executa("Insert Into Banco (idBanco, Numero, Nome) Values (7, '1_7', 'DESCONTO 10%')");
    executa("Insert Into Banco (idBanco, Numero, Nome) Values (8, '107', 'DESCONTO 100')");
    executa("Insert Into Banco (idBanco, Numero, Nome) Values (9, '9', 'A_B')");
    executa("Insert Into Banco (idBanco, Numero, Nome) Values (10, '10', 'AXB')");
    struct Achado {
        int escolha;
        QString texto;
        QStringList nomes;
    };
    // Taken as a wildcard, "%" or "_" alone would list all eight banks; searched as itself, each
    // finds one. "Código=1_" looks for numbers that begin with "1_", which "1_7" does and "104",
    // "107" and "10" do not.
    const Achado casos[] = {
        {2, "10%", {"DESCONTO 10%"}},
        {2, "%", {"DESCONTO 10%"}},
        {2, "A_B", {"A_B"}},
        {2, "_", {"A_B"}},
        {2, "DESCONTO 10", {"DESCONTO 10%", "DESCONTO 100"}},
        {0, "Código=1_", {"DESCONTO 10%"}},   // the prefix search of the header form: not 104 nor 107
    };
    FrmConsulta1 &c = bancos();
    forms::showActive(c);
    for (const Achado &caso : casos) {
        c.cbCampo->setListIndex(caso.escolha);
        procura(c, caso.texto);
        QStringList nomes;
        // Row 0 of the grid is the header, so the data starts at 1.
        for (int linha = 1; linha <= c.VSGrid->Max(); ++linha)
            nomes << celula(c, linha, 2);
        // Both lists are sorted because the window orders by code, not by name.
        nomes.sort();
        QStringList esperados = caso.nomes;
        esperados.sort();
        EXPECT_EQ(nomes, esperados) << caso.texto.toStdString();
        EXPECT_FALSE(c.CaracteresRetirados());
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// The search goes on with what remains of the text, and the note in the status bar is the sign
// that something was left out.
TEST_F(Pesquisa, CharactersTheDatabaseCannotHoldAreLeftOutWithANote)
{
    FrmConsulta1 &c = bancos();
    forms::showActive(c);
    struct Nota {
        QString texto;
        int linhas;
        bool nota;
    };
    // "IT" and "AU" close up once the bytes between them are gone, so ITAU is found. A text made
    // of nothing but an emoji ends up empty, and an empty text lists all four banks.
    const Nota casos[] = {
        {"CENTRAL\U0001F600", 2, true},                  // an emoji
        {"CENTRAL", 2, false},                            // the next search clears the note
        {QString::fromUtf8("IT\xff\xfe" "AU"), 1, true},  // a reader's invalid bytes
        {"\U0001F600", 4, true},                          // nothing left: everything is listed
        {"ITAU", 1, false},
    };
    for (const Nota &caso : casos) {
        // Set again in every round, so that each text is searched in the names.
        c.cbCampo->setListIndex(2);
        c.TbSql->setText(caso.texto);
        c.TbSql->SetFocus();
        // The real Enter key is used, which takes the same path as a user's search.
        forms::press(Qt::Key_Return);
        const std::string rotulo = caso.texto.toStdString();
        EXPECT_EQ(c.VSGrid->Max(), caso.linhas) << rotulo;
        EXPECT_EQ(c.CaracteresRetirados(), caso.nota) << rotulo;
        // The bar is checked when there is no note as well, so a message from the search before
        // may not linger.
        EXPECT_EQ(c.StatusBar1->SimpleText(), caso.nota ? kNotaCaracteresRetirados : QString()) << rotulo;
        EXPECT_EQ(c.TbSql->Text(), caso.texto) << rotulo;   // the typed text comes back as it was
    }
    EXPECT_TRUE(boxes.boxes().empty());
}
