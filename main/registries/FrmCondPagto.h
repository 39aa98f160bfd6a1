#pragma once
// The payment condition registry (table CondPagto), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmCondPagto : public CadastroPendente {
public:
    FrmCondPagto();
};
