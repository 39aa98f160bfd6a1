#pragma once
// The daily cash closing.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class frmcaixaFechamento : public PendingScreen {
public:
    frmcaixaFechamento();
};
