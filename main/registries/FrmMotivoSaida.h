#pragma once
// The stock-exit reason registry (table MotivoSaida), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmMotivoSaida : public CadastroPendente {
public:
    FrmMotivoSaida();
};
