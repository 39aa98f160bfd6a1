#pragma once
// The registry of sellable items; Key(0) is the bar code of the item to edit, opened by its lookup. Its own screen
// comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmCadProdutoVenda : public CadastroPendente {
public:
    FrmCadProdutoVenda();
};
