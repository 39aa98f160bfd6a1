#pragma once
// The counter's price check: a barcode or part of a product's name typed or
// scanned, the product's description, its sale price in large figures and
// whether the item is active. Shown modally by the sales screens; reads only.
#include "platform/forms/Controls.h"
#include "platform/vb/Variant.h"

class FrmConsultaPreco : public forms::Form {
public:
    explicit FrmConsultaPreco(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::Label> lbProduto{this, "lbProduto"};
    forms::Ref<forms::TextBox> txtProcura4{this, "txtProcura4"};
    forms::Ref<forms::Label> lblProduto4{this, "lblProduto4"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::Label> lblValorVenda{this, "lblValorVenda"};
    forms::Ref<forms::OptionButton> optAtivo{this, "optAtivo"};
    forms::Ref<forms::OptionButton> optInativo{this, "optInativo"};
    forms::Ref<forms::CommandButton> cmdPesquisarF5{this, "cmdPesquisarF5"};
    forms::Ref<forms::CommandButton> SairF6{this, "SairF6"};
    forms::Ref<forms::TextBox> txtExtra{this, "txtExtra"};

    void cmdPesquisarF5_Click();

protected:
    void createControls() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    // True when the barcode or name settled the search on its own.
    bool Pesquisa();
    // The product search window, when the direct lookup did not settle it.
    void PesquisaJanela();
    void escolheAtivo(const vb::Variant &ativo);
    void txtProcura4_Change();
};
