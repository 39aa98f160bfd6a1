#pragma once
// The activities that the order-progress screen tracks, with their sequence.
// Its only menu item is hidden, so only its lookup opens it.
#include "main/lookup/FormCadastroSimples.h"

class FrmCadAtividade : public FormCadastroSimples {
public:
    explicit FrmCadAtividade(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::TextBox> Text1{this, "Text1"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
};
