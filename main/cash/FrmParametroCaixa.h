#pragma once
// The parameters of each register (table ParametroCaixa): a named setting,
// its value and whether it is on.
#include "main/lookup/FormCadastroSimples.h"

class FrmParametroCaixa : public FormCadastroSimples {
public:
    explicit FrmParametroCaixa(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCaixa{this, "TbCaixa"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TbNomePar{this, "TbNomePar"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::TextBox> TbCofiguracao{this, "TbCofiguracao"};
    forms::Ref<forms::Label> Label4{this, "Label4"};
    forms::Ref<forms::TextBox> TbAtivo{this, "TbAtivo"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCaixa; }
};
