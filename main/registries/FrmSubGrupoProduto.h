/*
 * Declares the two boxes and their labels, and tells the base which box is the code and which the
 * name.
 */
#pragma once
// The product sub-groups.
#include "main/lookup/FormCadastroSimples.h"

class FrmSubGrupoProduto : public FormCadastroSimples {
public:
    explicit FrmSubGrupoProduto(QWidget *parent = nullptr);

    // Owner and name are fixed here; createControls makes the control.
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
};
