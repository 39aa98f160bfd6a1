/*
 * Lists cash movements filtered by period, register, direction and movement type, totals entries
 * and withdrawals separately, and opens the movement form to add a new one. Loading sets the
 * filters from TipoMovimento, which the caller must set beforehand, and each activation then runs
 * the query. Every query goes through cmdExibir_Click, which clears the grid, checks the date pair
 * and calls PreencheGrid. The chosen movement type lives in two hidden boxes, txtCodigo1 and
 * txtNome1, which the change handlers keep in step with the visible search box.
 */
#include "main/cash/FrmConCadMovCaixa.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/cash/FrmCadMovCaixa.h"
#include "main/fiscal/ImpressoraFiscal.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

using platform::vb::Decimal;

namespace {

const QString kMoedaLista = QStringLiteral("#,###,###,##0.00");
// Rows the empty grid starts with; PreencheGrid adds more when a result is longer.
constexpr int kLinhasProjeto = 15;
// Function key codes are consecutive, so F1 (112) plus 9 gives 121, which is F10.
constexpr int kTeclaF10 = forms::vbKeyF1 + 9;

// A date box as the statement's date: month first.
QString dataSql(const QString &caixa) { return data::quoteDate(vb::CDate(vb::Variant(caixa)), gFormatoData); }

} // namespace

FrmConCadMovCaixa::FrmConCadMovCaixa(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FrmConCadMovCaixa::createControls()
{
    setCaption(QStringLiteral("Entrada e saída de Movimento no Caixa"));
    setTag(QStringLiteral("W11460H6540"));
    // Form_KeyPress and Form_KeyUp depend on this: the form sees each key before the focused
    // control does.
    setKeyPreview(true);
    auto *coluna = new QVBoxLayout(this);

    auto *filtros = new QGridLayout;
    filtros->addWidget(lbPer.create(QStringLiteral("Período")), 0, 0, 1, 2);
    filtros->addWidget(txtDataDe.create(), 1, 0);
    filtros->addWidget(txtDataAte.create(), 1, 1);
    for (forms::TextBox *t : {txtDataDe.get(), txtDataAte.get()}) {
        t->setAlignment(Qt::AlignCenter);
        t->setMaxLength(11);
        t->setWidestValue(QStringLiteral("99/99/9999")); // a date, dd/mm/yyyy
    }
    filtros->addWidget(lblCaixa.create(QStringLiteral("Caixa")), 0, 2);
    filtros->addWidget(cboCaixa.create(forms::ComboBox::DropdownList), 1, 2);
    filtros->addWidget(lbProduto.create(QStringLiteral("Tipo Movimento")), 0, 3);
    filtros->addWidget(txtProcura1.create(), 1, 3);
    filtros->addWidget(cmdBusca1.create(), 1, 4);
    cmdBusca1->setPicture(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
    filtros->addWidget(txtCodigo1.create(), 1, 5);
    filtros->addWidget(txtNome1.create(), 1, 6);
    // Hidden state of the type search. PreencheGrid filters by the code, and the name tells
    // txtProcura1_Change whether the visible text is still the chosen type.
    txtCodigo1->setControlVisible(false);
    txtNome1->setControlVisible(false);

    fraExibir.create(QStringLiteral("Exibir"));
    auto *opcoes = new QHBoxLayout(fraExibir);
    opcoes->addWidget(optConsultar.create(0, QStringLiteral("Todos Movimento")));
    opcoes->addWidget(optConsultar.create(1, QStringLiteral("Entrada")));
    opcoes->addWidget(optConsultar.create(2, QStringLiteral("Saída")));
    // Set before the handlers are connected below, because optConsultar_Click clears a grid and
    // totals that do not exist yet at this point.
    optConsultar[0]->setValue(true);
    filtros->addWidget(fraExibir, 2, 0, 1, 4);
    filtros->addWidget(cmdExibir.create(QStringLiteral("Exibir")), 2, 4);
    coluna->addLayout(filtros);

    coluna->addWidget(lblMovimento.create(QStringLiteral("Movimentos")));
    coluna->addWidget(grd.create());
    grd->setMaxCols(7);
    grd->setMaxRows(kLinhasProjeto);
    grd->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Período"), QStringLiteral("Horas"),
                                    QStringLiteral("Tipo Operação"), QStringLiteral("Plano de Conta"),
                                    QStringLiteral("Valor"), QStringLiteral("Usuário")});
    grd->setEditable(false);
    // The column numbers here must match those PreencheGrid writes: 2 is the date and 6 the
    // amount, each with the same format used there.
    ColunasDaGrade::ajusta(*grd, {{2, "MovimentoCaixa.DataOperacao", "dd/mm/yyyy"},
                                  {6, "MovimentoCaixa.Valor", kMoedaLista}});

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblEntrada1.create(QStringLiteral("Total Entrada")));
    rodape->addWidget(lblEntrada.create());
    rodape->addWidget(lblSaida1.create(QStringLiteral("Total Saída")));
    rodape->addWidget(lblSaida.create());
    rodape->addStretch();
    const auto figura = [](QStyle::StandardPixmap qual) {
        return QApplication::style()->standardIcon(qual).pixmap(32, 32);
    };
    rodape->addWidget(cmdNovo.create());
    cmdNovo->setPicture(figura(QStyle::SP_FileIcon));
    rodape->addWidget(cmdSair.create());
    cmdSair->setPicture(figura(QStyle::SP_DialogCloseButton));
    coluna->addLayout(rodape);

    cboCaixa->onClick(this, &FrmConCadMovCaixa::cboCaixa_Click);
    cmdBusca1->onClick(this, &FrmConCadMovCaixa::cmdBusca1_Click);
    cmdExibir->onClick(this, &FrmConCadMovCaixa::cmdExibir_Click);
    cmdNovo->onClick(this, &FrmConCadMovCaixa::cmdNovo_Click);
    cmdSair->onClick(this, &FrmConCadMovCaixa::cmdSair_Click);
    for (int i = 0; i < 3; ++i)
        optConsultar[i]->onClick([this, i] { optConsultar_Click(i); });
    txtCodigo1->onChange(this, &FrmConCadMovCaixa::txtCodigo1_Change);
    txtNome1->onChange(this, &FrmConCadMovCaixa::txtNome1_Change);
    txtProcura1->onChange(this, &FrmConCadMovCaixa::txtProcura1_Change);
}

void FrmConCadMovCaixa::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // While this is "S", a click event from filling the register list does not start a query; the
    // dates are still empty at that stage.
    m_carregando = QStringLiteral("S");
    PreencheComboCaixa();
    // Any value other than "E" opens the form on withdrawals.
    if (TipoMovimento == "E") {
        setCaption(QStringLiteral("Entrada de Movimento no Caixa "));
        optConsultar[1]->setValue(true);
    } else {
        setCaption(QStringLiteral("Saída de Movimento no Caixa - 'Sangria' "));
        optConsultar[2]->setValue(true);
    }
    // Today in both boxes limits the first listing to one day. This is a Qt pattern, where the
    // month is MM; the vb::Format patterns in this file write it as mm.
    const QString hoje = platform::os::clock().now().date().toString(QStringLiteral("dd/MM/yyyy"));
    txtDataDe->setText(hoje);
    txtDataAte->setText(hoje);
    m_carregando = QStringLiteral("N");
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

// The movement form is shown without waiting, so cmdNovo_Click cannot refresh the list itself.
// Querying again on activation picks up a movement saved in the meantime.
void FrmConCadMovCaixa::Form_Activate() { cmdExibir_Click(); }

void FrmConCadMovCaixa::PreencheComboCaixa()
{
    int quantos = 0;
    try {
        const data::Recordset rs(gConexao, QStringLiteral("Select QuantCaixa From CliDono "));
        if (!rs.EOF_() && !rs("QuantCaixa").isNull())
            quantos = int(rs("QuantCaixa").toLong());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(PreencheComboCaixa)");
    }
    cboCaixa->Clear();
    cboCaixa->AddItem(QStringLiteral("Todos"));
    for (int i = 1; i <= quantos; ++i)
        cboCaixa->AddItem(QString::number(i));
    cboCaixa->setListIndex(0);
}

void FrmConCadMovCaixa::cboCaixa_Click()
{
    if (m_carregando != "S")
        cmdExibir_Click();
}

// Changing the direction empties the list rather than querying, so old rows never stand under a
// new option. A new movement needs a direction, hence the button is off for option 0.
void FrmConCadMovCaixa::optConsultar_Click(int Index)
{
    LimpaGrid();
    cmdNovo->setControlEnabled(Index != 0);
}

void FrmConCadMovCaixa::cmdExibir_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    LimpaGrid();
    // True when exactly one date is filled: both dates bound the period, and both empty means no
    // date limit. PreencheGrid relies on this check, as it tests just the first date.
    if (txtDataDe->Text().trimmed().isEmpty() != txtDataAte->Text().trimmed().isEmpty())
        forms::MsgBox(QStringLiteral("Falta preencher um dos Campo Data"), forms::vbInformation);
    else
        PreencheGrid();
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmConCadMovCaixa::LimpaGrid()
{
    // -1 in both column and row selects the whole grid. The text goes but the row count stays,
    // including rows added for an earlier long result.
    grd->setCol(-1);
    grd->setRow(-1);
    grd->setAction(forms::Spread::ActionClearText);
    lblEntrada->setCaption(QString());
    lblSaida->setCaption(QString());
}

// Expects a grid already cleared by LimpaGrid, since it writes only the rows it finds. With no
// rows it returns early and the totals stay blank.
void FrmConCadMovCaixa::PreencheGrid()
{
    try {
        // 0 stands for all registers and adds no condition to the query.
        const int caixa = cboCaixa->ListIndex() > 0 ? cboCaixa->Text().toInt() : 0;
        QString tipo;
        if (optConsultar[1]->Value())
            tipo = QStringLiteral("E");
        else if (optConsultar[2]->Value())
            tipo = QStringLiteral("S");
        const QString conta = txtCodigo1->Text().trimmed();
        // A movement whose user is no longer registered is still listed.
        QString sql = QStringLiteral("      Select M.idMovimento,                             M.DataOperacao,"
                                     "                            M.HoraOperacao,                            "
                                     " M.TipoMovimento,                           P.Movimento,            "
                                     "                   p.Movimento,                               M.Valor,"
                                     "                            U.UsuNome,                            "
                                     "M.Descricao                          From  MovimentoCaixa M "
                                     "Join TipoMovimento P On M.IdTipoMov = P.IdTipoMov "
                                     "Left Join CadUsuarios U On M.UsuCodigo = U.UsuCodigo Where 1 = 1 ");
        // The type chosen is a movement type, as the box's label says.
        if (!conta.isEmpty())
            sql += "   And M.IdTipoMov = " + LmFMT::ConverteSQL(conta, "FL");
        if (caixa != 0)
            sql += "   And M.Caixa = " + QString::number(caixa);
        if (!tipo.isEmpty())
            sql += "  And M.TipoMovimento = '" + tipo + "'";
        // DataOperacao is a date: both days whole.
        if (!txtDataDe->Text().trimmed().isEmpty())
            sql += "  And M.DataOperacao >= " + dataSql(txtDataDe->Text()) + "  And M.DataOperacao <= " +
                   dataSql(txtDataAte->Text());
        // The columns are read by position below, so a change to the select list must keep these
        // indexes: 3 direction, 4 type name, 6 amount, 7 user, 8 description.
        sql += QStringLiteral(" Order by M.idMovimento");

        data::Recordset r(gConexao, sql);
        if (r.EOF_())
            return;
        // The totals cover the listed rows only, so with "Entrada" chosen the withdrawal total is
        // zero. Decimal keeps the cents exact.
        Decimal entradas;
        Decimal saidas;
        int linha = 0;
        for (; !r.EOF_(); r.MoveNext()) {
            ++linha;
            if (linha > grd->MaxRows())
                grd->setMaxRows(linha);
            grd->setRow(linha);
            const auto celula = [this](int col, const QString &texto) {
                grd->setCol(col);
                grd->setText(texto);
            };
            // Anything other than "E" is shown and totalled as a withdrawal.
            const bool entrada = r.value(3).text() == "E";
            celula(1, r.value(0).text());
            celula(2, vb::Format(r.value(1), QStringLiteral("dd/mm/yyyy")));
            // Keeps hours and minutes: 14:35:20 becomes 14:35.
            celula(3, r.value(2).text().left(5));
            celula(4, entrada ? QStringLiteral("Entrada") : QStringLiteral("Saída"));
            const QString descricao = r.value(8).text();
            celula(5, r.value(8).isNull() ? r.value(4).text() : r.value(4).text() + " - " + descricao);
            celula(6, r.value(6).isNull() ? QString() : vb::formatNumber(r.value(6).toDecimal(), kMoedaLista));
            celula(7, r.value(7).text());
            // A null amount leaves its cell blank but counts as zero in the total.
            const Decimal v = r.value(6).isNull() ? Decimal() : r.value(6).toDecimal();
            if (entrada)
                entradas += v;
            else
                saidas += v;
        }
        lblEntrada->setCaption(vb::formatNumber(entradas, kMoedaLista));
        lblSaida->setCaption(vb::formatNumber(saidas, kMoedaLista));
    } catch (const std::exception &e) {
        forms::MsgBox("Erro ao gravar a Comanda " + QString::number(vb::errorNumber(e)));
    }
}

void FrmConCadMovCaixa::cmdBusca1_Click()
{
    // An empty box starts no search, and the list is then not limited by movement type.
    if (txtProcura1->Text().trimmed().isEmpty())
        return;
    try {
        QString texto = txtProcura1->Text();
        gConsTipoMovimento->Procura({txtCodigo1, txtNome1}, texto);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando o Plano de Conta)");
    }
}

// Code and name are dropped together, so no name remains without its code.
void FrmConCadMovCaixa::txtCodigo1_Change()
{
    if (txtCodigo1->Text().isEmpty())
        txtNome1->setText(QString());
}

// Shows the found name in the search box. The two texts are then equal, so txtProcura1_Change does
// nothing and the chain of events ends.
void FrmConCadMovCaixa::txtNome1_Change() { txtProcura1->setText(txtNome1->Text()); }

// Text that differs from the chosen name no longer stands for that type, so its code is dropped
// before it can filter the next listing.
void FrmConCadMovCaixa::txtProcura1_Change()
{
    if (txtProcura1->Text() != txtNome1->Text()) {
        txtCodigo1->setText(QString());
        txtNome1->setText(QString());
    }
}

void FrmConCadMovCaixa::cmdNovo_Click()
{
    // The shared instance gets its direction, mode and register before Show, so they are in place
    // when it loads. Option 0 cannot reach this, as its handler disables the button.
    auto &movimento = forms::Default<FrmCadMovCaixa>();
    movimento.TipoMovimento = optConsultar[1]->Value() ? QStringLiteral("E") : QStringLiteral("S");
    movimento.setTipo(QStringLiteral("N"));
    if (cboCaixa->ListIndex() > 0)
        movimento.Caixa = qint16(cboCaixa->Text().toInt());
    movimento.Show();
}

void FrmConCadMovCaixa::cmdSair_Click() { Unload(); }

void FrmConCadMovCaixa::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    // The key is formatted for the focused control first, so the Enter test below sees the
    // resulting key.
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii != forms::vbKeyReturn)
        return;
    // Zero swallows the Enter. In the search box it runs the search, and elsewhere, even with no
    // active control, it moves on like Tab.
    KeyAscii = 0;
    if (ativo == txtProcura1.get())
        cmdBusca1_Click();
    else
        forms::SendKeys(QStringLiteral("{TAB}"));
}

void FrmConCadMovCaixa::Form_KeyUp(int &KeyCode, int)
{
    // F10 opens the cash drawer whichever control has the focus.
    if (KeyCode == kTeclaF10)
        ImpressoraFiscal::AbrirGavetaCaixa();
}
