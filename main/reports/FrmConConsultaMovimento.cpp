#include "main/reports/FrmConConsultaMovimento.h"

FrmConConsultaMovimento::FrmConConsultaMovimento() : PendingScreen(QStringLiteral("Movimentação de Vendas"), true) {}
