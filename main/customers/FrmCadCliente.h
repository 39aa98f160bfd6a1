#pragma once
// The customer registry form, opened by the customers lookup. Its own work
// comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmCadCliente : public PendingScreen {
public:
    FrmCadCliente();

    // "N" plain customer, "S" agreement member.
    QString Convenio;
};
