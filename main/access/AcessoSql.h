#pragma once
// Literals the access forms write by hand.
#include <QString>

namespace AcessoSql {

// A text between apostrophes as it is (blanks kept), apostrophes inside
// doubled; a value without text is written as the empty text, never Null.
QString texto(const QString &valor);
// The computer's date as a date literal.
QString hoje();

} // namespace AcessoSql
