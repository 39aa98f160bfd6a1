#pragma once
// The working-date dialog of one register: shows the register's current date
// and the computer's clock, and moves the register to the computer's date
// (or to a typed date) before selling.
#include "platform/forms/Controls.h"

class FrmDataAbertura : public forms::Form {
public:
    explicit FrmDataAbertura(QWidget *parent = nullptr);

    // The register's number, as text; set before the dialog loads.
    QString CaixaOpcional() const { return m_caixaOpcional; }
    void setCaixaOpcional(const QString &caixa) { m_caixaOpcional = caixa; }

    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::Label> lblAbertura{this, "lblAbertura"};
    forms::Ref<forms::Label> lbltEmissaoDoc{this, "lbltEmissaoDoc"};
    forms::Ref<forms::Label> lblData{this, "lblData"};
    forms::Ref<forms::CommandButton> cmdConfirme{this, "cmdConfirme"};
    forms::Ref<forms::CommandButton> Command1{this, "Command1"};
    forms::Ref<forms::Frame> fradata{this, "fradata"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::Label> Label5{this, "Label5"};
    forms::Ref<forms::Label> Label6{this, "Label6"};
    forms::Ref<forms::TextBox> txtData{this, "txtData"};
    forms::Ref<forms::Label> Label7{this, "Label7"};
    forms::Ref<forms::MaskEdBox> mskHoras{this, "mskHoras"};
    forms::Ref<forms::CommandButton> cmdOK{this, "cmdOK"};
    forms::Ref<forms::Line> Line1{this, "Line1"};
    forms::Ref<forms::Line> Line2{this, "Line2"};

    void cmdConfirme_Click();
    void Command1_Click();
    void cmdOK_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void CarregaDatas();
    void VerificaContaPagar();

    QString m_caixaOpcional;
    bool m_temGeral = false;
};
