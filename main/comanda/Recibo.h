#pragma once
// What a command on an order wrote, for the tell after a lost connection:
// whether the command's own change is stored, known by the commits it sent
// and, when its commit's answer was lost, by its own rows read back by what
// identifies them (the settlement it created, the line's key, the values it
// set), never by comparing the whole order with what a screen loaded: a
// change another register made meanwhile is not this command's.
#include "common/GravacaoContada.h"
#include "main/comanda/DebitoPedido.h"

#include <QString>
#include <functional>

namespace platform::data {
class Connection;
}

namespace Comanda {

// The receipt of a command on an order: as a save's, read back by what
// identifies the command's own rows.
class Recibo : public LmError::Recibo {
public:
    using LmError::Recibo::Recibo;
};

// How the order stands, as the cashier is told after a lost connection
// (numero: the order as the cashier knows it): "a Comanda 3 está aberta,
// devendo R$ 12,50 (pagos R$ 10,00)." and the like.
QString comoFicou(const DebitoPedido::Estado &agora, const QString &numero);

using LmError::temLinha;

} // namespace Comanda
