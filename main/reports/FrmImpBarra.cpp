#include "main/reports/FrmImpBarra.h"

FrmImpBarra::FrmImpBarra() : PendingScreen(QStringLiteral("Etiqueta Código Barra"), true) {}
