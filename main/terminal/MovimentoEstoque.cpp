#include "main/terminal/MovimentoEstoque.h"

#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"

#include <map>

using platform::data::Recordset;
namespace vb = platform::vb;

namespace MovimentoEstoque {

namespace {

// The number a typed quantity reads as; error 13 for a text that is none.
double numero(const QString &texto)
{
    return LmMisc::RetornaValor(texto);
}

QString fl(double valor) { return LmFMT::ConverteSQL(vb::Variant(valor), "FL"); }

} // namespace

void Movimenta(platform::data::Connection &cn, const Movimento &m, const std::function<void(const QString &)> &antes)
{
    const qint64 codigo = qint64(numero(m.idItemProduto));
    const double q = numero(m.quantidade);
    const double anterior = numero(m.quantidadeAnte.trimmed().isEmpty() ? QStringLiteral("0") : m.quantidadeAnte);
    const bool venda = m.estadoItem == "N";
    const bool devolve = m.tipo.mid(1, 1) == "B";
    const QString item = QString::number(codigo);

    // What each row gets, by its key: the item's row and its sub-products'.
    std::map<qint64, QString> contas;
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

    // The rows in the order of their keys, whoever moves them: two lines moving
    // the same rows at once take them in the same order, so neither holds a
    // row the other waits for while it waits for one the other holds. Each
    // update adds to the row as it stands: one that meets another terminal's
    // move committed meanwhile runs again on it.
    for (const auto &[chave, conta] : contas) {
        const QString sql = "Update ProdutoEstoque Set EstoqueAtual = Coalesce(EstoqueAtual,0)" + conta +
                            " Where idItemProduto = " + QString::number(chave);
        if (antes)
            antes(sql);
        cn.ExecuteAccumulating(sql);
    }
}

} // namespace MovimentoEstoque
