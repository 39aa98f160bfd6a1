#pragma once
// The numbers the shop stores as the tables keep them: an amount in
// hundredths (money, a rate) and a quantity in thousandths, made from what
// was typed by one parse, each inside its column's domain. The writer of each
// table takes them and checks them again against the column it writes, so a
// value outside is refused in the user's words whatever screen built it, and
// nothing is written.
//
// Every numeric column of the tables the programs write is named once: in
// the list of amounts with its domain (daColuna), or in the list of columns
// that hold no amount with the reason (semValor). A test holds both lists
// against the database's own catalogue.
#include "platform/vb/Decimal.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Grandezas {

using platform::vb::Decimal;

// A value refused: the message names the box and the range; nothing was written.
struct Recusa : std::runtime_error {
    explicit Recusa(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), texto(mensagem) {}
    QString texto;
};

class Dominio;

// An exact value of a column: a whole number of 10^-Casas. Only a domain makes one.
template <int Casas> class Exato {
public:
    static constexpr int casas = Casas;
    Decimal decimal() const { return Decimal::fromUnits(m_unidades, Casas); }
    qint64 unidades() const { return m_unidades; }

private:
    friend class Dominio;
    explicit Exato(qint64 unidades) : m_unidades(unidades) {}
    qint64 m_unidades = 0;
};
// Money and rates (two decimals).
using Valor = Exato<2>;
// Quantities of stock (three decimals).
using Quantidade = Exato<3>;

// What a column takes: its decimals and its range. campo names the box as
// the user knows it, with its article: "o Preço Compra" is told as
// "Preço Compra inválido: o Preço Compra deve ser ...", "O campo Venda Atual"
// as "O campo Venda Atual deve ser ...".
//
// The sale tells its refusals in its own words: naVenda gives the same
// domain told as "a Taxa de Entrega deve ser de 0,00 até R$ 9.999.999,99"
// (no "um número", the most of money in reais), with where it was refused
// ("na Comanda 7") in the title.
class Dominio {
public:
    Dominio(QString campo, int casas, Decimal minimo, Decimal maximo, bool minimoRecusado = false,
            bool vazioRecusado = false, bool zeroRecusado = false);

    const QString &campo() const { return m_campo; }
    int casas() const { return m_casas; }
    const Decimal &minimo() const { return m_minimo; }
    const Decimal &maximo() const { return m_maximo; }
    bool minimoRecusado() const { return m_minimoRecusado; }
    bool zeroRecusado() const { return m_zeroRecusado; }

    // The same domain narrowed for one write (never wider than the column's):
    // a lower most (what an order owes, the discount it takes; porque says
    // what the most is, after the range), a higher least.
    Dominio ate(const Decimal &maximo, const QString &porque = QString()) const;
    Dominio desde(const Decimal &minimo) const;
    // The same told in the sale's words.
    Dominio naVenda() const;

    // The one parse of a typed text: a number under the regional settings
    // (grouping allowed), rounded half away from zero to the column's
    // decimals as the box shows it; none when it is no number ("-", letters),
    // or outside the range. A blank text is 0, unless the domain refuses it.
    std::optional<Decimal> le(const QString &texto) const;
    std::optional<Decimal> le(const Decimal &valor) const;
    // The refusal in the user's words: the box and the range. "" when it is inside.
    QString recusa(const QString &texto) const;
    QString recusa(const Decimal &valor) const;
    // onde: where the value was refused, after the box in the title ("na Comanda 7").
    QString mensagem(const QString &onde = QString()) const;
    // What the box takes, as the refusal says it: "o Preço Compra deve ser um
    // número de 0,00 até 9.999.999,99" (with what the most is, when given).
    QString regra() const;
    // The value as it is, unrounded, inside the range.
    bool contem(const Decimal &valor) const;

    // The exact value, or Recusa with the message (onde as in mensagem).
    Valor valor(const QString &texto, const QString &onde = QString()) const;
    Valor valor(const Decimal &v, const QString &onde = QString()) const;
    Quantidade quantidade(const QString &texto, const QString &onde = QString()) const;
    Quantidade quantidade(const Decimal &v, const QString &onde = QString()) const;

private:
    Decimal exige(const std::optional<Decimal> &v, const QString &onde) const;
    QString titulo(const QString &onde) const;
    QString m_campo;
    int m_casas;
    Decimal m_minimo, m_maximo;
    bool m_minimoRecusado, m_vazioRecusado, m_zeroRecusado;
    bool m_venda = false;
    QString m_porque;
};

// The most of a price or a cost a shop types: 9.999.999,99.
Decimal precoMaximo();
// The most of a quantity moved: 999.999.999,999, what a line keeps.
Decimal quantidadeMaxima();
// The most of a subtotal or a document's total: what its column holds.
Decimal totalMaximo();

// A price, a cost, a unit value: 0,00 up to precoMaximo.
Dominio preco(const QString &campo);
// A price kept to the thousandth (a price with discount): 0,000 up to precoMaximo.
Dominio precoMilesimos(const QString &campo);
// A line's subtotal, a note's or an order's total: 0,00 up to totalMaximo.
Dominio total(const QString &campo);
// A rate in percent (ICMS, IPI, a discount): 0,00 up to 100,00.
Dominio aliquota(const QString &campo);
// A margin (value or percent): below zero when the price is below the cost.
Dominio margem(const QString &campo);
// A quantity moved or ordered: above 0 up to quantidadeMaxima; blank is refused.
Dominio quantidade(const QString &campo);
// A line of an inventory note: the count's adjustment, below zero when
// fewer were found than the stock held; never 0.
Dominio ajusteInventario(const QString &campo);
// Its subtotal, below zero with it.
Dominio subtotalInventario(const QString &campo);
// The stock an item holds: may be below zero (sold past what was counted).
Dominio estoque(const QString &campo);
// A quantity or a measure that may be 0 (a package, a weight, a minimum, a
// side of an area, a limit): 0,000 up to quantidadeMaxima.
Dominio medida(const QString &campo);
// A measure kept to the hundredth (an item's width, height and volume, what a line
// still has to hand over): 0,00 up to precoMaximo.
Dominio centesimos(const QString &campo);
// A factor that multiplies a cost or a price: 0,00 up to precoMaximo.
Dominio fator(const QString &campo);
// A balance or a rounding: below zero when more went out than came in.
Dominio saldo(const QString &campo);
// An amount that moves money (a cash entry or withdrawal): above 0,00 up to
// totalMaximo; an amount of nothing is no movement.
Dominio movimento(const QString &campo);
// A measure or a count kept to the thousandth (a pack's units, a weight): 0 up to quantidadeMaxima.
Dominio medida(const QString &campo);
// A measure kept to the hundredth (a width, a height): 0 up to precoMaximo.
Dominio centesimos(const QString &campo);
// A factor over a cost: 0 up to precoMaximo.
Dominio fator(const QString &campo);
// A balance: below zero as far as above it, up to totalMaximo.
Dominio saldo(const QString &campo);

// The domain of a numeric column (case does not matter), named by campo
// ("O campo <coluna>" when none is given); none for a column that holds no amount.
std::optional<Dominio> daColuna(const QString &tabela, const QString &coluna, const QString &campo = QString());
// Why a numeric column holds no amount (a key, a code, a counter, a flag, a
// table no program writes); empty for a column the list does not name.
QString semValor(const QString &tabela, const QString &coluna);
// What the two lists name, for the check against the catalogue: each table
// and column by its name, and whether it is an amount.
struct Nomeado {
    QString tabela;
    QString coluna;
    bool valor;
};
std::vector<Nomeado> nomeados();
// The tables the list of columns that hold no amount names as written by no
// program (the updater's steps and the delivered schema fill them).
QStringList tabelasSemEscritor();
// An amount column as the engine guards it (the database's check of each
// table the programs write is made from these): its domain, and the second
// domain it takes in the rows that a condition over the row written (NEW)
// names, when it has one (an inventory note's line).
struct Guarda {
    QString tabela, coluna;
    Dominio dominio;
    std::optional<Dominio> outro;
    QString quando;
};
std::vector<Guarda> guardas();
// The box a screen names a column by ("o Preço Compra"), as the last check of
// a writer named it; empty when none has. The engine's refusal of a value of
// the column is told naming it.
QString rotulo(const QString &tabela, const QString &coluna);
// The exception the engine's checks raise on a new value outside its
// column's domain, its text the table and the column ("CAIXA.VALORGARCOM").
inline const QString kRecusaDoMotor = QStringLiteral("DOMINIO_RECUSADO");
// A copy of stored rows (the closing's move of the day's lines) writes its
// source's values as stored, a row stored before the engine's checks
// included: the transaction's context variable of this name holding the table
// copied into (RDB$SET_CONTEXT('USER_TRANSACTION', ...)) lets that table's
// rows pass its check.
inline const QString kCopiaComoGuardada = QStringLiteral("DOMINIO_COPIA");
// The engine's refusal of a value of tabela.coluna in words: the box as a
// screen names it (rotulo) with what it takes, else the column and its table.
QString recusaDoMotor(const QString &tabela, const QString &coluna);
// The writers' check: Recusa when valor, as computed or once rounded as its
// box shows it, is outside the domain of tabela.coluna (a column without one
// takes any value). Answers the value as it is: the column keeps its own decimals.
Decimal confere(const QString &tabela, const QString &coluna, const Decimal &valor, const QString &campo);
// The same against a domain the writer chose (a line of an inventory note).
Decimal confere(const Dominio &dominio, const Decimal &valor);
template <int C>
Decimal confere(const QString &tabela, const QString &coluna, const Exato<C> &valor, const QString &campo)
{
    return confere(tabela, coluna, valor.decimal(), campo);
}

// A number a writer stores: its column, the value and the box it came from.
struct Numero {
    QString coluna;
    Decimal valor;
    QString campo;
    Numero(QString c, const Decimal &v, QString nome) : coluna(std::move(c)), valor(v), campo(std::move(nome)) {}
    template <int C>
    Numero(QString c, const Exato<C> &v, QString nome)
        : coluna(std::move(c)), valor(v.decimal()), campo(std::move(nome))
    {
    }
};
// "Coluna = literal, ..." of the numbers, each through confere first (Recusa
// before anything is written).
QString atribuicoes(const QString &tabela, const std::vector<Numero> &numeros);
// The literals alone, in the same order, for an insert.
QStringList literais(const QString &tabela, const std::vector<Numero> &numeros);

} // namespace Grandezas
