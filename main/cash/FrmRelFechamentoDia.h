#pragma once
// The day-closing sales summary.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmRelFechamentoDia : public PendingScreen {
public:
    FrmRelFechamentoDia();
};
