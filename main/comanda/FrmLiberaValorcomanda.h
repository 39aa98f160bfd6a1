#pragma once
// The card value-limit and card release dialog.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmLiberaValorcomanda : public PendingScreen {
public:
    FrmLiberaValorcomanda();
};
