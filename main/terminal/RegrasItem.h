#pragma once
// Small rules of the item side of the sales screen that need no window: the
// promotion-by-hours key, the quantity box's binding by unit, and the order
// value limit.
#include <QString>
#include <QTime>

namespace RegrasItem {

// Promotions by hours keep their times on 20 January 2000 (12:00 to 23:59:59)
// and 21 January 2000 (00:00 to 11:59:59): the instant now stands for, month
// first, "01/21/2000 09:30:00".
QString ChavePromocao(const QTime &agora);

// The Tag of the quantity box for the line's unit: whole numbers unless the
// unit is fractional; two decimals for units 11, 12 and 13, else three.
QString TagQuantidade(const QString &medidaFracao, const QString &idUnidade);

// The card limit check of a new line.
enum class Limite {
    Aceita,     // the line fits
    Bloqueia,   // the line takes the order to the limit exactly: it goes in and the order locks
    Recusa,     // over the limit and over the released amount
};
// Compared in cents: the order's total with the line against the owner's
// limit, then against the amount released for the card.
Limite VerificaLimite(double total, double subTotal, double limite, double liberado);

} // namespace RegrasItem
