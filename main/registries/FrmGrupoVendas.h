#pragma once
// The sales categories: each order gets one, and the cash reports filter by it.
#include "main/lookup/FormCadastroSimples.h"

class FrmGrupoVendas : public FormCadastroSimples {
public:
    explicit FrmGrupoVendas(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
};
