#pragma once
// The list of open orders to take at the terminal or receive at the cashier.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmVendaConsulta : public PendingScreen {
public:
    FrmVendaConsulta();
};
