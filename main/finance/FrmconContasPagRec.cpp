#include "main/finance/FrmconContasPagRec.h"

FrmconContasPagRec::FrmconContasPagRec() : PendingScreen(QStringLiteral("Contas a Pagar e Receber"), true) {}
