/*
 * Edits one supplier purchase order: its heading, supplier and status, plus its lines, listed in a
 * grid and changed one at a time through a set of boxes. Hidden boxes hold the ids, and chained
 * change handlers keep supplier, product and unit in step with the visible boxes, so the order in
 * which boxes are filled matters. A save writes heading, line and totals in one transaction, then
 * reloads the grid from the database. The hidden line id and m_tipoItem together tell a new line
 * from a stored one. Closing the window removes an order left without lines.
 */
#include "main/stock/FrmCompraForn.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/vENDAS.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/stock/ApoioTela.h"
#include "main/stock/ValoresCompra.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/Services.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

using namespace compra;

namespace {

// In VB notation the comma groups thousands and the point marks the decimals: at least one whole
// digit and exactly two decimals, so a half shows as zero and fifty hundredths.
const QString kMascaraMoeda = QStringLiteral("#,###,###,##0.00");
// Both the starting number of rows and the step by which LocalizaItemGrid enlarges a full grid.
const int kLinhasGrade = 500;
// Must agree with the column enum below and with the heading and width arrays in createControls,
// which are read up to this count.
const int kColunasGrade = 7;

// Grid columns.
enum { ColPedidoChave = 1, ColPedidoBarra = 2, ColPedidoItem = 3, ColPedidoDescricao = 4, ColPedidoQtde = 5, ColPedidoValor = 6, ColPedidoSubTotal = 7 };

// The product lookup's columns of a stock item, in the lookup's order, read
// by the item's id. Items without a group or base product still come.
const QString kColunasItemPedido =
    " E.Barra, P.Descricao, E.VendaAtual, G.Descricao as DescGrupo,"
    " (Select D.NomeRazao From Fabricante D Where D.IdFabricante = E.IdFabricante) as NomeRazao,"
    " E.EstoqueAtual, E.EstoqueMinimo, E.idUnidade,"
    " (Select U.MedidaFracao From Unidade U Where U.idUnidade = E.idUnidade) as Unidade, E.idItemProduto ";
// Supplies the P and G aliases that kColunasItemPedido selects from, so a query using that column
// list needs this join too, with ProdutoEstoque aliased as E.
const QString kJuncaoItem = " Left Join Produto P On P.idProduto = E.idProduto"
                            " Left Join ProdutoGrupo G On G.idProdGrupo = E.idProdGrupo ";

// A key drawn by another station between our Max+1 and our insert.
bool chaveTomada(const std::exception &e)
{
    // An exception that is no database error gives a null pointer and so false: cmdSalvar_Click
    // retries nothing but key collisions.
    const auto *db = dynamic_cast<const data::DbError *>(&e);
    return db && (db->hasEngineCode(data::engine::unique_key_violation) || db->hasEngineCode(data::engine::no_dup));
}

} // namespace

FrmCompraForn::FrmCompraForn(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

// ---- the window ---------------------------------------------------------------------------------

void FrmCompraForn::createControls()
{
    setCaption(QStringLiteral("Pedido de Compras Simples"));
    setTag(QStringLiteral("W11460H6540"));
    // The form receives keys before the focused control does, which Form_KeyPress relies on to
    // filter typing and to turn Enter into a search or a Tab.
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);

    // Created in the order the required-field check walks: product, quantity,
    // unit value, supplier.
    auto *produto = new QGridLayout(Frame2.create(QString()));
    produto->addWidget(new forms::Label(this, "Label5", QStringLiteral("Código")), 0, 0);
    produto->addWidget(txtProcura4.createTagged(QStringLiteral("D(00O Produto)")), 0, 1);
    produto->addWidget(botaoImagem(cmdBusca4, QStyle::SP_FileDialogContentsView), 0, 2);
    produto->addWidget(new forms::Label(this, "Label6", QStringLiteral("Produto")), 0, 3);
    produto->addWidget(lblProduto4.create(), 0, 4, 1, 3);
    produto->addWidget(new forms::Label(this, "Label7", QStringLiteral("Grupo")), 1, 0);
    produto->addWidget(lblGrupo4.create(), 1, 1, 1, 2);
    produto->addWidget(new forms::Label(this, "Label8", QStringLiteral("Fabricante")), 1, 3);
    produto->addWidget(lblFabricante.create(), 1, 4, 1, 3);
    produto->addWidget(new forms::Label(this, "Label9", QStringLiteral("Estoque Atual")), 2, 0);
    produto->addWidget(lblEstoqueAtual.create(), 2, 1);
    produto->addWidget(new forms::Label(this, "Label10", QStringLiteral("Est.Mínimo")), 2, 2);
    produto->addWidget(lblEstoqueMinimo.createTagged(QStringLiteral("B(O Item de Produto Acabado)")), 2, 3);
    produto->addWidget(new forms::Label(this, "Label11", QStringLiteral("Venda Atual")), 2, 4);
    produto->addWidget(lblVendaAtual.create(), 2, 5);
    // These stay out of the layout but are working parts: the lookup and preencheProduto write
    // into them, and the change handlers of txtNome4, txtCodigo4 and txtUnidade carry the values
    // on to the visible controls.
    for (auto *oculto : {txtBarra.create(), txtNome4.create(), txtCodigo4.create(), lblidUnidade.create(),
                         txtUnidade.create(), txtidItemForn.create()})
        oculto->setControlVisible(false);

    auto *linha = new QGridLayout(Frame3.create(QString()));
    linha->addWidget(GridCompra.create(), 0, 0, 1, 6);
    linha->addWidget(new forms::Label(this, "Label12", QStringLiteral("Quantidade")), 1, 0);
    // This tag is only the starting one. txtUnidade_Change replaces it according to the unit of
    // the product shown, so code that formats a quantity must read the mask from the tag at that
    // moment.
    linha->addWidget(txtQtde.createTagged(QStringLiteral("C(NU018#########0.000)D(00A Quantidade)")), 1, 1);
    linha->addWidget(new forms::Label(this, "Label13", QStringLiteral("Valor de Compra")), 1, 2);
    linha->addWidget(txtValorUnitario.createTagged(QStringLiteral("C(NU015#,###,###,##0.00)D(00O Valor Unitario)")), 1,
                     3);
    linha->addWidget(new forms::Label(this, "Label14", QStringLiteral("SubTotal:")), 1, 4);
    linha->addWidget(lblSubTotal.createTagged(QStringLiteral("C(NU015#,###,###,##0.00)")), 1, 5);
    txtIdItemPedidoItem.create()->setControlVisible(false);

    auto *pedido = new QGridLayout(Frame1.create(QStringLiteral("Dados do Pedido")));
    pedido->addWidget(new forms::Label(this, "Label1", QStringLiteral("Nº do Pedido")), 0, 0);
    pedido->addWidget(txtidPedidoCompraF.create(), 0, 1);
    pedido->addWidget(new forms::Label(this, "Label2", QStringLiteral("Data Criação")), 0, 2);
    pedido->addWidget(txtDataF.createTagged(QStringLiteral("C(DT008DD/MM/YYYY)")), 0, 3);
    pedido->addWidget(new forms::Label(this, "Label3", QStringLiteral("Hora:")), 0, 4);
    pedido->addWidget(txtHoraF.createTagged(QStringLiteral("C(hh:mm)")), 0, 5);
    pedido->addWidget(new forms::Label(this, "Label4", QStringLiteral("Fornecedor:")), 1, 0);
    pedido->addWidget(txtProcura1.createTagged(QStringLiteral("D(00O Fornecedor)")), 1, 1, 1, 4);
    pedido->addWidget(botaoImagem(cmdBusca1, QStyle::SP_FileDialogContentsView), 1, 5);
    // Holds the supplier's id, which is what gets saved; txtProcura1 shows only the name. An empty
    // id here means that no supplier is chosen, whatever the visible box says.
    txtCodigo1.create()->setControlVisible(false);
    txtNome1.create()->setControlVisible(false);
    pedido->addWidget(new forms::Label(this, "Label15", QStringLiteral("Valor Total")), 2, 0);
    pedido->addWidget(lblVlTotalF.createTagged(QStringLiteral("C(NU015#,###,###,##0.00)")), 2, 1);
    auto *situacao = new QHBoxLayout(Frame4.create(QStringLiteral("Pedido ")));
    situacao->addWidget(optAtivo.createTagged(0, QStringLiteral("A( SAtivo)"), QStringLiteral("Aberto")));
    situacao->addWidget(optAtivo.createTagged(1, QStringLiteral("A( NAtivo)"), QStringLiteral("Fechar Pedido")));
    optAtivo[0]->setToolTipText(QStringLiteral("Com o Pedido Aberto pode Salvar - Excluir e Acrescentar Produto"));
    optAtivo[1]->setToolTipText(QStringLiteral("Com o Pedido Fechado Não pode Salvar - Alterar - Excluir"));
    optAtivo[0]->setValue(true);
    pedido->addWidget(Frame4, 2, 2, 1, 4);
    txtidPedidoCompraForn.create()->setControlVisible(false);
    // Number, date and hour are filled by Form_Load, CarregaDados or the save, never typed.
    for (forms::TextBox *c : {txtidPedidoCompraF.get(), txtDataF.get(), txtHoraF.get()})
        c->setControlEnabled(false);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(botaoImagem(cmdSalvar, QStyle::SP_DialogSaveButton));
    botoes->addWidget(botaoImagem(cmdNovo, QStyle::SP_FileIcon));
    botoes->addWidget(botaoImagem(cmdExcluir, QStyle::SP_TrashIcon));
    botoes->addWidget(botaoImagem(cmdSair, QStyle::SP_DialogCloseButton));
    botoes->addStretch();

    grade->addWidget(Frame1, 0, 0);
    grade->addWidget(Frame2, 1, 0);
    grade->addWidget(Frame3, 2, 0);
    grade->addLayout(botoes, 3, 0);

    GridCompra->setMaxCols(kColunasGrade);
    GridCompra->setMaxRows(kLinhasGrade);
    const char *const cabecalhos[] = {"Código",     "Barra",          "Item",    "Descrição",
                                      "Quantidade", "Valor Unitário", "SubTotal"};
    const double larguras[] = {8, 14, 8, 40, 12, 14, 14};
    // Row 0 is the heading row. Columns count from 1 and the arrays from 0, hence c - 1: column 4
    // takes cabecalhos[3], "Descrição".
    GridCompra->setRow(0);
    for (int c = 1; c <= kColunasGrade; ++c) {
        GridCompra->setCol(c);
        GridCompra->setText(QString::fromUtf8(cabecalhos[c - 1]));
        GridCompra->setColWidth(c, larguras[c - 1]);
    }
    ColunasDaGrade::ajusta(*GridCompra, {{ColPedidoBarra, "ProdutoEstoque.Barra", QString()},
                                         {ColPedidoValor, "PedidoCompraItem.ValorUnitario", kMascaraMoeda},
                                         {ColPedidoSubTotal, "PedidoCompraItem.SubTotal", kMascaraMoeda}});

    // Enter sends a Tab from most boxes, so this chain is also the path Enter follows: supplier,
    // status, product, quantity, value, save.
    QWidget::setTabOrder(txtProcura1, cmdBusca1);
    QWidget::setTabOrder(cmdBusca1, optAtivo[0]);
    QWidget::setTabOrder(optAtivo[0], optAtivo[1]);
    QWidget::setTabOrder(optAtivo[1], txtProcura4);
    QWidget::setTabOrder(txtProcura4, cmdBusca4);
    QWidget::setTabOrder(cmdBusca4, txtQtde);
    QWidget::setTabOrder(txtQtde, txtValorUnitario);
    QWidget::setTabOrder(txtValorUnitario, cmdSalvar);

    // Handlers are attached last, when every control they touch exists, so none of the starting
    // values set above can run one.
    cmdSalvar->onClick(this, &FrmCompraForn::cmdSalvar_Click);
    cmdNovo->onClick(this, &FrmCompraForn::cmdNovo_Click);
    cmdExcluir->onClick(this, &FrmCompraForn::cmdExcluir_Click);
    cmdSair->onClick([this] { Unload(); });
    cmdBusca1->onClick(this, &FrmCompraForn::cmdBusca1_Click);
    cmdBusca4->onClick(this, &FrmCompraForn::cmdBusca4_Click);
    optAtivo[0]->onClick([this] { optAtivo_Click(0); });
    optAtivo[1]->onClick([this] { optAtivo_Click(1); });
    GridCompra->onClick([this](int Col, int Row) { GridCompra_Click(Col, Row); });
    txtProcura1->onChange(this, &FrmCompraForn::txtProcura1_Change);
    txtCodigo1->onChange(this, &FrmCompraForn::txtCodigo1_Change);
    txtNome1->onChange(this, &FrmCompraForn::txtNome1_Change);
    txtProcura4->onChange(this, &FrmCompraForn::txtProcura4_Change);
    txtCodigo4->onChange(this, &FrmCompraForn::txtCodigo4_Change);
    txtNome4->onChange(this, &FrmCompraForn::txtNome4_Change);
    txtUnidade->onChange(this, &FrmCompraForn::txtUnidade_Change);
    // Quantity and unit value share one pair of handlers; the box is passed along because the
    // handlers choose its limits and mask by comparing the pointer.
    for (forms::TextBox *caixa : {txtQtde.get(), txtValorUnitario.get()}) {
        caixa->onGotFocus([this, caixa] { valor_GotFocus(caixa); });
        caixa->onLostFocus([this, caixa] { valor_LostFocus(caixa); });
    }
}

void FrmCompraForn::Form_Load()
{
    Ampulheta ampulheta;
    // Kept so that Form_QueryUnload can put the product lookup's filter back as it was; the lookup
    // is a global that outlives this window.
    m_condicaoProduto = gConsProdutoCompra ? gConsProdutoCompra->SqlWhere() : QString();
    m_tipoItem.clear();
    m_pedidoFechado = false;
    m_fabricanteLido = false;
    const QString tipo = Tipo();
    if (tipo == "N") {
        setCaption(QStringLiteral("Novo Pedido de Compra"));
        cmdExcluir->setControlEnabled(false);
        const QDateTime agora = platform::os::clock().now();
        txtDataF->setText(vb::formatDate(agora, QStringLiteral("DD/MM/YYYY")));
        txtHoraF->setText(vb::formatDate(agora, QStringLiteral("HH:MM")));
        lblVlTotalF->setCaption(QStringLiteral("0,00"));
    }
    if (tipo == "E") {
        setCaption(QStringLiteral("Edita Pedido de Compra"));
        cmdExcluir->setControlEnabled(true);
        CarregaDados();
        // CarregaDados unloads the window when the order cannot be read, so nothing after it may
        // go on filling controls.
        if (!isLoaded())
            return;
        m_tipoItem = QStringLiteral("S");
        PreencheDetalhe();
        // The supplier of an order that has lines is fixed. cmdExcluir_Click opens the box again
        // once the last line is gone.
        txtProcura1->setControlEnabled(false);
        // Comes after PreencheDetalhe, whose call to GridCompra_Click enables buttons that a
        // closed order must have disabled.
        BloqueiaPedidoFechado();
    }
    // PreencheDetalhe may have left the first stored line in the boxes. Its id in
    // txtIdItemPedidoItem still makes a save an update, because cmdSalvar_Click wants both this
    // mode and an empty id before it inserts.
    m_tipoItem = QStringLiteral("N");
    LmMisc::CentraForm(this);
}

// Fills the heading from the order whose id is in Key(0). A missing order is raised as an error on
// purpose, so it takes the same way out as a failed query: the message is shown and the window
// unloads.
void FrmCompraForn::CarregaDados()
{
    try {
        data::Recordset rs(gConexao,
                           "Select A.idPedidoCompra, A.Data, A.Hora, B.Status, A.VlTotal, B.idPedidoCompraForn,"
                           " C.idFornecedor, C.NomeRazao"
                           " From PedidoCompra A, PedidoCompraForn B, Fornecedor C"
                           " Where A.idPedidoCompra = B.idPedidoCompra And B.idFornecedor = C.idFornecedor"
                           " And A.idPedidoCompra = ?",
                           {numeroChave(Key(0))});
        if (rs.EOF_())
            throw vb::Error(3021, QStringLiteral("Não há registro atual."));
        txtidPedidoCompraF->setText(rs("idPedidoCompra").text());
        txtCodigo1->setText(rs("idFornecedor").text());
        // Setting the name also fills txtProcura1 through txtNome1_Change; the two texts then
        // match, so txtProcura1_Change does not drop the supplier just loaded.
        txtNome1->setText(rs("NomeRazao").text());
        txtDataF->setText(vb::Format(rs("Data"), QStringLiteral("DD/MM/YYYY")));
        // Keeps hours and minutes: "14:35:20" becomes "14:35".
        txtHoraF->setText(rs("Hora").text().left(5));
        if (rs("Status").text() == "S") {
            m_pedidoFechado = false;
            optAtivo[0]->setValue(true);
        } else {
            // Set before the option is selected, so that a click event raised by the selection
            // finds the flag and asks no closing question about an order that is already closed.
            m_pedidoFechado = true;
            optAtivo[1]->setValue(true);
        }
        lblVlTotalF->setCaption(vb::Format(rs("VlTotal"), mascaraDe(lblVlTotalF)));
        txtidPedidoCompraForn->setText(rs("idPedidoCompraForn").text());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}

// ---- the grid -----------------------------------------------------------------------------------

QString FrmCompraForn::celula(int col, int row)
{
    return compra::celula(GridCompra, col, row);
}

void FrmCompraForn::escreveCelula(int col, int row, const QString &texto)
{
    compra::escreveCelula(GridCompra, col, row, texto);
}

// Loads the stored lines into the grid, newest first. Each line passes through the editing boxes,
// so that the product handlers and the unit's mask apply, and is then copied into the row
// LocalizaItemGrid chose. The grid must be empty beforehand. At the end the first row is selected
// as if clicked.
void FrmCompraForn::PreencheDetalhe()
{
    try {
        // The lines come with their items read by id: an item without a bar
        // code, or sharing one, is shown like any other.
        data::Recordset rs(gConexao,
                           "Select A.IdItemPedidoItem, A.Qtde, A.ValorUnitario, A.SubTotal," + kColunasItemPedido +
                               " From PedidoCompraItem A Join ProdutoEstoque E On E.idItemProduto = A.idItemProduto" +
                               kJuncaoItem + " Where A.idPedidoCompraForn = ? Order By A.IdItemPedidoItem Desc",
                           {numeroChave(txtidPedidoCompraForn->Text())});
        // Summed from the lines themselves rather than taken from the stored heading. A null
        // subtotal adds nothing.
        Decimal total;
        lblVlTotalF->setCaption(QStringLiteral("0"));
        QStringList colunas;
        for (; !rs.EOF_(); rs.MoveNext()) {
            colunas.clear();
            // Columns 0 to 3 are the line's own id, quantity, value and subtotal; 4 to 13 are the
            // ten of kColunasItemPedido. Adding a column to either list moves these bounds.
            for (int i = 4; i < 14; ++i)
                colunas << rs.value(i).text();
            preencheProduto(colunas);
            // Positions the grid through LocalizaItemGrid: on the row already holding this
            // product, otherwise on the first free one. GridCompra->Row() below depends on it.
            finalizaProcura();
            // Read inside the loop and after preencheProduto, because filling the unit has just
            // given txtQtde the tag for this item; one line may show whole numbers and the next
            // three decimals. Quantity, value and subtotal are also written after it, since
            // changing the product empties them.
            const QString mascara = mascaraDe(txtQtde);
            txtQtde->setText(mascara.isEmpty() ? rs("Qtde").text() : vb::Format(rs("Qtde"), mascara));
            txtValorUnitario->setText(vb::Format(rs("ValorUnitario"), kMascaraMoeda));
            lblSubTotal->setCaption(vb::Format(rs("SubTotal"), kMascaraMoeda));
            if (!rs("SubTotal").isNull())
                total += rs("SubTotal").toDecimal();
            txtIdItemPedidoItem->setText(rs("IdItemPedidoItem").text());
            const int row = GridCompra->Row();
            // Only a row without a key takes the line, so a row already filled is not overwritten.
            if (celula(ColPedidoChave, row).trimmed().isEmpty()) {
                escreveCelula(ColPedidoChave, row, txtIdItemPedidoItem->Text());
                escreveCelula(ColPedidoItem, row, txtProcura4->Text());
                escreveCelula(ColPedidoBarra, row, txtBarra->Text());
                escreveCelula(ColPedidoDescricao, row, txtNome4->Text());
                escreveCelula(ColPedidoQtde, row, txtQtde->Text());
                escreveCelula(ColPedidoValor, row, txtValorUnitario->Text());
                escreveCelula(ColPedidoSubTotal, row, lblSubTotal->Caption());
                // Empties the boxes, including the line id, so that nothing of this line carries
                // over into the next one.
                LimpaCamposItem();
            }
        }
        lblVlTotalF->setCaption(formataNumero(total, kMascaraMoeda));
        // Selects the first line, or switches to entering a new line when the order has none. The
        // column passed has no effect.
        GridCompra_Click(ColPedidoBarra, 1);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Preenchendo Detalhe)");
    }
}

// Brings the clicked row into the editing boxes. A row without a key is a free row and starts a
// new line; a row with one becomes the line that save and delete act on.
void FrmCompraForn::GridCompra_Click(int Col, int Row)
{
    Q_UNUSED(Col);
    // Row 0 is the heading, and negative numbers address no single row.
    if (Row < 1)
        return;
    if (celula(ColPedidoChave, Row).trimmed().isEmpty()) {
        m_tipoItem = QStringLiteral("N");
        LimpaCamposItem();
        cmdNovo->setControlEnabled(false);
        cmdExcluir->setControlEnabled(false);
        txtProcura4->setControlEnabled(true);
        focaSePuder(txtProcura4);
        return;
    }
    m_tipoItem = QStringLiteral("S");
    // BloqueiaPedidoFechado disables both buttons together, so either one being enabled shows that
    // the order is not locked. With both disabled the lock is applied again instead of enabling
    // anything.
    if (cmdSalvar->Enabled() || cmdExcluir->Enabled()) {
        cmdNovo->setControlEnabled(true);
        cmdExcluir->setControlEnabled(true);
    } else {
        BloqueiaPedidoFechado();
    }
    const QString chave = celula(ColPedidoChave, Row);
    const QString barra = celula(ColPedidoBarra, Row);
    const QString item = celula(ColPedidoItem, Row);
    const QString qtde = celula(ColPedidoQtde, Row);
    const QString valor = celula(ColPedidoValor, Row);
    const QString subTotal = celula(ColPedidoSubTotal, Row);
    txtProcura4->setText(QString());
    txtProcura4->setText(barra);
    // The row's item by its id, not by its bar code (which may be empty or shared).
    try {
        Ampulheta ampulheta;
        mostraItem(item);
        finalizaProcura();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
    // Written only after the product is shown: changing the product empties quantity, value and
    // subtotal through txtProcura4_Change, and finalizaProcura may write the line boxes itself.
    // The clicked row's own values must have the last word.
    txtQtde->setText(qtde);
    txtValorUnitario->setText(valor);
    txtBarra->setText(barra);
    lblSubTotal->setCaption(subTotal);
    txtIdItemPedidoItem->setText(chave);
    // A stored line keeps its product: the update in gravaItemPedido writes quantity, value and
    // subtotal but not the item id. Another product needs a new line, or this one deleted.
    txtProcura4->setControlEnabled(false);
    m_tipoItem = QStringLiteral("A");
}

void FrmCompraForn::LimpaGrid()
{
    // A column and row of -1 address the whole grid. The current row is then no usable position
    // until celula or LocalizaItemGrid sets one.
    GridCompra->setCol(-1);
    GridCompra->setRow(-1);
    GridCompra->setAction(forms::Spread::ActionClearText);
}

// Finds the row for the product in txtCodigo4, walking down from row 1. If the order already has
// the product, its line id, quantity and value go into the boxes, so the next save changes that
// line instead of adding a second one. Otherwise the grid is left on the first free row. Rows fill
// from the top without gaps, so the first empty item ends the search.
void FrmCompraForn::LocalizaItemGrid()
{
    const QString item = txtCodigo4->Text().trimmed();
    const int linhas = GridCompra->MaxRows();
    for (int row = 1; row <= linhas; ++row) {
        const QString coluna3 = celula(ColPedidoItem, row).trimmed();
        // With no product chosen the item is empty and matches the first free row, whose blanks
        // then go into the boxes.
        if (coluna3 == item) {
            txtIdItemPedidoItem->setText(celula(ColPedidoChave, row));
            txtQtde->setText(celula(ColPedidoQtde, row));
            txtValorUnitario->setText(celula(ColPedidoValor, row));
            GridCompra->setRow(row);
            return;
        }
        if (coluna3.isEmpty()) {
            GridCompra->setRow(row);
            return;
        }
    }
    // Every row holds a line: the grid grows for the next one.
    GridCompra->setMaxRows(linhas + kLinhasGrade);
    // With 500 rows all used, the grid grows to 1000 and the new line goes to row 501.
    GridCompra->setRow(linhas + 1);
}

bool FrmCompraForn::VerificaItensGrid()
{
    // Rows are filled from the top, so looking at the first one is enough.
    return !celula(ColPedidoChave, 1).trimmed().isEmpty();
}

// Empties the editing boxes for another line. Clearing txtProcura4 sets off txtProcura4_Change,
// which clears the product labels and the item id too. Clearing txtIdItemPedidoItem is what makes
// a following save insert rather than update.
void FrmCompraForn::LimpaCamposItem()
{
    txtProcura4->setText(QString());
    txtQtde->setText(QString());
    txtValorUnitario->setText(QString());
    lblSubTotal->setCaption(QString());
    txtIdItemPedidoItem->setText(QString());
    txtUnidade->setText(QString());
    txtBarra->setText(QString());
}

// Disables editing when the closed option is selected and does nothing otherwise, so callers may
// use it without checking the status first. Call it after steps that enable buttons.
void FrmCompraForn::BloqueiaPedidoFechado()
{
    if (!optAtivo[1]->Value())
        return;
    optAtivo[0]->setControlEnabled(false);
    optAtivo[1]->setControlEnabled(false);
    txtQtde->setControlEnabled(false);
    txtValorUnitario->setControlEnabled(false);
    cmdNovo->setControlEnabled(false);
    cmdExcluir->setControlEnabled(false);
    cmdSalvar->setControlEnabled(false);
}

void FrmCompraForn::focaSePuder(forms::Control *controle)
{
    compra::focaSePuder(this, controle);
}

// ---- supplier and product -----------------------------------------------------------------------

void FrmCompraForn::cmdBusca1_Click()
{
    // The search writes the id first and the name second, and txtNome1_Change then copies the name
    // into the visible box. Focus moves on when the search ran without an error.
    if (procuraNaConsulta(gConsFornecedor, {txtCodigo1.get(), txtNome1.get()}, txtProcura1->Text(),
                          Caption() + "(Pesquisando Fornecedor)"))
        focaSePuder(txtProcura4);
}

void FrmCompraForn::cmdBusca4_Click()
{
    try {
        Ampulheta ampulheta;
        // A product is accepted only after the supplier. The typed product text is dropped and the
        // focus sent back to the supplier box.
        if (txtCodigo1->Text().trimmed().isEmpty()) {
            forms::MsgBox(QStringLiteral("Falta Preencher o Fornecedor"), forms::vbInformation);
            focaSePuder(txtProcura1);
            txtProcura4->setText(QString());
            return;
        }
        // After a product is chosen, txtProcura4 shows its item id. Equal texts therefore mean the
        // product is already loaded and Enter just moves on; an empty or different text starts a
        // search.
        if (txtProcura4->Text().trimmed().isEmpty() || txtProcura4->Text().trimmed() != txtCodigo4->Text().trimmed()) {
            if (!gConsProdutoCompra) {
                forms::MsgBox(AvisoConsultaPendente(), forms::vbInformation);
                return;
            }
            QString texto = txtProcura4->Text();
            // The targets follow the lookup's column order, the same as in kColunasItemPedido and
            // preencheProduto, so the three lists change together. lblidUnidade must precede
            // txtUnidade, whose handler reads it.
            gConsProdutoCompra->Procura({txtBarra.get(), txtNome4.get(), lblVendaAtual.get(), lblGrupo4.get(),
                                         lblFabricante.get(), lblEstoqueAtual.get(), lblEstoqueMinimo.get(),
                                         lblidUnidade.get(), txtUnidade.get(), txtCodigo4.get()},
                                        texto);
            if (m_tipoItem == "A" || m_tipoItem == "N")
                focaSePuder(txtQtde);
        } else {
            forms::SendKeys(QStringLiteral("{TAB}"));
        }
        // Runs after a search and also when the product was already loaded, so a product that is
        // on the order brings its stored line into the boxes either way.
        finalizaProcura();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Produto)");
    }
}

void FrmCompraForn::finalizaProcura()
{
    lblVendaAtual->setCaption(formataTexto(lblVendaAtual->Caption(), kMascaraMoeda));
    LocalizaItemGrid();
}

// Shows a stock item by its id, without the lookup window. When the id finds no row the column
// list stays empty and preencheProduto leaves all its targets blank.
void FrmCompraForn::mostraItem(const QString &idItemProduto)
{
    data::Recordset rs(gConexao,
                       "Select" + kColunasItemPedido + " From ProdutoEstoque E" + kJuncaoItem + " Where E.idItemProduto = ?",
                       {numeroChave(idItemProduto)});
    QStringList colunas;
    if (!rs.EOF_())
        for (int i = 0; i < 10; ++i)
            colunas << rs.value(i).text();
    preencheProduto(colunas);
}

void FrmCompraForn::preencheProduto(const QStringList &colunas)
{
    // Position k receives column k. txtCodigo4 comes last because its handler writes the id into
    // txtProcura4; by then the labels are filled, and the matching texts keep txtProcura4_Change
    // from clearing them.
    forms::Control *const alvos[] = {
        txtBarra.get(),        txtNome4.get(),         lblVendaAtual.get(), lblGrupo4.get(),  lblFabricante.get(),
        lblEstoqueAtual.get(), lblEstoqueMinimo.get(), lblidUnidade.get(),  txtUnidade.get(), txtCodigo4.get()};
    const auto escreve = escreveAlvo;
    // As the lookup does: every target emptied, then filled column by column.
    for (forms::Control *c : alvos)
        escreve(c, QString());
    // Raised only while the columns are written: it tells txtCodigo4_Change that the manufacturer
    // is already among them, which saves one query per line when a whole order loads.
    m_fabricanteLido = !colunas.isEmpty();
    for (int k = 0; k < colunas.size() && k < 10; ++k)
        escreve(alvos[k], colunas[k]);
    m_fabricanteLido = false;
}

// Reads the manufacturer for an item that came from the lookup window. The join gives no row for
// an item without a manufacturer, and the label then keeps what it had.
void FrmCompraForn::PreencheFabricante()
{
    try {
        data::Recordset rs(gConexao,
                           "Select D.NomeRazao From Fabricante D, ProdutoEstoque T"
                           " Where D.idFabricante = T.idFabricante And T.idItemProduto = ?",
                           {numeroChave(txtCodigo4->Text())});
        if (!rs.EOF_())
            lblFabricante->setCaption(rs("NomeRazao").text());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Preenchendo Detalhe)");
    }
}

// ---- change handlers ----------------------------------------------------------------------------

void FrmCompraForn::txtProcura1_Change()
{
    // Equal texts mean the change came from txtNome1_Change copying the chosen name. Any other
    // text no longer stands for the chosen supplier, so its id and name are dropped together with
    // the product search.
    if (txtProcura1->Text().trimmed() == txtNome1->Text().trimmed())
        return;
    txtCodigo1->setText(QString());
    txtNome1->setText(QString());
    txtProcura4->setText(QString());
}

void FrmCompraForn::txtCodigo1_Change()
{
    // A name must not remain without its id; the reverse case, a new id, needs nothing because the
    // name is written separately.
    if (txtCodigo1->Text().isEmpty())
        txtNome1->setText(QString());
}

void FrmCompraForn::txtNome1_Change()
{
    txtProcura1->setText(txtNome1->Text());
}

void FrmCompraForn::txtProcura4_Change()
{
    // Equal texts mean that txtCodigo4_Change has just put the chosen item's id here, so its data
    // must stay. Any other text drops the product and everything entered for it, including
    // quantity and value.
    if (txtProcura4->Text().trimmed() == txtCodigo4->Text().trimmed())
        return;
    lblProduto4->setCaption(QString());
    lblGrupo4->setCaption(QString());
    lblFabricante->setCaption(QString());
    lblEstoqueAtual->setCaption(QString());
    lblEstoqueMinimo->setCaption(QString());
    lblVendaAtual->setCaption(QString());
    txtValorUnitario->setText(QString());
    lblSubTotal->setCaption(QString());
    txtCodigo4->setText(QString());
    txtidItemForn->setText(QString());
    txtQtde->setText(QString());
}

void FrmCompraForn::txtCodigo4_Change()
{
    if (!txtCodigo4->Text().isEmpty()) {
        // Puts the id into the search box. Since both boxes now agree, txtProcura4_Change returns
        // at once and clears nothing.
        txtProcura4->setText(txtCodigo4->Text());
        // The manufacturer came with the item's row.
        if (!m_fabricanteLido)
            PreencheFabricante();
    } else {
        lblProduto4->setCaption(QString());
        lblGrupo4->setCaption(QString());
        lblFabricante->setCaption(QString());
    }
}

void FrmCompraForn::txtNome4_Change()
{
    if (!txtNome4->Text().isEmpty())
        lblProduto4->setCaption(txtNome4->Text());
    else
        txtProcura4->setText(QString());
}

// Chooses how quantities are typed and shown for the product's unit. txtUnidade holds the unit's
// MedidaFracao: anything but "S" gives the tag without decimals, unit ids 11, 12 and 13 give two
// decimals, and other units three. The unit id must already be in lblidUnidade when this runs.
void FrmCompraForn::txtUnidade_Change()
{
    const QString unidade = lblidUnidade->Text().trimmed();
    // "I+12" has only four characters, so mascaraDe, which skips five, returns an empty mask and
    // the quantity is shown unmasked.
    if (txtUnidade->Text() != "S")
        txtQtde->setTag(QStringLiteral("C(I+12)D(00A Quantidade)"));
    else if (unidade == "11" || unidade == "12" || unidade == "13")
        txtQtde->setTag(QStringLiteral("C(NU018#########0.00)D(00A Quantidade)"));
    else
        txtQtde->setTag(QStringLiteral("C(NU018#########0.000)D(00A Quantidade)"));
}

// Selects the whole text so that typing replaces it.
void FrmCompraForn::valor_GotFocus(forms::TextBox *caixa)
{
    caixa->setSelStart(0);
    caixa->setSelLength(int(caixa->Text().size()));
}

// Formats the box being left and then works out the subtotal again from both boxes, since either
// may have changed.
void FrmCompraForn::valor_LostFocus(forms::TextBox *caixa)
{
    // What is no number, or past its most, stays as typed, every digit, for the save to refuse in words.
    const Grandezas::Dominio dominio = caixa == txtQtde.get() ? dominioQtde() : dominioValor();
    if (caixa->Text().trimmed().isEmpty()) {
        caixa->setText(textoRegional(valorDe(caixa->Text())));
        caixa->setText(LmFMT::RetornaTextoFormatado(caixa));
    } else {
        caixa->setText(formataNoDominio(caixa->Text(), dominio, mascaraDe(caixa)));
    }
    // When either box cannot be read as a number in its range, the subtotal goes blank rather than
    // keeping an old figure. A value of 2.35 and a quantity of 1.234 multiply to 2.8999, shown as
    // 2.90.
    const std::optional<Decimal> valor = dominioValor().le(txtValorUnitario->Text());
    const std::optional<Decimal> qtde = Grandezas::estoque(QString()).le(txtQtde->Text());
    // The value as stored, to the cent, times the quantity.
    lblSubTotal->setCaption(valor && qtde ? formataNumero((*valor * *qtde).rounded(2), mascaraDe(lblSubTotal))
                                          : QString());
}

// This and dominioValor are the one source of limits and wording for the two boxes. Formatting,
// the check before saving and the write all ask them, so a figure is judged alike at each stage.
Grandezas::Dominio FrmCompraForn::dominioQtde()
{
    return Grandezas::quantidade(QStringLiteral("a Quantidade"));
}

Grandezas::Dominio FrmCompraForn::dominioValor()
{
    return Grandezas::preco(QStringLiteral("o Valor Unitário"));
}

// KeyAscii is passed by reference: what is left in it is the key the control receives, and 0
// swallows it. The mask filter runs first, then Enter is handled.
void FrmCompraForn::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    // A key past the box's length is refused in words, never dropped unsaid.
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii, LmFMT::RecusaEAvisa);
    if (KeyAscii != forms::vbKeyReturn)
        return;
    // Enter is swallowed here and replaced by a search in the two search boxes or by a Tab
    // elsewhere.
    KeyAscii = 0;
    if (ativo == txtProcura1.get())
        cmdBusca1_Click();
    else if (ativo == txtProcura4.get())
        cmdBusca4_Click();
    else
        forms::SendKeys(QStringLiteral("{TAB}"));
}

// ---- new line, save, delete, close --------------------------------------------------------------

void FrmCompraForn::cmdNovo_Click()
{
    LimpaCamposItem();
    m_tipoItem = QStringLiteral("N");
    // A new line is already under way, and there is no stored line in the boxes to delete.
    cmdNovo->setControlEnabled(false);
    cmdExcluir->setControlEnabled(false);
    txtProcura4->setControlEnabled(true);
    focaSePuder(txtProcura4);
}

// Records what gravaPedido changes in the window, so that a failed save can be undone there as the
// rollback undoes it in the database. The values are listed in the field order of Estado; anything
// more that gravaPedido comes to change belongs here and in restaura.
FrmCompraForn::Estado FrmCompraForn::estado()
{
    return {Tipo(),
            m_tipoItem,
            txtidPedidoCompraF->Text(),
            txtidPedidoCompraForn->Text(),
            txtIdItemPedidoItem->Text(),
            lblVlTotalF->Caption(),
            txtProcura1->Enabled()};
}

void FrmCompraForn::restaura(const Estado &e)
{
    // Matters most on a first save: gravaPedido sets "ES" once the heading is inserted. After a
    // rollback that heading is gone, and the type must again start with N or the next attempt
    // would skip the insert.
    setTipo(e.tipo);
    m_tipoItem = e.tipoItem;
    txtidPedidoCompraF->setText(e.pedido);
    txtidPedidoCompraForn->setText(e.pedidoForn);
    txtIdItemPedidoItem->setText(e.linha);
    lblVlTotalF->setCaption(e.total);
    txtProcura1->setControlEnabled(e.fornecedorAberto);
}

// Saves the line in the boxes, and the order with it. Checks and questions come first, then the
// transaction with its retries, then the reload. A return before the loop leaves the database
// untouched.
void FrmCompraForn::cmdSalvar_Click()
{
    Ampulheta ampulheta;
    try {
        // A true result means the check stopped the save.
        if (LmMisc::ConsisteCampos(this, Tipo()))
            return;
        // What the order's line cannot keep is refused in words, naming its box.
        if (recusaCaixa(this, txtQtde, dominioQtde()) || recusaCaixa(this, txtValorUnitario, dominioValor()))
            return;
        // The domain check accepts the text as a number; a price of zero or below is turned away
        // separately here.
        if (valorDe(txtValorUnitario->Text()).sign() <= 0) {
            forms::MsgBox(QStringLiteral("Falta Preencher o Valor Unitário"), forms::vbInformation);
            txtValorUnitario->SetFocus();
            return;
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Gravando Pedido)");
        return;
    }
    // "S" stands for open and "N" for closed, as CarregaDados reads it back.
    const QString status = optAtivo[0]->Value() ? QStringLiteral("S") : QStringLiteral("N");
    // Both conditions are needed. A product already on the order brings its line id through
    // LocalizaItemGrid, so it is saved as a change even while the mode says new.
    const bool linhaNova = txtIdItemPedidoItem->Text().trimmed().isEmpty() && m_tipoItem == "N";
    // Taken before the supplier box is disabled, because gravaPedido must know whether the
    // supplier could still be changed, and restaura must be able to open it again.
    const Estado antes = estado();
    // The supplier is fixed from the first save on.
    txtProcura1->setControlEnabled(false);
    // Asked before the transaction begins: no box while one is open.
    if (!linhaNova && forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"),
                                    forms::vbYesNo + forms::vbQuestion, Caption()) != forms::vbYes)
        return;
    // Repeats the whole transaction up to TentativasGravacao times, and only for a key collision.
    // Other failures, or a collision on the last attempt, restore the window, show a message and
    // leave.
    for (int vez = 1;; ++vez) {
        try {
            gConexao.BeginTrans();
            gravaPedido(status, linhaNova, antes.fornecedorAberto);
            gConexao.CommitTrans();
            break;
        } catch (const std::exception &e) {
            // The failure may have come from BeginTrans itself, in which case there is nothing to
            // roll back.
            if (gConexao.inTransaction())
                LmDAO::DesfazTrans();
            // Another station drew the same Max+1 meanwhile: numbers afresh.
            if (vez < TentativasGravacao && chaveTomada(e)) {
                // The ids drawn in the failed attempt are put back, so the next attempt draws new
                // ones and inserts the heading again if it was new.
                restaura(antes);
                // restaura has just reopened the box if it was open before; it stays closed while
                // the save is still being tried.
                txtProcura1->setControlEnabled(false);
                continue;
            }
            restaura(antes);
            // A Recusa carries a sentence meant for the user and is shown as it is; any other
            // failure shows its error number.
            if (const auto *recusa = dynamic_cast<const Grandezas::Recusa *>(&e))
                forms::MsgBox(recusa->texto, forms::vbInformation);
            else
                forms::MsgBox(QStringLiteral("Erro ao gravar o Pedido") + QString::number(vb::errorNumber(e)));
            return;
        }
    }
    // The order is already committed here. A failure while refreshing is reported on its own and
    // must not lead back into the rollback above.
    try {
        txtProcura4->setText(QString());
        txtQtde->setText(QString());
        LimpaCamposItem();
        // The rows must be emptied before the reload. PreencheDetalhe writes only into a row
        // without a key, so a changed line would otherwise keep its old figures on screen.
        LimpaGrid();
        PreencheDetalhe();
        txtProcura4->setControlEnabled(true);
        // PreencheDetalhe ended by selecting the first line; this clears it again, leaving the
        // boxes ready for another new line.
        cmdNovo_Click();
        m_tipoItem = QStringLiteral("N");
        focaSePuder(txtProcura4);
        // Last, because an order saved as closed must end locked after the calls above have set
        // the buttons.
        BloqueiaPedidoFechado();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Gravando Pedido)");
    }
}

// Writes order, line and totals, and relies on the caller's open transaction. The heading goes
// first because the line needs its id, and the totals last because they sum the stored lines. It
// also puts new ids into the window's boxes, which is why the caller restores them after a
// failure.
void FrmCompraForn::gravaPedido(const QString &status, bool linhaNova, bool fornecedorAberto)
{
    const QString fornecedor = LmFMT::ConverteSQL(txtCodigo1->Text(), "FL");
    if (Tipo().startsWith("N")) {
        txtidPedidoCompraF->setText(QString::number(
            vENDAS::BuscaProximoCodigo(QStringLiteral("idPedidoCompra"), QStringLiteral("PedidoCompra"))));
        gConexao.Execute("Insert Into PedidoCompra (idPedidoCompra, VlTotal, Data, Hora) Values (" +
                         LmFMT::ConverteSQL(txtidPedidoCompraF->Text(), "FL") + ", " +
                         literal(Grandezas::confere(QStringLiteral("PedidoCompra"), QStringLiteral("VlTotal"),
                                                    valorDe(lblVlTotalF->Caption()), "o Total do Pedido")) +
                         ", " + LmFMT::ConverteSQL(txtDataF->Text(), "DT") +
                         ", " + LmFMT::ConverteSQL(txtHoraF->Text(), "CH") + ")");
        txtidPedidoCompraForn->setText(QString::number(
            vENDAS::BuscaProximoCodigo(QStringLiteral("idPedidoCompraForn"), QStringLiteral("PedidoCompraForn"))));
        // Not yet taken into stock, open or closed: the entry note's import offers a closed order.
        gConexao.Execute("Insert Into PedidoCompraForn (idPedidoCompraForn, idPedidoCompra, idFornecedor, VlTotal,"
                         " Status, AtualizaEstoque) Values (" +
                         LmFMT::ConverteSQL(txtidPedidoCompraForn->Text(), "FL") + ", " +
                         LmFMT::ConverteSQL(txtidPedidoCompraF->Text(), "FL") + ", " + fornecedor + ", " +
                         literal(Grandezas::confere(QStringLiteral("PedidoCompraForn"), QStringLiteral("VlTotal"),
                                                    valorDe(lblVlTotalF->Caption()), "o Total do Pedido")) +
                         ", " + LmFMT::ConverteSQL(status, "CH") + ", 'N')");
        // The type no longer starts with N, so later saves in this window add lines to this same
        // order instead of inserting another.
        setTipo(QStringLiteral("ES"));
    } else if (fornecedorAberto) {
        // Every line was deleted and the supplier chosen again: it becomes the order's.
        gConexao.Execute("Update PedidoCompraForn Set idFornecedor = " + fornecedor +
                         " Where idPedidoCompraForn = " + LmFMT::ConverteSQL(txtidPedidoCompraForn->Text(), "FL"));
    }
    const Grandezas::Quantidade qtde = dominioQtde().quantidade(txtQtde->Text());
    const Grandezas::Valor valor = dominioValor().valor(txtValorUnitario->Text());
    gravaItemPedido(linhaNova, fornecedor, qtde, valor);
    // A new line leaves the status alone: it was either stored by the insert above, or written by
    // optAtivo_Click when the order was closed.
    if (linhaNova) {
        m_tipoItem = QStringLiteral("N");
    } else {
        gConexao.Execute("Update PedidoCompraForn Set Status = " + LmFMT::ConverteSQL(status, "CH") +
                         " Where idPedidoCompraForn = " + LmFMT::ConverteSQL(txtidPedidoCompraForn->Text(), "FL"));
    }
    gravaTotais();
}

void FrmCompraForn::gravaItemPedido(bool linhaNova, const QString &fornecedor, const Grandezas::Quantidade &qtde,
                                    const Grandezas::Valor &valor)
{
    // The subtotal of the values as stored: the value to the cent times the quantity.
    const Grandezas::Valor subTotal =
        Grandezas::total(QStringLiteral("o Sub Total")).valor(qtde.decimal() * valor.decimal());
    const QString tabela = QStringLiteral("PedidoCompraItem");
    // The insert below names its last three columns in this same order, so an entry moved here
    // must be moved there too. The update takes its assignments from the same list.
    const std::vector<Grandezas::Numero> numeros = {
        {QStringLiteral("Qtde"), qtde, dominioQtde().campo()},
        {QStringLiteral("ValorUnitario"), valor, dominioValor().campo()},
        {QStringLiteral("SubTotal"), subTotal, QStringLiteral("o Sub Total")},
    };
    if (linhaNova) {
        txtIdItemPedidoItem->setText(QString::number(
            vENDAS::BuscaProximoCodigo(QStringLiteral("IdItemPedidoItem"), QStringLiteral("PedidoCompraItem"))));
        gConexao.Execute("Insert Into PedidoCompraItem (IdItemPedidoItem, IdItemForn, idItemProduto,"
                         " idPedidoCompraForn, Qtde, ValorUnitario, SubTotal) Values (" +
                         LmFMT::ConverteSQL(txtIdItemPedidoItem->Text(), "FL") + ", " + fornecedor + ", " +
                         LmFMT::ConverteSQL(txtCodigo4->Text(), "FL") + ", " +
                         LmFMT::ConverteSQL(txtidPedidoCompraForn->Text(), "FL") + ", " +
                         Grandezas::literais(tabela, numeros).join(QStringLiteral(", ")) + ")");
    } else {
        gConexao.Execute("Update PedidoCompraItem Set " + Grandezas::atribuicoes(tabela, numeros) +
                         " Where idItemPedidoItem = " + LmFMT::ConverteSQL(txtIdItemPedidoItem->Text(), "FL"));
    }
    lblSubTotal->setCaption(formataNumero(subTotal.decimal(), mascaraDe(lblSubTotal)));
}

// Recomputes the order's total from its stored lines and writes it to both heading tables. It must
// run after the line is written or deleted and inside the same transaction, so that the total
// cannot be stored without the line's change.
void FrmCompraForn::gravaTotais()
{
    const QString pedidoForn = LmFMT::ConverteSQL(txtidPedidoCompraForn->Text(), "FL");
    data::Recordset rs(
        gConexao, "Select Sum(SubTotal) as TotalGeral From PedidoCompraItem Where IdPedidoCompraForn = " + pedidoForn);
    // A sum over no lines is null and counts as zero, which is the case after the last line is
    // deleted.
    const Decimal total = rs.EOF_() || rs("TotalGeral").isNull() ? Decimal() : rs("TotalGeral").toDecimal();
    lblVlTotalF->setCaption(formataNumero(total, mascaraDe(lblVlTotalF)));
    // Both totals hold the sum of the stored lines, inside their column's range.
    gConexao.Execute("Update PedidoCompra Set VlTotal = " +
                     literal(Grandezas::confere(QStringLiteral("PedidoCompra"), QStringLiteral("VlTotal"), total,
                                                "o Total do Pedido")) +
                     " Where idPedidoCompra = " + LmFMT::ConverteSQL(txtidPedidoCompraF->Text(), "FL"));
    gConexao.Execute("Update PedidoCompraForn Set VlTotal = " +
                     literal(Grandezas::confere(QStringLiteral("PedidoCompraForn"), QStringLiteral("VlTotal"), total,
                                                "o Total do Pedido")) +
                     " Where idPedidoCompraForn = " + pedidoForn);
}

void FrmCompraForn::cmdExcluir_Click()
{
    Ampulheta ampulheta;
    try {
        // Only a stored line has an id, so there is nothing to delete while a new one is being
        // typed.
        if (txtIdItemPedidoItem->Text().trimmed().isEmpty())
            return;
        // Asked before the transaction begins, so none stays open while the box waits for an
        // answer.
        if (forms::MsgBox(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                          forms::vbYesNo + forms::vbQuestion, Caption()) == forms::vbYes) {
            // The line and both totals together.
            gConexao.BeginTrans();
            gConexao.Execute("Delete From PedidoCompraItem Where idItemPedidoItem = " +
                             LmFMT::ConverteSQL(txtIdItemPedidoItem->Text(), "FL"));
            gravaTotais();
            gConexao.CommitTrans();
            LimpaCamposItem();
            // Without this the deleted line's row would stay in the grid, since the reload adds
            // rows but removes none.
            LimpaGrid();
            PreencheDetalhe();
            cmdExcluir->setControlEnabled(false);
            txtProcura4->setControlEnabled(true);
            focaSePuder(txtProcura4);
            cmdNovo->setControlEnabled(false);
            m_tipoItem = QStringLiteral("N");
        }
        // With no lines left the supplier may be chosen again. The order itself stays stored: a
        // further save then updates its supplier through fornecedorAberto, and closing the window
        // without lines deletes it.
        if (!VerificaItensGrid()) {
            txtProcura1->setControlEnabled(true);
            lblVlTotalF->setCaption(QString());
            txtProcura1->setSelStart(0);
            txtProcura1->setSelLength(int(txtProcura1->Text().size()));
            focaSePuder(txtProcura1);
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Excluindo Item do Pedido)", QStringLiteral("S"));
    }
}

// Closes the order. For a stored order the status is written at once, without waiting for a save,
// and the window is locked.
void FrmCompraForn::optAtivo_Click(int Index)
{
    Q_UNUSED(Index);
    // Choosing the open option needs no action, and an order loaded as closed has nothing to
    // confirm.
    if (!optAtivo[1]->Value() || m_pedidoFechado)
        return;
    if (forms::MsgBox(QStringLiteral("Você tem certeza que deseja fechar o pedido de compra?"),
                      forms::vbYesNo + forms::vbQuestion, Caption()) != forms::vbYes) {
        // Going back to the open option cannot ask again, because the test at the top returns when
        // the closed one is not selected.
        optAtivo[0]->setValue(true);
        return;
    }
    // Not stored yet: the first save stores it closed.
    if (txtidPedidoCompraForn->Text().trimmed().isEmpty())
        return;
    try {
        gConexao.Execute("Update PedidoCompraForn Set Status = 'N' Where idPedidoCompraForn = " +
                         LmFMT::ConverteSQL(txtidPedidoCompraForn->Text(), "FL"));
        BloqueiaPedidoFechado();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Fechando Pedido)");
        // Still open in the database: the window says so.
        optAtivo[0]->setValue(true);
    }
}

// Leaves no empty order behind, whether it was never given a line or lost them all, then puts the
// lookup's filter back. Cancel is left alone, so closing goes ahead even if the cleanup fails.
void FrmCompraForn::Form_QueryUnload(int &Cancel, int UnloadMode)
{
    Q_UNUSED(Cancel);
    Q_UNUSED(UnloadMode);
    const QString pedido = txtidPedidoCompraF->Text().trimmed();
    // An empty number means that nothing was stored, or that the order could not be loaded.
    if (!pedido.isEmpty()) {
        try {
            // The database says whether lines remain, not the grid.
            data::Recordset rs(gConexao,
                               "Select Count(*) From PedidoCompraItem I, PedidoCompraForn B"
                               " Where I.idPedidoCompraForn = B.idPedidoCompraForn And B.idPedidoCompra = ?",
                               {numeroChave(pedido)});
            if (rs.value(0).toLong() == 0) {
                gConexao.BeginTrans();
                // The supplier part refers to the order, so it is deleted first; one transaction
                // keeps either from staying without the other.
                gConexao.Execute("Delete From PedidoCompraForn Where idPedidoCompra = " +
                                 LmFMT::ConverteSQL(pedido, "FL"));
                gConexao.Execute("Delete From PedidoCompra Where idPedidoCompra = " + LmFMT::ConverteSQL(pedido, "FL"));
                gConexao.CommitTrans();
            }
        } catch (const std::exception &e) {
            LmError::MostraErro(e, QString(), Caption() + "(Excluindo Pedido)", QStringLiteral("S"));
        }
    }
    // Outside the try block, so the filter saved in Form_Load is put back even after an error in
    // the cleanup.
    if (gConsProdutoCompra)
        gConsProdutoCompra->setSqlWhere(m_condicaoProduto);
}
