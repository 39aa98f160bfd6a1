#pragma once
// The small sales data of the terminal tests: a seller, two items (the second a
// sub-product of the first), a register.
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QString>

namespace vendas {

inline void preparaItens(platform::data::Connection &cn)
{
    cn.Execute("Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')");
    cn.Execute("Insert Into Produto (idProduto, Descricao) Values (1, 'CAFE')");
    cn.Execute("Insert Into Produto (idProduto, Descricao) Values (2, 'PO DE CAFE')");
    cn.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual) "
               "Values (1, 1, '789', 2.50, 1.20, 100)");
    cn.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual) "
               "Values (2, 2, '790', 10, 5, 50)");
    cn.Execute("Insert Into Insumo (idInsumo, idItemProduto, idItemInsumo, Quantidade) Values (1, 1, 2, 0.2)");
}

// The order creation as the screen calls it for register 1.
inline QString sqlCriaPedido()
{
    return "Select * From PRCRIAPEDIDO ('12/13/2026 08:00:00', '08:15', '12/13/2026', 'P', 0, 'S', Null, Null, "
           "Null, Null, Null, 1, 1, 'N', 'S', '-1', 'A', 'N')";
}

inline double estoque(platform::data::Connection &cn, int item)
{
    platform::data::Recordset rs(cn, "Select EstoqueAtual From ProdutoEstoque Where idItemProduto = " +
                                         QString::number(item));
    return rs("EstoqueAtual").isNull() ? -99999 : rs("EstoqueAtual").toDouble();
}

inline qint64 conta(platform::data::Connection &cn, const QString &tabela)
{
    return platform::data::Recordset(cn, "Select Count(*) From " + tabela).value(0).toLong();
}

} // namespace vendas
