#pragma once
// The pull of a checkout terminal's sales into the server: its orders with
// their lines, settlements and cash rows, its cash movements and its other
// cash rows not yet copied, each unit in one server transaction.
#include <QString>
#include <functional>

namespace ImpressoraFiscal {

// Copies register idCaixa's rows marked 'N' on its terminal into the server
// and marks them 'S' there; progresso receives the update screen's bar (0 to
// 100) after each order. A failure is shown by the error reporter; the call
// returns true when the run went through.
bool AtualizaVendasServidor(qint16 &idCaixa, const std::function<void(float)> &progresso = {});

// Seconds a pull waits for another computer's pull of the same register
// before it says so and leaves that register.
extern int esperaOutraCopia;

} // namespace ImpressoraFiscal
