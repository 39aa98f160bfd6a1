#include "main/customers/FrmCadCliente.h"

FrmCadCliente::FrmCadCliente() : PendingScreen(QStringLiteral("Cadastro de Clientes"), false) {}
