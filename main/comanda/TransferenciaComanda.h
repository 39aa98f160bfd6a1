#pragma once
// Moving an open order to another table or card, shared by the tables map and
// the card transfer dialog. When the destination holds an open order of its
// own, the two are merged into it: the origin's lines, line notes and service
// rows move over, and the order object joins the origin's settlements and
// money into the destination and takes the origin's row away (Comanda::junta).
// Everything runs in one transaction: a failure half-way changes nothing.
#include "platform/vb/Error.h"

namespace Comanda {
class Recibo;
}

#include <QString>

namespace TransferenciaComanda {

// The origin or the destination is no longer an open order as it was found
// (another register closed, cancelled or merged it meanwhile): nothing moved.
class PedidoMudou : public platform::vb::Error {
public:
    PedidoMudou(bool origem, const QString &como);
    bool Origem;  // the origin order; else the destination
    QString Como; // "alterada", "fechada", "cancelada" or "transferida"
    // What the cashier is told, the order named as the screen names it
    // ("5", "da Mesa 3").
    QString texto(const QString &comanda) const;
};

// The first order found by the statement's condition (" Where " and the
// order object's condition of the open orders of a table or card,
// Comanda::sqlAbertaNaMesa / sqlAbertaNaFicha), or an empty text when there
// is none.
QString PedidoAberto(const QString &condicao);

// Moves the order origem. destino empty: only the column assignment
// (" idMesa = 5", " ComandaFicha = 70") is written on it. The table or card
// it names is held (its lock row) and must hold no other open order than
// origem and destino (Comanda::Recusa otherwise, nothing written). Otherwise it is merged into destino, which
// also receives the assignment and keeps both delivery fees and both
// discounts. Both rows are held first and must still be open orders
// (PedidoMudou otherwise). Throws the database's error after rolling back.
// recibo, when given, learns before the commit what identifies the move:
// the origin with the assignment written, or its lines found on the
// destination and its row gone.
void Transfere(const QString &origem, const QString &destino, const QString &atribuicao,
               Comanda::Recibo *recibo = nullptr);

} // namespace TransferenciaComanda
