#pragma once
// The customer registry form, opened by the customer lookups. Its own work
// comes with a later version; meanwhile it says so, keeps the lookups'
// protocol and loads the chosen customer.
#include "main/lookup/CadastroPendente.h"

class FrmCadCliente : public CadastroPendente {
public:
    FrmCadCliente();

    // "N" plain customer, any other value agreement member.
    QString Convenio;
    // The opening form's name: "FrmVendaTerminal" hands a new customer's code back to the sales screen.
    QString Origem;
    // A number put into a new customer.
    QString Fone;
    QString Celular;

    // The agreement and classification searches, into their code and name boxes.
    forms::Ref<forms::TextBox> txtProcura5{this, "txtProcura5"};
    forms::Ref<forms::CommandButton> cmdBusca5{this, "cmdBusca5"};
    forms::Ref<forms::TextBox> txtCodigo5{this, "txtCodigo5"};
    forms::Ref<forms::TextBox> txtNome5{this, "txtNome5"};
    forms::Ref<forms::TextBox> txtProcura8{this, "txtProcura8"};
    forms::Ref<forms::CommandButton> cmdBusca8{this, "cmdBusca8"};
    forms::Ref<forms::TextBox> txtCodigo8{this, "txtCodigo8"};
    forms::Ref<forms::TextBox> txtNome8{this, "txtNome8"};

    void cmdBusca5_Click();
    void cmdBusca8_Click();

protected:
    void createControls() override;
    void Form_Load() override;
};
