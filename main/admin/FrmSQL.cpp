#include "main/admin/FrmSQL.h"

FrmSQL::FrmSQL() : PendingScreen(QStringLiteral("Suporte Mini Sql"), true) {}
