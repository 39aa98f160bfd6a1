#include "main/comanda/Comanda.h"

#include "common/ComandaAberta.h"

#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/LmFMT.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QStringList>
#include <QTime>
#include <algorithm>

namespace Comanda {

namespace {

QString chave(const QString &idComanda) { return QString::number(qint64(idComanda.trimmed().toDouble())); }

// An amount as an SQL number literal.
QString literal(const Decimal &v) { return (v.sign() < 0 ? QString() : QStringLiteral(" ")) + v.toString(); }

QString moeda(const Decimal &v) { return platform::vb::formatNumber(v, QStringLiteral("#,###,###,##0.00")); }

// The discount down to what the order owes at the total given (an
// expression), less what was paid: no order owes below zero.
QString descontoAte(const QString &total)
{
    const QString resta = "((" + total + ") - Coalesce(TotalPago, 0))";
    return "TotalDesconto = Case When Coalesce(Cancelado, 'N') <> 'S' And Coalesce(TotalDesconto, 0) > " + resta +
           " Then MaxValue(0, " + resta + ") Else TotalDesconto End";
}

} // namespace

QString codigo(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Null");
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        throw platform::vb::Error(platform::vb::err::TypeMismatch, QStringLiteral("Tipo incompatível"));
    return QString::number(n);
}

// The same most as the stock's and the registries' prices and costs.
Decimal dinheiroMaximo() { return Grandezas::precoMaximo(); }

QString naComanda(const QString &numero)
{
    return numero.trimmed().isEmpty() ? QString() : "na Comanda " + numero.trimmed();
}

namespace {

// The domain of a column of the order's tables, named by the box, in the sale's words.
Grandezas::Dominio daVenda(const char *tabela, const char *coluna, const QString &campo)
{
    return Grandezas::daColuna(QLatin1String(tabela), QLatin1String(coluna), campo)->naVenda();
}

} // namespace

Grandezas::Dominio dominioTaxa()
{
    return daVenda("Comanda", "ValorFrete", QStringLiteral("a Taxa de Entrega"));
}

Grandezas::Dominio dominioDesconto(const Decimal &maximo)
{
    return daVenda("Comanda", "TotalDesconto", QStringLiteral("o Desconto"))
        .ate(maximo, QStringLiteral("o que a Comanda deve sem o serviço ainda não cobrado"));
}

Grandezas::Dominio dominioLinhaPagamento(int linha, const QString &forma)
{
    QString nome = "Valor da linha " + QString::number(linha) + " do pagamento";
    if (!forma.trimmed().isEmpty())
        nome += " (" + forma.trimmed() + ")";
    return daVenda("BaixaReceberPagDet", "ValorPagto", "o " + nome);
}

Grandezas::Dominio dominioServico()
{
    return daVenda("Comanda", "ValorGarcom", QStringLiteral("o Serviço"));
}

namespace {

// What is charged, up to what the order owes; 0,00 too.
Grandezas::Dominio cobradoAte(const Decimal &devido)
{
    return daVenda("BaixaReceber", "ValorCobrado", QStringLiteral("o Valor Recebido"))
        .ate(std::max(Decimal(), devido), QStringLiteral("o que a Comanda deve"));
}

} // namespace

Grandezas::Dominio dominioCobrado(const Decimal &devido)
{
    const Grandezas::Dominio d = cobradoAte(devido);
    return d.maximo() > Decimal() ? d.desde(Decimal::fromUnits(1, 2)) : d;
}

Grandezas::Dominio dominioPreco()
{
    return daVenda("ComandaMovimentoDia", "ValorUnitario", QStringLiteral("o Valor Unitário"));
}

Grandezas::Dominio dominioPrecoDetalhe()
{
    return daVenda("ComandaMovimentoDia", "ValorUnitario", QStringLiteral("o Valor Unitário do Detalhe"));
}

Grandezas::Dominio dominioSubTotal()
{
    return daVenda("ComandaMovimentoDia", "SubTotal", QStringLiteral("o Sub Total"));
}

Decimal quantidadeMaxima() { return Grandezas::quantidadeMaxima(); }

Grandezas::Dominio dominioQuantidade(const QString &caixa)
{
    // The sides of an area and the area are quantities sold as the line's
    // is: above 0 (the line's column also keeps the 0 of an uncharged detail
    // line, which no box types).
    return Grandezas::quantidade("a " + caixa).naVenda();
}

QString motivoValores(const Estado &e)
{
    if (e.cancelada)
        return QStringLiteral("está cancelada");
    if (e.fechada)
        return QStringLiteral("já está paga");
    return QString();
}

QString motivoCliente(const Estado &e)
{
    return e.cancelada ? QStringLiteral("está cancelada") : QString();
}

QString motivoTaxa(const Estado &e, const Decimal &taxa)
{
    const QString valores = motivoValores(e);
    if (!valores.isEmpty())
        return valores;
    if (const Grandezas::Dominio f = dominioTaxa(); !f.le(taxa))
        return "não aceita a taxa de R$ " + moeda(taxa) + ": " + f.regra();
    if (taxa < e.taxaEntrega && e.devido() - e.taxaEntrega + taxa < Decimal())
        return "já tem R$ " + moeda(e.pago) + " pagos e ficaria com débito abaixo de zero";
    return QString();
}

QString recusaValores(const Estado &e, const QString &numero)
{
    const QString motivo = motivoValores(e);
    if (motivo.isEmpty())
        return QString();
    return "A Comanda " + numero + " " + motivo +
           ": a taxa de entrega, o desconto e o serviço não são alterados. Nada foi gravado.";
}

QString recusaTaxa(const Estado &e, const QString &numero, const Decimal &taxa)
{
    if (const QString valores = recusaValores(e, numero); !valores.isEmpty())
        return valores;
    if (!dominioTaxa().le(taxa))
        return dominioTaxa().mensagem(naComanda(numero));
    const QString motivo = motivoTaxa(e, taxa);
    if (motivo.isEmpty())
        return QString();
    return "A taxa de entrega não foi alterada: a Comanda " + numero + " " + motivo + ". Nada foi gravado.";
}

Decimal descontoMaximo(const DebitoPedido::Debito &e, const std::optional<Decimal> &taxa)
{
    const Decimal fica = e.devido(e.servicoCobrado, Decimal()) - e.taxaEntrega + taxa.value_or(e.taxaEntrega);
    return std::max(Decimal(), fica);
}

QString mensagemDesconto(const QString &numero, const Decimal &maximo)
{
    return dominioDesconto(maximo).mensagem(naComanda(numero));
}

QString recusaDesconto(const Estado &e, const QString &numero, const Decimal &desconto,
                       const std::optional<Decimal> &taxa)
{
    if (const QString valores = recusaValores(e, numero); !valores.isEmpty())
        return valores;
    const Decimal maximo = descontoMaximo(e, taxa);
    if (!dominioDesconto(maximo).le(desconto))
        return mensagemDesconto(numero, maximo);
    return QString();
}

QString valores(const Estado &e, const QString &tabelaMovimento, const QString &idComanda, const QString &numero,
                const Valores &v)
{
    QString recusa = v.taxa ? recusaTaxa(e, numero, *v.taxa) : recusaValores(e, numero);
    if (recusa.isEmpty() && v.desconto)
        recusa = recusaDesconto(e, numero, *v.desconto, v.taxa);
    if (recusa.isEmpty() && v.servico && !dominioServico().le(*v.servico))
        recusa = dominioServico().mensagem(naComanda(numero));
    if (!recusa.isEmpty())
        throw Recusa(recusa);
    return sqlTotais(tabelaMovimento, idComanda, v);
}

QString sqlTotais(const QString &tabelaMovimento, const QString &idComanda, const Valores &v)
{
    // The total of the lines as stored when it is written, not as the screen
    // last read them: another register may have sold on the order since.
    const QString taxa = v.taxa ? literal(*v.taxa) : QStringLiteral("Coalesce(VALORFRETE, 0)");
    const QString total = DebitoPedido::sqlTotal(tabelaMovimento, idComanda, taxa);
    QString sql = "Update Comanda Set Total = " + total;
    if (!v.desconto)
        sql += ", " + descontoAte(total);
    // A quote becomes an order again; a cancelled order stays cancelled.
    sql += ", Cancelado = Case When Cancelado = 'S' Then 'S' Else 'N' End";
    if (v.taxa)
        sql += ", VALORFRETE = " + taxa;
    if (v.desconto)
        sql += ", TotalDesconto = " + literal(*v.desconto);
    if (v.servico)
        sql += ", VALORGARCOM = " + literal(*v.servico);
    if (v.pedidoDiario)
        sql += ", ComandaVendadia = 'S'";
    sql += ", ServAtualizado = 'N'";
    return sql + " Where idComanda = " + chave(idComanda);
}

QString sqlTotalDaVenda(const QString &tabelaMovimento, const QString &idComanda, const QString &taxaDaCriacao)
{
    const bool criado = !taxaDaCriacao.isEmpty();
    const QString taxa = criado ? taxaDaCriacao : QStringLiteral("Coalesce(VALORFRETE, 0)");
    return "Update Comanda Set Total = " + DebitoPedido::sqlTotal(tabelaMovimento, idComanda, taxa) +
           (criado ? ", VALORFRETE = " + taxa : QString()) + ", ServAtualizado = 'N' Where idComanda = " +
           chave(idComanda);
}

QString sqlCabecalho(const QString &tabelaMovimento, const QString &idComanda, const Cabecalho &c)
{
    QStringList sets;
    if (c.vendedor)
        sets << "idVendedor = " + codigo(*c.vendedor);
    if (c.cliente)
        sets << "IdCliente = " + codigo(*c.cliente);
    if (c.bloqueada)
        sets << QStringLiteral("Bloqueada = '") + (*c.bloqueada ? "S" : "N") + "'";
    if (c.taxa && !dominioTaxa().le(*c.taxa))
        throw Recusa(dominioTaxa().mensagem());
    if (c.taxa)
        sets << "VALORFRETE = " + literal(*c.taxa)
             << "Total = " + DebitoPedido::sqlTotal(tabelaMovimento, idComanda, literal(*c.taxa));
    if (c.motoBoy)
        sets << "idMotoBoy = " + codigo(*c.motoBoy);
    if (c.consumo)
        sets << "idConsumo = " + codigo(*c.consumo);
    if (c.comandaDia)
        sets << "ComandaDia = " + codigo(*c.comandaDia);
    if (sets.isEmpty())
        return QString();
    return "Update Comanda Set " + sets.join(", ") + " Where idComanda = " + chave(idComanda);
}

QString sqlGrupoVenda(const QString &idComanda, const QString &grupo)
{
    return "Update Comanda Set idGrupoVenda = " + codigo(grupo) + " Where idComanda = " + chave(idComanda);
}

QString sqlEnviaCaixa(const QString &idComanda, const QString &vendedor)
{
    return "Update Comanda Set idVendedor = " + codigo(vendedor) + ", Status = 'C' Where idComanda = " +
           chave(idComanda);
}

QString recusaEnvio(const Estado &e, const QString &numero)
{
    const QString motivo = e.cancelada ? QStringLiteral("está cancelada")
                           : e.fechada ? QStringLiteral("já está paga e fechada")
                                       : QString();
    if (motivo.isEmpty())
        return QString();
    return "A Comanda " + numero.trimmed() + " " + motivo + ": não é enviada ao caixa. Nada foi gravado.";
}

QString enviaCaixa(const Estado &e, const QString &idComanda, const QString &vendedor, const QString &numero)
{
    if (const QString recusa = recusaEnvio(e, numero); !recusa.isEmpty())
        throw Recusa(recusa);
    return sqlEnviaCaixa(idComanda, vendedor);
}

QString sqlMesa(const QString &idComanda, const QString &mesa)
{
    if (mesa.trimmed().isEmpty())
        return "Update Comanda Set idMesa = Null, FlTipo = 'S' Where idComanda = " + chave(idComanda);
    return "Update Comanda Set idMesa = " + codigo(mesa) + ", FlTipo = 'M', idCliente = Null Where idComanda = " +
           chave(idComanda);
}

QString sqlComandaFicha(const QString &idComanda, const QString &comandaFicha)
{
    return "Update Comanda Set ComandaFicha = " + LmFMT::ConverteSQL(comandaFicha, "FL") +
           " Where idComanda = " + chave(idComanda);
}

QString sqlZeraPagamentos(const QString &idComanda)
{
    return "Update Comanda Set TotalRecebido = 0, TotalPago = 0, TotalPagoCaixa = 0, Cancelado = 'S' "
           "Where idComanda = " +
           chave(idComanda);
}

QString sqlCancela(const QString &idComanda, const QString &codigo, const std::optional<QString> &comandaDiaAntes)
{
    QString sql = "Update Comanda Set Cancelado = " + LmFMT::ConverteSQL(codigo, "CH") + ", ComandaFicha = Null";
    if (comandaDiaAntes)
        sql += ", ComandaDia = Null, ComandaDiaAntes = " + LmFMT::ConverteSQL(*comandaDiaAntes, "FL");
    return sql + " Where idComanda = " + chave(idComanda);
}

namespace {
// No line of the payment names a type: the shop made none, or none was
// chosen; it is recorded with no line, as the payments before the types.
bool semTipos(const Pagamento &p)
{
    return std::none_of(p.linhas.begin(), p.linhas.end(), [](const Pagamento::Linha &l) { return l.tipo != 0; });
}
} // namespace

std::optional<size_t> linhaSemTipo(const Pagamento &p)
{
    if (p.cobrado.rounded(2) == Decimal() || semTipos(p))
        return std::nullopt;
    for (size_t i = 0; i < p.linhas.size(); ++i)
        if (p.linhas[i].tipo == 0 && p.linhas[i].quantia.rounded(2) != Decimal())
            return i;
    return std::nullopt;
}

QString recusaLinhaSemTipo(const Pagamento &p, size_t linha, const QString &numero)
{
    const QString n = QString::number(linha + 1);
    return "A linha " + n + " do pagamento tem R$ " + moeda(p.linhas[linha].quantia) + " e nenhum Tipo de Pagamento" +
           (numero.trimmed().isEmpty() ? QString() : " na Comanda " + numero.trimmed()) +
           ": escolha o Tipo de Pagamento da linha " + n + " ou apague o seu valor. Nada foi gravado.";
}

namespace {

// What the payment itself takes, whatever the order: each line and the
// amount charged in their ranges, and the lines, less the change, adding up
// to what is charged.
QString recusaLinhas(const QString &numero, const Pagamento &p)
{
    if (const std::optional<size_t> semTipo = linhaSemTipo(p))
        return recusaLinhaSemTipo(p, *semTipo, numero);
    Decimal soma;
    for (size_t i = 0; i < p.linhas.size(); ++i) {
        const Pagamento::Linha &l = p.linhas[i];
        const Grandezas::Dominio f = dominioLinhaPagamento(int(i) + 1, l.forma);
        if (!f.le(l.quantia))
            return f.mensagem(naComanda(numero));
        soma += l.quantia.rounded(2);
    }
    // A close that charges nothing (the goods-delivery receipt's) records
    // what was handed over; the box refuses 0,00 typed as a part.
    if (!cobradoAte(p.devido).le(p.cobrado))
        return dominioCobrado(p.devido).mensagem(naComanda(numero));
    if (p.troco < Decimal() || (soma - p.troco).rounded(2) != p.cobrado.rounded(2))
        return "Os pagamentos da Comanda " + numero + " somam R$ " + moeda(soma) + " com troco de R$ " +
               moeda(p.troco) + " e não fecham o Valor Recebido R$ " + moeda(p.cobrado) +
               ": confira os valores. Nada foi gravado.";
    return QString();
}

} // namespace

QString recusaPagamento(const DebitoPedido::Debito &e, const QString &numero, const Pagamento &p)
{
    if (const QString linhas = recusaLinhas(numero, p); !linhas.isEmpty())
        return linhas;
    const Decimal maximo = descontoMaximo(e);
    if (!dominioDesconto(maximo).le(p.desconto))
        return mensagemDesconto(numero, maximo);
    if (!dominioServico().le(p.valorGarcom))
        return dominioServico().mensagem(naComanda(numero));
    return QString();
}

std::vector<Pagamento::Linha> linhasGravadas(const Pagamento &p)
{
    if (const std::optional<size_t> semTipo = linhaSemTipo(p))
        throw Recusa(recusaLinhaSemTipo(p, *semTipo, QString()));
    std::vector<Pagamento::Linha> linhas;
    if (semTipos(p))
        return linhas;
    for (const Pagamento::Linha &l : p.linhas)
        if (l.tipo != 0)
            linhas.push_back({l.tipo, l.forma, l.quantia.rounded(2)});
    // The change comes off the last line chosen, and off the one before it
    // when that line is short of it.
    Decimal troco = p.troco.rounded(2);
    for (auto l = linhas.rbegin(); l != linhas.rend() && troco > Decimal(); ++l) {
        const Decimal tira = std::min(troco, std::max(Decimal(), l->quantia));
        l->quantia -= tira;
        troco -= tira;
    }
    std::erase_if(linhas, [](const Pagamento::Linha &l) { return l.quantia <= Decimal(); });
    // What the settlement and the cash row record is what their lines hold.
    Decimal soma;
    for (const Pagamento::Linha &l : linhas)
        soma += l.quantia;
    if (soma != p.cobrado.rounded(2))
        throw Recusa("Os pagamentos gravados somariam R$ " + moeda(soma) + " e o Valor Recebido é R$ " +
                     moeda(p.cobrado) + ": confira os Tipos de Pagamento e os valores. Nada foi gravado.");
    return linhas;
}

QString sqlPagamento(const QString &idComanda, const Pagamento &p)
{
    if (const QString recusa = recusaLinhas(QString::number(qint64(idComanda.trimmed().toDouble())), p);
        !recusa.isEmpty())
        throw Recusa(recusa);
    QString sql = "Update Comanda Set Status = " + LmFMT::ConverteSQL(p.status, "CH") +
                  ", DataVencimento = " + p.dataVencimento + ", ValorGarcom = " + literal(p.valorGarcom) +
                  ", FlTipo = " + p.flTipo + ", TotalRecebido = Coalesce(TotalRecebido, 0) + " + literal(p.recebido) +
                  ", TotalPago = Coalesce(TotalPago, 0) + " + literal(p.cobrado) +
                  ", TotalDesconto = " + literal(p.desconto);
    if (p.cliente > 0)
        sql += ", idCliente = " + QString::number(p.cliente);
    return sql + ", Caixa = " + QString::number(p.caixa) + ", HoraInicio = " + LmFMT::ConverteSQL(p.hora, "CH") +
           " Where idComanda = " + chave(idComanda);
}

QString sqlTotalPago(const QString &tabelaMovimento, const QString &idComanda, bool quitada)
{
    return "Update Comanda Set Total = " + DebitoPedido::sqlTotal(tabelaMovimento, idComanda) +
           (quitada ? ", ValorGarcom = " + DebitoPedido::sqlServicoDasBaixas(idComanda) : QString()) +
           " Where idComanda = " + chave(idComanda);
}

QString sqlLiberaNumeros(const QString &idComanda, bool liberaFicha)
{
    return QStringLiteral("Update Comanda Set ComandaDia = Null") +
           (liberaFicha ? QStringLiteral(", ComandaFicha = Null") : QString()) + " Where idComanda = " +
           chave(idComanda);
}

QString sqlValorGarcom(const QString &idComanda, const Decimal &valorGarcom)
{
    return "Update Comanda Set VALORGARCOM = " + literal(valorGarcom) + " Where idComanda = " + chave(idComanda);
}

QString sqlReversao(const QString &tabelaMovimento, const QString &idComanda, const Reversao &r)
{
    QString sql = QStringLiteral("Update Comanda Set");
    if (r.devolvido > Decimal())
        sql += " TotalRecebido = Coalesce(TotalRecebido, 0) - " + literal(r.devolvido) +
               ", TotalPago = Coalesce(TotalPago, 0) - " + literal(r.devolvido) + ",";
    if (r.desconto)
        sql += " TotalDesconto = " + literal(*r.desconto) + ",";
    if (r.valorGarcom)
        sql += " VALORGARCOM = " + literal(*r.valorGarcom) + ",";
    // An order with payments that owes nothing once the line is out is paid and closed.
    if (r.fecha)
        sql += " Status = 'F',";
    // The checkout's copy is marked out of date with the total, as every write of the total does.
    return sql + " Total = " + DebitoPedido::sqlTotal(tabelaMovimento, idComanda) +
           ", ServAtualizado = 'N' Where idComanda = " + chave(idComanda);
}

QString sqlApaga(const QString &idComanda) { return "Delete From Comanda Where idComanda = " + chave(idComanda); }

QString sqlPrevisao(const QString &idComanda, const std::array<Previsao, 4> &linhas)
{
    QStringList atribuicoes;
    for (int k = 1; k <= 4; ++k) {
        const Previsao &p = linhas[size_t(k - 1)];
        const QString n = QString::number(k);
        if (const Grandezas::Dominio f = dominioLinhaPagamento(k, QString()); !f.le(p.quantia))
            throw Recusa(f.mensagem());
        if (p.quantia > Decimal())
            atribuicoes << " FormaPrev" + n + " = " + QString::number(p.tipo) + ", FormaPrev" + n +
                               "Valor = " + literal(p.quantia);
        else
            atribuicoes << " FormaPrev" + n + " = Null, FormaPrev" + n + "Valor = Null";
    }
    return "Update Comanda Set" + atribuicoes.join(',') + " Where idComanda = " + chave(idComanda);
}

QString sqlCria(const Criacao &c, const QString &abertura, const QString &hora)
{
    const bool naMesa = !c.mesa.trimmed().isEmpty();
    const QString tipo = naMesa                           ? QStringLiteral("M")
                         : !c.cliente.trimmed().isEmpty() ? QStringLiteral("C")
                                                          : QStringLiteral("S");
    // An order opened on a table is an open order of that table, whatever
    // mode the screen was left in: the tables map and "Transferir" find the
    // table taken by it.
    const QString status = c.noTerminal || naMesa ? QStringLiteral("P") : QStringLiteral("T");
    // No lines yet: the command that creates it writes its total from them.
    return "Select * From PRCRIAPEDIDO ( '" + abertura + "','" + hora + "'," +
           LmFMT::ConverteSQL(c.dataMovimento, "DT") + "," + LmFMT::ConverteSQL(status, "CH") + ",0," +
           LmFMT::ConverteSQL(tipo, "CH") + "," + LmFMT::ConverteSQL(c.servico, "CH") + "," + codigo(c.grupoVenda) +
           "," + codigo(c.cliente) + ",Null," + codigo(c.mesa) + "," +
           QString::number(platform::vb::CLng(platform::vb::Variant(c.vendedor))) + "," + QString::number(c.caixa) +
           ",'N','S'," + LmFMT::ConverteSQL(c.usuario, "CH") + ",'A','N')";
}

QString sqlAberta(const QString &alias)
{
    return ComandaAberta::condicao(alias);
}

QString sqlAbertaNaMesa(const QString &mesa, const QString &alias)
{
    const QString a = alias.trimmed().isEmpty() ? QString() : alias.trimmed() + ".";
    return a + "idMesa = " + codigo(mesa) + " And " + sqlAberta(alias);
}

QString sqlAbertaNaFicha(const QString &ficha, const QString &alias)
{
    const QString a = alias.trimmed().isEmpty() ? QString() : alias.trimmed() + ".";
    return a + "ComandaFicha = " + codigo(ficha) + " And " + sqlAberta(alias);
}

namespace {

// Another register holding the same row: it opened (or is opening) an order
// on the table or card and committed it while this one waited.
bool outroAbriu(const std::exception &e)
{
    const auto *db = dynamic_cast<const platform::data::DbError *>(&e);
    if (!db)
        return false;
    namespace engine = platform::data::engine;
    for (const qint32 codigo : {engine::update_conflict, engine::deadlock, engine::lock_conflict,
                                engine::unique_key_violation, engine::no_dup})
        if (db->hasEngineCode(codigo))
            return true;
    return false;
}

// A table ('M') or a card ('F') that holds an open order, in the cashier's
// words (pedido: its daily number, when known).
QString recusaAberta(const QString &tipo, const QString &numero, const QString &pedido)
{
    const bool mesa = tipo == "M";
    return (mesa ? "A Mesa " + numero + " já tem uma Comanda aberta" : "A Comanda " + numero + " já está aberta") +
           (pedido.trimmed().isEmpty() ? QString() : " (Pedido " + pedido.trimmed() + ")") +
           ": nenhuma Comanda nova foi aberta e o item não foi gravado. " +
           (mesa ? "Escolha a Mesa " + numero + " no mapa de mesas para lançar nela."
                 : "Digite a Comanda " + numero + " de novo para lançar nela.") +
           " Nada foi gravado.";
}

// One open order per table and per card: the row of TravaComanda that stands
// for it is held (made on its first use) before the open order is looked
// for, so that a second register opening on it waits for the first, and
// then finds its order.
// donas: orders that may stand on it already (an order moved or joined);
// recusa: the refusal in the cashier's words, given the number of the order
// found there.
void confereLivre(platform::data::Connection &cn, const QString &tipo, const QString &numero,
                  const std::function<void(const QString &)> &antes, const QStringList &donas = {},
                  const std::function<QString(const QString &)> &recusa = {})
{
    const auto recusada = [&](const QString &pedido) {
        return Recusa(recusa ? recusa(pedido) : recusaAberta(tipo, numero, pedido));
    };
    const QString trava = "Update Or Insert Into TravaComanda (Tipo, Numero) Values ('" + tipo + "', " + numero +
                          ") Matching (Tipo, Numero)";
    if (antes)
        antes(trava);
    try {
        cn.Execute(trava);
    } catch (const std::exception &e) {
        if (outroAbriu(e))
            throw recusada(QString());
        throw;
    }
    // An open order with the table's number is on it, whatever its kind (a
    // transfer puts a card's order on a table), as the tables map finds it.
    QString outra = "Select First 1 ComandaDia From Comanda Where " +
                    (tipo == "M" ? sqlAbertaNaMesa(numero) : sqlAbertaNaFicha(numero));
    for (const QString &dona : donas)
        outra += " And idComanda <> " + chave(dona);
    // The engine now and then answers no row for a row another register is
    // rewriting: an empty answer is asked once more.
    for (int vez = 0; vez < 2; ++vez) {
        if (antes)
            antes(outra);
        platform::data::Recordset rs(cn, outra);
        if (!rs.EOF_())
            throw recusada(rs("ComandaDia").text());
    }
}

} // namespace

void confereMesaLivre(platform::data::Connection &cn, const QString &mesa, const QStringList &donas,
                      const DebitoPedido::Observador &antes)
{
    const QString numero = codigo(mesa);
    confereLivre(cn, QStringLiteral("M"), numero, antes, donas, [&numero](const QString &pedido) {
        return "A Mesa " + numero + " já tem uma Comanda aberta" +
               (pedido.trimmed().isEmpty() ? QString() : " (Pedido " + pedido.trimmed() + ")") +
               ": a Comanda não foi mudada para ela e continua onde estava. Escolha a Mesa " + numero +
               " no mapa de mesas para lançar nela. Nada foi gravado.";
    });
}

void confereFichaLivre(platform::data::Connection &cn, const QString &ficha, const QStringList &donas,
                       const DebitoPedido::Observador &antes)
{
    const QString numero = codigo(ficha);
    confereLivre(cn, QStringLiteral("F"), numero, antes, donas, [&numero](const QString &pedido) {
        return "A Comanda " + numero + " já está aberta" +
               (pedido.trimmed().isEmpty() ? QString() : " (Pedido " + pedido.trimmed() + ")") +
               ": a Comanda não foi mudada para ela e continua onde estava. Transfira de novo para juntar as duas. "
               "Nada foi gravado.";
    });
}

Criada cria(platform::data::Connection &cn, const Criacao &c, bool totais, const DebitoPedido::Observador &antes)
{
    // The fee typed for the new order is an amount of its range, as every
    // fee the order takes: one outside creates nothing.
    if (!dominioTaxa().le(c.taxa))
        throw Recusa(dominioTaxa().mensagem());
    const auto le = [&](const QString &sql) {
        if (antes)
            antes(sql);
        return platform::data::Recordset(cn, sql);
    };
    const auto grava = [&](const QString &sql) {
        if (antes)
            antes(sql);
        cn.Execute(sql);
    };
    // The table first, then the card: every register holds them in that order.
    if (!c.mesa.trimmed().isEmpty())
        confereLivre(cn, QStringLiteral("M"), codigo(c.mesa), antes);
    if (!c.ficha.trimmed().isEmpty())
        confereLivre(cn, QStringLiteral("F"), codigo(c.ficha), antes);
    QString abertura;
    {
        platform::data::Recordset geral =
            le("Select DataAbertura From Geral Where Caixa = " + QString::number(c.caixa));
        if (geral.EOF_())
            throw platform::vb::Error(3021, QStringLiteral("Nenhum registro de Geral para este caixa"));
        abertura = platform::vb::Format(geral("DataAbertura"), gFormatoDataHora);
    }
    Criada r;
    {
        platform::data::Recordset rs = le(sqlCria(c, abertura, QTime::currentTime().toString("HH:mm:ss")));
        if (!rs.EOF_() && !rs.value(0).isNull())
            r.idComanda = QString::number(rs.value(0).toLong());
    }
    // A procedure that answers no key created nothing a command may use.
    if (r.idComanda.isEmpty() || r.idComanda == "0")
        throw platform::vb::Error(3021, QStringLiteral("O pedido não foi criado"));
    if (!c.ficha.trimmed().isEmpty())
        grava(sqlComandaFicha(r.idComanda, c.ficha));
    {
        platform::data::Recordset rs = le("select ComandaDia From Comanda Where idComanda = " + r.idComanda);
        if (!rs.EOF_())
            r.comandaDia = rs("ComandaDia").text();
    }
    // A new order takes only what was typed for it: the fee of its delivery.
    // Its discount and service are given in the panel, by their own commands.
    if (totais && (c.taxa > Decimal() || c.pedidoDiario)) {
        Valores v;
        v.taxa = c.taxa;
        v.pedidoDiario = c.pedidoDiario;
        grava(sqlTotais(QStringLiteral("ComandaMovimentoDia"), r.idComanda, v));
    }
    return r;
}

namespace {

QString recusaJuncao(const Grandezas::Dominio &f, const Decimal &soma)
{
    return "As Comandas não foram juntadas: juntas, " + f.campo() + " seria de R$ " + moeda(soma) + ", e " + f.regra() +
           ". Nada foi gravado.";
}

} // namespace

void junta(platform::data::Connection &cn, const QString &tabelaDestino, const QString &origem, const QString &destino,
           const QString &atribuicao, bool pedidoDiario)
{
    const QString de = chave(origem);
    const QString para = chave(destino);
    // The fee the two make together is the joined order's: in its range, as
    // every fee the order takes, refused before anything is written.
    {
        platform::data::Recordset rs(cn, "Select Coalesce(D.VALORFRETE, 0) + Coalesce(O.VALORFRETE, 0) From Comanda D, "
                                         "Comanda O Where D.idComanda = " +
                                             para + " And O.idComanda = " + de);
        if (const Decimal taxa = rs.EOF_() ? Decimal() : rs.value(0).toDecimal(); !dominioTaxa().le(taxa))
            throw Recusa(recusaJuncao(dominioTaxa(), taxa));
    }
    cn.Execute("Update BaixaReceber Set idComanda = " + para + " Where idComanda = " + de);
    const auto soma = [&](const QString &coluna) {
        return "Coalesce(" + coluna + ", 0) + (Select Coalesce(O." + coluna +
               ", 0) From Comanda O Where O.idComanda = " + de + ")";
    };
    cn.Execute("Update Comanda Set TotalPago = " + soma(QStringLiteral("TotalPago")) + ", TotalRecebido = " +
               soma(QStringLiteral("TotalRecebido")) + ", VALORFRETE = " + soma(QStringLiteral("VALORFRETE")) +
               ", TotalDesconto = " + soma(QStringLiteral("TotalDesconto")) +
               (atribuicao.trimmed().isEmpty() ? QString() : ", " + atribuicao.trimmed()) +
               " Where idComanda = " + para);
    // The discount they make together is the joined order's: in its range,
    // up to what the joined order owes.
    const Estado junto = DebitoPedido::LeEstado(cn, tabelaDestino, para);
    if (const Grandezas::Dominio f = dominioDesconto(descontoMaximo(junto)); !f.le(junto.desconto))
        throw Recusa(recusaJuncao(f, junto.desconto));
    // The total by the one formula, from the lines and settlements it now holds.
    Valores v;
    v.pedidoDiario = pedidoDiario;
    cn.Execute(sqlTotais(tabelaDestino, para, v));
    cn.Execute(sqlApaga(de));
}

QString sqlMuda(const QString &idComanda, const QString &atribuicao)
{
    return "Update Comanda Set " + atribuicao.trimmed() + " Where idComanda = " + chave(idComanda);
}

QString sqlLiberaMesa(qint32 mesa)
{
    return "Update Comanda Set idMesa = Null, FlTipo = 'S' Where FlTipo = 'M' And " +
           sqlAbertaNaMesa(QString::number(mesa));
}

Resposta executa(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
                 const Estado *vista, const std::function<QString(const Estado &)> &comando)
{
    Resposta r;
    r.conferencia = DebitoPedido::Confere(cn, tabelaMovimento, idComanda, vista);
    if (!r.conferencia.comoNaTela())
        return r;
    QString sql;
    try {
        sql = comando(r.conferencia.agora);
    } catch (const Recusa &recusa) {
        r.recusa = recusa.texto;
        return r;
    }
    if (!sql.isEmpty())
        cn.Execute(sql);
    r.agora = DebitoPedido::LeEstado(cn, tabelaMovimento, idComanda);
    return r;
}

} // namespace Comanda
