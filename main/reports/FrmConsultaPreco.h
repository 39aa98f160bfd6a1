#pragma once
// The price lookup by bar code or product name. Its own work comes with a
// later version; meanwhile the sales screen's "Preço" opens it and it says
// it is not available yet.
#include "common/PendingScreen.h"

class FrmConsultaPreco : public PendingScreen {
public:
    FrmConsultaPreco();
};
