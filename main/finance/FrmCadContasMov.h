#pragma once
// The registry of current accounts of movement (table ContaMovimento), opened by its lookup. Its own screen comes with
// a later version.
#include "main/lookup/CadastroPendente.h"

class FrmCadContasMov : public CadastroPendente {
public:
    FrmCadContasMov();
};
