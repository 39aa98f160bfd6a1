#pragma once
// The open-orders list: orders of Comanda filtered by sale date, payment
// status, kind, number, customer and phone. A double click reopens an order in
// the sales screen; the new-order button, F3 and F4 start one. The list waits
// behind the sales screen and is listed again each time it comes in front,
// and, with parameter 25 on, every 10 seconds.
#include "platform/forms/Controls.h"
#include <QVariantList>

class FrmVendaConsulta : public forms::Form {
public:
    FrmVendaConsulta();

    forms::Ref<forms::Label> lblPedido{this, "lblPedido"};
    forms::Ref<forms::TextBox> txtPedido{this, "txtPedido"};
    forms::Ref<forms::Label> lblData{this, "lblData"};
    forms::Ref<forms::TextBox> txtDataDe{this, "txtDataDe"};
    forms::Ref<forms::VScrollBar> VsDe{this, "VsDe"};
    forms::Ref<forms::TextBox> txtDataAte{this, "txtDataAte"};
    forms::Ref<forms::VScrollBar> VsAte{this, "VsAte"};
    forms::Ref<forms::Frame> fraPago{this, "fraPago"};
    forms::ControlArray<forms::OptionButton> optPago{this, "optPago"};
    forms::Ref<forms::Label> lblCliente{this, "lblCliente"};
    forms::Ref<forms::TextBox> txtProcura5{this, "txtProcura5"};
    forms::Ref<forms::CommandButton> cmdBusca5{this, "cmdBusca5"};
    forms::Ref<forms::TextBox> txtCodigo5{this, "txtCodigo5"};
    forms::Ref<forms::TextBox> txtNome5{this, "txtNome5"};
    forms::Ref<forms::Label> lblFone{this, "lblFone"};
    forms::Ref<forms::TextBox> txtFone{this, "txtFone"};
    forms::Ref<forms::ComboBox> cboStatus{this, "cboStatus"};
    forms::Ref<forms::CheckBox> chkComandaVendadia{this, "chkComandaVendadia"};
    forms::Ref<forms::CommandButton> cmdNovo{this, "cmdNovo"};
    forms::Ref<forms::CommandButton> cmdExibir{this, "cmdExibir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::CommandButton> cmdAcompanhamento{this, "cmdAcompanhamento"};
    forms::Ref<forms::Frame> fraConsulta{this, "fraConsulta"};
    forms::ControlArray<forms::OptionButton> optConsultar{this, "optConsultar"};
    forms::Ref<forms::Label> lblComanda{this, "lblComanda"};
    forms::Ref<forms::Spread> GrdComanda{this, "GrdComanda"};
    forms::Ref<forms::Timer> tmMostra{this, "tmMostra"};

    // The show button: the list is built again from the filters.
    void cmdExibir_Click();
    void cmdNovo_Click();
    void cmdBusca5_Click();
    void cmdSair_Click();
    // Opens the order tracking of the highlighted row's order.
    void cmdAcompanhamento_Click();
    void GrdComanda_Click(int Col, int Row);
    void GrdComanda_DblClick(int Col, int Row);
    // One tick of the timer.
    void tmMostra_Timer();

    // The statement of the filters as they stand; its parameters, in their
    // order, in parametrosSql().
    QString MontaSql();
    const QVariantList &parametrosSql() const { return m_parametrosSql; }

    // After an error escaped a handler: the orders as they are stored.
    void showStored() override { CarregaComandas(); }

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int &KeyAscii) override;
    void Form_KeyUp(int &KeyCode, int Shift) override;

private:
    void AjustaColunas();
    void CarregaStatus();
    void LimpaGrid();
    void CarregaComandas();
    void pintaLinha(int linha, qint64 cor);
    void abreTela();
    // The order number and the phone as typed, before a statement runs: a
    // character the database cannot hold, a number or a phone no order has
    // is told in a box (the box given the focus); False then.
    bool filtrosAceitos();
    bool recusaFiltro(forms::TextBox *caixa, const QString &texto);
    // A character of the box's text that the column cannot hold, named in a
    // box and selected; True then.
    bool recusaCaractere(forms::TextBox *caixa, const QString &nome, const QString &tabela, const QString &coluna);

    int m_linhaMarcada = 0;
    QString m_atualizando;
    QString m_servico, m_endereco, m_totalRestante, m_delivery;
    QVariantList m_parametrosSql;
};
