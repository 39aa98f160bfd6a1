#pragma once
// The card value-limit release: sets the value up to which the orders that
// carry a card number may go on selling, and frees one card number or all of
// them (the orders go on as counter sales). Opened from the Administração menu.
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"

class FrmLiberaValorcomanda : public forms::Form, public FormCadastro {
public:
    FrmLiberaValorcomanda();

    // Loads the dialog's tagged controls from the row named by the card box.
    void CarregaDados() override;

    forms::Ref<forms::Frame> Frame1{this, "Frame1"};
    forms::Ref<forms::Label> lblComandaDia{this, "lblComandaDia"};
    forms::Ref<forms::TextBox> txtComandaDia{this, "txtComandaDia"};
    forms::Ref<forms::Label> lblValorLiberarAte{this, "lblValorLiberarAte"};
    forms::Ref<forms::TextBox> txtValorLiberarAte{this, "txtValorLiberarAte"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::Frame> Frame2{this, "Frame2"};
    forms::Ref<forms::Label> lblComandaLibera{this, "lblComandaLibera"};
    forms::Ref<forms::TextBox> txtComandaLibera{this, "txtComandaLibera"};
    forms::Ref<forms::CommandButton> cmdLiberar{this, "cmdLiberar"};
    forms::Ref<forms::Frame> Frame3{this, "Frame3"};
    forms::Ref<forms::CommandButton> cmdZerarComandas{this, "cmdZerarComandas"};
    forms::Ref<forms::Frame> Frame4{this, "Frame4"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::TextBox> txtidcomanda{this, "txtidcomanda"};

    void cmdSalvar_Click();
    void cmdLiberar_Click();
    void cmdZerarComandas_Click();
    void cmdSair_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    QString m_tabela;
    bool m_recusado = false; // the last save refused the value typed: the window stays
};
