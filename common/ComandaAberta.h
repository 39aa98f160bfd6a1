#pragma once
// The one condition of an open order, on its Comanda row, for every layer
// that asks which orders are open: the sales screen and the order object,
// the tables and the cards, the daily closing and its counter restart, the
// reports and the orders list.
#include <QString>

namespace ComandaAberta {

// Not paid: any Status but 'F' ('P' open, 'C' sent to the cashier, 'T' at
// the terminal, 'D', or none yet). alias: the row's ("C" for "C.Status");
// empty for none.
QString naoPaga(const QString &alias = QString());
// Open: not paid, and neither cancelled nor a quote (Cancelado 'N', or
// none). An order paid whole and kept open ("Manter Comanda Aberta") is
// stored unpaid ('P') and is open.
QString condicao(const QString &alias = QString());

} // namespace ComandaAberta
