#include "main/comanda/FrmLiberaValorcomanda.h"

FrmLiberaValorcomanda::FrmLiberaValorcomanda() : PendingScreen(QStringLiteral("Liberar Comanda com Limite ou Zerar Comandas"), false) {}
