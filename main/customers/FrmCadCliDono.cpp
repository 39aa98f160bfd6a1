#include "main/customers/FrmCadCliDono.h"

FrmCadCliDono::FrmCadCliDono() : PendingScreen(QStringLiteral("Indentificação do Cliente"), false) {}
