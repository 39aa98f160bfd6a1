#include "main/reports/FrmRelMovProdutoCons.h"

FrmRelMovProdutoCons::FrmRelMovProdutoCons() : PendingScreen(QStringLiteral("Relatórios de Estoque e Vendas"), true) {}
