#pragma once
// The preparation type registry (table TipoPreparo), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmTipoPreparo : public CadastroPendente {
public:
    FrmTipoPreparo();
};
