#pragma once
// The backup window.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmBackup : public PendingScreen {
public:
    FrmBackup();

    // "S" as the window loads: back the database up at once (leaving the program).
    QString Saida;
};
