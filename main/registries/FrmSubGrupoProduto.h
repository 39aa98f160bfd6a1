#pragma once
// The product sub-group registry (table SubGrupo), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmSubGrupoProduto : public CadastroPendente {
public:
    FrmSubGrupoProduto();
};
