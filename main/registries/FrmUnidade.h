/*
 * Declares the unit form, which overrides the base's query, load and save check to keep the
 * visible decimals list in step with the hidden box that is stored.
 */
#pragma once
// The units of measure, with the decimals allowed in quantities of items
// sold by that unit.
#include "main/lookup/FormCadastroSimples.h"

class FrmUnidade : public FormCadastroSimples {
public:
    explicit FrmUnidade(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> txtNome{this, "txtNome"};
    forms::ControlArray<forms::Label> Lb1{this, "Lb1"};
    forms::Ref<forms::Frame> Frame1{this, "Frame1"};
    forms::Ref<forms::CheckBox> chkMedidaDec{this, "chkMedidaDec"};
    forms::Ref<forms::Label> Label3{this, "Label3"};
    forms::Ref<forms::ComboBox> cboQTDecimais{this, "cboQTDecimais"};
    // Hidden; holds the text of QTDecimal and is what the save reads, not the list.
    forms::Ref<forms::TextBox> txtUnidadeMed{this, "txtUnidadeMed"};
    forms::Ref<forms::CheckBox> chkMetragem{this, "chkMetragem"};

    // The key column comes from the code box's Tag.
    QString ConsultaCarga() const override;

protected:
    void createControls() override;
    forms::Control *caixaCodigo() override { return txtCodigo; }
    forms::Control *caixaNome() override { return txtNome; }
    void preencheCampos(const QString &sql) override;
    void aposCarregar() override;
    // Returning false stops the save with nothing written.
    bool podeGravar() override;

private:
    void cboQTDecimais_Click();
    void chkMedidaDec_Click();

    // Set by preencheCampos and read by aposCarregar, so the load must run in that order.
    bool m_decimaisNulos = false;
};
