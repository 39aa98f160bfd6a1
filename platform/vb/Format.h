#pragma once
// Format(value, pattern): numbers with #, 0, "," and "." (regional symbols
// out), "@" patterns that fill from the right, and date patterns.
#include "platform/vb/Variant.h"

namespace platform::vb {

QString Format(const Variant &value, const QString &pattern = QString());
QString formatNumber(double value, const QString &pattern);
QString formatNumber(const Decimal &value, const QString &pattern);
QString formatDate(const QDateTime &value, const QString &pattern);
QString formatAt(const QString &text, const QString &pattern);

} // namespace platform::vb
