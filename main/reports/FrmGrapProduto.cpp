#include "main/reports/FrmGrapProduto.h"

FrmGrapProduto::FrmGrapProduto() : PendingScreen(QStringLiteral("Grafico 10 Produto Mais Vendido"), true) {}
