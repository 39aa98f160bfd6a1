#pragma once
// The price table: the sellable items with their name, group, price and
// unit, for one item code or a range of codes and one product group, in the
// chosen order, printed as a report.
#include "platform/forms/Controls.h"
#include "platform/report/Report.h"

#include <optional>

class FrmRelTabela : public forms::Form {
public:
    explicit FrmRelTabela(QWidget *parent = nullptr);

    // The registry-form protocol's keys; the screen itself never reads them.
    QString Key(int i) const;
    void setKey(int i, const QString &valor);
    int Keys() const { return m_keys; }
    void setKeys(int n);

    forms::Ref<forms::TextBox> txtProcura2{this, "txtProcura2"};
    forms::Ref<forms::CommandButton> cmdBusca2{this, "cmdBusca2"};
    forms::Ref<forms::TextBox> txtCodigo2{this, "txtCodigo2"};
    forms::Ref<forms::TextBox> txtNome2{this, "txtNome2"};
    forms::Ref<forms::TextBox> txtProdDe{this, "txtProdDe"};
    forms::Ref<forms::TextBox> txtProdAte{this, "txtProdAte"};
    forms::Ref<forms::ComboBox> cboClas1{this, "cboClas1"};
    forms::Ref<forms::CommandButton> BuImprimir{this, "BuImprimir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void cmdBusca2_Click();
    void BuImprimir_Click();

    // The report query and its bound values, from the boxes and the order.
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
    std::optional<platform::report::ReportData> PreencheRecordset();
    void txtProdDe_LostFocus();

    int m_keys = 0;
    QStringList m_key;
};
