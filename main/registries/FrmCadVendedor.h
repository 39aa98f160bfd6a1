#pragma once
// The seller registry (table Vendedor), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmCadVendedor : public CadastroPendente {
public:
    FrmCadVendedor();
};
