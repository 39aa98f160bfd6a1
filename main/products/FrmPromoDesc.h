#pragma once
// The promotion description registry (table PromoDesc), opened by its lookup. Its own screen comes with a later
// version.
#include "main/lookup/CadastroPendente.h"

class FrmPromoDesc : public CadastroPendente {
public:
    FrmPromoDesc();
};
