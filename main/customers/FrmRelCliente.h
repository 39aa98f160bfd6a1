#pragma once
// The customer or supplier register as a report: the whole table or one
// customer or supplier, one classification or one city, in one of four
// orders, optionally grouped by classification and in two colours.
#include "platform/data/Recordset.h"
#include "platform/forms/Controls.h"

#include <QVariantList>
#include <algorithm>
#include <optional>
#include <vector>

class FrmRelCliente : public forms::Form {
public:
    explicit FrmRelCliente(QWidget *parent = nullptr);

    // "C" customers, any other value suppliers; set before Show. A new kind
    // on the open window sets its caption, label, orders and cities again.
    QString TipoRel() const { return m_tipoRel; }
    void setTipoRel(const QString &tipo);

    // The registry-form members; nothing sets or reads them here.
    QString Key(int indice) const;
    void setKey(int indice, const QString &valor);
    int Keys() const { return int(m_key.size()) - 1; }
    void setKeys(int n) { m_key.assign(size_t(std::max(n, -1) + 1), QString()); }

    // The report's statement and the values bound to it, from the filters.
    struct Consulta {
        QString sql;
        QVariantList valores;
    };
    Consulta MontaConsulta() const;

    forms::Ref<forms::Label> lbCliente{this, "lbCliente"};
    forms::Ref<forms::TextBox> txtProcura2{this, "txtProcura2"};
    forms::Ref<forms::CommandButton> cmdBusca2{this, "cmdBusca2"};
    forms::Ref<forms::TextBox> txtCodigo2{this, "txtCodigo2"};
    forms::Ref<forms::TextBox> txtNome2{this, "txtNome2"};
    forms::Ref<forms::Label> lblClassificacao{this, "lblClassificacao"};
    forms::Ref<forms::TextBox> txtProcura8{this, "txtProcura8"};
    forms::Ref<forms::CommandButton> cmdBusca8{this, "cmdBusca8"};
    forms::Ref<forms::TextBox> txtCodigo8{this, "txtCodigo8"};
    forms::Ref<forms::TextBox> txtNome8{this, "txtNome8"};
    forms::Ref<forms::Label> lblCidade{this, "lblCidade"};
    forms::Ref<forms::ComboBox> cboCidade{this, "cboCidade"};
    forms::Ref<forms::Label> lblOrdem{this, "lblOrdem"};
    forms::Ref<forms::ComboBox> cboClas1{this, "cboClas1"};
    forms::Ref<forms::CheckBox> chkQuebrar{this, "chkQuebrar"};
    forms::Ref<forms::CheckBox> chkZebrado{this, "chkZebrado"};
    forms::Ref<forms::CommandButton> BuImprimir{this, "BuImprimir"};
    forms::Ref<forms::CommandButton> BuSair{this, "BuSair"};

    void cmdBusca2_Click();
    void cmdBusca8_Click();
    void BuImprimir_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    // Caption, label and order entries of the kind, and its cities.
    void ajustaTipo();
    void PreencheRecordset(std::optional<platform::data::Recordset> &rs);
    void CarregaCidades();

    QString m_tipoRel;
    // The kind the open window shows.
    QString m_tipoCarregado;
    std::vector<QString> m_key;
};
