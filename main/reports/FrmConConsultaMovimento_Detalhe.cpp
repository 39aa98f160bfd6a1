// The order detail of the movement query: items, their modifiers, and the
// payment forms of the order's settlements.
#include "common/Globals.h"
#include "main/reports/ApoioConsulta.h"
#include "main/reports/FrmConConsultaMovimento.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

using namespace ApoioConsulta;

namespace {

// The key of an order or line as a number; a text that is none fails as the
// conversion would.
qint64 chaveNumerica(const QString &texto)
{
    // Spaces around the number are accepted, so " 12 " gives 12, while an empty text, "12a" or a
    // value beyond 64 bits raises error 13. The callers convert inside their try blocks, where a
    // bad key ends in a message box.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw vb::Error(13, QStringLiteral("Tipo incompatível"));
    return n;
}

} // namespace

void FrmConConsultaMovimento::LimpaGridGridVenda()
{
    limpaGrade(*GridVenda, true);
}

// Kept apart from the item grid's clearing because a click on another item must empty the
// modifiers while the items stay.
void FrmConConsultaMovimento::LimpaGridGridGridGosto()
{
    limpaGrade(*GridGosto, false);
}

QString FrmConConsultaMovimento::chaveComanda(int linha)
{
    // The one order set from outside wins over any row. Otherwise the key is read from column 13
    // of the list, which moves the list's current cell to that row.
    if (!m_historicoVenda.isEmpty())
        return m_historicoVenda;
    GrdComanda->setCol(13);
    GrdComanda->setRow(linha);
    return GrdComanda->Text();
}

void FrmConConsultaMovimento::GrdComanda_DblClick(int, int Row)
{
    // Row 0 and below hold no order; the data rows start at 1.
    if (Row <= 0)
        return;
    forms::Screen::setMousePointer(forms::vbHourglass);
    const QString chave = chaveComanda(Row);
    // Remembered trimmed, so that a blank key counts as empty when cmdAbrirForma_Click later looks
    // for the order on view.
    m_chaveAtual = chave.trimmed();
    // A blank key never reaches the query. The frames are swapped only when the order has lines to
    // show; otherwise the list stays on screen.
    if (!chave.trimmed().isEmpty() && PreencheItensComanda(chave)) {
        fraComanda->setControlVisible(false);
        FraDetalheVenda->setControlVisible(true);
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

bool FrmConConsultaMovimento::PreencheItensComanda(const QString &chave)
{
    bool achou = false;
    try {
        const qint64 comanda = chaveNumerica(chave);
        const QString colunas = " A.idItemComanda, A.idItemProduto, A.Quantidade, A.ValorUnitario, A.SubTotal,"
                                " A.Meia, C.Descricao as Produto, A.idLink, A.idSequencia";
        // Only lines with both flags at 'N' are listed here. The modifiers are read separately, by
        // their idLink.
        const QString juncao = " A Inner Join ProdutoEstoque B on A.idItemProduto = B.idItemProduto"
                               " Inner Join Produto C on B.idProduto = C.idProduto"
                               " Where A.idComanda = ? And A.Normal = 'N' And A.Extorno = 'N'";
        // The order's lines may be in either of the two tables, so both are read with the same
        // columns and joins. The key is bound twice, once for each half, and "Order by 1" sorts
        // the joined result by idItemComanda.
        data::Recordset rs(gConexao,
                           " Select" + colunas + " From ComandaMovimento" + juncao + " Union All Select" + colunas +
                               " From ComandaMovimentoDia" + juncao + " Order by 1",
                           {comanda, comanda});
        // Cleared only once the query has opened, so a bad key or a failed query leaves the grids
        // as they were. The modifiers go too, since they belong to an item of the earlier order.
        LimpaGridGridVenda();
        LimpaGridGridGridGosto();
        auto &g = *GridVenda;
        garanteLinhas(g, rs.RecordCount());
        for (int linha = 1; !rs.EOF_(); rs.MoveNext(), ++linha) {
            escreve(g, 1, linha, texto(rs("idItemComanda")));
            escreve(g, 2, linha, texto(rs("idItemProduto")));
            escreve(g, 3, linha, texto(rs("Produto")));
            escreve(g, 4, linha, texto(rs("Quantidade")));
            escreve(g, 5, linha, vb::Format(rs("ValorUnitario"), FormatoMoeda));
            escreve(g, 6, linha, vb::Format(rs("SubTotal"), FormatoMoeda));
            const QString meia = texto(rs("Meia")).trimmed();
            // A line that carries modifier lines is their link.
            escreve(g, 7, linha, meia == "S" || meia == "C" ? texto(rs("idItemComanda")) : QString());
            achou = true;
        }
    } catch (const std::exception &e) {
        forms::MsgBox("Erro ao Pesquisar o Detalhe da Comanda" + QString::number(vb::errorNumber(e)), forms::vbOKOnly);
    }
    return achou;
}

void FrmConConsultaMovimento::GridVenda_Click(int, int Row)
{
    if (Row <= 0)
        return;
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Done before the test, so that an item without modifiers does not keep showing those of the
    // item clicked before.
    LimpaGridGridGridGosto();
    GridVenda->setCol(7);
    GridVenda->setRow(Row);
    if (!GridVenda->Text().trimmed().isEmpty())
        PreencheGostoItem();
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmConConsultaMovimento::PreencheGostoItem()
{
    try {
        // Only the column is set: the row is the one GridVenda_Click has just selected, so this
        // must be called after it.
        GridVenda->setCol(7);
        const qint64 link = chaveNumerica(GridVenda->Text());
        const QString colunas = " A.idItemProduto, A.idTipo, C.Descricao, A.ValorUnitario, A.SubTotal, A.idItemComanda";
        const QString juncao = " A Inner Join ProdutoEstoque B on A.idItemProduto = B.idItemProduto"
                               " Inner Join Produto C on B.idProduto = C.idProduto"
                               " Where A.idLink = ?";
        // Both tables are searched again, with the link bound once for each half. Column 6 of the
        // select is idItemComanda, so reordering the columns would change the sort.
        data::Recordset rs(gConexao,
                           " Select" + colunas + " From ComandaMovimento" + juncao + " Union All Select" + colunas +
                               " From ComandaMovimentoDia" + juncao + " Order by 6",
                           {link, link});
        auto &g = *GridGosto;
        garanteLinhas(g, rs.RecordCount());
        for (int linha = 1; !rs.EOF_(); rs.MoveNext(), ++linha) {
            escreve(g, 1, linha, texto(rs("idItemProduto")));
            // A null type counts as 0 and, like any value other than 1 to 3, gives no prefix.
            const qint64 tipo = rs("idTipo").isNull() ? 0 : rs("idTipo").toLong();
            escreve(g, 2, linha,
                    tipo == 1   ? QStringLiteral("Meia ")
                    : tipo == 2 ? QStringLiteral("Com ")
                    : tipo == 3 ? QStringLiteral("Sem ")
                                : QString());
            escreve(g, 3, linha, texto(rs("Descricao")));
            escreve(g, 4, linha, vb::Format(rs("ValorUnitario"), FormatoMoeda));
            escreve(g, 5, linha, vb::Format(rs("SubTotal"), FormatoMoeda));
        }
    } catch (const std::exception &e) {
        forms::MsgBox("Erro ao Mostrar o Gosto " + QString::number(vb::errorNumber(e)), forms::vbOKOnly);
    }
}

void FrmConConsultaMovimento::cmdAbrirForma_Click()
{
    try {
        // Emptied first because the loop writes only what it finds: an order without settlements
        // would otherwise show the values of the one before.
        LimpaFormaPagamento();
        // The order on view; none yet opens an empty panel.
        const QString chave = m_historicoVenda.isEmpty() ? m_chaveAtual : m_historicoVenda;
        const qint64 comanda = chave.isEmpty() ? 0 : chaveNumerica(chave);
        data::Recordset rs(gConexao,
                           " Select R.IDCOMANDA, R.ValorRecebido, R.ValorTroco, C.descricao, B.ValorPagto"
                           " From BaixaReceber r"
                           " Inner Join CAIXA A on r.idBaixa = A.idBaixa"
                           " Inner Join CaixaPagDet B on A.idCaixa = B.idCaixa"
                           " Inner Join TipoPagamento C on B.TipoPagamento = C.TipoPagamento"
                           " Where R.idComanda = ?"
                           " Order by A.idCaixa, B.idCaixaDet",
                           {comanda});
        forms::Label *descricoes[] = {lblCod1.get(), lblCond2.get(), lblCond3.get()};
        vb::Decimal total;
        for (int linha = 1; !rs.EOF_(); rs.MoveNext(), ++linha) {
            // The panel has three lines, but every payment enters the total. With payments of 50,
            // 30, 20 and 10, the first three are shown and the total is 110.
            if (linha <= 3) {
                descricoes[linha - 1]->setCaption(texto(rs("descricao")));
                txtcxMoedaRec[linha - 1]->setText(vb::Format(rs("ValorPagto"), FormatoMoeda));
            }
            // A null payment adds nothing to the sum.
            if (!rs("ValorPagto").isNull())
                total += rs("ValorPagto").toDecimal();
            // These two come from the settlement, which the join repeats on each of its payment
            // lines; they are therefore set and not summed.
            lblcxTotalRec->setCaption(vb::Format(rs("ValorRecebido"), FormatoMoeda));
            lblcxTroco->setCaption(vb::Format(rs("ValorTroco"), FormatoMoeda));
            // "Total Compra": the payment lines together.
            lblcxValorCobrado->setText(vb::Format(vb::Variant(total), FormatoMoeda));
        }
        // Reached only when the whole read succeeded; after an error the panel is not opened.
        frmForma->setControlVisible(true);
    } catch (const std::exception &e) {
        forms::MsgBox(vb::errorDescription(e) + " Forma de Pagamento ", forms::vbOKOnly);
    }
}

void FrmConConsultaMovimento::cmdFecharForma_Click()
{
    frmForma->setControlVisible(false);
    LimpaFormaPagamento();
}

void FrmConConsultaMovimento::cmdVoltar_Click()
{
    // The payment panel is closed and emptied first, so that it does not stay open over the list
    // with the payments of the order being left.
    cmdFecharForma_Click();
    LimpaGridGridVenda();
    LimpaGridGridGridGosto();
    FraDetalheVenda->setControlVisible(false);
    fraComanda->setControlVisible(true);
}

void FrmConConsultaMovimento::LimpaFormaPagamento()
{
    // The bound matches the three payment lines that cmdAbrirForma_Click fills.
    for (int i = 0; i < 3; ++i)
        txtcxMoedaRec[i]->setText(QString());
    lblCod1->setCaption(QString());
    lblCond2->setCaption(QString());
    lblCond3->setCaption(QString());
    lblcxValorCobrado->setText(QString());
    lblcxTotalRec->setCaption(QString());
    lblcxTroco->setCaption(QString());
}

void FrmConConsultaMovimento::MostraHistoricoVenda()
{
    // With a single order fixed, the filters and the search have nothing to act on, and cmdVoltar
    // is disabled too, as it would lead back to the list. The button that opens the payments is
    // not in this set, so they can still be consulted.
    for (forms::Control *c : std::initializer_list<forms::Control *>{
             optTodasVenda.get(), optVenda.get(), optCancelada.get(), Label1.get(), txtDataDe.get(), VsDe.get(),
             txtDataAte.get(), VsAte.get(), lblCaixa.get(), cboCaixa.get(), cboTrabalhador.get(), cboOperadora.get(),
             lbCliente5.get(), txtProcura5.get(), cmdBusca5.get(), fraConsulta.get(), cmdExibir.get(), cmdVoltar.get()})
        c->setControlEnabled(false);
    // Expects m_historicoVenda to be set already. If the order has no lines or its key is not a
    // number, the frames are left as they are.
    if (PreencheItensComanda(m_historicoVenda)) {
        fraComanda->setControlVisible(false);
        FraDetalheVenda->setControlVisible(true);
    }
}
