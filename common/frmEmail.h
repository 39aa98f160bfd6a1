#pragma once
// Developer utility: copies six columns of the table Emp of a separate Jet
// database (C:\QEL\EMAIL\BancoEmp.mdb) into C:\QEL\EMAIL\dados.txt, one line
// per row. No menu opens it; a developer shows it directly.
#include "platform/data/Connection.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"

#include <memory>

class frmEmail : public platform::forms::Form {
public:
    explicit frmEmail(QWidget *parent = nullptr);

    forms::Ref<forms::CommandButton> Command1{this, "Command1"};

    void Command1_Click();

protected:
    void createControls() override;

private:
    // Opened by the button and left open until the form goes away.
    std::unique_ptr<platform::data::Connection> cn;
};
