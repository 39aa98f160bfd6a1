#pragma once
// The list of saved receipt files.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmReciboImpresso : public PendingScreen {
public:
    FrmReciboImpresso();
};
