#include "main/admin/FrmParametros.h"

FrmParametros::FrmParametros() : PendingScreen(QStringLiteral("Parâmetros do Sistema"), true) {}
