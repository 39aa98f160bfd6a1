// Item entry of the sales screen: the handlers of the line being entered and
// the sale and detail grids.
#include "main/terminal/FrmVendaTerminal.h"

#include "main/lookup/ColunasDaGrade.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"

#include <QEvent>
#include <QScrollBar>
#include <functional>

namespace {

using itens::kCorGrade;
constexpr qint64 kCorDetalhe = 0xFFEC00;  // RGB(0, 236, 255)
// Rows the sale grid starts with; it grows when an order has more lines.
constexpr int kLinhasGrade = 40;

// Calls back when the watched widget changes size or shows.
class AoRedimensionar : public QObject {
public:
    AoRedimensionar(QObject *pai, std::function<void()> f) : QObject(pai), m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
            m_f();
        return false;
    }

private:
    std::function<void()> m_f;
};

void limpa(forms::Spread *grade, qint64 cor)
{
    grade->setCol(-1);
    grade->setRow(-1);
    grade->setBackColor(cor);
    grade->setAction(forms::Spread::ActionClearText);
}

} // namespace

void FrmVendaTerminal::criaControlesItens()
{
    // The sale grid's design: 30 columns, their headers, the first two hidden.
    static const char *const cabecalhos[] = {
        "idItemComanda", "Item(F4)",  "Código",      "Produto",    "Quantidade",   "Valor Venda",
        "SubTotal",      "Grupo",     "Fabricante",  "idLink",     "Estoque",      "ValorNormal",
        "DataEntregaCli", "EntregouCli", "DataLigCli", "garantiaAte", "Diagnostico", "Pes",
        "FeitoTecnico",  "GridVendaidServico", "idServico", "tipoestoque", "vendedor", "contato",
        "cancelada",     "MetrLargura", "MetrAltura", "Metragem",  "MedidaFracao", "Codigo4"};
    GridVenda->setMaxCols(30);
    GridVenda->setMaxRows(kLinhasGrade);
    for (int c = 1; c <= 30; ++c) {
        GridVenda->setCol(c);
        GridVenda->setRow(0);
        GridVenda->setText(QString::fromUtf8(cabecalhos[c - 1]));
    }
    GridVenda->setColWidth(1, 0);
    GridVenda->setColWidth(2, 0);
    GridVenda->setColHidden(1, true);
    GridVenda->setColHidden(2, true);
    GridVenda->setColWidth(3, 11.12);
    GridVenda->setColWidth(4, 42.6);
    GridVenda->setColWidth(5, 12);
    GridVenda->setColWidth(6, 12);
    // The columns after the line's subtotal hold what the row selection gives
    // back to the entry boxes, which show it: the cashier sees the sale
    // without scrolling sideways into them.
    for (int c = 8; c <= 30; ++c)
        GridVenda->setColHidden(c, true);
    // A bar code shows whole (an EAN-13 is wider than the code's column).
    ColunasDaGrade::ajusta(*GridVenda, {{3, "ProdutoEstoque.Barra", QString()}});
    GridVenda->setCol(-1);
    GridVenda->setRow(-1);
    GridVenda->setBackColor(kCorGrade);
    // The grid laid out again (the screen shown, resized or a frame moved):
    // the order's lines are placed again for what it now holds.
    GridVenda->viewport()->installEventFilter(
        new AoRedimensionar(GridVenda.get(), [this] { mostraLinhasDaGrade(); }));

    lblValorVenda->onLostFocus(this, &FrmVendaTerminal::lblValorVenda_LostFocus);
    lblValorVenda->onChange(this, &FrmVendaTerminal::lblValorVenda_Change);
    lblValorVenda->onGotFocus(this, &FrmVendaTerminal::lblValorVenda_GotFocus);
    GridVenda->onClick([this](int Col, int Row) { SelecionaLinhaVenda(Col, Row); });
    GridVenda->onDblClick([this](int Col, int Row) { GridVenda_DblClick(Col, Row); });
    // The arrow keys load the line of the new active row, on either key event.
    GridVenda->onKeyDown([this](int &KeyCode, int Shift) { GridVenda_KeyDown(KeyCode, Shift); });
    GridVenda->onKeyUp([this](int &KeyCode, int Shift) { GridVenda_KeyDown(KeyCode, Shift); });
    cmdBusca4->onClick(this, &FrmVendaTerminal::cmdBusca4_Click);
    txtProcura4->onChange(this, &FrmVendaTerminal::txtProcura4_Change);
    txtBarra->onChange(this, &FrmVendaTerminal::txtBarra_Change);
    txtCodigo4->onChange(this, &FrmVendaTerminal::txtCodigo4_Change);
    txtGrupo4->onChange(this, &FrmVendaTerminal::txtGrupo4_Change);
    txtSubGrupo4->onChange(this, &FrmVendaTerminal::txtSubGrupo4_Change);
    txtTipoEstoque->onChange(this, &FrmVendaTerminal::txtTipoEstoque_Change);
    lblVlNormal->onChange(this, &FrmVendaTerminal::lblVlNormal_Change);
    txtPreco4->onChange(this, &FrmVendaTerminal::txtPreco4_Change);
    txtPreco4Meio->onChange(this, &FrmVendaTerminal::txtPreco4Meio_Change);
    txtidUnidade->onChange(this, &FrmVendaTerminal::txtidUnidade_Change);
    txtQuantidade->onChange(this, &FrmVendaTerminal::txtQuantidade_Change);
    txtQuantidade->onGotFocus(this, &FrmVendaTerminal::txtQuantidade_GotFocus);
    txtQuantidade->onLostFocus(this, &FrmVendaTerminal::txtQuantidade_LostFocus);
    lblcxValorCobrado->onGotFocus(this, &FrmVendaTerminal::lblcxValorCobrado_GotFocus);
    lblcxValorCobrado->onLostFocus(this, &FrmVendaTerminal::lblcxValorCobrado_LostFocus);
    // Cost and prices under "Estoque" read as money, however the lookup or
    // the product's row handed them over.
    for (forms::Label *l : {lbl3Custo.get(), lbl3Varejo.get(), lbl3Atacado.get()})
        l->onChange([l] {
            const QString texto = l->Caption();
            if (!texto.trimmed().isEmpty() && platform::vb::IsNumeric(platform::vb::Variant(texto)))
                l->setCaption(dinheiro::moeda(dinheiro::valor(texto)));
        });
}

void FrmVendaTerminal::LimpaGrid()
{
    limpa(GridVenda, kCorGrade);
    GridVenda->verticalScrollBar()->setValue(0);
}

void FrmVendaTerminal::LimpaGridGosto() { limpa(GridGosto, kCorDetalhe); }

void FrmVendaTerminal::LimpaCamposItem()
{
    setTamanhoProduto(QString());
    txtPreco4->setText(QString());
    txtTamanhoProduto->setText(QString());
    RetirandoMesa = false;
    for (forms::TextBox *t : {txtidUnidade.get(), txtUnidade.get(), txtProcura4.get(), txtSequencia.get(),
                              txtidItemComanda.get(), txtMeia.get(), txtCustoBruto3Produto.get()})
        t->setText(QString());
    // A line picked in the grid to change locks its price; the next line's
    // is open, and empty until its item is found.
    lblValorVenda->setControlEnabled(true);
    lblValorVenda->setText(QString());
    lblValorVendaAnterior->setText(QString());
    // No line chosen: the detail button has the name the screen opened with
    // (choosing a line names it after that line), unless its frame is open.
    if (cmdGosto->Caption() == CaptionAbrir) {
        CaptionAbrir = CaptionFechar == QStringLiteral("&Fechar Serviço") ? QStringLiteral("&Abrir Serviço")
                                                                          : QStringLiteral("&Abrir Meia");
        cmdGosto->setCaption(CaptionAbrir);
    }
    lblVlNormal->setCaption(QStringLiteral("0"));
    lblVlNormal->setControlVisible(false);
    txtDataLigCli->setText(QString());
    txtgarantiaAte->setText(QString());
    chkEntregouCli->setValue(0);
    txtDataEntregaCli->setText(QString());
    txtDiagnostico->setText(QString());
    chkPes->setValue(0);
    chkFeitoTecnico->setValue(0);
    txtIdServico->setText(QString());
    cmdVendedor->setTag(QString());
    cmdContato->setTag(QString());
    fraServico->setControlVisible(false);
    txtQuantidadeAnte->setText(QStringLiteral("0"));
    txtExtornada->setText(QString());
    MetrAltura = 0;
    MetrLargura = 0;
    m_precoAoEntrar = QString();
    // The quantity box takes the next item's format, not the last one's.
    aplicaVinculoQuantidade();
}
