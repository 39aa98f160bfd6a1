/*
 * Declares the form for accounts payable groups: two labelled boxes on top of FormCadastroSimples,
 * with overrides that point the base to the code and the group name.
 */
#pragma once
// The groups that accounts payable are filed under.
#include "main/lookup/FormCadastroSimples.h"

class FrmContaGrupo : public FormCadastroSimples {
public:
    explicit FrmContaGrupo(QWidget *parent = nullptr);

    forms::Ref<forms::Label> lbProduto{this, "lbProduto"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};
    forms::Ref<forms::Label> Lb1{this, "Lb1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
};
