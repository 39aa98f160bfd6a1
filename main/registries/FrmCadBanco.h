#pragma once
// The bank registry, the model of the simple registry forms: opened by its
// lookup for a new bank (Tipo "N") or on the chosen one (Tipo "E", Key(0) its
// code); saves through the control Tags and tells the lookup what it saved.
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"

class FrmCadBanco : public forms::Form, public FormCadastro {
public:
    explicit FrmCadBanco(QWidget *parent = nullptr);

    void CarregaDados() override;

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> Label7{this, "Label7"};
    forms::Ref<forms::TextBox> TbNumero{this, "TbNumero"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> TbNome{this, "TbNome"};
    forms::Ref<forms::Frame> Frame3{this, "Frame3"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdExcluir{this, "cmdExcluir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void cmdSalvar_Click();
    void cmdExcluir_Click();
    void cmdSair_Click();
    // Asks, writes, and closes the form with Tipo "ES" when the write succeeded.
    bool confirmaEGrava(const QString &pergunta, QString operacao);

    QString mTabela;
    QString mChave;
};
