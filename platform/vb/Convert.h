#pragma once
// The conversion functions of the runtime, under the regional settings.
#include "platform/vb/Variant.h"

namespace platform::vb {

// The zero date (30/12/1899): what an unset date holds.
QDateTime zeroDate();

// CStr, CDbl, CInt (16-bit, half to even), CLng (32-bit, half to even).
QString CStr(const Variant &v);
double CDbl(const Variant &v);
qint16 CInt(const Variant &v);
qint32 CLng(const Variant &v);
QDateTime CDate(const Variant &v);
// CDec: an exact decimal; a double converts by its 15 significant digits.
Decimal CDec(const Variant &v);

// A text reads as a number under the regional symbols: blanks around, one
// sign, grouping symbols in the whole part, one decimal symbol.
bool IsNumeric(const Variant &v);
// A text reads as a date: day first in kind 1, month first in kind 2; an
// optional time after a blank.
bool IsDate(const Variant &v);
bool parseRegionalNumber(const QString &text, double &out);
bool parseRegionalNumber(const QString &text, Decimal &out);
bool parseRegionalDate(const QString &text, QDateTime &out);

// Val: the leading number of a text, "." as the decimal point, blanks skipped.
double Val(const QString &text);
// Str$: a leading blank for positive numbers, "." decimal, no leading zero (" .5").
QString Str(double value);

// Rounding of the runtime: half to even (CInt, CLng) and half away from zero
// (Format, the system's money rounding).
double roundHalfEven(double value, int decimals = 0);
double roundHalfAway(double value, int decimals = 0);

} // namespace platform::vb
