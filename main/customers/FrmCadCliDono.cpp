/*
 * Edits the record of the company that uses the system, kept in table CliDono. Form_Load reads the
 * first row and, when no code comes with it, switches the form to "N" so that cmdSalvar_Click
 * inserts instead of updating. A successful save refreshes the company data the program holds and
 * closes the window. Leaving through cmdSair_Click first checks the fields and then passes through
 * the same save, so both buttons share one write path.
 */
#include "main/customers/FrmCadCliDono.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/vENDAS.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Events.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

// The table is given for the form as a whole. Many control tags below carry B(Cliente), but the
// load and the save both work on CliDono.
FrmCadCliDono::FrmCadCliDono(QWidget *parent) : Form(parent)
{
    LmDAO::DefineTabelaDoForm(this, QStringLiteral("CliDono"));
}

namespace {

// Creates a tagged box and hands it back for further settings. The tag is read as UTF-8 because
// some hold accented text, such as "Endereço"; a maximo of 0 leaves the length unset.
forms::TextBox *caixa(forms::Ref<forms::TextBox> &ref, const char *tag, int maximo = 0)
{
    forms::TextBox *t = ref.createTagged(QString::fromUtf8(tag));
    if (maximo)
        t->setMaxLength(maximo);
    return t;
}

} // namespace

// Creation and placement are two separate passes: the first fixes the control order, the second
// the position on screen. Moving a field on screen therefore means changing only its campo call.
void FrmCadCliDono::createControls()
{
    setCaption(QStringLiteral("Empresa Usuária do Sistema QEL"));
    setTag(QStringLiteral("W11460H5445"));
    setKeyPreview(true);
    auto *janela = new QGridLayout(this);
    fraCliente.create();
    auto *grade = new QGridLayout(fraCliente);
    int linha = 0;
    // Fills a row from left to right: a call with column 0 stays on the row, a call with column 2
    // ends it. Código goes to row 0, columns 0 and 1, Empresa to columns 2 and 3, and linha
    // becomes 1. The calls must come in such pairs, or two left fields would share a cell. Inside
    // the lambda, caixa is the widget and not the function above.
    const auto campo = [&](QWidget *rotulo, QWidget *caixa, int coluna = 0) {
        grade->addWidget(rotulo, linha, coluna);
        grade->addWidget(caixa, linha, coluna + 1);
        if (coluna)
            ++linha;
    };
    const auto juntos = [](QWidget *a, QWidget *b) {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a, 1);
        l->addWidget(b, 3);
        return w;
    };
    // Created in the design's control order, which the required-field check follows.
    // The two receipt lines are columns of 50 characters.
    const QString dica = QStringLiteral("Usada quando for usada a impressao do recibo em Folha Grande A4");
    caixa(txtPropagandaNota2, "A(CH0000Mens2)C(CH070)B(CliDono)", 50)->setToolTipText(dica);
    caixa(txtPropagandaNota1, "A(CH0000Mens1)C(CH070)B(CliDono)", 50)->setToolTipText(dica);
    caixa(txtCodOperadora, "A(CH0000DDDCel)B(Cliente)", 3);
    caixa(txtCodOpe1, "A(CH0000DDDFone)B(Cliente)", 3);
    caixa(Text1, "B(Cliente)A(CM0000IE)C(CM012@@@.@@@.@@@-@@@)");
    caixa(txtCGC, "B(Cliente)A(CM0000CGC)C(CM014@@.@@@.@@@/@@@@-@@)");
    caixa(txtReferencia, "A(CH0000Cliente)C(CH040)D(00A Empresa)B(Cliente)", 40);
    caixa(txtEmail, "A(CH0000Email)C(CH040)B(Cliente)", 40);
    caixa(txtRG, "A(CM0000RG)C(CM010@@.@@@.@@@-@@)B(Cliente)");
    caixa(txtCPF, "A(CM0000CPF)C(CM011@@@.@@@.@@@-@@)B(Cliente)");
    cboEstado.createTagged(QStringLiteral("A(CH00L002Estado)C(CH002) "), forms::ComboBox::DropdownList);
    caixa(txtCidade, "A(CH0000Cidade)C(CH025)B(Cliente)D(00A Cidade)");
    caixa(txtCep, "A(CM0000Cep)C(CM008@@@@@-@@@) B(Cliente)", 9);
    caixa(txtBairro, "A(CH0000Bairro)C(CH025)D(00O Bairro)");
    caixa(txtEndereco, "A(CH0000Endereco)C(CH040)B(Cliente)D(00O Endereço)", 40);
    caixa(txtCelular, "A(CH0000Celular)C(CH012)B(Cliente)", 12);
    caixa(txtFone, "B(Cliente)D(00O Telefone) A(FL0000FONE)C(IN012000000000000)", 12);
    caixa(txtCodigo, "A(FL1000IDCLIENTE)B(Cliente)", 11);
    // The user cannot type a key; an empty code box is what Form_Load takes as the sign of a
    // record not yet stored.
    txtCodigo->setControlEnabled(false);

    campo(lblCodigo.create(QStringLiteral("Código")), txtCodigo);
    campo(lblEmpresa.create(QStringLiteral("Empresa")), txtReferencia, 2);
    campo(lblCGC.create(QStringLiteral("CNPJ")), txtCGC);
    campo(lblIE.create(QStringLiteral("Inscrição Estadual")), Text1, 2);
    campo(lblCPF.create(QStringLiteral("CPF")), txtCPF);
    campo(lblRG.create(QStringLiteral("RG")), txtRG, 2);
    campo(lblEndereco.create(QStringLiteral("Endereço")), txtEndereco);
    campo(lblBairro.create(QStringLiteral("Bairro")), txtBairro, 2);
    campo(lblCidade.create(QStringLiteral("Cidade")), txtCidade);
    campo(lblEstado.create(QStringLiteral("Estado")), cboEstado, 2);
    campo(lblCep.create(QStringLiteral("Cep")), txtCep);
    campo(lblEmail.create(QStringLiteral("E-Mail")), txtEmail, 2);
    campo(lblFone.create(QStringLiteral("Telefone ")), juntos(txtCodOpe1, txtFone));
    campo(lblCelular.create(QStringLiteral("Celular")), juntos(txtCodOperadora, txtCelular), 2);
    campo(lblMens1.create(QStringLiteral("Impressao Nota 1")), txtPropagandaNota1);
    campo(lblMens2.create(QStringLiteral("Impressao Nota 2")), txtPropagandaNota2, 2);
    janela->addWidget(fraCliente, 0, 0);

    Frame3.create();
    Frame3->setFlat(true);
    auto *botoes = new QHBoxLayout(Frame3);
    botoes->addStretch();
    botoes->addWidget(cmdSalvar.create());
    cmdSalvar->setPicture(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    botoes->addWidget(cmdSair.create());
    cmdSair->setPicture(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(32, 32));
    janela->addWidget(Frame3, 1, 0);

    cmdSalvar->onClick(this, &FrmCadCliDono::cmdSalvar_Click);
    cmdSair->onClick(this, &FrmCadCliDono::cmdSair_Click);
    txtFone->onKeyPress(this, &FrmCadCliDono::txtFone_KeyPress);
}

// mTabela comes first because CarregaDados builds its query from it, and the state list is filled
// before the record so that the stored state has an entry to match.
void FrmCadCliDono::Form_Load()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    mTabela = QStringLiteral("CliDono");
    LmMisc::PreencheCbsEstaticos(cboEstado, 1, QStringLiteral("-1"));
    CarregaDados();
    // A failed load has already closed the form inside CarregaDados, so the remaining steps are
    // skipped.
    if (!isLoaded()) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    if (txtCodigo->Text().trimmed().isEmpty())
        setTipo(QStringLiteral("N"));
    LmMisc::CentraForm(this);
    // Keeps the horizontal position CentraForm has just given and replaces only the top, so the
    // order of the two calls matters.
    Move(Left(), 600);
    mFocoInicial = false;
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmCadCliDono::Form_Activate()
{
    // The record opens with the focus in the company's name (its boxes are
    // made in another order than the screen shows them).
    if (mFocoInicial)
        return;
    // Set before the box is tested, so the focus is tried once per load even when the box cannot
    // take it.
    mFocoInicial = true;
    if (txtReferencia->Enabled() && txtReferencia->Visible())
        txtReferencia->SetFocus();
}

// An empty table is not an error: the boxes stay blank and Form_Load turns the form into an
// insert. The query has no filter, and only the row the recordset opens on is used.
void FrmCadCliDono::CarregaDados()
{
    try {
        const data::Recordset rs(gConexao, "Select * from  " + mTabela);
        if (!rs.EOF_())
            LmDAO::CarregaCampos(this, rs);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        Unload();
    }
}

// The type picks both the question and the operation. A "no" or a write that returns zero or less
// ends the method with the window still open and the values untouched.
void FrmCadCliDono::cmdSalvar_Click()
{
    int resposta;
    QString operacao;
    if (Tipo() == "N") {
        resposta = forms::MsgBox(QStringLiteral("Você deseja salvar os Dados "), forms::vbQuestion + forms::vbYesNo,
                                 Caption());
        operacao = QStringLiteral("Inclui");
    } else {
        resposta = forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"),
                                 forms::vbQuestion + forms::vbYesNo, Caption());
        operacao = QStringLiteral("Altera");
    }
    if (resposta != forms::vbYes || LmDAO::AutoSql(this, mTabela, operacao) <= 0)
        return;
    // The receipts and screens of this run name the company as saved, the
    // first start's record included.
    vENDAS::CarregaDadosEmpresa();
    setTipo(QStringLiteral("ES"));
    Unload();
}

// A blank company name or a failed field check keeps the window open, so the first start cannot
// leave through this button without a name.
void FrmCadCliDono::cmdSair_Click()
{
    if (txtReferencia->Text().trimmed().isEmpty()) {
        forms::MsgBox(QStringLiteral("Nome da Empresa é Obrigatório"), forms::vbInformation);
        txtReferencia->SetFocus();
        return;
    }
    if (LmMisc::ConsisteCampos(this, Tipo())) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    // Saves first; whatever the answer or the outcome, the window closes.
    cmdSalvar_Click();
    // A successful save has already unloaded the form, so it is closed here only when the user
    // refused or the write failed.
    if (isLoaded())
        Unload();
}

// Filters the key for the focused control, then turns Enter into a Tab so that it walks through
// the fields.
void FrmCadCliDono::Form_KeyPress(int &KeyAscii)
{
    if (forms::Control *ativo = ActiveControl())
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

// Does for the phone box what Form_KeyPress does for the form. Setting KeyAscii to 0 on Enter
// means that a handler given the key afterwards no longer sees Enter and sends no second Tab.
void FrmCadCliDono::txtFone_KeyPress(int &KeyAscii)
{
    KeyAscii = LmFMT::FormataKeyPress(txtFone, KeyAscii);
    if (KeyAscii == forms::vbKeyReturn) {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}
