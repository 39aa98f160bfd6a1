#pragma once
// The cancelled items query: the sale items logged as cancelled, by period,
// by the sale's user and by register, with the total of their subtotals;
// printed as a report.
#include "platform/forms/Controls.h"
#include "platform/report/Report.h"

#include <optional>

class FrmConProdutoCancelado : public forms::Form {
public:
    explicit FrmConProdutoCancelado(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> txtDataDe{this, "txtDataDe"};
    forms::Ref<forms::VScrollBar> VsDe{this, "VsDe"};
    forms::Ref<forms::TextBox> txtDataAte{this, "txtDataAte"};
    forms::Ref<forms::VScrollBar> VsAte{this, "VsAte"};
    forms::Ref<forms::Label> lblCaixa{this, "lblCaixa"};
    forms::Ref<forms::ComboBox> cboCaixa{this, "cboCaixa"};
    forms::Ref<forms::Label> lblOperadora{this, "lblOperadora"};
    forms::Ref<forms::ComboBox> cboOperadora{this, "cboOperadora"};
    forms::Ref<forms::CommandButton> cmdImprimir{this, "cmdImprimir"};
    forms::Ref<forms::CommandButton> cmdExibir{this, "cmdExibir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::Frame> fraComanda{this, "fraComanda"};
    forms::Ref<forms::Spread> GrdComanda{this, "GrdComanda"};
    forms::Ref<forms::Label> lblTotal{this, "lblTotal"};
    forms::Ref<forms::Label> lblTotalCom{this, "lblTotalCom"};

    void cmdExibir_Click();
    void cmdImprimir_Click();

    // The listing's statement and its bound values, from the filters.
    struct Consulta {
        QString sql;
        QVariantList valores;
    };
    Consulta MontaConsulta();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void PreencheCaixas();
    bool PreencheOperadores();
    QString PreencheOperadores(const QString &nome);
    void LimpaGrid();
    // False when the query failed (its box shown).
    bool MontaSqlProdutoCancelado();

    // True while the print button runs the query.
    bool m_imprimindo = false;
    // The rows of the last query run for printing.
    std::optional<platform::report::ReportData> m_relatorio;
};
