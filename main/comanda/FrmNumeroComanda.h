#pragma once
// The comanda card dialog: card number or barcode, optional customer data.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmNumeroComanda : public PendingScreen {
public:
    FrmNumeroComanda();

    // The caller's sale mode ("P" terminal and cashier; "N" from the menu).
    QString TipoVenda;
};
