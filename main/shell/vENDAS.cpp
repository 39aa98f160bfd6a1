/*
 * Pairs stock items with suppliers in ProdutoFornecedor. It walks the table of the other side and,
 * for each row, works out the next key and inserts one link.
 */
#include "main/shell/vENDAS.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "common/Grandezas.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

using platform::vb::Decimal;

namespace vENDAS {

// Any tipo other than "P" takes the supplier's branch. The id is put into the rows as given,
// without looking it up.
bool AssociaFornecedorProduto(qint64 id, const QString &tipo)
{
    // Every run links each pair again: nothing checks the links that exist.
    data::Recordset rs(gConexao, tipo == "P"
                                     ? QStringLiteral("Select idFornecedor as idCodigo From Fornecedor ")
                                     : QStringLiteral("Select idItemProduto as idCodigo  From ProdutoEstoque  "));
    for (; !rs.EOF_(); rs.MoveNext()) {
        data::Recordset maximo(gConexao, " Select Max(IdItemForn) as ProximoID From  ProdutoFornecedor ");
        // Asked again for each row, as the insert before has raised the maximum: 41 gives 42. Max
        // over an empty table is NULL, which gives 1.
        const qint64 chave = maximo("ProximoID").isNull() ? 1 : maximo("ProximoID").toLong() + 1;
        maximo.Close();
        const qint64 codigo = rs("idCodigo").toLong();
        // With id 7 and a row of code 3, "P" links supplier 3 to item 7, and "F" links supplier 7
        // to item 3.
        const qint64 fornecedor = tipo == "P" ? codigo : id;
        const qint64 item = tipo == "P" ? id : codigo;
        // A new link has no price and no lot yet.
        gConexao.Execute(QStringLiteral("       Insert into ProdutoFornecedor ( ") + "         IdItemForn,    " +
                         "         IdFornecedor,  " + "         IdItemProduto, " + "         ValorUnitario, " +
                         "         LoteMinimo,    " + "         ValorLote )   Values (" + QString::number(chave) + "," +
                         QString::number(fornecedor) + "," + QString::number(item) + "," +
                         Grandezas::literais(QStringLiteral("ProdutoFornecedor"),
                                             {{QStringLiteral("ValorUnitario"), Decimal(), QString()},
                                              {QStringLiteral("LoteMinimo"), Decimal(), QString()},
                                              {QStringLiteral("ValorLote"), Decimal(), QString()}})
                             .join(',') +
                         ")");
    }
    // Also the result when the other table is empty and nothing was linked.
    return true;
}

} // namespace vENDAS
