#include "main/registries/FrmConfCliente.h"

FrmConfCliente::FrmConfCliente() : PendingScreen(QStringLiteral("Configuração por Cliente"), true) {}
