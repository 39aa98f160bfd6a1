#pragma once
// Barcode labels.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmImpBarra : public PendingScreen {
public:
    FrmImpBarra();
};
