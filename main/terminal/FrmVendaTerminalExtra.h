#pragma once
// Two free observation lines of the order on the sales screen (F10, Ctrl+0,
// "Obs(F10)"), kept in Comanda2, one row per order; the receipt and the order
// sheet print them. Bound to its boxes through their Tags: the row is loaded
// into them and written back from them when the dialog closes.
#include "main/lookup/FormCadastro.h"
#include "platform/forms/Controls.h"

class FrmVendaTerminalExtra : public forms::Form, public FormCadastro {
public:
    explicit FrmVendaTerminalExtra(QWidget *parent = nullptr);

    // The dialog always works as "N", whatever the opener sets.
    QString Tipo() override { return QStringLiteral("N"); }
    // Loads the order's row (Key(0) = idComanda) into the boxes.
    void CarregaDados() override;

    forms::Ref<forms::TextBox> txtComanda{this, "txtComanda"};
    forms::Ref<forms::TextBox> TbCodigo{this, "TbCodigo"};
    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> txtObs1{this, "txtObs1"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::TextBox> txtObs2{this, "txtObs2"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void cmdSair_Click();

    QString mTabela;
};
