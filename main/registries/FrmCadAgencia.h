#pragma once
// The bank branch registry (table Agencia), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmCadAgencia : public CadastroPendente {
public:
    FrmCadAgencia();
};
