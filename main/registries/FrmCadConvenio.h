#pragma once
// The agreement registry (table Convenio), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmCadConvenio : public CadastroPendente {
public:
    FrmCadConvenio();
};
