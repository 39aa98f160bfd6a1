#include "main/checkout/FrmCheckoutAtualiza.h"

FrmCheckoutAtualiza::FrmCheckoutAtualiza() : PendingScreen(QStringLiteral("Atualizar Checkout"), true) {}
