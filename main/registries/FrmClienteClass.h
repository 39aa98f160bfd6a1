#pragma once
// The customer classification registry (table CliClass), opened by its lookup. Its own screen comes with a later
// version.
#include "main/lookup/CadastroPendente.h"

class FrmClienteClass : public CadastroPendente {
public:
    FrmClienteClass();
};
