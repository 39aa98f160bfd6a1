#include "main/terminal/MovimentoEstoque.h"

#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"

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
    const auto executa = [&](const QString &sql) {
        if (antes)
            antes(sql);
        cn.Execute(sql);
    };
    const qint64 codigo = qint64(numero(m.idItemProduto));
    const double q = numero(m.quantidade);
    const double anterior = numero(m.quantidadeAnte.trimmed().isEmpty() ? QStringLiteral("0") : m.quantidadeAnte);
    const bool venda = m.estadoItem == "N";
    const bool devolve = m.tipo.mid(1, 1) == "B";
    const QString item = QString::number(codigo);

    QString novo;
    if (venda)
        novo = "Coalesce(EstoqueAtual,0) - " + fl(q);
    else if (devolve)
        novo = "Coalesce(EstoqueAtual,0) + " + fl(anterior);
    else
        novo = "(Coalesce(EstoqueAtual,0) + " + fl(anterior) + ") - " + fl(q);
    executa("Update ProdutoEstoque Set EstoqueAtual = " + novo + " Where idItemProduto = " + item);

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
        executa("Update ProdutoEstoque Set EstoqueAtual = Coalesce(EstoqueAtual,0)" + conta +
                   " Where idItemProduto = " + QString::number(insumos("idItemInsumo").toLong()));
    }
}

} // namespace MovimentoEstoque
