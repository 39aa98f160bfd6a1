#include "main/stock/FrmMovimentaEstoqueEntra.h"

FrmMovimentaEstoqueEntra::FrmMovimentaEstoqueEntra() : PendingScreen(QStringLiteral("Movimentação de Produtos Entrada e Saída"), false) {}
