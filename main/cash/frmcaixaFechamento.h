#pragma once
// The daily cash closing.
// Its own work comes with a later version; meanwhile it says so. The
// earlier-day check is already here.
#include "common/PendingScreen.h"

class frmcaixaFechamento : public PendingScreen {
public:
    frmcaixaFechamento();

    // True when this computer's register (gCaixa) still has cash rows open
    // while its working date is earlier than gDataMovimento. A database
    // failure is reported and answers False.
    bool CaixaDiaAnteriorFechado();
};
