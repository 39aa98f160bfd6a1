#pragma once
// What the item-entry files of the sales screen share.
#include "platform/data/Connection.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QString>

namespace itens {

inline const QString kErroGravar = QStringLiteral("Erro ao gravar a Comanda ");
inline const QString kValorUnitario = QStringLiteral("Valor Unitário");

constexpr qint64 kCorJanela = 0x80000005;       // the system's window background
constexpr qint64 kCorAmarela = 0x00FFFF;        // RGB(255, 255, 0)
constexpr qint64 kCorVermelha = 0x0000FF;       // RGB(255, 0, 0)
constexpr qint64 kCorVerde = 0x00FF00;          // RGB(0, 255, 0)
constexpr qint64 kCorSelecionada = 0xC0FFFF;    // RGB(255, 255, 192)
constexpr qint64 kCorGrade = 0xFFFFB9;          // RGB(185, 255, 255)

inline QString dinheiro(double valor) { return platform::vb::formatNumber(valor, "#,###,###,##0.00"); }

// A text as currency when it reads as a number, else 0.
inline double moeda(const QString &texto)
{
    return platform::vb::IsNumeric(texto) ? platform::vb::CDbl(texto) : 0.0;
}

} // namespace itens
