/*
 * Checks each index against the vector before using it, so a bad one raises an error instead of
 * touching memory outside it.
 */
#include "main/lookup/ChavesFormulario.h"

#include "platform/vb/Error.h"

namespace {

[[noreturn]] void foraDoIntervalo()
{
    throw platform::vb::Error(9, QStringLiteral("Subscrito fora do intervalo"));
}

} // namespace

QString ChavesFormulario::Key(int indice) const
{
    if (indice < 0 || indice >= int(m_key.size()))
        foraDoIntervalo();
    return m_key[size_t(indice)];
}

void ChavesFormulario::setKey(int indice, const QString &valor)
{
    if (indice < 0 || indice >= int(m_key.size()))
        foraDoIntervalo();
    m_key[size_t(indice)] = valor;
}

void ChavesFormulario::setKeys(int n)
{
    if (n < 0)
        foraDoIntervalo();
    // One element more than n, as n is the highest index: setKeys(2) gives three texts.
    m_key.assign(size_t(n) + 1, QString());
}
