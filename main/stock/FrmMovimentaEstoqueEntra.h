#pragma once
// The stock entry note.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmMovimentaEstoqueEntra : public PendingScreen {
public:
    FrmMovimentaEstoqueEntra();

    // "E": an entry note.
    QString TipoMovimento;
};
