#pragma once
// The login window: identifies the operator before the main window can be
// used. Start-up shows it modally once; a successful login fills the login
// state of common/Globals.h (gUsuario, gNomeUsuario, gPerfil, gLoginEfetuado).
// When it closes with gLoginEfetuado still False, start-up ends the program.
#include "platform/forms/Controls.h"

class FrmAcesso : public forms::Form {
public:
    explicit FrmAcesso(QWidget *parent = nullptr) : Form(parent) {}

    // Checks the registered user typed in the window: "S" logged in, "B"
    // blocked or inactive, "A" already active in this module, "N" wrong
    // password; "" for no profile, an inactivity lock-out or an error.
    QString ValidaLogin();
    // Writes one UsLog row; True when it was committed.
    bool GerarLog(const QString &Mensagem);
    // Shows the typed login's name in LbNome, or refuses a login that does not exist.
    bool BuscaNomeUsuario();
    // The forced password change after an expired password.
    void AlteraSenha();

    forms::Ref<forms::TextBox> cbLogin{this, "cbLogin"};
    forms::Ref<forms::Label> LbNome{this, "LbNome"};
    forms::Ref<forms::TextBox> TbSenha{this, "TbSenha"};
    forms::Ref<forms::CommandButton> BuOk{this, "BuOk"};
    forms::Ref<forms::CommandButton> BuCancelar{this, "BuCancelar"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &Cancel) override;

private:
    void cbLogin_Change();
    void cbLogin_KeyPress(int &KeyAscii);
    void cbLogin_LostFocus();
    void TbSenha_KeyPress(int &KeyAscii);
    void BuOk_Click();
    void BuCancelar_Click();

    // Tags the main window's menus with their access ids and, when
    // aplicaPerfil, hides those the profile may not use; False when the
    // profile has no rights.
    bool AplicaDireitos(bool aplicaPerfil);
    // The built-in administrator's password check, with its first start,
    // its count of wrong tries and its lock-out; True when it may go in.
    bool EntraAdministrador();
    bool PrimeiraSenhaAdministrador();
    // Refuses the administrator while it is locked out (until ate); False.
    bool AdministradorBloqueado(const QDateTime &ate);
    void FechaSplash();
    // A login with a character no login can hold: the box names it, the
    // refusal is logged, the login box emptied; True then.
    bool recusaCaractere();

    // Set by ValidaLogin when the registered user's password has expired.
    bool m_senhaExpirada = false;
    // The administrator's new password at its first start, until typed again.
    QString m_senhaNovaAdm;
};
