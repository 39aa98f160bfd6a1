#pragma once
// The consumption kind registry (table Consumo), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmConsumo : public CadastroPendente {
public:
    FrmConsumo();
};
