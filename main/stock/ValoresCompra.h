#pragma once
// Quantities and money of the purchase order: shown as regional texts in the
// window's boxes and read back as exact decimals, so a subtotal or a total
// never picks up binary noise. Rounding happens where a mask shows a value
// (half away from zero, as Format).
#include "platform/vb/Convert.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QString>
#include <QVariant>

namespace compra {

using platform::vb::Decimal;

// A box's number under the regional settings; 0 for a blank text or one that
// is no number.
inline Decimal valorDe(const QString &texto)
{
    Decimal valor;
    if (texto.trimmed().isEmpty() || !platform::vb::parseRegionalNumber(texto.trimmed(), valor))
        return Decimal();
    return valor;
}

// The number as the runtime writes it into a box: regional decimal symbol, no grouping.
inline QString textoRegional(const Decimal &v)
{
    return platform::vb::CStr(platform::vb::Variant(v));
}

inline QString formataNumero(const Decimal &v, const QString &mascara)
{
    return platform::vb::formatNumber(v, mascara);
}

// A shown number formatted again by a mask; a text that is no number stays as it is.
inline QString formataTexto(const QString &texto, const QString &mascara)
{
    Decimal valor;
    if (texto.trimmed().isEmpty() || !platform::vb::parseRegionalNumber(texto.trimmed(), valor))
        return texto;
    return formataNumero(valor, mascara);
}

// An exact SQL number literal: "." decimal point, a leading blank when not negative.
inline QString literal(const Decimal &v)
{
    return (v.sign() < 0 ? QString() : QStringLiteral(" ")) + v.toString();
}

// A key to bind: the whole number it holds, or the text itself (which the database refuses).
inline QVariant numeroChave(const QString &texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(texto);
}

// A date box's day, bound as a date; a text that is no date is run-time error 13.
inline QDate dataDe(const QString &texto)
{
    QDateTime data;
    if (!platform::vb::parseRegionalDate(texto, data))
        throw platform::vb::Error(platform::vb::err::TypeMismatch, QStringLiteral("Tipo incompatível"));
    return data.date();
}

} // namespace compra
