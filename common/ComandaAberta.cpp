/*
 * Builds the SQL conditions for unpaid and open orders; condicao extends naoPaga, and Coalesce
 * keeps rows whose columns are null from dropping out.
 */
#include "common/ComandaAberta.h"

namespace ComandaAberta {

namespace {

QString prefixo(const QString &alias)
{
    return alias.trimmed().isEmpty() ? QString() : alias.trimmed() + ".";
}

} // namespace

QString naoPaga(const QString &alias)
{
    return "Coalesce(" + prefixo(alias) + "Status, 'P') <> 'F'";
}

QString condicao(const QString &alias)
{
    return naoPaga(alias) + " And Coalesce(" + prefixo(alias) + "Cancelado, 'N') = 'N'";
}

} // namespace ComandaAberta
