#pragma once
// The tables map: one button per table of Mesa, painted red while the table
// holds an open table order and looked at again every five seconds. A click
// hands the table to the sales screen (its open order, a free table, or the
// customer order to move onto it) and closes the map. Two panels move a
// table's order to another table and release a table (its order goes on as a
// counter sale). Built anew at each opening.
#include "platform/forms/Controls.h"

#include <functional>

namespace LmError {
class PerdaDeConexao;
}
namespace Comanda {
class Recibo;
}

class frmMesa : public forms::Form {
public:
    frmMesa();

    // Not empty: the idComanda of the order on the sales screen, which the
    // next table clicked receives.
    QString idComandaClienteMesa;

    forms::Ref<forms::Frame> fradados{this, "fradados"};
    forms::ControlArray<forms::CommandButton> cmdMesa{this, "cmdMesa"};
    forms::Ref<forms::Timer> TimeDebito{this, "TimeDebito"};
    forms::Ref<forms::CommandButton> cmdTransferir{this, "cmdTransferir"};
    forms::Ref<forms::CommandButton> cmdMesaLimpa{this, "cmdMesaLimpa"};
    forms::Ref<forms::CommandButton> cmdFechar{this, "cmdFechar"};
    // The transfer panel.
    forms::Ref<forms::Frame> FrmTransMesa{this, "FrmTransMesa"};
    forms::Ref<forms::Label> lblOrigem{this, "lblOrigem"};
    forms::Ref<forms::TextBox> lblMesaOrigem{this, "lblMesaOrigem"};
    forms::Ref<forms::Label> lblDestino{this, "lblDestino"};
    forms::Ref<forms::TextBox> lblMesaDestino{this, "lblMesaDestino"};
    forms::Ref<forms::CommandButton> cmdConfirmar{this, "cmdConfirmar"};
    forms::Ref<forms::CommandButton> cmdNaoTransferir{this, "cmdNaoTransferir"};
    // The release panel.
    forms::Ref<forms::Frame> fraLimpar{this, "fraLimpar"};
    forms::Ref<forms::TextBox> txtLiberarMesa{this, "txtLiberarMesa"};
    forms::Ref<forms::CommandButton> cmdConfLibMesa{this, "cmdConfLibMesa"};
    forms::Ref<forms::CommandButton> cmdCancelarLibMesa{this, "cmdCancelarLibMesa"};

    // A click on the table button of that index.
    void cmdMesa_Click(int Index);
    // A click on the button of the table numbered mesa (none: nothing happens).
    void Mesa_Click(int mesa);
    // One tick of the refresh.
    void TimeDebito_Timer();
    void cmdTransferir_Click();
    void cmdConfirmar_Click();
    void cmdNaoTransferir_Click();
    void cmdMesaLimpa_Click();
    void cmdConfLibMesa_Click();
    void cmdCancelarLibMesa_Click();
    void cmdFechar_Click();

    // The number of table buttons built by the load.
    int Mesas() const { return m_mesas; }

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void AtivaComandaAberta();
    // The table button whose caption is that table number, or null.
    forms::CommandButton *botaoDaMesa(double mesa);
    void falha(const std::exception &e, const QString &procedimento);
    void contaTransferencia(LmError::PerdaDeConexao &perda, const Comanda::Recibo &recibo, const QString &pedidoOrigem,
                            const QString &pedidoDestino, qint32 origem, qint32 destino,
                            const std::function<void()> &transferida);

    int m_mesas = 0;
    double m_numeroMesa = 0;
    QString m_passo;
};
