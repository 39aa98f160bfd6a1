#pragma once
// The names of the preparation kinds of item lines (table TipoPreparo).
// Kinds 1 to 3 are the ones the sales screen knows and cannot be deleted.
// Opened by its lookup, gConsTipoPreparo.
#include "main/lookup/FormCadastroSimples.h"

class FrmTipoPreparo : public FormCadastroSimples {
public:
    explicit FrmTipoPreparo(QWidget *parent = nullptr);

    forms::ControlArray<forms::Label> Lb1{this, "Lb1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> lbProduto{this, "lbProduto"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
    void aposCarregar() override;
};
