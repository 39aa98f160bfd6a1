#include "main/comanda/FrmNumeroComanda.h"

FrmNumeroComanda::FrmNumeroComanda() : PendingScreen(QStringLiteral("Número da Comanda"), false) {}
