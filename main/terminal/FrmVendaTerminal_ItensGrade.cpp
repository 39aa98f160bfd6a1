// Item entry of the sales screen: the sale grid, its loader and row writer,
// the row selection that loads a line back for a change.
#include "main/terminal/FrmVendaTerminal.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "main/lookup/Consulta_Comum.h"
#include "main/terminal/Balanca.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "platform/data/Recordset.h"

#include <QHash>

using namespace itens;

namespace {


// Exactly 1 counts as checked; other values give "N". SelecionaLinhaVenda compares the stored
// letter with "S" to set the boxes again.
QString simNao(const forms::CheckBox *caixa) { return caixa->Value() == 1 ? QStringLiteral("S") : QStringLiteral("N"); }

} // namespace

// Shared by the order's load and the row writer, so the box and the grid cell show a quantity the
// same way. A null gives an empty text rather than a zero; with QuantidadeTresCasas set, 2 is
// shown with three decimals, otherwise the value's own text is used.
QString FrmVendaTerminal::quantidadeMostrada(const vb::Variant &quantidade) const
{
    if (quantidade.isNull())
        return QString();
    return QuantidadeTresCasas ? vb::Format(quantidade, "##0.000") : quantidade.text();
}

// Copies the line held in the entry boxes into one grid row. With Modo "A" the row is looked up by
// the number in txtSequencia; any other mode passes an empty key. The column numbers are an
// agreement with SelecionaLinhaVenda, which reads the same cells back into the boxes: a column
// moved here must be moved there too.
void FrmVendaTerminal::MostraLinhaGrid(const QString &Modo)
{
    forms::Spread *g = GridVenda.get();
    const QString chave = Modo == "A" ? txtSequencia->Text() : QString();
    // The grid grows to hold every line of the order.
    const int linha = linhaDaChave(g, 2, chave, Modo == "A", kCorGrade);
    // Without a row nothing is written, and txtSequencia keeps the number it had.
    if (linha == 0)
        return;
    escreve(g, 2, linha, QString::number(linha));
    // The box takes the number of the row, the same one just written in column 2, so a later call
    // with "A" finds this row again. In a load it replaces the stored idSequencia: a line stored
    // as 3 but placed in row 2 goes on as 2.
    txtSequencia->setText(QString::number(linha));
    escreve(g, 1, linha, txtidItemComanda->Text());
    escreve(g, 3, linha, txtProcura4->Text());
    escreve(g, 29, linha, txtUnidade->Text());
    // Either letter marks a line of flavours. DescreveSabores runs before columns 28 and 4 are
    // written, so what it changes in those captions still reaches the row.
    const bool meias = txtMeia->Text() == "C" || txtMeia->Text() == "S";
    if (meias)
        DescreveSabores();
    escreve(g, 28, linha, lblMetragem->Caption());
    escreve(g, 4, linha, lblProduto4->Caption());
    escreve(g, 6, linha, emReais(LmMisc::RetornaValor(lblValorVenda->Text())));
    // The quantity as the order's load shows it, whatever its box shows.
    const QString quantidade = txtQuantidade->Text().trimmed();
    // An empty box is kept away from the decimal conversion and gives an empty cell. Anything else
    // is rounded to three places first, so 0.1234 goes into the grid as 0.123.
    escreve(g, 5, linha,
            quantidade.isEmpty() ? QString()
                                 : quantidadeMostrada(vb::Variant(vb::CDec(vb::Variant(quantidade)).rounded(3))));
    // The two measures come from members, not from boxes. The product search sets both to zero, so
    // whoever calls this must have given them their values after the search.
    escreve(g, 26, linha, vb::CStr(MetrLargura));
    escreve(g, 27, linha, vb::CStr(MetrAltura));
    escreve(g, 7, linha, lblSubTotal->Caption());
    escreve(g, 8, linha, txtGrupo4->Text());
    escreve(g, 9, linha, txtFabricante->Text());
    escreve(g, 11, linha, lblEstoque->Caption());
    escreve(g, 12, linha, lblVlNormal->Caption());
    escreve(g, 21, linha, txtTipoEstoque->Text());
    escreve(g, 22, linha, txtProdutoMeioMeio->Text());
    escreve(g, 20, linha, txtIdServico->Text());
    // Column -1 addresses the whole row. This colour goes on before the test for a reversed line
    // further down, so a line that is both ends up red.
    if (meias) {
        g->setRow(linha);
        g->setCol(-1);
        g->setBackColor(kCorVerde);
    }
    escreve(g, 13, linha, txtDataEntregaCli->Text());
    escreve(g, 14, linha, simNao(chkEntregouCli.get()));
    escreve(g, 15, linha, txtDataLigCli->Text());
    escreve(g, 16, linha, txtgarantiaAte->Text());
    escreve(g, 17, linha, txtDiagnostico->Text());
    escreve(g, 18, linha, simNao(chkPes.get()));
    escreve(g, 19, linha, simNao(chkFeitoTecnico.get()));
    escreve(g, 20, linha, txtIdServico->Text());
    escreve(g, 23, linha, cmdVendedor->Tag());
    escreve(g, 24, linha, cmdContato->Tag());
    if (txtExtornada->Text() == "S") {
        escreve(g, 25, linha, QStringLiteral("S"));
        g->setRow(linha);
        g->setCol(-1);
        g->setBackColor(kCorVermelha);
    } else {
        escreve(g, 25, linha, QStringLiteral("N"));
    }
    // The item key is kept apart from the barcode in column 3, so that a line whose item is no
    // longer registered can still be loaded back with its key.
    escreve(g, 30, linha, txtCodigo4->Text());
    // A line typed shows where the cashier reads it; a load places the rows
    // once all are read.
    if (!m_lendoPedido)
        mostraLinhasDaGrade();
}

// Scrolls so that the last filled row and the one after it are in view. The last filled row is the
// lowest with text in column 1, searched from the bottom up, so a blank row between lines does not
// end the search early.
void FrmVendaTerminal::mostraLinhasDaGrade()
{
    // Read past the grid's Col and Row: a resize may come in the middle of
    // a handler that addresses cells.
    forms::Spread *g = GridVenda.get();
    int ultima = 0;
    for (int r = g->rowCount(); r >= 1 && ultima == 0; --r)
        if (const QTableWidgetItem *i = g->item(r - 1, 1); i && !i->text().trimmed().isEmpty())
            ultima = r;
    // Scrolling needs a cell in a column that is shown; hidden ones are passed over. When all are
    // hidden, coluna reaches columnCount and the grid just goes to the top.
    int coluna = 0;
    while (coluna < g->columnCount() && g->isColumnHidden(coluna))
        ++coluna;
    // Kept at 1 or more because the viewport height is divided by it. The division drops the
    // remainder: 205 pixels with rows of 20 give 10 whole rows.
    const int altura = std::max(1, g->verticalHeader()->defaultSectionSize());
    // Rows shown whole; the last one, cut by the grid's edge, is not read.
    const int inteiras = std::max(1, g->viewport()->height() / altura);
    if (ultima <= inteiras || coluna >= g->columnCount()) {
        g->verticalScrollBar()->setValue(0);
        return;
    }
    // One row past the last line is brought in, where the next one can be typed, but not past the
    // grid's end. With 15 lines and 10 whole rows, row 16 comes to the bottom (index 15 in the
    // model, which counts from zero) and rows 7 to 16 are seen.
    const int embaixo = std::min(ultima + 1, g->MaxRows());
    g->scrollTo(g->model()->index(embaixo - 1, coluna), QAbstractItemView::PositionAtBottom);
}

// Rebuilds the grid from the stored order by passing each line through the entry boxes: the boxes
// are cleared, filled from the record, and written out by MostraLinhaGrid. The boxes are therefore
// overwritten by a load. The first parameter is not used; SegundaTabela "S" marks the second
// attempt, made on the other pair of tables.
void FrmVendaTerminal::CarregaItens(const QString &, const QString &SegundaTabela, const QString &ComandaSemRegistro)
{
    try {
        LimpaGrid();
        m_linhasLidas = 0;
        // What the screen is about to show, read before it: a change made in
        // between shows as one the screen has not seen.
        lembraComandaGravada();
        data::Recordset rs(gConexao, sqlLinhasDoPedido());
        if (rs.empty()) {
            // An order being opened may have its lines in either pair of tables. The first empty
            // read swaps movement and service tables together and calls this method once more;
            // SegundaTabela "S" then stops a second empty read from swapping again, which would go
            // on without end.
            if (Tipo() == "E") {
                if (SegundaTabela == "S") {
                    TabelaMovimento = "ComandaMovimentoDia";
                    TabelaServico = "ServicoDia";
                    return;
                }
                if (TabelaMovimento == "ComandaMovimento") {
                    TabelaMovimento = "ComandaMovimentoDia";
                    TabelaServico = "ServicoDia";
                } else {
                    TabelaMovimento = "ComandaMovimento";
                    TabelaServico = "Servico";
                }
                rs.Close();
                CarregaItens(QStringLiteral("S"), QStringLiteral("S"), QString());
                return;
            }
            // An order allowed to be without lines stays open, and the cursor goes to the product
            // box.
            if (ComandaSemRegistro == "S" || gPedidoDiario == "S") {
                txtProcura4->setControlEnabled(true);
                if (Visible())
                    txtProcura4->SetFocus();
                return;
            }
            // The order's last line gone, the order ends cancelled, and as
            // every order ends: the next sale starts from nothing of it.
            if (!CancelaComanda(QStringLiteral("S")))
                return;
            cmdNovo_Click();
            return;
        }
        // The "E" as second letter is what cmdBusca4_Click and buscaProduto test: a product not
        // found then raises no message, and the scale and quantity steps are skipped. A plain "E"
        // has no second letter and would not have this effect, so the type must be set before the
        // first line is searched.
        setTipo(QStringLiteral("NE"));
        // Parameter 15 and the service rows are read once for the whole order.
        const bool servico = !rs.empty() && Tarvo::LeParametroAtivo(15).text() == "S";
        // Maps idItemComanda to the position of its row in servicos, counted from zero. Should a
        // line have several service rows, the last one read is kept.
        QHash<qint64, int> linhaServico;
        data::Recordset servicos;
        if (servico) {
            TrabalhaServico = "S";
            servicos.Open(gConexao, "       Select S.idServico, S.Diagnostico,        S.DataEntregaCli,"
                                    "        S.EntregouCli,        S.Pes,        S.DataLigCli,        S.FeitoTecnico,"
                                    "        S.garantiaAte ,        S.idVendedor,        S.Contato, S.idItemComanda "
                                    "   From " +
                                        TabelaServico + " S, " + TabelaMovimento +
                                        " M  Where S.idItemComanda = M.idItemComanda And M.IdComanda = " +
                                        LmFMT::ConverteSQL(txtIdComanda->Text(), "FL"));
            for (int i = 0; !servicos.EOF_(); servicos.MoveNext(), ++i)
                linhaServico.insert(servicos("idItemComanda").toLong(), i);
        }
        // A null date leaves its box empty instead of showing a formatted date.
        const auto data = [](const vb::Variant &v) { return v.isNull() ? QString() : vb::Format(v, "dd/mm/yyyy"); };
        // Lines read back are shown, not sold: no size is asked of them and
        // nothing their boxes show is written.
        const QScopedValueRollback lendo(m_lendoPedido, true);
        // The grid holds this order's lines or none: should the order leave
        // the screen while its lines are read, the rest are not shown under
        // whatever the screen holds now.
        const QString chave = txtIdComanda->Text();
        for (; !rs.EOF_(); rs.MoveNext()) {
            // Each line starts from empty boxes; without this, a field the line does not fill
            // would show the value of the line before.
            LimpaCamposItem();
            txtProcura4->setText(rs("barra").text());
            if (rs("ItemDaLinha").isNull()) {
                // The line's item is no longer registered: the line stays, as
                // stored, under its item key.
                txtCodigo4->setText(rs("idItemProduto").text());
                lblProduto4->setCaption("Produto " + rs("idItemProduto").text() + " não cadastrado");
            } else if (!preencheProdutoDaLinha(rs)) {
                // The product of the line is read with the line when the search would
                // find exactly that one row; any other case goes through the search.
                cmdBusca4_Click();
            }
            // The size and the reversal mark are added only after the product is filled in,
            // because that step writes the caption anew.
            if (!rs("Tamanho").isNull())
                lblProduto4->setCaption(lblProduto4->Caption() + " " + rs("Tamanho").text());
            // Set after the product step, which resets both measures to zero.
            MetrAltura = rs("MetrAltura").isNull() ? 0 : rs("MetrAltura").toDouble();
            MetrLargura = rs("MetrLargura").isNull() ? 0 : rs("MetrLargura").toDouble();
            const bool extornada = rs("Extorno").text() == "S";
            if (extornada)
                lblProduto4->setCaption(lblProduto4->Caption() + " -  Extornado ");
            txtidItemComanda->setText(rs("idItemComanda").text());
            txtSequencia->setText(rs("idSequencia").text());
            // The product step left the item's current price in this box. The stored unit price
            // replaces it, so an order read back keeps the price it was sold at even if the item's
            // has changed since.
            lblValorVenda->setText(rs("ValorUnitario").text());
            txtQuantidade->setText(quantidadeMostrada(rs("Quantidade")));
            // Worked out from the two boxes just filled, so the subtotal agrees with the price and
            // quantity the row shows.
            lblSubTotal->setCaption(
                emReais(LmMisc::RetornaValor(lblValorVenda->Text()) * LmMisc::RetornaValor(txtQuantidade->Text())));
            txtMeia->setText(rs("Meia").text());
            if (servico) {
                const auto achou = linhaServico.constFind(rs("idItemComanda").toLong());
                if (achou != linhaServico.constEnd()) {
                    // Indexing left the recordset past its end, so each lookup walks from the
                    // first row: position 2 takes two steps. The rows must stay in the order they
                    // were indexed in.
                    servicos.MoveFirst();
                    for (int i = 0; i < *achou; ++i)
                        servicos.MoveNext();
                    txtIdServico->setText(servicos("idServico").text());
                    txtDiagnostico->setText(servicos("Diagnostico").text());
                    txtDataLigCli->setText(data(servicos("DataLigCli")));
                    txtgarantiaAte->setText(data(servicos("garantiaAte")));
                    txtDataEntregaCli->setText(data(servicos("DataEntregaCli")));
                    chkEntregouCli->setValue(servicos("EntregouCli").text() == "S" ? 1 : 0);
                    chkPes->setValue(servicos("Pes").text() == "S" ? 1 : 0);
                    chkFeitoTecnico->setValue(servicos("FeitoTecnico").text() == "S" ? 1 : 0);
                    cmdVendedor->setTag(servicos("idVendedor").text());
                    cmdContato->setTag(servicos("Contato").text());
                }
            }
            txtExtornada->setText(extornada ? QStringLiteral("S") : QStringLiteral("N"));
            MostraLinhaGrid(QStringLiteral("N"));
            ++m_linhasLidas;
            if (txtIdComanda->Text() != chave) {
                LimpaGrid();
                m_linhasLidas = 0;
                return;
            }
        }
        // From here on a search counts as a sale again, with its messages and its weighing. The
        // total is taken only now, when the grid holds all the lines.
        setTipo(QStringLiteral("N"));
        CalculaValorTotal();
        VeioMesa = "N";
        mostraLinhasDaGrade();
    } catch (const std::exception &e) {
        // A lost connection is the connection's to tell: its error number is
        // no order's.
        if (vb::errorNumber(e) == vb::err::ConnectionLost)
            LmError::MostraErro(e);
        else
            forms::MsgBox(kErroGravar + QString::number(vb::errorNumber(e)), forms::vbOKOnly);
        // A load that stopped halfway leaves no "NE": later searches must weigh and confirm.
        if (Tipo() == "NE")
            setTipo(QStringLiteral("N"));
    }
}

// The order's main lines with, for each, what the product search fills the
// line's boxes with, and how many sellable items carry its barcode.
QString FrmVendaTerminal::sqlLinhasDoPedido()
{
    const QString sub = "         (Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo),"
                        "         (Select D.NomeRazao From Fabricante D Where D.IdFabricante = T.IdFabricante),";
    const QString unidade = "(Select U.MedidaFracao From Unidade U Where U.idUnidade = T.idUnidade),";
    const QString metragem = "(Select U.Metragem From Unidade U Where U.idUnidade = T.idUnidade),";
    // These columns end the select list and stand in the exact order of caixasDoProduto: 21 of
    // them when Produto4Preco is "S", 19 otherwise. preencheProdutoDaLinha matches column and box
    // by position alone, so a column added, removed or moved here needs the same change there, or
    // each box after it receives its neighbour's value.
    const QString produto =
        Produto4Preco == "S"
            ? "T.Barra, B.Descricao, T.PRECO_1, T.PRECO_2, T.PRECO_3, C.Descricao," + sub +
                  "T.EstoqueAtual, T.PRECO_4, T.Meio, T.TipoEstoque," + unidade + "T.idUnidade, T.idItemProduto,"
                  " T.VendaAtual," + metragem + "T.TAMANHO_1, 'S', T.idConsumo, T.CUSTOBRUTO"
            : "T.Barra, B.Descricao, T.CUSTOBRUTO, T.VendaAtual, T.VENDAATACADO, C.Descricao," + sub +
                  "T.EstoqueAtual, T.VendacDesconto, T.Meio, T.TipoEstoque," + unidade +
                  "T.idUnidade, T.idItemProduto, T.VendaAtual," + metragem + "T.idConsumo, T.Balanca";
    // The left joins keep a line whose item, product or group is gone; its keys then come back
    // null, and CarregaItens tests for that. Achados counts the items of the same barcode that
    // have a product, a group and a TipoEstoque other than 3: two items sharing a barcode give 2,
    // and the line then goes through the search.
    return "       Select M.idItemComanda,        M.idSequencia,        M.idItemProduto,        T.barra,"
           "        M.Quantidade,        M.ValorUnitario,        M.Meia,        M.idLink,        M.Extorno,"
           "        M.MetrLargura,         M.MetrAltura,         M.Tamanho,"
           "        B.idProduto as ProdutoDaLinha, C.idProdGrupo as GrupoDaLinha, T.idItemProduto as ItemDaLinha,"
           "        (Select Count(*) From ProdutoEstoque X, Produto Y, ProdutoGrupo Z"
           "          Where X.idProduto = Y.idProduto And X.idProdGrupo = Z.idProdGrupo"
           "            And X.TipoEstoque <> 3 And X.Barra = T.Barra) as Achados, " +
           produto + "   From " + TabelaMovimento +
           " M Left Join ProdutoEstoque T On M.idItemProduto = T.idItemProduto"
           "   Left Join Produto B On B.idProduto = T.idProduto"
           "   Left Join ProdutoGrupo C On C.idProdGrupo = T.idProdGrupo"
           "  Where IdComanda  = " + LmFMT::ConverteSQL(txtIdComanda->Text(), "FL") +
           "    And Normal='N'  Order by idLink, idSequencia, idItemComanda";
}

// Fills the product boxes from the order's own record, which spares a search for each line. A
// false result comes before any box is touched, so the caller can run cmdBusca4_Click as if
// nothing had been tried.
bool FrmVendaTerminal::preencheProdutoDaLinha(const data::Recordset &rs)
{
    const QString barra = txtProcura4->Text();
    QString codigo;
    Balanca::Configuracao etiqueta;
    etiqueta.TamanhoCodigoEtiqueta = TamanhoCodigoEtiqueta;
    // The search finds this line's own item only when its barcode is a number
    // (no label) that no other sellable item carries, and the item is sellable.
    if (txtCodigo1->Text().isEmpty() || !vb::IsNumeric(vb::Variant(barra)) ||
        Balanca::CodigoEtiqueta(barra, etiqueta, codigo) || rs("Achados").toLong() != 1 ||
        rs("ProdutoDaLinha").isNull() || rs("GrupoDaLinha").isNull() || rs("TipoEstoque").isNull() ||
        rs("TipoEstoque").toDouble() == 3)
        return false;
    // What the search does before and after its lookup while lines are loaded.
    ValorEtiqueta.clear();
    // An empty entry price makes AlteraValorProduto return nothing, so a price shown by a load is
    // not taken for one the operator typed.
    m_precoAoEntrar = QString();
    IgnoraSaidaValor = "N";
    lblValorVenda->setBackColor(kCorJanela);
    lblValorVenda1->setCaption(kValorUnitario);
    MetrAltura = 0;
    MetrLargura = 0;
    ProdutoBuscado = "S";
    if (Produto4Preco == "S")
        txtTamanhoProduto->setText(QString());
    const std::vector<forms::Control *> caixas = caixasDoProduto();
    // All boxes are emptied in a pass of their own before any is filled. Emptying txtCodigo4 makes
    // its change handler clear the name, group, stock and prices; done in the same pass as the
    // filling, it would wipe boxes already written, since the code comes after them in the list.
    for (forms::Control *caixa : caixas)
        escreveCaixa(caixa, QString());
    // The product columns are counted back from the end. Sixteen columns come before them, so 35
    // fields less 19 boxes, or 37 less 21, both give index 16, the barcode. New columns for the
    // line itself can go before the product ones without a change here.
    const int primeira = rs.FieldCount() - int(caixas.size());
    for (int i = 0; i < int(caixas.size()); ++i)
        escreveCaixa(caixas[size_t(i)], rs.value(primeira + i).text());
    // The same ending cmdBusca4_Click has for a line being loaded.
    if (!Carregando) {
        txtQuantidade->setControlEnabled(true);
        if (Visible())
            txtQuantidade->SetFocus();
    }
    return true;
}

// ---- loading a grid line back for a change --------------------------------------------------

void FrmVendaTerminal::SelecionaLinhaVenda(int, int Row)
{
    // The counterpart of MostraLinhaGrid, with three cases: the heading (row 0) only disables the
    // flavour button, a blank row prepares a new item, and a filled row is loaded into the boxes
    // for a change, with EstadoItem telling the last two apart.
    forms::Spread *g = GridVenda.get();
    if (Row == 0) {
        CaptionAbrir = QStringLiteral("&Abrir Meia");
        cmdGosto->setCaption(CaptionAbrir);
        cmdGosto->setControlEnabled(false);
        return;
    }
    RestauraCoresGrid();
    g->setCol(2);
    g->setRow(Row);
    LimpaCamposItem();
    txtLink->setText(QString());
    if (celula(g, 2, Row).trimmed().isEmpty()) {
        CaptionAbrir = QStringLiteral("&Abrir Meia");
        cmdGosto->setCaption(CaptionAbrir);
        cmdGosto->setControlEnabled(true);
        EstadoItem = "N";
        txtProcura4->setControlEnabled(true);
        txtProcura4->SetFocus();
    } else {
        // A line under change keeps its product: the search box is locked, and only a blank row
        // opens it again.
        txtProcura4->setControlEnabled(false);
        txtidItemComanda->setText(celula(g, 1, Row));
        txtSequencia->setText(celula(g, 2, Row));
        // The order of these boxes matters. A new text in txtProcura4 makes its change handler
        // empty txtCodigo4, and that one's handler clears the name, price, quantity and group. The
        // barcode therefore goes first, then the item key, and the remaining fields after both.
        txtProcura4->setText(celula(g, 3, Row));
        txtNome4->setText(celula(g, 3, Row));
        txtCodigo4->setText(celula(g, 30, Row));
        lblProduto4->setCaption(celula(g, 4, Row));
        txtUnidade->setText(celula(g, 29, Row));
        aplicaVinculoQuantidade();
        lblValorVenda->setText(celula(g, 6, Row));
        txtQuantidade->setText(celula(g, 5, Row));
        // A second copy of the quantity as it stood before the change, which typing in
        // txtQuantidade does not touch.
        txtQuantidadeAnte->setText(celula(g, 5, Row));
        lblMetragem->setCaption(celula(g, 28, Row));
        lblSubTotal->setCaption(celula(g, 7, Row));
        txtGrupo4->setText(celula(g, 8, Row));
        txtFabricante->setText(celula(g, 9, Row));
        lblEstoque->setCaption(celula(g, 11, Row));
        txtLink->setText(celula(g, 10, Row));
        g->setCol(4);
        g->setRow(Row);
        g->setBackColor(kCorSelecionada);
        // Must be "A" before lblVlNormal is set below. In any other state lblVlNormal_Change takes
        // a discount as new and exchanges it with the price in lblValorVenda; under "A" it only
        // formats and shows the value.
        EstadoItem = "A";
        // Zero leads lblVlNormal_Change to its end, which hides the two labels of the normal
        // price. A cell above zero then shows them again, unless Produto4Preco is "S".
        lblVlNormal->setCaption(QStringLiteral("0"));
        lblVlNormal->setCaption(celula(g, 12, Row));
        txtDataEntregaCli->setText(celula(g, 13, Row));
        chkEntregouCli->setValue(celula(g, 14, Row) == "S" ? 1 : 0);
        txtDataLigCli->setText(celula(g, 15, Row));
        txtgarantiaAte->setText(celula(g, 16, Row));
        txtDiagnostico->setText(celula(g, 17, Row));
        chkPes->setValue(celula(g, 18, Row) == "S" ? 1 : 0);
        chkFeitoTecnico->setValue(celula(g, 19, Row) == "S" ? 1 : 0);
        txtTipoEstoque->setText(celula(g, 21, Row));
        txtIdServico->setText(celula(g, 20, Row));
        cmdVendedor->setTag(celula(g, 23, Row));
        cmdContato->setTag(celula(g, 24, Row));
        fraServico->setControlVisible(!txtIdServico->Text().trimmed().isEmpty());
        txtProdutoMeioMeio->setText(celula(g, 22, Row));
        txtExtornada->setText(celula(g, 25, Row));
        // Cost, retail and wholesale prices have no column in the grid, so they are read from the
        // item's record, and only once a product has been searched for.
        if (ProdutoBuscado == "S")
            MostraPrecosProduto();
        CaptionAbrir = txtProdutoMeioMeio->Text() == "S" ? QStringLiteral("&Abrir Meia") : QStringLiteral("&Ingrediente");
        cmdGosto->setCaption(CaptionAbrir);
        // With AlteraProduto "S" the quantity of a line already entered cannot be edited here.
        txtQuantidade->setControlEnabled(AlteraProduto != "S");
    }
    // Applies to blank and filled rows alike: when Produto4Preco is "S" the price comes from the
    // size chosen, not from typing.
    if (Produto4Preco == "S")
        lblValorVenda->setControlEnabled(false);
}

void FrmVendaTerminal::GridVenda_DblClick(int, int Row)
{
    // A double click on the heading opens nothing.
    if (Row == 0)
        return;
    // With ModoAtendimento "S" only a half-and-half product opens. Otherwise such a product opens
    // when ModoRestaurante is "S", and CobraSem or CobraCom set to "S" opens any product. The
    // half-and-half flag is read from the entry box, not from the row clicked, so it is that of
    // the line last loaded there.
    const bool abre = ModoAtendimento == "S"
                          ? txtProdutoMeioMeio->Text() == "S"
                          : (ModoRestaurante.trimmed() == "S" && txtProdutoMeioMeio->Text() == "S") || CobraSem == "S" ||
                                CobraCom == "S";
    if (!abre)
        return;
    GridVenda->setCol(1);
    // A row without a stored line key has nothing to open; the screen goes back to entering a new
    // item.
    if (celula(GridVenda.get(), 1, Row).trimmed().isEmpty()) {
        EstadoItem = "N";
        txtProcura4->setControlEnabled(true);
        txtProcura4->SetFocus();
        return;
    }
    // The customer boxes take the place of the telephone frame, which is also sent behind the
    // other controls. When they are in view already, nothing is rearranged.
    if (!cmdCliente->Visible()) {
        FraTel->setControlVisible(false);
        FraTel->ZOrder(1);
        lbCliente->setControlVisible(true);
        txtProcura2->setControlVisible(true);
        cmdCliente->setControlVisible(true);
        cmdVendas->setControlVisible(false);
    }
    // The flavour state and the locked quantity are set before cmdGosto_Click runs, so it starts
    // from a new flavour and a quantity that cannot be edited meanwhile.
    EstadoSabor = "N";
    txtQuantidade->setControlEnabled(false);
    cmdGosto_Click();
}

void FrmVendaTerminal::GridVenda_KeyDown(int &KeyCode, int)
{
    // 38 and 40 are the up and down arrow keys: moving through the grid by keyboard loads the
    // active row into the boxes just as selecting it does. Other keys are left alone.
    if (KeyCode == 38 || KeyCode == 40)
        SelecionaLinhaVenda(1, GridVenda->ActiveRow());
}
