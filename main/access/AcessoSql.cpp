/*
 * Builds SQL literals as text: an inner apostrophe is doubled, so a'b becomes 'a''b', and
 * ConverteSQL formats the clock's date.
 */
#include "main/access/AcessoSql.h"

#include "common/LmFMT.h"
#include "platform/os/Services.h"
#include "platform/vb/Variant.h"

namespace AcessoSql {

QString texto(const QString &valor)
{
    return "'" + QString(valor).replace('\'', QStringLiteral("''")) + "'";
}

QString hoje()
{
    return LmFMT::ConverteSQL(platform::vb::Variant(platform::os::clock().now().date()), "DT");
}

} // namespace AcessoSql
