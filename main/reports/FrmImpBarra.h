#pragma once
// Barcode labels: products picked from a list printed on Pimaco sheets
// (6280 and 6180, 3 across and 10 down, Code 39 bars drawn on the page) or
// on a Metrologic label printer (one 11 x 3 cm label per job, in type sizes
// kept in the owner's settings). With shelf labels on, the Metrologic kind
// lists the marked items and its print clears every mark.
#include "platform/forms/Controls.h"
#include "platform/report/Report.h"

class FrmImpBarra : public forms::Form {
public:
    explicit FrmImpBarra(QWidget *parent = nullptr);

    // The label kind selected when the screen loads (index of cbRel).
    void setTipoRel(qint16 tipo) { m_tipoRel = tipo; }

    forms::Ref<forms::ComboBox> cbRel{this, "cbRel"};
    forms::Ref<forms::ComboBox> CboGrupo{this, "CboGrupo"};
    forms::Ref<forms::TextBox> txtCodDe{this, "txtCodDe"};
    forms::Ref<forms::TextBox> txtCodate{this, "txtCodate"};
    forms::Ref<forms::ComboBox> cboClas1{this, "cboClas1"};
    forms::Ref<forms::CommandButton> cmdExibir{this, "cmdExibir"};
    forms::Ref<forms::CheckBox> chkTodos{this, "chkTodos"};
    forms::Ref<forms::TextBox> txtBarra{this, "txtBarra"};
    forms::Ref<forms::CommandButton> cmdAdiciona{this, "cmdAdiciona"};
    forms::Ref<forms::OptionButton> OptProdN{this, "OptProdN"};
    forms::Ref<forms::OptionButton> optProdI{this, "optProdI"};
    forms::Ref<forms::ListBox> lstPreco{this, "lstPreco"};
    forms::Ref<forms::Label> lblMargemSup{this, "lblMargemSup"};
    forms::Ref<forms::TextBox> txtMargemSup{this, "txtMargemSup"};
    forms::Ref<forms::CheckBox> chkCodBarra{this, "chkCodBarra"};
    forms::Ref<forms::Label> lblMsg{this, "lblMsg"};
    forms::Ref<forms::CommandButton> cmdMudarTamanho{this, "cmdMudarTamanho"};
    forms::Ref<forms::Frame> fraTamFone{this, "fraTamFone"};
    forms::Ref<forms::TextBox> txtEtqProd{this, "txtEtqProd"};
    forms::Ref<forms::TextBox> txtEtqBarra{this, "txtEtqBarra"};
    forms::Ref<forms::TextBox> txtEtqValor{this, "txtEtqValor"};
    forms::Ref<forms::Label> lblProduto{this, "lblProduto"};
    forms::Ref<forms::Label> lblBarra{this, "lblBarra"};
    forms::Ref<forms::Label> lblValor{this, "lblValor"};
    forms::Ref<forms::CommandButton> cmdSalvar{this, "cmdSalvar"};
    forms::Ref<forms::CommandButton> cmdEscolheImp{this, "cmdEscolheImp"};
    forms::Ref<forms::CommandButton> cmdPrint{this, "cmdPrint"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void cbRel_Click();
    void cmdExibir_Click();
    void cmdAdiciona_Click();
    void chkTodos_Click();
    void cmdMudarTamanho_Click();
    void cmdSalvar_Click();
    void cmdEscolheImp_Click();
    void cmdPrint_Click();

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void CarregaTamanhoFonte();
    void tamanhoPrevia(forms::TextBox &caixa, forms::Label &previa);
    // Writes the ticked items, reads their labels and deletes the rows again,
    // all in one transaction no other copy of the program sees. False when
    // it failed (reported).
    bool PreencheRecordset(platform::report::ReportData &etiquetas);
    // The common start of both prints; false when the print ends there.
    bool leEtiquetas(platform::report::ReportData &etiquetas);
    void ImprimeFolha(const platform::report::ReportData &etiquetas);
    void ImprimeEtiquetaMetrologic(const platform::report::ReportData &etiquetas);
    void LimpaEtiquetaGondola();
    int tamanho(forms::TextBox &caixa, int padrao);

    qint16 m_tipoRel = 0;
    bool m_carregado = false;
    QString m_gondola;
};
