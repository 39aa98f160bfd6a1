#pragma once
// What an order owes, from what is stored: its lines (main lines not
// reversed) and the delivery fee make its total, the service charge is a
// percentage of that total (what its settlements charged counts once paid),
// and the discount and what earlier closings paid come off it. Every path
// that opens the payment panel, closes an order or writes its total asks it
// here, instead of carrying a total of its own.
//
// And the order as stored, for the commands of a register that loaded it:
// another register may have added, deleted or changed a line, paid, closed,
// cancelled or merged the order since.
#include "platform/vb/Decimal.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace platform::data {
class Connection;
}

namespace DebitoPedido {

using platform::vb::Decimal;

struct Debito {
    Decimal itens;          // the main lines not reversed
    Decimal taxaEntrega;    // the delivery fee (VALORFRETE)
    Decimal servicoCobrado; // the service the order's settlements charged
    Decimal desconto;       // TotalDesconto
    Decimal pago;           // what earlier closings paid (TotalPago)
    bool existe = false;    // the order's row is there

    // The order's total without the service charge: its lines and the fee.
    Decimal total() const { return itens + taxaEntrega; }
    // The service charge of the percentage on that total, to the cent.
    Decimal servico(const Decimal &porcentagem) const;
    // What is still to pay: the lines, the fee and the service charged, less
    // the discount and what was paid.
    Decimal devido(const Decimal &servico, const Decimal &desconto) const
    {
        return total() + servico - desconto - pago;
    }
    // The same as stored: the service its settlements charged and its discount.
    Decimal devido() const { return devido(servicoCobrado, desconto); }
};

// The order's total as stored, as a SQL expression on its Comanda row: its
// main lines not reversed in the line table of its period, its delivery fee
// (the stored one, unless the statement writes another: taxaEntrega) and the
// service its settlements charged. Every write of the total is this one.
QString sqlTotal(const QString &tabelaMovimento, const QString &idComanda,
                 const QString &taxaEntrega = QStringLiteral("Coalesce(VALORFRETE, 0)"));

// The service the order's settlements charged less what reversals gave back,
// as a SQL expression.
QString sqlServicoDasBaixas(const QString &idComanda);

// The order as stored: whether its row is there, closed or cancelled, its
// money (Debito), the service the screen last wrote, its table, its header
// (customer, rider, sales group, consumption, seller, lock) and its lines
// (key, item, quantity, subtotal, reversal, main line). Two reads compare
// equal when nothing of it changed between them.
//
// A closing moves an open order's lines from the day's table to the history
// under new keys, each line keeping its sequence in the order: two reads of
// different tables compare the lines by what they hold (sequence, item,
// quantity, subtotal, reversal, the main line's sequence), so that the move
// alone is no change, and a line added, deleted or changed still is.
struct Estado : Debito {
    bool fechada = false; // Status 'F': paid and closed
    bool cancelada = false;
    Decimal valorGarcom; // VALORGARCOM
    QString linhas;
    QString tabela;   // the line table the lines were read from
    QString conteudo; // the lines without their keys, sorted
    QStringList chaves; // the lines' keys, in the order of conteudo
    QString mesa; // idMesa; empty for none
    // The header: the codes as stored, empty for none.
    QString cliente, motoBoy, grupoVenda, consumo, vendedor;
    bool bloqueada = false;
    // What the screen shows of the order besides its money, as stored: its
    // number of the day, its card, its cancel mark ("S", "N", "O" for a
    // quote) and its spending limit. The card is compared with the header:
    // the back office's transfer moves an order to another card behind a
    // screen. The others are not: no command changes them behind a screen.
    QString comandaDia, ficha, marcaCancelado, valorLiberarAte;
    // The stock of the lines' items as the read found it (LeEstadoComEstoque
    // only: estoqueLido), by the item's key; none for an item no longer
    // registered. Not compared: the stock is the items', not the order's.
    bool estoqueLido = false;
    std::map<QString, std::optional<QString>> estoque;

    bool operator==(const Estado &o) const
    {
        return existe == o.existe && fechada == o.fechada && cancelada == o.cancelada && pago == o.pago &&
               taxaEntrega == o.taxaEntrega && desconto == o.desconto && valorGarcom == o.valorGarcom &&
               itens == o.itens && linhasIguais(o) && mesa == o.mesa && cabecalhoIgual(o);
    }
    bool linhasIguais(const Estado &o) const
    {
        return tabela.compare(o.tabela, Qt::CaseInsensitive) == 0 ? linhas == o.linhas : conteudo == o.conteudo;
    }
    bool cabecalhoIgual(const Estado &o) const
    {
        return cliente == o.cliente && motoBoy == o.motoBoy && grupoVenda == o.grupoVenda && consumo == o.consumo &&
               vendedor == o.vendedor && bloqueada == o.bloqueada && ficha.trimmed() == o.ficha.trimmed();
    }
};

// The one reader of the stored order, as committed or as the caller's
// transaction sees it; a read that finds no row is read again before the
// order is taken as not there (nothing owed, nothing paid, not existing).
// antes, when given, sees each statement of these reads and holds before it runs.
using Observador = std::function<void(const QString &sql)>;
Estado LeEstado(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
                const Observador &antes = {});
// The same read, with each line's item's stock (Estado::estoque): a write
// that shows the order's lines with their stock reads them in its own read.
Estado LeEstadoComEstoque(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda);

// Inside the caller's transaction: holds the order's row, so that another
// register's command on it waits for this one. The hold is an update of the
// row by its key that changes nothing (marca: its assignment, "Status =
// Status" unless given); one that changed no row of an order that is there
// is sent again. False when the order is not there (merged into another); an
// order that is there and that the hold keeps missing is an error.
bool Segura(platform::data::Connection &cn, const QString &idComanda, const QString &marca = QString(),
            const Observador &antes = {});

// What happened to an order since a screen read it.
enum class Situacao {
    ComoNaTela,  // as the screen read it (or open, for an order the screen did not read)
    Alterada,    // a line, a payment, the fee, the discount, the service, the table or the header changed
    Fechada,     // paid and closed
    Cancelada,   // cancelled
    Transferida, // merged into another order: its row is gone
};

struct Conferencia {
    Estado agora;
    Situacao situacao = Situacao::ComoNaTela;
    bool comoNaTela() const { return situacao == Situacao::ComoNaTela; }
    // "alterada", "fechada", "cancelada" or "transferida"; empty as on the screen.
    QString como() const;
};

// What happened to the order read as agora since the screen read it as vista.
Situacao Compara(const Estado &agora, const Estado *vista);
// The same, the order read as stored without holding it: what a screen tells
// before a command asks its questions.
Conferencia Compara(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
                    const Estado *vista);

// The one check of every command on a loaded order, first in its
// transaction: the order's row held, read as stored, and compared with what
// the screen loaded (vista; none for an order the screen did not read, which
// must only still be open).
Conferencia Confere(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
                    const Estado *vista, const QString &marca = QString(), const Observador &antes = {});

// Two orders of one command (a join, a transfer): held in the order of their
// keys, whichever is the command's own, so that two registers joining them
// in opposite directions never hold one and wait for the other; then each
// read and compared as Confere does. The answers come in the order asked.
struct Pedido {
    QString idComanda;
    const Estado *vista = nullptr;
    QString tabelaMovimento; // where its lines are, when not the command's table
};
std::pair<Conferencia, Conferencia> Confere(platform::data::Connection &cn, const QString &tabelaMovimento,
                                            const Pedido &um, const Pedido &outro);

} // namespace DebitoPedido
