/*
 * Converts between a package's cost and margin and a unit's price with pure functions that hold no
 * state. Divisions by a package size go through unidades, which keeps the divisor above zero.
 */
#include "main/products/PrecoEmbalagem.h"

#include "main/products/ValoresProduto.h"

namespace PrecoEmbalagem {

using ValoresProduto::divide;

Decimal unidades(const Decimal &unidEmbalagem)
{
    return unidEmbalagem.sign() > 0 ? unidEmbalagem : Decimal(1);
}

Decimal margemDaPorcentagem(const Decimal &custoEmbalagem, const Decimal &porcentagem)
{
    return divide(custoEmbalagem * porcentagem, Decimal(100));
}

Decimal precoUnidade(const Decimal &custoEmbalagem, const Decimal &margemEmbalagem, const Decimal &unidEmbalagem)
{
    return divide(custoEmbalagem + margemEmbalagem, unidades(unidEmbalagem));
}

// The inverse of precoUnidade: 15 a unit, 12 units and a cost of 100 give a margin of 80, and (100
// + 80) / 12 is 15 again.
Decimal margemEmbalagem(const Decimal &precoUnidade, const Decimal &custoEmbalagem, const Decimal &unidEmbalagem)
{
    return precoUnidade * unidades(unidEmbalagem) - custoEmbalagem;
}

Decimal porcentagem(const Decimal &margem, const Decimal &custoEmbalagem)
{
    if (custoEmbalagem.sign() == 0)
        return Decimal();
    return (margem * Decimal(100)).divided(custoEmbalagem, 4);
}

Decimal valorDesconto(const Decimal &precoUnidade, const Decimal &porcDesconto)
{
    return (precoUnidade * porcDesconto).divided(Decimal(100), 2);
}

Decimal unidadesRecebidas(const Decimal &qtde, const Decimal &unidadesDaLinha)
{
    return qtde * unidades(unidadesDaLinha);
}

// A line value of 24 for 12 units becomes 12 for an item packed by 6.
Decimal valorDaEmbalagem(const Decimal &valorDaLinha, const Decimal &unidadesDaLinha, const Decimal &unidEmbalagem)
{
    return divide(valorDaLinha * unidades(unidEmbalagem), unidades(unidadesDaLinha));
}

} // namespace PrecoEmbalagem
