#pragma once
// The checkout terminal registry (table Checkout), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmCadCheckout : public CadastroPendente {
public:
    FrmCadCheckout();
};
