#include "main/terminal/MovimentoEstoque.h"

#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Decimal.h"

#include <map>
#include <optional>

using platform::data::Recordset;
namespace vb = platform::vb;

namespace MovimentoEstoque {

namespace {

using Observador = std::function<void(const QString &)>;
// What each stock row gets, by its key, as terms of its update.
using Contas = std::map<qint64, QString>;

// The number a typed quantity reads as; error 13 for a text that is none.
double numero(const QString &texto)
{
    return LmMisc::RetornaValor(texto);
}

QString fl(double valor) { return LmFMT::ConverteSQL(vb::Variant(valor), "FL"); }

// An exact amount as a term of an update: a negative one takes out.
QString termo(const vb::Decimal &quantidade)
{
    return quantidade.sign() < 0 ? " - " + (-quantidade).toString() : " + " + quantidade.toString();
}

Recordset abre(platform::data::Connection &cn, const QString &sql, const Observador &antes)
{
    if (antes)
        antes(sql);
    return Recordset(cn, sql);
}

// The item's move (negative takes out) and its sub-products' into contas.
void soma(platform::data::Connection &cn, Contas &contas, qint64 item, const vb::Decimal &quantidade,
          const Observador &antes)
{
    contas[item] += termo(quantidade);
    Recordset insumos =
        abre(cn, "Select idItemInsumo, Quantidade From Insumo Where idItemProduto = " + QString::number(item), antes);
    for (; !insumos.EOF_(); insumos.MoveNext())
        if (!insumos("idItemInsumo").isNull() && !insumos("Quantidade").isNull())
            contas[insumos("idItemInsumo").toLong()] += termo(insumos("Quantidade").toDecimal() * quantidade);
}

// Times an update is sent while its row is found and the update finds none.
constexpr int kEnviosDaConta = 3;

// The rows in the order of their keys, whoever moves them: two lines moving
// the same rows at once take them in the same order, so neither holds a row
// the other waits for while it waits for one the other holds. Each update
// adds to the row as it stands: one that meets another terminal's move
// committed meanwhile runs again on it.
// The engine now and then finds no row at all for one that other registers
// are rewriting at that moment (see Reading), and an update by the key then
// changes nothing and says so: it is sent again while the row is there. Only
// an item that has no stock row moves nothing; a row that is there and that
// the update keeps missing fails the write rather than keep the line
// without its move.
void aplica(platform::data::Connection &cn, const Contas &contas, const Observador &antes)
{
    for (const auto &[chave, conta] : contas) {
        const QString item = QString::number(chave);
        const QString sql = "Update ProdutoEstoque Set EstoqueAtual = Coalesce(EstoqueAtual,0)" + conta +
                            " Where idItemProduto = " + item;
        for (int envio = 1;; ++envio) {
            if (antes)
                antes(sql);
            if (cn.ExecuteAccumulating(sql) > 0)
                break;
            const QString existe = "Select idItemProduto From ProdutoEstoque Where idItemProduto = " + item;
            if (antes)
                antes(existe);
            if (Recordset(cn, existe, {}, platform::data::Reading::EmptyReadAgain).EOF_())
                break;
            if (envio == kEnviosDaConta)
                throw vb::Error(vb::err::GenericDatabase, "o estoque do produto " + item + " não pôde ser atualizado");
        }
    }
}

bool porcao(const Parte &p)
{
    return p.idTipo == 1 || p.idTipo == 4;
}

// What each item of the parts takes of an amount of the main line. The n
// portions split it in n, each share rounded to the stock's four decimals so
// that together they make the amount exactly (the last takes what is left).
std::map<qint64, vb::Decimal> divide(const std::vector<Parte> &partes, const vb::Decimal &quantidade)
{
    std::map<qint64, vb::Decimal> r;
    qint64 n = 0;
    for (const Parte &p : partes)
        n += porcao(p) ? 1 : 0;
    qint64 k = 0;
    const auto ate = [&](qint64 i) { return (quantidade * vb::Decimal(i)).divided(vb::Decimal(n), 4); };
    for (const Parte &p : partes) {
        if (porcao(p)) {
            ++k;
            r[p.idItemProduto] += ate(k) - ate(k - 1);
        } else if (p.idTipo == 2) {
            r[p.idItemProduto] += quantidade;
        }
    }
    return r;
}

// What the detail lines of a main line sold by the earlier rule took of the
// line's own item (none for a line of this program: its parts move by their
// shares).
std::optional<vb::Decimal> tomadoPelosDetalhes(platform::data::Connection &cn, const QString &tabelaMovimento,
                                               const QString &idItemComanda, const Observador &antes)
{
    Recordset rs = abre(cn,
                        "Select EstoqueItemDetalhes From " + tabelaMovimento +
                            " Where idItemComanda = " + LmFMT::ConverteSQL(idItemComanda, "FL"),
                        antes);
    if (rs.EOF_() || rs("EstoqueItemDetalhes").isNull())
        return std::nullopt;
    return rs("EstoqueItemDetalhes").toDecimal();
}

} // namespace

std::vector<Parte> Partes(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idItemComanda,
                          const Observador &antes)
{
    std::vector<Parte> partes;
    if (idItemComanda.trimmed().isEmpty())
        return partes;
    Recordset rs = abre(cn,
                        "Select idItemComanda, idItemProduto, idTipo From " + tabelaMovimento +
                            " Where idLink = " + LmFMT::ConverteSQL(idItemComanda, "FL") +
                            " And Coalesce(Extorno, 'N') <> 'S' Order By idItemComanda",
                        antes);
    for (; !rs.EOF_(); rs.MoveNext())
        if (!rs("idItemProduto").isNull())
            partes.push_back({rs("idItemComanda").toLong(), rs("idItemProduto").toLong(),
                              rs("idTipo").isNull() ? 0 : int(rs("idTipo").toLong())});
    return partes;
}

void Movimenta(platform::data::Connection &cn, const Movimento &m, const Observador &antes)
{
    const qint64 codigo = qint64(numero(m.idItemProduto));
    const double q = numero(m.quantidade);
    const double anterior = numero(m.quantidadeAnte.trimmed().isEmpty() ? QStringLiteral("0") : m.quantidadeAnte);
    const bool venda = m.estadoItem == "N";
    const bool devolve = m.tipo.mid(1, 1) == "B";
    const QString item = QString::number(codigo);

    // What each row gets, by its key: the item's row and its sub-products'.
    Contas contas;
    if (venda)
        contas[codigo] = " - " + fl(q);
    else if (devolve)
        contas[codigo] = " + " + fl(anterior);
    else
        contas[codigo] = " + (" + fl(anterior) + " - " + fl(q) + ")";

    const QString sqlInsumos = "Select idItemInsumo, Quantidade From Insumo Where idItemProduto = " + item;
    if (antes)
        antes(sqlInsumos);
    Recordset insumos(cn, sqlInsumos);
    for (; !insumos.EOF_(); insumos.MoveNext()) {
        if (insumos("idItemInsumo").isNull())
            continue;
        const double porUnidade = insumos("Quantidade").isNull() ? 0.0 : insumos("Quantidade").toDouble();
        // A sale takes the sub-product out, a line going back returns it; a quantity
        // change moves it by the difference, as the item itself moves.
        QString conta;
        if (venda)
            conta = " - " + fl(porUnidade * q);
        else if (devolve)
            conta = " + " + fl(porUnidade * q);
        else
            conta = " + " + fl(porUnidade * (anterior - q));
        const qint64 insumo = insumos("idItemInsumo").toLong();
        contas[insumo] += conta;
    }

    // The line's parts move as the line does, each by its share. A line sold
    // by the earlier rule took its item again for each of its detail lines
    // and nothing of their items: it gives that back, and takes it again,
    // as the line goes and comes back; a change of its quantity moves only
    // its own item, as it did then.
    if (!m.idItemComanda.trimmed().isEmpty()) {
        if (const auto tomado = tomadoPelosDetalhes(cn, m.tabelaMovimento, m.idItemComanda, antes)) {
            if (venda || devolve)
                soma(cn, contas, codigo, venda ? -*tomado : *tomado, antes);
            aplica(cn, contas, antes);
            return;
        }
        const std::vector<Parte> partes = Partes(cn, m.tabelaMovimento, m.idItemComanda, antes);
        if (!partes.empty()) {
            const vb::Decimal quantidade = vb::Decimal::fromDouble(venda ? -q : devolve ? anterior : anterior - q);
            for (const auto &[parte, conta] : divide(partes, quantidade))
                soma(cn, contas, parte, conta, antes);
        }
    }
    aplica(cn, contas, antes);
}

void MovimentaDetalhe(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idLinhaPrincipal,
                      const QString &idDetalhe, bool entrou, const Observador &antes)
{
    // A main line reversed gave its stock back, its parts' too; the flavours
    // of a line sold by the earlier rule took nothing, and give nothing back.
    vb::Decimal quantidade;
    {
        Recordset principal = abre(cn,
                                   "Select Quantidade, Extorno, EstoqueItemDetalhes From " + tabelaMovimento +
                                       " Where idItemComanda = " + LmFMT::ConverteSQL(idLinhaPrincipal, "FL"),
                                   antes);
        if (principal.EOF_() || principal("Extorno").text().trimmed() == "S" || principal("Quantidade").isNull() ||
            !principal("EstoqueItemDetalhes").isNull())
            return;
        quantidade = principal("Quantidade").toDecimal();
    }
    const std::vector<Parte> com = Partes(cn, tabelaMovimento, idLinhaPrincipal, antes);
    std::vector<Parte> sem;
    const qint64 chave = qint64(numero(idDetalhe));
    for (const Parte &p : com)
        if (p.idItemComanda != chave)
            sem.push_back(p);
    // What each item had of the line and has now: the difference comes back.
    std::map<qint64, vb::Decimal> conta = divide(entrou ? sem : com, quantidade);
    for (const auto &[item, parte] : divide(entrou ? com : sem, quantidade))
        conta[item] -= parte;
    Contas contas;
    for (const auto &[item, parte] : conta)
        if (parte != vb::Decimal())
            soma(cn, contas, item, parte, antes);
    aplica(cn, contas, antes);
}

} // namespace MovimentoEstoque
