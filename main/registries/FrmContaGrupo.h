#pragma once
// The registry of groups of accounts payable (table ContaGrupo), opened by its lookup. Its own screen comes with a
// later version.
#include "main/lookup/CadastroPendente.h"

class FrmContaGrupo : public CadastroPendente {
public:
    FrmContaGrupo();
};
