#pragma once
// The terminals' update screen.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmCheckoutAtualiza : public PendingScreen {
public:
    FrmCheckoutAtualiza();

    // "B" send products and customers to the terminals, "C" pull the terminals' sales into the server.
    QString Tipo;
};
