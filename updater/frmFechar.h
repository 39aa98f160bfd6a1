#pragma once
// The barrier dialog of the update: all checkouts must be closed before the
// update is run again. Its only button ends the program.
#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

class frmFechar : public forms::Form {
public:
    explicit frmFechar(QWidget *parent = nullptr) : Form(parent) {}

    forms::Ref<forms::Label> Label1{this, "Label1"};
    forms::Ref<forms::Label> Label2{this, "Label2"};
    forms::Ref<forms::CommandButton> Command1{this, "Command1"};

    void Command1_Click();

protected:
    void createControls() override;
};
