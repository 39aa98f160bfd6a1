/*
 * Lets the user enter or edit one stock-entry note, whose header is a row of EstoqueMov and whose
 * lines are rows of EstoqueMovDetalhe, on two tab pages. Form_Load sets defaults for a new note or
 * reads a stored one, and hidden boxes then carry the keys that the searches, the grid and the
 * statements share. A save writes the header and, when the lines page is showing, one line with it
 * in the same unit of work. Lines are saved or deleted just while BaixaMovimento is not "S", which
 * is tested in the window and again in the database. Closing removes a stored header left without
 * lines and may offer the accounts payable screen.
 */
#include "main/stock/FrmMovimentaEstoqueEntra.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/vENDAS.h"
#include "main/access/LmAcesso.h"
#include "main/finance/FrmContasPagRec.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "main/stock/ApoioTela.h"
#include "main/stock/Gravacao.h"
#include "main/stock/ValoresCompra.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/forms/MsgBox.h"
#include "platform/os/Services.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>

using namespace compra;

namespace {

const QString kMascaraMoeda = QStringLiteral("#,###,###,##0.00");
const QString kMascaraQtde = QStringLiteral("#########0.000");
// The quantity box has two tags, one with three decimals and one for whole numbers; regraFracao
// swaps them according to the item loaded.
const QString kQtdeFracao =
    QStringLiteral("C(NU018#########0.000)A(FL0000Qtde)B(EstoqueMovDetalhe) D(00A Quantidade)");
const QString kQtdeInteira =
    QStringLiteral("C(IN018#############)A(FL0000Qtde)B(EstoqueMovDetalhe) D(00A Quantidade)");
// This is the starting size of the grid, not a limit on lines: PreencheDetalhe enlarges it when a
// note has more, so 300 stored lines give 301 rows.
const int kLinhasGrade = 300;
const int kColunasGrade = 10;

// Grid columns count from 1. The heading array in createControls is read at c - 1, so a column
// moved here has to move there too.
enum {
    ColChave = 1,
    ColItem = 2,
    ColBarra = 3,
    ColDescricao = 4,
    ColQtde = 5,
    ColCusto = 6,
    ColSubTotal = 7,
    ColValidade = 8,
    ColIPI = 9,
    ColICMS = 10
};

// The product lookup's nine columns of one item, by its id.
const QString kColunasItem =
    "Select T.Barra, B.Descricao, C.Descricao as DescGrupo, T.EstoqueMinimo, T.EstoqueAtual, T.VendaAtual,"
    " T.VendacDesconto, (Select U.MedidaFracao From Unidade U Where U.idUnidade = T.idUnidade) as MedidaFracao,"
    " T.idItemProduto From ProdutoEstoque T Left Join Produto B On T.idProduto = B.idProduto"
    " Left Join ProdutoGrupo C On T.idProdGrupo = C.idProdGrupo Where T.idItemProduto = ?";

// The line's and the header's numbers, each with its box's range.
// inventario: a line of an inventory note, which adjusts the count either way.
Grandezas::Dominio dominioQtde(bool inventario = false)
{
    // Each number has its range defined in one function, so that formatting on leaving a box, the
    // refusal in cmdSalvar_Click and the write in gravaLinha judge it by the same rule. A caller
    // that leaves out inventario gets the ordinary quantity range.
    return inventario ? Grandezas::ajusteInventario(QStringLiteral("a Quantidade"))
                      : Grandezas::quantidade(QStringLiteral("a Quantidade"));
}
Grandezas::Dominio dominioCusto()
{
    return Grandezas::preco(QStringLiteral("o Preço Compra"));
}
Grandezas::Dominio dominioSubTotal(bool inventario = false)
{
    return inventario ? Grandezas::subtotalInventario(QStringLiteral("o Sub Total"))
                      : Grandezas::total(QStringLiteral("o Sub Total"));
}
Grandezas::Dominio dominioICMS()
{
    return Grandezas::aliquota(QStringLiteral("a Aliq. ICMS"));
}
Grandezas::Dominio dominioIPI()
{
    return Grandezas::aliquota(QStringLiteral("a Alíq. IPI"));
}
Grandezas::Dominio dominioTotal()
{
    return Grandezas::total(QStringLiteral("o Total da Compra"));
}

// The header's total as an exact literal, through its column's domain; a blank box is Null.
QString totalOuNulo(const QString &texto)
{
    // The literal Null goes straight into the statement text that gravaCabecalho builds, so it
    // must stay unquoted.
    if (texto.trimmed().isEmpty())
        return QStringLiteral("Null");
    return Grandezas::confere(QStringLiteral("EstoqueMov"), QStringLiteral("TotalMovimento"),
                              dominioTotal().valor(texto), dominioTotal().campo())
        .toString();
}

} // namespace

FrmMovimentaEstoqueEntra::FrmMovimentaEstoqueEntra(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

QString FrmMovimentaEstoqueEntra::tipoMovimento()
{
    // Reading the type also settles it: the first call on an empty TipoMovimento stores "N". This
    // member is separate from Tipo, which Form_Load changes while loading.
    if (TipoMovimento.isEmpty())
        TipoMovimento = QStringLiteral("N");
    return TipoMovimento;
}

// ---- the window ---------------------------------------------------------------------------------

void FrmMovimentaEstoqueEntra::createControls()
{
    setCaption(QStringLiteral("Entrada de Material em Estoque"));
    setTag(QStringLiteral("W11460H6540"));
    // The form has to see keys before the active box does, otherwise Form_KeyPress could not turn
    // Enter into a search or a move to the next box.
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    grade->addWidget(Aba.create(), 0, 0);
    auto *nota = new QGridLayout(Aba->addTab(QStringLiteral("Nota de Entrada")));
    auto *produto = new QGridLayout(Aba->addTab(QStringLiteral("Dados do Produto")));

    // The header, in its tab order.
    auto rotulo = [this](const char *nome, const char *texto) {
        // The labels are created with plain new and kept nowhere: once in a layout they belong to
        // a Qt parent, which deletes them.
        return new forms::Label(this, QString::fromUtf8(nome), QString::fromUtf8(texto));
    };
    nota->addWidget(rotulo("Label1", "Fornecedor"), 0, 0);
    nota->addWidget(txtProcura1.createTagged(QStringLiteral("D(00O Fornecedor)    ")), 0, 1, 1, 3);
    nota->addWidget(botaoImagem(cmdBusca1, QStyle::SP_FileDialogContentsView), 0, 4);
    nota->addWidget(rotulo("Label2", "Vendedor"), 1, 0);
    nota->addWidget(txtProcura2.createTagged(QStringLiteral("D(00O Vendedor)")), 1, 1, 1, 3);
    nota->addWidget(botaoImagem(cmdBusca2, QStyle::SP_FileDialogContentsView), 1, 4);
    nota->addWidget(rotulo("Label3", "Emissão do Dcto"), 2, 0);
    nota->addWidget(
        txtEmissaoDoc.createTagged(QStringLiteral("A(DT0000DataEmissaoDoc)B(EstoqueMov)C(DT008DD/MM/YYYY)")), 2, 1);
    nota->addWidget(rotulo("Label4", "Nº Nota"), 2, 2);
    nota->addWidget(txtNDoc.createTagged(QStringLiteral("A(CH0000NumDoc)B(EstoqueMov)")), 2, 3);
    nota->addWidget(rotulo("Label5", "Cond.Pagto"), 3, 0);
    nota->addWidget(cboCondPagto.createTagged(QStringLiteral("A(CH00I001CondPagto)B(EstoqueMov)")), 3, 1);
    nota->addWidget(rotulo("Label6", "Data Vcto"), 3, 2);
    nota->addWidget(
        txtDataVencimento.createTagged(QStringLiteral("A(DT0000DataVencimento)B(EstoqueMov)C(DT008DD/MM/YYYY)")), 3, 3);
    nota->addWidget(chkGeraConta.createTagged(QStringLiteral(" A(GerouContasPagar)B(EstoqueMov)"),
                                              QStringLiteral("Gerar Conta a Pagar")),
                    4, 1);
    nota->addWidget(rotulo("Label7", "Total da Compra"), 4, 2);
    nota->addWidget(txtTotalMovimento.createTagged(
                        QStringLiteral("A(FL0000TotalMovimento)B(EstoqueMov)C(NU015#,###,###,##0.00)")),
                    4, 3);
    nota->addWidget(rotulo("Label8", "Data Atual"), 5, 0);
    nota->addWidget(
        txtDataMovimento.createTagged(QStringLiteral("A(DT0000DataMovimento)B(EstoqueMov)C(DT008DD/MM/YYYY)")), 5, 1);
    // The user cannot type this date. Form_Load fills it from the clock for a new note, and a
    // stored note brings its own.
    txtDataMovimento->setControlEnabled(false);
    nota->addWidget(lblidMovimento.create(QStringLiteral("CodInterno")), 5, 2);
    nota->addWidget(txtidMovimento.createTagged(QStringLiteral("A(FL1000idMovimento)B(EstoqueMov)")), 5, 3);
    // The note's id stays hidden, yet it steers the save: while it is blank the note has no row,
    // and once it is filled gravaCabecalho updates instead of inserting.
    lblidMovimento->setControlVisible(false);
    txtidMovimento->setControlVisible(false);
    txtidMovimento->setControlEnabled(false);
    // These boxes never show. gravaCabecalho takes the supplier, the seller, Tipo and TIPONOTA
    // from them, while baixada() reads txtBaixaMovimento, which no save writes back.
    txtCodigo1.createTagged(QStringLiteral("A(FL0000idFornecedor)B(EstoqueMov)"));
    txtNome1.create();
    txtCodigo2.createTagged(QStringLiteral("A(FL0000idVendedor)B(EstoqueMov)"));
    txtNome2.create();
    txtTipo.createTagged(QStringLiteral("A(CH0000Tipo)B(EstoqueMov)"));
    txtTIPONOTA.createTagged(QStringLiteral("A(CH0000TIPONOTA)B(EstoqueMov)"));
    txtBaixaMovimento.createTagged(QStringLiteral("A(CH0000BaixaMovimento)B(EstoqueMov)"));
    for (forms::TextBox *c : {txtCodigo1.get(), txtNome1.get(), txtCodigo2.get(), txtNome2.get(), txtTipo.get(),
                              txtTIPONOTA.get(), txtBaixaMovimento.get()})
        c->setControlVisible(false);
    nota->setRowStretch(6, 1);

    // The lines.
    produto->addWidget(txtProcura.create(), 0, 0, 1, 2);
    produto->addWidget(botaoImagem(cmdBusca, QStyle::SP_FileDialogContentsView), 0, 2);
    produto->addWidget(lblProduto.create(), 0, 3, 1, 3);
    produto->addWidget(rotulo("Label9", "Código do Produto"), 1, 0);
    produto->addWidget(txtCodigo.create(), 1, 1);
    // The code is filled by a lookup or by carregaItem and cleared by the change handlers, never
    // typed. What carregaItem puts here is the item's Barra, not its id; the id goes to
    // txtidItemProduto.
    txtCodigo->setControlEnabled(false);
    txtNome.create()->setControlVisible(false);
    produto->addWidget(rotulo("Label10", "Grupo"), 1, 2);
    produto->addWidget(lblGrupo.create(), 1, 3);
    produto->addWidget(rotulo("Label11", "Estoque Mínimo"), 2, 0);
    produto->addWidget(lblEstMini.create(), 2, 1);
    produto->addWidget(rotulo("Label12", "Estoque Atual"), 2, 2);
    produto->addWidget(lblEstAtual.create(), 2, 3);
    produto->addWidget(rotulo("Label13", "Venda Atual"), 3, 0);
    produto->addWidget(lblVendaAtual.createTagged(QStringLiteral("C(NU015#,###,###,##0.00)")), 3, 1);
    produto->addWidget(rotulo("lblValorDesconto", "Venda com Desc."), 3, 2);
    produto->addWidget(lblVendacDesconto.createTagged(QStringLiteral("C(NU015#,###,###,##0.00)")), 3, 3);
    txtMedidaFracao.create()->setControlVisible(false);
    // This id is what a saved line refers to, so cmdSalvar_Click refuses a line while it is blank.
    txtidItemProduto.createTagged(QStringLiteral("A(FL0000idItemProduto)B(EstoqueMovDetalhe)"))
        ->setControlVisible(false);
    produto->addWidget(rotulo("Label14", "Quantidade Entrada"), 4, 0);
    produto->addWidget(txtQtde.createTagged(QStringLiteral("A(FL0000Qtde)")), 4, 1);
    produto->addWidget(rotulo("Label15", "Preço Compra"), 4, 2);
    produto->addWidget(
        txtCustoBruto.createTagged(QStringLiteral("A(FL0000CustoBruto)B(EstoqueMovDetalhe)C(NU015#,###,###,##0.00)")),
        4, 3);
    produto->addWidget(rotulo("Label16", "Sub Total"), 4, 4);
    produto->addWidget(txtSubTotal.createTagged(
                           QStringLiteral("A(FL0000PrecoCompraTot)B(EstoqueMovDetalhe)C(NU015#,###,###,##0.00)")),
                       4, 5);
    produto->addWidget(rotulo("Label17", "Aliq. ICMS"), 5, 0);
    produto->addWidget(
        txtAliqICMS.createTagged(QStringLiteral("A(FL0000AliqICMS)B(EstoqueMovDetalhe)C(NU015#,###,###,##0.00)")), 5,
        1);
    produto->addWidget(rotulo("Label18", "Alíq. IPI"), 5, 2);
    produto->addWidget(txtAliqIPI.createTagged(
                           QStringLiteral("A(FL0000IPIPORCENTAGEM)B(EstoqueMovDetalhe)C(NU015#,###,###,##0.00)")),
                       5, 3);
    produto->addWidget(rotulo("Label19", "Validade"), 5, 4);
    produto->addWidget(
        txtValidade.createTagged(QStringLiteral("A(DT0000VALIDADE)B(EstoqueMovDetalhe)C(DT008DD/MM/YYYY)")), 5, 5);
    // A blank box here means no stored line is selected: cmdExcluir_Click stops on it. For a new
    // line gravaLinha fills it with the id just given.
    txtidMovimentoDetalhe.createTagged(QStringLiteral("A(FL1000idMovimentoItem)B(EstoqueMovDetalhe)"))
        ->setControlVisible(false);
    // This is a copy of the note's id, kept equal by the change handler of txtidMovimento below;
    // PreencheDetalhe selects the lines by it.
    txtidMovimento1.createTagged(QStringLiteral("A(FL0000idMovimento)B(EstoqueMovDetalhe)"))->setControlVisible(false);
    txtidCompra.create()->setControlVisible(false);
    auto *modo = new QHBoxLayout;
    modo->addWidget(optNovo.create(QStringLiteral("Novo")));
    modo->addWidget(optAltera.create(QStringLiteral("Alteração")));
    modo->addWidget(lblAlterarProduto.create(QStringLiteral("Produto")));
    produto->addLayout(modo, 6, 0, 1, 3);
    produto->addWidget(chkEmbalagem.create(QStringLiteral("Quantidade e Preço por Embalagem")), 6, 3, 1, 3);
    chkEmbalagem->setControlEnabled(false);
    txtUnidEmbalagem.create()->setControlVisible(false);
    // The window starts without a product, so the mode is Novo. The change handler of txtNome
    // moves it to Alteração when a product name arrives.
    optNovo->setValue(true);
    optAltera->setControlEnabled(false);
    produto->addWidget(GridMovi.create(), 7, 0, 1, 6);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(botaoImagem(cmdNovo, QStyle::SP_FileIcon));
    botoes->addWidget(botaoImagem(cmdSalvar, QStyle::SP_DialogSaveButton));
    botoes->addWidget(botaoImagem(cmdExcluir, QStyle::SP_TrashIcon));
    botoes->addWidget(cmdCompra.create(QStringLiteral("Buscar Pedido")));
    botoes->addWidget(cmdAtualizarEstoque.create(QStringLiteral("Atualizar Estoque")));
    botoes->addWidget(botaoImagem(cmdSair, QStyle::SP_DialogCloseButton));
    botoes->addStretch();
    grade->addLayout(botoes, 1, 0);
    // Both buttons belong to the lines page, and the window opens on the header; botoesDaAba
    // switches them from here on.
    cmdCompra->setControlEnabled(false);
    cmdAtualizarEstoque->setControlEnabled(false);

    GridMovi->setMaxCols(kColunasGrade);
    GridMovi->setMaxRows(kLinhasGrade);
    const char *const cabecalhos[] = {"IdItemPedidoItem", "Código",  "Barra",    "Descrição do Produto", "Quantidade",
                                      "Preço Compra",     "Sub Total", "Validade", "AliqIPI",              "AliqICMS"};
    // Row 0 holds the headings, which is why the lines start at row 1 and GridMovi_Click ignores
    // rows below 1.
    GridMovi->setRow(0);
    for (int c = 1; c <= kColunasGrade; ++c) {
        GridMovi->setCol(c);
        GridMovi->setText(QString::fromUtf8(cabecalhos[c - 1]));
        GridMovi->setColWidth(c, c == ColDescricao ? 36 : 12);
    }
    ColunasDaGrade::ajusta(*GridMovi, {{ColBarra, "ProdutoEstoque.Barra", QString()},
                                       {ColCusto, "EstoqueMovDetalhe.CustoBruto", kMascaraMoeda},
                                       {ColSubTotal, "EstoqueMovDetalhe.CustoBruto", kMascaraMoeda},
                                       {ColValidade, "EstoqueMovDetalhe.Validade", "dd/mm/yyyy"}});

    // The order runs in two separate chains, one for each page. Nothing links txtTotalMovimento to
    // the second chain, because Enter in that box changes the page in Form_KeyPress.
    QWidget::setTabOrder(txtProcura1, txtProcura2);
    QWidget::setTabOrder(txtProcura2, txtEmissaoDoc);
    QWidget::setTabOrder(txtEmissaoDoc, txtNDoc);
    QWidget::setTabOrder(txtNDoc, cboCondPagto);
    QWidget::setTabOrder(cboCondPagto, txtDataVencimento);
    QWidget::setTabOrder(txtDataVencimento, chkGeraConta);
    QWidget::setTabOrder(chkGeraConta, txtTotalMovimento);
    QWidget::setTabOrder(txtProcura, txtQtde);
    QWidget::setTabOrder(txtQtde, chkEmbalagem);
    QWidget::setTabOrder(chkEmbalagem, txtCustoBruto);
    QWidget::setTabOrder(txtCustoBruto, txtSubTotal);
    QWidget::setTabOrder(txtSubTotal, txtAliqICMS);
    QWidget::setTabOrder(txtAliqICMS, txtAliqIPI);
    QWidget::setTabOrder(txtAliqIPI, txtValidade);
    QWidget::setTabOrder(txtValidade, cmdSalvar);

    Aba->onClick([this](int PreviousTab) { Aba_Click(PreviousTab); });
    // The window also brings the lines up by itself (the focus sent to a box
    // there, which clicks no tab): the buttons follow the page shown all the same.
    connect(Aba.get(), &QTabWidget::currentChanged, this, [this] { botoesDaAba(); });
    cmdBusca1->onClick(this, &FrmMovimentaEstoqueEntra::cmdBusca1_Click);
    cmdBusca2->onClick(this, &FrmMovimentaEstoqueEntra::cmdBusca2_Click);
    cmdBusca->onClick(this, &FrmMovimentaEstoqueEntra::cmdBusca_Click);
    cmdCompra->onClick(this, &FrmMovimentaEstoqueEntra::cmdCompra_Click);
    cmdSalvar->onClick(this, &FrmMovimentaEstoqueEntra::cmdSalvar_Click);
    cmdNovo->onClick(this, &FrmMovimentaEstoqueEntra::cmdNovo_Click);
    cmdExcluir->onClick(this, &FrmMovimentaEstoqueEntra::cmdExcluir_Click);
    cmdAtualizarEstoque->onClick(this, &FrmMovimentaEstoqueEntra::cmdAtualizarEstoque_Click);
    lblAlterarProduto->onClick(this, &FrmMovimentaEstoqueEntra::lblAlterarProduto_Click);
    cmdSair->onClick([this] { Unload(); });
    GridMovi->onClick([this](int Col, int Row) { GridMovi_Click(Col, Row); });
    txtidCompra->onChange(this, &FrmMovimentaEstoqueEntra::txtidCompra_Change);

    // A search box and its two holders stay consistent.
    auto liga = [](forms::TextBox *procura, forms::TextBox *codigo, forms::TextBox *nome) {
        // The id and the name stand or fall together: text that is not the name found drops the
        // id, so an old supplier or seller is not saved under a newly typed name. The handlers
        // call one another, and the comparison in the search box's handler ends the loop: the name
        // is copied into the search box, both are then alike, and it returns.
        codigo->onChange([codigo, nome] {
            if (codigo->Text().isEmpty())
                nome->setText(QString());
        });
        nome->onChange([procura, nome] { procura->setText(nome->Text()); });
        procura->onChange([procura, codigo, nome] {
            if (procura->Text().trimmed() == nome->Text().trimmed())
                return;
            codigo->setText(QString());
            nome->setText(QString());
        });
    };
    liga(txtProcura1, txtCodigo1, txtNome1);
    liga(txtProcura2, txtCodigo2, txtNome2);
    // A new code is copied into txtProcura, whose own handler then finds both equal and stops. An
    // emptied code takes the name and the product's labels with it, so figures of the previous
    // product do not stay on the page.
    txtCodigo->onChange([this] {
        if (!txtCodigo->Text().isEmpty()) {
            txtProcura->setText(txtCodigo->Text());
            return;
        }
        lblProduto->setCaption(QString());
        txtNome->setText(QString());
        for (forms::Label *l : {lblGrupo.get(), lblVendacDesconto.get(), lblEstAtual.get(), lblEstMini.get(),
                                lblVendaAtual.get()})
            l->setCaption(QString());
    });
    // The presence of a name decides between Novo and Alteração, and lblAlterarProduto_Click reads
    // that choice to open the registry on this product or on a blank one.
    txtNome->onChange([this] {
        if (!txtNome->Text().isEmpty()) {
            lblProduto->setCaption(txtNome->Text());
            optAltera->setValue(true);
            optAltera->setControlEnabled(true);
            optNovo->setValue(false);
            return;
        }
        txtProcura->setText(QString());
        optNovo->setValue(true);
        optAltera->setValue(false);
        optAltera->setControlEnabled(false);
    });
    txtProcura->onChange([this] {
        if (txtProcura->Text().trimmed() != txtCodigo->Text().trimmed())
            txtCodigo->setText(QString());
    });
    // Whether a lookup or carregaItem fills the hidden boxes, these handlers bring the quantity
    // rule, the package size and the line's note id up to date, so neither path has to remember
    // it.
    txtMedidaFracao->onChange([this] { regraFracao(); });
    txtidItemProduto->onChange([this] { leUnidEmbalagem(); });
    txtidMovimento->onChange([this] { txtidMovimento1->setText(txtidMovimento->Text()); });

    // The text is selected after the calculation because CalculaSubTotal rewrites the box, and a
    // selection made before that would be lost.
    txtQtde->onGotFocus([this] {
        CalculaSubTotal();
        selecionaTudo(txtQtde);
    });
    txtQtde->onLostFocus([this] {
        // What is no quantity stays as typed, for the save to refuse in words.
        txtQtde->setText(formataNoDominio(txtQtde->Text(), dominioQtde(inventario()), mascaraDe(txtQtde)));
    });
    txtCustoBruto->onGotFocus([this] {
        CalculaSubTotal();
        selecionaTudo(txtCustoBruto);
    });
    // The mask is applied last: CalculaSubTotal writes the cost back as a plain number and would
    // undo the formatting if the order were reversed.
    txtCustoBruto->onLostFocus([this] {
        CalculaSubTotal();
        txtCustoBruto->setText(formataNoDominio(txtCustoBruto->Text(), dominioCusto(), kMascaraMoeda));
    });
    for (forms::TextBox *c : {txtAliqICMS.get(), txtAliqIPI.get(), txtValidade.get()})
        c->onGotFocus([this, c] { selecionaTudo(c); });
    // The three date boxes that can be typed in share one check; txtDataMovimento is disabled and
    // needs none.
    for (forms::TextBox *c : {txtValidade.get(), txtEmissaoDoc.get(), txtDataVencimento.get()})
        c->onValidate([this, c](bool &Cancel) { data_Validate(c, Cancel); });
}

void FrmMovimentaEstoqueEntra::Form_Load()
{
    Ampulheta ampulheta;
    m_produtoAlterado = false;
    // This stays true unless CarregaDados fails. Form_QueryUnload relies on it to know that the
    // boxes really describe the stored note.
    m_carregada = true;
    // The purchase-order lookup is a global object. Its filter is remembered as it stands now, and
    // Form_Activate puts it back when this window becomes active again.
    m_filtroPedidoCompra = gConsPedidoCompra ? gConsPedidoCompra->SqlWhere() : QString();
    m_tipoItem.clear();
    // The second argument is the value stored in CondPagto: gravaCabecalho reads the item data, 1
    // or 2, and not the text shown.
    cboCondPagto->AddItem(QStringLiteral("A Vista"), 1);
    cboCondPagto->AddItem(QStringLiteral("A Prazo"), 2);
    // "N" means no account is recorded for the note yet. CarregaDados turns it to "S" when the
    // stored note has the box ticked, and that stops the offer made on closing.
    m_contaGerada = QStringLiteral("N");
    txtTIPONOTA->setText(QStringLiteral("N"));
    txtCodigo1->setTag(QStringLiteral("A(FL0000idFornecedor)B(EstoqueMov)"));
    txtProcura1->setTag(QStringLiteral("D(00O Fornecedor)    "));
    txtTipo->setText(QStringLiteral("E"));
    // Tipo is copied first because the edit branch changes it twice; the tests below must see the
    // value the window was opened with.
    const QString tipo = Tipo();
    if (tipo == "N") {
        setCaption(QStringLiteral("Entrada de Material em Estoque"));
        // A new note has no stored line to delete and is already waiting for a new one, so both
        // buttons start off.
        cmdExcluir->setControlEnabled(false);
        cmdNovo->setControlEnabled(false);
        cboCondPagto->setListIndex(0);
        txtDataMovimento->setText(vb::formatDate(platform::os::clock().now(), QStringLiteral("dd/mm/yyyy")));
        txtBaixaMovimento->setText(QStringLiteral("N"));
    }
    if (tipo == "E") {
        setCaption(QStringLiteral("Edita Entrada de Material em Estoque"));
        cmdExcluir->setControlEnabled(true);
        // "S" holds during the load so that the searches run by CarregaDados do not send the focus
        // to the next box; cmdBusca1_Click and cmdBusca2_Click test m_tipo for it. "E" comes back
        // straight afterwards.
        setTipo(QStringLiteral("S"));
        // CarregaDados has to run before PreencheDetalhe, since the lines are selected by the
        // note's id. On failure it unloads the window, hence the test that follows.
        CarregaDados();
        if (!isLoaded())
            return;
        setTipo(QStringLiteral("E"));
        PreencheDetalhe();
        // The supplier of a stored note cannot be changed from here.
        txtProcura1->setControlEnabled(false);
    }
    // The window is ready for a new line, whether the note is new or stored.
    m_tipoItem = QStringLiteral("N");
    // Loading can replace the "N" set above with the blank of a stored note. It is filled again
    // here, and the next save writes it to the row.
    if (txtTIPONOTA->Text().isEmpty())
        txtTIPONOTA->setText(QStringLiteral("N"));
    LmMisc::CentraForm(this);
}

void FrmMovimentaEstoqueEntra::Form_Activate()
{
    // The global lookup can be absent, so it is tested before its filter is restored.
    if (gConsPedidoCompra)
        gConsPedidoCompra->setSqlWhere(m_filtroPedidoCompra);
    // This is where the user returns from the product registry, which may have changed the price
    // on show.
    AtualizaVendaAtual();
}

void FrmMovimentaEstoqueEntra::AtualizaVendaAtual()
{
    // The query is skipped unless lblAlterarProduto_Click opened the registry on an existing
    // product.
    if (!m_produtoAlterado)
        return;
    // The flag falls before the query, so a failed read is reported once and not again at each
    // activation of the window.
    m_produtoAlterado = false;
    try {
        data::Recordset rs(gConexao, "Select VendaAtual From ProdutoEstoque Where idItemProduto = ?",
                           {numeroChave(txtidItemProduto->Text())});
        if (!rs.EOF_())
            lblVendaAtual->setCaption(vb::Format(rs("VendaAtual"), kMascaraMoeda));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(AtualizaVendaAtual)");
    }
}

void FrmMovimentaEstoqueEntra::Aba_Click(int PreviousTab)
{
    Q_UNUSED(PreviousTab);
    botoesDaAba();
}

void FrmMovimentaEstoqueEntra::botoesDaAba()
{
    // Page 0 is the header; the purchase order and the stock update work on lines and are offered
    // on the other page.
    const bool linhas = Aba->Tab() != 0;
    cmdCompra->setControlEnabled(linhas);
    cmdAtualizarEstoque->setControlEnabled(linhas);
}

void FrmMovimentaEstoqueEntra::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    // A key past the box's length is refused in words, never dropped unsaid.
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii, LmFMT::RecusaEAvisa);
    // Past this point Enter means "go on": it runs the search of the box it is pressed in, opens
    // the lines page from the note's total, and acts as Tab elsewhere.
    if (KeyAscii != forms::vbKeyReturn)
        return;
    // Zero swallows the key, so the box does not receive Enter besides the action taken here.
    KeyAscii = 0;
    if (ativo == txtProcura1.get())
        cmdBusca1_Click();
    else if (ativo == txtProcura.get())
        cmdBusca_Click();
    else if (ativo == txtProcura2.get())
        cmdBusca2_Click();
    else if (ativo == txtTotalMovimento.get())
        Aba->setTab(1);
    else
        forms::SendKeys(QStringLiteral("{TAB}"));
}

void FrmMovimentaEstoqueEntra::selecionaTudo(forms::TextBox *caixa)
{
    caixa->setSelStart(0);
    caixa->setSelLength(int(caixa->Text().size()));
}

void FrmMovimentaEstoqueEntra::focaSePuder(forms::Control *controle)
{
    // The compra:: prefix is required: without it the name would find this one-argument method
    // instead of the shared function.
    compra::focaSePuder(this, controle);
}

void FrmMovimentaEstoqueEntra::data_Validate(forms::TextBox *caixa, bool &Cancel)
{
    // A blank date is accepted, so a date box can be left empty.
    if (caixa->Text().trimmed().isEmpty())
        return;
    if (LmDate::ConsisteData(caixa))
        return;
    // Cancel keeps the focus in the box, and selecting the text lets the next key replace the bad
    // date.
    Cancel = true;
    selecionaTudo(caixa);
}

void FrmMovimentaEstoqueEntra::regraFracao()
{
    // Just "S" allows fractions. Any other value, a blank one included, gives the whole-number
    // tag.
    txtQtde->setTag(txtMedidaFracao->Text() == "S" ? kQtdeFracao : kQtdeInteira);
}

void FrmMovimentaEstoqueEntra::leUnidEmbalagem()
{
    // This runs whenever txtidItemProduto changes, also when it is emptied. No query is made for a
    // blank id, and a missing row or a Null column leaves the number as constructed.
    Decimal unidades;
    try {
        if (!txtidItemProduto->Text().trimmed().isEmpty()) {
            data::Recordset rs(gConexao, "Select UnidEmbalagem From ProdutoEstoque Where idItemProduto = ?",
                               {numeroChave(txtidItemProduto->Text())});
            if (!rs.EOF_() && !rs("UnidEmbalagem").isNull())
                unidades = rs("UnidEmbalagem").toDecimal();
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
    // Only an item of more than one unit a package is bought by the package.
    const bool embalagem = unidades > Decimal(1);
    // With 12 units a package the hidden box gets 12, the caption ends in "de 12" and the tick box
    // opens; with 1 the box is blank and the tick box is closed. unidadesDaLinha later reads the
    // number back from this box.
    txtUnidEmbalagem->setText(embalagem ? textoRegional(unidades) : QString());
    chkEmbalagem->setCaption(embalagem
                                 ? QStringLiteral("Quantidade e Preço por Embalagem de ") + textoRegional(unidades)
                                 : QStringLiteral("Quantidade e Preço por Embalagem"));
    // The tick is taken off for an item without packages, since the box is about to be disabled
    // and the user could not remove it. Between two packaged items the tick stays as it was.
    if (!embalagem)
        chkEmbalagem->setValue(0);
    chkEmbalagem->setControlEnabled(embalagem);
}

Decimal FrmMovimentaEstoqueEntra::unidadesDaLinha()
{
    // This is the UnidEmbalagem stored with the line: 12 when the box is ticked on a package of
    // 12, and 1 when it is not ticked. GridMovi_Click reads it back, taking more than 1 as ticked.
    const Decimal unidades = valorDe(txtUnidEmbalagem->Text());
    return chkEmbalagem->Value() == 1 && unidades > Decimal(1) ? unidades : Decimal(1);
}

void FrmMovimentaEstoqueEntra::CalculaSubTotal()
{
    // A box that is no number, or past its most, keeps what was typed: the
    // save refuses it in words instead of storing 0 or a number cut short.
    const std::optional<Decimal> custo = dominioCusto().le(txtCustoBruto->Text());
    // The quantity is read here through the estoque range, whatever the kind of note; the line's
    // own range is applied on leaving the box and at the save. Both numbers must be readable to
    // give a subtotal: 2.35 times 1.25 is 2.9375, shown as 2.94, while one unreadable box leaves
    // the subtotal blank.
    const std::optional<Decimal> qtde = Grandezas::estoque(QString()).le(txtQtde->Text());
    if (custo)
        txtCustoBruto->setText(textoRegional(valorDe(txtCustoBruto->Text())));
    if (qtde)
        txtQtde->setText(textoRegional(valorDe(txtQtde->Text())));
    // The subtotal is the cost as stored (to the cent) times the quantity as stored.
    txtSubTotal->setText(custo && qtde ? formataNumero((*custo * *qtde).rounded(2), kMascaraMoeda) : QString());
}

// ---- the stored note ----------------------------------------------------------------------------

void FrmMovimentaEstoqueEntra::CarregaDados()
{
    // An error in this block, whether from the query, the fields or the searches, ends the same
    // way: it is shown and the window is unloaded.
    try {
        data::Recordset rs(gConexao,
                           "Select M.idFornecedor, M.idMovimento, M.Tipo, M.NumDoc, M.DataEmissaoDoc, M.CondPagto,"
                           " M.DataVencimento, M.idVendedor, M.TotalMovimento, M.DataMovimento, M.BaixaMovimento,"
                           " M.CodMotivo, M.GerouContasPagar, M.TIPONOTA From EstoqueMov M Where M.idMovimento = ?",
                           {numeroChave(Key(0))});
        // A missing note is raised as an error so that it takes the same way out as a failed
        // query.
        if (rs.EOF_())
            throw vb::Error(3021, QStringLiteral("Não há registro atual."));
        LmDAO::CarregaCamposConsulta(this, rs, QStringLiteral("EstoqueMov"));
        // The stored id goes into the search box and the search is run, which brings the name as
        // well. Writing the box clears txtCodigo1 through the change handler, so the search must
        // follow to fill it again. When tipoMovimento() is "S" the code comes from CodMotivo.
        txtProcura1->setText(tipoMovimento() != "S" ? rs("idFornecedor").text() : rs("CodMotivo").text());
        cmdBusca1_Click();
        txtProcura2->setText(rs("idVendedor").text());
        cmdBusca2_Click();
        // The tick is tested after the fields are loaded. A note that already has its account
        // keeps the box ticked and closed, and no second account is offered on closing.
        if (chkGeraConta->Value() == 1) {
            m_contaGerada = QStringLiteral("S");
            chkGeraConta->setControlEnabled(false);
            chkGeraConta->setCaption(QStringLiteral("Gerou contas a Pagar "));
        }
    } catch (const std::exception &e) {
        // The flag must fall before Unload: Form_QueryUnload would otherwise treat a half-loaded
        // note as a normal one and could delete its header.
        m_carregada = false;
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}

void FrmMovimentaEstoqueEntra::PreencheDetalhe()
{
    // The newest line comes first, by descending idMovimentoItem. Both joins are inner, so a line
    // shows when its item and its product exist.
    try {
        data::Recordset rs(gConexao,
                           "Select M.idMovimentoItem, M.idItemProduto, P.Descricao as Produto, M.Qtde, M.CustoBruto,"
                           " M.PrecoCompraTot as Total, M.IPIPorcentagem, M.MargemVendaPorc, M.DescontoPorc,"
                           " M.PorcAtacado, M.MargemAtacado, M.VENDAATACADO, M.AtualizaPrecos, M.VALIDADE,"
                           " M.AliqICMS, M.PrecoCompraTot, I.Barra"
                           " From EstoqueMovDetalhe M Join ProdutoEstoque I On M.idItemProduto = I.idItemProduto"
                           " Join Produto P On I.idProduto = P.idProduto"
                           " Where M.idMovimento = ? Order By M.idMovimentoItem Desc",
                           {numeroChave(txtidMovimento1->Text())});
        // The grid grows to every line, with a free row after the last.
        if (GridMovi->MaxRows() < rs.RecordCount() + 1)
            GridMovi->setMaxRows(rs.RecordCount() + 1);
        int row = 1;
        for (; !rs.EOF_(); rs.MoveNext(), ++row) {
            // A row that already has a key is kept and its record passed over, because the loop
            // step moves both forward. A refresh must therefore clear the grid first, as
            // atualizaLinhas does.
            if (!celula(GridMovi, ColChave, row).isEmpty())
                continue;
            escreveCelula(GridMovi, ColChave, row, rs("idMovimentoItem").text());
            escreveCelula(GridMovi, ColItem, row, rs("idItemProduto").text());
            escreveCelula(GridMovi, ColBarra, row, rs("Barra").text());
            escreveCelula(GridMovi, ColDescricao, row, rs("Produto").text());
            escreveCelula(GridMovi, ColQtde, row, vb::Format(rs("Qtde"), kMascaraQtde));
            escreveCelula(GridMovi, ColCusto, row, vb::Format(rs("CustoBruto"), kMascaraMoeda));
            escreveCelula(GridMovi, ColSubTotal, row, vb::Format(rs("Total"), kMascaraMoeda));
            escreveCelula(GridMovi, ColValidade, row, vb::Format(rs("VALIDADE"), QStringLiteral("dd/mm/yyyy")));
            escreveCelula(GridMovi, ColIPI, row, vb::Format(rs("IPIPorcentagem"), kMascaraMoeda));
            escreveCelula(GridMovi, ColICMS, row, vb::Format(rs("AliqICMS"), kMascaraMoeda));
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Preenchendo Detalhe)");
    }
}

void FrmMovimentaEstoqueEntra::LimpaGrid()
{
    // Setting column and row to -1 addresses the whole sheet, so one action clears the text of
    // every line.
    GridMovi->setCol(-1);
    GridMovi->setRow(-1);
    GridMovi->setAction(forms::Spread::ActionClearText);
}

void FrmMovimentaEstoqueEntra::LimpaCamposItem()
{
    // Emptying txtProcura does more than it shows: its handler clears txtCodigo, which in turn
    // clears the name and the product's labels. A blank txtidMovimentoDetalhe means that no stored
    // line is selected.
    for (forms::TextBox *c : {txtProcura.get(), txtQtde.get(), txtidMovimentoDetalhe.get(), txtAliqICMS.get(),
                              txtAliqIPI.get(), txtCustoBruto.get(), txtValidade.get(), txtSubTotal.get()})
        c->setText(QString());
    chkEmbalagem->setValue(0);
}

void FrmMovimentaEstoqueEntra::GridMovi_Click(int Col, int Row)
{
    Q_UNUSED(Col);
    GridMovi->setRow(Row);
    if (Row < 1)
        return;
    const QString chave = celula(GridMovi, ColChave, Row).trimmed();
    // A row without a key is a free one, and a click on it starts a new line. There is nothing to
    // delete and no need for New, so both buttons go off and the product search opens.
    if (chave.isEmpty()) {
        m_tipoItem = QStringLiteral("N");
        LimpaCamposItem();
        cmdNovo->setControlEnabled(false);
        cmdExcluir->setControlEnabled(false);
        txtProcura->setControlEnabled(true);
        focaSePuder(txtProcura);
        return;
    }
    try {
        // "A" makes the next save update this line; cmdSalvar_Click treats "N" as a new one.
        m_tipoItem = QStringLiteral("A");
        cmdNovo->setControlEnabled(true);
        cmdExcluir->setControlEnabled(true);
        txtProcura->setText(QString());
        // The line's own item, by id: a bar code may be shared or missing.
        carregaItem(celula(GridMovi, ColItem, Row));
        // The line's own values come after the item, because loading the item changes the quantity
        // rule and the package box. Written earlier, they would be put in under the previous
        // item's settings.
        txtQtde->setText(celula(GridMovi, ColQtde, Row));
        txtCustoBruto->setText(celula(GridMovi, ColCusto, Row));
        txtidMovimentoDetalhe->setText(chave);
        txtSubTotal->setText(celula(GridMovi, ColSubTotal, Row));
        txtValidade->setText(celula(GridMovi, ColValidade, Row));
        txtAliqICMS->setText(celula(GridMovi, ColICMS, Row));
        txtAliqIPI->setText(celula(GridMovi, ColIPI, Row));
        // The tick follows what was stored with this line, not the product's present package size.
        // It has to come after carregaItem, which makes leUnidEmbalagem run and possibly take the
        // tick off.
        data::Recordset unidades(gConexao, "Select UnidEmbalagem From EstoqueMovDetalhe Where idMovimentoItem = ?",
                                 {numeroChave(chave)});
        chkEmbalagem->setValue(!unidades.EOF_() && !unidades("UnidEmbalagem").isNull() &&
                                       unidades("UnidEmbalagem").toDecimal() > Decimal(1)
                                   ? 1
                                   : 0);
        GridMovi->setRow(Row);
        // The item of a stored line is fixed; to change it, the line is deleted and entered again.
        txtProcura->setControlEnabled(false);
        focaSePuder(txtQtde);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
}

void FrmMovimentaEstoqueEntra::carregaItem(const QString &idItemProduto)
{
    // The order of these targets is the order of the columns in kColunasItem: the first receives
    // T.Barra and the last T.idItemProduto. A change in one list needs the same change in the
    // other and in the count of 9 below.
    forms::Control *const alvos[] = {txtCodigo.get(),     txtNome.get(),           lblGrupo.get(),
                                     lblEstMini.get(),    lblEstAtual.get(),       lblVendaAtual.get(),
                                     lblVendacDesconto.get(), txtMedidaFracao.get(), txtidItemProduto.get()};
    // As the lookup does: every target emptied, then filled column by column.
    for (forms::Control *c : alvos)
        escreveAlvo(c, QString());
    // An id without a row leaves the targets blank, so the previous item's figures do not remain.
    data::Recordset item(gConexao, kColunasItem, {numeroChave(idItemProduto)});
    if (!item.EOF_())
        for (int k = 0; k < 9; ++k)
            escreveAlvo(alvos[k], item.value(k).text());
    // The rule is set here as well as in the change handler, so the tag is right even when the
    // flag is blank and its text did not change.
    regraFracao();
}

// ---- supplier, seller, product ------------------------------------------------------------------

void FrmMovimentaEstoqueEntra::cmdBusca1_Click()
{
    // The focus moves on when the search reports success, but not while Form_Load has the type at
    // "S", when the window is still being filled.
    if (procuraNaConsulta(gConsFornecedor, {txtCodigo1.get(), txtNome1.get()}, txtProcura1->Text(),
                          Caption() + "(Pesquisando Fornecedor)") &&
        m_tipo != "S")
        focaSePuder(txtProcura2);
}

void FrmMovimentaEstoqueEntra::cmdBusca2_Click()
{
    // The same rule as for the supplier, with the document's date as the next box.
    if (procuraNaConsulta(gConsVendedor, {txtCodigo2.get(), txtNome2.get()}, txtProcura2->Text(),
                          Caption() + "(Pesquisando o Vendedor)") &&
        m_tipo != "S")
        focaSePuder(txtEmissaoDoc);
}

void FrmMovimentaEstoqueEntra::cmdBusca_Click()
{
    try {
        Ampulheta ampulheta;
        // The supplier comes first: without one the product text is discarded and the focus goes
        // back to the supplier's search, which lies on the other page.
        if (txtCodigo1->Text().trimmed().isEmpty()) {
            forms::MsgBox(QStringLiteral("Falta Preencher o Fornecedor"), forms::vbInformation);
            focaSePuder(txtProcura1);
            txtProcura->setText(QString());
            return;
        }
        const QString texto = txtProcura->Text().trimmed();
        // A product found puts its code into txtProcura, so equal texts mean it is already loaded.
        // Enter then just moves on instead of searching again.
        if (!texto.isEmpty() && texto == txtCodigo->Text().trimmed()) {
            forms::SendKeys(QStringLiteral("{TAB}"));
            return;
        }
        // The global product lookup may not exist; the user gets a notice and nothing on the page
        // changes.
        if (!gConsProdutoMovimento) {
            forms::MsgBox(AvisoConsultaPendente(), forms::vbInformation);
            return;
        }
        // The search works on a copy because filling the targets rewrites txtProcura through their
        // handlers. The targets stand in the same order as in carregaItem.
        QString procura = txtProcura->Text();
        gConsProdutoMovimento->Procura({txtCodigo.get(), txtNome.get(), lblGrupo.get(), lblEstMini.get(),
                                        lblEstAtual.get(), lblVendaAtual.get(), lblVendacDesconto.get(),
                                        txtMedidaFracao.get(), txtidItemProduto.get()},
                                       procura);
        const bool linha = m_tipoItem == "A" || m_tipoItem == "N";
        if (linha)
            focaSePuder(txtQtde);
        // The lookup may have brought another item, so the quantity's tag is set again before the
        // user types.
        regraFracao();
        if (linha)
            focaSePuder(txtQtde);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
}

void FrmMovimentaEstoqueEntra::lblAlterarProduto_Click()
{
    // The product registry goes with its menu's right.
    if (!LmAcesso::AbreTelaDoMenu({QStringLiteral("mnuEstoque"), QStringLiteral("mnuEstFormacaoProd")}))
        return;
    try {
        auto &produto = forms::Default<FrmCadProdutoVenda>();
        // A product is edited when a code is present and the mode is Alteração; otherwise the
        // registry opens for a new one. The flag makes AtualizaVendaAtual read the price again on
        // return, and is needed just for an edited product.
        if (!txtCodigo->Text().isEmpty() && optAltera->Value()) {
            produto.setTipo(QStringLiteral("E"));
            produto.setKeys(0);
            produto.setKey(0, txtCodigo->Text());
            m_produtoAlterado = true;
        } else {
            produto.setTipo(QStringLiteral("N"));
        }
        produto.Show();
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("erro ao atualizar o valor do produto"), forms::vbInformation);
    }
}

// ---- New, Save, Delete --------------------------------------------------------------------------

void FrmMovimentaEstoqueEntra::cmdNovo_Click()
{
    // This starts a new line in the same note, not a new note: the header and its id stay as they
    // are. The type "ES" does not begin with "N", so the next save updates the header.
    LimpaCamposItem();
    setTipo(QStringLiteral("ES"));
    m_tipoItem = QStringLiteral("N");
    cmdNovo->setControlEnabled(false);
    cmdExcluir->setControlEnabled(false);
    txtProcura->setControlEnabled(true);
    focaSePuder(txtProcura);
}

bool FrmMovimentaEstoqueEntra::baixada()
{
    // This answers from the window and can be out of date. notaBaixadaNoBanco asks the database
    // and has the last word.
    return txtBaixaMovimento->Text() == "S";
}

bool FrmMovimentaEstoqueEntra::avisaSeBaixada(const std::exception &e)
{
    // False tells the caller that the failure is another one and still has to be shown.
    if (!dynamic_cast<const NotaBaixada *>(&e))
        return false;
    // The window learns what the database said, so the next attempt is refused by baixada() before
    // anything is tried.
    txtBaixaMovimento->setText(QStringLiteral("S"));
    forms::MsgBox(NotaJaBaixada, forms::vbInformation);
    return true;
}

void FrmMovimentaEstoqueEntra::atualizaLinhas()
{
    // The grid must be cleared before it is filled, since PreencheDetalhe skips rows that still
    // have a key. The window then waits for a new line.
    LimpaCamposItem();
    LimpaGrid();
    PreencheDetalhe();
    txtProcura->setControlEnabled(true);
    m_tipoItem = QStringLiteral("N");
}

void FrmMovimentaEstoqueEntra::cmdSalvar_Click()
{
    // The page showing decides what is saved: the header alone from the first page, the header and
    // the line being typed from the second. The checks on the line's boxes are skipped for the
    // header alone.
    const bool linha = Aba->Tab() == 1;
    // What no column of the note takes is refused in words, naming its box, before anything is written.
    if (recusaCaixa(this, txtTotalMovimento, dominioTotal()))
        return;
    if (linha) {
        // The boxes are tested in this order, and the first one refused ends the save.
        const std::pair<forms::TextBox *, Grandezas::Dominio> caixas[] = {
            {txtQtde.get(), dominioQtde(inventario())},
            {txtCustoBruto.get(), dominioCusto()},
            {txtAliqICMS.get(), dominioICMS()},
            {txtAliqIPI.get(), dominioIPI()},
        };
        for (const auto &[caixa, dominio] : caixas)
            if (recusaCaixa(this, caixa, dominio))
                return;
        // The stored subtotal is always quantity times cost, however the boxes were changed.
        CalculaSubTotal();
        if (recusaCaixa(this, txtSubTotal, dominioSubTotal(inventario())))
            return;
    }
    for (forms::TextBox *c :
         {txtAliqIPI.get(), txtAliqICMS.get(), txtSubTotal.get(), txtCustoBruto.get(), txtQtde.get()})
        if (linha)
            c->setText(textoRegional(valorDe(c->Text())));
    // A line is stock of an item: without one there is nothing to post.
    if (linha && txtidItemProduto->Text().trimmed().isEmpty()) {
        forms::MsgBox(QStringLiteral("PRODUTO é de preenchimento obrigatório!!!"), forms::vbInformation);
        focaSePuder(txtProcura);
        return;
    }
    // This is the quick test in the window; gravaLinha repeats it against the database, where
    // another window may have posted the note meanwhile.
    if (linha && baixada()) {
        forms::MsgBox(NotaJaBaixada, forms::vbInformation);
        return;
    }
    // The document number is typed text of the note's own statement.
    if (LmDAO::RecusaCampo(txtNDoc, QStringLiteral("EstoqueMov"), QStringLiteral("NumDoc")))
        return;
    Ampulheta ampulheta;
    // Whether the line is new is settled before the attempts begin, so a repeated attempt does the
    // same work.
    const bool linhaNova = m_tipoItem == "N";
    // gravaCabecalho and gravaLinha write new ids into these boxes before the work is known to be
    // stored. If a new note got id 120 and its line then failed, keeping 120 would make the next
    // save update a header row that does not exist; restoring the blank makes it insert again.
    const QString tipo = m_tipo, nota = txtidMovimento->Text(), detalhe = txtidMovimentoDetalhe->Text();
    // The header goes before the line, which needs the note's id and relies on the header row
    // being held.
    const bool gravou = gravaComTentativas(
        [&] {
            gravaCabecalho();
            if (linha)
                gravaLinha(linhaNova);
            return true;
        },
        [&] {
            // Nothing stored: the window shows what it showed before.
            setTipo(tipo);
            txtidMovimento->setText(nota);
            txtidMovimentoDetalhe->setText(detalhe);
        },
        [&](const std::exception &e) {
            if (avisaSeBaixada(e))
                return;
            forms::MsgBox(ErroGravacao + QString::number(vb::errorNumber(e)));
        });
    if (!gravou)
        return;
    // From now on the note counts as stored. The item boxes are emptied and the grid reread after
    // a save of the header alone too, and the focus goes to the product search for the next line.
    setTipo(QStringLiteral("ES"));
    atualizaLinhas();
    focaSePuder(txtProcura);
}

void FrmMovimentaEstoqueEntra::gravaCabecalho()
{
    // No choice in the list is stored as Null; otherwise the item data, 1 or 2, is converted as
    // text.
    const QString condicao =
        cboCondPagto->ListIndex() < 0
            ? QStringLiteral("Null")
            : LmFMT::ConverteSQL(QString::number(cboCondPagto->ItemData(cboCondPagto->ListIndex())), "CH");
    // Insert and Update share this list, so a new column is added once. The values are pieces of
    // SQL, and the two question marks are bound by position: idFornecedor must stay before
    // idVendedor, as the parameter lists below have them.
    const std::pair<const char *, QString> colunas[] = {
        {"NumDoc", LmFMT::ConverteSQL(txtNDoc->Text(), "CH")},
        {"DataMovimento", LmFMT::ConverteSQL(txtDataMovimento->Text(), "DT")},
        {"DataEmissaoDoc", LmFMT::ConverteSQL(txtEmissaoDoc->Text(), "DT")},
        {"DataVencimento", LmFMT::ConverteSQL(txtDataVencimento->Text(), "DT")},
        {"CondPagto", condicao},
        {"idFornecedor", QStringLiteral("?")},
        {"idVendedor", QStringLiteral("?")},
        {"TotalMovimento", totalOuNulo(txtTotalMovimento->Text())},
        {"Tipo", LmFMT::ConverteSQL(txtTipo->Text(), "CH")},
        {"TIPONOTA", LmFMT::ConverteSQL(txtTIPONOTA->Text(), "CH")},
        {"GerouContasPagar", chkGeraConta->Value() == 1 ? QStringLiteral("'S'") : QStringLiteral("'N'")},
    };
    // A blank supplier or seller is bound as an empty QVariant instead of being read as a key.
    const QVariant fornecedor =
        txtCodigo1->Text().trimmed().isEmpty() ? QVariant() : numeroChave(txtCodigo1->Text());
    const QVariant vendedor = txtCodigo2->Text().trimmed().isEmpty() ? QVariant() : numeroChave(txtCodigo2->Text());
    // A note already numbered is a stored one, whatever the lookup did to Tipo.
    if (Tipo().startsWith("N") && txtidMovimento->Text().trimmed().isEmpty()) {
        // The new id goes into the box first, since gravaLinha and the copy in txtidMovimento1
        // take it from there.
        txtidMovimento->setText(
            QString::number(vENDAS::BuscaProximoCodigo(QStringLiteral("idMovimento"), QStringLiteral("EstoqueMov"))));
        // The id's question mark opens the list here, so its value comes first in the parameters.
        // A new note starts with BaixaMovimento at 'N', meaning not posted.
        QString nomes = QStringLiteral("idMovimento, BaixaMovimento"), valores = QStringLiteral("?, 'N'");
        for (const auto &[nome, valor] : colunas) {
            nomes += QStringLiteral(", ") + QString::fromLatin1(nome);
            valores += ", " + valor;
        }
        gConexao.Execute("Insert Into EstoqueMov (" + nomes + ") Values (" + valores + ")",
                         {numeroChave(txtidMovimento->Text()), fornecedor, vendedor});
        return;
    }
    // The posting owns BaixaMovimento: a save never writes it back.
    QString sets;
    for (const auto &[nome, valor] : colunas)
        sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromLatin1(nome) + " = " + valor;
    // The id stands in the Where clause, after the columns, so here it is the last parameter, the
    // reverse of the Insert.
    gConexao.Execute("Update EstoqueMov Set " + sets + " Where idMovimento = ?",
                     {fornecedor, vendedor, numeroChave(txtidMovimento->Text())});
}

void FrmMovimentaEstoqueEntra::gravaLinha(bool linhaNova)
{
    // The header row is held by this transaction now: a posting elsewhere
    // either went first, and the line is refused, or waits for it.
    if (notaBaixadaNoBanco())
        throw NotaBaixada();
    // The quantity and the cost are read once and reused for the subtotal, so the three stored
    // numbers agree with one another.
    const Grandezas::Quantidade qtde = dominioQtde(inventario()).quantidade(txtQtde->Text());
    const Grandezas::Valor custo = dominioCusto().valor(txtCustoBruto->Text());
    // The subtotal of the values as stored: the cost to the cent times the quantity.
    const Grandezas::Valor total = dominioSubTotal(inventario()).valor(custo.decimal() * qtde.decimal());
    // Each number travels with its column and its field name, under the same ranges that
    // cmdSalvar_Click tested.
    const std::vector<Grandezas::Numero> numeros = {
        {QStringLiteral("Qtde"), qtde, dominioQtde().campo()},
        {QStringLiteral("CustoBruto"), custo, dominioCusto().campo()},
        {QStringLiteral("PrecoCompraTot"), total, dominioSubTotal(inventario()).campo()},
        {QStringLiteral("AliqICMS"), dominioICMS().valor(txtAliqICMS->Text()), dominioICMS().campo()},
        {QStringLiteral("IPIPORCENTAGEM"), dominioIPI().valor(txtAliqIPI->Text()), dominioIPI().campo()},
    };
    // An empty id asks for a new line and a filled one names the line to change. The quantity and
    // cost are passed as typed, and UnidEmbalagem tells beside them whether they count packages or
    // units.
    const qint32 id =
        gravaLinhaNota(linhaNova ? QString() : txtidMovimentoDetalhe->Text(), numeroChave(txtidMovimento->Text()),
                       numeroChave(txtidItemProduto->Text()), numeros,
                       {{QStringLiteral("VALIDADE"), LmFMT::ConverteSQL(txtValidade->Text(), "DT")},
                        {QStringLiteral("UnidEmbalagem"), literal(unidadesDaLinha())}});
    // The new line's id goes into its box; if the work fails afterwards, cmdSalvar_Click puts the
    // former text back.
    if (linhaNova)
        txtidMovimentoDetalhe->setText(QString::number(id));
}

bool FrmMovimentaEstoqueEntra::notaBaixadaNoBanco()
{
    // Holding the header row keeps a posting elsewhere from reading the lines meanwhile.
    gConexao.Execute("Update EstoqueMov Set BaixaMovimento = BaixaMovimento Where idMovimento = ?",
                     {numeroChave(txtidMovimento->Text())});
    // The read comes after the update on purpose: with the row held, the answer stays true until
    // the transaction ends. The method therefore belongs inside gravaComTentativas, where both
    // callers use it. A note without a row counts as not posted.
    data::Recordset nota(gConexao, "Select BaixaMovimento From EstoqueMov Where idMovimento = ?",
                         {numeroChave(txtidMovimento->Text())});
    return !nota.EOF_() && nota("BaixaMovimento").text() == "S";
}

void FrmMovimentaEstoqueEntra::cmdExcluir_Click()
{
    Ampulheta ampulheta;
    // With no stored line selected there is nothing to delete, so the user is not even asked.
    if (txtidMovimentoDetalhe->Text().trimmed().isEmpty())
        return;
    if (forms::MsgBox(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                      forms::vbYesNo + forms::vbQuestion, Caption()) != forms::vbYes)
        return;
    if (baixada()) {
        forms::MsgBox(NotaJaBaixada, forms::vbInformation);
        return;
    }
    // The posting test and the deletion share one unit of work, so the note cannot be posted
    // between them. No restoring step is passed because the work changes no box.
    const bool gravou = gravaComTentativas(
        [&] {
            if (notaBaixadaNoBanco())
                throw NotaBaixada();
            gConexao.Execute("Delete From EstoqueMovDetalhe Where idMovimentoItem = " +
                             LmFMT::ConverteSQL(txtidMovimentoDetalhe->Text(), "FL"));
            return true;
        },
        nullptr,
        [&](const std::exception &e) {
            if (avisaSeBaixada(e))
                return;
            LmError::MostraErro(e, QString(), Caption() + "(Excluindo Item da Entrada)");
        });
    if (!gravou)
        return;
    atualizaLinhas();
    // The deleted line is gone from the boxes and the window waits for a new one, so Delete and
    // New have nothing to act on.
    cmdExcluir->setControlEnabled(false);
    cmdNovo->setControlEnabled(false);
    focaSePuder(txtProcura);
}

// ---- closing ------------------------------------------------------------------------------------

bool FrmMovimentaEstoqueEntra::temLinhas()
{
    // Count(*) gives one row even for a note without lines, so the value can be read without
    // testing for the end.
    data::Recordset rs(gConexao, "Select Count(*) From EstoqueMovDetalhe Where idMovimento = ?",
                       {numeroChave(txtidMovimento->Text())});
    return rs.value(0).toLong() > 0;
}

void FrmMovimentaEstoqueEntra::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    // Cancel is left untouched: nothing here can keep the window open, not even an error, which is
    // shown while the closing goes on.
    Q_UNUSED(Cancel);
    Q_UNUSED(UnloadMode);
    // A note that failed to load is left as it is stored.
    if (!m_carregada)
        return;
    try {
        // The database says whether lines remain, not the grid.
        if (!txtidMovimento->Text().trimmed().isEmpty() && !temLinhas()) {
            gConexao.Execute("Delete from EstoqueMov Where idMovimento = " +
                             LmFMT::ConverteSQL(txtidMovimento->Text(), "FL"));
            // With the header gone the tick is removed too, so the test below does not offer an
            // account for a note that was just deleted.
            setTipo(QStringLiteral("ES"));
            chkGeraConta->setValue(0);
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Excluindo Movimentação)");
    }
    // The offer is made when the box is ticked now and was not ticked in the stored note at
    // loading. A note that came with its account has "S" here and closes without a question.
    if (m_contaGerada != "N" || chkGeraConta->Value() != 1)
        return;
    // The account screen goes with its menu's right.
    if (!LmAcesso::AbreTelaDoMenu({QStringLiteral("mnuFin"), QStringLiteral("mnuFinContasPagar")}))
        return;
    if (forms::MsgBox(QStringLiteral("Abrir a tela de Contas a Pagar, para fazer o lançamento ?"),
                      forms::vbYesNo + forms::vbQuestion, Caption()) != forms::vbYes)
        return;
    try {
        // The payable screen receives the note's id, supplier, total, due date and document number
        // before it is shown, as text from this window's boxes. It opens for a new entry, marked
        // "P".
        auto &contas = forms::Default<FrmContasPagRec>();
        contas.CodMovimento = txtidMovimento->Text();
        contas.CodFornecedor = txtCodigo1->Text();
        contas.ValorTotal = txtTotalMovimento->Text();
        contas.DataVcto = txtDataVencimento->Text();
        contas.Documento = txtNDoc->Text();
        contas.setTipo(QStringLiteral("N"));
        contas.PagarReceber = QStringLiteral("P");
        contas.Show();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Form_Unload)");
    }
}

// ---- routines nothing calls yet -----------------------------------------------------------------

int FrmMovimentaEstoqueEntra::LocalizaItemGrid()
{
    // The search stops at the first free row or at a row of the same product, and the result is
    // also left in m_tipoItem: "N" for a new line, "A" for one that exists, whose quantity is
    // copied to its box. A free row ends it because lines are filled from the top.
    const QString produto = txtCodigo->Text().trimmed();
    for (int row = 1; row <= GridMovi->MaxRows(); ++row) {
        if (celula(GridMovi, ColChave, row).isEmpty()) {
            m_tipoItem = QStringLiteral("N");
            return row;
        }
        if (celula(GridMovi, ColItem, row) == produto) {
            txtQtde->setText(celula(GridMovi, ColQtde, row));
            m_tipoItem = QStringLiteral("A");
            return row;
        }
    }
    m_tipoItem = QStringLiteral("N");
    // A full grid without a match gives the row after the last, 301 in a grid of 300, which the
    // caller would have to create.
    return GridMovi->MaxRows() + 1;
}

bool FrmMovimentaEstoqueEntra::VerificaItensGrid()
{
    // Testing the first row is enough, since PreencheDetalhe fills the grid from row 1.
    return !celula(GridMovi, ColChave, 1).isEmpty();
}

QString FrmMovimentaEstoqueEntra::ConverteBarraCodigo(const QString &texto)
{
    // Text that is no whole number, or is too large for 64 bits, comes back as given. Otherwise
    // the search uses the number's plain form: " 789 " looks for Barra 789 and returns the item's
    // id, or "789" when no item has it.
    bool numero = false;
    const qlonglong valor = texto.trimmed().toLongLong(&numero);
    if (!numero)
        return texto;
    data::Recordset rs(gConexao, "Select idItemProduto From ProdutoEstoque Where Barra = ?", {QString::number(valor)});
    return rs.EOF_() ? QString::number(valor) : rs("idItemProduto").text();
}
