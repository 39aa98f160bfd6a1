#pragma once
// The stock move of one order line: the item's EstoqueAtual and that of each
// of its sub-products (Insumo, one level). Runs inside the caller's
// transaction; every update adds to or takes from the stored stock in the
// statement itself, so two terminals moving one item lose neither move: an
// update that meets another terminal's move committed meanwhile runs again on
// the row as committed, and the rows are taken in the order of their keys, so
// two moves of shared rows never wait for each other.
#include <QString>
#include <functional>

namespace platform::data {
class Connection;
}

namespace MovimentoEstoque {

struct Movimento {
    QString tipo;             // the line kind; a second character "B" puts the quantity back
    QString estadoItem;       // "N" a new line (sale); anything else an existing line
    QString idItemProduto;    // the item's key, as text
    QString quantidade;       // the line's quantity, as typed
    QString quantidadeAnte;   // the quantity the line had before ("0" when none)
};

// Moves the stock as the movement says. A text that is not a number is run-time
// error 13; a database failure comes as it was raised. Nothing is rolled back here.
// antes, when given, sees each statement before it runs.
void Movimenta(platform::data::Connection &cn, const Movimento &m,
               const std::function<void(const QString &)> &antes = {});

} // namespace MovimentoEstoque
