#pragma once
// Money of the payment panel: the amounts live as formatted texts in the
// panel's controls and are read back as exact decimals, so sums, differences
// and "exactly 0" never pick up binary noise. Rounding happens only where a
// value is shown or stored (two decimals, half away from zero, as Format).
#include "platform/vb/Convert.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Format.h"

#include <QString>

namespace dinheiro {

using platform::vb::Decimal;

// A typed amount under the regional settings; 0 for a blank text; run-time
// error 13 for a text that is no number.
inline Decimal valor(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return Decimal();
    return platform::vb::CDec(platform::vb::Variant(texto));
}

// The panel's money mask.
inline QString moeda(const Decimal &v)
{
    return platform::vb::formatNumber(v, QStringLiteral("#,###,###,##0.00"));
}

// The amount as shown: two decimals, half away from zero.
inline Decimal mostrado(const Decimal &v) { return v.rounded(2); }

// An amount as an SQL number literal: "." decimal point, a leading blank when
// not negative; Null for a blank text.
inline QString literal(const Decimal &v)
{
    return (v.sign() < 0 ? QString() : QStringLiteral(" ")) + v.toString();
}
inline QString literal(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QStringLiteral("Null");
    return literal(valor(texto));
}

} // namespace dinheiro
