#pragma once
// The registry of user profiles (CadPerfilUsu): the unit the per-menu rights
// and the users belong to. Opened by the lookup "Perfil de Usuários".
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"

class FrmPerfilUsu : public forms::Form, public FormCadastro {
public:
    explicit FrmPerfilUsu(QWidget *parent = nullptr);

    void CarregaDados() override;

    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::TextBox> TbNome{this, "TbNome"};
    forms::Ref<forms::CommandButton> BuSalvar{this, "BuSalvar"};
    forms::Ref<forms::CommandButton> BuExcluir{this, "BuExcluir"};
    forms::Ref<forms::CommandButton> BuSair{this, "BuSair"};

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void Tb_KeyPress(forms::TextBox *caixa, int &KeyAscii);
    void BuSalvar_Click();
    void BuExcluir_Click();
    void BuSair_Click();
    // An update or a delete of the row; when it wrote, the lookup is told and the window closes.
    bool gravaEFecha(QString operacao);

    QString m_tabela;
};
