#pragma once
// The base products, the names that sellable items belong to. The product
// registry writes the table's other columns; this form only the code and name.
#include "main/lookup/FormCadastroSimples.h"

class FrmProduto : public FormCadastroSimples {
public:
    explicit FrmProduto(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
};
