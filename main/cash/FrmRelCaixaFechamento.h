#pragma once
// The cash reports.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmRelCaixaFechamento : public PendingScreen {
public:
    FrmRelCaixaFechamento();

    // "2": the daily cash report.
    QString Tipo;
};
