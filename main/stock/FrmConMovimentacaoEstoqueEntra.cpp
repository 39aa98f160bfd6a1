#include "main/stock/FrmConMovimentacaoEstoqueEntra.h"

FrmConMovimentacaoEstoqueEntra::FrmConMovimentacaoEstoqueEntra() : PendingScreen(QStringLiteral("Notas de Entrada de Produtos"), true) {}
