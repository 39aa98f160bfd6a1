#pragma once
// The comanda card dialog, shown modally by the sales screen: the card number
// (digits only, at most 15) and, optionally, the customer's name and sex. It
// hands the number, the name and its exit mark back to the sales screen.
// The dialog's full checks and customer registry come with a later version.
#include "platform/forms/Controls.h"

class FrmNumeroComanda : public forms::Form {
public:
    FrmNumeroComanda();

    // Set by the caller before showing.
    QString SomenteComandaVazia;   // "S": free-card mode; leaving ends the program
    QString CriaComandaBalcao;     // "N": only a card that holds an order; leaving ends the program
    QString TipoVenda;
    QString AberturaHomemMulher;   // "S": leaving ends the program
    QString JuntarComanda;         // "S": a second card for the order; back to "N" at load
    // Handed back: the card number accepted (empty when the dialog was left)
    // and the customer name typed with it.
    QString ComandaFicha;
    QString NomeCliente;

    forms::Ref<forms::Label> lblJuntar{this, "lblJuntar"};
    forms::Ref<forms::Label> lblValor{this, "lblValor"};
    forms::Ref<forms::TextBox> txtComandaFicha{this, "txtComandaFicha"};
    forms::Ref<forms::Frame> fraCliente{this, "fraCliente"};
    forms::Ref<forms::Label> lblCliente{this, "lblCliente"};
    forms::Ref<forms::TextBox> txtCliente{this, "txtCliente"};
    forms::Ref<forms::OptionButton> OptSexo_0{this, "OptSexo_0"};
    forms::Ref<forms::OptionButton> OptSexo_1{this, "OptSexo_1"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdTransferir{this, "cmdTransferir"};
    forms::Ref<forms::CommandButton> cmdSairF6{this, "cmdSairF6"};

    // Enter on the number: accepts the card.
    void Aceita();
    // F2: accepts the card with the customer's sex.
    void cmdSalvar_Click();
    // F6 or Esc: leaves without a card.
    void cmdSairF6_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyDown(int &KeyCode, int Shift) override;

private:
    void txtComandaFicha_KeyPress(int &KeyAscii);
    bool aceitaCartao();
};
