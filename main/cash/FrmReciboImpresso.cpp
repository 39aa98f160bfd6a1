#include "main/cash/FrmReciboImpresso.h"

FrmReciboImpresso::FrmReciboImpresso() : PendingScreen(QStringLiteral("Pedidos Impressos"), true) {}
