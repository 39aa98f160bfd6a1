#pragma once
// The logged-in user's own password change: checks the current password,
// takes the new one twice, refuses the current one and the four before it,
// and keeps the history on the user's row. The built-in administrator's
// password lives in FndGeral instead. The login opens it with Fechar disabled
// when the password has expired.
#include "platform/forms/Controls.h"

class FrmSenhaUsuario : public forms::Form {
public:
    explicit FrmSenhaUsuario(QWidget *parent = nullptr) : Form(parent) { setMDIChild(true); }

    forms::Ref<forms::TextBox> TbSenhaAtual{this, "TbSenhaAtual"};
    forms::Ref<forms::TextBox> TbSenhaNova{this, "TbSenhaNova"};
    forms::Ref<forms::TextBox> TbConfirmacao{this, "TbConfirmacao"};
    forms::Ref<forms::CommandButton> BuModificar{this, "BuModificar"};
    forms::Ref<forms::CommandButton> BuFechar{this, "BuFechar"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

private:
    void BuModificar_Click();
    void BuFechar_Click();
};
