/*
 * Lets the user choose stock entry notes by filters, lists them in a grid, opens one or starts a
 * new one in FrmMovimentaEstoqueEntra, and prints the item lines of the same selection.
 * MontaConsulta turns the filter boxes into one statement with bound values; MontaSqlNotasEntrada
 * runs it and either fills the grid or hands the recordset to the print. The chosen supplier lives
 * in two hidden boxes, code and name, which change handlers keep in step with the search box.
 * m_atualizaLista is raised when the entry window is opened, so the list is read again when this
 * window is next activated.
 */
#include "main/stock/FrmConMovimentacaoEstoqueEntra.h"

#include "common/Globals.h"
#include "common/ImprimeRelatorio.h"
#include "common/LmDAO.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/stock/ApoioTela.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"
#include "main/stock/ValoresCompra.h"
#include "platform/forms/Events.h"
#include "platform/forms/MsgBox.h"
#include "platform/report/Report.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>

using namespace compra;

FrmConMovimentacaoEstoqueEntra::FrmConMovimentacaoEstoqueEntra(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

void FrmConMovimentacaoEstoqueEntra::createControls()
{
    setCaption(QStringLiteral("Notas de Entrada"));
    setTag(QStringLiteral("W11175H6480"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    grade->addWidget(lblForne.create(QStringLiteral("Fornecedor:")), 0, 0);
    grade->addWidget(txtProcura1.create(), 0, 1, 1, 4);
    grade->addWidget(botaoImagem(cmdBusca1, QStyle::SP_FileDialogContentsView), 0, 5);
    txtCodigo1.create()->setControlVisible(false);
    txtNome1.create()->setControlVisible(false);

    grade->addWidget(cboPeriodo.create(), 1, 0);
    cboPeriodo->AddItem(QStringLiteral("Emissão do Dcto"));
    cboPeriodo->AddItem(QStringLiteral("Data Atual (Cadastro)"));
    int col = 1;
    // One pass per date box and its spin bar; col runs from 1 to 4, so From takes columns 1 and 2
    // and To takes 3 and 4.
    for (auto [caixa, barra] : {std::pair{&txtDataDe, &VsDe}, std::pair{&txtDataAte, &VsAte}}) {
        // Named as the filters' refusals say them.
        forms::TextBox *t = caixa->createTagged(
            QStringLiteral("C(DT008DD/MM/YYYY)A(CH0000DataDemissao)") +
            (caixa == &txtDataDe ? QStringLiteral("D(00Data inicial)") : QStringLiteral("D(00Data final)")));
        t->setAlignment(Qt::AlignCenter);
        t->setMaxLength(11);
        forms::VScrollBar *b = barra->create();
        b->setMin(1);
        b->setMax(-1);
        b->onChange([b, t] { LmDate::ConsisteDataCheck(b, t); });
        LmDate::SetasDoSpinner(b, t);
        grade->addWidget(t, 1, col++);
        grade->addWidget(b, 1, col++);
    }
    // Leaving From fills an empty To with the same date, which gives a one-day range; a To left
    // empty would make MontaConsulta match nothing. Text that does not parse as a date is copied
    // as typed.
    txtDataDe->onLostFocus([this] {
        if (!txtDataAte->Text().isEmpty() || txtDataDe->Text().trimmed().isEmpty())
            return;
        QDateTime data;
        txtDataAte->setText(vb::parseRegionalDate(txtDataDe->Text(), data)
                                ? vb::formatDate(data, QStringLiteral("dd/mm/yyyy"))
                                : txtDataDe->Text());
    });

    grade->addWidget(lblPedido.create(QStringLiteral("Número Nota")), 2, 0);
    grade->addWidget(txtPedido.create(), 2, 1);
    // A note number replaces the supplier and date filters. Emptying the search text also drops
    // the hidden supplier code through its change handler; the status option stays in force.
    txtPedido->onLostFocus([this] {
        if (txtPedido->Text().trimmed().isEmpty())
            return;
        txtProcura1->setText(QString());
        txtDataDe->setText(QString());
        txtDataAte->setText(QString());
    });

    auto *exibir = new QHBoxLayout(Frame1.create(QStringLiteral("Exibir")));
    exibir->addWidget(optConsultar.create(0, QStringLiteral("Todas Notas")));
    exibir->addWidget(optConsultar.create(1, QStringLiteral("Baixado Estoque")));
    exibir->addWidget(optConsultar.create(2, QStringLiteral("Não Baixado em Estoque")));
    grade->addWidget(Frame1, 3, 0, 1, 4);
    grade->addWidget(cmdExibir.create(QStringLiteral("Exibir")), 3, 4);

    grade->addWidget(lblMovimento.create(QStringLiteral("Notas de Entrada")), 4, 0);
    grade->addWidget(grd.create(), 5, 0, 1, 6);
    // Column 1 carries idMovimento, which grd_DblClick reads back as the key of the note to open.
    grd->setMaxCols(5);
    grd->setMaxRows(LinhasGrade);
    const char *const cabecalhos[] = {"idMovimento", "Número Nota", "Fornecedor", "Valor", "Status"};
    grd->setRow(0);
    for (int c = 1; c <= 5; ++c) {
        grd->setCol(c);
        grd->setText(QString::fromUtf8(cabecalhos[c - 1]));
        grd->setColWidth(c, c == 3 ? 40 : 14);
    }
    ColunasDaGrade::ajusta(*grd, {{4, "EstoqueMov.TotalMovimento", "#,###,###,##0.00"}});
    grd->verticalHeader()->hide();

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(botaoImagem(cmdNovo, QStyle::SP_FileIcon));
    botoes->addWidget(botaoImagem(cmdImprimir, QStyle::SP_DialogSaveButton));
    botoes->addWidget(botaoImagem(cmdSair, QStyle::SP_DialogCloseButton));
    botoes->addStretch();
    grade->addLayout(botoes, 6, 0, 1, 6);

    cmdExibir->onClick(this, &FrmConMovimentacaoEstoqueEntra::cmdExibir_Click);
    cmdBusca1->onClick(this, &FrmConMovimentacaoEstoqueEntra::cmdBusca1_Click);
    cmdNovo->onClick(this, &FrmConMovimentacaoEstoqueEntra::cmdNovo_Click);
    cmdImprimir->onClick(this, &FrmConMovimentacaoEstoqueEntra::cmdImprimir_Click);
    cmdSair->onClick([this] { Unload(); });
    // A new status choice empties the list, so rows picked under the former status are not left on
    // show.
    for (int i : {0, 1, 2})
        optConsultar[i]->onClick([this] { LimpaGrid(); });
    grd->onDblClick([this](int Col, int Row) { grd_DblClick(Col, Row); });
    txtCodigo1->onChange([this] {
        if (txtCodigo1->Text().isEmpty())
            txtNome1->setText(QString());
    });
    txtNome1->onChange([this] { txtProcura1->setText(txtNome1->Text()); });
    // When the lookup fills the name, the search text becomes equal to it and the handler stops
    // here. Text that differs drops the code, since MontaConsulta filters by code and would
    // otherwise keep a supplier the box no longer names.
    txtProcura1->onChange([this] {
        if (txtProcura1->Text().trimmed() == txtNome1->Text().trimmed())
            return;
        txtCodigo1->setText(QString());
        txtNome1->setText(QString());
    });
}

void FrmConMovimentacaoEstoqueEntra::Form_Load()
{
    m_atualizaLista = false;
    // Index 0 makes MontaConsulta compare the issue date, and option 0 below adds no status
    // condition.
    cboPeriodo->setListIndex(0);
    optConsultar[0]->setValue(true);
    LmMisc::CentraForm(this);
}

// Reads the list again on return from the entry window. cmdExibir_Click lowers the flag, so later
// activations do not repeat the query.
void FrmConMovimentacaoEstoqueEntra::Form_Activate()
{
    if (m_atualizaLista)
        cmdExibir_Click();
}

void FrmConMovimentacaoEstoqueEntra::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii != forms::vbKeyReturn)
        return;
    // Enter is consumed here: in the supplier box it starts the lookup, elsewhere it acts as Tab.
    KeyAscii = 0;
    if (ativo == txtProcura1.get())
        cmdBusca1_Click();
    else
        forms::SendKeys(QStringLiteral("{TAB}"));
}

// Builds one statement for both uses: the list gets one row per note, the print one row per item
// line, so a note with three lines gives one row or three. Values are bound by position, so each
// filter must add its placeholder and its value in the same order.
FrmConMovimentacaoEstoqueEntra::Consulta FrmConMovimentacaoEstoqueEntra::MontaConsulta(bool impressao)
{
    // Left empty for option 0, which means no status condition. The other two are fixed letters,
    // so they go into the text instead of being bound.
    QString status;
    if (optConsultar[1]->Value())
        status = QStringLiteral("S");
    else if (optConsultar[2]->Value())
        status = QStringLiteral("N");

    Consulta c;
    // The result's DataMovimento is the issue date under another name, while M.DataMovimento in
    // the period filter below is the table's own column.
    c.sql = QStringLiteral("Select M.idMovimento, M.NumDoc as Nota, M.idVendedor, M.DataEmissaoDoc as DataMovimento,"
                           " M.TOTALMOVIMENTO, M.BaixaMovimento, G.NomeRazao");
    // The cost goes out unchanged as PrecoCompraTot and PrecoCompra, and with ICMS added as
    // CustoBruto: 100.00 at 18 percent becomes 118.00. A null rate counts as 0.
    if (impressao)
        c.sql += QStringLiteral(", E.Barra, (Select U.IDUNIDADE From Unidade U Where U.idUnidade = E.idUnidade) as"
                                " IDUNIDADE, (Select U.MedidaFracao From Unidade U Where U.idUnidade = E.idUnidade)"
                                " as MedidaFracao, P.Descricao, D.IDITEMPRODUTO, D.QTDE, D.QTEmbalagem,"
                                " D.Custobruto as PrecoCompraTot, D.AtualizaPrecos, E.VendaAtual, E.MargemVenda,"
                                " D.VALIDADE,"
                                // The print's layout is shared with the stock report screen: its group,
                                // unit, purchase price and gross cost (with ICMS) come under the names
                                // that screen gives them.
                                " (Select PG.Descricao From ProdutoGrupo PG Where PG.idProdGrupo = E.idProdGrupo)"
                                " as NomeGrupo, (Select U.Descricao From Unidade U Where U.idUnidade = E.idUnidade)"
                                " as Unidade, D.Custobruto as PrecoCompra,"
                                " (D.CustoBruto + (D.CustoBruto * Coalesce(D.AliqICMS, 0) / 100)) as CustoBruto");
    // A note whose supplier row is gone is still listed, without a name.
    c.sql += QStringLiteral(" From EstoqueMov M Left Join Fornecedor G On G.idFornecedor = M.idFornecedor");
    // These tables are tied to the note by the conditions added to Where below; one addition
    // without the other would break the statement or pair notes with unrelated lines.
    if (impressao)
        c.sql += QStringLiteral(", EstoqueMovDetalhe D, ProdutoEstoque E, Produto P");
    // A null TipoNota counts as 'N'. This fixed condition also lets each later filter start with
    // And.
    c.sql += QStringLiteral(" Where M.Tipo = 'E' And Coalesce(M.TipoNota,'N')='N'");
    if (impressao)
        c.sql += QStringLiteral(" And M.idMovimento = D.idMovimento And D.idItemProduto = E.idItemProduto"
                                " And E.idProduto = P.idProduto");
    // The From box decides whether there is a period at all. Both bounds are inclusive, and the
    // column name is one of two fixed texts.
    if (!txtDataDe->Text().trimmed().isEmpty()) {
        const QString coluna = cboPeriodo->ListIndex() == 0 ? QStringLiteral("M.DataEmissaoDoc")
                                                             : QStringLiteral("M.DataMovimento");
        c.sql += " And " + coluna + " >= ? And " + coluna + " <= ?";
        // A To box left empty bounds nothing: no note matches.
        c.valores << LmDAO::FiltroData(txtDataDe.get(), txtDataDe->Text()).date()
                  << (txtDataAte->Text().trimmed().isEmpty()
                          ? QVariant()
                          : QVariant(LmDAO::FiltroData(txtDataAte.get(), txtDataAte->Text()).date()));
    }
    // Goes by the hidden code, so a name typed without a lookup adds no condition.
    if (!txtCodigo1->Text().trimmed().isEmpty()) {
        c.sql += QStringLiteral(" And G.idFornecedor = ?");
        c.valores << LmDAO::FiltroCodigo(txtCodigo1.get(), txtCodigo1->Text());
    }
    if (!status.isEmpty())
        c.sql += " And M.BaixaMovimento = '" + status + "'";
    if (!txtPedido->Text().trimmed().isEmpty()) {
        c.sql += " And " + LmDAO::FiltroTexto(txtPedido, "M.NumDoc", "EstoqueMov", "NumDoc", txtPedido->Text(),
                                              LmDAO::Comparacao::Igual, c.valores);
    }
    c.sql += QStringLiteral(" Order By M.idMovimento Desc");
    return c;
}

// In print mode rs receives the recordset; in list mode rs is untouched and rows are written from
// row 1, so the caller clears the grid first. When nothing matches or an error is caught, rs stays
// empty and the user has been told.
void FrmConMovimentacaoEstoqueEntra::MontaSqlNotasEntrada(std::optional<data::Recordset> &rs, bool impressao)
{
    try {
        const Consulta c = MontaConsulta(impressao);
        data::Recordset lido(gConexao, c.sql, c.valores);
        if (lido.EOF_()) {
            forms::MsgBox(QStringLiteral("Consulta Inexistente "), forms::vbInformation);
            return;
        }
        if (impressao) {
            rs = lido;
            rs->MoveFirst();
            return;
        }
        int row = 1;
        for (; !lido.EOF_(); lido.MoveNext(), ++row) {
            // Grows in steps of LinhasGrade before writing: note 101 takes the grid from 100 to
            // 200 rows.
            if (row > grd->MaxRows())
                grd->setMaxRows(grd->MaxRows() + LinhasGrade);
            escreveCelula(grd, 1, row, lido("idMovimento").text());
            escreveCelula(grd, 2, row, lido("Nota").text());
            escreveCelula(grd, 3, row, lido("NomeRazao").text());
            escreveCelula(grd, 4, row, vb::Format(lido("TotalMovimento"), QStringLiteral("#,###,###,##0.00")));
            escreveCelula(grd, 5, row,
                          lido("BaixaMovimento").text() == "S" ? QStringLiteral("Baixado") : QStringLiteral("Pendente"));
        }
    } catch (const LmDAO::FiltroRecusado &e) {
        // A refused filter is reported with its own error, not as a failed query with a number.
        LmError::MostraErro(e);
    } catch (const std::exception &e) {
        forms::MsgBox(QStringLiteral("Erro ao consultar as Notas de Entrada ") + QString::number(vb::errorNumber(e)),
                      forms::vbExclamation + forms::vbOKOnly);
    }
}

void FrmConMovimentacaoEstoqueEntra::LimpaGrid()
{
    // Column and row -1 address the whole grid. Only the text goes; the rows added for a long list
    // remain.
    grd->setCol(-1);
    grd->setRow(-1);
    grd->setAction(forms::Spread::ActionClearText);
}

void FrmConMovimentacaoEstoqueEntra::cmdExibir_Click()
{
    Ampulheta ampulheta;
    // Lowered before the query, so one that fails or finds nothing is not run again at the next
    // activation.
    m_atualizaLista = false;
    LimpaGrid();
    std::optional<data::Recordset> nada;
    MontaSqlNotasEntrada(nada, false);
}

void FrmConMovimentacaoEstoqueEntra::cmdBusca1_Click()
{
    procuraNaConsulta(gConsFornecedor, {txtCodigo1.get(), txtNome1.get()}, txtProcura1->Text(),
                      Caption() + "(Pesquisando Fornecedor)");
}

void FrmConMovimentacaoEstoqueEntra::grd_DblClick(int Col, int Row)
{
    Q_UNUSED(Col);
    // The header row names no note.
    if (Row < 1)
        return;
    // Rows below the last note have no key, so a double click there opens nothing.
    const QString nota = celula(grd, 1, Row);
    if (nota.trimmed().isEmpty())
        return;
    auto &f = forms::Default<FrmMovimentaEstoqueEntra>();
    f.setTipo(QStringLiteral("E"));
    f.setKeys(0);
    f.setKey(0, nota);
    f.Show();
    m_atualizaLista = true;
}

// Tipo "N" asks for a new note and no key is passed, where grd_DblClick passes "E" with the note's
// key. TipoMovimento is a separate property, set here to the same "E" that marks entry notes in
// EstoqueMov.
void FrmConMovimentacaoEstoqueEntra::cmdNovo_Click()
{
    m_atualizaLista = true;
    auto &f = forms::Default<FrmMovimentaEstoqueEntra>();
    f.TipoMovimento = QStringLiteral("E");
    f.setTipo(QStringLiteral("N"));
    f.Show();
}

void FrmConMovimentacaoEstoqueEntra::cmdImprimir_Click()
{
    Relatorio::Pedido pedido;
    pedido.arquivo = QStringLiteral("RelEstoqueEntrada1.rpt");
    // The query runs again with the filters as they stand when printing, so the report follows the
    // boxes and not the rows on screen. An empty rs yields no data.
    pedido.dados = [this]() -> Relatorio::Dados {
        std::optional<data::Recordset> rs;
        MontaSqlNotasEntrada(rs, true);
        if (!rs)
            return std::nullopt;
        return platform::report::ReportData::fromRecordset(*rs);
    };
    pedido.formulas = [this] {
        // The single quotes make each value a string literal inside the report formula.
        return std::vector<Relatorio::Formula>{{"{@NomeRel}", "' " + Caption() + "'"},
                                               {"{@cliente}", "'" + gNomeEstabelecimento + "'"}};
    };
    pedido.rotuloErro = QStringLiteral("FrmConMovimentacaoEstoqueEntra(Imprimindo)");
    Relatorio::Imprime(pedido);
}
