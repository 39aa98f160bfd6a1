// The exit note: prices of a line, stock moved by every line saved, changed
// and deleted, the group's margins, posting, print and the closing rule.
#include "CenarioCompra.h"

#include "common/Frm_Preview_Crystal.h"
#include "main/stock/FrmMovimentaEstoque.h"
#include "platform/build/BuildPaths.h"
#include "platform/forms/testing/PdfText.h"
#include "platform/report/Renderer.h"

#include "database/testing/TextosHostis.h"
#include "platform/vb/App.h"
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Drives the exit-note window as a user would and checks what the database then holds. A test
// opens the shared default window in exit mode, fills in the reason and the employee, finds an
// item by bar code and saves a quantity, then compares the boxes shown, the grid and the stored
// rows. Saving, changing or deleting a line moves the stock at once, while posting just sets
// BaixaMovimento. The header has to be filled before an item is looked up, because the lookup
// refuses to work without a reason. The window, the connection and the list of boxes are shared
// state, so tests close the window and compare stock from a starting count of 10.
class MovimentaEstoque : public CenarioCompra {
protected:
    void SetUp() override
    {
        // The base goes first: the updates below change items and a group it has already put
        // there. The stock of 10 that the tests count from is not set here either.
        CenarioCompra::SetUp();
        boxes.acknowledgeOkBoxes();
        // The path belongs to the application, not to this fixture, so TearDown empties it again;
        // left set, it would reach the tests that run afterwards.
        vb::App::setPath(platform::build::binDir());
        executa("Insert Into MotivoSaida (CodMotivo, Motivo) Values (1, 'QUEBRA')");
        executa("Insert Into MotivoSaida (CodMotivo, Motivo) Values (2, 'USO INTERNO')");
        executa("Insert Into Vendedor (idVendedor, Vendedor) Values (7, 'JOAO')");
        executa("Update ProdutoEstoque Set Custobruto = 10, MargemVendaPorc = 50, PorcAtacado = 20,"
                " UnidEmbalagem = 1");
        // With PorcAuto 'N' the group's 30 and 10 stay out of the prices and the item's own 50 and
        // 20 apply. GroupRatesOnlyBeforeTheFirstSave turns it to 'S'.
        executa("Update ProdutoGrupo Set PorcAuto = 'N', PorcMargemVenda = 30, PorcMargemAtacado = 10");
    }
    void TearDown() override
    {
        vb::App::setPath(QString());
        CenarioCompra::TearDown();
    }
    static FrmMovimentaEstoque &abreNota(const QString &tipo, const QString &chave = QString())
    {
        // The mode is put on the default instance before it is opened, so that the window comes up
        // as an exit. An empty chave goes with a new note ("N"), a note's number with an edit
        // ("E").
        forms::Default<FrmMovimentaEstoque>().TipoMovimento = "S";
        return abre<FrmMovimentaEstoque>(tipo, chave);
    }
    // Must run before produto(): without a reason the item search answers "Informe o Motivo da
    // Saída" and takes no item.
    static void cabecalho(FrmMovimentaEstoque &f)
    {
        f.txtProcura1->setText("QUEBRA");
        f.cmdBusca1_Click();
        f.txtProcura2->setText("JOAO");
        f.cmdBusca2_Click();
    }
    // As the user types over a found item: the first keystroke empties the field.
    static void produto(FrmMovimentaEstoque &f, const QString &barra)
    {
        f.txtProcura->setText(QString());
        f.txtProcura->setText(barra);
        f.cmdBusca_Click();
    }
    // An empty barra leaves the item in the window as it is. The handlers are called directly, so
    // no key or focus event takes part; QuantityByUnitAndTheSearchBox covers those.
    static void salvaLinha(FrmMovimentaEstoque &f, const QString &barra, const QString &qtde)
    {
        if (!barra.isEmpty())
            produto(f, barra);
        f.txtQtde->setText(qtde);
        f.cmdSalvar_Click();
    }
    static QString estoque(int item)
    {
        // The column is read bare, not joined to text in SQL, so it comes back with a decimal
        // comma and no trailing zeros: 10 less 1,5 reads "8,5".
        return texto(QString("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = %1").arg(item));
    }
    static QString celula(FrmMovimentaEstoque &f, int col, int row)
    {
        // Reading a cell moves the grid's current cell to it. Row 0 is the heading, so the lines
        // start at row 1.
        f.GridMovi->setCol(col);
        f.GridMovi->setRow(row);
        return f.GridMovi->Text();
    }
};

TEST_F(MovimentaEstoque, PricesOfTheLine)
{
    // The first five fields go into the item, the others are what the boxes must show. Third case:
    // 50% of 24 is 12,00; (24 + 12) / 12 units is 3,00; 12.5% of that is 0,375, kept as 0,380,
    // which leaves 2,620. The wholesale price is (24 + 0) / 12 = 2,00.
    struct Caso {
        const char *custo, *margem, *atacado, *unidades, *desconto;
        const char *valorMargem, *margemAtacado, *valorAtacado, *venda, *valorDesconto, *vendaDesconto, *rotulo;
        bool aviso;
    };
    const Caso casos[] = {
        {"10", "50", "20", "2", "0", "5,00", "2,00", "6,00", "7,50", "0", "0,000", "0,00", false},
        {"24", "50", "0", "12", "0", "12,00", "0,00", "2,00", "3,00", "0", "0,000", "0,00", false},
        // The discount on a unit's price is kept to the cent, as the line stores it.
        {"24", "50", "0", "12", "12.5", "12,00", "0,00", "2,00", "3,00", "0,380", "2,620", "2,62", false},
        {"10", "50", "20", "1", "0", "5,00", "2,00", "12,00", "15,00", "0", "0,000", "0,00", false},
        {"20", "0", "0", "1", "10", "0,00", "0,00", "20,00", "20,00", "2,000", "18,000", "18,00", false},
        {"10", "50", "20", "0", "0", "5,00", "2,00", "0", "", "0", "", "", true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.unidades);
        // VendaAtual is stored as 99, a price no case expects, so a sale price read from the item
        // instead of worked out from cost and margin would fail.
        executa(QString("Update ProdutoEstoque Set Custobruto = %1, MargemVendaPorc = %2, PorcAtacado = %3,"
                        " UnidEmbalagem = %4, DescontoPorc = %5, VendaAtual = 99 Where idItemProduto = 1")
                    .arg(k.custo, k.margem, k.atacado, k.unidades, k.desconto));
        FrmMovimentaEstoque &f = abreNota("N");
        // The list of boxes keeps growing through the test, so its length is noted here and just
        // the boxes shown after it are compared.
        const qsizetype antes = boxes.texts().size();
        cabecalho(f);
        produto(f, "7891000100011");
        EXPECT_EQ(f.lblProduto->Caption(), "ARROZ");
        EXPECT_EQ(f.txtValorMagem->Text(), k.valorMargem);
        EXPECT_EQ(f.txtMargemAtacado->Text(), k.margemAtacado);
        // With 0 units per package there is nothing to divide by: the two margins, which need no
        // division, are still shown, and the window warns. The per-unit prices of that case are
        // not compared.
        if (k.aviso) {
            EXPECT_EQ(boxes.texts().mid(antes), QStringList({"Unidade por Embalagem dever ser pelo menos ,001"}));
        } else {
            EXPECT_EQ(boxes.texts().mid(antes), QStringList());
            EXPECT_EQ(f.txtvalorAtacado->Text(), k.valorAtacado);
            EXPECT_EQ(f.txtVendaAtual->Text(), k.venda);
            EXPECT_EQ(f.txtValorDesconto->Text(), k.valorDesconto);
            EXPECT_EQ(f.txtVendacDesconto->Text(), k.vendaDesconto);
            EXPECT_EQ(f.lblVendacDesconto->Caption(), k.rotulo);
            EXPECT_EQ(f.txtIPIPorc->Text(), "0,00");
        }
        f.Unload();
    }
}

// The document number is text of the note's own statement: what its column
// cannot hold is refused naming the field, no note and no stock moved. The
// box is disabled: a text reaches it only by code, as a tester puts it there.
TEST_F(MovimentaEstoque, TheDocumentNumberRefusesWhatItsColumnCannotHold)
{
    // Fills a new note only when no window is loaded. While one is still open, the call hands back
    // that window with what it already holds.
    const auto nota = []() -> forms::Form & {
        FrmMovimentaEstoque &f = forms::Default<FrmMovimentaEstoque>();
        if (!f.isLoaded()) {
            abreNota(QStringLiteral("N"));
            cabecalho(f);
            produto(f, QStringLiteral("7891000100011"));
            f.txtQtde->setText(QStringLiteral("1"));
        }
        return f;
    };
    const QString antes = estoque(1);
    database::testing::percorreTextosHostis({nota,
                                             "txtNDoc",
                                             [] { forms::Default<FrmMovimentaEstoque>().cmdSalvar_Click(); },
                                             {},
                                             QStringLiteral("EstoqueMov"),
                                             QStringLiteral("NumDoc"),
                                             QStringLiteral("O campo Nº Documento"),
                                             14,
                                             0},
                                            boxes);
    // One unit out for each note stored: the held texts and the plain one.
    const auto textos = database::testing::textosHostis();
    // An empty nomeado marks a text the column can hold; the added 1 is the plain text. Counting
    // from the list keeps the expectation right when texts are added to it.
    const int guardadas =
        int(std::count_if(textos.begin(), textos.end(), [](const auto &t) { return t.nomeado.isEmpty(); })) + 1;
    EXPECT_EQ(conta("Select Count(*) From EstoqueMov"), guardadas);
    // Each note carries a quantity of 1, so the stock must fall by exactly the number of notes; a
    // refused text that still moved stock would show here.
    EXPECT_EQ(vb::Val(estoque(1)), vb::Val(antes) - guardadas);
}

TEST_F(MovimentaEstoque, EveryLineMovesTheStockOfItsItem)
{
    FrmMovimentaEstoque &f = abreNota("N");
    EXPECT_EQ(f.Caption(), "Saída de Material em Estoque");
    EXPECT_EQ(f.lblFornecedor->Caption(), "Motivo Saída");
    EXPECT_FALSE(f.cmdCompra->Visible());
    EXPECT_FALSE(f.cmdNovo->Enabled());
    // Nothing is written without a quantity, nor without a reason for the product.
    f.cmdSalvar_Click();
    // The quantity is checked before the item and the header, so a wholly empty window complains
    // of it first.
    EXPECT_EQ(ultimaCaixa(), "Quantidade Saída Obrigatória ");
    produto(f, "7891000100011");
    EXPECT_EQ(ultimaCaixa(), "Informe o Motivo da Saída");
    // The lookup was refused, so the window still has no item: the save now passes the quantity
    // check and stops at the product.
    f.txtQtde->setText("3");
    f.cmdSalvar_Click();
    EXPECT_EQ(ultimaCaixa(), "PRODUTO é de preenchimento obrigatório!!!");
    EXPECT_EQ(conta("Select Count(*) From EstoqueMov"), 0);

    cabecalho(f);
    salvaLinha(f, "7891000100011", "3");
    // The first save stores the header and turns the mode from "N" to "ES", so the lines that
    // follow join note 1 instead of opening another.
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(f.txtidMovimento->Text(), "1");
    // One null would make the whole joined text null, hence the Coalesce: the document number was
    // left blank and is stored as null.
    EXPECT_EQ(texto("Select Tipo || BaixaMovimento || CodMotivo || '/' || idVendedor || '/' ||"
                    " Coalesce(NumDoc, '<null>') || '/' || DataMovimento From EstoqueMov"),
              "SN1/7/<null>/2024-06-13");
    EXPECT_EQ(estoque(1), "7");
    salvaLinha(f, "7891000100028", "1,5");
    EXPECT_EQ(estoque(2), "8,5");
    // Newest first.
    EXPECT_EQ(celula(f, 2, 1), "7891000100028");
    // FEIJAO's quantity is shown with three decimals and ARROZ's as a whole number. Column 6 is
    // quantity times cost: 3 x 10,00 = 30,00.
    EXPECT_EQ(celula(f, 4, 1), "1,500");
    EXPECT_EQ(celula(f, 2, 2), "7891000100011");
    EXPECT_EQ(celula(f, 4, 2), "3");
    EXPECT_EQ(celula(f, 5, 2), "10,00");
    EXPECT_EQ(celula(f, 6, 2), "30,00");

    // The stored line of 3 becomes 5: 5 out, 3 back.
    f.GridMovi_Click(2, 2);
    // "A" means a stored line is being changed. The search box is locked, so the line keeps its
    // item and the old quantity goes back to the right one.
    EXPECT_EQ(f.TipoItem(), "A");
    EXPECT_EQ(f.txtQtde->Text(), "3");
    EXPECT_FALSE(f.txtProcura->Enabled());
    f.txtQtde->setText("5");
    f.cmdSalvar_Click();
    // 7 + 3 - 5 = 5. Taking the new quantity out without giving the old one back would leave 2.
    EXPECT_EQ(estoque(1), "5");
    EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 2);

    // A new line after a chosen one takes nothing back.
    f.GridMovi_Click(2, 2);
    // Starting a new line has to forget the chosen line's 5; otherwise the next save would give it
    // back to the stock.
    f.cmdNovo_Click();
    salvaLinha(f, "7891000100035", "2");
    EXPECT_EQ(estoque(3), "8");
    EXPECT_EQ(estoque(1), "5");

    // Deleting gives the stored quantity back; the fractional one exactly.
    for (const auto &[linha, item, esperado] :
         {std::tuple{3, 1, "10"}, std::tuple{1, 3, "10"}, std::tuple{1, 2, "10"}}) {
        // The rows are, from the top, items 3, 2 and 1. Deleting row 3 takes item 1, then row 1 is
        // item 3, and item 2 moves up to row 1. The answer must be queued before the delete asks
        // its question.
        f.GridMovi_Click(2, linha);
        boxes.answer(forms::vbYes, "EXCLUSÃO?");
        f.cmdExcluir_Click();
        EXPECT_EQ(estoque(item), esperado);
    }
    EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 0);
    EXPECT_EQ(conta("Select Count(*) From EstoqueMov"), 1);
    EXPECT_EQ(celula(f, 1, 1), "");
    // Closed without lines, the header goes.
    f.Unload();
    EXPECT_EQ(conta("Select Count(*) From EstoqueMov"), 0);
    // Unload closes the window but the default object lives on with its old mode, which is why
    // each opening has to set the mode anew.
    EXPECT_EQ(f.Tipo(), "ES");
}

TEST_F(MovimentaEstoque, GroupRatesOnlyBeforeTheFirstSave)
{
    // The group's 30 and 10 replace the item's 50 and 20 while the note is unsaved: 10 x 1,30 =
    // 13,00 and 10 x 1,10 = 11,00. Once the first line is stored, the next item shows its own
    // 50,00.
    executa("Update ProdutoGrupo Set PorcAuto = 'S'");
    FrmMovimentaEstoque &f = abreNota("N");
    cabecalho(f);
    produto(f, "7891000100011");
    EXPECT_EQ(f.txtMargemVendaPorc->Text(), "30,00");
    EXPECT_EQ(f.txtPorcAtacado->Text(), "10,00");
    EXPECT_EQ(f.txtVendaAtual->Text(), "13,00");
    f.txtQtde->setText("1");
    f.cmdSalvar_Click();
    EXPECT_EQ(texto("Select MargemVendaPorc || '/' || VendaAtual || '/' || VENDAATACADO From EstoqueMovDetalhe"),
              "30.00/13.00/11.00");
    produto(f, "7891000100028");
    EXPECT_EQ(f.txtMargemVendaPorc->Text(), "50,00");
    f.Unload();
}

TEST_F(MovimentaEstoque, StoredNotePostingAndPrint)
{
    FrmMovimentaEstoque &f = abreNota("N");
    cabecalho(f);
    salvaLinha(f, "7891000100011", "2");
    salvaLinha(f, "7891000100035", "3");
    f.Unload();
    EXPECT_EQ(estoque(1), "8");

    // This is the same default instance as f, opened again on the stored note 1, so what it shows
    // has been read back from the database.
    FrmMovimentaEstoque &g = abreNota("E", "1");
    EXPECT_EQ(g.Caption(), "Edita Saída de Material em Estoque");
    EXPECT_EQ(g.txtProcura1->Text(), "QUEBRA");
    EXPECT_EQ(g.txtProcura2->Text(), "JOAO");
    EXPECT_FALSE(g.txtProcura1->Enabled());
    EXPECT_EQ(celula(g, 2, 1), "7891000100035");

    // The print: the title, the shop, the note's header and its lines in the order saved.
    gNomeEstabelecimento = QStringLiteral("MERCADO MODELO");
    // The shop's name is a global the report prints; it is set before printing and emptied
    // afterwards so other tests do not see it.
    g.cmdImprimir_Click();
    auto &preview = forms::Default<Frm_Preview_Crystal>();
    ASSERT_TRUE(preview.isLoaded());
    const QTemporaryDir pasta;
    platform::report::exportPdf(*preview.Report, pasta.filePath("saida.pdf"));
    const QStringList impresso = platform::forms::testing::pdfText(pasta.filePath("saida.pdf")).split('\n');
    // Blank lines are dropped and runs of spaces become one, so the comparisons depend on the text
    // and its order, not on the report's column widths.
    QStringList linhas;
    for (const QString &l : impresso)
        if (!l.simplified().isEmpty())
            linhas << l.simplified();
    // Gives the first line holding the text, or -1. linhas.value(-1) is an empty string, so a
    // missing line fails its comparison instead of reading out of bounds.
    const auto posicao = [&](const QString &trecho) {
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas[i].contains(trecho))
                return i;
        return -1;
    };
    const QString todo = linhas.join('\n');
    EXPECT_GE(posicao(QStringLiteral("SAÍDA DE MATERIAIS")), 0) << todo.toStdString();
    EXPECT_GE(posicao("MERCADO MODELO"), 0) << todo.toStdString();
    EXPECT_GE(posicao("Motivo: QUEBRA Funcionário: JOAO"), 0) << todo.toStdString();
    EXPECT_TRUE(linhas.value(posicao("Motivo: QUEBRA")).startsWith("Nota 1 Data: ")) << todo.toStdString();
    EXPECT_EQ(linhas.value(posicao("ARROZ")), "7891000100011 ARROZ 2,000") << todo.toStdString();
    EXPECT_EQ(linhas.value(posicao("7891000100035")), "7891000100035 FARINHA 3,000") << todo.toStdString();
    EXPECT_LT(posicao("Motivo: QUEBRA"), posicao("ARROZ"));
    // The print runs oldest first, the reverse of the grid, where item 3 stood in row 1. The
    // checks above matter here: a missing left-hand text, at -1, would pass this comparison.
    EXPECT_LT(posicao("ARROZ"), posicao("7891000100035"));
    gNomeEstabelecimento.clear();
    preview.Unload();

    boxes.answer(forms::vbNo, "atualizar o estoque");
    g.cmdAtualizarEstoque_Click();
    EXPECT_TRUE(g.isLoaded());
    EXPECT_EQ(texto("Select BaixaMovimento From EstoqueMov"), "N");
    // Posting marks the note; the stock already moved with each line.
    boxes.answer(forms::vbYes, "atualizar o estoque");
    g.cmdAtualizarEstoque_Click();
    EXPECT_FALSE(g.isLoaded());
    EXPECT_EQ(texto("Select BaixaMovimento From EstoqueMov"), "S");
    // Still 10 - 2 and, for item 3, 10 - 3. Posting that moved the stock a second time would give
    // 6 and 4.
    EXPECT_EQ(estoque(1), "8");
    EXPECT_EQ(estoque(3), "7");
    EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 2);
}

TEST_F(MovimentaEstoque, PrintOfANoteWithoutLines)
{
    FrmMovimentaEstoque &f = abreNota("N");
    // Nothing has been saved yet, so there is no note to print and the button does nothing,
    // without a box.
    f.cmdImprimir_Click();
    EXPECT_EQ(boxes.texts(), QStringList());
    cabecalho(f);
    salvaLinha(f, "7891000100011", "2");
    f.GridMovi_Click(2, 1);
    boxes.answer(forms::vbYes, "EXCLUSÃO?");
    f.cmdExcluir_Click();
    // Deleting the last line leaves the header until the window closes, so there is a note to
    // print but no line in it.
    f.cmdImprimir_Click();
    EXPECT_EQ(ultimaCaixa(), "Consulta Inexistente ");
    EXPECT_FALSE(forms::Default<Frm_Preview_Crystal>().isLoaded());
    f.Unload();
}

// The lookup empties Tipo while a saved note is open: the next save still
// treats the note as stored.
TEST_F(MovimentaEstoque, ASavedNoteWhoseModeWasEmptied)
{
    FrmMovimentaEstoque &f = abreNota("N");
    cabecalho(f);
    salvaLinha(f, "7891000100011", "2");
    f.setTipo(QString());
    salvaLinha(f, "7891000100028", "1");
    // Taking the empty mode for a new note would store a second header here.
    EXPECT_EQ(conta("Select Count(*) From EstoqueMov"), 1);
    EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe Where idMovimento = 1"), 2);
    EXPECT_EQ(estoque(2), "9");
    f.Unload();
}

// The quantity follows the item's unit; typing over a found item drops it.
TEST_F(MovimentaEstoque, QuantityByUnitAndTheSearchBox)
{
    FrmMovimentaEstoque &f = abreNota("N");
    cabecalho(f);
    struct Caso {
        const char *barra, *digitado, *mostrado;
    };
    const Caso casos[] = {{"7891000100028", "1,5", "1,500"}, {"7891000100011", "12", "12"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.barra);
        produto(f, k.barra);
        EXPECT_EQ(f.txtEstoAtual->Text(), "10,000");
        EXPECT_EQ(f.txtValidade->Text(), "13/06/2025");
        f.txtQtde->SetFocus();
        // The keys go to the box that has the focus, and leaving it for another box is what
        // formats the quantity, so both focus moves are needed.
        forms::type(k.digitado);
        f.txtProcura2->SetFocus();
        EXPECT_EQ(f.txtQtde->Text(), k.mostrado);
    }
    // The bar code is one digit short and no search is run: the change of text alone has to clear
    // the item, so a quantity cannot be saved against the item found earlier.
    f.txtProcura->setText("789100010001");
    EXPECT_EQ(f.txtCodigo->Text(), "");
    EXPECT_EQ(f.lblProduto->Caption(), "");
    EXPECT_EQ(f.txtCustoBruto->Text(), "");
    EXPECT_EQ(f.txtQtde->Text(), "");
    // A click on the heading row changes nothing; on a free row, a new line.
    f.GridMovi_Click(1, 0);
    EXPECT_EQ(f.TipoItem(), "N");
    f.GridMovi_Click(1, 5);
    EXPECT_EQ(f.TipoItem(), "N");
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    f.Unload();
}

// A save or a delete failing at any of its writes leaves nothing of it,
// and the window keeps what was typed.
TEST_F(MovimentaEstoque, AFailedWriteLeavesNothing)
{
    struct Caso {
        const char *operacao;
        int vez;
    };
    // vez picks which call of the operation fails, so the save is broken in turn at its first,
    // second and third statement and at its commit.
    const Caso casos[] = {{"execute", 1}, {"execute", 2}, {"execute", 3}, {"commit", 1}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.operacao) + std::to_string(k.vez));
        FrmMovimentaEstoque &f = abreNota("N");
        cabecalho(f);
        produto(f, "7891000100011");
        f.txtQtde->setText("4");
        int vezes = 0;
        // Throwing from the hook makes the connection fail at that point. The hook holds
        // references to this round's variables and would also see later calls, so it is removed
        // right after the click.
        gConexao.setFaultHook([&](const QString &op) {
            if (op == k.operacao && ++vezes == k.vez)
                throw data::DbError("connection lost", -902);
        });
        f.cmdSalvar_Click();
        gConexao.setFaultHook(nullptr);
        EXPECT_TRUE(ultimaCaixa().startsWith("Erro ao gravar a Movimentação")) << ultimaCaixa().toStdString();
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(conta("Select Count(*) From EstoqueMov"), 0);
        EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 0);
        EXPECT_EQ(estoque(1), "10");
        // The window must go back as well as the database: a mode already at "ES", or a note
        // number left in its box, would make the retry add to a note that was rolled back.
        EXPECT_EQ(f.Tipo(), "N");
        EXPECT_EQ(f.txtidMovimento->Text(), "");
        EXPECT_EQ(f.txtQtde->Text(), "4");
        EXPECT_EQ(f.txtProcura->Text(), "7891000100011");

        // Saved for real, then a delete failing at its delete, its stock move or its commit.
        f.cmdSalvar_Click();
        EXPECT_EQ(estoque(1), "6");
        f.GridMovi_Click(2, 1);
        vezes = 0;
        gConexao.setFaultHook([&](const QString &op) {
            // The count is capped at 2, since the delete has two statements; the case of 3
            // therefore fails at the second again instead of letting the delete through.
            if (op == k.operacao && ++vezes == std::min(k.vez, 2))
                throw data::DbError("connection lost", -902);
        });
        boxes.answer(forms::vbYes, "EXCLUSÃO?");
        f.cmdExcluir_Click();
        gConexao.setFaultHook(nullptr);
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 1);
        EXPECT_EQ(estoque(1), "6");
        EXPECT_EQ(f.txtQtde->Text(), "4");
        // Tidy up for the next case.
        boxes.answer(forms::vbYes, "EXCLUSÃO?");
        // The failed delete left its line chosen, so it is repeated without another click on the
        // grid. The stock is then 10 again, as the next case expects.
        f.cmdExcluir_Click();
        f.Unload();
        EXPECT_EQ(estoque(1), "10");
        executa("Delete From EstoqueMov");
    }
}

} // namespace
