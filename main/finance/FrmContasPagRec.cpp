#include "main/finance/FrmContasPagRec.h"

FrmContasPagRec::FrmContasPagRec() : PendingScreen(QStringLiteral("Contas a Pagar e Receber"), true) {}
