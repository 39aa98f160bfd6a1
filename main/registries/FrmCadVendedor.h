/*
 * Declares the seller form as a set of control references plus the overrides that
 * FormCadastroSimples works through. The references are filled in createControls, so code that
 * touches a control has to run after it. The base reaches the key and the seller's name through
 * caixaCodigo and caixaNome, without knowing the boxes by their own names.
 */
#pragma once
// The sellers: salespeople, waiters and delivery riders (MotoBoy).
#include "main/lookup/FormCadastroSimples.h"

class FrmCadVendedor : public FormCadastroSimples {
public:
    explicit FrmCadVendedor(QWidget *parent = nullptr);

    // Each reference gets the form and a string equal to its member name. Keep the two equal when
    // renaming, so a control is known by one name everywhere.
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> txtVendedor{this, "txtVendedor"};
    forms::Ref<forms::CheckBox> chkMotoBoy{this, "chkMotoBoy"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> txtEndereco{this, "txtEndereco"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::TextBox> txtBairro{this, "txtBairro"};
    forms::Ref<forms::Label> Label4{this, "Label4"};
    forms::Ref<forms::TextBox> txtCidade{this, "txtCidade"};
    forms::Ref<forms::Label> Label5{this, "Label5"};
    forms::Ref<forms::ComboBox> cboEstado{this, "cboEstado"};
    forms::Ref<forms::Label> Label6{this, "Label6"};
    forms::Ref<forms::TextBox> txtCep{this, "txtCep"};
    forms::Ref<forms::Label> Label7{this, "Label7"};
    // Area code of the phone, column DDDFone; the number itself is in txtFone.
    forms::Ref<forms::TextBox> txtCodOpe1{this, "txtCodOpe1"};
    forms::Ref<forms::TextBox> txtFone{this, "txtFone"};
    forms::Ref<forms::Label> Label8{this, "Label8"};
    // Area code of the mobile phone, column DDDCel, despite the name.
    forms::Ref<forms::TextBox> txtCodOperadora{this, "txtCodOperadora"};
    forms::Ref<forms::TextBox> txtCelular{this, "txtCelular"};
    forms::Ref<forms::Label> Label9{this, "Label9"};
    forms::Ref<forms::TextBox> txtEmail{this, "txtEmail"};
    forms::Ref<forms::Label> Label10{this, "Label10"};
    // Shown to the user as CNPJ; the column is still called cgc.
    forms::Ref<forms::TextBox> txtCGC{this, "txtCGC"};
    forms::Ref<forms::Label> Label11{this, "Label11"};
    // The state registration (Inscrição Estadual), column IE.
    forms::Ref<forms::TextBox> Text1{this, "Text1"};
    forms::Ref<forms::Label> Label12{this, "Label12"};
    forms::Ref<forms::TextBox> txtCPF{this, "txtCPF"};
    forms::Ref<forms::Label> Label13{this, "Label13"};
    forms::Ref<forms::TextBox> txtRG{this, "txtRG"};
    forms::Ref<forms::Label> Label14{this, "Label14"};
    forms::Ref<forms::TextBox> txtAdmissao{this, "txtAdmissao"};
    forms::Ref<forms::Label> Label15{this, "Label15"};
    forms::Ref<forms::TextBox> txtDemissao{this, "txtDemissao"};
    forms::Ref<forms::Label> Label16{this, "Label16"};
    forms::Ref<forms::TextBox> txtComissao{this, "txtComissao"};
    forms::Ref<forms::Label> Label17{this, "Label17"};
    forms::Ref<forms::TextBox> txtSaldoComissao{this, "txtSaldoComissao"};
    forms::Ref<forms::Label> Label18{this, "Label18"};
    forms::Ref<forms::TextBox> txtLimite{this, "txtLimite"};
    forms::Ref<forms::Label> Label19{this, "Label19"};
    forms::Ref<forms::TextBox> txtDiaPagto{this, "txtDiaPagto"};
    forms::Ref<forms::Frame> FraRestricao{this, "FraRestricao"};
    // Holds the two buttons, indexes 0 and 1, that simNao sets up inside FraRestricao; optAtivo
    // works the same way in FraAtivo.
    forms::ControlArray<forms::OptionButton> optRestricao{this, "optRestricao"};
    forms::Ref<forms::Frame> FraAtivo{this, "FraAtivo"};
    forms::ControlArray<forms::OptionButton> optAtivo{this, "optAtivo"};
    forms::Ref<forms::Label> Label20{this, "Label20"};
    // Registration date, disabled for the user and written by aposIncluir.
    forms::Ref<forms::TextBox> txtCadastro{this, "txtCadastro"};
    forms::Ref<forms::Label> Label21{this, "Label21"};
    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};

protected:
    void createControls() override;
    // Returns the box tagged with idVendedor, the column that the constructor's filter also uses.
    forms::Control *caixaCodigo() override { return txtCodigo; }
    forms::Control *caixaNome() override { return txtVendedor; }
    void antesDoModo() override;
    // Also called by antesDoModo, so it must not assume that a record has just been inserted.
    void aposIncluir() override;
};
