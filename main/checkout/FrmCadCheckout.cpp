#include "main/checkout/FrmCadCheckout.h"

FrmCadCheckout::FrmCadCheckout()
    : CadastroPendente(QStringLiteral("Cadastro Checkout"), true, QStringLiteral("Novo Checkout"),
                       QStringLiteral("Edita Checkout "), QStringLiteral("Select * from  Checkout Where idCaixa = "))
{
}
