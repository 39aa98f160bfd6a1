#pragma once
// The base product registry (table Produto), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmProduto : public CadastroPendente {
public:
    FrmProduto();
};
