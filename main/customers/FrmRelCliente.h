#pragma once
// The customer and supplier report.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmRelCliente : public PendingScreen {
public:
    FrmRelCliente();

    // "C" customers, "F" suppliers.
    QString TipoRel;
};
