#pragma once
// Divides the order total by a number of persons; the number and the value
// per person go back to the sales screen, which prints them on the receipt.
#include "platform/forms/Controls.h"

class FrmDividirConta : public forms::Form {
public:
    FrmDividirConta();

    // The total to divide, set by the sales screen before showing.
    void setTotalConta(double total) { m_totalConta = total; }

    forms::Ref<forms::Frame> Frame1{this, "Frame1"};
    forms::Ref<forms::Label> lblQT{this, "lblQT"};
    forms::Ref<forms::TextBox> txtQT{this, "txtQT"};
    forms::Ref<forms::Label> lblPorPessoa{this, "lblPorPessoa"};
    forms::Ref<forms::Label> lblValor{this, "lblValor"};
    forms::Ref<forms::CommandButton> cmdFechar{this, "cmdFechar"};

    void cmdFechar_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void txtQT_Change();

    double m_totalConta = 0;
};
