#pragma once
// The registry of order-tracking activities (table AtividadePed), opened by its lookup. Its own screen comes with a
// later version.
#include "main/lookup/CadastroPendente.h"

class FrmCadAtividade : public CadastroPendente {
public:
    FrmCadAtividade();
};
