#pragma once
// The order as one object: the stored order whole (DebitoPedido::Estado: its
// money, lines, table and header), read by the one reader and compared whole
// by the one check, and the writes of its row that the sales screen's
// commands make. A command takes only what the cashier typed for it: it is
// checked against the order as stored, held in the command's transaction,
// writes only the columns it changes, and answers the order as it then
// stands, or a refusal in the cashier's words. The screen shows what it
// answers; its form files hold no statement of the order's row.
#include "common/Grandezas.h"
#include "main/comanda/DebitoPedido.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform::data {
class Connection;
}

namespace Comanda {

using DebitoPedido::Decimal;
using DebitoPedido::Estado;

// A code typed for the header as a number literal; empty is Null. A code that
// is no number is refused (run-time error 13) before anything is written.
QString codigo(const QString &texto);

// ---- what a command refuses -------------------------------------------------------------------

// A command refused for the order as stored: its message, nothing written.
// One refusal with the domains' (Grandezas::Recusa): an amount outside its
// column's domain is refused as any other command.
using Recusa = Grandezas::Recusa;

// ---- the amounts a sale takes ------------------------------------------------------------------

// Every amount is a value of its column's domain (Grandezas): money to the
// cent (what is typed, rounded as its box shows it), never below 0,00 and up
// to its most, whatever box or dialog it came from, told in the sale's
// words. A value outside is refused naming the box and the range it takes
// (Dominio::mensagem(naComanda(numero))), and nothing is written.
// The most any money box takes: a fee, a payment line.
Decimal dinheiroMaximo();
// Where a refusal happened, as its title says it: "na Comanda 7"; empty for none yet.
QString naComanda(const QString &numero);
// The fee ("Taxa de Entrega", the order's VALORFRETE).
Grandezas::Dominio dominioTaxa();
// The discount: up to descontoMaximo.
Grandezas::Dominio dominioDesconto(const Decimal &maximo);
// A payment line (linha from 1) of the form chosen (empty: none).
Grandezas::Dominio dominioLinhaPagamento(int linha, const QString &forma);
// The service the order keeps (VALORGARCOM), as the service box gives it.
Grandezas::Dominio dominioServico();
// The amount charged ("Valor Recebido"): up to what the order owes, and
// above 0,00 while it owes anything.
Grandezas::Dominio dominioCobrado(const Decimal &devido);
// A line's unit price, from 0,00 up to the most a money box takes, whatever
// screen built it: the line's own (the price box) or a detail line's (the
// detail frame's price box: a flavour, a "with", a "without").
Grandezas::Dominio dominioPreco();
Grandezas::Dominio dominioPrecoDetalhe();
// A line's subtotal (its box: "Sub Total"): its price times its quantity, up to the same most.
Grandezas::Dominio dominioSubTotal();
// A quantity sold: above zero once rounded to what a line keeps (three
// decimals), up to its most; no number ("-" and empty too) is refused.
// Whatever box or dialog it came from: the quantity box, a measure of the
// area dialog and the area they make (caixa: "Quantidade", "Largura",
// "Altura", "Metragem").
Decimal quantidadeMaxima();
Grandezas::Dominio dominioQuantidade(const QString &caixa = QStringLiteral("Quantidade"));

// Why the order as stored takes no fee, discount or service (empty: it
// takes them): a paid or cancelled order would owe again, or owe below zero.
QString motivoValores(const Estado &e);
// Why it takes no such fee: as above, or a fee lowered below what the
// order's payments already cover would leave it owing below zero with
// nothing given back.
QString motivoTaxa(const Estado &e, const Decimal &taxa);
// The refusals in the cashier's words (numero: the order as the cashier knows it).
QString recusaValores(const Estado &e, const QString &numero);
// Why the order as stored takes no customer (empty: it takes one): a
// cancelled order keeps the customer it had.
QString motivoCliente(const Estado &e);
QString recusaTaxa(const Estado &e, const QString &numero, const Decimal &taxa);

// The most the order's discount can be: what it owes without the service not
// yet charged (its lines, fee and the service its settlements charged, less
// what was paid), so that no order owes below zero whatever becomes of the
// service box. taxa: the fee the same write stores, else the stored one.
Decimal descontoMaximo(const DebitoPedido::Debito &e, const std::optional<Decimal> &taxa = std::nullopt);
// The panel's words for a discount out of 0,00 .. maximo.
QString mensagemDesconto(const QString &numero, const Decimal &maximo);
// Why the order as stored takes no such discount, in the cashier's words
// (empty: it takes it): paid or cancelled, or below 0,00 or above the most.
QString recusaDesconto(const Estado &e, const QString &numero, const Decimal &desconto,
                       const std::optional<Decimal> &taxa = std::nullopt);

// ---- the statements of the order's row ------------------------------------------------------------

// The money a command changes; what it does not give stays as stored.
struct Valores {
    std::optional<Decimal> taxa;     // the delivery fee typed
    std::optional<Decimal> desconto; // the discount confirmed
    std::optional<Decimal> servico;  // VALORGARCOM as the service box stands
    bool pedidoDiario = false;       // the shop numbers its orders by day
};
// The totals: Total by the one formula (with the fee given, else the stored
// one), and the values given. A line taken off below the discount brings the
// discount down to what is left, in the same statement, unless the command
// gives the discount. The sales group and the header are never part of it.
QString sqlTotais(const QString &tabelaMovimento, const QString &idComanda, const Valores &v);
// The write of the fee, the discount or the service typed, checked against
// the order as stored and held (e): a paid or cancelled order, a fee or a
// service outside its range, a fee lowered below what the payments cover or
// a discount above the most refused (Recusa, in the cashier's words, numero
// naming the order); else sqlTotais.
QString valores(const Estado &e, const QString &tabelaMovimento, const QString &idComanda, const QString &numero,
                const Valores &v);
// The total after a line was sold. An order the sale created takes the fee
// given (taxaDaCriacao, an SQL value) with the total that counts it; an order
// that existed (taxaDaCriacao empty) keeps its own fee.
QString sqlTotalDaVenda(const QString &tabelaMovimento, const QString &idComanda, const QString &taxaDaCriacao);

// The header columns a command changes (codes as typed; empty is Null).
struct Cabecalho {
    std::optional<QString> vendedor, cliente, motoBoy, consumo, comandaDia;
    std::optional<bool> bloqueada;
    std::optional<Decimal> taxa; // the fee, with the total that counts it
};
// A fee outside its range is refused (Recusa) whoever gives it.
QString sqlCabecalho(const QString &tabelaMovimento, const QString &idComanda, const Cabecalho &c);
QString sqlGrupoVenda(const QString &idComanda, const QString &grupo);
QString sqlEnviaCaixa(const QString &idComanda, const QString &vendedor);
// "Enviar Caixa" on the order as stored (e, held): a paid or cancelled order
// is not sent again (Recusa, in the cashier's words); else sqlEnviaCaixa.
QString recusaEnvio(const Estado &e, const QString &numero);
QString enviaCaixa(const Estado &e, const QString &idComanda, const QString &vendedor, const QString &numero);
// The order onto a table (mesa) or off its table (empty).
QString sqlMesa(const QString &idComanda, const QString &mesa);
QString sqlComandaFicha(const QString &idComanda, const QString &comandaFicha);
// The cancel: nothing received or paid is left on the order, and it is
// marked cancelled ("S"; "H" for a quote turned into an order); its card
// number is freed, and its daily number too when the shop frees it
// (comandaDiaAntes: the number it had).
QString sqlZeraPagamentos(const QString &idComanda);
QString sqlCancela(const QString &idComanda, const QString &codigo, const std::optional<QString> &comandaDiaAntes);
// The close: what one payment of the order stored (the amounts of the
// payment lines typed, the discount and the service the order then keeps),
// its status ('F' settled, 'P' still open), kind, due date and customer.
struct Pagamento {
    QString status;
    QString flTipo;            // the SQL literal of FlTipo ('M', 'S', 'C' or Null)
    QString dataVencimento;    // its SQL literal
    Decimal recebido, cobrado; // what was handed over and what it pays
    Decimal desconto;          // the order's discount as confirmed
    Decimal valorGarcom;       // the service the screen shows for the order
    qint64 cliente = 0;        // the customer of a payment on account; 0: as stored
    int caixa = 0;
    QString hora; // HH:mm:ss of the server
    // The payment lines as typed (forma: the payment type's name; tipo 0:
    // none chosen) and the change given off them.
    struct Linha {
        qint16 tipo = 0;
        QString forma;
        Decimal quantia;
    };
    std::vector<Linha> linhas;
    Decimal troco;
    Decimal devido; // what the order owes, the discount off, as the panel charged it
};
// Why the order as stored (e, held) takes no such payment, in the cashier's
// words (empty: it takes it): a payment line or the amount charged outside
// its range, the discount above its most, the service outside its range, or
// lines that, less the change, do not add up to what it charges.
QString recusaPagamento(const DebitoPedido::Debito &e, const QString &numero, const Pagamento &p);
// The first payment line (from 0) that holds an amount and no payment type,
// in a payment that charges anything: its amount would be recorded nowhere.
// A close that charges nothing (the goods-delivery receipt's) has none, nor
// a payment with no type in any line, which records no line, as ever.
std::optional<size_t> linhaSemTipo(const Pagamento &p);
// Its refusal, in the cashier's words naming the line.
QString recusaLinhaSemTipo(const Pagamento &p, size_t linha, const QString &numero);
// The lines the settlement and the cash row record: the change taken off
// the last lines chosen, lines of nothing left out. They add up to what the
// payment charges, or the payment is refused (Recusa): no amount typed is
// left out of them.
std::vector<Pagamento::Linha> linhasGravadas(const Pagamento &p);
// The payment's write; a payment recusaPagamento refuses throws Recusa.
QString sqlPagamento(const QString &idComanda, const Pagamento &p);
// After its settlement: the total by the one formula, and a settled order's
// service as its settlements charged it (less what was given back).
QString sqlTotalPago(const QString &tabelaMovimento, const QString &idComanda, bool quitada);
// The daily number freed after a settling payment, and the card too unless kept open.
QString sqlLiberaNumeros(const QString &idComanda, bool liberaFicha);
// The service the screen keeps for the order, after a line left.
QString sqlValorGarcom(const QString &idComanda, const Decimal &valorGarcom);
// F7: what a line's reversal gives back of what was paid, the discount and
// the service the order keeps, and whether it is then settled and closed.
struct Reversao {
    Decimal devolvido;
    std::optional<Decimal> desconto, valorGarcom;
    bool fecha = false;
};
QString sqlReversao(const QString &tabelaMovimento, const QString &idComanda, const Reversao &r);
// The join: the order taken into another one goes, its lines and money moved first.
QString sqlApaga(const QString &idComanda);
// The forecast of payment: up to four (payment type, amount); an amount of 0
// clears its line, one outside a payment line's range is refused (Recusa).
struct Previsao {
    qint16 tipo = 0;
    Decimal quantia;
};
QString sqlPrevisao(const QString &idComanda, const std::array<Previsao, 4> &linhas);

// ---- the open order of a table or a card --------------------------------------------------------

// A table or a card holds one open order: one not paid (any Status but 'F':
// 'P' open, 'C' sent to the cashier, 'T' at the terminal, 'D', or none yet)
// and neither cancelled nor a quote (Cancelado 'N', or none). This is the one
// condition of it (common/ComandaAberta.h, where every layer reaches it), on
// the Comanda row (alias: the row's, "C" for "C.Status"; empty for none):
// every look for the order of a table or a card, and every check that a
// place is free, uses it.
QString sqlAberta(const QString &alias = QString());
// The open orders on the table (mesa) or the card (ficha): numbers as typed
// (a number literal, error 13 when it is no number).
QString sqlAbertaNaMesa(const QString &mesa, const QString &alias = QString());
QString sqlAbertaNaFicha(const QString &ficha, const QString &alias = QString());

// ---- the order's creation, the join and the tables ------------------------------------------------

// A new order: what the cashier typed or chose for it (codes as typed; empty
// is Null) and the register that opens it. Nothing of what the screen
// shows besides goes in: a new order has no lines, and its total is written
// by the command that creates it, from its lines as stored.
struct Criacao {
    QString vendedor, cliente, grupoVenda, mesa;
    QString ficha;             // the card number typed (manual numbering); empty: none
    Decimal taxa;              // the delivery fee typed
    bool pedidoDiario = false; // the shop numbers its orders by day
    bool noTerminal = false;   // a sale of the terminal: open ('P') as an order on a table is
    QString servico;           // the screen's service flag ("S", or empty)
    int caixa = 0;             // the register, whose opening date the order takes
    QString usuario;
    QDateTime dataMovimento; // the register's working date
};
// The key and the daily number the database gave a new order.
struct Criada {
    QString idComanda, comandaDia;
};
// The creation call of the database's procedure, for the register's opening
// (abertura: its SQL text) at the time of day hora.
QString sqlCria(const Criacao &c, const QString &abertura, const QString &hora);
// In the caller's open transaction: the order created, its card number
// written and, when totais and the order takes a fee or a daily number, its
// totals with the fee typed (a command that writes the order's totals itself
// gives false, and the fee with them). Each statement is shown to antes
// first. A fee outside its range (dominioTaxa) is refused (Recusa, in the
// cashier's words) before anything is written. A creation that gives no key
// raises error 3021.
// A table or a card holds one open order: the creation holds the table's or
// the card's row of TravaComanda first, so two registers opening on it take
// turns, and one that finds it open (or opened meanwhile by the register it
// waited for) is refused (Recusa) with nothing created.
Criada cria(platform::data::Connection &cn, const Criacao &c, bool totais, const DebitoPedido::Observador &antes = {});
// Before an open order is moved onto a table (or joined into an order that
// takes it), in the caller's transaction: the table's row of TravaComanda is
// held as a creation holds it, and another open order found there (one not
// among donas, the orders the move concerns) refuses the move (Recusa),
// nothing written. Every write that sets an order's table passes here.
void confereMesaLivre(platform::data::Connection &cn, const QString &mesa, const QStringList &donas,
                      const DebitoPedido::Observador &antes = {});
// The same for a card: before an open order is moved onto the card (or
// joined into the order that holds it), its row of TravaComanda is held as a
// creation on the card holds it, and another open order found there refuses
// the move (Recusa), nothing written. Every write that sets an order's card
// passes here.
void confereFichaLivre(platform::data::Connection &cn, const QString &ficha, const QStringList &donas,
                       const DebitoPedido::Observador &antes = {});

// The join of the order origem into destino, in the caller's transaction,
// both held, origem's lines and notes already moved to destino's line table
// (tabelaDestino): origem's settlements go over (and with them the service
// they charged and the cash rows that name them), destino takes the amounts
// paid and received, the fee and the discount of both, and its total by the
// one formula, with the column assignment given (the table or card it moves
// to; empty for none); then origem's row goes. The money stays with an
// order: what was paid on origem is not charged again, and nothing it owed
// is lost. A fee or a discount the two make together outside its range
// (dominioTaxa, dominioDesconto of the joined order) is refused (Recusa, in the
// cashier's words): the caller rolls the join back, nothing written.
void junta(platform::data::Connection &cn, const QString &tabelaDestino, const QString &origem, const QString &destino,
           const QString &atribuicao = QString(), bool pedidoDiario = false);
// An open order moved to another table or card (atribuicao: " idMesa = 5").
QString sqlMuda(const QString &idComanda, const QString &atribuicao);
// The table's open orders taken off it (the tables map's "Limpar Mesa").
QString sqlLiberaMesa(qint32 mesa);

// ---- one command --------------------------------------------------------------------------------

struct Resposta {
    DebitoPedido::Conferencia conferencia; // the order as found, held, before the write
    std::optional<Estado> agora;           // as stored after the write; none when nothing was written
    QString recusa;                        // the command's own refusal, told by the caller
    bool gravou() const { return agora.has_value(); }
};
// In the caller's open transaction: the order held and compared with what the
// screen loaded (vista). As loaded, comando builds its statement from the
// order as stored (empty: nothing to write; Recusa: refused) and it is
// written; the order is read again. Changed on another register, or
// refused, nothing is written.
Resposta executa(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
                 const Estado *vista, const std::function<QString(const Estado &)> &comando);

} // namespace Comanda
