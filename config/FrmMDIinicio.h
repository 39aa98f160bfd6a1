#pragma once
// OSTRELVIN's first window: the service password of the day. A wrong
// password ends the program; the right one opens the configuration window.
#include "platform/forms/Controls.h"

#include <QDate>

class FrmMDIinicio : public forms::Form {
public:
    explicit FrmMDIinicio(QWidget *parent = nullptr);

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::TextBox> txtSenha{this, "txtSenha"};
    forms::Ref<forms::CommandButton> cmdOK{this, "cmdOK"};
    forms::Ref<forms::Label> lblSenha{this, "lblSenha"};

    // The service password of a day: its day and month as four digits (ddmm)
    // times the service factor. It is built when asked for and never stored.
    static qint64 SenhaDoDia(const QDate &dia);
    // The service factor: the setting QEL_SERVICE_FACTOR (a whole number
    // above 0), 37 when it is not set.
    static qint64 FatorSenha();
    // Whether the caption-less label may write the day's password into the
    // box: only where the setting QEL_SERVICE_HINT is "S".
    static bool DicaLiberada();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_KeyPress(int &KeyAscii) override;

private:
    void cmdOK_Click();
    void lblSenha_Click();
};
