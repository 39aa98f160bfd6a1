#pragma once
// Writes the label scale's product file.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmEnviaProdutoBalanca : public PendingScreen {
public:
    FrmEnviaProdutoBalanca();
};
