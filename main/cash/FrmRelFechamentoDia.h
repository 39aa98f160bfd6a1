#pragma once
// The day sales summary: what was received over a range of payment dates,
// all registers or one, per sales group, written into rpt\RelFeDia.txt and
// shown on the report preview as every report is, printed from there.
#include "platform/forms/Controls.h"

#include <QStringList>

class FrmRelFechamentoDia : public forms::Form {
public:
    explicit FrmRelFechamentoDia(QWidget *parent = nullptr);

    // Registry-form protocol; nothing sets or reads them here.
    QStringList Key;
    void setKeys(int n) { Key = QStringList(n + 1, QString()); }

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> txtDataDe{this, "txtDataDe"};
    forms::Ref<forms::VScrollBar> VsDe{this, "VsDe"};
    forms::Ref<forms::TextBox> txtDataAte{this, "txtDataAte"};
    forms::Ref<forms::VScrollBar> VsAte{this, "VsAte"};
    forms::Ref<forms::Label> lblCaixa{this, "lblCaixa"};
    forms::Ref<forms::ComboBox> cboCaixa{this, "cboCaixa"};
    forms::Ref<forms::CommandButton> BuImprimir{this, "BuImprimir"};
    forms::Ref<forms::CommandButton> BuSair{this, "BuSair"};

    void BuImprimir_Click();
    void BuSair_Click();

    // Runs the query and writes the summary file; false when there was
    // nothing to write or it failed (its box shown).
    bool EscreveResumo();
    // The summary file on the preview (the report RelFechamentoDia.rpt, one
    // row a line); the file goes once the preview holds it. False, its box
    // shown, when the preview could not open.
    bool MostraResumo();

    // The summary file: rpt\RelFeDia.txt under the program folder.
    static QString Arquivo();
    // The statement for the boxes' dates and the register ("" for all).
    static QString MontaSql(const QString &dataDe, const QString &dataAte, const QString &caixa);

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void PreencheComboCaixa();
};
