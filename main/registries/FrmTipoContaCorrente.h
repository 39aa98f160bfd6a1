#pragma once
// The kinds of bank account that the bank and cash accounts refer to.
#include "main/lookup/FormCadastroSimples.h"

class FrmTipoContaCorrente : public FormCadastroSimples {
public:
    explicit FrmTipoContaCorrente(QWidget *parent = nullptr);

    forms::Ref<forms::Frame> SSFrame1{this, "SSFrame1"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TbNome{this, "TbNome"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TbNome; }
};
