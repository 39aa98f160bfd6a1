#pragma once
// Money and layout shared by the account screen's files: amounts are read
// from their boxes as exact decimals and shown through the screens' masks.
#include "platform/vb/Convert.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Format.h"

#include <QString>

namespace contas {

using platform::vb::Decimal;

// The entry boxes' money mask, and the grid's.
inline const QString kMascaraValor = QStringLiteral("#,###,##0.00");
inline const QString kMascaraGrade = QStringLiteral("#,###,###,##0.00");

constexpr int kColunas = 13;
constexpr int kLinhasGrade = 30;

// A typed amount under the regional settings; 0 for a blank text or one that
// is no number (the boxes' keystroke filter lets only numbers in).
inline Decimal valor(const QString &texto)
{
    Decimal v;
    if (texto.trimmed().isEmpty() || !platform::vb::parseRegionalNumber(texto.trimmed(), v))
        return Decimal();
    return v;
}

inline QString moeda(const Decimal &v)
{
    return platform::vb::formatNumber(v.rounded(2), kMascaraValor);
}
inline QString moedaGrade(const Decimal &v)
{
    return platform::vb::formatNumber(v.rounded(2), kMascaraGrade);
}

} // namespace contas
