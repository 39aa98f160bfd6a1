#pragma once
// What an account's instalment has posted to this register's cash, and the
// posting that brings the cash to what the instalment holds paid.
//
// An instalment holds paid its paid amount while it is paid and not
// cancelled, nothing otherwise. It keeps what it has posted in
// ContaDet.ValorCaixa, and its rows are the cash movements that name it
// (MovimentoCaixa.CodContaDet) with their cash rows. Every posting is a new
// row of the register's current period: the difference in the payment's
// direction (cash in for a receivable, out for a payable), or given back by
// a row of the opposite kind; a row already written is never changed.
#include "platform/vb/Decimal.h"

#include <QString>

namespace ParcelaCaixa {

using platform::vb::Decimal;

struct Situacao {
    Decimal pago;    // what the instalment holds paid
    Decimal lancado; // what it has posted
};

// The instalment as stored (inside the caller's transaction, when one is open).
Situacao le(qint32 codContaDet);

// The words that refuse a "Baixar Caixa" that would post nothing: all that
// is paid is posted already, or nothing is paid. "" when it posts.
QString recusaDoPedido(const Situacao &s, bool receber);

// Inside the caller's transaction: posts the difference between what the
// instalment holds paid and what it has posted, and keeps the new amount.
// pedido: "Baixar Caixa" was ticked; without it, an instalment that has
// posted nothing posts nothing (its cash was not asked for), and one that
// has posted follows what it holds paid. A tick that would post nothing
// raises Grandezas::Recusa with recusaDoPedido's words, and so does a
// posting on a computer whose register has no open day. True when it posted.
bool acerta(qint32 codContaDet, bool receber, bool pedido, const QString &descricao);

} // namespace ParcelaCaixa
