#pragma once
// The bank-account type registry (table TipoContaCorrente), opened by its lookup. Its own screen comes with a later
// version.
#include "main/lookup/CadastroPendente.h"

class FrmTipoContaCorrente : public CadastroPendente {
public:
    FrmTipoContaCorrente();
};
