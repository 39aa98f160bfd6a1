#pragma once
// The stock and products-sold report selector.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmRelMovProdutoCons : public PendingScreen {
public:
    FrmRelMovProdutoCons();

    // "EE", "EM", "EA", "EV" stock reports; "V" products sold.
    QString TipoRel;
    // With "V": "N" all products, "S" half-and-half items.
    QString RelPizzaMeioMeio;
};
