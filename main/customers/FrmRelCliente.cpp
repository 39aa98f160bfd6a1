#include "main/customers/FrmRelCliente.h"

FrmRelCliente::FrmRelCliente() : PendingScreen(QStringLiteral("Relatório de Clientes"), true) {}
