#include "main/admin/FrmBackup.h"

FrmBackup::FrmBackup() : PendingScreen(QStringLiteral("Backup - Segurança dos Dados"), false) {}
