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
#include <vector>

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
    // A stored main line (its key and line table): the items its detail lines
    // put into it move with it, each by its share of the line's quantity
    // (Partes); a line sold by the earlier rule (EstoqueItemDetalhes stored)
    // moves instead what its detail lines took of its own item. Empty for a
    // line that has none (a new one).
    QString idItemComanda;
    QString tabelaMovimento;
};

// Moves the stock as the movement says. A text that is not a number is run-time
// error 13; a database failure comes as it was raised, and a stock row that is
// there and that its update keeps missing is an error too. Nothing is rolled
// back here.
// antes, when given, sees each statement before it runs.
void Movimenta(platform::data::Connection &cn, const Movimento &m,
               const std::function<void(const QString &)> &antes = {});

// What a main line is made of besides its own item, for each unit of it: the
// flavours of a half-and-half line (its halves and thirds) share the unit,
// each 1/n of it for n of them, so two halves take half a unit each and
// three thirds a third each; a "with" ingredient takes a whole portion; a
// "without" takes none. Each entry is a detail line (its key, its item and
// its kind), in the order of their keys.
struct Parte {
    qint64 idItemComanda = 0;
    qint64 idItemProduto = 0;
    int idTipo = 0; // 1 half, 2 with, 3 without, 4 third
};
std::vector<Parte> Partes(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idItemComanda,
                          const std::function<void(const QString &)> &antes = {});

// The stock of the parts of main line idLinhaPrincipal as its detail line
// idDetalhe comes into it (entrou) or leaves it: every part moves by what its
// share of the main line's quantity was less what it is (a second half gives
// back half a unit of the first flavour and takes half a unit of its own),
// and its sub-products with it. Runs inside the caller's transaction, before
// the detail line is deleted or after it is written.
void MovimentaDetalhe(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idLinhaPrincipal,
                      const QString &idDetalhe, bool entrou, const std::function<void(const QString &)> &antes = {});

} // namespace MovimentoEstoque
