#include "main/stock/FrmMovimentaEstoque.h"

FrmMovimentaEstoque::FrmMovimentaEstoque() : PendingScreen(QStringLiteral("Movimentação de Produtos de Saída"), false) {}
