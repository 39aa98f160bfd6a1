#pragma once
// The accounts screen.
// Its own work comes with a later version; meanwhile it says so.
#include "common/PendingScreen.h"

class FrmconContasPagRec : public PendingScreen {
public:
    FrmconContasPagRec();

    // "P" payable, "R" receivable.
    QString Tipoconta;
    // "P" or "R": opened as a report screen.
    QString Rel;
    // First date range of the report: "D" the current day, "S" the current week.
    QString ModoRelatorio;
};
