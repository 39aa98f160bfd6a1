#pragma once
// The table registry (table Mesa), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmcadMesa : public CadastroPendente {
public:
    FrmcadMesa();
};
