#pragma once
// The sales category registry (table GrupoVendas), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmGrupoVendas : public CadastroPendente {
public:
    FrmGrupoVendas();
};
