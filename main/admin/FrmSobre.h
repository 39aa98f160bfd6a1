#pragma once
// The splash and About window: the product and the company it is licensed
// to. Start-up loads it before the login and shows it until a click on the
// picture or on the company's name closes it; the About item shows it too.
#include "platform/forms/Controls.h"

class FrmSobre : public forms::Form {
public:
    explicit FrmSobre(QWidget *parent = nullptr) : Form(parent) {}

    forms::Ref<forms::Image> imgLogo{this, "imgLogo"};
    forms::Ref<forms::Label> lblProduto{this, "lblProduto"};
    forms::Ref<forms::Label> lblEmpresa{this, "lblEmpresa"};

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void imgLogo_Click();
    void lblEmpresa_Click();
};
