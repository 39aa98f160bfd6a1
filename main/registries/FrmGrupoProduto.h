#pragma once
// The product groups, with the retail and wholesale margins proposed for
// their products and whether a stock entry updates prices by them.
#include "main/lookup/FormCadastroSimples.h"

class FrmGrupoProduto : public FormCadastroSimples {
public:
    explicit FrmGrupoProduto(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TBNome{this, "TBNome"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::TextBox> txtMargemVendaPorc{this, "txtMargemVendaPorc"};
    forms::Ref<forms::Label> Label4{this, "Label4"};
    forms::Ref<forms::TextBox> Text1{this, "Text1"};
    forms::Ref<forms::CheckBox> chkatu{this, "chkatu"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return TbCodigo; }
    forms::Control *caixaNome() override { return TBNome; }
    // "Atualizar Automática" stays for the next new group.
    bool mantidoNoNovo(forms::Control *c) override { return c == chkatu.get(); }
};
