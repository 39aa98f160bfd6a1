#include "main/comanda/FrmVendaConsulta.h"

FrmVendaConsulta::FrmVendaConsulta() : PendingScreen(QStringLiteral("Vendas em Aberto"), true) {}
