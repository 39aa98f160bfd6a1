/*
 * Declares the branch window as a set of control holders plus the few hooks in which it differs
 * from FormCadastroSimples. The holders exist from construction on, but their controls are created
 * in createControls(), so code that touches a field must run after it.
 */
#pragma once
// The bank branches, with address and contacts; each names its bank.
#include "main/lookup/FormCadastroSimples.h"

class FrmCadAgencia : public FormCadastroSimples {
public:
    explicit FrmCadAgencia(QWidget *parent = nullptr);

    // Each Ref gets its owner and its own member name as text; renaming a member means changing
    // both. The label numbers do not follow the order on the window.
    forms::Ref<forms::Frame> SSFrame1{this, "SSFrame1"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> Label7{this, "Label7"};
    forms::Ref<forms::TextBox> TbNumero{this, "TbNumero"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::ComboBox> CbBanco{this, "CbBanco"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::TextBox> TbNomAgencia{this, "TbNomAgencia"};
    forms::Ref<forms::Label> Label4{this, "Label4"};
    forms::Ref<forms::TextBox> TbEndereco{this, "TbEndereco"};
    forms::Ref<forms::Label> Label5{this, "Label5"};
    forms::Ref<forms::TextBox> TbBairro{this, "TbBairro"};
    forms::Ref<forms::Label> Label6{this, "Label6"};
    forms::Ref<forms::TextBox> TbFax{this, "TbFax"};
    forms::Ref<forms::Label> Label8{this, "Label8"};
    forms::Ref<forms::TextBox> TbTel{this, "TbTel"};
    forms::Ref<forms::Label> Label9{this, "Label9"};
    forms::Ref<forms::TextBox> TbRamal{this, "TbRamal"};
    forms::Ref<forms::Label> Label11{this, "Label11"};
    forms::Ref<forms::TextBox> TbCep{this, "TbCep"};
    forms::Ref<forms::Label> Label12{this, "Label12"};
    forms::Ref<forms::TextBox> TbGerente{this, "TbGerente"};

protected:
    void createControls() override;
    // Shows the base which box holds the key, the one that createControls() disables.
    forms::Control *caixaCodigo() override { return TbCodigo; }
    // The bank list, read once per opening of the window.
    void antesDoModo() override;
};
