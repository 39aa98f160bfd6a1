#pragma once
// The registry of the system's users (CadUsuarios): login, name, password
// with its four-deep history, profile and situation. Opened by the lookup
// "Usuários". The password boxes hold what is typed; a box nobody typed into
// keeps the stored password.
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"

class FrmAdmCadUsuarios : public forms::Form, public FormCadastro {
public:
    explicit FrmAdmCadUsuarios(QWidget *parent = nullptr);

    void CarregaDados() override;

    forms::Ref<forms::ComboBox> CbPerfil{this, "CbPerfil"};
    // 0 login, 1 name, 2 password, 3 its confirmation.
    forms::ControlArray<forms::TextBox> Tb{this, "Tb"};
    forms::Ref<forms::OptionButton> OpAtivo{this, "OpAtivo"};
    forms::Ref<forms::OptionButton> OpInativo{this, "OpInativo"};
    forms::Ref<forms::OptionButton> OpBloqueado{this, "OpBloqueado"};
    forms::Ref<forms::TextBox> TbUsuario{this, "TbUsuario"};
    forms::Ref<forms::TextBox> Text1{this, "Text1"};
    forms::Ref<forms::CommandButton> BuSalvar{this, "BuSalvar"};
    forms::Ref<forms::CommandButton> BuExcluir{this, "BuExcluir"};
    forms::Ref<forms::CommandButton> BuSair{this, "BuSair"};

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void Tb_KeyPress(int Index, int &KeyAscii);
    void Tb_Change(int Index);
    void BuSalvar_Click();
    void BuExcluir_Click();
    void BuSair_Click();

    // The two password boxes agree: typed texts exactly, a typed text and an
    // untouched box as the stored password checks it.
    bool senhasConferem();
    void limpaSenhas();
    void senhaNaCaixa(const QString &texto);
    // After a save: a profile without any rights row keeps its users out of
    // the program; the box says so and where the rights are given.
    void avisaPerfilSemAcessos();

    QString m_tabela;
    // The stored password when the row was loaded ("" for a new user).
    QString m_senhaNaCarga;
    // Whether the user typed into the password box (2) and the confirmation (3).
    bool m_digitou[2] = {false, false};
    bool m_codigoMudaSenha = false;
};
