/*
 * Filters purchase orders, lists them in a grid, opens one in its own window and prints the
 * filtered set. List and print share one path: MontaSqlPedidosCompra runs the statement from
 * MontaConsulta, then either fills the grid or hands the recordset back for the report. The
 * supplier filter is the hidden code in txtCodigo1, which the change handlers keep in step with
 * the visible search box. m_atualizaLista is raised when an order window is opened, and
 * Form_Activate then repeats the query with the filters as they stand.
 */
#include "main/stock/FrmConCompraForn.h"

#include "common/Globals.h"
#include "common/ImprimeRelatorio.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/stock/ApoioTela.h"
#include "main/stock/FrmCompraForn.h"
#include "main/stock/ValoresCompra.h"
#include "platform/forms/Events.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/Services.h"
#include "platform/report/Report.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>

using namespace compra;

namespace {

// The stored time "hh:mm"; a text that is no time is shown as stored.
QString horaDe(const QString &texto)
{
    // value() answers an empty string for a missing part, so "1430" fails the minutes' conversion
    // instead of reading past the list. Whatever follows the minutes is dropped and both parts are
    // padded: "8:05:30" gives "08:05", while "25:10" is no valid QTime and comes back unchanged.
    const QStringList partes = texto.trimmed().split(':');
    bool h = false, m = false;
    const int horas = partes.value(0).toInt(&h);
    const int minutos = partes.value(1).toInt(&m);
    if (partes.size() < 2 || !h || !m || !QTime(horas, minutos).isValid())
        return texto;
    return QTime(horas, minutos).toString(QStringLiteral("HH:mm"));
}

} // namespace

FrmConCompraForn::FrmConCompraForn(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

void FrmConCompraForn::createControls()
{
    setCaption(QStringLiteral("Compra de Produtos"));
    setTag(QStringLiteral("W11460H6540"));
    // The form must see the keys before its controls do, or Form_KeyPress could not format them or
    // take over Enter.
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    grade->addWidget(new forms::Label(this, "Label1", QStringLiteral("Código Pedido")), 0, 0);
    grade->addWidget(txtPedido.create(), 0, 1);
    txtPedido->setMaxLength(11);
    txtPedido->setAlignment(Qt::AlignCenter);
    // The hidden pair holds the supplier's code and name. MontaConsulta filters by the code alone,
    // not by the text in the search box.
    txtCodigo1.create()->setControlVisible(false);
    txtNome1.create()->setControlVisible(false);
    grade->addWidget(new forms::Label(this, "Label2", QStringLiteral("Fornecedor:")), 1, 0);
    grade->addWidget(txtProcura1.create(), 1, 1, 1, 3);
    grade->addWidget(botaoImagem(cmdBusca1, QStyle::SP_FileDialogContentsView), 1, 4);

    auto *exibir = new QHBoxLayout(Frame1.create(QStringLiteral("Exibir")));
    // The indexes carry meaning in MontaConsulta: 1 filters status 'S', 2 filters 'N', and 0 adds
    // no status condition. The creation order only sets the order on screen.
    exibir->addWidget(optConsultar.create(1, QStringLiteral("Aberta")));
    exibir->addWidget(optConsultar.create(2, QStringLiteral("Fechada")));
    exibir->addWidget(optConsultar.create(0, QStringLiteral("Todas Compra")));
    // Selected before the click handlers are attached, because they clear a grid that does not
    // exist yet at this point.
    optConsultar[0]->setValue(true);
    grade->addWidget(Frame1, 2, 0, 1, 2);
    grade->addWidget(cmdExibir.create(QStringLiteral("Exibir")), 2, 2);

    grade->addWidget(new forms::Label(this, "Label3", QStringLiteral("Data da Compra")), 3, 0);
    for (forms::TextBox *caixa : {txtDataDe.createTagged(QStringLiteral("C(DT008DD/MM/YYYY)D(00Data inicial)")),
                                  txtDataAte.createTagged(QStringLiteral("C(DT008DD/MM/YYYY)D(00Data final)"))}) {
        caixa->setMaxLength(11);
        caixa->setAlignment(Qt::AlignCenter);
    }
    grade->addWidget(txtDataDe, 3, 1);
    grade->addWidget(txtDataAte, 3, 2);

    grade->addWidget(new forms::Label(this, "Label4", QStringLiteral("Compras")), 4, 0);
    grade->addWidget(grd.create(), 5, 0, 1, 5);
    grd->setMaxCols(5);
    grd->setMaxRows(LinhasGrade);
    const char *const cabecalhos[] = {"Código Pedido", "Fornecedor", "DataCompra", "horas", "Valor"};
    // Row 0 is the header row; orders start at row 1, which is why grd_DblClick ignores anything
    // lower.
    grd->setRow(0);
    for (int c = 1; c <= 5; ++c) {
        grd->setCol(c);
        grd->setText(QString::fromUtf8(cabecalhos[c - 1]));
        grd->setColWidth(c, c == 2 ? 40 : 15);
    }
    // The date and value formats given here are the same ones MontaSqlPedidosCompra writes into
    // columns 3 and 5; change them together.
    ColunasDaGrade::ajusta(*grd, {{3, "PedidoCompra.Data", "dd/mm/yyyy"}, {5, "PedidoCompra.VlTotal", "#,###,###,##0.00"}});
    // The row-number column is not shown.
    grd->verticalHeader()->hide();

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(botaoImagem(cmdNovo, QStyle::SP_FileIcon));
    botoes->addWidget(botaoImagem(cmdImprimir, QStyle::SP_DialogSaveButton));
    botoes->addWidget(botaoImagem(cmdSair, QStyle::SP_DialogCloseButton));
    botoes->addStretch();
    grade->addLayout(botoes, 6, 0, 1, 5);

    cmdExibir->onClick(this, &FrmConCompraForn::cmdExibir_Click);
    cmdBusca1->onClick(this, &FrmConCompraForn::cmdBusca1_Click);
    cmdNovo->onClick(this, &FrmConCompraForn::cmdNovo_Click);
    cmdImprimir->onClick(this, &FrmConCompraForn::cmdImprimir_Click);
    cmdSair->onClick([this] { Unload(); });
    // A new status choice empties the list, so the rows shown do not contradict the option; the
    // query waits for cmdExibir.
    for (int i : {0, 1, 2})
        optConsultar[i]->onClick([this] { LimpaGrid(); });
    grd->onDblClick([this](int Col, int Row) { grd_DblClick(Col, Row); });
    txtCodigo1->onChange([this] {
        if (txtCodigo1->Text().isEmpty())
            txtNome1->setText(QString());
    });
    // The name is copied to the search box, whose own handler then finds both texts equal and
    // stops, so the code just chosen survives.
    txtNome1->onChange([this] { txtProcura1->setText(txtNome1->Text()); });
    // Text that differs from the supplier's name drops the code, otherwise the query would go on
    // filtering by a supplier no longer shown.
    txtProcura1->onChange([this] {
        if (txtProcura1->Text().trimmed() == txtNome1->Text().trimmed())
            return;
        txtCodigo1->setText(QString());
        txtNome1->setText(QString());
    });
    txtPedido->onLostFocus([this] {
        if (!txtPedido->Text().trimmed().isEmpty())
            limpaFiltros();
    });
}

void FrmConCompraForn::Form_Load()
{
    Ampulheta ampulheta;
    m_atualizaLista = false;
    // Both dates start as today, so the first list covers today's orders only unless the user
    // changes them.
    const QString hoje = vb::formatDate(platform::os::clock().now(), QStringLiteral("dd/mm/yyyy"));
    txtDataDe->setText(hoje);
    txtDataAte->setText(hoje);
    LmMisc::CentraForm(this);
}

void FrmConCompraForn::Form_Activate()
{
    if (m_atualizaLista)
        cmdExibir_Click();
}

void FrmConCompraForn::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii != forms::vbKeyReturn)
        return;
    // Enter is consumed here: in the supplier search box it starts the lookup, elsewhere it moves
    // on like Tab.
    KeyAscii = 0;
    if (ativo == txtProcura1.get())
        cmdBusca1_Click();
    else
        forms::SendKeys(QStringLiteral("{TAB}"));
}

void FrmConCompraForn::limpaFiltros()
{
    // Emptying the search box also empties the hidden code and name through its change handler;
    // without that the supplier condition would remain.
    txtProcura1->setText(QString());
    txtDataDe->setText(QString());
    txtDataAte->setText(QString());
}

bool FrmConCompraForn::faltaData()
{
    // Both empty means no date condition and both filled means a range; only a mixed pair is
    // refused. MontaConsulta relies on this, since it tests the first date alone before binding
    // the two.
    if ((txtDataDe->Text().isEmpty()) == (txtDataAte->Text().isEmpty()))
        return false;
    forms::MsgBox(QStringLiteral("Falta preencher um dos Campo Data"), forms::vbInformation + forms::vbOKOnly);
    return true;
}

FrmConCompraForn::Consulta FrmConCompraForn::MontaConsulta(bool impressao)
{
    // An order number overrides the supplier and the dates.
    if (!txtPedido->Text().trimmed().isEmpty())
        limpaFiltros();
    QString status;
    if (optConsultar[1]->Value())
        status = QStringLiteral("S");
    else if (optConsultar[2]->Value())
        status = QStringLiteral("N");

    // Each "?" is bound by position, so every value must be appended in the order its condition is
    // added: supplier, first date, last date, order number.
    Consulta c;
    c.sql = QStringLiteral("       Select A.idPedidoCompra, c.NomeRazao, A.Data, A.Hora, B.status, A.VlTotal ");
    if (impressao)
        c.sql += QStringLiteral(" , I.*, P.Descricao,E.IdUnidade, E.barra ");
    c.sql += QStringLiteral("  from PedidoCompra     A , ") + QStringLiteral("       PedidoCompraForn B, ") +
             QStringLiteral("             Fornecedor C   ");
    // Printing yields one row per ordered item instead of one per order. These are inner joins, so
    // an order without items is listed in the grid but does not appear in the report.
    if (impressao)
        c.sql += QStringLiteral(" ,PedidoCompraItem I, ProdutoEstoque E, Produto P ");
    c.sql += QStringLiteral("  Where A.idPedidoCompra = B.idPedidoCompra ") +
             QStringLiteral("    And B.idFornecedor = C.idFornecedor  ");
    if (impressao)
        c.sql += QStringLiteral(" And b.idPedidoCompraForn = i.idPedidoCompraForn      ") +
                 QStringLiteral(" And I.idItemProduto = E.idItemProduto      ") +
                 QStringLiteral(" And E.idProduto = P.idProduto     ");
    if (!txtCodigo1->Text().trimmed().isEmpty()) {
        c.sql += QStringLiteral("     And B.idFornecedor = ?");
        c.valores << LmDAO::FiltroCodigo(txtCodigo1.get(), txtCodigo1->Text());
    }
    if (!status.isEmpty())
        c.sql += QStringLiteral("  And B.Status= '") + status + "'";
    // The dates are compared as dates: the column holds no time of day.
    if (!txtDataDe->Text().isEmpty()) {
        // Both bounds are inclusive: the same date in both boxes selects that single day.
        c.sql += QStringLiteral("  And A.Data >= ?") + QStringLiteral("  And A.Data <= ?");
        c.valores << LmDAO::FiltroData(txtDataDe.get(), txtDataDe->Text()).date()
                  << LmDAO::FiltroData(txtDataAte.get(), txtDataAte->Text()).date();
    }
    if (!txtPedido->Text().trimmed().isEmpty()) {
        c.sql += QStringLiteral("  And A.idPedidoCompra = ?");
        c.valores << LmDAO::FiltroCodigo(txtPedido.get(), txtPedido->Text());
    }
    c.sql += QStringLiteral(" Order by A.Data, c.NomeRazao ");
    return c;
}

void FrmConCompraForn::MontaSqlPedidosCompra(std::optional<data::Recordset> &rs, bool impressao)
{
    // rs stays empty when the query finds no rows or cannot be built or run. The user has already
    // been told by then, so callers need only test rs.
    try {
        const Consulta c = MontaConsulta(impressao);
        data::Recordset lido(gConexao, c.sql, c.valores);
        if (lido.EOF_()) {
            forms::MsgBox(QStringLiteral("Consulta Inexistente "), forms::vbInformation + forms::vbOKOnly);
            return;
        }
        if (impressao) {
            rs = lido;
            rs->MoveFirst();
            return;
        }
        int row = 1;
        for (; !lido.EOF_(); lido.MoveNext(), ++row) {
            // The grid grows in blocks: with 100 rows, the 101st order raises the limit to 200
            // before its row is written.
            if (row > grd->MaxRows())
                grd->setMaxRows(grd->MaxRows() + LinhasGrade);
            grd->setRow(row);
            grd->setCol(1);
            grd->setText(lido("idPedidoCompra").text());
            grd->setCol(2);
            grd->setText(lido("NomeRazao").text());
            grd->setCol(3);
            grd->setText(vb::Format(lido("Data"), QStringLiteral("dd/mm/yyyy")));
            grd->setCol(4);
            grd->setText(horaDe(lido("Hora").text()));
            grd->setCol(5);
            grd->setText(vb::Format(lido("VlTotal"), QStringLiteral("#,###,###,##0.00")));
        }
    } catch (const LmDAO::FiltroRecusado &e) {
        LmError::MostraErro(e);
    } catch (const std::exception &e) {
        forms::MsgBox(QStringLiteral("Erro ao consultar os Pedidos de Compra ") + QString::number(vb::errorNumber(e)),
                      forms::vbExclamation + forms::vbOKOnly);
    }
}

void FrmConCompraForn::LimpaGrid()
{
    // Column and row -1 address the whole grid. Only the text is cleared, so rows added by a
    // longer list remain as blanks.
    grd->setCol(-1);
    grd->setRow(-1);
    grd->setAction(forms::Spread::ActionClearText);
}

void FrmConCompraForn::cmdExibir_Click()
{
    Ampulheta ampulheta;
    m_atualizaLista = false;
    // Cleared before the date check, so a refused filter leaves an empty list rather than the rows
    // of an earlier query.
    LimpaGrid();
    if (faltaData())
        return;
    std::optional<data::Recordset> nada;
    MontaSqlPedidosCompra(nada, false);
}

void FrmConCompraForn::cmdBusca1_Click()
{
    if (procuraNaConsulta(gConsFornecedor, {txtCodigo1.get(), txtNome1.get()}, txtProcura1->Text(),
                          Caption() + "(Pesquisando Fornecedor)"))
        txtDataDe->SetFocus();
}

void FrmConCompraForn::grd_DblClick(int Col, int Row)
{
    Q_UNUSED(Col);
    // The header row names no order.
    if (Row < 1)
        return;
    // Column 1 must keep the order number, as it is the key that opens the order; a blank cell is
    // an unused row.
    grd->setCol(1);
    grd->setRow(Row);
    const QString pedido = grd->Text();
    if (pedido.trimmed().isEmpty())
        return;
    FrmCompraForn &f = forms::Default<FrmCompraForn>();
    // The type and key are set before Show, because the order window loads the order named by
    // Key(0).
    f.setTipo(QStringLiteral("E"));
    f.setKeys(0);
    f.setKey(0, pedido);
    f.Show();
    m_atualizaLista = true;
}

void FrmConCompraForn::cmdNovo_Click()
{
    m_atualizaLista = true;
    FrmCompraForn &f = forms::Default<FrmCompraForn>();
    f.setTipo(QStringLiteral("N"));
    f.Show();
}

void FrmConCompraForn::cmdImprimir_Click()
{
    Relatorio::Pedido pedido;
    pedido.arquivo = QStringLiteral("RelCompra.rpt");
    // An empty answer means there is nothing to print; faltaData or MontaSqlPedidosCompra has
    // already shown the reason.
    pedido.dados = [this]() -> Relatorio::Dados {
        // The same check as the list's: one date alone bounds nothing sensible.
        if (faltaData())
            return std::nullopt;
        std::optional<data::Recordset> rs;
        MontaSqlPedidosCompra(rs, true);
        if (!rs)
            return std::nullopt;
        return platform::report::ReportData::fromRecordset(*rs);
    };
    pedido.formulas = [] {
        // The inner single quotes belong to the value: the report evaluates it as a formula, where
        // they make it a text literal.
        return std::vector<Relatorio::Formula>{{"{@classificacao}", QStringLiteral("'Tipo Classificação: '")}};
    };
    pedido.rotuloErro = QStringLiteral("FrmConCompraForn(Imprimindo)");
    Relatorio::Imprime(pedido);
}
