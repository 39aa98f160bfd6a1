#pragma once
// The comanda card dialog, shown modally by the sales screen for a new sale or
// to add a second card to the order on it: the card number (or a bar code) is
// checked against the orders, the card's customer may be captured or looked
// up, and the number, the customer name and an exit mark go back to the sales
// screen. It also opens the cash drawer and the card transfer.
//
// The dialog lives as long as the program: the mode members keep what the
// last caller set; each opening runs the load again.
#include "platform/forms/Controls.h"

// The last sex chosen in the dialog ("M" or "F"), kept for the program run.
extern QString gSexoComanda;

class FrmNumeroComanda : public forms::Form {
public:
    FrmNumeroComanda();

    // Set by the caller before showing.
    QString SomenteComandaVazia;   // "S": free-card mode; no transfer, leaving ends the program
    QString CriaComandaBalcao;     // "N": only a card that holds an order; leaving ends the program
    QString AberturaHomemMulher;   // "S": entrance by sex; leaving ends the program
    QString TipoVenda;             // only "P" (terminal and cashier) counts here
    QString JuntarComanda;         // "S": a card to add to the order; back to "N" at load
    // Handed back: the card accepted (emptied at each load) and the customer name.
    QString NomeCliente;
    QString ComandaFicha;

    forms::Ref<forms::Label> lblValor{this, "lblValor"};
    forms::Ref<forms::TextBox> txtComandaFicha{this, "txtComandaFicha"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdTransferir{this, "cmdTransferir"};
    forms::Ref<forms::CommandButton> cmdGaveta{this, "cmdGaveta"};
    forms::Ref<forms::CommandButton> cmdSairF6{this, "cmdSairF6"};
    forms::Ref<forms::Frame> fraCliente{this, "fraCliente"};
    forms::Ref<forms::Label> lblStatus{this, "lblStatus"};
    forms::ControlArray<forms::Label> lblCampo{this, "lblCampo"};
    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};
    forms::Ref<forms::TextBox> txtCliente{this, "txtCliente"};
    forms::Ref<forms::TextBox> txtEmail{this, "txtEmail"};
    forms::Ref<forms::TextBox> txtFone{this, "txtFone"};
    forms::Ref<forms::TextBox> txtCelular{this, "txtCelular"};
    forms::Ref<forms::TextBox> txtEndereco{this, "txtEndereco"};
    forms::Ref<forms::TextBox> txtBairro{this, "txtBairro"};
    forms::Ref<forms::TextBox> txtCep{this, "txtCep"};
    forms::Ref<forms::TextBox> txtCidade{this, "txtCidade"};
    forms::Ref<forms::TextBox> txtUF{this, "txtUF"};
    forms::Ref<forms::TextBox> txtCPF{this, "txtCPF"};
    forms::Ref<forms::TextBox> txtRG{this, "txtRG"};
    forms::Ref<forms::TextBox> txtNascimento{this, "txtNascimento"};
    forms::Ref<forms::TextBox> txtCadastro{this, "txtCadastro"};
    forms::Ref<forms::Frame> fraSexo{this, "fraSexo"};
    forms::Ref<forms::OptionButton> OptSexo_0{this, "OptSexo_0"};
    forms::Ref<forms::OptionButton> OptSexo_1{this, "OptSexo_1"};

    // Enter on the card field: the card is checked and, when it passes, accepted.
    void Aceita();
    // The confirm button and F2: checks, saves the customer, accepts.
    void cmdSalvar_Click();
    // The exit button, F6, Esc and Enter on an empty card field.
    void cmdSairF6_Click();
    void cmdGaveta_Click();
    void cmdTransferir_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;
    void Form_KeyUp(int &KeyCode, int Shift) override;

private:
    // True when the card is refused (not an order, or cancelled).
    bool VerificaComanda();
    // True when an order with the card was found and is not cancelled; shows
    // its customer and status.
    bool VerificandoCliente();
    // Looks a customer up by telephone ("1"), mobile ("2"), CPF ("3") or RG ("4").
    void PesquisaCliente(const QString &tipo, const QString &texto);
    void LimpaCampos();
    void MostraBotaoGaveta();
    void aceitaCartao();
    void optSexo_Click();

    QString m_excetoNewcomanda, m_pesquisaClienteComanda, m_restaComCli, m_cliObrigaComanda;
    QString m_capturaCliente;
    // VerificandoCliente found the card cancelled.
    bool m_cartaoCancelado = false;
};
