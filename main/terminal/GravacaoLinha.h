#pragma once
// The write of one order line of the sales screen, as one transaction: the
// order's creation when it is the first line, the line, the adjustment of its
// main line, its service row, the order's total and the stock move. Another
// terminal writing the same order (an update conflict) or taking the same
// service number at once (a duplicate key) rolls the whole write back, and it
// runs again, a few times, before the failure is handed to the caller; a row
// held past the connection's whole wait (a lock time-out) is handed over at once.
// While the write waits for a row another terminal holds, a notice says what it
// waits for.
#include "main/comanda/Comanda.h"
#include "main/comanda/DebitoPedido.h"
#include "main/terminal/MovimentoEstoque.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Error.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform::data {
class Connection;
}

namespace GravacaoLinha {

// How a detail line changes its main line.
enum class AjustePai {
    Nenhum,
    Com,   // a priced "with": the main line's price grows by the detail's
    Sem,   // a priced "without": the main line's price drops by the detail's
    Meia,  // a half or third: every detail line of the main line takes the new quantity
};

// The service row of a service product whose row does not exist yet.
struct Servico {
    bool cria = false;
    QString diagnostico;      // trimmed; empty leaves the column out
    QString dataEntregaCli;   // dates already in the connection's format; empty leaves the column out
    QString dataLigCli;
    QString garantiaAte;
    bool entregouCli = false;
    bool pes = false;
    bool feitoTecnico = false;
};

using platform::vb::Decimal;

// The sale price a line's price gives its item (its bar code): the price
// the next sale of the item offers. tamanho: the size sold (1 to 4, its
// PRECO_n) of an item sold in sizes; 0 the item's own price (VendaAtual).
struct PrecoProduto {
    QString barra;
    Decimal preco;
    int tamanho = 0;
};

// The item cannot take the price typed (its margin would fall outside what
// the registry keeps): refused naming the price box, nothing written.
struct PrecoRecusado : Comanda::Recusa {
    using Comanda::Recusa::Recusa;
};

// The line's subtotal (its price times its quantity) past the most the
// line keeps: refused in the cashier's words, nothing written.
struct SubTotalRecusado : Comanda::Recusa {
    using Comanda::Recusa::Recusa;
};

struct Resultado;

struct Linha {
    // The item and the order as the screen shows them (the order empty while
    // there is none yet): the notice of a wait names them.
    QString produto;
    QString comanda;
    // The order to create (what the cashier typed for it) when the screen has
    // no order yet; none when idComanda names it. The order object creates
    // it inside the write, with its card number; the fee typed goes with the
    // order's totals, which the write stores.
    std::optional<Comanda::Criacao> criacao;
    // Runs right after the creation, inside the write (the key and the daily
    // number shown); its failure undoes the order with the line.
    std::function<void(const Comanda::Criada &criada)> aposCriarPedido;
    QString idComanda;
    QString tabelaMovimento = QStringLiteral("ComandaMovimentoDia");
    QString tabelaServico = QStringLiteral("ServicoDia");

    bool detalhe = false;     // false: a main line ("H"); true: a detail line ("G")
    QString idSequencia;      // a detail line's: its main line's position; a main line's is numbered here
    QString idItemProduto;
    // Exact amounts: the quantity to three decimals (a half: its share), the
    // price to the cent. The subtotal is not given: the write stores the
    // price times the quantity (quantidadeDoPrincipal for a detail line
    // that gives it), to the cent.
    Decimal quantidade;
    Decimal valorUnitario;
    std::optional<Decimal> quantidadeDoPrincipal;
    Decimal custoBruto; // unit cost; the total cost is this × the quantity
    Decimal metrLargura;
    Decimal metrAltura;
    QString tamanho;          // size caption; blank is Null
    QString normal = QStringLiteral("N");
    QString idLink;           // a detail line's main line
    QString idTipo;           // a detail line's kind (1 half, 2 with, 3 without, 4 third)
    // A detail line whose main line is not stored yet (a half-and-half pizza's
    // first flavour): the main line, written first in the same write; of it
    // only the line's own fields count (item, quantity, prices, cost, size,
    // service row, stock move). The detail line then hangs on it: its idLink
    // and idSequencia are the main line's.
    std::shared_ptr<const Linha> principal;
    // Runs inside the write right after that main line's insert, with its key
    // and position (the detail's price rule reads them).
    std::function<void(qint64 idItemComanda, qint64 idSequencia)> aposPrincipal;

    AjustePai ajuste = AjustePai::Nenhum;
    Decimal valorUnitarioPai; // Com/Sem: the main line's new price (its subtotal: × quantidadeDoPrincipal)
    Decimal quantidadeMeia;   // Meia: the quantity every detail line takes

    // The price typed at the sale that becomes the item's sale price
    // (parameter 23): written with the line, in its write, or not at all.
    std::optional<PrecoProduto> precoDoProduto;

    Servico servico;
    // A main line's stock move; a detail line moves the parts of its main
    // line instead (MovimentoEstoque::MovimentaDetalhe).
    MovimentoEstoque::Movimento estoque;
    bool moveEstoque = true;       // false when the shop keeps no stock

    // When given, writes the order's totals in place of the total alone (the
    // screen writes its whole totals row); it runs inside the write, before
    // the stock move.
    std::function<void(const QString &idComanda)> totalDoPedido;
    // When given, reads the order back inside the write, after the stock
    // move and right before the commit: what the screen then shows of it,
    // its lines' stock included, is what the write leaves.
    std::function<void(const QString &idComanda)> releitura;
    // Right before the commit: what the write stores (the order's key, the
    // line's), which identifies it.
    std::function<void(const Resultado &feito)> antesDoCommit;
    // The order as the screen read it (none: the order only must be open).
    const DebitoPedido::Estado *vista = nullptr;
    // When given, runs right after the order's row is held and read (an order
    // that was there already), before anything is written, with what the
    // read found; it may throw to refuse the write, which is then not run
    // again.
    std::function<void(const DebitoPedido::Conferencia &)> aoSegurarPedido;
};

struct Resultado {
    QString idComanda;
    QString comandaDia;        // of a created order; empty otherwise
    qint64 idItemComanda = 0;
    qint64 idSequencia = 0;
    qint64 idServico = 0;      // 0 when no service row was written
    qint64 idItemComandaPrincipal = 0;   // the main line written with the detail line (Linha::principal)
    qint64 idSequenciaPrincipal = 0;
    int tentativas = 0;        // how many times the write ran
};

// The stock move failed: it has a message of its own.
class ErroEstoque : public platform::vb::Error {
public:
    ErroEstoque(const platform::vb::Error &erro, const QString &causa) : Error(erro), Causa(causa) {}
    QString Causa; // what went wrong, in the cashier's words
};

// The order was closed (paid), cancelled or merged into another (its row is
// gone) by another register: it takes no more lines.
class ComandaFechada : public platform::vb::Error {
public:
    enum class Como { Fechada, Cancelada, Transferida };
    explicit ComandaFechada(Como como = Como::Fechada);
    explicit ComandaFechada(bool cancelada) : ComandaFechada(cancelada ? Como::Cancelada : Como::Fechada) {}
    Como Motivo;
    bool Cancelada;
    // "fechada", "cancelada" or "transferida"
    QString motivo() const;
};

// Inside a write of the order's lines: holds the order row, so that the
// writers of one order take turns, reads it as stored and compares it with
// vista (DebitoPedido::Confere), and raises ComandaFechada when another
// register closed, cancelled or merged it.
DebitoPedido::Conferencia SeguraComandaAberta(platform::data::Connection &cn, const QString &tabelaMovimento,
                                              const QString &idComanda, const DebitoPedido::Estado *vista = nullptr);

// What the notice of a write waiting for a row another terminal holds says:
// the item's stock row (a stock statement), the order's rows, or the table
// or card another terminal is opening an order on.
QString TextoEspera(const QString &sql, const QString &produto, const QString &comanda);

// A line's subtotal: its price (to the cent) times its quantity (to three
// decimals), to the cent.
Decimal SubTotal(const Decimal &preco, const Decimal &quantidade);
// The price and subtotal of a line (detalhe: a detail line's price box) in
// their ranges, whatever screen built them; outside, Comanda::Recusa in the
// cashier's words (comanda: the order as the cashier knows it).
void ConfereValores(const Decimal &preco, const Decimal &subTotal, bool detalhe, const QString &comanda);
// Inside a line's write: the price becomes the price the item's next sale
// offers (its size's, for an item sold in sizes) and, when that is the
// item's retail price (VendaAtual: the first size on sale), its margins on
// the cost as stored; a cost of 0 gives a margin of 0 %. Every amount is
// checked against its column first: outside, PrecoRecusado in the cashier's
// words naming the price box, with the most the item takes.
void GravaPrecoProduto(platform::data::Connection &cn, const PrecoProduto &p, const QString &comanda);

// Writes the line. On failure the transaction is rolled back and the last
// error raised (as ErroEstoque when the stock move raised it).
Resultado Grava(platform::data::Connection &cn, const Linha &linha, int tentativas = 5);

// What the cashier is told of a line write that failed: the problem and what
// to do, naming the order by the number the screen shows (empty for the order
// the write was to open, which it did not). Empty when there is nothing more
// to tell: a lost connection the connection has told already.
QString MensagemFalha(const std::exception &e, const QString &comanda);
// The same for a stock move of a change, deletion or cancellation that failed
// and was undone with everything the operation wrote.
QString MensagemFalhaEstoque(const std::exception &e, const QString &comanda);

// Tests: runs before every statement of the write (its text), and may throw.
void observaComandos(std::function<void(const QString &sql)> observador);

} // namespace GravacaoLinha
