#pragma once
// The printing settings of the owner company's row (receipt, vouchers and
// the blank lines between them), its number of registers and its hidden
// sales-screen option. Edits the one CliDono row; never inserts or deletes.
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"

class FrmConfCliente : public forms::Form, public FormCadastro {
public:
    explicit FrmConfCliente(QWidget *parent = nullptr);

    // Loads the company's row, when there is one.
    void CarregaDados() override;

    forms::Ref<forms::Frame> Frame1{this, "Frame1"};
    forms::Ref<forms::CheckBox> Check12{this, "Check12"};
    forms::Ref<forms::CheckBox> Check13{this, "Check13"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> txtNrEntreVale{this, "txtNrEntreVale"};
    forms::Ref<forms::Label> lblQuantCaixa{this, "lblQuantCaixa"};
    forms::Ref<forms::TextBox> txtQuantCaixa{this, "txtQuantCaixa"};
    forms::Ref<forms::Frame> FraRestricao{this, "FraRestricao"};
    forms::ControlArray<forms::OptionButton> opConfCliente{this, "opConfCliente"};
    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void cmdSalvar_Click();
    void cmdSair_Click();
    // What a save stored, in the words of the window, for the box that
    // follows it.
    QString Gravado() const;
};
