#include "main/reports/FrmTabelaPreco2.h"

FrmTabelaPreco2::FrmTabelaPreco2() : PendingScreen(QStringLiteral("Tabela de Preço"), true) {}
