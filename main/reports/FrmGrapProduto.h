#pragma once
// The chart of the ten top products.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmGrapProduto : public PendingScreen {
public:
    FrmGrapProduto();
};
