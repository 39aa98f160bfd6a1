/*
 * Reads an order's Comanda row and its lines into one value, tells how that value differs from
 * what a screen loaded, and holds the row while a command works on it. A checked command goes
 * through the hold first, then the read, then the comparison, so what is compared is the order as
 * it stands under the hold. The hold is an update, so it lasts only as long as the caller's open
 * transaction. The line table is a parameter, because an order's lines may sit in more than one
 * table. The formula for the total is given as SQL text for other statements to embed.
 */
#include "main/comanda/DebitoPedido.h"

#include "common/LmFMT.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Error.h"

#include <QStringList>
#include <algorithm>
#include <tuple>

namespace DebitoPedido {

namespace {

// The key as an integer literal for SQL: the text goes through a number and back, so none of its
// characters reach the statement. " 125 " gives 125, and text that does not parse as a number
// gives 0.
QString chave(const QString &idComanda)
{
    return QString::number(qint64(idComanda.trimmed().toDouble()));
}

// The service the order's settlements charged, on its Comanda row (alias: its
// name in the statement, with the dot). Only an order paid, in part or in
// whole, has settlements: the others' are not looked for.
QString sqlServicoCobrado(const QString &idComanda, const QString &alias = QString())
{
    // The columns are tested on the row the enclosing statement is working on, so Status and
    // TotalPago must be in reach under the alias given. An order settled with nothing paid still
    // passes by its Status 'F'; an open order with TotalPago Null or 0 gives 0 without summing
    // BaixaReceber.
    return "(Case When " + alias + "Status = 'F' Or Coalesce(" + alias +
           "TotalPago, 0) <> 0 Then (Select Coalesce(Sum(B.ValorGarcom), 0) From BaixaReceber B Where B.idComanda = " +
           chave(idComanda) + ") Else 0 End)";
}

} // namespace

// The percentage is multiplied before the division, so rounding to cents happens once, at the end:
// 10 on a total of 45.00 is 450 / 100 = 4.50.
Decimal Debito::servico(const Decimal &porcentagem) const
{
    return (porcentagem * total()).divided(Decimal(100), 2);
}

// The same sum without the test on the order's row, for statements where Status and TotalPago are
// not in reach. An order with no settlements gives 0, not Null.
QString sqlServicoDasBaixas(const QString &idComanda)
{
    return "(Select Coalesce(Sum(B.ValorGarcom), 0) From BaixaReceber B Where B.idComanda = " + chave(idComanda) + ")";
}

// Lines sold and not reversed, plus the fee, plus the service already charged: lines of 30.00 and
// 12.00, a fee of 5.00 and 4.00 of service make 51.00. The discount is not taken off here.
// taxaEntrega is SQL text, a literal or a column, and must not evaluate to Null, or the whole
// total becomes Null. The columns of the service part carry no alias, so the expression belongs in
// a statement over the Comanda row.
QString sqlTotal(const QString &tabelaMovimento, const QString &idComanda, const QString &taxaEntrega)
{
    return "(Select Coalesce(Sum(SubTotal),0) From " + tabelaMovimento +
           " Where idComanda = " + LmFMT::ConverteSQL(idComanda, "FL") +
           "  AND  Normal ='N'  AND ( extorno ='N' or extorno is null )) + " + taxaEntrega + " + " +
           sqlServicoCobrado(idComanda);
}

namespace {

Estado leEstado(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
          const Observador &antes, bool comEstoque)
{
    Estado e;
    // No key means no query: the caller gets an Estado whose existe was never set.
    if (idComanda.trimmed().isEmpty())
        return e;
    // The row and its lines in one read: each command asks it once.
    const QString sql =
        "Select C.Status, C.Cancelado, Coalesce(C.TotalPago, 0) as Pago, Coalesce(C.VALORFRETE, 0) as Taxa, "
        "Coalesce(C.TotalDesconto, 0) as Desconto, Coalesce(C.VALORGARCOM, 0) as Servico, " +
        sqlServicoCobrado(idComanda, QStringLiteral("C.")) +
        " as Cobrado, C.idMesa, C.IdCliente, C.idMotoBoy, C.idGrupoVenda, C.idConsumo, C.idVendedor, "
        "Coalesce(C.Bloqueada, 'N') as Bloqueada, C.ComandaDia, C.ComandaFicha, C.ValorLiberarAte, "
        "M.idItemComanda, M.idItemProduto, M.Quantidade, M.SubTotal, M.Extorno, M.idLink, M.Normal, M.idSequencia, "
        "L.idSequencia as SequenciaPrincipal" +
        (comEstoque ? QStringLiteral(", T.idItemProduto as Cadastrado, T.EstoqueAtual") : QString()) +
        " From Comanda C Left Join " + tabelaMovimento + " M On M.idComanda = C.idComanda Left Join " +
        tabelaMovimento + " L On L.idItemComanda = M.idLink" +
        (comEstoque ? QStringLiteral(" Left Join ProdutoEstoque T On T.idItemProduto = M.idItemProduto") : QString()) +
        " Where C.idComanda = " + chave(idComanda) + " Order By M.idItemComanda";
    if (antes)
        antes(sql);
    platform::data::Recordset rs(cn, sql, {}, platform::data::Reading::EmptyReadAgain);
    // The lines come by Left Join, so an order without lines still returns one row. No row at all
    // therefore means that the order itself was not found.
    if (rs.EOF_())
        return e;
    e.existe = true;
    e.fechada = rs("Status").text().trimmed() == "F";
    e.cancelada = rs("Cancelado").text().trimmed() == "S";
    e.pago = rs("Pago").toDecimal().rounded(2);
    e.taxaEntrega = rs("Taxa").toDecimal().rounded(2);
    e.desconto = rs("Desconto").toDecimal().rounded(2);
    e.valorGarcom = rs("Servico").toDecimal().rounded(2);
    e.servicoCobrado = rs("Cobrado").toDecimal().rounded(2);
    const platform::vb::Variant mesa = rs("idMesa");
    // Null and 0 both mean no table and read as the same empty text, so a change from one to the
    // other is no difference in the table.
    e.mesa = mesa.isNull() || mesa.toDouble() == 0 ? QString() : QString::number(qint64(mesa.toDouble()));
    // Here, unlike the table, a stored 0 stays "0" and only Null becomes empty.
    const auto codigo = [&](const char *coluna) {
        const platform::vb::Variant v = rs(coluna);
        return v.isNull() ? QString() : QString::number(qint64(v.toDouble()));
    };
    e.cliente = codigo("IdCliente");
    e.motoBoy = codigo("idMotoBoy");
    e.grupoVenda = codigo("idGrupoVenda");
    e.consumo = codigo("idConsumo");
    e.vendedor = codigo("idVendedor");
    e.bloqueada = rs("Bloqueada").text().trimmed() == "S";
    e.comandaDia = rs("ComandaDia").text();
    e.ficha = rs("ComandaFicha").text();
    e.marcaCancelado = rs("Cancelado").text();
    e.valorLiberarAte = rs("ValorLiberarAte").text();
    e.tabela = tabelaMovimento.trimmed();
    e.estoqueLido = comEstoque;
    // Each command reads its order twice, the order's lines with it: the
    // columns are found by name once, not on every line.
    const int cItem = rs.indexOf(QStringLiteral("idItemComanda"));
    const int cProduto = rs.indexOf(QStringLiteral("idItemProduto"));
    const int cQuantidade = rs.indexOf(QStringLiteral("Quantidade"));
    const int cSubTotal = rs.indexOf(QStringLiteral("SubTotal"));
    const int cExtorno = rs.indexOf(QStringLiteral("Extorno"));
    const int cLink = rs.indexOf(QStringLiteral("idLink"));
    const int cNormal = rs.indexOf(QStringLiteral("Normal"));
    const int cSequencia = rs.indexOf(QStringLiteral("idSequencia"));
    const int cPrincipal = rs.indexOf(QStringLiteral("SequenciaPrincipal"));
    // The stock columns exist in the query only when comEstoque asked for them; the -1 is never
    // used as an index, since the loop tests comEstoque first.
    const int cCadastrado = comEstoque ? rs.indexOf(QStringLiteral("Cadastrado")) : -1;
    const int cEstoque = comEstoque ? rs.indexOf(QStringLiteral("EstoqueAtual")) : -1;
    // Each line's content, then its main line's key and its own, as numbers:
    // lines of one content keep the order of their keys, which a move to
    // the history keeps, so that each is paired with its own new key.
    struct Linha {
        QString conteudo;
        qint64 link;
        qint64 chave;
        QString texto;
    };
    QList<Linha> conteudo;
    conteudo.reserve(rs.RecordCount());
    for (const std::vector<platform::vb::Variant> &row : rs.rows()) {
        const platform::vb::Variant &idItem = row[size_t(cItem)];
        // The single row of an order without lines has Null in every line column and adds nothing.
        if (idItem.isNull())
            continue;
        const QString chaveLinha = idItem.text();
        const platform::vb::Variant &produto = row[size_t(cProduto)];
        const platform::vb::Variant &subTotal = row[size_t(cSubTotal)];
        const platform::vb::Variant &link = row[size_t(cLink)];
        const QString textoLink = link.text();
        const bool estornada = row[size_t(cExtorno)].text() == QLatin1String("S");
        const QString normal = row[size_t(cNormal)].text().trimmed();
        QString valores = produto.text();
        valores += QLatin1Char(':');
        valores += row[size_t(cQuantidade)].text();
        valores += QLatin1Char(':');
        valores += subTotal.text();
        valores += estornada ? QLatin1String(":S:") : QLatin1String(":N:");
        e.linhas += chaveLinha;
        e.linhas += QLatin1Char(':');
        e.linhas += valores;
        e.linhas += textoLink;
        e.linhas += QLatin1Char(';');
        // A detail line names its main line by that line's sequence; one
        // whose main line is not found keeps its link.
        QString linha = row[size_t(cSequencia)].text();
        linha += QLatin1Char(':');
        if (link.isNull()) {
            linha += QLatin1Char('-');
        } else {
            const platform::vb::Variant &principal = row[size_t(cPrincipal)];
            if (principal.isNull()) {
                linha += QLatin1Char('?');
                linha += textoLink;
            } else {
                linha += principal.text();
            }
        }
        linha += QLatin1Char(':');
        linha += normal;
        linha += QLatin1Char(':');
        linha += valores;
        // A line without a link sorts as -1, ahead of linked lines of equal content.
        conteudo.append({std::move(linha), link.isNull() ? -1 : link.toLong(), idItem.toLong(), chaveLinha});
        // The same lines that sqlTotal adds up: detail lines and reversed ones stay out, and a
        // Null Extorno counts as not reversed. Keep the two conditions in step, or the total held
        // in memory and the one written would differ.
        if (normal == QLatin1String("N") && !estornada && !subTotal.isNull())
            e.itens += subTotal.toDecimal();
        // One entry per product, however many lines carry it. An empty optional means the product
        // has no ProdutoEstoque row, which is kept apart from a row whose stock is Null or zero.
        if (comEstoque && !produto.isNull()) {
            const QString item = QString::number(produto.toLong());
            e.estoque[item] =
                row[size_t(cCadastrado)].isNull() ? std::nullopt : std::optional<QString>(row[size_t(cEstoque)].text());
        }
    }
    // The query returned the lines by key; this puts them by content first. Two identical lines
    // with keys 101 and 105 and the same link stay in that order, and e.chaves ends up parallel to
    // the lines joined in e.conteudo.
    std::sort(conteudo.begin(), conteudo.end(), [](const Linha &a, const Linha &b) {
        return std::tie(a.conteudo, a.link, a.chave) < std::tie(b.conteudo, b.link, b.chave);
    });
    QStringList linhas;
    for (const Linha &linha : conteudo) {
        linhas << linha.conteudo;
        e.chaves << linha.texto;
    }
    e.conteudo = linhas.join(';');
    // Rounded once after the sum, so fractions of a cent on the lines add up first: three lines of
    // 0.004 make 0.012 and give 0.01, not 0.00.
    e.itens = e.itens.rounded(2);
    return e;
}

} // namespace

Estado LeEstado(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
                const Observador &antes)
{
    return leEstado(cn, tabelaMovimento, idComanda, antes, false);
}

// Also reads the stock of each product on the lines, in the same query, and marks the result with
// estoqueLido.
Estado LeEstadoComEstoque(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda)
{
    return leEstado(cn, tabelaMovimento, idComanda, {}, true);
}

namespace {

// Times a hold is sent while its row is found and the hold changes none.
constexpr int kEnviosDaReserva = 3;

} // namespace

// The order of the tests decides the answer. An order equal to vista is ComoNaTela even when
// cancelled or closed, since the screen already shows it so. Cancelada and Fechada are told only
// when that is news to the screen, with Cancelada winning if both hold; an order reopened since it
// was loaded is Alterada. Without a vista, an order neither cancelled nor closed counts as
// ComoNaTela.
Situacao Compara(const Estado &agora, const Estado *vista)
{
    if (!agora.existe)
        return Situacao::Transferida;
    if (vista && agora == *vista)
        return Situacao::ComoNaTela;
    if (agora.cancelada && !(vista && vista->cancelada))
        return Situacao::Cancelada;
    if (agora.fechada && !(vista && vista->fechada))
        return Situacao::Fechada;
    return vista ? Situacao::Alterada : Situacao::ComoNaTela;
}

namespace {

// segura says whether the row was held just before. Without a hold, an order not found is an
// ordinary answer, Transferida; with one, it is an error.
Conferencia le(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
               const Estado *vista, bool segura, const Observador &antes = {})
{
    Conferencia c;
    c.agora = LeEstado(cn, tabelaMovimento, idComanda, antes);
    // Held, the row is there: a read that still finds none failed.
    if (segura && !c.agora.existe)
        throw platform::vb::Error(platform::vb::err::GenericDatabase,
                                  QStringLiteral("a Comanda não pôde ser lida"));
    c.situacao = Compara(c.agora, vista);
    return c;
}

} // namespace

// The situation as a word to fit into a message; empty when nothing changed.
QString Conferencia::como() const
{
    switch (situacao) {
    case Situacao::ComoNaTela:
        break;
    case Situacao::Alterada:
        return QStringLiteral("alterada");
    case Situacao::Fechada:
        return QStringLiteral("fechada");
    case Situacao::Cancelada:
        return QStringLiteral("cancelada");
    case Situacao::Transferida:
        return QStringLiteral("transferida");
    }
    return QString();
}

// The engine now and then finds no row at all for one that other registers
// are rewriting at that moment (see Reading), and an update by the key then
// changes nothing and says so: such a hold holds nothing, and is sent again
// while the row is there.
bool Segura(platform::data::Connection &cn, const QString &idComanda, const QString &marca, const Observador &antes)
{
    if (idComanda.trimmed().isEmpty())
        return false;
    // Setting Status to itself changes no value, yet it is a write, so the row stays locked to
    // this transaction. A marca replaces it with a real assignment, made by the same statement
    // that takes the hold.
    const QString sql = "Update Comanda Set " + (marca.isEmpty() ? QStringLiteral("Status = Status") : marca) +
                        " Where idComanda = " + chave(idComanda);
    const QString existe = "Select idComanda From Comanda Where idComanda = " + chave(idComanda);
    // Tells an order that is gone from an update that merely changed nothing; both leave the
    // caller without a hold, but only the first is a normal result.
    const auto naoEsta = [&] {
        if (antes)
            antes(existe);
        return platform::data::Recordset(cn, existe, {}, platform::data::Reading::EmptyReadAgain).EOF_();
    };
    // Ends in one of three ways: true once a row was changed, false once the row is gone, or an
    // error. With the row there each time, the first and second sends that change nothing are
    // repeated and the third raises the error.
    for (int envio = 1;; ++envio) {
        if (antes)
            antes(sql);
        try {
            if (cn.ExecuteAccumulating(sql) > 0)
                return true;
        } catch (const platform::data::ConnectionLost &) {
            // Caught ahead of DbError because the check below needs a working connection to ask
            // whether the row is there.
            throw;
        } catch (const platform::data::DbError &) {
            // A hold that waited for a register merging this order away meets
            // the row erased ("cannot update erased record"): merged.
            if (naoEsta())
                return false;
            throw;
        }
        if (naoEsta())
            return false;
        if (envio == kEnviosDaReserva)
            throw platform::vb::Error(platform::vb::err::GenericDatabase,
                                      QStringLiteral("a Comanda não pôde ser reservada"));
    }
}

// Compares without holding, so another register may change the order right after; a command that
// writes goes through Confere.
Conferencia Compara(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
                    const Estado *vista)
{
    return le(cn, tabelaMovimento, idComanda, vista, false);
}

// The hold comes before the read: the other way round, another register could write between the
// two and the comparison would pass on old values. Any marca is already stored when the order is
// read, so it shows in agora. An order gone by the time of the hold is no error and comes back as
// Transferida.
Conferencia Confere(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
                    const Estado *vista, const QString &marca, const Observador &antes)
{
    if (idComanda.trimmed().isEmpty())
        return Conferencia();
    const bool segura = Segura(cn, idComanda, marca, antes);
    return le(cn, tabelaMovimento, idComanda, vista, segura, antes);
}

// Both orders are held, lower key first, before either is read. Two registers working on the same
// pair thus queue on the same row instead of each holding one and waiting for the other. The keys
// are compared as numbers, since as text "10" would come before "9".
std::pair<Conferencia, Conferencia> Confere(platform::data::Connection &cn, const QString &tabelaMovimento,
                                            const Pedido &um, const Pedido &outro)
{
    const bool umPrimeiro = qint64(um.idComanda.trimmed().toDouble()) <= qint64(outro.idComanda.trimmed().toDouble());
    const Pedido &primeiro = umPrimeiro ? um : outro;
    const Pedido &segundo = umPrimeiro ? outro : um;
    const bool seguraPrimeiro = Segura(cn, primeiro.idComanda);
    const bool seguraSegundo = Segura(cn, segundo.idComanda);
    // An order that names its own line table is read from it; otherwise the shared one is used.
    const auto tabela = [&](const Pedido &p) {
        return p.tabelaMovimento.isEmpty() ? tabelaMovimento : p.tabelaMovimento;
    };
    Conferencia a = le(cn, tabela(primeiro), primeiro.idComanda, primeiro.vista, seguraPrimeiro);
    Conferencia b = le(cn, tabela(segundo), segundo.idComanda, segundo.vista, seguraSegundo);
    // Back to the caller's order: with um 12 and outro 7, a is order 7 and b is order 12, so {b,
    // a} still answers um first.
    return umPrimeiro ? std::pair{a, b} : std::pair{b, a};
}

} // namespace DebitoPedido
