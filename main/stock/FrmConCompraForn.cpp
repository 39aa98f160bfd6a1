#include "main/stock/FrmConCompraForn.h"

FrmConCompraForn::FrmConCompraForn() : PendingScreen(QStringLiteral("Pedido de Compra por Fornecedor"), true) {}
