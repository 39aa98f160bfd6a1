/*
 * Declares the maker window: holders for its labels and boxes, and the hooks through which
 * FormCadastroSimples drives it. Besides creating the controls and filling the state list, it
 * replaces the loading of a record and the choice of focus after a save. The controls behind the
 * holders are created in createControls(), so the other hooks depend on it having run.
 */
#pragma once
// The makers (manufacturers) of products, with address, phones and tax numbers.
#include "main/lookup/FormCadastroSimples.h"

class FrmCadFabricante : public FormCadastroSimples {
public:
    explicit FrmCadFabricante(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    // Holds the company name (column NomeRazao), whatever the member is called. Text2 below is the
    // short name (Apelido) and Text3 the contact; the Tags in createControls() decide, not the
    // names.
    forms::Ref<forms::TextBox> txtVendedor{this, "txtVendedor"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> Text2{this, "Text2"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::TextBox> Text3{this, "Text3"};
    forms::Ref<forms::Label> Label4{this, "Label4"};
    forms::Ref<forms::TextBox> txtEndereco{this, "txtEndereco"};
    forms::Ref<forms::Label> Label5{this, "Label5"};
    forms::Ref<forms::TextBox> txtBairro{this, "txtBairro"};
    forms::Ref<forms::Label> Label6{this, "Label6"};
    forms::Ref<forms::TextBox> txtCidade{this, "txtCidade"};
    forms::Ref<forms::Label> Label7{this, "Label7"};
    // A drop-down list that takes no typed text, so a stored state outside it needs the special
    // path in preencheCampos().
    forms::Ref<forms::ComboBox> cboEstado{this, "cboEstado"};
    forms::Ref<forms::Label> Label8{this, "Label8"};
    forms::Ref<forms::TextBox> txtCep{this, "txtCep"};
    forms::Ref<forms::Label> Label9{this, "Label9"};
    forms::Ref<forms::TextBox> txtDDI1{this, "txtDDI1"};
    // The area code of the first phone, column DDD1; for the second phone the same role falls to
    // txtPre2.
    forms::Ref<forms::TextBox> txtCodOpe1{this, "txtCodOpe1"};
    forms::Ref<forms::TextBox> txtFone1{this, "txtFone1"};
    forms::Ref<forms::Label> Label10{this, "Label10"};
    forms::Ref<forms::TextBox> txtDDI2{this, "txtDDI2"};
    forms::Ref<forms::TextBox> txtPre2{this, "txtPre2"};
    forms::Ref<forms::TextBox> txtFone2{this, "txtFone2"};
    forms::Ref<forms::Label> Label11{this, "Label11"};
    forms::Ref<forms::TextBox> txtDDI3{this, "txtDDI3"};
    forms::Ref<forms::TextBox> txtCodOperadora{this, "txtCodOperadora"};
    forms::Ref<forms::TextBox> txtCelular{this, "txtCelular"};
    forms::Ref<forms::Label> Label12{this, "Label12"};
    forms::Ref<forms::TextBox> txtSite{this, "txtSite"};
    forms::Ref<forms::Label> Label13{this, "Label13"};
    forms::Ref<forms::TextBox> txtEmail{this, "txtEmail"};
    forms::Ref<forms::Label> Label14{this, "Label14"};
    forms::Ref<forms::TextBox> txtCGC{this, "txtCGC"};
    forms::Ref<forms::Label> Label15{this, "Label15"};
    // The state registration number, column InscEst.
    forms::Ref<forms::TextBox> Text1{this, "Text1"};
    forms::Ref<forms::Label> Label16{this, "Label16"};
    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return txtCodigo; }
    void antesDoModo() override;
    // Replaces the plain load so that an unlisted state leaves the box without a selection.
    void preencheCampos(const QString &sql) override;
    // The flag is true after an insert and false after a change to an existing record.
    void focoAposGravar(bool inseriu) override;
};
