#pragma once
// The manufacturer registry (table Fabricante), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmCadFabricante : public CadastroPendente {
public:
    FrmCadFabricante();
};
