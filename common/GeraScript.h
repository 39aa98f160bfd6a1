#pragma once
// Developer utility: writes the report designer's field-definition file of
// the product table (rpt\Produto.ttx), one line per column. No menu opens
// it; a developer shows it directly.
#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"

class GeraScript : public platform::forms::Form {
public:
    explicit GeraScript(QWidget *parent = nullptr);

    // The button is named "GeraScript" like the form; C++ keeps a member from
    // sharing its class's name, hence the underscore.
    forms::Ref<forms::CommandButton> GeraScript_{this, "GeraScript"};

    void GeraScript_Click();

protected:
    void createControls() override;
};
