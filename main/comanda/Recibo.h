#pragma once
// What a command on an order wrote, for the tell after a lost connection:
// whether the command's own change is stored, known by the commits it sent
// and, when its commit's answer was lost, by its own rows read back by what
// identifies them (the settlement it created, the line's key, the values it
// set), never by comparing the whole order with what a screen loaded: a
// change another register made meanwhile is not this command's.
#include "main/comanda/DebitoPedido.h"

#include <QString>
#include <functional>

namespace platform::data {
class Connection;
}

namespace Comanda {

class Recibo {
public:
    explicit Recibo(platform::data::Connection &cn) : m_cn(cn) {}

    // How the command's rows are found once stored: true when they are
    // there. Given inside the command's transaction, as soon as what
    // identifies them is known and before its commit; read on the
    // connection as it is after the loss.
    void identifica(std::function<bool(platform::data::Connection &)> achaGravado);

    enum class Gravado { Nao, Sim, NaoSeSabe };
    // Not identified, or its commit never sent: not stored. Otherwise its
    // rows are read back; its commit answered stands for them when they
    // cannot be read (the connection not back).
    Gravado gravado() const;

private:
    platform::data::Connection &m_cn;
    quint64 m_enviados = 0;
    quint64 m_feitos = 0;
    std::function<bool(platform::data::Connection &)> m_acha;
};

// How the order stands, as the cashier is told after a lost connection
// (numero: the order as the cashier knows it): "a Comanda 3 está aberta,
// devendo R$ 12,50 (pagos R$ 10,00)." and the like.
QString comoFicou(const DebitoPedido::Estado &agora, const QString &numero);

// The rows a command finds by a query: true when it gives a row.
bool temLinha(platform::data::Connection &cn, const QString &sql);

} // namespace Comanda
