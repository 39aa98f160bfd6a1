#pragma once
// The sales movement query.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmConConsultaMovimento : public PendingScreen {
public:
    FrmConConsultaMovimento();
};
