#include "platform/vb/Variant.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QtGlobal>
#include <malloc.h>

namespace platform::vb {

namespace {
// Settings of the C library the programs run faster with, made before main.
// Every date conversion asks for the local zone: with TZ unset the library
// looks at /etc/localtime again each time; named once, the zone is read once
// (the same zone either way). A long list or report allocates and frees
// hundreds of thousands of small blocks: the heap grows in steps of 64 MB and
// keeps that much free at its top, instead of going back to the system and
// faulting its pages in again on the next list.
const bool ambientePreparado = [] {
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    mallopt(M_TOP_PAD, 64 << 20);
    return true;
}();
} // namespace

QString Variant::toString() const { return CStr(*this); }

QString Variant::text() const { return isNull() ? QString() : CStr(*this); }

double Variant::toDouble() const { return CDbl(*this); }

qint64 Variant::toLong() const
{
    if (type() == Type::Integer)
        return intValue();
    return qint64(roundHalfEven(CDbl(*this)));
}

bool Variant::toBool() const
{
    switch (type()) {
    case Type::Boolean: return boolValue();
    case Type::Empty: return false;
    case Type::Null: throw Error(94, "Uso inválido de Null");
    case Type::String: {
        const QString s = stringValue().trimmed();
        if (s.compare("True", Qt::CaseInsensitive) == 0 || s.compare("Verdadeiro", Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare("False", Qt::CaseInsensitive) == 0 || s.compare("Falso", Qt::CaseInsensitive) == 0)
            return false;
        return CDbl(*this) != 0;
    }
    default: return CDbl(*this) != 0;
    }
}

QDateTime Variant::toDateTime() const { return CDate(*this); }

Decimal Variant::toDecimal() const { return CDec(*this); }

} // namespace platform::vb
