/*
 * Puts an order's state into one sentence for the cashier, with amounts in reais to two decimals.
 */
#include "main/comanda/Recibo.h"

#include "platform/data/Connection.h"
#include "platform/vb/Format.h"

#include <algorithm>

namespace Comanda {

namespace {

QString moedaDoRecibo(const DebitoPedido::Decimal &v)
{
    return platform::vb::formatNumber(v, QStringLiteral("#,###,###,##0.00"));
}

} // namespace

QString comoFicou(const DebitoPedido::Estado &agora, const QString &numero)
{
    const QString comanda = "a Comanda " + numero;
    // The first state that matches wins, so a cancelled order is told as cancelled even if it is
    // also closed.
    if (!agora.existe)
        return comanda + " não existe mais (foi transferida ou juntada a outra).";
    if (agora.cancelada)
        return comanda + " está cancelada.";
    // Past this test the order is open: with valorGarcom 5 and servicoCobrado 3 the debt is worked
    // out with 5.
    if (agora.fechada)
        return comanda + " está fechada, paga R$ " + moedaDoRecibo(agora.pago) + ".";
    // What it owes with the service its box left stored, as the panel asks it.
    return comanda + " está aberta, devendo R$ " +
           moedaDoRecibo(agora.devido(std::max(agora.valorGarcom, agora.servicoCobrado), agora.desconto)) +
           (agora.pago > DebitoPedido::Decimal() ? " (pagos R$ " + moedaDoRecibo(agora.pago) + ")."
                                                 : QStringLiteral("."));
}


} // namespace Comanda
