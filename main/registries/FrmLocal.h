#pragma once
// The product location registry (table LocalProduto), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmLocal : public CadastroPendente {
public:
    FrmLocal();
};
