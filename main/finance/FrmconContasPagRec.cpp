/*
 * Shows payable or receivable instalments in a grid, narrowed by filters, with paid, open and
 * overall totals, and opens the account screen to edit or create one. createControls builds the
 * widgets and wires their events, then Form_Load adapts them to Tipoconta, Rel and ModoRelatorio,
 * which the caller sets beforehand. Choosing a customer, supplier, planned account or cost centre
 * fills a hidden code and name pair that must agree with the visible search box. Lista checks the
 * dates and PreencheGridContas fills the rows and sums. The account screen is opened with
 * m_atualiza set, so that Form_Activate lists again when the user returns.
 */
#include "main/finance/FrmconContasPagRec.h"

#include "common/Globals.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/customers/BuscaRegistro.h"
#include "main/customers/FrmCadCliente.h"
#include "main/finance/ContasPagRec_Comum.h"
#include "main/finance/FrmContasPagRec.h"
#include "main/lookup/ColunasDaGrade.h"
#include "main/lookup/Consultas.h"
#include "main/reports/ApoioConsulta.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace contas;

namespace {

// Colours as the grid takes them (red + green * 256 + blue * 65536).
constexpr qint64 kPagoSim = 0 + 128 * 256 + qint64(255) * 65536;
// Pure red, the lowest byte alone: 255 + 0 * 256 + 0 * 65536.
constexpr qint64 kPagoNao = 255;
// Red and green full with blue at half, a light yellow: 255 + 65280 + 8388608 = 8454143.
constexpr qint64 kProvSim = 255 + 255 * 256 + qint64(128) * 65536;
// The row count LimpaGrid cuts the sheet back to after a longer listing.
constexpr int kLinhas = 500;

QString dataTexto(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Returns the box it hides, so that createControls can hide it and place it in the layout in one
// expression. These boxes hold state for the form and are not for the user to see.
QWidget *escondidoLista(forms::TextBox *caixa)
{
    caixa->setControlVisible(false);
    return caixa;
}

} // namespace

FrmconContasPagRec::FrmconContasPagRec(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
}

// The three cria methods come first because the layouts below take widgets that must already
// exist.
void FrmconContasPagRec::createControls()
{
    setCaption(QStringLiteral("Contas a Pagar"));
    setTag(QStringLiteral("W11460H6540"));
    // Lets the form see each key before the control that has the focus, which Form_KeyPress
    // depends on for its formatting and for Enter.
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    criaFiltros();
    criaGrade();
    criaQuebra();

    auto *filtros = new QGridLayout;
    filtros->addWidget(lblProcura1, 0, 0);
    filtros->addWidget(txtProcura1, 0, 1, 1, 3);
    filtros->addWidget(cmdBusca1, 0, 4);
    filtros->addWidget(fraConta, 0, 5, 1, 2);
    filtros->addWidget(chkTodos, 0, 7);
    filtros->addWidget(lblProcura2, 1, 0);
    filtros->addWidget(txtProcura2, 1, 1, 1, 3);
    filtros->addWidget(cmdBusca2, 1, 4);
    filtros->addWidget(lblContaCorrente, 1, 5);
    filtros->addWidget(cboContaCorrente, 1, 6, 1, 2);
    filtros->addWidget(lblCodigoConta, 2, 0);
    filtros->addWidget(txtCodigoConta, 2, 1);
    filtros->addWidget(lblDesc, 2, 2);
    filtros->addWidget(txtDesc, 2, 3, 1, 2);
    filtros->addWidget(lblProv, 2, 5);
    filtros->addWidget(cboProv, 2, 6);
    filtros->addWidget(lblEmpresa, 3, 0);
    filtros->addWidget(cbEmpresa, 3, 1);
    filtros->addWidget(lblDoc1, 3, 2);
    filtros->addWidget(txtDoc1, 3, 3);
    filtros->addWidget(lblDoc2, 3, 4);
    filtros->addWidget(txtDoc2, 3, 5);
    filtros->addWidget(lblPeriodo, 4, 0);
    filtros->addWidget(txtDataDe, 4, 1);
    filtros->addWidget(txtDataAte, 4, 2);
    filtros->addWidget(fraConsulta, 0, 8, 5, 1);
    // The hidden boxes all share one cell, so they take no room of their own. They still need a
    // parent and a place, since the search and filter code keeps the chosen codes and names in
    // them.
    for (forms::TextBox *c : {txtCodigo5.get(), txtNome5.get(), txtCodigoFornecedor1.get(), txtNomeFornecedor1.get(),
                              txtCodigoPlano1.get(), txtNomePlano1.get(), txtCodigo2.get(), txtNome2.get(),
                              txtContaMovimento.get()})
        filtros->addWidget(escondidoLista(c), 5, 0);
    grade->addLayout(filtros, 0, 0);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdExibir);
    botoes->addWidget(cmdLote);
    botoes->addStretch();
    botoes->addWidget(cmdNovo);
    botoes->addWidget(cmdImprimir);
    botoes->addWidget(cmdSair);
    grade->addLayout(botoes, 1, 0);
    grade->addWidget(grd, 3, 0);
    // The choice of grouping opens over the list, with the list's room.
    grade->addWidget(sPanelQuebra, 3, 0);
    // A plain child widget lets what is behind it show through. Painting its own background and
    // being raised keep the panel readable over the grid in the same cell.
    sPanelQuebra->setAutoFillBackground(true);
    sPanelQuebra->raise();
    auto *totais = new QHBoxLayout;
    totais->addStretch();
    for (forms::Label *l : {lblPago.get(), lblTotalPago.get(), lblAberto.get(), lblTotalAberto.get(), lblGeral.get(),
                            lblTotalGeral.get()})
        totais->addWidget(l);
    grade->addLayout(totais, 4, 0);
    // Wired last: the defaults set while the controls were built, such as the selected options,
    // find no handler attached yet, so nothing clears the grid or moves the focus on a half-built
    // form.
    ligaEventos();
}

void FrmconContasPagRec::criaFiltros()
{
    lblProcura1.create(QStringLiteral("Nome do Cliente"));
    txtProcura1.createTagged(QStringLiteral("C(CH040)"));
    botaoBusca(cmdBusca1);
    txtCodigo5.create();
    txtNome5.create();
    txtCodigoFornecedor1.create();
    txtNomeFornecedor1.create();
    txtCodigoPlano1.create();
    txtNomePlano1.create();
    fraConta.create();
    auto *tipo = new QHBoxLayout(fraConta);
    tipo->addWidget(optTipoConta.create(QStringLiteral("Planejada")));
    tipo->addWidget(optFornecedor.create(QStringLiteral("Fornecedor")));
    // Leaves optTipoConta off, which receivables depend on too: txtProcura1_Change tests that
    // option before it asks whether the form is receivable, so the customer branch is reached only
    // while it is off.
    optFornecedor->setValue(true);
    chkTodos.create(QStringLiteral("Todas Contas"));
    lblProcura2.create(QStringLiteral("Centro de Custo"));
    txtProcura2.createTagged(QStringLiteral("C(CH040)"));
    botaoBusca(cmdBusca2);
    txtCodigo2.create();
    txtNome2.create();
    lblContaCorrente.create(QStringLiteral("Conta Corrente"));
    cboContaCorrente.create(forms::ComboBox::DropdownList);
    txtContaMovimento.create();
    lblProv.create(QStringLiteral("Provisionado"));
    cboProv.create(forms::ComboBox::DropdownList);
    lblCodigoConta.create(QStringLiteral("Código"));
    txtCodigoConta.createTagged(QStringLiteral("C(I+012)"));
    lblDesc.create(QStringLiteral("Descrição Conta"));
    txtDesc.createTagged(QStringLiteral("C(CH040)"));
    lblEmpresa.create(QStringLiteral("Empresa"));
    cbEmpresa.create(forms::ComboBox::DropdownList);
    lblDoc1.create(QStringLiteral("Doc1"));
    txtDoc1.createTagged(QStringLiteral("C(CH040)"));
    lblDoc2.create(QStringLiteral("Doc2"));
    txtDoc2.createTagged(QStringLiteral("C(CH040)"));
    lblPeriodo.create(QStringLiteral("Período Vcto"));
    // Named as the filters' refusals say them.
    txtDataDe.createTagged(QStringLiteral("C(DT008DD/MM/YYYY)D(00Data inicial)"));
    txtDataAte.createTagged(QStringLiteral("C(DT008DD/MM/YYYY)D(00Data final)"));
    fraConsulta.create(QStringLiteral("Status"));
    auto *status = new QVBoxLayout(fraConsulta);
    status->addWidget(optConsultar.create(0, QStringLiteral("Todas as Contas")));
    status->addWidget(optConsultar.create(1, QStringLiteral("Conta Paga")));
    status->addWidget(optConsultar.create(2, QStringLiteral("Conta em Aberto")));
    status->addWidget(optConsultar.create(3, QStringLiteral("Conta Cancelada")));
    optConsultar[0]->setValue(true);

    cmdExibir.create(QStringLiteral("Exibir"));
    cmdLote.create(QStringLiteral("Baixa em Lote"));
    ApoioConsulta::botaoFigura(cmdNovo, QStringLiteral("Novo"));
    ApoioConsulta::botaoFigura(cmdImprimir, QStringLiteral("Imprimir"));
    ApoioConsulta::botaoFigura(cmdSair, QStringLiteral("Sair"));
}

// Headings and widths run in parallel, thirteen of each, and PreencheGridContas writes by these
// positions counted from 1. A column added or moved here must be moved there and in grd_DblClick
// too. Columns 2, 12 and 13 have width 0: they carry the instalment key and the cancelled mark for
// the code, not for the user.
void FrmconContasPagRec::criaGrade()
{
    grd.create();
    ApoioConsulta::cabecalhos(*grd,
                              {"Código Conta", "Código ", "Descrição do Pagamento", "Data Vencimento", "Doc1", "Doc2",
                               "Conta Corrente", "Parc.", "Valor", "Pago S/N", "Prov S/N", "CodContaDet", "cancelada"},
                              {7, 0, 22.37, 9.12, 9, 8.12, 8.37, 4.12, 9, 8.43, 8.43, 0, 0});
    // The due date whole, the instalment at its column's largest.
    ColunasDaGrade::ajusta(*grd, {{4, "ContaDet.DataVcto", "dd/mm/yyyy"},
                                  {9, "ContaDet.ValorParcela", ApoioConsulta::FormatoMoeda}});
    ApoioConsulta::limpaGrade(*grd);
    lblPago.create(QStringLiteral("Total Pago"));
    lblTotalPago.create();
    lblAberto.create(QStringLiteral("Total em Aberto"));
    lblTotalAberto.create();
    lblGeral.create(QStringLiteral("Total Geral"));
    lblTotalGeral.create();
}

// Builds the panel that shares the list's cell. It ends hidden, so the list is what shows at
// first.
void FrmconContasPagRec::criaQuebra()
{
    sPanelQuebra.create();
    auto *painel = new QVBoxLayout(sPanelQuebra);
    fraQuebra.create(QStringLiteral("Tipo de Quebra"));
    // Two columns: the seven choices fit the room of the list they open over.
    auto *opcoes = new QGridLayout(fraQuebra);
    opcoes->addWidget(optConta.create(QStringLiteral("Quebra por Conta Corrente")), 0, 0);
    opcoes->addWidget(optCentro.create(QStringLiteral("Quebra por Centro de Custo")), 1, 0);
    opcoes->addWidget(optDiaBanco.create(QStringLiteral("Quebra por Dia e Banco")), 2, 0);
    opcoes->addWidget(optBancoDia.create(QStringLiteral("Banco e Dia")), 3, 0);
    opcoes->addWidget(optNome.create(QStringLiteral("Nome da Conta (Nome Cliente / Planejada / Fornecedor)")), 0, 1);
    opcoes->addWidget(optProdComanda.create(QStringLiteral("Produtos Vendido por Comanda - Agrupado por Cliente")), 1,
                      1);
    opcoes->addWidget(optBanco.create(QStringLiteral("Banco")), 2, 1);
    optConta->setValue(true);
    painel->addWidget(fraQuebra);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdConfirme.create(QStringLiteral("Confirme")));
    botoes->addWidget(cmdCancelar.create(QStringLiteral("Cancelar")));
    painel->addLayout(botoes);
    sPanelQuebra->setControlVisible(false);
}

// Besides the buttons, this sets up the chain that keeps code, name and search box in step. A new
// name is copied to its box, whose change handler compares the two, finds them equal and leaves
// the code alone. That comparison is also what stops the handlers from calling each other without
// end.
void FrmconContasPagRec::ligaEventos()
{
    cmdExibir->onClick(this, &FrmconContasPagRec::cmdExibir_Click);
    cmdLote->onClick(this, &FrmconContasPagRec::cmdLote_Click);
    cmdNovo->onClick(this, &FrmconContasPagRec::cmdNovo_Click);
    cmdImprimir->onClick(this, &FrmconContasPagRec::cmdImprimir_Click);
    // The panel's confirm button and the print button run the same handler, so a change to
    // cmdImprimir_Click affects both steps.
    cmdConfirme->onClick(this, &FrmconContasPagRec::cmdImprimir_Click);
    cmdCancelar->onClick(this, &FrmconContasPagRec::cmdCancelar_Click);
    cmdSair->onClick(this, &FrmconContasPagRec::cmdSair_Click);
    cmdBusca1->onClick(this, &FrmconContasPagRec::cmdBusca1_Click);
    cmdBusca2->onClick(this, &FrmconContasPagRec::cmdBusca2_Click);
    grd->onDblClick([this](int Col, int Row) { grd_DblClick(Col, Row); });
    // One handler serves both options. The button is passed along so that it can tell whether it
    // is the one now selected.
    optTipoConta->onClick([this] { optKind_Click(optTipoConta); });
    optFornecedor->onClick([this] { optKind_Click(optFornecedor); });
    chkTodos->onClick(this, &FrmconContasPagRec::chkTodos_Click);
    for (int i = 0; i <= 3; ++i)
        optConsultar[i]->onClick([this, i] { optConsultar_Click(i); });
    cboContaCorrente->onClick([this] {
        // Entry 0 is the blank line added by CarregaContaCorrente and -1 means no selection, so
        // both leave the account id empty. From 1 on, the id comes from the entry's item data.
        const int i = cboContaCorrente->ListIndex();
        txtContaMovimento->setText(i > 0 ? QString::number(cboContaCorrente->ItemData(i)) : QString());
    });

    // A chosen name shows in its search box; an emptied code empties its name.
    const auto nomeMostra = [](forms::TextBox *nome, forms::TextBox *procura) {
        nome->onChange([nome, procura] { procura->setText(nome->Text()); });
    };
    nomeMostra(txtNome5, txtProcura1);
    nomeMostra(txtNomeFornecedor1, txtProcura1);
    nomeMostra(txtNomePlano1, txtProcura1);
    nomeMostra(txtNome2, txtProcura2);
    // Works in one direction only: emptying the code empties the name, while a code being filled
    // leaves the name to whoever sets it.
    const auto codigoLimpa = [](forms::TextBox *codigo, forms::TextBox *nome) {
        codigo->onChange([codigo, nome] {
            if (codigo->Text().isEmpty())
                nome->setText(QString());
        });
    };
    codigoLimpa(txtCodigo5, txtNome5);
    codigoLimpa(txtCodigoFornecedor1, txtNomeFornecedor1);
    codigoLimpa(txtCodigoPlano1, txtNomePlano1);
    codigoLimpa(txtCodigo2, txtNome2);
    txtProcura1->onChange(this, &FrmconContasPagRec::txtProcura1_Change);
    txtProcura2->onChange([this] {
        // Trimmed on both sides, so that blanks around the name do not count as an edit and drop
        // the chosen cost centre.
        if (txtNome2->Text().trimmed() != txtProcura2->Text().trimmed()) {
            txtCodigo2->setText(QString());
            txtNome2->setText(QString());
        }
    });
    // Leaving a search box with a text that names no chosen row searches it;
    // once chosen, the text is the chosen name and searching again would only
    // reopen the same choice.
    txtProcura1->onLostFocus([this] {
        // Which code counts as the choice depends on the kind of listing: customer for
        // receivables, planned account or supplier for payables.
        const bool escolhido = receber()                ? !txtCodigo5->Text().isEmpty()
                               : optTipoConta->Value() ? !txtCodigoPlano1->Text().isEmpty()
                                                       : !txtCodigoFornecedor1->Text().isEmpty();
        // The box is disabled while all accounts are ticked, and leaving it in that state must not
        // open a search.
        if (!txtProcura1->Text().isEmpty() && !escolhido && txtProcura1->Enabled())
            cmdBusca1_Click();
    });
    txtProcura2->onLostFocus([this] {
        if (!txtProcura2->Text().isEmpty() && txtCodigo2->Text().isEmpty())
            cmdBusca2_Click();
    });

    txtDataDe->onValidate([this](bool &Cancel) { data_Validate(txtDataDe, Cancel); });
    txtDataAte->onValidate([this](bool &Cancel) { data_Validate(txtDataAte, Cancel); });
    txtDataDe->onLostFocus(this, &FrmconContasPagRec::txtDataDe_LostFocus);
    // Selects the whole number on entry, so that typing replaces the earlier one.
    txtCodigoConta->onGotFocus([this] {
        txtCodigoConta->setSelStart(0);
        txtCodigoConta->setSelLength(int(txtCodigoConta->Text().size()));
    });
    // A listing by account number covers every due date.
    txtCodigoConta->onLostFocus([this] {
        // Both dates go together, because Lista refuses one without the other; with both empty it
        // goes on to the query.
        txtDataDe->setText(QString());
        txtDataAte->setText(QString());
    });
}

// Reads Tipoconta, Rel and ModoRelatorio, so they must be set before the form loads. The caption
// treats whatever is not "P" as receivable, and there the choice between supplier and planned
// account is hidden because the search is by customer.
void FrmconContasPagRec::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    if (Tipoconta == "P") {
        setCaption(QStringLiteral("Contas a Pagar"));
    } else {
        setCaption(QStringLiteral("Contas a Receber"));
        fraConta->setControlVisible(false);
        chkTodos->setControlVisible(false);
        optConsultar[1]->setCaption(QStringLiteral("Contas Recebidas"));
    }
    // A filled Rel leaves the form for consulting only: no new account here, and grd_DblClick
    // opens nothing.
    if (!Rel.isEmpty())
        cmdNovo->setControlVisible(false);
    cboProv->AddItem(QStringLiteral("Todas"));
    cboProv->AddItem(QStringLiteral("Sim"));
    cboProv->AddItem(QStringLiteral("Não"));
    cboProv->setListIndex(0);
    CarregaContaCorrente();
    // The blank entry takes position 0, so each company number sits at the index equal to itself:
    // "3" is at index 3.
    cbEmpresa->AddItem(QString());
    for (int i = 1; i <= 10; ++i)
        cbEmpresa->AddItem(QString::number(i));
    cbEmpresa->setListIndex(0);

    const QDateTime hoje = platform::os::clock().now();
    if (ModoRelatorio == "D") {
        txtDataDe->setText(dataTexto(LmDate::RetornaPrimeiroDiaMes(hoje).date()));
        txtDataAte->setText(txtDataDe->Text());
    } else if (ModoRelatorio == "S") {
        DefineSemanaAtual(hoje.date());
    } else {
        // Without a special mode the period is the whole current month, from its first day to its
        // last.
        txtDataDe->setText(dataTexto(LmDate::RetornaPrimeiroDiaMes(hoje).date()));
        txtDataAte->setText(dataTexto(LmDate::RetornaUltimoDiaMes(hoje).date()));
    }
    LmMisc::CentraForm(this);
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Puts a blank entry first, meaning no account chosen, and keeps each account's id as item data
// for the click handler. A failing query is reported and the form still opens, with at least the
// blank entry in the combo.
void FrmconContasPagRec::CarregaContaCorrente()
{
    cboContaCorrente->Clear();
    cboContaCorrente->AddItem(QString(), 0);
    try {
        data::Recordset rs(gConexao, QStringLiteral(" Select  CtaNome ,  NumContaCor    , idContaMov From ContaMovimento "));
        for (; !rs.EOF_(); rs.MoveNext())
            cboContaCorrente->AddItem(rs("CtaNome").text() + " " + rs("NumContaCor").text(),
                                      qint32(rs("idContaMov").toLong()));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaContaCorrente)");
    }
}

// Fills both date boxes with the Monday and Sunday around d. From a Wednesday the first loop looks
// at Wednesday, Tuesday and Monday; from a Sunday it needs seven turns, so nine are enough. The
// bound also ends the loops for an invalid date, which has no weekday: the boxes then keep their
// text.
void FrmconContasPagRec::DefineSemanaAtual(QDate d)
{
    // Back to the Monday, then on to the Sunday: a Sunday belongs to the week
    // that began six days before it.
    for (int i = 0; i < 9; ++i) {
        if (d.dayOfWeek() == Qt::Monday) {
            txtDataDe->setText(dataTexto(d));
            break;
        }
        d = d.addDays(-1);
    }
    // Starts from the Monday the first loop stopped at, not from the date received, so the Sunday
    // found closes that same week.
    for (int i = 0; i < 9; ++i) {
        if (d.dayOfWeek() == Qt::Sunday) {
            txtDataAte->setText(dataTexto(d));
            break;
        }
        d = d.addDays(1);
    }
}

// Runs whenever the form becomes active, so m_atualiza limits the query to a return from the
// account screen. Lista clears the flag, which gives one new listing for each hand-over.
void FrmconContasPagRec::Form_Activate()
{
    // Back from the account screen: the list shows what its filters find
    // now, and says nothing of the query (the user asked for none).
    if (m_atualiza)
        Lista(false);
}

// The key first passes through the active control's formatting, and Enter is judged on what comes
// back. In the two search boxes Enter searches; elsewhere it acts as Tab and so sets off the usual
// validation and lost-focus handlers.
void FrmconContasPagRec::Form_KeyPress(int &KeyAscii)
{
    forms::Control *ativo = ActiveControl();
    if (ativo)
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii != forms::vbKeyReturn)
        return;
    // Swallows the Enter, so that the control does not also receive it after the search or the
    // Tab.
    KeyAscii = 0;
    if (ativo == txtProcura1.get())
        cmdBusca1_Click();
    else if (ativo == txtProcura2.get())
        cmdBusca2_Click();
    else
        forms::SendKeys(QStringLiteral("{TAB}"));
}

// Rel applies to one opening. Left filled, it would go on blocking grd_DblClick the next time the
// same form object is used.
void FrmconContasPagRec::Form_Unload(int &)
{
    Rel.clear();
}

void FrmconContasPagRec::cmdSair_Click()
{
    Unload();
}

void FrmconContasPagRec::data_Validate(forms::TextBox *caixa, bool &Cancel)
{
    // An empty date is accepted, since the period is optional; Lista checks that both ends are
    // filled or neither.
    if (caixa->Text().trimmed().isEmpty())
        return;
    if (!LmDate::ConsisteData(caixa)) {
        // Selects the refused text, so that typing replaces it, and Cancel keeps the focus in the
        // box.
        caixa->setSelStart(0);
        caixa->setSelLength(int(caixa->Text().size()));
        Cancel = true;
    }
}

// Derives the final date from the initial one. Emptying the first empties the second, so the pair
// stays valid for Lista, and a text that is not a date leaves the second as it is.
void FrmconContasPagRec::txtDataDe_LostFocus()
{
    if (txtDataDe->Text().trimmed().isEmpty()) {
        txtDataAte->setText(QString());
        return;
    }
    if (!vb::IsDate(vb::Variant(txtDataDe->Text())))
        return;
    const QDateTime de = vb::CDate(vb::Variant(txtDataDe->Text()));
    // In weekly mode the initial date may itself move: typing a Wednesday sets it back to that
    // week's Monday. Otherwise only the end changes, to the last day of the typed date's month,
    // replacing whatever end was there.
    if (ModoRelatorio == "S")
        DefineSemanaAtual(de.date());
    else
        txtDataAte->setText(dataTexto(LmDate::RetornaUltimoDiaMes(de).date()));
}

// ---- searches -----------------------------------------------------------------------------

void FrmconContasPagRec::txtProcura1_Change()
{
    // A chosen code holds only while the box shows its name.
    const QString procura = txtProcura1->Text().trimmed();
    // The order of the tests picks the pair the box stands for now: planned account, then supplier
    // for payables, then customer. Only that pair is compared and dropped.
    if (optTipoConta->Value()) {
        if (txtNomePlano1->Text().trimmed() != procura) {
            txtCodigoPlano1->setText(QString());
            txtNomePlano1->setText(QString());
        }
    } else if (!receber()) {
        if (txtNomeFornecedor1->Text().trimmed() != procura) {
            txtCodigoFornecedor1->setText(QString());
            txtNomeFornecedor1->setText(QString());
        }
    } else if (txtNome5->Text().trimmed() != procura) {
        // Clearing the code is enough here, because its own change handler empties the customer's
        // name.
        txtCodigo5->setText(QString());
    }
}

void FrmconContasPagRec::cmdBusca1_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        if (Tipoconta == "R") {
            forms::Default<FrmCadCliente>().Convenio = QStringLiteral("N");
            procuraEm(gConsCliente, txtCodigo5, txtNome5, txtProcura1);
        } else if (optTipoConta->Value()) {
            procuraEm(gConsPlanoConta, txtCodigoPlano1, txtNomePlano1, txtProcura1);
        } else {
            procuraEm(gConsFornecedor, txtCodigoFornecedor1, txtNomeFornecedor1, txtProcura1);
        }
        if (!txtCodigoFornecedor1->Text().isEmpty())
            foca(txtProcura2);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando Plano/Fornecedor)");
    }
    // Placed after the catch, so the pointer returns to normal after a reported failure as well as
    // after a search.
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmconContasPagRec::cmdBusca2_Click()
{
    try {
        procuraEm(gConsContaGrupo, txtCodigo2, txtNome2, txtProcura2);
        if (!txtCodigo2->Text().isEmpty())
            foca(txtDataDe);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Pesquisando o Grupo da Conta)");
    }
}

// The grid is cleared even for the option being switched off, since its rows answer the earlier
// filter. Only the option now selected goes on to empty the search box and take the focus there.
void FrmconContasPagRec::optKind_Click(forms::OptionButton *opcao)
{
    LimpaGrid();
    if (!opcao->Value())
        return;
    txtProcura1->setText(QString());
    // With all accounts ticked the search box is disabled, so there is nothing to focus.
    if (chkTodos->Value() != 1)
        foca(txtProcura1);
}

// Ticking it drops the chosen supplier and planned account, locks the search and leaves neither
// kind selected. Clearing the codes also clears their names and, through those, the search box.
void FrmconContasPagRec::chkTodos_Click()
{
    LimpaGrid();
    const bool todas = chkTodos->Value() == 1;
    txtCodigoFornecedor1->setText(QString());
    txtCodigoPlano1->setText(QString());
    fraConta->setControlEnabled(!todas);
    txtProcura1->setControlEnabled(!todas);
    cmdBusca1->setControlEnabled(!todas);
    if (todas) {
        optTipoConta->setValue(false);
        optFornecedor->setValue(false);
    } else {
        // Both options were switched off by the tick, so one has to be selected again. The search
        // box is enabled above, before this, because foca passes over a disabled control.
        optFornecedor->setValue(true);
    }
}

// For paid accounts the provisioned filter does not apply: it goes back to "Todas" and is locked,
// so that an earlier choice cannot go on narrowing the list unseen.
void FrmconContasPagRec::optConsultar_Click(int Index)
{
    cboProv->setListIndex(0);
    cboProv->setControlEnabled(Index != 1);
    LimpaGrid();
}

// Does nothing unless form and control are visible and the control enabled, so handlers can call
// it without checking whether the form is showing yet.
void FrmconContasPagRec::foca(forms::Control *controle)
{
    if (controle->form()->Visible() && controle->Enabled() && controle->Visible())
        controle->SetFocus();
}

// ---- the list -----------------------------------------------------------------------------

void FrmconContasPagRec::LimpaGrid()
{
    // Rows a long listing added go with it; the sheet keeps its 500.
    if (grd->MaxRows() > kLinhas)
        grd->setMaxRows(kLinhas);
    ApoioConsulta::limpaGrade(*grd);
}

void FrmconContasPagRec::cmdExibir_Click()
{
    Lista(true);
}

// avisa decides whether a missing date or an empty result is told to the user: true from the
// button, false when the list refreshes itself.
void FrmconContasPagRec::Lista(bool avisa)
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    // Cleared before anything can return early, so that a refused or empty listing is not repeated
    // at each later activation.
    m_atualiza = false;
    optConta->setValue(true);
    LimpaGrid();
    // True when exactly one of the two is empty. An initial date without a final one is refused,
    // while both filled or both empty go on.
    if (txtDataDe->Text().isEmpty() != txtDataAte->Text().isEmpty()) {
        if (avisa)
            forms::MsgBox(ApoioConsulta::FaltaData, forms::vbInformation);
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    PreencheGridContas(avisa);
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmconContasPagRec::PreencheGridContas(bool avisaVazia)
{
    try {
        // No value and no rows are different answers: the first means the query was not made or
        // failed, the second that it ran and found nothing.
        const std::optional<platform::report::ReportData> rs = PreencheRecordset();
        // Already told why there is none.
        if (!rs)
            return;
        Decimal pago, aberto;
        if (rs->rows.empty()) {
            if (avisaVazia)
                forms::MsgBox(ApoioConsulta::ConsultaInexistente, forms::vbInformation);
            return;
        }
        // Columns are located by name once, before the loop, so the rows are read by index and the
        // order of the query's fields does not matter.
        const auto campo = [&rs](const char *nome) { return rs->fieldIndex(QString::fromLatin1(nome)); };
        const int cConta = campo("CodConta"), cDet = campo("CodContaDet"), cVcto = campo("DataVcto"),
                  cNomeRazao = campo("NomeRazao"), cNome = campo("Nome"), cDoc = campo("Documento"),
                  cDoc2 = campo("Documento2"), cParcela = campo("Parcela"), cValor = campo("ValorParcela"),
                  cCorrente = campo("ContaCorrente"), cPaga = campo("Paga"), cProv = campo("Provisionado"),
                  cCancelada = campo("Cancelada");
        forms::Spread &g = *grd;
        // The sheet must have a row for each record before the writing starts. A result of 620
        // needs more than the usual 500, and the next LimpaGrid cuts it back.
        ApoioConsulta::garanteLinhas(g, int(rs->rows.size()));
        // The grid writes to its current cell, so column and row are set before each text or
        // colour.
        const auto escreve = [&g](int col, int row, const QString &texto) {
            g.setCol(col);
            g.setRow(row);
            g.setText(texto);
        };
        const auto pinta = [&g](int col, int row, qint64 cor) {
            g.setCol(col);
            g.setRow(row);
            g.setBackColor(cor);
        };
        // Data rows count from 1; grd_DblClick ignores lower numbers for the same reason.
        int linha = 1;
        for (const std::vector<vb::Variant> &r : rs->rows) {
            const QString nome = ApoioConsulta::texto(r[cNome]);
            QString descricao = ApoioConsulta::texto(r[cNomeRazao]);
            // A null or blank second name adds no dangling separator: "Energia" with "Sede" gives
            // "Energia - Sede", and with a blank stays "Energia".
            if (!r[cNome].isNull() && !nome.trimmed().isEmpty())
                descricao += " - " + nome;
            // Only "S" counts as paid. Null, blank or another letter shows as "N" and goes to the
            // open total.
            const bool paga = ApoioConsulta::texto(r[cPaga]).trimmed() == "S";
            const bool prov = ApoioConsulta::texto(r[cProv]).trimmed() == "S";
            escreve(1, linha, ApoioConsulta::texto(r[cConta]));
            escreve(2, linha, ApoioConsulta::texto(r[cDet]));
            escreve(3, linha, descricao);
            escreve(4, linha, ApoioConsulta::dataLista(r[cVcto]));
            escreve(5, linha, ApoioConsulta::texto(r[cDoc]));
            escreve(6, linha, ApoioConsulta::texto(r[cDoc2]));
            escreve(7, linha, ApoioConsulta::texto(r[cCorrente]));
            escreve(8, linha, ApoioConsulta::texto(r[cParcela]));
            escreve(9, linha, ApoioConsulta::moeda(r[cValor]));
            escreve(10, linha, paga ? QStringLiteral("S") : QStringLiteral("N"));
            pinta(10, linha, paga ? kPagoSim : kPagoNao);
            escreve(11, linha, prov ? QStringLiteral("S") : QStringLiteral("N"));
            if (prov)
                pinta(11, linha, kProvSim);
            // The hidden copy that grd_DblClick reads to know which instalment to open.
            escreve(12, linha, ApoioConsulta::texto(r[cDet]));
            escreve(13, linha, ApoioConsulta::texto(r[cCancelada]));
            // A null amount counts as zero, so the row is still listed without disturbing the
            // sums.
            const Decimal v = r[cValor].isNull() ? Decimal() : r[cValor].toDecimal();
            // Each row goes to exactly one of the two sums, so the overall total is their
            // addition: 100 paid with 250 and 50 open gives 100, 300 and 400.
            if (paga)
                pago += v;
            else
                aberto += v;
            ++linha;
        }
        lblTotalPago->setCaption(moedaGrade(pago));
        lblTotalAberto->setCaption(moedaGrade(aberto));
        lblTotalGeral->setCaption(moedaGrade(aberto + pago));
    } catch (const std::exception &e) {
        forms::MsgBox("Erro ao gravar a Comanda " + QString::number(vb::errorNumber(e)), forms::vbOKOnly);
    }
}

// ---- hand-overs to the account screen -------------------------------------------------------

void FrmconContasPagRec::grd_DblClick(int, int Row)
{
    // Clicks above the first data row open nothing, and neither does a list opened with Rel
    // filled.
    if (Row < 1 || !Rel.isEmpty())
        return;
    grd->setCol(1);
    grd->setRow(Row);
    const QString conta = grd->Text();
    // The sheet has empty rows below the results, and a double-click there has no account to open.
    if (conta.trimmed().isEmpty())
        return;
    grd->setCol(12);
    const QString detalhe = grd->Text();
    auto &tela = forms::Default<FrmContasPagRec>();
    // Mode, kind and keys are handed over before Show, so the account screen has them when it
    // appears. Key 0 is the account and key 1 the instalment. "E" does not start with "N", so
    // cmdSalvar_Click there takes its branch for a saved account.
    tela.setTipo(QStringLiteral("E"));
    tela.PagarReceber = Tipoconta;
    tela.setKeys(1);
    tela.setKey(0, conta);
    tela.setKey(1, detalhe);
    tela.Show();
    // Makes the next Form_Activate list again, so that what was changed in the account screen
    // appears here.
    m_atualiza = true;
}

void FrmconContasPagRec::cmdNovo_Click()
{
    m_atualiza = true;
    auto &tela = forms::Default<FrmContasPagRec>();
    // The default instance is shared by its callers, so a value left by an earlier use is reset
    // before it opens for a new account.
    tela.CodComanda = 0;
    // A mode starting with "N" is what sends cmdSalvar_Click to insert the header and generate the
    // instalments.
    tela.setTipo(QStringLiteral("N"));
    tela.PagarReceber = Tipoconta;
    tela.Show();
}
