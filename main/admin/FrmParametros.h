#pragma once
// The feature-switch grid.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmParametros : public PendingScreen {
public:
    FrmParametros();
};
