#pragma once
// The list of purchase orders.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmConCompraForn : public PendingScreen {
public:
    FrmConCompraForn();
};
