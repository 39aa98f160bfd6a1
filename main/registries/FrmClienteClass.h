/*
 * Declares the customer classification form, which adds two labelled boxes to FormCadastroSimples
 * and tells the base, through caixaCodigo and caixaNome, which one holds the key and which the
 * description.
 */
#pragma once
// The customer classifications chosen in the customer registry.
#include "main/lookup/FormCadastroSimples.h"

class FrmClienteClass : public FormCadastroSimples {
public:
    explicit FrmClienteClass(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
};
