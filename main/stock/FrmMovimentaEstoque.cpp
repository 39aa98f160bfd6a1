/*
 * Records notes of goods leaving stock: a header with reason and employee, and item lines that
 * take their quantity out of ProdutoEstoque as soon as they are saved. A product comes in through
 * cmdBusca_Click or a grid row through GridMovi_Click, and RecalculaPrecos derives the prices
 * stored with it. cmdSalvar_Click checks the boxes and runs gravaNota, which writes header, line
 * and stock in that order. Tipo tells a new note from a stored one, m_tipoItem a new line ("N")
 * from an altered one ("A"), and hidden boxes hold the ids. Posting marks the note, and closing
 * removes a note without lines.
 */
#include "main/stock/FrmMovimentaEstoque.h"

#include "common/Globals.h"
#include "common/ImprimeRelatorio.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/vENDAS.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/products/PrecoEmbalagem.h"
#include "main/stock/ApoioTela.h"
#include "main/stock/Gravacao.h"
#include "main/stock/ValoresCompra.h"
#include "platform/data/Connection.h"
#include "platform/forms/Events.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/Services.h"
#include "platform/report/Report.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

using namespace compra;

namespace {

const QString kMascaraMoedaMovimento = QStringLiteral("#,###,###,##0.00");
const QString kMascaraMil = QStringLiteral("#,###,###,##0.000");
const QString kMascaraEstoque = QStringLiteral("#########0.000");
// A starting size; PreencheDetalhe enlarges the grid when a note has more lines.
const int kLinhasGradeMovimento = 300;
const int kColunasGradeMovimento = 14;
// The system colour of scroll bars, behind the price boxes nobody types in.
const qint64 kCorBarraRolagem = 0x80000000LL;

// Grid columns count from 1. ColCusto to ColValorAtacado must stay consecutive and in this order,
// because PreencheDetalhe finds the field of each by its distance from ColCusto.
enum {
    ColChave = 1,
    ColBarra = 2,
    ColDescricao = 3,
    ColQtde = 4,
    ColCusto = 5,
    ColSubTotal = 6,
    ColIPI = 7,
    ColMargem = 8,
    ColDesconto = 9,
    ColPorcAtacado = 10,
    ColMargAtacado = 11,
    ColValorAtacado = 12,
    ColAtualiza = 13
};

// The product lookup's columns of a stock item, in the lookup's order.
const QString kColunasItem =
    "Select T.Barra, B.Descricao, T.UnidEmbalagem, T.Custobruto, T.VendaAtual, T.EstoqueAtual, T.EstoqueMinimo,"
    " T.GerarEtiqueta, C.Descricao as DescGrupo,"
    " (Select D.NomeRazao From Fabricante D Where T.IdFabricante = D.IdFabricante) as NomeRazao,"
    " T.MargemVendaPorc, T.DescontoPorc, T.IPIPorcentagem, T.PorcAtacado, T.MargemAtacado,"
    " (Select U.MedidaFracao From Unidade U Where U.idUnidade = T.idUnidade) as MedidaFracao,"
    " C.PorcAuto, C.PorcMargemVenda, C.PorcMargemAtacado, T.idItemProduto, T.TipoEstoque"
    " From ProdutoEstoque T Left Join Produto B On T.idProduto = B.idProduto"
    " Left Join ProdutoGrupo C On T.idProdGrupo = C.idProdGrupo Where T.idItemProduto = ?";

// A box's own number written back with its mask.
void normaliza(forms::TextBox *caixa)
{
    // The plain number goes into the box first because the formatter is handed the box, not the
    // value.
    caixa->setText(textoRegional(valorDe(caixa->Text())));
    caixa->setText(LmFMT::RetornaTextoFormatado(caixa));
}

void poeValor(forms::TextBox *caixa, const Decimal &v, const QString &mascara)
{
    caixa->setText(textoRegional(v));
    caixa->setText(formataNumero(v, mascara));
}

// A stored number as plain text: no trailing zeros after the decimal mark.
QString textoSimples(const vb::Variant &v)
{
    // A null quantity gives an empty cell, not a zero.
    if (v.isNull())
        return QString();
    QString t = textoRegional(v.toDecimal());
    // Finds the regional decimal mark by writing 1.5 and taking its second character.
    const QChar ponto = textoRegional(Decimal::fromUnits(15, 1)).at(1);
    // Zeros are cut only when there is a decimal mark, so 2.500 becomes 2.5 and 3.000 becomes 3,
    // while a whole 100 keeps its zeros.
    if (t.contains(ponto)) {
        while (t.endsWith('0'))
            t.chop(1);
        if (t.endsWith(ponto))
            t.chop(1);
    }
    return t;
}

} // namespace

FrmMovimentaEstoque::FrmMovimentaEstoque(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

// An unset TipoMovimento becomes "N" and is stored that way, so later readers of the field see the
// same value. Form_Load sets the window up for a reason of issue when it is "S".
QString FrmMovimentaEstoque::tipoMovimento()
{
    if (TipoMovimento.isEmpty())
        TipoMovimento = QStringLiteral("N");
    return TipoMovimento;
}

// ---- the window ---------------------------------------------------------------------------------

void FrmMovimentaEstoque::createControls()
{
    setCaption(QStringLiteral("Movimentação de Produtos de Saída"));
    setTag(QStringLiteral("W11460H8100"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);

    auto *cabeca = new QGridLayout;
    cabeca->addWidget(new forms::Label(this, "Label1", QStringLiteral("Nº Nota")), 0, 0);
    // The tags tie a box to the database: part A holds a two-letter type, four digits and the
    // column name, part B the table, part C the input mask, part D the name used in messages.
    // gravaNota takes the column name by skipping the first six characters of part A, so that
    // layout must be kept.
    cabeca->addWidget(txtidMovimento.createTagged(QStringLiteral("A(FL1000idMovimento)B(EstoqueMov)")), 0, 1);
    cabeca->addWidget(new forms::Label(this, "Label2", QStringLiteral("Nº Documento")), 0, 2);
    cabeca->addWidget(txtNDoc.createTagged(QStringLiteral("A(CH0000NumDoc)B(EstoqueMov)")), 0, 3);
    cabeca->addWidget(new forms::Label(this, "Label3", QStringLiteral("Data Atual")), 0, 4);
    cabeca->addWidget(
        txtDataMovimento.createTagged(QStringLiteral("A(DT0000DataMovimento)B(EstoqueMov)C(DT008DD/MM/YYYY)")), 0, 5);
    cabeca->addWidget(lblFornecedor.create(QStringLiteral("Fornecedor")), 1, 0);
    cabeca->addWidget(txtProcura1.create(), 1, 1, 1, 4);
    cabeca->addWidget(botaoImagem(cmdBusca1, QStyle::SP_FileDialogContentsView), 1, 5);
    cabeca->addWidget(new forms::Label(this, "Label4", QStringLiteral("Funcionário")), 2, 0);
    cabeca->addWidget(txtProcura2.createTagged(QStringLiteral("D(00O Vendedor)")), 2, 1, 1, 4);
    cabeca->addWidget(botaoImagem(cmdBusca2, QStyle::SP_FileDialogContentsView), 2, 5);
    cabeca->addWidget(cmdCompra.create(QStringLiteral("Buscar Pedido")), 0, 6);
    txtCodigo1.create();
    txtNome1.create();
    txtCodigo2.createTagged(QStringLiteral("A(FL0000idVendedor)B(EstoqueMov)"));
    txtNome2.create();
    txtTipo.createTagged(QStringLiteral("A(CH0000Tipo)B(EstoqueMov)"));
    txtBaixaMovimento.createTagged(QStringLiteral("A(CH0000BaixaMovimento)B(EstoqueMov)"));
    txtidCompra.create();
    // Hidden but in use: these boxes carry the codes, the movement type and the posting status,
    // which are read when the note is saved.
    for (forms::TextBox *c : {txtCodigo1.get(), txtNome1.get(), txtCodigo2.get(), txtNome2.get(), txtTipo.get(),
                              txtBaixaMovimento.get(), txtidCompra.get()})
        c->setControlVisible(false);
    // Number and date are shown but not typed; the date comes from the clock for a new note and
    // from the table for a stored one.
    txtNDoc->setControlEnabled(false);
    txtDataMovimento->setControlEnabled(false);

    auto *linha = new QGridLayout;
    linha->addWidget(new forms::Label(this, "Label5", QStringLiteral("Código Barra")), 0, 0);
    linha->addWidget(txtProcura.create(), 0, 1);
    linha->addWidget(botaoImagem(cmdBusca, QStyle::SP_FileDialogContentsView), 0, 2);
    linha->addWidget(lblProduto.create(), 0, 3, 1, 3);
    linha->addWidget(new forms::Label(this, "Label6", QStringLiteral("Grupo")), 1, 0);
    linha->addWidget(lblGrupo.create(), 1, 1, 1, 2);
    linha->addWidget(new forms::Label(this, "Label7", QStringLiteral("Quantidade Saída")), 2, 0);
    // This is the starting tag. txtUnidade_Change replaces it according to whether the item's unit
    // admits fractions.
    linha->addWidget(txtQtde.createTagged(
                         QStringLiteral(" A(FL0000Qtde)B(EstoqueMovDetalhe) C(NU018#########0.000)D(00A Quantidade)")),
                     2, 1);
    linha->addWidget(new forms::Label(this, "Label8", QStringLiteral("Estoque Mínimo")), 2, 2);
    linha->addWidget(txtEstoMinimo.create(), 2, 3);
    linha->addWidget(new forms::Label(this, "Label9", QStringLiteral("Estoque Atual")), 2, 4);
    linha->addWidget(txtEstoAtual.create(), 2, 5);
    txtEstoMinimo->setControlEnabled(false);
    txtEstoAtual->setControlEnabled(false);
    linha->addWidget(GridMovi.create(), 3, 0, 1, 6);

    // The price block: computed and stored with every line, never typed.
    auto *precos = new QGridLayout;
    // One row per price box: the control, its caption and its database tag, so that the loop below
    // can create and place them alike.
    struct Preco {
        forms::Ref<forms::TextBox> *caixa;
        const char *rotulo, *etiqueta;
    };
    const Preco campos[] = {
        {&txtCustoBruto, "Preço Compra", "A(FL0000CustoBruto)B(EstoqueMovDetalhe)C(NU015#,###,###,##0.00)"},
        {&txtMargemVendaPorc, "% Margem Venda", "A(FL0000MargemVendaPorc)B(EstoqueMovDetalhe)C(NU015#,###,###,##0.00)"},
        {&txtValorMagem, "Valor Margem Venda", "A(FL0000MargemVenda)B(EstoqueMovDetalhe)C(NU015#,###,###,##0.00)"},
        {&txtVendaAtual, "Venda Atual", "A(FL0000VendaAtual)B(EstoqueMovDetalhe)C(NU015#,###,###,##0.00)"},
        {&txtValidade, "Validade do Produto", "A(DT0000Validade)B(EstoqueMovDetalhe)C(DT008DD/MM/YYYY)"},
        {&txtPorcAtacado, "% Margem Atacado", "A(FL0000PorcAtacado)B(EstoqueMovDetalhe)C(NU015#########0.00)"},
        {&txtMargemAtacado, "Valor Margem Atac", "A(FL0000MargemAtacado)B(EstoqueMovDetalhe)C(NU015#,###,###,##0.00)"},
        {&txtvalorAtacado, "Valor Atacado", "A(FL0000VENDAATACADO)B(EstoqueMovDetalhe)C(NU015#########0.00)"},
        {&txtDescontoPorc, "% Desc Venda", "A(FL0000DescontoPorc)B(EstoqueMovDetalhe)C(NU015#,###,###,##0.000)"},
    };
    int n = 0;
    for (const Preco &p : campos) {
        auto *rotulo = new forms::Label(this, QStringLiteral("lblPreco%1").arg(n), QString::fromUtf8(p.rotulo));
        // Five boxes to a row, each caption above its box: n = 7 gives caption row 2, box row 3,
        // column 2. The nine entries leave column 4 of the second row free for the discounted
        // price added after the loop.
        precos->addWidget(rotulo, n / 5 * 2, n % 5);
        precos->addWidget(p.caixa->createTagged(QString::fromUtf8(p.etiqueta)), n / 5 * 2 + 1, n % 5);
        (*p.caixa)->setControlEnabled(false);
        ++n;
    }
    precos->addWidget(new forms::Label(this, "lblPreco9", QStringLiteral("Venda com Desc.")), 2, 4);
    precos->addWidget(lblVendacDesconto.createTagged(QStringLiteral("C(NU015#,###,###,##0.00)")), 3, 4);
    txtIPIPorc.createTagged(QStringLiteral("A(FL0000IPIPorcentagem)B(EstoqueMovDetalhe)C(NU015#,###,###,##0.00)"));
    txtValorDesconto.createTagged(
        QStringLiteral("A(FL0000DescontoValor)B(EstoqueMovDetalhe)C(NU015#,###,###,##0.000)"));
    txtVendacDesconto.createTagged(
        QStringLiteral("A(FL0000VendaCdesconto)B(EstoqueMovDetalhe)C(NU015#,###,###,##0.000)"));
    txtidItemProduto.createTagged(QStringLiteral("A(FL0000idItemProduto)B(EstoqueMovDetalhe)"));
    txtidMovimento1.createTagged(QStringLiteral("A(FL0000idMovimento)B(EstoqueMovDetalhe)"));
    txtidMovimentoDetalhe.createTagged(QStringLiteral("A(FL1000idMovimentoItem)B(EstoqueMovDetalhe)"));
    for (auto *r : {&txtCodigo, &txtNome, &txtUnidEmbalagem, &txtUnidade, &txtAtualizaGrupo, &txtMargVendaGrupo,
                    &txtMargAtacadoGrupo, &txtGerarEtiqueta, &txtTipoEstoque, &lblFabricante})
        r->create();
    // These boxes hold what a line needs but the user does not see, such as the item id, the line
    // id and the group's rates. Their change handlers still run when code fills them.
    for (forms::TextBox *c :
         {txtIPIPorc.get(), txtValorDesconto.get(), txtVendacDesconto.get(), txtidItemProduto.get(),
          txtidMovimento1.get(), txtidMovimentoDetalhe.get(), txtCodigo.get(), txtNome.get(), txtUnidEmbalagem.get(),
          txtUnidade.get(), txtAtualizaGrupo.get(), txtMargVendaGrupo.get(), txtMargAtacadoGrupo.get(),
          txtGerarEtiqueta.get(), txtTipoEstoque.get(), lblFabricante.get()})
        c->setControlVisible(false);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(botaoImagem(cmdNovo, QStyle::SP_FileIcon));
    botoes->addWidget(botaoImagem(cmdSalvar, QStyle::SP_DialogSaveButton));
    botoes->addWidget(botaoImagem(cmdExcluir, QStyle::SP_TrashIcon));
    botoes->addWidget(botaoImagem(cmdImprimir, QStyle::SP_FileDialogDetailedView));
    botoes->addWidget(cmdAtualizarEstoque.create(QStringLiteral("Atualizar Estoque")));
    botoes->addWidget(botaoImagem(cmdSair, QStyle::SP_DialogCloseButton));
    botoes->addStretch();

    grade->addLayout(cabeca, 0, 0);
    grade->addLayout(linha, 1, 0);
    grade->addLayout(botoes, 2, 0);
    grade->addLayout(precos, 3, 0);

    GridMovi->setMaxCols(kColunasGradeMovimento);
    GridMovi->setMaxRows(kLinhasGradeMovimento);
    const char *const cabecalhos[] = {
        "IdItemPedidoItem", "Código",       "Descrição do Produto", "Quantidade",    "Custo Bruto",
        "Sub Total",        "PorcIPI",      "PorcMargem",           "PorcDesconto",  "PorcAtacado",
        "MargAtacado",      "ValorAtacado", "atualizaPrecos",       "idDepartamento"};
    GridMovi->setRow(0);
    for (int c = 1; c <= kColunasGradeMovimento; ++c) {
        GridMovi->setCol(c);
        GridMovi->setText(QString::fromUtf8(cabecalhos[c - 1]));
        GridMovi->setColWidth(c, c == ColDescricao ? 36 : 12);
    }
    ColunasDaGrade::ajusta(*GridMovi, {{ColBarra, "ProdutoEstoque.Barra", QString()},
                                       {ColCusto, "EstoqueMovDetalhe.CustoBruto", kMascaraMoedaMovimento},
                                       {ColSubTotal, "EstoqueMovDetalhe.CustoBruto", kMascaraMoedaMovimento},
                                       {ColValorAtacado, "ProdutoEstoque.VendaAtacado", kMascaraMoedaMovimento}});

    // Enter sends Tab in Form_KeyPress, so this order is the path of keyboard entry: reason,
    // employee, product, quantity, save.
    QWidget::setTabOrder(txtProcura1, cmdBusca1);
    QWidget::setTabOrder(cmdBusca1, txtProcura2);
    QWidget::setTabOrder(txtProcura2, cmdBusca2);
    QWidget::setTabOrder(cmdBusca2, txtProcura);
    QWidget::setTabOrder(txtProcura, cmdBusca);
    QWidget::setTabOrder(cmdBusca, txtQtde);
    QWidget::setTabOrder(txtQtde, cmdSalvar);

    cmdBusca1->onClick(this, &FrmMovimentaEstoque::cmdBusca1_Click);
    cmdBusca2->onClick(this, &FrmMovimentaEstoque::cmdBusca2_Click);
    cmdBusca->onClick(this, &FrmMovimentaEstoque::cmdBusca_Click);
    cmdNovo->onClick(this, &FrmMovimentaEstoque::cmdNovo_Click);
    cmdSalvar->onClick(this, &FrmMovimentaEstoque::cmdSalvar_Click);
    cmdExcluir->onClick(this, &FrmMovimentaEstoque::cmdExcluir_Click);
    cmdAtualizarEstoque->onClick(this, &FrmMovimentaEstoque::cmdAtualizarEstoque_Click);
    cmdImprimir->onClick(this, &FrmMovimentaEstoque::cmdImprimir_Click);
    cmdSair->onClick([this] { Unload(); });
    GridMovi->onClick([this](int Col, int Row) { GridMovi_Click(Col, Row); });

    // A search box and its two holders stay consistent.
    auto liga = [](forms::TextBox *procura, forms::TextBox *codigo, forms::TextBox *nome) {
        codigo->onChange([codigo, nome] {
            if (codigo->Text().isEmpty())
                nome->setText(QString());
        });
        nome->onChange([procura, nome] { procura->setText(nome->Text()); });
        // The lookup writes the name, which is copied into the search box; the two are then equal
        // and the handler stops, keeping the code just found. Other text empties code and name, so
        // a save cannot store a code the box no longer shows.
        procura->onChange([procura, codigo, nome] {
            if (procura->Text().trimmed() == nome->Text().trimmed())
                return;
            codigo->setText(QString());
            nome->setText(QString());
        });
    };
    liga(txtProcura1, txtCodigo1, txtNome1);
    liga(txtProcura2, txtCodigo2, txtNome2);
    // Here the text is compared with the bar code in txtCodigo. Emptying that code sets off
    // txtCodigo_Change, which clears the rest of the product.
    txtProcura->onChange([this] {
        if (txtProcura->Text().trimmed() != txtCodigo->Text().trimmed())
            txtCodigo->setText(QString());
    });
    txtNome->onChange([this] {
        if (!txtNome->Text().isEmpty())
            lblProduto->setCaption(txtNome->Text());
        else
            txtProcura->setText(QString());
    });
    txtCodigo->onChange(this, &FrmMovimentaEstoque::txtCodigo_Change);
    txtUnidade->onChange(this, &FrmMovimentaEstoque::txtUnidade_Change);
    // The group's rates arrive after the item's own and may replace them; margemGrupo_Change
    // decides when.
    txtMargVendaGrupo->onChange([this] { margemGrupo_Change(txtMargVendaGrupo, txtMargemVendaPorc); });
    txtMargAtacadoGrupo->onChange([this] { margemGrupo_Change(txtMargAtacadoGrupo, txtPorcAtacado); });
    // The line's copy of the note number follows the note's. PreencheDetalhe reads the copy, so
    // loading or numbering a note is enough to point the grid at it.
    txtidMovimento->onChange([this] { txtidMovimento1->setText(txtidMovimento->Text()); });
    txtVendacDesconto->onChange(
        [this] { lblVendacDesconto->setCaption(formataNumero(valorDe(txtVendacDesconto->Text()), kMascaraMoedaMovimento)); });
    // Cutting the text raises the change once more, now with 20 characters, and the second pass
    // does nothing.
    lblFabricante->onChange([this] {
        if (lblFabricante->Text().size() > 20)
            lblFabricante->setText(lblFabricante->Text().left(20));
    });
    // Selects the whole quantity, so typing replaces it.
    txtQtde->onGotFocus([this] {
        txtQtde->setSelStart(0);
        txtQtde->setSelLength(int(txtQtde->Text().size()));
    });
    txtQtde->onLostFocus([this] {
        // What is no quantity stays as typed, every digit, for the save to refuse in words.
        txtQtde->setText(formataNoDominio(txtQtde->Text(), Grandezas::quantidade(QString()), mascaraDe(txtQtde)));
    });
}

// Prepares the window by kind of movement and then by mode: "N" starts a blank note, "E" loads the
// one whose id is in Key(0). TipoMovimento, Tipo and the key must therefore be set before the
// window loads.
void FrmMovimentaEstoque::Form_Load()
{
    Ampulheta ampulheta;
    // Keeps the purchase order lookup's condition as found, and Form_Activate puts it back each
    // time this window becomes active.
    m_condicaoPedido = gConsPedidoCompra ? gConsPedidoCompra->SqlWhere() : QString();
    m_tipoItem.clear();
    if (tipoMovimento() == "S") {
        lblFornecedor->setCaption(QStringLiteral("Motivo Saída"));
        for (forms::TextBox *c : {txtCustoBruto.get(), txtIPIPorc.get(), txtMargemVendaPorc.get(), txtValidade.get()}) {
            c->setBackColor(kCorBarraRolagem);
            c->setControlEnabled(false);
        }
        txtDescontoPorc->setControlVisible(false);
        txtDescontoPorc->setBackColor(kCorBarraRolagem);
        // For an issue, the code box that otherwise serves a supplier is tied to the reason
        // column.
        txtCodigo1->setTag(QStringLiteral("A(FL0000CodMotivo)B(EstoqueMov)"));
        txtProcura1->setTag(QStringLiteral("D(00O Motivo)"));
        txtTipo->setText(QStringLiteral("S"));
        cmdCompra->setControlVisible(false);
    }
    // Read once, because the edit branch below changes Tipo while it loads.
    const QString tipo = Tipo();
    if (tipo == "N") {
        setCaption(QStringLiteral("Saída de Material em Estoque"));
        cmdExcluir->setControlEnabled(false);
        cmdNovo->setControlEnabled(false);
        txtDataMovimento->setText(vb::formatDate(platform::os::clock().now(), QStringLiteral("dd/mm/yyyy")));
        txtBaixaMovimento->setText(QStringLiteral("N"));
    }
    if (tipo == "E") {
        setCaption(QStringLiteral("Edita Saída de Material em Estoque"));
        cmdExcluir->setControlEnabled(true);
        // Tipo is "S" while the note loads, which keeps cmdBusca1_Click and cmdBusca2_Click from
        // moving the focus as they resolve the codes. It goes back to "E" once the header is in.
        setTipo(QStringLiteral("S"));
        CarregaDados();
        // A failed load has already shown its error and unloaded the window, so nothing more may
        // be filled in.
        if (!isLoaded())
            return;
        setTipo(QStringLiteral("E"));
        // Must follow CarregaDados: the lines are selected by txtidMovimento1, which is filled
        // when the header sets txtidMovimento.
        PreencheDetalhe();
        txtProcura1->setControlEnabled(false);
    }
    m_tipoItem = QStringLiteral("N");
    LmMisc::CentraForm(this);
}

void FrmMovimentaEstoque::Form_Activate()
{
    if (gConsPedidoCompra)
        gConsPedidoCompra->setSqlWhere(m_condicaoPedido);
}

// Loads the header of the note in Key(0) and then runs the two lookups with the stored codes, so
// the names appear just as if the user had searched for them. A failure is shown and closes the
// window.
void FrmMovimentaEstoque::CarregaDados()
{
    try {
        data::Recordset rs(gConexao,
                           "Select idFornecedor, idMovimento, Tipo, NumDoc, DataEmissaoDoc, CondPagto, DataVencimento,"
                           " idVendedor, TotalMovimento, DataMovimento, BaixaMovimento, CodMotivo, GerouContasPagar"
                           " From EstoqueMov Where idMovimento = ?",
                           {numeroChave(Key(0))});
        // A missing note is raised as an error, so it takes the same way out as a failed query.
        if (rs.EOF_())
            throw vb::Error(3021, QStringLiteral("Não há registro atual."));
        txtidMovimento->setText(rs("idMovimento").text());
        txtNDoc->setText(rs("NumDoc").text());
        txtDataMovimento->setText(vb::Format(rs("DataMovimento"), QStringLiteral("DD/MM/YYYY")));
        txtCodigo1->setText(rs("CodMotivo").text());
        txtCodigo2->setText(rs("idVendedor").text());
        txtTipo->setText(rs("Tipo").text());
        txtBaixaMovimento->setText(rs("BaixaMovimento").text());
        // Kept in locals because writing a code into a search box makes that box's change handler
        // empty the hidden code. The lookup started next fills code and name again from the search
        // text.
        const QString motivo = rs("CodMotivo").text();
        const QString vendedor = rs("idVendedor").text();
        txtProcura1->setText(motivo);
        cmdBusca1_Click();
        txtProcura2->setText(vendedor);
        cmdBusca2_Click();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}

// ---- the grid -----------------------------------------------------------------------------------

QString FrmMovimentaEstoque::celula(int col, int row)
{
    return compra::celula(GridMovi, col, row);
}

void FrmMovimentaEstoque::escreveCelula(int col, int row, const QString &texto)
{
    compra::escreveCelula(GridMovi, col, row, texto);
}

// Writes the stored lines of the note from row 1, newest line first. Errors are shown here and not
// passed on, so callers carry on with whatever rows were written.
void FrmMovimentaEstoque::PreencheDetalhe()
{
    try {
        data::Recordset rs(
            gConexao,
            "Select M.idMovimentoItem, M.idItemProduto, P.Descricao as Produto, M.Qtde, M.CustoBruto,"
            " M.Qtde * M.CustoBruto as Total, M.IPIPorcentagem, M.MargemVendaPorc, M.DescontoPorc, M.PorcAtacado,"
            " M.MargemAtacado, M.VENDAATACADO, M.AtualizaPrecos, I.Barra,"
            " (Select U.MedidaFracao From Unidade U Where U.idUnidade = I.idUnidade) as MedidaFracao"
            " From EstoqueMovDetalhe M Join ProdutoEstoque I On M.idItemProduto = I.idItemProduto"
            " Left Join Produto P On I.idProduto = P.idProduto"
            " Where M.idMovimento = ? Order By M.idMovimentoItem Desc",
            {numeroChave(txtidMovimento1->Text())});
        // The grid grows to every line, with a free row after the last.
        if (GridMovi->MaxRows() < rs.RecordCount() + 1)
            GridMovi->setMaxRows(rs.RecordCount() + 1);
        int row = 1;
        for (; !rs.EOF_(); rs.MoveNext(), ++row) {
            // A row that still has a key is left as it is and its line is skipped, so a refill
            // must be preceded by LimpaGrid, as in atualizaTela.
            if (!celula(ColChave, row).trimmed().isEmpty())
                continue;
            escreveCelula(ColChave, row, rs("idMovimentoItem").text());
            escreveCelula(ColBarra, row, rs("Barra").text());
            escreveCelula(ColDescricao, row, rs("Produto").text());
            // Items whose unit admits fractions show three decimals, as in 2.500; for others the
            // zeros after the decimal mark are dropped, so 12.000 shows as 12.
            escreveCelula(ColQtde, row,
                          rs("MedidaFracao").text() == "S" ? vb::Format(rs("Qtde"), kMascaraEstoque)
                                                           : textoSimples(rs("Qtde")));
            const char *const colunas[] = {"CustoBruto",   "Total",       "IPIPorcentagem", "MargemVendaPorc",
                                           "DescontoPorc", "PorcAtacado", "MargemAtacado",  "VENDAATACADO"};
            // The field is picked by position: column 8, ColMargem, takes entry 3,
            // MargemVendaPorc.
            for (int c = ColCusto; c <= ColValorAtacado; ++c)
                escreveCelula(c, row, vb::Format(rs(colunas[c - ColCusto]), kMascaraMoedaMovimento));
            escreveCelula(ColAtualiza, row, rs("AtualizaPrecos").text() == "S" ? "1" : "0");
        }
        // Leaves the first row after the lines as the grid's current row.
        GridMovi->setRow(row);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Preenchendo Detalhe)");
    }
}

void FrmMovimentaEstoque::LimpaGrid()
{
    // With column and row at -1 the action covers the whole grid. The number of rows stays as
    // PreencheDetalhe enlarged it.
    GridMovi->setCol(-1);
    GridMovi->setRow(-1);
    GridMovi->setAction(forms::Spread::ActionClearText);
}

// A click on a stored line loads it for alteration; a click on an empty row prepares a new line.
// The header row is ignored. The key in column 1 tells the cases apart.
void FrmMovimentaEstoque::GridMovi_Click(int Col, int Row)
{
    Q_UNUSED(Col);
    GridMovi->setRow(Row);
    if (Row < 1)
        return;
    const QString chave = celula(ColChave, Row).trimmed();
    GridMovi->setRow(Row);
    if (chave.isEmpty()) {
        // No key means a free row: the next save inserts a line, the product box is open, and
        // there is nothing to delete.
        m_tipoItem = QStringLiteral("N");
        LimpaCamposItem();
        cmdNovo->setControlEnabled(false);
        cmdExcluir->setControlEnabled(false);
        txtProcura->setControlEnabled(true);
        focaSePuder(txtProcura);
        return;
    }
    try {
        m_tipoItem = QStringLiteral("A");
        cmdNovo->setControlEnabled(true);
        cmdExcluir->setControlEnabled(true);
        // Emptying the search box also empties txtCodigo, whose handler wipes the boxes of the
        // item shown before.
        txtProcura->setText(QString());
        // The line's own item, by id: a bar code may be shared or missing.
        data::Recordset linha(gConexao, "Select idItemProduto From EstoqueMovDetalhe Where idMovimentoItem = ?",
                              {numeroChave(chave)});
        // Stays empty when the line or its item no longer exists; preencheItem then just clears
        // its targets.
        QStringList colunas;
        if (!linha.EOF_()) {
            data::Recordset item(gConexao, kColunasItem, {numeroChave(linha("idItemProduto").text())});
            if (!item.EOF_())
                for (int i = 0; i < 21; ++i)
                    colunas << item.value(i).text();
        }
        preencheItem(colunas);
        finalizaProcura();
        // The order matters from here on. preencheItem clears the quantity through
        // txtCodigo_Change and brings the item's current cost and rates, so the line's own values
        // are written over them afterwards, and the last RecalculaPrecos derives the margins and
        // prices from the line's figures.
        txtQtde->setText(celula(ColQtde, Row));
        txtCustoBruto->setText(celula(ColCusto, Row));
        // This id is what gravaNota updates and cmdExcluir_Click deletes.
        txtidMovimentoDetalhe->setText(chave);
        txtIPIPorc->setText(celula(ColIPI, Row));
        txtMargemVendaPorc->setText(celula(ColMargem, Row));
        txtDescontoPorc->setText(celula(ColDesconto, Row));
        txtPorcAtacado->setText(celula(ColPorcAtacado, Row));
        txtMargemAtacado->setText(celula(ColMargAtacado, Row));
        txtvalorAtacado->setText(celula(ColValorAtacado, Row));
        GridMovi->setRow(Row);
        // A stored line keeps its product; only a new line opens the search box again.
        txtProcura->setControlEnabled(false);
        RecalculaPrecos();
        focaSePuder(txtQtde);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
}

// Clears the entry boxes for the next line. Emptying the search box takes the product's boxes with
// it through the change handlers, but those leave the line id and item id alone. Both are cleared
// here, or a later save could pick up the previous item.
void FrmMovimentaEstoque::LimpaCamposItem()
{
    txtProcura->setText(QString());
    txtQtde->setText(QString());
    txtidMovimentoDetalhe->setText(QString());
    txtGerarEtiqueta->setText(QString());
    txtidItemProduto->setText(QString());
}

void FrmMovimentaEstoque::focaSePuder(forms::Control *controle)
{
    compra::focaSePuder(this, controle);
}

// ---- reason, employee and product -----------------------------------------------------------------

void FrmMovimentaEstoque::cmdBusca1_Click()
{
    // The focus moves on to the employee when the lookup reports success, except while Form_Load
    // has Tipo at "S".
    if (procuraNaConsulta(gConsMotivoSaida, {txtCodigo1.get(), txtNome1.get()}, txtProcura1->Text(),
                          Caption() + "(Pesquisando o Motivo da Saída)") &&
        m_tipo != "S")
        focaSePuder(txtProcura2);
}

void FrmMovimentaEstoque::cmdBusca2_Click()
{
    if (procuraNaConsulta(gConsVendedor, {txtCodigo2.get(), txtNome2.get()}, txtProcura2->Text(),
                          Caption() + "(Pesquisando o Vendedor)") &&
        m_tipo != "S")
        focaSePuder(txtProcura);
}

// Looks up the typed product and fills the line's boxes. The reason must be chosen first; without
// one the user is sent back to it and the product text is dropped.
void FrmMovimentaEstoque::cmdBusca_Click()
{
    try {
        Ampulheta ampulheta;
        if (txtCodigo1->Text().trimmed().isEmpty()) {
            forms::MsgBox(QStringLiteral("Informe o Motivo da Saída"), forms::vbInformation);
            focaSePuder(txtProcura1);
            txtProcura->setText(QString());
            return;
        }
        const QString texto = txtProcura->Text().trimmed();
        // The text is the code already found, so there is nothing to search for and the focus just
        // moves on. The stored values in the boxes are not overwritten by a second lookup.
        if (!texto.isEmpty() && texto == txtCodigo->Text().trimmed()) {
            forms::SendKeys(QStringLiteral("{TAB}"));
            return;
        }
        if (!gConsProdutoMovSaida) {
            forms::MsgBox(AvisoConsultaPendente(), forms::vbInformation);
            return;
        }
        QString procura = txtProcura->Text();
        // The targets stand in the order of the lookup's columns, the same order as in
        // kColunasItem and preencheItem.
        gConsProdutoMovSaida->Procura(
            {txtCodigo.get(),        txtNome.get(),           txtUnidEmbalagem.get(),    txtCustoBruto.get(),
             txtVendaAtual.get(),    txtEstoAtual.get(),      txtEstoMinimo.get(),       txtGerarEtiqueta.get(),
             lblGrupo.get(),         lblFabricante.get(),     txtMargemVendaPorc.get(),  txtDescontoPorc.get(),
             txtIPIPorc.get(),       txtPorcAtacado.get(),    txtMargemAtacado.get(),    txtUnidade.get(),
             txtAtualizaGrupo.get(), txtMargVendaGrupo.get(), txtMargAtacadoGrupo.get(), txtidItemProduto.get(),
             txtTipoEstoque.get()},
            procura);
        focaSePuder(txtQtde);
        // Brings the item just found to the same state as one loaded from the grid: prices
        // derived, masks applied, validity proposed.
        finalizaProcura();
        focaSePuder(txtQtde);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
}

// Fills the boxes from a row of kColunasItem by position. The clearing pass comes first because a
// short or empty list leaves the remaining targets untouched, and they would otherwise keep the
// former item's values.
void FrmMovimentaEstoque::preencheItem(const QStringList &colunas)
{
    forms::Control *const alvos[] = {
        txtCodigo.get(),        txtNome.get(),           txtUnidEmbalagem.get(),    txtCustoBruto.get(),
        txtVendaAtual.get(),    txtEstoAtual.get(),      txtEstoMinimo.get(),       txtGerarEtiqueta.get(),
        lblGrupo.get(),         lblFabricante.get(),     txtMargemVendaPorc.get(),  txtDescontoPorc.get(),
        txtIPIPorc.get(),       txtPorcAtacado.get(),    txtMargemAtacado.get(),    txtUnidade.get(),
        txtAtualizaGrupo.get(), txtMargVendaGrupo.get(), txtMargAtacadoGrupo.get(), txtidItemProduto.get(),
        txtTipoEstoque.get()};
    const auto escreve = escreveAlvo;
    // As the lookup does: every target emptied, then filled column by column.
    for (forms::Control *c : alvos)
        escreve(c, QString());
    // Column order matters as well as count: the group's switch is written before the group's two
    // rates, because margemGrupo_Change tests it when each rate arrives. Entries past the 21
    // targets are ignored.
    for (int k = 0; k < colunas.size() && k < 21; ++k)
        escreve(alvos[k], colunas[k]);
}

void FrmMovimentaEstoque::finalizaProcura()
{
    // An item without units per package counts as one unit; RecalculaPrecos stops with a message
    // when the number is zero.
    if (txtUnidEmbalagem->Text().isEmpty())
        txtUnidEmbalagem->setText(QStringLiteral("1"));
    RecalculaPrecos();
    for (forms::TextBox *c : {txtCustoBruto.get(), txtDescontoPorc.get(), txtVendaAtual.get()})
        c->setText(formataTexto(c->Text(), kMascaraMoedaMovimento));
    for (forms::TextBox *c : {txtEstoAtual.get(), txtEstoMinimo.get()})
        c->setText(formataTexto(c->Text(), kMascaraEstoque));
    // Proposes a validity 365 days ahead, counted in days and not as a calendar year: 01/03/2025
    // gives 01/03/2026, but 01/03/2023 gives 29/02/2024.
    txtValidade->setText(vb::formatDate(platform::os::clock().now().addDays(365), QStringLiteral("dd/mm/yyyy")));
}

// Derives the price block from the cost, the two margin percentages, the units per package and the
// discount. Each result is written to its box and the next step reads it from there, so the order
// of the steps is fixed: margins, unit prices, discount, then the masks of the percentages.
void FrmMovimentaEstoque::RecalculaPrecos()
{
    for (forms::TextBox *c : {txtValorMagem.get(), txtvalorAtacado.get()})
        if (c->Text().trimmed().isEmpty())
            c->setText(QStringLiteral("0"));
    const Decimal custo = valorDe(txtCustoBruto->Text());
    poeValor(txtValorMagem, PrecoEmbalagem::margemDaPorcentagem(custo, valorDe(txtMargemVendaPorc->Text())),
             mascaraDe(txtValorMagem));
    poeValor(txtMargemAtacado, PrecoEmbalagem::margemDaPorcentagem(custo, valorDe(txtPorcAtacado->Text())),
             mascaraDe(txtMargemAtacado));
    const Decimal unidades = valorDe(txtUnidEmbalagem->Text());
    // Unit prices cannot be worked out for zero units. The margins above have already been renewed
    // at this point, while the prices and the discount keep what they had.
    if (unidades.sign() == 0) {
        forms::MsgBox(QStringLiteral("Unidade por Embalagem dever ser pelo menos ,001"), forms::vbInformation);
        return;
    }
    // Uses the margin as its box shows it, after the mask, so the price agrees with the figures on
    // screen. The sale price below is worked out in the same way from its own margin.
    poeValor(txtvalorAtacado, PrecoEmbalagem::precoUnidade(custo, valorDe(txtMargemAtacado->Text()), unidades),
             QStringLiteral("#########0.00"));
    poeValor(txtVendaAtual, PrecoEmbalagem::precoUnidade(custo, valorDe(txtValorMagem->Text()), unidades),
             kMascaraMoedaMovimento);
    const Decimal desconto = valorDe(txtDescontoPorc->Text());
    if (desconto.sign() > 0) {
        // The discount is taken on the price as displayed, and the subtraction uses the displayed
        // discount too: a price of 10.00 with a discount value of 0.500 leaves 9.500.
        const Decimal vendaMostrada = valorDe(txtVendaAtual->Text());
        poeValor(txtValorDesconto, PrecoEmbalagem::valorDesconto(vendaMostrada, desconto), kMascaraMil);
        txtVendacDesconto->setText(textoRegional(vendaMostrada - valorDe(txtValorDesconto->Text())));
    } else {
        // Without a discount both boxes hold 0, so a discounted price of 0 means that there is no
        // discount, not that the item is free.
        txtValorDesconto->setText(QStringLiteral("0"));
        txtVendacDesconto->setText(QStringLiteral("0"));
    }
    txtVendacDesconto->setText(formataTexto(txtVendacDesconto->Text(), kMascaraMil));
    for (forms::TextBox *c : {txtDescontoPorc.get(), txtPorcAtacado.get(), txtIPIPorc.get(), txtMargemVendaPorc.get()})
        normaliza(c);
}

// ---- change handlers ----------------------------------------------------------------------------

void FrmMovimentaEstoque::txtCodigo_Change()
{
    // A code that arrives is copied to the search box; the two are then equal and that box's
    // handler stops. An emptied code means the product is gone, and the rest of the method clears
    // what belonged to it, the quantity included.
    if (!txtCodigo->Text().isEmpty()) {
        txtProcura->setText(txtCodigo->Text());
        return;
    }
    lblProduto->setCaption(QString());
    lblGrupo->setCaption(QString());
    lblVendacDesconto->setCaption(QString());
    for (forms::TextBox *c : {txtNome.get(),
                              txtCustoBruto.get(),
                              txtDescontoPorc.get(),
                              txtVendaAtual.get(),
                              txtEstoAtual.get(),
                              txtEstoMinimo.get(),
                              txtGerarEtiqueta.get(),
                              lblFabricante.get(),
                              txtUnidEmbalagem.get(),
                              txtQtde.get(),
                              txtIPIPorc.get(),
                              txtValorMagem.get(),
                              txtMargemVendaPorc.get(),
                              txtValidade.get(),
                              txtvalorAtacado.get(),
                              txtPorcAtacado.get(),
                              txtMargemAtacado.get(),
                              txtMargVendaGrupo.get(),
                              txtMargAtacadoGrupo.get(),
                              txtAtualizaGrupo.get(),
                              txtTipoEstoque.get()})
        c->setText(QString());
}

// Gives the quantity box the mask of the item's unit: three decimals when the unit's MedidaFracao
// is "S", whole numbers otherwise. Part A keeps the column Qtde in both tags, since gravaNota
// reads the column name from it. An empty unit leaves the tag as it was.
void FrmMovimentaEstoque::txtUnidade_Change()
{
    const QString unidade = txtUnidade->Text();
    if (unidade.isEmpty())
        return;
    txtQtde->setTag(unidade == "S"
                        ? QStringLiteral("C(NU018#########0.000)A(FL0000Qtde)B(EstoqueMovDetalhe) D(00A Quantidade)")
                        : QStringLiteral("C(IN018#############)A(FL0000Qtde)B(EstoqueMovDetalhe) D(00A Quantidade)"));
}

// Puts the group's rate over the item's own when the group's switch is "S". It works during
// preencheItem because the item's rate and the switch come earlier in the column order than the
// group's rates.
void FrmMovimentaEstoque::margemGrupo_Change(forms::TextBox *grupo, forms::TextBox *alvo)
{
    // Only lines searched before the note's first save take the group's rates.
    if (m_tipo == "N" && txtAtualizaGrupo->Text() == "S")
        alvo->setText(grupo->Text());
}

void FrmMovimentaEstoque::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    // A key past the box's length is refused in words, never dropped unsaid.
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii, LmFMT::RecusaEAvisa);
    if (KeyAscii != forms::vbKeyReturn)
        return;
    // Enter is consumed. In the three search boxes it starts their lookup; elsewhere it becomes
    // Tab and follows the order set in createControls.
    KeyAscii = 0;
    if (ativo == txtProcura1.get())
        cmdBusca1_Click();
    else if (ativo == txtProcura.get())
        cmdBusca_Click();
    else if (ativo == txtProcura2.get())
        cmdBusca2_Click();
    else
        forms::SendKeys(QStringLiteral("{TAB}"));
}

// ---- new line, save, delete -----------------------------------------------------------------------

void FrmMovimentaEstoque::cmdNovo_Click()
{
    LimpaCamposItem();
    // Leaves the new-note mode, so lines entered from now on go to the note already open and no
    // longer take the group's rates.
    setTipo(QStringLiteral("ES"));
    m_tipoItem = QStringLiteral("N");
    cmdNovo->setControlEnabled(false);
    cmdExcluir->setControlEnabled(false);
    txtProcura->setControlEnabled(true);
    focaSePuder(txtProcura);
}

// Brings the window back to a blank new line after a save. The grid is cleared before it is
// filled, because PreencheDetalhe skips rows that still hold a key.
void FrmMovimentaEstoque::atualizaTela()
{
    LimpaCamposItem();
    LimpaGrid();
    PreencheDetalhe();
    txtProcura->setControlEnabled(true);
    m_tipoItem = QStringLiteral("N");
    txtBaixaMovimento->setText(QStringLiteral("N"));
    focaSePuder(txtProcura);
}

// Checks the line first and then writes note, line and stock through gravaComTentativas. The
// checks end at the first refusal with nothing written; after a successful save the window is
// ready for the next line.
void FrmMovimentaEstoque::cmdSalvar_Click()
{
    if (txtQtde->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Quantidade Saída Obrigatória "), forms::vbInformation);
        focaSePuder(txtQtde);
        return;
    }
    // A line moves an item's stock: without one there is nothing to move.
    if (txtidItemProduto->Text().trimmed().isEmpty()) {
        forms::MsgBox(QStringLiteral("PRODUTO é de preenchimento obrigatório!!!"), forms::vbInformation);
        focaSePuder(txtProcura);
        return;
    }
    // What no column of the line takes is refused in words, naming its box, before anything is written.
    for (const auto &[caixa, dominio] : numerosDaLinha())
        if (recusaCaixa(this, caixa, dominio))
            return;
    // The document number is typed text of the note's own statement.
    if (LmDAO::RecusaCampo(txtNDoc, QStringLiteral("EstoqueMov"), QStringLiteral("NumDoc")))
        return;
    Ampulheta ampulheta;
    // Fixed before the attempts, so a repeated attempt inserts or updates exactly as the first one
    // did.
    const bool linhaNova = m_tipoItem == "N";
    // gravaNota writes new ids into these boxes as it goes, so their values are kept for a failed
    // attempt. Without that, a second attempt would find a note number, take the note for a stored
    // one and update a row that was not kept.
    const QString tipo = m_tipo, nota = txtidMovimento->Text(), linha = txtidMovimentoDetalhe->Text();
    const bool gravou = gravaComTentativas(
        [&] {
            gravaNota(linhaNova);
            return true;
        },
        [&] {
            // Nothing stored: the window shows what it showed before.
            setTipo(tipo);
            txtidMovimento->setText(nota);
            txtidMovimentoDetalhe->setText(linha);
        },
        [&](const std::exception &e) {
            forms::MsgBox(ErroGravacao + QString::number(vb::errorNumber(e)));
        });
    if (!gravou)
        return;
    // Changed only after a successful save: from here on the note counts as stored.
    setTipo(QStringLiteral("ES"));
    atualizaTela();
}

// Writes the header, then the line, then the stock movement. It throws on failure and does not
// restore the window; that is left to the caller.
void FrmMovimentaEstoque::gravaNota(bool linhaNova)
{
    // A note already numbered is a stored one, whatever its lookup did to Tipo.
    const bool notaNova = Tipo().startsWith("N") && txtidMovimento->Text().trimmed().isEmpty();
    // A blank code is bound as null and not as zero, so the note simply has no reason or no
    // employee.
    const QVariant motivo = txtCodigo1->Text().trimmed().isEmpty() ? QVariant() : numeroChave(txtCodigo1->Text());
    const QVariant vendedor = txtCodigo2->Text().trimmed().isEmpty() ? QVariant() : numeroChave(txtCodigo2->Text());
    if (notaNova) {
        // The number goes into the box before the insert, because the statement, the line below
        // and txtidMovimento1 all take it from there.
        txtidMovimento->setText(
            QString::number(vENDAS::BuscaProximoCodigo(QStringLiteral("idMovimento"), QStringLiteral("EstoqueMov"))));
        gConexao.Execute("Insert Into EstoqueMov (idMovimento, NumDoc, DataMovimento, CodMotivo, idVendedor, Tipo,"
                         " BaixaMovimento) Values (" +
                             LmFMT::ConverteSQL(txtidMovimento->Text(), "FL") + ", " +
                             LmFMT::ConverteSQL(txtNDoc->Text(), "CH") + ", " +
                             LmFMT::ConverteSQL(txtDataMovimento->Text(), "DT") + ", ?, ?, " +
                             LmFMT::ConverteSQL(txtTipo->Text(), "CH") + ", " +
                             LmFMT::ConverteSQL(txtBaixaMovimento->Text(), "CH") + ")",
                         {motivo, vendedor});
    } else {
        // The placeholders are bound by position: reason, employee, then the note's id for the
        // Where.
        gConexao.Execute("Update EstoqueMov Set NumDoc = " + LmFMT::ConverteSQL(txtNDoc->Text(), "CH") +
                             ", DataMovimento = " + LmFMT::ConverteSQL(txtDataMovimento->Text(), "DT") +
                             ", CodMotivo = ?, idVendedor = ?, Tipo = " + LmFMT::ConverteSQL(txtTipo->Text(), "CH") +
                             ", BaixaMovimento = " + LmFMT::ConverteSQL(txtBaixaMovimento->Text(), "CH") +
                             " Where idMovimento = ?",
                         {motivo, vendedor, numeroChave(txtidMovimento->Text())});
    }
    // Each number as its column keeps it (the quantity in thousandths, the
    // money and rates in hundredths), through the line writer's ranges.
    std::vector<Grandezas::Numero> numeros;
    for (const auto &[caixa, dominio] : numerosDaLinha()) {
        // The column comes from the box's tag: "FL0000Qtde" without its first six characters is
        // Qtde.
        const QString coluna = LmMisc::LeTag("A", caixa->object()).mid(6);
        numeros.emplace_back(coluna,
                             dominio.casas() == 3 ? dominio.quantidade(caixa->Text()).decimal()
                                                  : dominio.valor(caixa->Text()).decimal(),
                             dominio.campo());
    }
    // Stays zero for a new line, so the stock then falls by the full new quantity.
    Decimal anterior;
    if (!linhaNova) {
        // The quantity the stock gave out for this line, as stored, not as the grid shows it.
        data::Recordset rs(gConexao, "Select Qtde From EstoqueMovDetalhe Where idMovimentoItem = ?",
                           {numeroChave(txtidMovimentoDetalhe->Text())});
        // A line that no longer exists cannot be altered; the error stops the attempt before the
        // stock is touched.
        if (rs.EOF_())
            throw vb::Error(3021, QStringLiteral("Não há registro atual."));
        anterior = rs("Qtde").isNull() ? Decimal() : rs("Qtde").toDecimal();
    }
    // An empty line id asks for a new line, and the id returned is then kept in the box. For an
    // altered line the box already holds it.
    const qint32 id =
        gravaLinhaNota(linhaNova ? QString() : txtidMovimentoDetalhe->Text(), numeroChave(txtidMovimento->Text()),
                       numeroChave(txtidItemProduto->Text()), numeros,
                       {{QStringLiteral("Validade"), LmFMT::ConverteSQL(txtValidade->Text(), "DT")}});
    if (linhaNova)
        txtidMovimentoDetalhe->setText(QString::number(id));
    // The stock moves by the quantity as the line stores it.
    txtQtde->setText(textoRegional(numeros.front().valor));
    // Must come after the quantity box has been rewritten above, because the new quantity is read
    // from that box.
    AjustaEstoqueSaidaItem(QStringLiteral("A"), anterior);
}

// The same list serves the checks in cmdSalvar_Click and the writing in gravaNota, so a box is
// stored under the range it was checked against. The quantity has to stay first, since gravaNota
// takes the front entry as the amount that moves the stock.
std::vector<std::pair<forms::TextBox *, Grandezas::Dominio>> FrmMovimentaEstoque::numerosDaLinha()
{
    // The quantity first; the price block as the item gave it or the user changed it.
    return {
        {txtQtde.get(), Grandezas::quantidade(QStringLiteral("a Quantidade"))},
        {txtCustoBruto.get(), Grandezas::preco(QStringLiteral("o Preço Compra"))},
        {txtMargemVendaPorc.get(), Grandezas::margem(QStringLiteral("a % Margem Venda"))},
        {txtValorMagem.get(), Grandezas::margem(QStringLiteral("o Valor Margem Venda"))},
        {txtVendaAtual.get(), Grandezas::preco(QStringLiteral("a Venda Atual"))},
        {txtPorcAtacado.get(), Grandezas::margem(QStringLiteral("a % Margem Atacado"))},
        {txtMargemAtacado.get(), Grandezas::margem(QStringLiteral("o Valor Margem Atac"))},
        {txtvalorAtacado.get(), Grandezas::preco(QStringLiteral("o Valor Atacado"))},
        {txtDescontoPorc.get(), Grandezas::aliquota(QStringLiteral("o % Desc Venda"))},
        {txtIPIPorc.get(), Grandezas::aliquota(QStringLiteral("a Alíq. IPI"))},
        {txtValorDesconto.get(), Grandezas::preco(QStringLiteral("o Valor do Desconto"))},
        {txtVendacDesconto.get(), Grandezas::precoMilesimos(QStringLiteral("a Venda com Desc."))},
    };
}

// Takes the new quantity out of stock and gives the former one back in a single update. With 20 in
// stock, a line altered from 5 to 8 leaves 20 - 8 + 5 = 17; deleting a line of 5 takes out 0 and
// returns 5.
void FrmMovimentaEstoque::AjustaEstoqueSaidaItem(const QString &operacao, const Decimal &anterior)
{
    if (txtidItemProduto->Text().trimmed().isEmpty())
        return;
    // A deletion takes nothing out, so the box is set to 0. This overwrites what the user sees,
    // which is why cmdExcluir_Click keeps the old text.
    if (operacao == "E")
        txtQtde->setText(QStringLiteral("0"));
    // Relative to what is stored, by the line's item; an item without stock starts at 0.
    gConexao.Execute("Update ProdutoEstoque Set EstoqueAtual = Coalesce(EstoqueAtual, 0) - " +
                         literal(valorDe(txtQtde->Text())) + " + " + literal(anterior) + " Where idItemProduto = ?",
                     {numeroChave(txtidItemProduto->Text())});
}

// Deletes the chosen line after a confirmation and returns its quantity to stock. The note's
// header stays even when its last line goes; Form_QueryUnload removes it on closing.
void FrmMovimentaEstoque::cmdExcluir_Click()
{
    if (txtidMovimentoDetalhe->Text().trimmed().isEmpty())
        return;
    if (forms::MsgBox(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                      forms::vbYesNo + forms::vbQuestion, Caption()) != forms::vbYes)
        return;
    Ampulheta ampulheta;
    // Both boxes are overwritten during the attempt and are put back if it fails.
    const QString qtde = txtQtde->Text(), item = txtidItemProduto->Text();
    const bool gravou = gravaComTentativas(
        [&] {
            // The line as stored gives its item and the quantity back.
            data::Recordset rs(gConexao, "Select idItemProduto, Qtde From EstoqueMovDetalhe Where idMovimentoItem = ?",
                               {numeroChave(txtidMovimentoDetalhe->Text())});
            if (rs.EOF_())
                throw vb::Error(3021, QStringLiteral("Não há registro atual."));
            // The item id is taken from the stored line, so the quantity returns to the item it
            // was taken from. Item and quantity have to be read before the delete, as afterwards
            // there is no row to ask.
            txtidItemProduto->setText(rs("idItemProduto").text());
            const Decimal anterior = rs("Qtde").isNull() ? Decimal() : rs("Qtde").toDecimal();
            gConexao.Execute("Delete From EstoqueMovDetalhe Where idMovimentoItem = ?",
                             {numeroChave(txtidMovimentoDetalhe->Text())});
            AjustaEstoqueSaidaItem(QStringLiteral("E"), anterior);
            return true;
        },
        [&] {
            txtQtde->setText(qtde);
            txtidItemProduto->setText(item);
        },
        [&](const std::exception &e) {
            LmError::MostraErro(e, QString(), Caption() + "(Excluindo Item da Saída)");
        });
    if (!gravou)
        return;
    // The grid is cleared and read again, which closes the gap left by the line, and the window
    // returns to a new line with the product box open.
    LimpaCamposItem();
    LimpaGrid();
    PreencheDetalhe();
    cmdExcluir->setControlEnabled(false);
    txtProcura->setControlEnabled(true);
    focaSePuder(txtProcura);
    cmdNovo->setControlEnabled(false);
    m_tipoItem = QStringLiteral("N");
}

// ---- posting, print, close ------------------------------------------------------------------------

void FrmMovimentaEstoque::cmdAtualizarEstoque_Click()
{
    if (forms::MsgBox(QStringLiteral("Deseja atualizar o estoque e fechar a janela?"),
                      forms::vbYesNo + forms::vbQuestion, Caption()) != forms::vbYes)
        return;
    try {
        // Every line saved has already taken its quantity out of stock: the
        // posting only marks the note.
        if (!txtidMovimento->Text().trimmed().isEmpty()) {
            gConexao.Execute("Update EstoqueMov Set BaixaMovimento = 'S' Where idMovimento = ?",
                             {numeroChave(txtidMovimento->Text())});
            setTipo(QStringLiteral("ES"));
        }
        // Closing runs Form_QueryUnload, so a note that was marked but has no lines is still
        // deleted. The window also closes when no note was ever saved.
        Unload();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Atualizando Estoque 2)");
    }
}

// Reads the lines of the saved note for the report. True means that rs holds at least one row;
// otherwise rs is reset and the user has already seen a message.
bool FrmMovimentaEstoque::BuscaDadosRelatorio(std::optional<data::Recordset> &rs)
{
    try {
        // Employee, unit and reason are fetched by subqueries and the product by a left join, so a
        // missing one leaves its column empty and does not drop the line. Lines come in ascending
        // id order, the reverse of the grid.
        rs.emplace(
            gConexao,
            QStringLiteral("Select M.idMovimento, P.Barra, M.DataMovimento,"
                           " (Select V.Vendedor From Vendedor V Where V.idVendedor = M.idVendedor) as Vendedor,"
                           " (Select U.QTDecimal From Unidade U Where U.idUnidade = P.idUnidade) as QTDecimal,"
                           " (Select S.Motivo From MotivoSaida S Where S.CodMotivo = M.CodMotivo) as MotivoSaida,"
                           " M.idMovimento as idMovimento1, M.Tipo, M.NumDoc, D.Descricao, I.Qtde"
                           " From EstoqueMov M Join EstoqueMovDetalhe I On I.idMovimento = M.idMovimento"
                           " Join ProdutoEstoque P On P.idItemProduto = I.idItemProduto"
                           " Left Join Produto D On D.idProduto = P.idProduto"
                           " Where M.idMovimento = ? Order By I.IDMOVIMENTOITEM"),
            QVariantList{numeroChave(txtidMovimento->Text())});
        if (rs->EOF_()) {
            rs.reset();
            forms::MsgBox(QStringLiteral("Consulta Inexistente "), forms::vbInformation);
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        rs.reset();
        forms::MsgBox(QStringLiteral("Erro ao buscar os dados do relatório: ") + QString::number(vb::errorNumber(e)));
        return false;
    }
}

void FrmMovimentaEstoque::cmdImprimir_Click()
{
    // A note without a number has nothing stored, and the report reads from the database, not from
    // the boxes.
    if (txtidMovimento->Text().isEmpty())
        return;
    Relatorio::Pedido pedido;
    pedido.arquivo = QStringLiteral("RelEstoqueSaiManual.rpt");
    pedido.dados = [this]() -> Relatorio::Dados {
        std::optional<data::Recordset> rs;
        if (!BuscaDadosRelatorio(rs))
            return std::nullopt;
        return platform::report::ReportData::fromRecordset(*rs);
    };
    pedido.formulas = [] {
        // Each value carries its own single quotes, so the report formula receives a string
        // literal.
        return std::vector<Relatorio::Formula>{{"{@NomeRel}", QStringLiteral("'SAÍDA DE MATERIAIS '")},
                                               {"{@cliente}", "'" + gNomeEstabelecimento + "'"}};
    };
    pedido.rotuloErro = QStringLiteral("FrmMovimentaEstoque(Imprimindo)");
    Relatorio::Imprime(pedido);
}

// Counts in the database, so the answer does not depend on what the grid shows. It throws if the
// query fails; the caller catches that.
bool FrmMovimentaEstoque::temLinhas()
{
    data::Recordset rs(gConexao, "Select Count(*) From EstoqueMovDetalhe Where idMovimento = ?",
                       {numeroChave(txtidMovimento->Text())});
    return rs.value(0).toLong() > 0;
}

// Removes the note's header on closing when no lines remain, so that no empty note stays behind.
// Cancel is left untouched, so a failed delete is reported but does not keep the window open.
void FrmMovimentaEstoque::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(Cancel);
    Q_UNUSED(UnloadMode);
    // No number means that no header was stored, or that loading it failed, so there is nothing to
    // remove.
    if (txtidMovimento->Text().trimmed().isEmpty())
        return;
    try {
        // The database says whether lines remain, not the grid.
        if (!temLinhas()) {
            gConexao.Execute("Delete From EstoqueMov Where idMovimento = ?", {numeroChave(txtidMovimento->Text())});
            setTipo(QStringLiteral("ES"));
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Excluindo Movimentação)");
    }
}
