#pragma once
// The terminals' update screen: every registered terminal with its state
// (items queued for it or customers marked for sending on the server), ticks,
// and the send of the server's products and customers to the ticked ones.
#include "main/lookup/ChavesFormulario.h"
#include "platform/forms/Controls.h"

// Key and Keys are the registry-form members every such window carries;
// nothing sets or reads them for this one.
class FrmCheckoutAtualiza : public forms::Form, public ChavesFormulario {
public:
    explicit FrmCheckoutAtualiza(QWidget *parent = nullptr);

    // "B" send to the terminals, "C" pull the terminals' sales; read at load,
    // where an empty mode becomes "N" (both buttons).
    QString Tipo;

    forms::Ref<forms::Spread> GrdPara{this, "GrdPara"};
    forms::Ref<forms::CheckBox> ChkMarcar{this, "ChkMarcar"};
    forms::Ref<forms::ProgressBar> Trm{this, "Trm"};
    forms::Ref<forms::Frame> Frame1{this, "Frame1"};
    forms::Ref<forms::CommandButton> BuConciliar{this, "BuConciliar"};
    forms::Ref<forms::CommandButton> cmdAtualizarServidor{this, "cmdAtualizarServidor"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void CarregaTerminais();
    // Sends to every ticked terminal; true when every refresh ran through.
    bool AtualizaTerminaisMarcados();
    // Pulls the sales of every ticked terminal into the server.
    void cmdAtualizarServidor_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void LimpaGrid();
    void BuConciliar_Click();
    void ChkMarcar_Click();
    void cmdSair_Click();
    bool linhaVazia(int linha);
};
