#include "main/lookup/FormCadastro.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/vb/Error.h"

namespace {

[[noreturn]] void foraDoIntervalo()
{
    throw platform::vb::Error(9, QStringLiteral("Subscrito fora do intervalo"));
}

} // namespace

QString FormCadastro::Tipo()
{
    if (m_tipo.isEmpty())
        m_tipo = QStringLiteral("N");
    return m_tipo;
}

QString FormCadastro::Key(int indice) const
{
    if (indice < 0 || indice >= int(m_key.size()))
        foraDoIntervalo();
    return m_key[size_t(indice)];
}

void FormCadastro::setKey(int indice, const QString &valor)
{
    if (indice < 0 || indice >= int(m_key.size()))
        foraDoIntervalo();
    m_key[size_t(indice)] = valor;
}

void FormCadastro::setKeys(int n)
{
    if (n < 0)
        foraDoIntervalo();
    m_key.assign(size_t(n) + 1, QString());
}

platform::forms::Form *FormCadastro::Janela() { return dynamic_cast<platform::forms::Form *>(this); }

void AbreCadastroPorNome(const QString &nome, const QString &tipo, const QString &chave)
{
    auto *cadastro = dynamic_cast<FormCadastro *>(platform::forms::formByName(nome));
    if (!cadastro)
        return;
    cadastro->setTipo(tipo);
    cadastro->setKeys(0);
    cadastro->setKey(0, chave);
    cadastro->Janela()->Show();
}
