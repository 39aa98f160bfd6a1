#pragma once
// The small sales data of the terminal tests: a seller, two items (the second a
// sub-product of the first), a register.
#include "main/comanda/Comanda.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QDateTime>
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
    // Register 1's period, whose opening a new order takes.
    cn.Execute("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, '12/13/2026', "
               "'12/13/2026 08:00:00')");
}

// A shop whose register 1 sells through the screen: the owner, a seller, the
// register's period, CAFE (789, 2,50, with PO as its sub-product) and PO
// (790, 10,00).
inline void preparaLoja(platform::data::Connection &cn)
{
    for (const char *sql : {
             "Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')",
             "Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')",
             "Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, current_date, current_timestamp)",
             "Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'G')",
             "Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (1, 'UN', 'N', 'N')",
             "Insert Into Produto (idProduto, Descricao) Values (1, 'CAFE')",
             "Insert Into Produto (idProduto, Descricao) Values (2, 'PO')",
             "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
             "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (1, 1, '789', 2.5, 1, 100, 1, 1, '1', "
             "'N', 'N')",
             "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
             "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (2, 2, '790', 10, 5, 50, 1, 1, '1', "
             "'N', 'N')",
             "Insert Into Insumo (idInsumo, idItemProduto, idItemInsumo, Quantidade) Values (1, 1, 2, 0.2)",
         })
        cn.Execute(sql);
}

// The shop of registers 1 to `registros` selling at the counter: preparaLoja's
// items with `estoque` of each in stock, a period of each register, receipts
// printed, and cash as the payment.
inline void preparaBalcao(platform::data::Connection &cn, int registros, double estoque)
{
    preparaLoja(cn);
    for (int r = 2; r <= registros; ++r)
        cn.Execute(QString("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (%1, %1, current_date, "
                           "current_timestamp)")
                       .arg(r));
    cn.Execute("Update ProdutoEstoque Set EstoqueAtual = ?", {estoque});
    cn.Execute("Update CliDono Set ImprimeRecibo = 'S'");
    cn.Execute("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, NaoFechaVenda) Values (903, "
               "'DINHEIRO', 'S', 'N') Matching (TipoPagamento)");
}

// A new order of register 1 as its screen gives it to the order object: seller 1,
// a sale of the terminal, with the service flag.
inline Comanda::Criacao criacao()
{
    Comanda::Criacao c;
    c.vendedor = QStringLiteral("1");
    c.caixa = 1;
    c.usuario = QStringLiteral("-1");
    c.noTerminal = true;
    c.servico = QStringLiteral("S");
    c.dataMovimento = QDateTime(QDate(2026, 12, 13), QTime(0, 0));
    return c;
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
