#pragma once
// The reduced registry of sellable items (ProdutoEstoque with its product and group), opened by its lookup. Its own
// screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmCadProdRes : public CadastroPendente {
public:
    FrmCadProdRes();
};
