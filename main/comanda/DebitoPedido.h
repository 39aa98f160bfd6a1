#pragma once
// What an order owes, from what is stored: its lines (main lines not
// reversed) and the delivery fee make its total, the service charge is a
// percentage of that total, and the discount and what earlier closings paid
// come off it. Every path that opens the payment panel, closes an order or
// writes its total asks it here, instead of carrying a total of its own.
//
// And the order as stored, for the commands of a register that loaded it:
// another register may have added, deleted or changed a line, paid, closed,
// cancelled or merged the order since.
#include "platform/vb/Decimal.h"

#include <QString>

namespace platform::data {
class Connection;
}

namespace DebitoPedido {

using platform::vb::Decimal;

struct Debito {
    Decimal itens;       // the main lines not reversed
    Decimal taxaEntrega; // the delivery fee
    Decimal pago;        // what earlier closings paid (TotalPago)
    bool existe = false; // the order's row is there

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

// The order's total as a SQL expression: its main lines not reversed in the
// line table of its period, plus the fee (a SQL expression or literal).
QString sqlTotal(const QString &tabelaMovimento, const QString &idComanda, const QString &taxaEntrega);
QString sqlTotal(const QString &tabelaMovimento, const QString &idComanda, double taxaEntrega);

// Reads the order's lines (in the line table of its period) and what was
// paid, as committed, or as the caller's transaction sees them; the fee is
// the one the screen keeps (it writes it with every change). An order that
// is not there reads as nothing owed and nothing paid, and not existing.
Debito Le(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
          const Decimal &taxaEntrega);

// The order as stored: whether its row is there, closed or cancelled, what
// was paid, and its lines (key, item, quantity, subtotal, reversal, main
// line). Two reads compare equal when nothing of it changed between them.
struct Estado {
    bool existe = false;
    bool fechada = false; // Status 'F': paid and closed
    bool cancelada = false;
    Decimal pago;
    QString linhas;

    bool operator==(const Estado &) const = default;
};

Estado LeEstado(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda);

// Inside the caller's transaction: holds the order's row, so that another
// register's command on it waits for this one, and reads it as stored.
Estado Segura(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda);

} // namespace DebitoPedido
