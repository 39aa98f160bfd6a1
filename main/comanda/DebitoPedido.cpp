#include "main/comanda/DebitoPedido.h"

#include "common/LmFMT.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace DebitoPedido {

namespace {

QString chave(const QString &idComanda)
{
    return QString::number(qint64(idComanda.trimmed().toDouble()));
}

} // namespace

Decimal Debito::servico(const Decimal &porcentagem) const
{
    return (porcentagem * total()).divided(Decimal(100), 2);
}

QString sqlTotal(const QString &tabelaMovimento, const QString &idComanda, const QString &taxaEntrega)
{
    return "(Select Coalesce(Sum(SubTotal),0) From " + tabelaMovimento +
           " Where idComanda = " + LmFMT::ConverteSQL(idComanda, "FL") +
           "  AND  Normal ='N'  AND ( extorno ='N' or extorno is null )) + " + taxaEntrega;
}

QString sqlTotal(const QString &tabelaMovimento, const QString &idComanda, double taxaEntrega)
{
    return sqlTotal(tabelaMovimento, idComanda, LmFMT::ConverteSQL(platform::vb::Variant(taxaEntrega), "FL"));
}

// The order's row is read again when a read finds none: one read can miss a row
// another register is rewriting, and a missing row means the order was merged.
Debito Le(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
          const Decimal &taxaEntrega)
{
    Debito d;
    d.taxaEntrega = taxaEntrega;
    if (idComanda.trimmed().isEmpty())
        return d;
    platform::data::Recordset rs(cn,
                                 "Select Coalesce(TotalPago, 0) as Pago, " +
                                     sqlTotal(tabelaMovimento, chave(idComanda), QStringLiteral("0")) +
                                     " as Itens From Comanda Where idComanda = " + chave(idComanda),
                                 {}, platform::data::Reading::EmptyReadAgain);
    if (rs.EOF_())
        return d;
    d.existe = true;
    d.pago = rs("Pago").toDecimal().rounded(2);
    d.itens = rs("Itens").toDecimal().rounded(2);
    return d;
}

Estado LeEstado(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda)
{
    Estado e;
    if (idComanda.trimmed().isEmpty())
        return e;
    // The row and its lines in one read: the screen asks it around each of its
    // writes.
    platform::data::Recordset rs(cn,
                                 "Select C.Status, C.Cancelado, Coalesce(C.TotalPago, 0) as Pago, M.idItemComanda, "
                                 "M.idItemProduto, M.Quantidade, M.SubTotal, M.Extorno, M.idLink From Comanda C "
                                 "Left Join " +
                                     tabelaMovimento + " M On M.idComanda = C.idComanda Where C.idComanda = " +
                                     chave(idComanda) + " Order By M.idItemComanda",
                                 {}, platform::data::Reading::EmptyReadAgain);
    if (rs.EOF_())
        return e;
    e.existe = true;
    e.fechada = rs("Status").text().trimmed() == "F";
    e.cancelada = rs("Cancelado").text().trimmed() == "S";
    e.pago = rs("Pago").toDecimal().rounded(2);
    for (; !rs.EOF_(); rs.MoveNext())
        if (!rs("idItemComanda").isNull())
            e.linhas += rs("idItemComanda").text() + ":" + rs("idItemProduto").text() + ":" + rs("Quantidade").text() +
                        ":" + rs("SubTotal").text() + ":" + (rs("Extorno").text() == "S" ? "S" : "N") + ":" +
                        rs("idLink").text() + ";";
    return e;
}

Estado Segura(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda)
{
    if (idComanda.trimmed().isEmpty())
        return Estado();
    // The first statement of the command: run again on a row another register
    // has just committed, it still only takes the row.
    cn.Execute("Update Comanda Set Status = Status Where idComanda = " + chave(idComanda));
    return LeEstado(cn, tabelaMovimento, idComanda);
}

} // namespace DebitoPedido
