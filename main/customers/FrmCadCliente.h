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

protected:
    void Form_Load() override;
};
