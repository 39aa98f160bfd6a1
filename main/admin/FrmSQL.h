#pragma once
// The SQL console.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmSQL : public PendingScreen {
public:
    FrmSQL();
};
