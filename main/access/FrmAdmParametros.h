#pragma once
// The password policy: edits the one row of UsParametros that the login and
// the users registry apply, and publishes the minimum login and password
// lengths in gParMinDigLogin and gParMinDigSenha each time it loads.
#include "platform/forms/Controls.h"

class FrmAdmParametros : public forms::Form {
public:
    explicit FrmAdmParametros(QWidget *parent = nullptr) : Form(parent) { setMDIChild(true); }

    // Loads the row into the boxes.
    void CarregaDados();

    // 0 minimum login, 1 minimum password, 2 tries before blocking, 3 days a
    // password lasts, 4 days without access before blocking.
    forms::ControlArray<forms::TextBox> TbAdm{this, "TbAdm"};
    forms::Ref<forms::CommandButton> BuSalvar{this, "BuSalvar"};
    forms::Ref<forms::CommandButton> BuSair{this, "BuSair"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void BuSalvar_Click();
    void BuSair_Click();
};
