#pragma once
// The dependants of a customer (table Dependente): people who buy on the
// customer's account. The grid lists the chosen customer's dependants; a
// click on a row edits it, a click on a free row starts a new one.
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"

class FrmCadDependente : public forms::Form, public FormCadastro {
public:
    explicit FrmCadDependente(QWidget *parent = nullptr);

    // Loads the dependant named by Key(0) and finds its customer.
    void CarregaDados() override;
    // Fills the grid with the dependants of the customer in txtCodigo1.
    void PreencheDetalhe();
    // Empties every cell of the grid.
    void LimpaGrid();

    forms::Ref<forms::Frame> pnlCliente{this, "pnlCliente"};
    forms::Ref<forms::Label> lblCliente{this, "lblCliente"};
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::CommandButton> cmdBusca1{this, "cmdBusca1"};
    forms::Ref<forms::TextBox> txtNome1{this, "txtNome1"};
    forms::Ref<forms::Label> lblTituloFone{this, "lblTituloFone"};
    forms::Ref<forms::Label> lblFone{this, "lblFone"};
    forms::Ref<forms::Label> lblTituloEndereco{this, "lblTituloEndereco"};
    forms::Ref<forms::Label> lblEndereco{this, "lblEndereco"};
    forms::Ref<forms::Label> lblTituloBairro{this, "lblTituloBairro"};
    forms::Ref<forms::Label> lblBairro{this, "lblBairro"};

    forms::Ref<forms::Label> lblCodigo{this, "lblCodigo"};
    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};
    forms::Ref<forms::TextBox> txtCodigo1{this, "txtCodigo1"};
    forms::Ref<forms::Label> lblDependente{this, "lblDependente"};
    forms::Ref<forms::TextBox> txtDependente{this, "txtDependente"};
    forms::Ref<forms::Label> lblEmail{this, "lblEmail"};
    forms::Ref<forms::TextBox> txtEmail{this, "txtEmail"};
    forms::Ref<forms::Label> lblTelefone{this, "lblTelefone"};
    forms::Ref<forms::TextBox> txtFone{this, "txtFone"};
    forms::Ref<forms::Label> lblCelular{this, "lblCelular"};
    forms::Ref<forms::TextBox> txtCelular{this, "txtCelular"};
    forms::Ref<forms::Label> lblDataNasc{this, "lblDataNasc"};
    forms::Ref<forms::TextBox> txtDataNasc{this, "txtDataNasc"};
    forms::Ref<forms::Frame> fraAutorizado{this, "fraAutorizado"};
    forms::ControlArray<forms::OptionButton> optAtivo{this, "optAtivo"};
    forms::Ref<forms::Label> lblCadastro{this, "lblCadastro"};
    forms::Ref<forms::TextBox> txtCadastro{this, "txtCadastro"};
    forms::Ref<forms::Label> lblCPF{this, "lblCPF"};
    forms::Ref<forms::TextBox> txtCPF{this, "txtCPF"};
    forms::Ref<forms::Label> lblRG{this, "lblRG"};
    forms::Ref<forms::TextBox> txtRG{this, "txtRG"};

    forms::Ref<forms::Spread> GridDep{this, "GridDep"};
    forms::Ref<forms::Frame> Frame3{this, "Frame3"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdExcluir{this, "cmdExcluir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void cmdSalvar_Click();
    void cmdExcluir_Click();
    void cmdBusca1_Click();
    void GridDep_Click(int Col, int Row);
    void txtDataNasc_Validate(bool &Cancel);

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

private:
    void LimpaDependente();
    // The customer's phone, address and district beside its name.
    void mostraCliente();
};
