/*
 * Turns box texts into exact decimals and back, using the regional decimal symbol in both
 * directions.
 */
#include "main/products/ValoresProduto.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"

#include <algorithm>
#include <cmath>

using platform::vb::Decimal;
namespace vb = platform::vb;

namespace ValoresProduto {

Decimal numero(const QString &texto)
{
    const QString t = texto.trimmed();
    Decimal valor;
    if (t.isEmpty() || !vb::parseRegionalNumber(t, valor))
        return Decimal();
    return valor;
}

QString textoSimples(const Decimal &valor)
{
    QString t = valor.toString();
    t.replace('.', vb::Regional::decimalSymbol());
    return t;
}

QString formata(const QString &texto, const QString &mascara)
{
    const QString t = texto.trimmed();
    Decimal valor;
    if (mascara.isEmpty() || t.isEmpty() || !vb::parseRegionalNumber(t, valor))
        return texto;
    return vb::formatNumber(valor, mascara);
}

// The double only estimates the size of the result; the division itself is exact decimal. For 1000
// / 3 the estimate has 3 integer digits, which leaves 12 decimals. b must not be zero:
// PrecoEmbalagem passes 100 or a count from unidades.
Decimal divide(const Decimal &a, const Decimal &b)
{
    const double estimativa = std::fabs(a.toDouble() / b.toDouble());
    const int inteiros = estimativa < 1 ? 0 : int(std::floor(std::log10(estimativa))) + 1;
    return a.divided(b, std::clamp(15 - inteiros, 0, 15));
}

} // namespace ValoresProduto
