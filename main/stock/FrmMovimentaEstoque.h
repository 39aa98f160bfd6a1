#pragma once
// The stock exit note.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmMovimentaEstoque : public PendingScreen {
public:
    FrmMovimentaEstoque();

    // "S": an exit note.
    QString TipoMovimento;
};
