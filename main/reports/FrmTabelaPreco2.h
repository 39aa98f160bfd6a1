#pragma once
// Price lists, flyers and shelf price cards: the items ticked in the list
// are printed as one of eight reports; some pack two or four items into one
// record of the report's data (cards side by side), the shelf labels one
// label per unit in stock or per a typed quantity.
#include "platform/forms/Controls.h"
#include "platform/report/Report.h"

class FrmTabelaPreco2 : public forms::Form {
public:
    explicit FrmTabelaPreco2(QWidget *parent = nullptr);

    forms::Ref<forms::ComboBox> cbRel{this, "cbRel"};
    forms::Ref<forms::TextBox> txtCodDe{this, "txtCodDe"};
    forms::Ref<forms::TextBox> txtCodate{this, "txtCodate"};
    forms::Ref<forms::ComboBox> CboGrupo{this, "CboGrupo"};
    forms::Ref<forms::ComboBox> cboClas1{this, "cboClas1"};
    forms::Ref<forms::CheckBox> chkAtivo{this, "chkAtivo"};
    forms::Ref<forms::CommandButton> cmdExibir{this, "cmdExibir"};
    forms::Ref<forms::CheckBox> chkTodos{this, "chkTodos"};
    forms::Ref<forms::CheckBox> chkZebrado{this, "chkZebrado"};
    forms::Ref<forms::Label> lblQT{this, "lblQT"};
    forms::Ref<forms::TextBox> txtQT{this, "txtQT"};
    forms::Ref<forms::TextBox> txtBarra{this, "txtBarra"};
    forms::Ref<forms::CommandButton> cmdAdiciona{this, "cmdAdiciona"};
    forms::Ref<forms::CommandButton> cmdLimpar{this, "cmdLimpar"};
    forms::Ref<forms::ListBox> lstPreco{this, "lstPreco"};
    forms::Ref<forms::CommandButton> cmdImprimir{this, "cmdImprimir"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

    void cbRel_Click();
    void cmdExibir_Click();
    void cmdAdiciona_Click();
    void cmdImprimir_Click();

    // The report file of each kind, by its position in cbRel.
    static QString ArquivoRelatorio(int tipo);
    // Two items to a record (slots 1 and 2), or four; a slot without an item
    // keeps its six fields null.
    static platform::report::ReportData DuasPorRegistro(const platform::report::ReportData &linhas);
    // Four slots a record, each item repeated by its label count: the
    // quantity when given (not empty nor 0), else its stock rounded.
    static platform::report::ReportData QuatroPorRegistro(const platform::report::ReportData &linhas,
                                                          const QString &quantidade);

protected:
    void createControls() override;
    void Form_Load() override;

private:
    // The report's rows (the ticked items), or none when the query failed.
    std::optional<platform::report::ReportData> PreencheRecordset();

    bool m_carregado = false;
};
