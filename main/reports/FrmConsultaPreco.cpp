#include "main/reports/FrmConsultaPreco.h"

FrmConsultaPreco::FrmConsultaPreco() : PendingScreen(QStringLiteral("Consulta Preço"), false) {}
