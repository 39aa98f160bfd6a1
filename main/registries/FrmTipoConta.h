#pragma once
// The registry of types of accounts payable (table ContaTipo), opened by its lookup. Its own screen comes with a later
// version.
#include "main/lookup/CadastroPendente.h"

class FrmTipoConta : public CadastroPendente {
public:
    FrmTipoConta();
};
