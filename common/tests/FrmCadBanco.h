#pragma once
// The registry form that the code style shows, in the shape every form takes:
// controls named once in their members, made in createControls(), handlers by
// member function. Its tests (tst_FrmCadBanco) keep the shape compiling and
// working on the real database.
#include "platform/forms/Controls.h"

class FrmCadBanco : public forms::Form {
public:
    explicit FrmCadBanco(QWidget *parent = nullptr) : Form(parent) {}

    QString Tipo;    // set by the caller before Show: "N" new, "E" edit; "NS"/"ES" after a save

    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};
    forms::Ref<forms::TextBox> txtNome{this, "txtNome"};
    forms::Ref<forms::TextBox> txtBusca{this, "txtBusca"};
    forms::Ref<forms::ListBox> lstBancos{this, "lstBancos"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdExcluir{this, "cmdExcluir"};

    void CarregaDados(qint32 idBanco);
    void CarregaLista();

protected:
    void createControls() override;    // controls, Tags, layout, events: run at every Load
    void Form_Load() override;

private:
    void cmdSalvar_Click();
    void cmdExcluir_Click();
    void lstBancos_DblClick();
    void txtBusca_Change();
};
