// The sales screen's service-order data of a line (frame fraServico), and the
// line note button "Obs.Prod". A service row exists once the line writer made
// it; from then on leaving any field of the frame rewrites the whole row.
#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmDate.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "main/terminal/FrmProdutoPorc.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"

namespace {

constexpr qint64 kCorMarcado = 0x0000FF00;
constexpr qint64 kCorBotaoServico = 0x8000000F;
// Applied by hand in cmdContato_Click, because the contact is typed in an InputBox, which has no
// length limit of its own to set.
constexpr int kTamanhoContato = 15;

// Only a ticked box gives "S"; a greyed one counts as "N".
QString simNao(const forms::CheckBox *c)
{
    return c->Value() == 1 ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

void FrmVendaTerminal::criaControlesServico()
{
    // Ten characters fit dd/MM/yyyy. Each handler captures its own copy of the pointer, so it
    // validates the box it was attached to.
    for (forms::TextBox *caixa : {txtDataEntregaCli.get(), txtDataLigCli.get(), txtgarantiaAte.get()}) {
        caixa->setMaxLength(10);
        caixa->onValidate([this, caixa](bool &Cancel) { ValidaDataServico(caixa, Cancel); });
    }
    txtDiagnostico->setMaxLength(60);
    // The contact and seller buttons are not in this list: they keep their values in Tag, and
    // their click handlers call AtualizaServico themselves.
    for (forms::Control *campo : std::initializer_list<forms::Control *>{
             txtDataEntregaCli.get(), txtDataLigCli.get(), txtgarantiaAte.get(), txtDiagnostico.get(),
             chkEntregouCli.get(), chkPes.get(), chkFeitoTecnico.get()})
        campo->onLostFocus(this, &FrmVendaTerminal::AtualizaServico);
    chkEntregouCli->onClick([this] { CorServico(chkEntregouCli.get()); });
    chkFeitoTecnico->onClick([this] { CorServico(chkFeitoTecnico.get()); });
    cmdContato->onClick(this, &FrmVendaTerminal::cmdContato_Click);
    cmdVendedor->onClick(this, &FrmVendaTerminal::cmdVendedor_Click);
    cmdObsProd->onClick(this, &FrmVendaTerminal::cmdObsProd_Click);
    txtProdutoMeioMeio->onChange(this, &FrmVendaTerminal::txtProdutoMeioMeio_Change);
}

// Writes the database first and the grid after, so a refused or failed write leaves the grid
// showing what is stored. The update covers the whole row, so every field of the frame must
// already hold the line's values when this runs; a blank one overwrites what was stored.
void FrmVendaTerminal::AtualizaServico()
{
    // Without a service row there is nothing to update; what was typed just stays in the fields.
    if (txtIdServico->Text().trimmed().isEmpty())
        return;
    try {
        // A text the columns cannot hold is refused in words naming its box,
        // as every save does; the row keeps what it had.
        if (LmDAO::RecusaCampo(txtDiagnostico, TabelaServico, QStringLiteral("Diagnostico")))
            return;
        // The contact has no text box of its own, so its text is checked from the button's Tag
        // under a given label, and the refusal is shown at the button.
        if (const QString recusa = LmDAO::RecusaTexto(QStringLiteral("O Contato"), cmdContato->Tag().trimmed(),
                                                      TabelaServico, QStringLiteral("Contato"));
            !recusa.isEmpty()) {
            LmDAO::MostraRecusa(cmdContato, recusa);
            return;
        }
        gConexao.Execute("   Update " + TabelaServico +
                         " set Diagnostico       = " + LmFMT::ConverteSQL(txtDiagnostico->Text(), "CH") + "," +
                         "    DataEntregaCli     = " + LmFMT::ConverteSQL(txtDataEntregaCli->Text(), "DT") + "," +
                         "    EntregouCli        = '" + simNao(chkEntregouCli) + "'," + "    Pes                = '" +
                         simNao(chkPes) + "'," +
                         "    DataLigCli         = " + LmFMT::ConverteSQL(txtDataLigCli->Text(), "DT") + "," +
                         "    FeitoTecnico       = '" + simNao(chkFeitoTecnico) + "'," +
                         "    garantiaAte        = " + LmFMT::ConverteSQL(txtgarantiaAte->Text(), "DT") + "," +
                         "    idVendedor         = " + LmFMT::ConverteSQL(cmdVendedor->Tag(), "CH") + "," +
                         "    Contato         = " + LmFMT::ConverteSQL(cmdContato->Tag(), "CH") +
                         " Where idServico     = " + LmFMT::ConverteSQL(txtIdServico->Text(), "FL") +
                         "  And  idItemComanda = " + LmFMT::ConverteSQL(txtidItemComanda->Text(), "FL"));
    } catch (const std::exception &e) {
        // The fields keep what was typed; the grid keeps what is stored.
        LmError::MostraErro(e, QString(), Caption() + "(AtualizaServico)");
        // Leaves before the grid is touched.
        return;
    }
    // The grid row of the line.
    forms::Spread *g = GridVenda;
    const QString linhaChave = txtidItemComanda->Text().trimmed();
    // Column 1 holds the item's key. Text() reads the cell chosen by setCol and setRow, so both
    // are set before each read or write.
    for (int linha = 1; linha <= g->MaxRows(); ++linha) {
        g->setCol(1);
        g->setRow(linha);
        if (g->Text().trimmed() != linhaChave)
            continue;
        // These positions must match the grid's layout. Columns 20 to 22 are not this frame's and
        // are left alone.
        const std::pair<int, QString> colunas[] = {
            {13, txtDataEntregaCli->Text()}, {14, simNao(chkEntregouCli)}, {15, txtDataLigCli->Text()},
            {16, txtgarantiaAte->Text()},    {17, txtDiagnostico->Text()}, {18, simNao(chkPes)},
            {19, simNao(chkFeitoTecnico)},   {23, cmdVendedor->Tag()},     {24, cmdContato->Tag()}};
        for (const auto &[coluna, texto] : colunas) {
            g->setCol(coluna);
            g->setRow(linha);
            g->setText(texto);
        }
        break;
    }
}

// An empty date is accepted. A bad one is selected whole for retyping, and Cancel keeps the focus
// in the box, so the LostFocus handler does not store it.
void FrmVendaTerminal::ValidaDataServico(forms::TextBox *caixa, bool &Cancel)
{
    if (caixa->Text().trimmed().isEmpty())
        return;
    if (!LmDate::ConsisteData(caixa)) {
        caixa->setSelStart(0);
        caixa->setSelLength(int(caixa->Text().size()));
        Cancel = true;
    }
}

void FrmVendaTerminal::CorServico(forms::CheckBox *caixa)
{
    caixa->setBackColor(caixa->Value() == 1 ? kCorMarcado : kCorBotaoServico);
}

// Outside service work the frame's visibility is left as it is. With both switches on, it follows
// the box: "S" shows it and any other text hides it.
void FrmVendaTerminal::txtProdutoMeioMeio_Change()
{
    if (TrabalhaServico == "S" && ModoAtendimento == "S")
        fraServico->setControlVisible(txtProdutoMeioMeio->Text() == "S");
}

void FrmVendaTerminal::cmdContato_Click()
{
    const QString resposta = forms::InputBox(QStringLiteral("Cliente que Atendeu o Telefone (ou Cancelar para Limpar)"),
                                             QStringLiteral("Contato"), cmdContato->Tag());
    // InputBox answers an empty text both for Cancel and for an emptied answer, so either one
    // clears the contact.
    if (!resposta.isEmpty()) {
        cmdContato->setTag(resposta.left(kTamanhoContato));
        // Today's date is only a default: a call date already entered is kept. Clearing the
        // contact later does not clear the date.
        if (txtDataLigCli->Text().trimmed().isEmpty())
            txtDataLigCli->setText(platform::os::clock().now().date().toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        cmdContato->setTag(QString());
    }
    AtualizaServico();
}

// Asks until the answer settles the matter: an empty or non-numeric one clears the seller, 0
// leaves the present one, and a registered code replaces it. An unknown code is told and asked
// again, with the present seller offered as the default.
void FrmVendaTerminal::cmdVendedor_Click()
{
    for (;;) {
        const QString resposta =
            forms::InputBox(QStringLiteral("Código do Funcionário que Entregou (ou Cancelar para Limpar)"),
                            QStringLiteral("Funcionário"), cmdVendedor->Tag());
        // Tested before CDbl, which would raise an error on such a text; Cancel arrives here too,
        // as an empty answer.
        if (!vb::IsNumeric(resposta)) {
            cmdVendedor->setTag(QString());
            break;
        }
        if (vb::CDbl(resposta) == 0)
            break;
        // The typed code goes to the server as a bound value.
        data::Recordset rs(gConexao, QStringLiteral("Select 1 From Vendedor where idVendedor = ?"),
                           {QVariant(vb::CDbl(resposta))});
        // Only the existence of a row matters. The code goes into Tag as typed, and
        // AtualizaServico takes it from there for both the row and the grid.
        if (!rs.EOF_()) {
            cmdVendedor->setTag(resposta);
            break;
        }
        forms::MsgBox(QStringLiteral("Vendedor não Cadastrado"), forms::vbInformation);
        // The question asked again is a run of its own, which stores the line too.
        AtualizaServico();
    }
    // Every way out of the loop stores the line, even the answer 0 that changed nothing.
    AtualizaServico();
}

void FrmVendaTerminal::cmdObsProd_Click()
{
    // The note belongs to one line, so without a selected item there is no key to open the form
    // with.
    if (txtidItemComanda->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Selecionar uma linha"), forms::vbInformation);
        return;
    }
    // This is the form's shared default instance, which may still hold values from an earlier
    // opening, so the type, both keys and the table are set anew. That has to come before Show,
    // because a modal form returns only when it is closed.
    FrmProdutoPorc &obs = forms::Default<FrmProdutoPorc>();
    obs.setTipo(QStringLiteral("N"));
    obs.setKeys(2);
    obs.setKey(0, txtIdComanda->Text());
    obs.setKey(1, txtidItemComanda->Text());
    obs.TabelaMovimento = TabelaMovimento;
    obs.TipoAlteracao = QStringLiteral("O");
    obs.Show(forms::vbModal);
}
