#pragma once
// The cash reports: the movements of one day or a period, one register or
// all, optionally one cashier and one sales group, in a summary grid and then
// in a report. The kind (Tipo) chooses the caption, the inputs, the
// statement's blocks and the report file; loading runs the first report.
#include "common/ImprimeRelatorio.h"
#include "platform/forms/Controls.h"

class FrmRelCaixaFechamento : public forms::Form {
public:
    explicit FrmRelCaixaFechamento(QWidget *parent = nullptr);

    // "2" daily, "3" with order and customer, "4" period; set before Show.
    QString Tipo;

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> txtDataDe{this, "txtDataDe"};
    forms::Ref<forms::VScrollBar> VsDe{this, "VsDe"};
    forms::Ref<forms::TextBox> txtDataAte{this, "txtDataAte"};
    forms::Ref<forms::VScrollBar> VsAte{this, "VsAte"};
    forms::Ref<forms::Label> lblCaixa{this, "lblCaixa"};
    forms::Ref<forms::ComboBox> cboCaixa{this, "cboCaixa"};
    forms::Ref<forms::Label> lblVendedor{this, "lblVendedor"};
    forms::Ref<forms::ComboBox> cboVendedor{this, "cboVendedor"};
    forms::Ref<forms::Label> lblClasseABC{this, "lblClasseABC"};
    forms::Ref<forms::ComboBox> cboClas1{this, "cboClas1"};
    forms::Ref<forms::Label> lblGrupoVendas{this, "lblGrupoVendas"};
    forms::Ref<forms::ComboBox> cboGrupoVendas{this, "cboGrupoVendas"};
    forms::Ref<forms::CheckBox> chkDetalhada{this, "chkDetalhada"};
    forms::Ref<forms::CheckBox> chkZebrado{this, "chkZebrado"};
    forms::Ref<forms::Label> lblResumo{this, "lblResumo"};
    forms::Ref<forms::Spread> GridResumo1{this, "GridResumo1"};
    forms::Ref<forms::CommandButton> cmdImprimir{this, "cmdImprimir"};
    forms::Ref<forms::CommandButton> cmdExibir{this, "cmdExibir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void cmdImprimir_Click();
    void cmdExibir_Click();
    void cmdSair_Click();

    // The movement statement for the window's inputs, as PreencheGrid runs it.
    QString MontaSql();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    // The report of the opening is still to run (at the first activation).
    bool m_relatorioDaCarga = false;
    void PreencheComboCaixa();
    void PreencheComboVendedor();
    void PreencheComboGrupoVendas();
    void PreencheGrid();
    void LimpaGrid();
    Relatorio::Dados PreencheRecordset();
    Relatorio::Dados PreencheRecordsetSaldo();
    void VsDe_Change();
    void VsAte_Change();
    // 0 for "Todos", else the register the list shows.
    int CaixaEscolhido() const;
};
