#pragma once
// The cash movement type registry (table TipoMovimento), opened by its lookup. Its own screen comes with a later
// version.
#include "main/lookup/CadastroPendente.h"

class FrmTipoMovimento : public CadastroPendente {
public:
    FrmTipoMovimento();
};
