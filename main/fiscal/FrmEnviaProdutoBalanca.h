#pragma once
// Writes the label scale's product file: one fixed-width line per sellable
// item marked for the scale (scale code, description, price, days valid),
// which the scale's own program imports.
#include "platform/forms/Controls.h"
#include "platform/vb/Variant.h"

class FrmEnviaProdutoBalanca : public forms::Form {
public:
    explicit FrmEnviaProdutoBalanca(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TXTARQ{this, "TXTARQ"};
    forms::Ref<forms::CommandButton> cmdGerar{this, "cmdGerar"};

    void cmdGerar_Click();

    // The file's line of one item, from its bar code, description, price and
    // days valid (each may be Null).
    static QString LinhaProduto(const vb::Variant &barra, const vb::Variant &descricao, const vb::Variant &venda,
                                const vb::Variant &dias);

protected:
    void createControls() override;
    void Form_Load() override;
};
