#pragma once
// The manual cash movements over a range of operation dates: one register or
// all, entries, withdrawals or both, optionally one movement type, with the
// totals of entries and withdrawals. Starts a new movement; F10 opens the
// drawer.
#include "platform/forms/Controls.h"
#include "platform/vb/Decimal.h"

class FrmConCadMovCaixa : public forms::Form {
public:
    explicit FrmConCadMovCaixa(QWidget *parent = nullptr);

    // "E" opens on the entries, anything else on the withdrawals; read at load.
    QString TipoMovimento;

    forms::Ref<forms::Label> lbPer{this, "lbPer"};
    forms::Ref<forms::TextBox> txtDataDe{this, "txtDataDe"};
    forms::Ref<forms::TextBox> txtDataAte{this, "txtDataAte"};
    forms::Ref<forms::Label> lblCaixa{this, "lblCaixa"};
    forms::Ref<forms::ComboBox> cboCaixa{this, "cboCaixa"};
    forms::Ref<forms::Label> lbProduto{this, "lbProduto"};
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::CommandButton> cmdBusca1{this, "cmdBusca1"};
    forms::Ref<forms::TextBox> txtCodigo1{this, "txtCodigo1"};
    forms::Ref<forms::TextBox> txtNome1{this, "txtNome1"};
    forms::Ref<forms::Frame> fraExibir{this, "fraExibir"};
    forms::ControlArray<forms::OptionButton> optConsultar{this, "optConsultar"};
    forms::Ref<forms::CommandButton> cmdExibir{this, "cmdExibir"};
    forms::Ref<forms::CommandButton> cmdNovo{this, "cmdNovo"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::Label> lblMovimento{this, "lblMovimento"};
    forms::Ref<forms::Spread> grd{this, "grd"};
    forms::Ref<forms::Label> lblEntrada1{this, "lblEntrada1"};
    forms::Ref<forms::Label> lblEntrada{this, "lblEntrada"};
    forms::Ref<forms::Label> lblSaida1{this, "lblSaida1"};
    forms::Ref<forms::Label> lblSaida{this, "lblSaida"};

    void cmdExibir_Click();
    void cmdBusca1_Click();
    void cmdNovo_Click();
    void cmdSair_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int &KeyAscii) override;
    void Form_KeyUp(int &KeyCode, int Shift) override;

private:
    void PreencheComboCaixa();
    void LimpaGrid();
    void PreencheGrid();
    void cboCaixa_Click();
    void optConsultar_Click(int Index);
    void txtCodigo1_Change();
    void txtNome1_Change();
    void txtProcura1_Change();

    QString m_carregando = QStringLiteral("N");
};
