#pragma once
// The supplier registry (table Fornecedor), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmCadFornecedor : public CadastroPendente {
public:
    FrmCadFornecedor();
};
