#include "main/cash/FrmRelFechamentoDia.h"

FrmRelFechamentoDia::FrmRelFechamentoDia() : PendingScreen(QStringLiteral("Resumo de Vendas - Fechamento Caixa"), true) {}
