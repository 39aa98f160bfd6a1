#pragma once
// The list of entry notes; it opens the note form.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmConMovimentacaoEstoqueEntra : public PendingScreen {
public:
    FrmConMovimentacaoEstoqueEntra();
};
