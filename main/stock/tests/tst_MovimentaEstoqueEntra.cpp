// The entry note: header and lines, reload, change and delete, the closing
// rule with the hand-over to payables, the posting to stock and the import of
// a purchase order.
#include "CenarioCompra.h"

#include "common/LmMisc.h"
#include "database/testing/TextosHostis.h"
#include "main/finance/FrmContasPagRec.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "main/stock/FrmConMovimentacaoEstoqueEntra.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"

namespace {

class MovimentaEstoqueEntra : public CenarioCompra {
protected:
    void SetUp() override
    {
        CenarioCompra::SetUp();
        boxes.acknowledgeOkBoxes();
        executa("Insert Into Vendedor (idVendedor, Vendedor) Values (7, 'JOAO')");
    }
    void TearDown() override
    {
        for (forms::Form *f : {static_cast<forms::Form *>(&forms::Default<FrmContasPagRec>()),
                               static_cast<forms::Form *>(&forms::Default<FrmMovimentaEstoqueEntra>())})
            if (f->isLoaded())
                f->Unload();
        CenarioCompra::TearDown();
    }
    // As the list's New does.
    static FrmMovimentaEstoqueEntra &nova()
    {
        auto &lista = forms::Default<FrmConMovimentacaoEstoqueEntra>();
        mostra(lista);
        lista.cmdNovo_Click();
        auto &f = forms::Default<FrmMovimentaEstoqueEntra>();
        forms::activate(&f);
        return f;
    }
    static FrmMovimentaEstoqueEntra &edita(int nota)
    {
        return abre<FrmMovimentaEstoqueEntra>("E", QString::number(nota));
    }
    static void cabecalho(FrmMovimentaEstoqueEntra &f, const QString &fornecedor = "ALFA DISTRIBUIDORA")
    {
        f.txtProcura1->setText(fornecedor);
        f.cmdBusca1_Click();
        f.txtProcura2->setText("JOAO");
        f.cmdBusca2_Click();
    }
    static void produto(FrmMovimentaEstoqueEntra &f, const QString &barra)
    {
        f.txtProcura->setText(QString());
        f.txtProcura->setText(barra);
        f.cmdBusca_Click();
    }
    // A line as the user types it: product, quantity, cost (leaving the box), rates and validity.
    static void linha(FrmMovimentaEstoqueEntra &f, const QString &barra, const QString &qtde, const QString &custo,
                      const QString &icms = QString(), const QString &ipi = QString(),
                      const QString &validade = QString())
    {
        if (!barra.isEmpty())
            produto(f, barra);
        f.txtQtde->setText(qtde);
        f.txtCustoBruto->SetFocus();
        f.txtCustoBruto->setText(custo);
        f.txtAliqICMS->SetFocus();
        f.txtAliqICMS->setText(icms);
        f.txtAliqIPI->setText(ipi);
        f.txtValidade->setText(validade);
        f.cmdSalvar_Click();
    }
    static QString estoque(int item)
    {
        return texto(QString("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = %1").arg(item));
    }
    static QString celula(FrmMovimentaEstoqueEntra &f, int col, int row)
    {
        f.GridMovi->setCol(col);
        f.GridMovi->setRow(row);
        return f.GridMovi->Text();
    }
};

// The document number is typed text of the note's own statement: what its
// column cannot hold is refused naming the field, the note not stored.
TEST_F(MovimentaEstoqueEntra, TheDocumentNumberRefusesWhatItsColumnCannotHold)
{
    const auto nota = []() -> forms::Form & {
        auto &f = forms::Default<FrmMovimentaEstoqueEntra>();
        if (!f.isLoaded())
            cabecalho(nova());
        return f;
    };
    database::testing::percorreTextosHostis({nota,
                                             "txtNDoc",
                                             [] { forms::Default<FrmMovimentaEstoqueEntra>().cmdSalvar_Click(); },
                                             {},
                                             QStringLiteral("EstoqueMov"),
                                             QStringLiteral("NumDoc"),
                                             QStringLiteral("O campo Nº Nota"),
                                             14,
                                             0},
                                            boxes);
}

TEST_F(MovimentaEstoqueEntra, HeaderThenLinesReloadChangeDelete)
{
    FrmMovimentaEstoqueEntra &f = nova();
    EXPECT_EQ(f.Caption(), "Entrada de Material em Estoque");
    EXPECT_EQ(f.Aba->Tab(), 0);
    EXPECT_FALSE(f.cmdNovo->Enabled());
    EXPECT_FALSE(f.cmdExcluir->Enabled());
    EXPECT_FALSE(f.cmdCompra->Enabled());
    EXPECT_EQ(f.cboCondPagto->Text(), "A Vista");
    EXPECT_EQ(f.txtDataMovimento->Text(), "13/06/2024");

    // Without a supplier nothing is searched.
    f.Aba->setTab(1);
    EXPECT_TRUE(f.cmdCompra->Enabled());
    EXPECT_TRUE(f.cmdAtualizarEstoque->Enabled());
    produto(f, "7891000100011");
    EXPECT_EQ(ultimaCaixa(), "Falta Preencher o Fornecedor");
    EXPECT_EQ(f.txtCodigo->Text(), "");

    // The box took the focus back to the supplier, on the header tab.
    EXPECT_EQ(f.Aba->Tab(), 0);
    f.Aba->setTab(1);
    f.Aba->setTab(0);
    EXPECT_FALSE(f.cmdCompra->Enabled());
    cabecalho(f);
    EXPECT_EQ(f.txtCodigo1->Text(), "1");
    EXPECT_EQ(f.txtCodigo2->Text(), "7");
    f.txtEmissaoDoc->setText("10/06/2024");
    f.txtNDoc->setText("NF 'A' 123");
    f.cboCondPagto->setListIndex(1);
    f.txtDataVencimento->setText("10/07/2024");
    f.txtTotalMovimento->setText("1.234,50");
    // Saved on the header tab: the header alone.
    f.cmdSalvar_Click();
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(f.txtidMovimento->Text(), "1");
    EXPECT_EQ(texto("Select Tipo || TIPONOTA || BaixaMovimento || GerouContasPagar || CondPagto || '/' ||"
                    " idFornecedor || '/' || idVendedor || '/' || NumDoc || '/' || DataEmissaoDoc || '/' ||"
                    " DataVencimento || '/' || DataMovimento || '/' || TotalMovimento From EstoqueMov"),
              "ENNN2/1/7/NF 'A' 123/2024-06-10/2024-07-10/2024-06-13/1234.50");
    EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 0);

    // The lines: the quantity by the item's unit, subtotal on leaving the cost.
    f.Aba->setTab(1);
    produto(f, "7891000100028");
    EXPECT_EQ(f.lblProduto->Caption(), "FEIJAO");
    EXPECT_TRUE(LmMisc::LeTag("C", f.txtQtde->object()).startsWith("NU018"));
    f.txtQtde->setText("2,5");
    f.txtCustoBruto->SetFocus();
    f.txtCustoBruto->setText("10");
    f.txtAliqICMS->SetFocus();
    EXPECT_EQ(f.txtSubTotal->Text(), "25,00");
    EXPECT_EQ(f.txtCustoBruto->Text(), "10,00");
    f.cmdSalvar_Click();
    produto(f, "7891000100011");
    EXPECT_TRUE(LmMisc::LeTag("C", f.txtQtde->object()).startsWith("IN018"));
    linha(f, QString(), "3", "4,5", "18", "5", "05/03/2025");
    EXPECT_EQ(texto("Select List(idItemProduto || ':' || Qtde || ':' || CustoBruto || ':' || PrecoCompraTot || ':' ||"
                    " AliqICMS || ':' || IPIPORCENTAGEM || ':' || Coalesce(VALIDADE, '-'), ' ') From"
                    " (Select * From EstoqueMovDetalhe Order By idMovimentoItem)"),
              "2:2.500:10.00:25.00:0.00:0.00:- 1:3.000:4.50:13.50:18.00:5.00:2025-03-05");
    // Newest first; the stock has not moved.
    EXPECT_EQ(celula(f, 3, 1), "7891000100011");
    EXPECT_EQ(celula(f, 5, 1), "3,000");
    EXPECT_EQ(celula(f, 7, 1), "13,50");
    EXPECT_EQ(celula(f, 8, 1), "05/03/2025");
    EXPECT_EQ(celula(f, 4, 2), "FEIJAO");
    EXPECT_EQ(estoque(1), "10");
    f.Unload();

    // Opened again from the list.
    auto &lista = forms::Default<FrmConMovimentacaoEstoqueEntra>();
    forms::activate(&lista);
    lista.cmdExibir_Click();
    lista.grd_DblClick(1, 1);
    FrmMovimentaEstoqueEntra &g = forms::Default<FrmMovimentaEstoqueEntra>();
    ASSERT_TRUE(g.isLoaded());
    mostra(g);
    EXPECT_EQ(g.Caption(), "Edita Entrada de Material em Estoque");
    EXPECT_EQ(g.txtProcura1->Text(), "ALFA DISTRIBUIDORA");
    EXPECT_FALSE(g.txtProcura1->Enabled());
    EXPECT_EQ(g.txtProcura2->Text(), "JOAO");
    EXPECT_EQ(g.txtNDoc->Text(), "NF 'A' 123");
    EXPECT_EQ(g.txtTotalMovimento->Text(), "1.234,50");
    EXPECT_EQ(g.cboCondPagto->Text(), "A Prazo");
    EXPECT_EQ(g.txtDataVencimento->Text(), "10/07/2024");
    EXPECT_TRUE(g.cmdExcluir->Enabled());
    EXPECT_EQ(celula(g, 3, 2), "7891000100028");

    // A stored line changed.
    g.Aba->setTab(1);
    g.GridMovi_Click(1, 2);
    EXPECT_EQ(g.TipoItem(), "A");
    EXPECT_FALSE(g.txtProcura->Enabled());
    // Taking the focus, the quantity is written back as a plain number.
    EXPECT_EQ(g.txtQtde->Text(), "2,5");
    EXPECT_EQ(g.lblProduto->Caption(), "FEIJAO");
    g.txtQtde->setText("4");
    g.txtCustoBruto->SetFocus();
    g.txtAliqICMS->SetFocus();
    g.cmdSalvar_Click();
    EXPECT_EQ(texto("Select Qtde || '/' || PrecoCompraTot From EstoqueMovDetalhe Where idMovimentoItem = 1"),
              "4.000/40.00");
    EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 2);
    // A new line after a chosen one.
    g.GridMovi_Click(1, 1);
    g.cmdNovo_Click();
    linha(g, "7891000100035", "1", "3");
    EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 3);

    // Deleting asks first; No keeps the line.
    g.GridMovi_Click(1, 1);
    boxes.answer(forms::vbNo, "EXCLUSÃO?");
    g.cmdExcluir_Click();
    EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 3);
    for (int vez = 0; vez < 3; ++vez) {
        g.GridMovi_Click(1, 1);
        boxes.answer(forms::vbYes, "EXCLUSÃO?");
        g.cmdExcluir_Click();
    }
    EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 0);
    EXPECT_EQ(celula(g, 1, 1), "");
    EXPECT_FALSE(g.cmdExcluir->Enabled());
    EXPECT_EQ(estoque(2), "10");
    // Closed without lines: the header goes, and no hand-over is offered.
    g.Unload();
    EXPECT_EQ(conta("Select Count(*) From EstoqueMov"), 0);
    EXPECT_EQ(g.Tipo(), "ES");
}

TEST_F(MovimentaEstoqueEntra, TheSubtotalIsQuantityTimesCostWheneverALineIsSaved)
{
    FrmMovimentaEstoqueEntra &f = nova();
    cabecalho(f);
    f.Aba->setTab(1);
    linha(f, "7891000100011", "3", "8");
    EXPECT_EQ(texto("Select Qtde || '/' || PrecoCompraTot From EstoqueMovDetalhe"), "3.000/24.00");
    // The quantity changed and saved straight away, the focus never in the cost box.
    f.GridMovi_Click(1, 1);
    f.txtQtde->setText("5");
    f.cmdSalvar_Click();
    EXPECT_EQ(texto("Select Qtde || '/' || PrecoCompraTot From EstoqueMovDetalhe"), "5.000/40.00");
    // A new line whose subtotal box says otherwise.
    produto(f, "7891000100028");
    f.txtQtde->setText("2");
    f.txtCustoBruto->setText("1,25");
    f.txtSubTotal->setText("99,00");
    f.cmdSalvar_Click();
    EXPECT_EQ(texto("Select PrecoCompraTot || '' From EstoqueMovDetalhe Where idItemProduto = 2"), "2.50");
}

TEST_F(MovimentaEstoqueEntra, DatesAndALineWithoutProduct)
{
    FrmMovimentaEstoqueEntra &f = nova();
    cabecalho(f);
    f.Aba->setTab(1);
    f.txtQtde->setText("0");
    f.cmdSalvar_Click();
    EXPECT_EQ(
        ultimaCaixa(),
        "Quantidade inválida: a Quantidade deve ser um número maior que 0 e até 999.999.999,999. Nada foi gravado.");
    f.txtQtde->setText("2");
    f.cmdSalvar_Click();
    EXPECT_EQ(ultimaCaixa(), "PRODUTO é de preenchimento obrigatório!!!");
    EXPECT_EQ(conta("Select Count(*) From EstoqueMov"), 0);
    // A date box refuses what is no date and keeps the focus.
    f.Aba->setTab(0);
    f.txtEmissaoDoc->SetFocus();
    f.txtEmissaoDoc->setText("31/02/2024");
    f.txtNDoc->SetFocus();
    forms::processPosted();
    EXPECT_EQ(ultimaCaixa(), "Data inválida.");
    EXPECT_EQ(focado(), "txtEmissaoDoc");
    f.txtEmissaoDoc->setText("");
    f.txtNDoc->SetFocus();
    forms::processPosted();
    EXPECT_EQ(focado(), "txtNDoc");
    // Closing a note never saved deletes nothing; the ticked box still offers the hand-over.
    f.chkGeraConta->setValue(1);
    boxes.answer(forms::vbYes, "Contas a Pagar");
    f.Unload();
    auto &contas = forms::Default<FrmContasPagRec>();
    EXPECT_TRUE(contas.isLoaded());
    EXPECT_EQ(contas.Caption(), "Nova Conta a Pagar");
}

// The window goes to the lines by itself once the header is saved: the
// posting is there at once, as when the tab is clicked.
TEST_F(MovimentaEstoqueEntra, ThePostingIsEnabledWhenTheWindowBringsUpTheLines)
{
    FrmMovimentaEstoqueEntra &f = nova();
    cabecalho(f);
    f.txtTotalMovimento->setText("56,40");
    EXPECT_FALSE(f.cmdAtualizarEstoque->Enabled());
    f.cmdSalvar_Click();
    ASSERT_EQ(f.Aba->Tab(), 1);
    EXPECT_TRUE(f.cmdAtualizarEstoque->Enabled());
    EXPECT_TRUE(f.cmdCompra->Enabled());
    // And back on the header by the focus alone, the buttons go grey again.
    f.txtNDoc->SetFocus();
    ASSERT_EQ(f.Aba->Tab(), 0);
    EXPECT_FALSE(f.cmdAtualizarEstoque->Enabled());
}

TEST_F(MovimentaEstoqueEntra, ClosingHandsTheNoteOverToPayables)
{
    FrmMovimentaEstoqueEntra &f = nova();
    cabecalho(f);
    f.txtNDoc->setText("555");
    f.txtDataVencimento->setText("20/07/2024");
    f.txtTotalMovimento->setText("80,00");
    f.chkGeraConta->setValue(1);
    f.Aba->setTab(1);
    linha(f, "7891000100011", "10", "8");
    EXPECT_EQ(texto("Select GerouContasPagar From EstoqueMov"), "S");
    boxes.answer(forms::vbYes, "Abrir a tela de Contas a Pagar, para fazer o lançamento ?");
    f.Unload();
    auto &contas = forms::Default<FrmContasPagRec>();
    ASSERT_TRUE(contas.isLoaded());
    EXPECT_EQ(contas.Caption(), "Nova Conta a Pagar");
    EXPECT_EQ(contas.txtValorTotal->Text(), "80,00");
    EXPECT_EQ(contas.txtDataVcto->Text(), "20/07/2024");
    EXPECT_EQ(contas.txtDocumento->Text(), "555");
    // The note's one instalment is there to save as it stands: number,
    // value, due date, with the default cost centre and type.
    EXPECT_EQ(contas.txtParcela->Text(), "1");
    EXPECT_EQ(contas.txtValorParcela->Text(), "80,00");
    const qsizetype caixas = boxes.texts().size();
    forms::click(contas.cmdSalvar);
    EXPECT_EQ(boxes.texts().mid(caixas), QStringList()) << boxes.texts().mid(caixas).join('\n').toStdString();
    EXPECT_EQ(texto("Select TipoConta || '/' || idFornecedor || '/' || idContaGrupo || '/' || idContaTipo || '/' ||"
                    " ValorTotal || '/' || QTParcela || '/' || idMovimento From Conta"),
              "F/1/1/1/80.00/1/1");
    EXPECT_EQ(texto("Select Parcela || '/' || ValorParcela || '/' || DataVcto || '/' || Documento From ContaDet"),
              "1/80.00/2024-07-20/555");
    contas.Unload();

    // Loaded again, the account is done: box locked, nothing offered at close.
    FrmMovimentaEstoqueEntra &g = edita(1);
    EXPECT_EQ(g.chkGeraConta->Value(), 1);
    EXPECT_FALSE(g.chkGeraConta->Enabled());
    EXPECT_EQ(g.chkGeraConta->Caption(), "Gerou contas a Pagar ");
    const qsizetype antes = boxes.texts().size();
    g.Unload();
    EXPECT_EQ(boxes.texts().size(), antes);
    EXPECT_EQ(conta("Select Count(*) From EstoqueMov"), 1);
}

// A stored note that does not load is reported, and closing leaves it stored.
TEST_F(MovimentaEstoqueEntra, ANoteThatFailsToLoadIsKept)
{
    executa("Insert Into EstoqueMov (idMovimento, Tipo, BaixaMovimento) Values (5, 'E', 'N')");
    gConexao.setFaultHook(nullptr);
    auto &f = forms::Default<FrmMovimentaEstoqueEntra>();
    f.setTipo("E");
    f.setKeys(0);
    f.setKey(0, "6");
    f.Show();
    EXPECT_TRUE(ultimaCaixa().contains("(CarregaDados)")) << ultimaCaixa().toStdString();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(conta("Select Count(*) From EstoqueMov"), 1);
}

// The posting's examples: taxes, cost, margin, prices of an item without
// one, a Null stock, the validity date.
TEST_F(MovimentaEstoqueEntra, PostingMovesStockCostAndPrices)
{
    executa("Update ProdutoEstoque Set VendaAtual = 12, VENDAATACADO = 11 Where idItemProduto = 1");
    executa("Update ProdutoEstoque Set VendaAtual = 0, VENDAATACADO = 0, EstoqueAtual = Null Where idItemProduto = 2");
    executa("Update ProdutoEstoque Set VaidadeProduto = '2024-12-01' Where idItemProduto = 2");
    FrmMovimentaEstoqueEntra &f = nova();
    cabecalho(f);
    f.Aba->setTab(1);
    linha(f, "7891000100011", "3", "8", "18", "5", "05/03/2025");
    linha(f, "7891000100028", "1,5", "10", "12");
    linha(f, "7891000100035", "2", "0");
    // No: nothing changes and the window stays.
    boxes.answer(forms::vbNo, "Você Deseja atualizar o estoque e fechar a tela de Entrada ?");
    f.cmdAtualizarEstoque_Click();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(estoque(1), "10");
    boxes.answer(forms::vbYes, "atualizar o estoque");
    f.cmdAtualizarEstoque_Click();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(texto("Select BaixaMovimento From EstoqueMov"), "S");
    const char *const colunas =
        "EstoqueAtual || '/' || ValorICMS || '/' || IPIValor || '/' || Custobruto || '/' || MargemVenda || '/' ||"
        " MargemVendaPorc || '/' || CustoLiquido || '/' || VendaAtual || '/' || VENDAATACADO || '/' ||"
        " AliqICMS || '/' || IPIPORCENTAGEM || '/' || Coalesce(VaidadeProduto, '-')";
    EXPECT_EQ(texto(QString("Select %1 From ProdutoEstoque Where idItemProduto = 1").arg(colunas)),
              "13.0000/1.44/0.40/9.840/2.160/21.9512/8.000/12.000/11.000/18.00/5.00/2025-03-05");
    EXPECT_EQ(texto(QString("Select %1 From ProdutoEstoque Where idItemProduto = 2").arg(colunas)),
              "1.5000/1.20/0.00/11.200/0.000/0.0000/10.000/10.000/10.000/12.00/0.00/2024-12-01");
    EXPECT_EQ(texto("Select EstoqueAtual || '/' || ValorICMS || '/' || IPIValor || '/' || Custobruto || '/' ||"
                    " MargemVenda || '/' || MargemVendaPorc || '/' || CustoLiquido From ProdutoEstoque"
                    " Where idItemProduto = 3"),
              "12.0000/0.00/0.00/0.000/3.000/0.0000/0.000");
}

// An item bought by the box of 12 and sold by the unit, posted from a note
// that counts boxes or units, then opened on the product screen (with or
// without a discount) and saved: the unit price stays, the stock grows by
// the units received, and cost and margin are the box's.
TEST_F(MovimentaEstoqueEntra, APackageItemKeepsItsUnitPriceWhetherTheNoteCountsPackagesOrUnits)
{
    struct Caso {
        const char *nome;
        bool embalagens;
        const char *qtde, *custo, *desconto;
        const char *estoque, *custoItem, *margem, *porcentagem, *valorDesconto, *vendaDesconto;
    };
    const Caso casos[] = {
        {"one box of 24,00", true, "1", "24,00", "", "22.0000", "24.000", "12.000", "50.0000", "0.000", "0.000"},
        {"twelve units of 2,00", false, "12", "2,00", "", "22.0000", "24.000", "12.000", "50.0000", "0.000", "0.000"},
        {"one box, 10 % off", true, "1", "24,00", "10", "22.0000", "24.000", "12.000", "50.0000", "0.300", "2.700"},
        {"twelve units, 10 % off", false, "12", "2,00", "10", "22.0000", "24.000", "12.000", "50.0000", "0.300",
         "2.700"},
        {"two boxes of 25,20, 12,5 % off", true, "2", "25,20", "12,5", "34.0000", "25.200", "10.800", "42.8571",
         "0.380", "2.620"},
        {"24 units of 2,10", false, "24", "2,10", "", "34.0000", "25.200", "10.800", "42.8571", "0.000", "0.000"},
    };
    executa("Insert Into Produto (idProduto, Descricao) Values (20, 'REFRIGERANTE LATA')");
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        executa("Delete From EstoqueMovDetalhe");
        executa("Delete From EstoqueMov");
        executa("Delete From ProdutoEstoque Where idItemProduto = 20");
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, IdFabricante, idUnidade,"
                " Custobruto, CustoLiquido, MargemVenda, MargemVendaPorc, VendaAtual, VENDAATACADO, UnidEmbalagem,"
                " CapEmbalagem, EstoqueAtual, EstoqueMinimo, Ativo, DescontoPorc, DescontoValor, VendacDesconto)"
                " Values (20, 20, '7891000100200', 1, 1, 1, 20, 20, 16, 80, 3, 3, 12, 1, 10, 2, 'S', 0, 0, 0)");
        FrmMovimentaEstoqueEntra &f = nova();
        cabecalho(f);
        f.Aba->setTab(1);
        produto(f, "7891000100200");
        EXPECT_TRUE(f.chkEmbalagem->Enabled());
        EXPECT_EQ(f.chkEmbalagem->Caption(), "Quantidade e Preço por Embalagem de 12");
        f.chkEmbalagem->setValue(k.embalagens ? 1 : 0);
        linha(f, QString(), k.qtde, k.custo);
        // The line comes back from the grid as it was typed.
        f.GridMovi_Click(1, 1);
        EXPECT_EQ(f.chkEmbalagem->Value(), k.embalagens ? 1 : 0);
        boxes.answer(forms::vbYes, "atualizar o estoque");
        f.cmdAtualizarEstoque_Click();
        ASSERT_FALSE(f.isLoaded());
        const char *const colunas = "EstoqueAtual || '/' || VendaAtual || '/' || Custobruto || '/' || MargemVenda ||"
                                    " '/' || MargemVendaPorc || '/' || DescontoValor || '/' || VendacDesconto";
        const QString depois =
            QString("%1/3.000/%2/%3/%4/0.00/0.000").arg(k.estoque, k.custoItem, k.margem, k.porcentagem);
        EXPECT_EQ(texto(QString("Select %1 From ProdutoEstoque Where idItemProduto = 20").arg(colunas)), depois);

        auto &cadastro = forms::Default<FrmCadProdutoVenda>();
        cadastro.setTipo("E");
        cadastro.setKeys(0);
        cadastro.setKey(0, "7891000100200");
        mostra(cadastro);
        if (*k.desconto) {
            cadastro.txtDescontoPorc->setText(k.desconto);
            cadastro.txtDescontoPorc->raiseLostFocus();
        }
        EXPECT_EQ(cadastro.txtVendaAtual->Text(), "3,00");
        forms::click(cadastro.cmdSalvar);
        if (cadastro.isLoaded())
            cadastro.Unload();
        const QString salvo =
            QString("%1/3.000/%2/%3/%4/%5/%6")
                // The registry stores its margin in percent as its box shows it, to the thousandth.
                .arg(k.estoque, k.custoItem, k.margem, QString(k.porcentagem).chopped(1) + "0",
                     QString(k.valorDesconto).left(QString(k.valorDesconto).size() - 1), k.vendaDesconto);
        EXPECT_EQ(texto(QString("Select %1 From ProdutoEstoque Where idItemProduto = 20").arg(colunas)), salvo);
    }
}

// A posted note is not posted again; its lines stay as they are, and a
// header save keeps it posted.
TEST_F(MovimentaEstoqueEntra, APostedNoteIsRefused)
{
    FrmMovimentaEstoqueEntra &f = nova();
    cabecalho(f);
    f.Aba->setTab(1);
    linha(f, "7891000100011", "3", "8");
    boxes.answer(forms::vbYes, "atualizar o estoque");
    f.cmdAtualizarEstoque_Click();
    EXPECT_EQ(estoque(1), "13");

    FrmMovimentaEstoqueEntra &g = edita(1);
    g.Aba->setTab(1);
    g.cmdAtualizarEstoque_Click();
    EXPECT_EQ(ultimaCaixa(), "Esta Nota de Entrada já foi baixada no estoque.");
    EXPECT_TRUE(g.isLoaded());
    g.GridMovi_Click(1, 1);
    g.txtQtde->setText("30");
    g.cmdSalvar_Click();
    EXPECT_EQ(ultimaCaixa(), "Esta Nota de Entrada já foi baixada no estoque.");
    boxes.answer(forms::vbYes, "EXCLUSÃO?");
    g.cmdExcluir_Click();
    EXPECT_EQ(ultimaCaixa(), "Esta Nota de Entrada já foi baixada no estoque.");
    EXPECT_EQ(texto("Select Qtde From EstoqueMovDetalhe"), "3");
    g.Aba->setTab(0);
    g.txtNDoc->setText("77");
    g.cmdSalvar_Click();
    EXPECT_EQ(texto("Select NumDoc || BaixaMovimento From EstoqueMov"), "77S");
    EXPECT_EQ(estoque(1), "13");
    g.Unload();

    // Posted meanwhile by another station: the window learns it inside the transaction.
    FrmMovimentaEstoqueEntra &h = nova();
    cabecalho(h);
    h.Aba->setTab(1);
    linha(h, "7891000100011", "1", "8");
    executa("Update EstoqueMov Set BaixaMovimento = 'S' Where idMovimento = 2");
    boxes.answer(forms::vbYes, "atualizar o estoque");
    h.cmdAtualizarEstoque_Click();
    EXPECT_EQ(ultimaCaixa(), "Esta Nota de Entrada já foi baixada no estoque.");
    EXPECT_EQ(estoque(1), "13");
    h.Unload();
}

// An empty note: Yes changes nothing and says nothing.
TEST_F(MovimentaEstoqueEntra, PostingAnEmptyNote)
{
    FrmMovimentaEstoqueEntra &f = nova();
    cabecalho(f);
    f.cmdSalvar_Click();
    f.Aba->setTab(1);
    boxes.answer(forms::vbYes, "atualizar o estoque");
    const qsizetype antes = boxes.texts().size();
    f.cmdAtualizarEstoque_Click();
    EXPECT_EQ(boxes.texts().size(), antes + 1);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(texto("Select BaixaMovimento From EstoqueMov"), "N");
    f.Unload();
}

// A failure at any write of the posting leaves every item and the note as
// they were; a failed save keeps what was typed.
TEST_F(MovimentaEstoqueEntra, AFailedWriteLeavesNothing)
{
    FrmMovimentaEstoqueEntra &f = nova();
    cabecalho(f);
    f.Aba->setTab(1);
    linha(f, "7891000100011", "3", "8");
    linha(f, "7891000100028", "2", "5");
    linha(f, "7891000100035", "1", "4");
    // Lock, mark, three items, commit.
    for (const auto &[operacao, vez] : {std::pair{"execute", 1}, std::pair{"execute", 2}, std::pair{"execute", 4},
                                        std::pair{"execute", 5}, std::pair{"commit", 1}}) {
        SCOPED_TRACE(std::string(operacao) + std::to_string(vez));
        int vezes = 0;
        gConexao.setFaultHook([&, operacao = QString(operacao), vez = vez](const QString &op) {
            if (op == operacao && ++vezes == vez)
                throw data::DbError("connection lost", -902);
        });
        boxes.answer(forms::vbYes, "atualizar o estoque");
        f.cmdAtualizarEstoque_Click();
        gConexao.setFaultHook(nullptr);
        EXPECT_TRUE(ultimaCaixa().contains("(Atualizando Estoque 2)")) << ultimaCaixa().toStdString();
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(texto("Select BaixaMovimento From EstoqueMov"), "N");
        EXPECT_EQ(texto("Select List(EstoqueAtual || ':' || Coalesce(Custobruto, 0), ' ') From ProdutoEstoque"
                        " Where idItemProduto <= 3"),
                  "10.0000:0.000 10.0000:0.000 10.0000:0.000");
    }

    // A save failing at its header, its line or its commit: nothing stored, the boxes kept.
    for (const auto &[operacao, vez] : {std::pair{"execute", 1}, std::pair{"execute", 3}, std::pair{"commit", 1}}) {
        SCOPED_TRACE(std::string(operacao) + std::to_string(vez));
        f.cmdNovo_Click();
        produto(f, "7891000100011");
        f.txtQtde->setText("4");
        int vezes = 0;
        gConexao.setFaultHook([&, operacao = QString(operacao), vez = vez](const QString &op) {
            if (op == operacao && ++vezes == vez)
                throw data::DbError("connection lost", -902);
        });
        f.cmdSalvar_Click();
        gConexao.setFaultHook(nullptr);
        EXPECT_TRUE(ultimaCaixa().startsWith("Erro ao gravar a Movimentação")) << ultimaCaixa().toStdString();
        EXPECT_FALSE(gConexao.inTransaction());
        EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 3);
        EXPECT_EQ(f.txtQtde->Text(), "4");
        EXPECT_EQ(f.txtidMovimentoDetalhe->Text(), "");
    }
    f.Unload();
}

// The supplier's closed part of an order becomes lines and is marked; another
// supplier's part of the same order stays as it was.
TEST_F(MovimentaEstoqueEntra, ImportOfTheSuppliersOrder)
{
    pedido(10, 1, "N", QDate(2024, 6, 1), {{1, "4", "2.50", "10.00"}, {2, "1.5", "7.00", "10.50"}});
    executa("Insert Into PedidoCompraForn (idPedidoCompraForn, idPedidoCompra, idFornecedor, VlTotal, Status,"
            " AtualizaEstoque) Values (11, 10, 2, 3, 'N', 'N')");
    executa("Insert Into PedidoCompraItem (IdItemPedidoItem, IdItemForn, idItemProduto, idPedidoCompraForn, Qtde,"
            " ValorUnitario, SubTotal) Values (1100, 2, 3, 11, 1, 3, 3)");
    pedido(20, 1, "S", QDate(2024, 6, 1), {{3, "1", "1.00", "1.00"}});

    FrmMovimentaEstoqueEntra &f = nova();
    cabecalho(f);
    f.Aba->setTab(1);
    // The lookup lists this supplier's orders only, until the window is active again.
    const QString base = gConsPedidoCompra->SqlWhere();
    f.cmdCompra_Click();
    EXPECT_TRUE(gConsPedidoCompra->isLoaded());
    EXPECT_EQ(gConsPedidoCompra->SqlWhere(), base + " And C.idFornecedor =  1");
    forms::activate(gConsPedidoCompra);
    forms::activate(&f);
    EXPECT_EQ(gConsPedidoCompra->SqlWhere(), base);
    gConsPedidoCompra->Unload();

    // An order still open imports nothing.
    f.txtidCompra->setText("20");
    EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 0);
    f.txtidCompra->setText("10");
    EXPECT_EQ(f.Tipo(), "ES");
    EXPECT_EQ(texto("Select List(idItemProduto || ':' || Qtde || ':' || CustoBruto || ':' || PrecoCompraTot, ' ')"
                    " From (Select * From EstoqueMovDetalhe Order By idMovimentoItem)"),
              "1:4.000:2.50:10.00 2:1.500:7.00:10.50");
    EXPECT_EQ(texto("Select List(idPedidoCompraForn || AtualizaEstoque, ' ') From"
                    " (Select * From PedidoCompraForn Order By idPedidoCompraForn)"),
              "10S 11N 20N");
    EXPECT_EQ(celula(f, 4, 1), "FEIJAO");
    // Taken once only.
    f.txtidCompra->setText("");
    f.txtidCompra->setText("10");
    EXPECT_EQ(conta("Select Count(*) From EstoqueMovDetalhe"), 2);
    f.Unload();
}

// The grid helpers nothing calls yet.
TEST_F(MovimentaEstoqueEntra, GridHelpers)
{
    FrmMovimentaEstoqueEntra &f = nova();
    EXPECT_FALSE(f.VerificaItensGrid());
    cabecalho(f);
    f.Aba->setTab(1);
    linha(f, "7891000100011", "3", "8");
    linha(f, "7891000100028", "2", "5");
    EXPECT_TRUE(f.VerificaItensGrid());
    // The loaded product's row, by its item; else the first free row.
    f.txtCodigo->setText("1");
    EXPECT_EQ(f.LocalizaItemGrid(), 2);
    EXPECT_EQ(f.TipoItem(), "A");
    EXPECT_EQ(f.txtQtde->Text(), "3,000");
    f.txtCodigo->setText("3");
    EXPECT_EQ(f.LocalizaItemGrid(), 3);
    EXPECT_EQ(f.TipoItem(), "N");
    EXPECT_EQ(f.ConverteBarraCodigo("7891000100028"), "2");
    EXPECT_EQ(f.ConverteBarraCodigo("123"), "123");
    EXPECT_EQ(f.ConverteBarraCodigo("ARROZ"), "ARROZ");
    f.Unload();
}

// The "Produto" button opens the product registry, for the loaded item when
// "Alteração" is chosen; coming back shows the item's price again.
TEST_F(MovimentaEstoqueEntra, TheProductButton)
{
    FrmMovimentaEstoqueEntra &f = nova();
    cabecalho(f);
    f.Aba->setTab(1);
    EXPECT_TRUE(f.optNovo->Value());
    f.lblAlterarProduto_Click();
    auto &cadastro = forms::Default<FrmCadProdutoVenda>();
    EXPECT_TRUE(cadastro.isLoaded());
    EXPECT_EQ(cadastro.Caption(), "Novo Produto");
    cadastro.Unload();

    produto(f, "7891000100011");
    EXPECT_TRUE(f.optAltera->Value());
    EXPECT_EQ(f.lblVendaAtual->Caption(), "4,5");
    f.lblAlterarProduto_Click();
    EXPECT_EQ(cadastro.Key(0), "7891000100011");
    EXPECT_EQ(cadastro.Caption(), "Edita Produto");
    // Saved there meanwhile.
    executa("Update ProdutoEstoque Set VendaAtual = 5.25 Where idItemProduto = 1");
    forms::activate(&cadastro);
    cadastro.Unload();
    forms::activate(&f);
    EXPECT_EQ(f.lblVendaAtual->Caption(), "5,25");
    f.Unload();
}

// Enter runs a search box's search, shows the lines from the total, and
// elsewhere moves on as Tab does.
TEST_F(MovimentaEstoqueEntra, TheEnterKey)
{
    FrmMovimentaEstoqueEntra &f = nova();
    const auto enter = [] {
        forms::press(Qt::Key_Return);
        forms::processPosted();
    };
    f.txtProcura1->SetFocus();
    forms::type("ALFA");
    enter();
    EXPECT_EQ(f.txtCodigo1->Text(), "1");
    EXPECT_EQ(focado(), "txtProcura2");
    f.txtNDoc->SetFocus();
    enter();
    EXPECT_EQ(focado(), "cboCondPagto");
    f.txtTotalMovimento->SetFocus();
    enter();
    EXPECT_EQ(f.Aba->Tab(), 1);
    EXPECT_TRUE(f.cmdCompra->Enabled());
    EXPECT_TRUE(f.cmdAtualizarEstoque->Enabled());
    f.txtProcura->SetFocus();
    forms::type("7891000100035");
    enter();
    EXPECT_EQ(f.lblProduto->Caption(), "FARINHA");
    EXPECT_EQ(focado(), "txtQtde");
    f.Unload();
}

} // namespace
