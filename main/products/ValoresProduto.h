#pragma once
// The numbers of the product screens' boxes: read as the user typed them
// (regional symbols; a blank text, or one that is no number, reads 0) and
// written back through the box's display mask, on exact decimals.
#include "platform/vb/Decimal.h"

#include <QString>

namespace ValoresProduto {

platform::vb::Decimal numero(const QString &texto);
// The number as a box takes it before its mask: regional decimal symbol, no grouping.
QString textoSimples(const platform::vb::Decimal &valor);
// The number through a mask ("" or a text that is no number is left as it is).
QString formata(const QString &texto, const QString &mascara);
// a ÷ b kept to about 15 significant digits, as a computed number is written.
platform::vb::Decimal divide(const platform::vb::Decimal &a, const platform::vb::Decimal &b);

} // namespace ValoresProduto
