#include "main/cash/FrmRelCaixaFechamento.h"

FrmRelCaixaFechamento::FrmRelCaixaFechamento() : PendingScreen(QStringLiteral("Fluxo de Caixa"), true) {}
