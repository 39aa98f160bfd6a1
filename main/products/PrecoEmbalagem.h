#pragma once
// The one rule for an item sold by the unit and bought by the package
// (UnidEmbalagem units to a package): its cost and margin values are the
// package's, its sale and wholesale prices the unit's, and its stock counts
// units. The product screen, the exit note and the posting of an entry note
// all price an item through these routines.
#include "platform/vb/Decimal.h"

namespace PrecoEmbalagem {

using platform::vb::Decimal;

// Units per package as the prices use them: none, zero or less count one.
Decimal unidades(const Decimal &unidEmbalagem);

// The package's margin at a percentage of its cost.
Decimal margemDaPorcentagem(const Decimal &custoEmbalagem, const Decimal &porcentagem);

// The unit's price: its share of the package's cost and margin.
Decimal precoUnidade(const Decimal &custoEmbalagem, const Decimal &margemEmbalagem, const Decimal &unidEmbalagem);

// The package's margin that a unit price gives: the price of every unit of
// the package less the package's cost.
Decimal margemEmbalagem(const Decimal &precoUnidade, const Decimal &custoEmbalagem, const Decimal &unidEmbalagem);

// The margin as a percentage of the package's cost, to the four decimals the
// item keeps; 0 without a cost.
Decimal porcentagem(const Decimal &margem, const Decimal &custoEmbalagem);

// The discount on a unit price, to the cent, as the item and the note line keep it.
Decimal valorDesconto(const Decimal &precoUnidade, const Decimal &porcDesconto);

// A line of an entry note counts units, or packages when it says how many
// units each of its counts holds (its UnidEmbalagem; none or zero: units).
// What it gives the item: the units received, and its own cost (or tax) of
// one count turned into the package's.
Decimal unidadesRecebidas(const Decimal &qtde, const Decimal &unidadesDaLinha);
Decimal valorDaEmbalagem(const Decimal &valorDaLinha, const Decimal &unidadesDaLinha, const Decimal &unidEmbalagem);

} // namespace PrecoEmbalagem
