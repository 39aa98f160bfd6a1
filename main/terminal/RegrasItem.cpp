/*
 * Stateless rules: each result depends on the arguments alone, so calls need no order.
 */
#include "main/terminal/RegrasItem.h"

#include <cmath>

namespace RegrasItem {

QString ChavePromocao(const QTime &agora)
{
    const QString hora = agora.toString("HH:mm:ss");
    // Morning hours get the later date so a span across midnight still ascends: 22:00 on the 20th
    // comes before 02:00 on the 21st.
    return (agora.hour() < 12 ? QStringLiteral("01/21/2000 ") : QStringLiteral("01/20/2000 ")) + hora;
}

QString TagQuantidade(const QString &medidaFracao, const QString &idUnidade)
{
    if (medidaFracao != "S")
        return QStringLiteral("C(I+12)\"");
    if (idUnidade == "11" || idUnidade == "12" || idUnidade == "13")
        return QStringLiteral(" C(NU018#########0.00)");
    return QStringLiteral(" C(NU018#########0.000)");
}

Limite VerificaLimite(double total, double subTotal, double limite, double liberado)
{
    // Each amount is rounded before adding, so 0.10 + 0.20 equals a limit of 0.30 exactly, which
    // doubles would miss.
    const auto centavos = [](double v) { return std::llround(v * 100); };
    const long long t = centavos(total) + centavos(subTotal);
    const long long l = centavos(limite);
    // With limit 100 and released 150, 120 is accepted without locking and 150.01 is refused.
    if (t > l)
        return t > centavos(liberado) ? Limite::Recusa : Limite::Aceita;
    if (t == l)
        return Limite::Bloqueia;
    return Limite::Aceita;
}

} // namespace RegrasItem
