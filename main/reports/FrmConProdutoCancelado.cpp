#include "main/reports/FrmConProdutoCancelado.h"

FrmConProdutoCancelado::FrmConProdutoCancelado() : PendingScreen(QStringLiteral("Produtos Cancelado"), true) {}
