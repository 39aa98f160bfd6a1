#pragma once
// The chart of accounts registry (table PlanoConta), opened by its lookup. Its own screen comes with a later version.
#include "main/lookup/CadastroPendente.h"

class FrmPlanoConta : public CadastroPendente {
public:
    FrmPlanoConta();
};
