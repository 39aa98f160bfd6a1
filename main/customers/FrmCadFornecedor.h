/*
 * Declares the supplier form as a set of controls plus overrides that plug into
 * FormCadastroSimples, which holds the general registry flow. The base reaches this form's
 * controls through caixaCodigo and caixaNome, and its steps through the other virtual methods, so
 * control passes from the base into this class and not the other way round, except where
 * focoAposGravar calls back up. The controls are public members, so code outside the class can
 * read and fill them directly.
 */
#pragma once
// The supplier registry (table Fornecedor), opened by the supplier lookup.
#include "main/lookup/FormCadastroSimples.h"

class FrmCadFornecedor : public FormCadastroSimples {
public:
    explicit FrmCadFornecedor(QWidget *parent = nullptr);

    // Each Ref receives the form and a string equal to its member name; keep the two alike when
    // renaming. The initialisers run in declaration order, before the constructor body, so at that
    // moment the form is still under construction.
    forms::Ref<forms::TextBox> txtCodigo8{this, "txtCodigo8"};
    forms::Ref<forms::TextBox> txtSite{this, "txtSite"};
    forms::Ref<forms::TextBox> txtDDI3{this, "txtDDI3"};
    forms::Ref<forms::TextBox> txtDDI2{this, "txtDDI2"};
    forms::Ref<forms::TextBox> txtPre2{this, "txtPre2"};
    forms::Ref<forms::TextBox> txtDDI1{this, "txtDDI1"};
    forms::Ref<forms::TextBox> Text3{this, "Text3"};
    forms::Ref<forms::TextBox> Text2{this, "Text2"};
    forms::Ref<forms::TextBox> txtCodOperadora{this, "txtCodOperadora"};
    forms::Ref<forms::TextBox> txtCelular{this, "txtCelular"};
    forms::Ref<forms::TextBox> txtCodOpe1{this, "txtCodOpe1"};
    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};
    forms::Ref<forms::TextBox> txtEndereco{this, "txtEndereco"};
    forms::Ref<forms::TextBox> txtBairro{this, "txtBairro"};
    forms::Ref<forms::TextBox> txtCep{this, "txtCep"};
    forms::Ref<forms::TextBox> txtCidade{this, "txtCidade"};
    forms::Ref<forms::ComboBox> cboEstado{this, "cboEstado"};
    forms::Ref<forms::TextBox> txtFone1{this, "txtFone1"};
    forms::Ref<forms::TextBox> txtEmail{this, "txtEmail"};
    forms::Ref<forms::TextBox> txtVendedor{this, "txtVendedor"};
    forms::Ref<forms::TextBox> txtCGC{this, "txtCGC"};
    forms::Ref<forms::TextBox> Text1{this, "Text1"};
    forms::Ref<forms::TextBox> txtFone2{this, "txtFone2"};
    forms::Ref<forms::TextBox> txtProcura8{this, "txtProcura8"};
    forms::Ref<forms::TextBox> txtNome8{this, "txtNome8"};
    forms::Ref<forms::CommandButton> cmdBusca8{this, "cmdBusca8"};

    forms::Ref<forms::Label> lblCodigo{this, "lblCodigo"};
    forms::Ref<forms::Label> lblFornecedor{this, "lblFornecedor"};
    forms::Ref<forms::Label> lblApelido{this, "lblApelido"};
    forms::Ref<forms::Label> lblContato{this, "lblContato"};
    forms::Ref<forms::Label> lblEndereco{this, "lblEndereco"};
    forms::Ref<forms::Label> lblBairro{this, "lblBairro"};
    forms::Ref<forms::Label> lblCidade{this, "lblCidade"};
    forms::Ref<forms::Label> lblEstado{this, "lblEstado"};
    forms::Ref<forms::Label> lblCep{this, "lblCep"};
    forms::Ref<forms::Label> lblFone1{this, "lblFone1"};
    forms::Ref<forms::Label> lblFone2{this, "lblFone2"};
    forms::Ref<forms::Label> lblCelular{this, "lblCelular"};
    forms::Ref<forms::Label> lblEmail{this, "lblEmail"};
    forms::Ref<forms::Label> lblSite{this, "lblSite"};
    forms::Ref<forms::Label> lblCGC{this, "lblCGC"};
    forms::Ref<forms::Label> lblIE{this, "lblIE"};
    forms::Ref<forms::Label> lblClassificacao{this, "lblClassificacao"};

    void cmdBusca8_Click();

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return txtCodigo; }
    // The box the base treats as the name is txtVendedor, whatever its own name suggests; it is
    // not txtNome8.
    forms::Control *caixaNome() override { return txtVendedor; }
    void antesDoModo() override;
    void preencheCampos(const QString &sql) override;
    void aposCarregar() override;
    bool podeExcluir() override;
    // After a failed insert the form keeps its contents and its focus.
    void focoAposGravar(bool inseriu) override
    {
        // With false nothing at all runs here. With true the base's own handling is kept, so a
        // change to it also reaches this form.
        if (inseriu)
            FormCadastroSimples::focoAposGravar(inseriu);
    }
};
