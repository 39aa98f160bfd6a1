#pragma once
// The list of purchase orders by supplier, status, purchase dates and order
// number; it opens an order or a new one, and prints the orders of the
// filters with their items.
#include "platform/data/Recordset.h"
#include "platform/forms/Controls.h"

#include <QVariantList>
#include <optional>

class FrmConCompraForn : public forms::Form {
public:
    explicit FrmConCompraForn(QWidget *parent = nullptr);

    // Kept for callers; nothing here reads it.
    QString TipoMovimento() const { return m_tipoMovimento; }
    void setTipoMovimento(const QString &tipo) { m_tipoMovimento = tipo; }

    // The statement of the filters and the values bound to it.
    struct Consulta {
        QString sql;
        QVariantList valores;
    };
    // Builds the statement (an order number first clears the supplier and the
    // dates); raises when a filter cannot be read.
    Consulta MontaConsulta(bool impressao);

    forms::Ref<forms::TextBox> txtPedido{this, "txtPedido"};
    forms::Ref<forms::TextBox> txtCodigo1{this, "txtCodigo1"};
    forms::Ref<forms::TextBox> txtNome1{this, "txtNome1"};
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::CommandButton> cmdBusca1{this, "cmdBusca1"};
    forms::Ref<forms::CommandButton> cmdNovo{this, "cmdNovo"};
    forms::Ref<forms::CommandButton> cmdImprimir{this, "cmdImprimir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::Frame> Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> optConsultar{this, "optConsultar"};
    forms::Ref<forms::CommandButton> cmdExibir{this, "cmdExibir"};
    forms::Ref<forms::TextBox> txtDataDe{this, "txtDataDe"};
    forms::Ref<forms::TextBox> txtDataAte{this, "txtDataAte"};
    forms::Ref<forms::Spread> grd{this, "grd"};

    void cmdExibir_Click();
    void cmdBusca1_Click();
    void cmdNovo_Click();
    void cmdImprimir_Click();
    void grd_DblClick(int Col, int Row);

    // The rows the list starts with; it grows with the orders listed.
    static constexpr int LinhasGrade = 100;

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void MontaSqlPedidosCompra(std::optional<platform::data::Recordset> &rs, bool impressao);
    void LimpaGrid();
    void limpaFiltros();
    // Exactly one of the two dates filled: says so and answers true.
    bool faltaData();

    bool m_atualizaLista = false;
    QString m_tipoMovimento;
};
