#pragma once
// The printing and order-number settings of the owner company's row.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmConfCliente : public PendingScreen {
public:
    FrmConfCliente();
};
