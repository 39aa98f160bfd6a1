#pragma once
// The cancelled items query.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmConProdutoCancelado : public PendingScreen {
public:
    FrmConProdutoCancelado();
};
