#pragma once
// Moves the open order of one comanda card to another card number; when the
// other card holds an open order, the two are merged into it. Shown modally
// by the sales screen and by the card dialog.
#include "platform/forms/Controls.h"

class FrmTransfereComanda : public forms::Form {
public:
    FrmTransfereComanda();

    // "Mesa" gives the table caption; anything else the card one.
    void setTipoTransferencia(const QString &tipo) { m_tipoTransferencia = tipo; }

    forms::Ref<forms::Frame> Frame1{this, "Frame1"};
    forms::Ref<forms::Label> lblOrigem{this, "lblOrigem"};
    forms::Ref<forms::TextBox> lblMesaOrigem{this, "lblMesaOrigem"};
    forms::Ref<forms::Label> lblDestino{this, "lblDestino"};
    forms::Ref<forms::TextBox> lblMesaDestino{this, "lblMesaDestino"};
    forms::Ref<forms::CommandButton> cmdConfirmar{this, "cmdConfirmar"};
    forms::Ref<forms::CommandButton> cmdNaoTransferir{this, "cmdNaoTransferir"};

    void cmdConfirmar_Click();
    void cmdNaoTransferir_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    QString m_tipoTransferencia;
};
