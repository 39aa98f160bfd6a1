#pragma once
// Price lists and price labels.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmTabelaPreco2 : public PendingScreen {
public:
    FrmTabelaPreco2();
};
