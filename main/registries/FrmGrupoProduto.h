#pragma once
// The product group registry (table ProdutoGrupo): description, and the
// sale and wholesale margins that may be applied to the group's products
// automatically.
#include "main/lookup/FormCadastroSimples.h"

class FrmGrupoProduto : public FormCadastroSimples {
public:
    explicit FrmGrupoProduto(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TbDescricao{this, "TbDescricao"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::TextBox> TbPorcMargemVenda{this, "TbPorcMargemVenda"};
    forms::Ref<forms::Label> Label4{this, "Label4"};
    forms::Ref<forms::TextBox> TbPorcMargemAtacado{this, "TbPorcMargemAtacado"};
    forms::Ref<forms::Label> Label5{this, "Label5"};
    forms::Ref<forms::TextBox> TbPorcAuto{this, "TbPorcAuto"};

protected:
    void createControls() override;
    forms::Control *controleChave() override { return TbCodigo; }
};
