#pragma once
// What an order owes, from what is stored: its lines (main lines not
// reversed) and the delivery fee make its total, the service charge is a
// percentage of that total, and the discount and what earlier closings paid
// come off it. Every path that opens the payment panel or closes an order
// asks it here, instead of carrying a total of its own.
#include "platform/vb/Decimal.h"

#include <QString>

namespace platform::data {
class Connection;
}

namespace DebitoPedido {

using platform::vb::Decimal;

struct Debito {
    Decimal itens;         // the main lines not reversed
    Decimal taxaEntrega;   // the delivery fee
    Decimal pago;          // what earlier closings paid (TotalPago)

    // The order's total without the service charge: its lines and the fee.
    Decimal total() const { return itens + taxaEntrega; }
    // The service charge of the percentage on that total, to the cent.
    Decimal servico(const Decimal &porcentagem) const;
    // What is still to pay: the total, the service charge, less the
    // discount and what was paid.
    Decimal devido(const Decimal &servico, const Decimal &desconto = Decimal()) const
    {
        return total() + servico - desconto - pago;
    }
};

// Reads the order's lines (in the line table of its period) and what was
// paid, as committed, or as the caller's transaction sees them; the fee is
// the one the screen keeps (it writes it with every change). An order that
// is not there reads as nothing owed and nothing paid.
Debito Le(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
          const Decimal &taxaEntrega);

} // namespace DebitoPedido
