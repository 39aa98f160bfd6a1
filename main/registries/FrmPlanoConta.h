/*
 * Declares a two-box form whose base reaches the code and name boxes through the caixaCodigo and
 * caixaNome overrides.
 */
#pragma once
// The chart of accounts that instalments are booked to.
#include "main/lookup/FormCadastroSimples.h"

class FrmPlanoConta : public FormCadastroSimples {
public:
    explicit FrmPlanoConta(QWidget *parent = nullptr);

    // Each Ref is given its owner and its own name here; the control itself is made in
    // createControls.
    forms::Ref<forms::Label> lbProduto{this, "lbProduto"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};
    forms::Ref<forms::Label> Lb1{this, "Lb1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
};
