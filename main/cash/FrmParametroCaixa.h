#pragma once
// The parameters of each register (table ParametroCaixa): one row per
// register number with a description, a value and an active flag. Opened by
// the register-parameters lookup for a new row or the chosen one; rows are
// never deleted here.
#include "main/lookup/FormCadastroSimples.h"

class FrmParametroCaixa : public FormCadastroSimples {
public:
    explicit FrmParametroCaixa(QWidget *parent = nullptr);

    forms::ControlArray<forms::Label> Lb1{this, "Lb1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> lblDescricao{this, "lblDescricao"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> Text1{this, "Text1"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> Text2{this, "Text2"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
};
