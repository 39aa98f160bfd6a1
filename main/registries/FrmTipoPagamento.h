#pragma once
// The payment type registry (table TipoPagamento, keyed by its own code), opened by its lookup. Its own screen comes
// with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmTipoPagamento : public CadastroPendente {
public:
    FrmTipoPagamento();
};
