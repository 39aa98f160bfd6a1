/*
 * Reads an order's line total and its earlier payments in one query and hands them back with the
 * caller's delivery fee; the service charge is worked out from lines plus fee.
 */
#include "main/terminal/DebitoPedido.h"

#include "main/terminal/GravacaoLinha.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace DebitoPedido {

Decimal Debito::servico(const Decimal &porcentagem) const
{
    // Multiplied before dividing: 10 percent on 45.50 is 455 / 100 = 4.55.
    return (porcentagem * total()).divided(Decimal(100), 2);
}

Debito Le(platform::data::Connection &cn, const QString &tabelaMovimento, const QString &idComanda,
          const Decimal &taxaEntrega)
{
    Debito d;
    d.taxaEntrega = taxaEntrega;
    // The fee is already set, so a blank or unknown order still carries it.
    if (idComanda.trimmed().isEmpty())
        return d;
    platform::data::Recordset rs(cn, "Select Coalesce(TotalPago, 0) as Pago, " +
                                         GravacaoLinha::sqlTotalPedido(tabelaMovimento, idComanda, 0) +
                                         " as Itens From Comanda Where idComanda = " +
                                         QString::number(qint64(idComanda.trimmed().toDouble())));
    if (rs.EOF_())
        return d;
    d.pago = rs("Pago").toDecimal().rounded(2);
    d.itens = rs("Itens").toDecimal().rounded(2);
    return d;
}

} // namespace DebitoPedido
