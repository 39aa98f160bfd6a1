/*
 * Produces the cash-flow report for a date or period, filtered by register, operator and group, in
 * variants chosen by Tipo, which must be set before the form loads. Form_Load prepares the filters
 * and the first Form_Activate starts the printing. cmdImprimir_Click runs the query into
 * GridResumo1 and gives Relatorio callbacks that read the rows back from the grid, so what the
 * main report prints is what the grid's text holds. The column numbers must therefore agree in
 * createControls, PreencheGrid, PreencheRecordset and kCampos.
 */
#include "main/cash/FrmRelCaixaFechamento.h"

#include "common/Globals.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "common/vENDAS.h"
#include "main/cash/ConsultaCaixa.h"
#include "main/lookup/ColunasDaGrade.h"
#include "platform/data/Recordset.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// PreencheGrid writes the amounts with this mask and PreencheRecordset reads them back from the
// text, so the report receives them with two decimals.
const QString kMoedaRelatorio = QStringLiteral("#,###,###,##0.00");
// Must equal the number of names in kCampos, since PreencheRecordset puts one value per column
// into each record.
constexpr int kColunas = 12;
// Only the starting size of the grid; PreencheGrid adds rows when the query returns more.
constexpr int kLinhasRelatorio = 500;

// A plain text column: Null is empty; a fixed-width text's trailing blanks go.
QString texto(const vb::Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    QString t = v.text();
    // PreencheGrid compares these texts exactly, so a padded "E " left as it is would not count as
    // "E". Leading blanks stay.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// The statement's date column: the union of day and date-and-time columns
// comes back from Firebird as text ("2024-03-06 18:00:00.0000").
QString dataGrid(const vb::Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    // The first ten characters are enough: "2024-03-06 18:00:00.0000" gives 06/03/2024. A text
    // that does not start with such a date goes on to the general conversion below.
    if (v.type() == vb::Variant::Type::String) {
        const QDate d = QDate::fromString(v.text().left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return vb::formatDate(vb::CDate(v), QStringLiteral("dd/mm/yyyy"));
}

// The rows of the grid as the report reads them: the twelve fields, with
// the conversions of each.
const QStringList kCampos{"Caixa", "QtdeOperacoes", "dataMovimento", "TipoMovimento", "descricao", "valor",
                          "ES", "Pedido", "Cliente", "Segmentacao", "SangriaSaldo", "UsuarioCodigo"};

} // namespace

FrmRelCaixaFechamento::FrmRelCaixaFechamento(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
    // Its opening report's preview stands in front of it, and it in front of
    // the main window, in sight once the preview closes.
    setStandsApart(true);
}

void FrmRelCaixaFechamento::createControls()
{
    setCaption(QStringLiteral("Relatório Fluxo de Caixa por período"));
    setTag(QStringLiteral("W11055H7335"));
    setKeyPreview(true);
    auto *coluna = new QVBoxLayout(this);
    auto *filtros = new QGridLayout;

    filtros->addWidget(Label1.create(QStringLiteral("Data")), 0, 0, 1, 4);
    // Makes a date box and its spinner side by side; col is the box's column and the spinner takes
    // the next one, which is why the two calls use 0 and 2.
    const auto data = [&](forms::Ref<forms::TextBox> &caixa, forms::Ref<forms::VScrollBar> &barra, int col) {
        forms::TextBox *t = caixa.createTagged(QStringLiteral("C(DT008DD/MM/YYYY)"));
        t->setAlignment(Qt::AlignCenter);
        t->setMaxLength(11);
        forms::VScrollBar *b = barra.create();
        // The range runs from 1 down to -1, so the bar holds a direction and not a date. The
        // change handlers pass it on together with the date box it belongs to.
        b->setMin(1);
        b->setMax(-1);
        filtros->addWidget(t, 1, col);
        filtros->addWidget(b, 1, col + 1);
        LmDate::SetasDoSpinner(b, t);
    };
    data(txtDataDe, VsDe, 0);
    data(txtDataAte, VsAte, 2);
    filtros->addWidget(lblCaixa.create(QStringLiteral("Caixa")), 0, 4);
    filtros->addWidget(cboCaixa.create(forms::ComboBox::DropdownList), 1, 4);
    filtros->addWidget(lblVendedor.create(QStringLiteral("Operador")), 0, 5);
    filtros->addWidget(cboVendedor.create(forms::ComboBox::DropdownList), 1, 5);
    filtros->addWidget(lblClasseABC.create(QStringLiteral("Tipo Classificação")), 0, 6);
    filtros->addWidget(cboClas1.create(forms::ComboBox::DropdownList), 1, 6);
    filtros->addWidget(lblGrupoVendas.create(QStringLiteral("Grupo")), 0, 7);
    filtros->addWidget(cboGrupoVendas.create(forms::ComboBox::DropdownList), 1, 7);
    // The group filter stays hidden unless Form_Load finds kind "3" and the shop's GrupoVendasSeg
    // flag set to "S".
    lblGrupoVendas->setControlVisible(false);
    cboGrupoVendas->setControlVisible(false);
    filtros->addWidget(chkDetalhada.create(QStringLiteral("Detalhada ")), 2, 0, 1, 2);
    filtros->addWidget(chkZebrado.create(QStringLiteral("Imprimir linhas com 2 cores")), 2, 2, 1, 3);

    const auto figura = [](forms::Ref<forms::CommandButton> &botao, QStyle::StandardPixmap qual, const QString &dica) {
        forms::CommandButton *b = botao.create();
        b->setPicture(QApplication::style()->standardIcon(qual).pixmap(32, 32));
        b->setToolTipText(dica);
        return b;
    };
    filtros->addWidget(figura(cmdImprimir, QStyle::SP_FileDialogDetailedView, QStringLiteral("Imprimir")), 1, 8);
    filtros->addWidget(cmdExibir.create(QStringLiteral("Exibir")), 1, 9);
    // The button is hidden, but its handler is still in use: cmdImprimir_Click calls it to fill
    // the grid.
    cmdExibir->setControlVisible(false);
    filtros->addWidget(figura(cmdSair, QStyle::SP_DialogCloseButton, QStringLiteral("Sair")), 1, 10);
    coluna->addLayout(filtros);

    coluna->addWidget(lblResumo.create(QStringLiteral("Resumo das Operados Realizadas")));
    coluna->addWidget(GridResumo1.create());
    GridResumo1->setMaxCols(kColunas);
    GridResumo1->setMaxRows(kLinhasRelatorio);
    GridResumo1->setEditable(false);
    // Column 3 gets a date format and column 6 the money format; PreencheRecordset converts the
    // same two columns back to a date and a number.
    ColunasDaGrade::ajusta(*GridResumo1, {{3, "MovimentoCaixa.DataOperacao", "dd/mm/yyyy"},
                                          {6, "MovimentoCaixa.Valor", kMoedaRelatorio}});
    GridResumo1->setHorizontalHeaderLabels({QStringLiteral("Caixa"), QStringLiteral("Qtde"), QStringLiteral("Data"),
                                            QStringLiteral("Movimento"), QStringLiteral("Descrição"),
                                            QStringLiteral("Valor"), QStringLiteral("Código"),
                                            QStringLiteral("Pedido"), QStringLiteral("Cliente"),
                                            QStringLiteral("Segmento"), QStringLiteral("Sangria/Saldo"),
                                            QStringLiteral("Usuário")});

    cmdImprimir->onClick(this, &FrmRelCaixaFechamento::cmdImprimir_Click);
    cmdExibir->onClick(this, &FrmRelCaixaFechamento::cmdExibir_Click);
    cmdSair->onClick(this, &FrmRelCaixaFechamento::cmdSair_Click);
    VsDe->onChange(this, &FrmRelCaixaFechamento::VsDe_Change);
    VsAte->onChange(this, &FrmRelCaixaFechamento::VsAte_Change);
}

void FrmRelCaixaFechamento::Form_Load()
{
    // The order of these items matters: MontaSql passes on the index, 0 or 1, and not the text.
    cboClas1->Clear();
    cboClas1->AddItem(QStringLiteral("Comanda"));
    cboClas1->AddItem(QStringLiteral("Forma de Pagamento, Comanda"));
    cboClas1->setListIndex(0);
    forms::Screen::setMousePointer(forms::vbHourglass);
    const QString hoje = vb::formatDate(platform::os::clock().now(), QStringLiteral("dd/mm/yyyy"));
    txtDataDe->setText(hoje);
    txtDataAte->setText(hoje);
    // The detailed form exists for kind "2" alone, where cmdImprimir_Click picks another report
    // file for it.
    if (Tipo != "2")
        chkDetalhada->setControlVisible(false);
    try {
        if (Tipo == "3") {
            const bool grupos = Tarvo::LeFlagCliDono(QStringLiteral("GrupoVendasSeg")) == "S";
            lblGrupoVendas->setControlVisible(grupos);
            cboGrupoVendas->setControlVisible(grupos);
            if (grupos)
                PreencheComboGrupoVendas();
        }
        // Kinds "2" and "3" are daily reports, so only the start date is offered.
        if (Tipo == "2" || Tipo == "3") {
            txtDataAte->setControlVisible(false);
            VsAte->setControlVisible(false);
        }
        PreencheComboVendedor();
        PreencheComboCaixa();
    } catch (const std::exception &e) {
        // The load goes on after an error, perhaps with empty lists, so the choice of a register
        // below checks each index against the list's length.
        LmError::MostraErro(e, QString(), QStringLiteral("FrmRelCaixaFechamento(Form_Load)"));
    }
    // The register of this computer, where the list has it: the report is
    // asked for the register it is asked on. Else register 1: the first item
    // of the period's list, the second after "Todos". Without registers the
    // list keeps its first item.
    const int registro1 = Tipo == "4" ? 0 : 1;
    const int desteCaixa = registro1 + gCaixa - 1;
    // The bounds are tested before the item is read, and its text must be the register's own
    // number; otherwise the choice falls back to register 1.
    if (gCaixa >= 1 && desteCaixa < cboCaixa->ListCount() && cboCaixa->List(desteCaixa) == QString::number(gCaixa))
        cboCaixa->setListIndex(desteCaixa);
    else if (registro1 < cboCaixa->ListCount())
        cboCaixa->setListIndex(registro1);
    if (Tipo == "2")
        setCaption(QStringLiteral("Relatório Caixa Diário"));
    else if (Tipo == "3")
        setCaption(QStringLiteral("Relatório Caixa Diário com Nr. Pedido e Cliente"));
    // The report runs as the window first comes in front: its preview then
    // opens in front of the window, owned by it, as a later print's does.
    m_relatorioDaCarga = true;
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmRelCaixaFechamento::Form_Activate()
{
    if (!m_relatorioDaCarga)
        return;
    // Cleared before the printing starts, because the window can be activated again when the
    // preview closes, and a flag still set would then run the report once more.
    m_relatorioDaCarga = false;
    cmdImprimir_Click();
}

void FrmRelCaixaFechamento::Form_KeyPress(int &KeyAscii)
{
    // There may be no active control, and then the key stays as typed.
    if (forms::Control *ativo = ActiveControl())
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        // Enter is swallowed and a Tab sent in its place, so it moves on to the next field.
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

void FrmRelCaixaFechamento::VsDe_Change() { LmDate::ConsisteDataCheck(VsDe, txtDataDe); }

void FrmRelCaixaFechamento::VsAte_Change() { LmDate::ConsisteDataCheck(VsAte, txtDataAte); }

void FrmRelCaixaFechamento::PreencheComboCaixa()
{
    const data::Recordset rs(gConexao, QStringLiteral("Select QuantCaixa From CliDono "));
    const qint64 n = rs.EOF_() || rs("QuantCaixa").isNull() ? 0 : rs("QuantCaixa").toLong();
    cboCaixa->Clear();
    if (Tipo != "4")
        cboCaixa->AddItem(QStringLiteral("Todos"));
    for (qint64 i = 1; i <= n; ++i)
        cboCaixa->AddItem(QString::number(i));
    cboCaixa->setListIndex(0);
}

void FrmRelCaixaFechamento::PreencheComboVendedor()
{
    LmMisc::InsereDadosCb(cboVendedor, QStringLiteral("SELECT USUCODIGO,USUNOME FROM CadUsuarios "),
                          QStringLiteral("S"), QStringLiteral("-1"));
}

void FrmRelCaixaFechamento::PreencheComboGrupoVendas()
{
    cboGrupoVendas->Clear();
    data::Recordset rs(gConexao, QStringLiteral(" Select  Descricao , idGrupoVenda From GrupoVendas "));
    if (!rs.EOF_())
        cboGrupoVendas->AddItem(QStringLiteral("Todos"));
    // The group's id travels as item data beside its name; MontaSql sends the id and not the text.
    for (; !rs.EOF_(); rs.MoveNext())
        cboGrupoVendas->AddItem(texto(rs("Descricao")), qint32(rs("idGrupoVenda").toLong()));
    if (cboGrupoVendas->ListCount() > 0)
        cboGrupoVendas->setListIndex(0);
}

int FrmRelCaixaFechamento::CaixaEscolhido() const
{
    // 0 stands for all registers. An empty list gives 0 as well, since an empty text converts to
    // 0.
    return cboCaixa->Text() == "Todos" ? 0 : cboCaixa->Text().toInt();
}

void FrmRelCaixaFechamento::LimpaGrid()
{
    // Column -1 and row -1 address the whole grid. Only the text goes and the row count stays, so
    // rows left from a longer result remain as blank rows, which PreencheRecordset skips.
    GridResumo1->setCol(-1);
    GridResumo1->setRow(-1);
    GridResumo1->setAction(forms::Spread::ActionClearText);
}

QString FrmRelCaixaFechamento::MontaSql()
{
    ConsultaCaixa::Entradas e;
    e.tipo = Tipo;
    e.caixa = CaixaEscolhido();
    if (cboGrupoVendas->ListIndex() > 0)
        e.grupo = cboGrupoVendas->ItemData(cboGrupoVendas->ListIndex());
    // The operator is passed by the name shown in the list, not by the code. A blank entry or no
    // choice leaves the filter at its default.
    if (!cboVendedor->Text().trimmed().isEmpty() && cboVendedor->ListIndex() >= 0)
        e.usuario = cboVendedor->List(cboVendedor->ListIndex());
    // The index of cboClas1: 0 for "Comanda", 1 for "Forma de Pagamento, Comanda".
    e.classificacao = cboClas1->ListIndex();
    e.detalhada = chkDetalhada->Value() == 1;
    e.romaneio = vENDAS::LeFlagCliDono2(QStringLiteral("Romaneio")) == "S";
    e.tipoBanco = gTipoBanco;
    e.dataDe = txtDataDe->Text();
    e.dataAte = txtDataAte->Text();
    return ConsultaCaixa::Movimentos(e);
}

// Turns each query row into one grid row, working out the movement word, the description and the
// code from the raw columns. The grid is cleared first, so rows of an earlier query cannot get
// into the next report.
void FrmRelCaixaFechamento::PreencheGrid()
{
    LimpaGrid();
    try {
        data::Recordset r(gConexao, MontaSql());
        const bool tipo3 = Tipo == "3";
        // Kinds "2", "3" and "4" get the detailed code in column 7; other kinds get just E or S.
        const bool codigoCompleto = Tipo == "2" || tipo3 || Tipo == "4";
        auto &g = *GridResumo1;
        int linha = 0;
        for (; !r.EOF_(); r.MoveNext()) {
            ++linha;
            if (linha > g.MaxRows())
                g.setMaxRows(linha);
            const auto celula = [&](int col, const QString &t) {
                g.setCol(col);
                g.setRow(linha);
                g.setText(t);
            };
            const QString descrito = texto(r("Descrito"));
            // Kept apart because texto turns Null into an empty text, and a VP row needs the
            // difference: Null shows "Não", an empty text stays empty.
            const bool descritoNulo = r("Descrito").isNull();
            const QString tipoMov = texto(r("TipoMovimento"));
            const QString vendaSangria = texto(r("VendaSangria"));
            const vb::Variant descricao1 = r("Descricao1");
            // Upper case for the searches with contains, so "Abertura" and "ABERTURA" both count.
            // The comparisons with the x-names use descrito itself and depend on its exact case.
            const QString u = descrito.toUpper();
            const bool financeiro = descrito.left(10) == "Financeiro";
            // A "Financeiro" row loses its segment, which empties column 10 and also keeps the
            // segment from becoming the code in column 7.
            QString segmento = financeiro ? QString() : texto(r("Segmento"));

            celula(1, texto(r("Caixa")));
            celula(2, texto(r("QuantidadeOperacao")));
            // Must be filled for a row to be printed: PreencheRecordset takes an empty date as the
            // sign of an unused row.
            celula(3, dataGrid(r("DataOperacao")));
            celula(6, r("TotalMovimento").isNull() ? QString()
                                                    : vb::formatNumber(r("TotalMovimento").toDecimal(), kMoedaRelatorio));

            QString palavra;
            // The first match wins, so the order counts. A VP row described "xPendente" shows
            // "Pendente" because that test comes before VP, while a VP row described "Dinheiro"
            // shows "Dinheiro" itself. An entry shows "Entrada" whatever its description.
            if (vendaSangria == "VE") {
                if (tipoMov == "E")
                    palavra = QStringLiteral("Entrada");
                else if (descrito == "xCancelada")
                    palavra = QStringLiteral("Cancelada");
                else if (descrito == "xPendente")
                    palavra = QStringLiteral("Pendente");
                else if (tipoMov == "VP")
                    palavra = descritoNulo ? QStringLiteral("Não") : descrito;
                else if (descrito == QStringLiteral("xDevolução"))
                    palavra = QStringLiteral("Devolução");
                else if (tipoMov == "VE")
                    palavra = QStringLiteral("Vendas");
                else
                    palavra = QStringLiteral("SAIDA");
            } else if (vendaSangria != "SA") {
                // Reached by rows marked neither VE nor SA; SA rows keep the word empty. So does a
                // row with "SALDO ANTERIOR" that is not an entry, while other such rows without
                // "FECHAMENTO" become "SAIDA".
                if (tipoMov == "E")
                    palavra = u.contains("ABERTURA") ? QStringLiteral("ABERTURA DE CAIXA") : QStringLiteral("Entrada");
                else if (u.contains("FECHAMENTO"))
                    palavra = QStringLiteral("FECHAMENTO");
                else if (!u.contains("SALDO ANTERIOR"))
                    palavra = QStringLiteral("SAIDA");
            }
            celula(4, palavra);

            // Null and empty Descricao1 differ. Null gives the plain description, even for the
            // x-names. A filled one is joined on, as in "Venda - Mesa 4". An empty one gives the
            // plain description too, except for "xCancelada", "xPendente" and "xDevolução", which
            // leave the cell blank.
            QString descricao;
            if (descricao1.isNull())
                descricao = descrito;
            else if (!descricao1.text().isEmpty())
                descricao = descrito + " - " + descricao1.text();
            else if (descrito != "xCancelada" && descrito != "xPendente" && descrito != QStringLiteral("xDevolução"))
                descricao = descrito;
            celula(5, descricao);

            // The first match decides, so special rows must stand above the general ones. An
            // opening row with type E gets "A" because ABERTURA is tested before the plain entry's
            // "C". A row "Estorno Venda C/Debito" with segment 10 gets "E", since ESTORNO shuts
            // out the segment branch. The test for a leading V comes late, after VT and VP have
            // been given their own codes.
            QString codigo;
            if (!codigoCompleto)
                codigo = tipoMov == "E" ? QStringLiteral("E") : QStringLiteral("S");
            else if (tipoMov == "VT")
                codigo = QStringLiteral("G");
            else if (!segmento.isEmpty() && !u.contains("ESTORNO"))
                codigo = segmento;
            else if (u.contains("ESTORNO VENDA C/DEBITO"))
                codigo = QStringLiteral("E");
            else if (u.contains("ESTORNO VENDA S/DEBITO"))
                codigo = QStringLiteral("F");
            else if (u.contains("ABERTURA"))
                codigo = QStringLiteral("A");
            else if (u.contains("FECHAMENTO"))
                codigo = QStringLiteral("D");
            else if (u.contains("SALDO ANTERIOR"))
                codigo = QStringLiteral("Z");
            else if (descrito == "xCancelada")
                codigo = QStringLiteral("T");
            else if (descrito == "xPendente")
                codigo = QStringLiteral("P");
            else if (tipoMov == "VP")
                codigo = QStringLiteral("P");
            else if (descrito == QStringLiteral("xDevolução"))
                codigo = QStringLiteral("Q");
            else if (tipoMov == "E")
                codigo = QStringLiteral("C");
            else if (tipoMov.startsWith(QLatin1Char('V')))
                codigo = QStringLiteral("V");
            else
                codigo = QStringLiteral("B");
            celula(7, codigo);

            // These two columns are read for kind "3" alone, so the query of another kind need not
            // return them; their cells stay empty there.
            if (tipo3) {
                celula(8, texto(r("idComanda")));
                celula(9, texto(r("CLIENTE")));
            }
            celula(10, segmento);
            celula(11, texto(r("SangriaSaldo")));
            celula(12, texto(r("UsuCodigo2")));
        }
    } catch (const std::exception &e) {
        // The message ends the filling but not the caller, and the rows written before the error
        // stay in the grid.
        forms::MsgBox("Erro ao Preecher o Grid " + vb::errorDescription(e), forms::vbExclamation);
    }
}

void FrmRelCaixaFechamento::cmdExibir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    PreencheGrid();
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Reads the report's records back from the grid's text, so PreencheGrid must have run. An error
// gives nullopt, which keeps a failure apart from a result without rows.
Relatorio::Dados FrmRelCaixaFechamento::PreencheRecordset()
{
    try {
        platform::report::ReportData d;
        d.fields = kCampos;
        auto &g = *GridResumo1;
        const auto celula = [&g](int col, int linha) {
            g.setCol(col);
            g.setRow(linha);
            return g.Text();
        };
        // Runs over the whole capacity, at least the 500 rows set at creation, because the grid
        // does not keep how many were filled; the empty date tells the unused ones.
        for (int linha = 1; linha <= g.MaxRows(); ++linha) {
            if (celula(3, linha).isEmpty())
                continue;
            std::vector<vb::Variant> registro;
            for (int col = 1; col <= kColunas; ++col) {
                const QString t = celula(col, linha);
                // Columns 2 and 6 become numbers and column 3 a date, the rest trimmed text. An
                // empty amount, which PreencheGrid writes for a Null total, counts as 0.
                if (col == 2)
                    registro.emplace_back(LmMisc::RetornaValor(t));
                else if (col == 3)
                    registro.emplace_back(vb::CDate(vb::Variant(t)));
                else if (col == 6)
                    registro.emplace_back(t.trimmed().isEmpty() ? 0.0 : LmMisc::RetornaValor(t));
                else
                    registro.emplace_back(t.trimmed());
            }
            d.rows.push_back(std::move(registro));
        }
        return d;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("PreencheRecordset"));
        forms::Screen::setMousePointer(forms::vbDefault);
        return std::nullopt;
    }
}

// The balances come straight from the database and not from the grid, with the register and dates
// that stand in the filters when it is called.
Relatorio::Dados FrmRelCaixaFechamento::PreencheRecordsetSaldo()
{
    try {
        const data::Recordset rs(gConexao, ConsultaCaixa::Saldos(CaixaEscolhido(), txtDataDe->Text(),
                                                                 txtDataAte->Text(), gTipoBanco));
        return platform::report::ReportData::fromRecordset(rs);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("PreencheRecordset"));
        forms::Screen::setMousePointer(forms::vbDefault);
        return std::nullopt;
    }
}

void FrmRelCaixaFechamento::cmdImprimir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Fills the grid with the present filters before anything is printed; without it the report
    // would show the rows of the previous run.
    cmdExibir_Click();
    Relatorio::Pedido pedido;
    if (Tipo == "2")
        pedido.arquivo = chkDetalhada->Value() == 1 ? QStringLiteral("RelCaixaDiarioDetalhe.rpt")
                                                    : QStringLiteral("RelCaixaDiario.rpt");
    else if (Tipo == "3")
        pedido.arquivo = QStringLiteral("RelCaixaDiarioPedidoCliente.rpt");
    else if (Tipo == "4")
        pedido.arquivo = QStringLiteral("RelCaixaPeriodo.rpt");
    // Any other kind names no file: opening the folder itself fails and is reported.
    pedido.dados = [this] { return PreencheRecordset(); };
    // Only the empty kind carries the balance subreport, which has its own callback for its rows.
    if (Tipo.isEmpty()) {
        pedido.subrelatorio = QStringLiteral("RelFluxoSubSaldo.rpt");
        pedido.dadosSubrelatorio = [this] { return PreencheRecordsetSaldo(); };
    }
    // The callbacks hold this, so they may run only while the form exists. They read the grid and
    // the filters when they are called, not when they are set here.
    pedido.formulas = [this] {
        std::vector<Relatorio::Formula> f;
        const bool romaneio = vENDAS::LeFlagCliDono2(QStringLiteral("Romaneio")) == "S";
        // The value is formula text, so a string needs its own quotes inside it: 'S'. For the
        // dates below Relatorio::Literal makes that text.
        if (chkZebrado->Value() == 1)
            f.push_back({QStringLiteral("{@Zebrado}"), QStringLiteral("'S'")});
        if (romaneio)
            f.push_back({QStringLiteral("{@Romaneio}"), QStringLiteral("'S'")});
        // The day's date heads every daily report, whatever the shop prints with it.
        f.push_back({QStringLiteral("{@datacaixa}"), Relatorio::Literal(txtDataDe->Text())});
        // The period report gets both ends of its range, besides the start date that was already
        // added above as datacaixa.
        if (Tipo == "4") {
            f.push_back({QStringLiteral("{@Datade}"), Relatorio::Literal(txtDataDe->Text())});
            f.push_back({QStringLiteral("{@Dataate}"), Relatorio::Literal(txtDataAte->Text())});
        }
        return f;
    };
    pedido.rotuloErro = QStringLiteral("FrmRelCaixaFechamento(Imprimindo)");
    Relatorio::Imprime(pedido);
}

void FrmRelCaixaFechamento::cmdSair_Click() { Unload(); }
