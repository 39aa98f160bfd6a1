#pragma once
// The promotion descriptions registry (table PromoDesc), opened by its lookup
// for a new description (Tipo "N") or on the chosen one (Tipo "E", Key(0) its
// code); the product registry's promotion tab chooses from the same lookup.
#include "main/lookup/FormCadastroSimples.h"

class FrmPromoDesc : public FormCadastroSimples {
public:
    explicit FrmPromoDesc(QWidget *parent = nullptr);

    forms::ControlArray<forms::Label> Lb1{this, "Lb1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> lblDescricao{this, "lblDescricao"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
};
