/*
 * Declares a window that is a form and a registry at once: the form side builds the controls and
 * receives the load, activation and key events, while CarregaDados brings the record into the
 * boxes. Each control is a member tied to the form under a name, and createControls has to run
 * before load or activation code may reach through those members. A private flag carries one fact
 * from one activation to the next.
 */
#pragma once
// The owner company's record: the one row of CliDono that names the shop,
// its documents, address, phones and the two receipt lines. A window of its
// own, opened from the menu and by the first-run check.
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"

class FrmCadCliDono : public forms::Form, public FormCadastro {
public:
    explicit FrmCadCliDono(QWidget *parent = nullptr);

    // Loads the first row of CliDono.
    void CarregaDados() override;

    // The string repeats the member's name, here and in the controls below, so a rename has to
    // keep the two in step. The base classes are constructed before these initializers run, so
    // this can already be handed over as a form.
    forms::Ref<forms::Frame> fraCliente{this, "fraCliente"};
    forms::Ref<forms::Label> lblMens2{this, "lblMens2"};
    forms::Ref<forms::TextBox> txtPropagandaNota2{this, "txtPropagandaNota2"};
    forms::Ref<forms::Label> lblMens1{this, "lblMens1"};
    forms::Ref<forms::TextBox> txtPropagandaNota1{this, "txtPropagandaNota1"};
    forms::Ref<forms::TextBox> txtCodOperadora{this, "txtCodOperadora"};
    forms::Ref<forms::TextBox> txtCodOpe1{this, "txtCodOpe1"};
    forms::Ref<forms::Label> lblIE{this, "lblIE"};
    forms::Ref<forms::TextBox> Text1{this, "Text1"};
    forms::Ref<forms::Label> lblCGC{this, "lblCGC"};
    forms::Ref<forms::TextBox> txtCGC{this, "txtCGC"};
    forms::Ref<forms::Label> lblEmpresa{this, "lblEmpresa"};
    forms::Ref<forms::TextBox> txtReferencia{this, "txtReferencia"};
    forms::Ref<forms::Label> lblEmail{this, "lblEmail"};
    forms::Ref<forms::TextBox> txtEmail{this, "txtEmail"};
    forms::Ref<forms::Label> lblRG{this, "lblRG"};
    forms::Ref<forms::TextBox> txtRG{this, "txtRG"};
    forms::Ref<forms::Label> lblCPF{this, "lblCPF"};
    forms::Ref<forms::TextBox> txtCPF{this, "txtCPF"};
    forms::Ref<forms::Label> lblEstado{this, "lblEstado"};
    forms::Ref<forms::ComboBox> cboEstado{this, "cboEstado"};
    forms::Ref<forms::Label> lblCidade{this, "lblCidade"};
    forms::Ref<forms::TextBox> txtCidade{this, "txtCidade"};
    forms::Ref<forms::Label> lblCep{this, "lblCep"};
    forms::Ref<forms::TextBox> txtCep{this, "txtCep"};
    forms::Ref<forms::Label> lblBairro{this, "lblBairro"};
    forms::Ref<forms::TextBox> txtBairro{this, "txtBairro"};
    forms::Ref<forms::Label> lblEndereco{this, "lblEndereco"};
    forms::Ref<forms::TextBox> txtEndereco{this, "txtEndereco"};
    forms::Ref<forms::Label> lblCelular{this, "lblCelular"};
    forms::Ref<forms::TextBox> txtCelular{this, "txtCelular"};
    forms::Ref<forms::Label> lblFone{this, "lblFone"};
    forms::Ref<forms::TextBox> txtFone{this, "txtFone"};
    forms::Ref<forms::Label> lblCodigo{this, "lblCodigo"};
    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};
    forms::Ref<forms::Frame> Frame3{this, "Frame3"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void cmdSalvar_Click();
    void cmdSair_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    // KeyAscii comes by reference, so the handler can change the key, or swallow it by setting 0
    // as FrmCadDependente::Form_KeyPress does.
    void Form_KeyPress(int &KeyAscii) override;

private:
    void txtFone_KeyPress(int &KeyAscii);

    QString mTabela;
    // Starts false for each window object, so a newly built window gives the first focus again.
    bool mFocoInicial = false;   // the first activation put the focus in the company's name
};
