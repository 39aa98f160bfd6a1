#pragma once
// The unit of measure registry (table Unidade), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmUnidade : public CadastroPendente {
public:
    FrmUnidade();
};
