#include "main/cash/frmcaixaFechamento.h"

frmcaixaFechamento::frmcaixaFechamento() : PendingScreen(QStringLiteral("Fechamento de Caixa"), true) {}
