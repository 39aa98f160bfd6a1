/*
 * Carries the mode of a registry form and opens the form for a new row or on a stored key, which
 * must be set before Show.
 */
#include "main/lookup/FormCadastro.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"

QString FormCadastro::Tipo()
{
    if (m_tipo.isEmpty())
        m_tipo = QStringLiteral("N");
    return m_tipo;
}

platform::forms::Form *FormCadastro::Janela() { return dynamic_cast<platform::forms::Form *>(this); }

void FormCadastro::Novo()
{
    platform::forms::Form *janela = Janela();
    // podeFechar is asked before Unload, so a refusal by either leaves the form loaded with its
    // boxes and Tipo as they were, and just brings it forward.
    if (janela->isLoaded() && (!podeFechar() || !janela->Unload())) {
        janela->Show();
        return;
    }
    setTipo(QStringLiteral("N"));
    janela->Show();
}

void FormCadastro::guardaAbertura() { m_abertura = LmFMT::RetratoCampos::De(Janela()); }

void FormCadastro::voltaAbertura(const std::function<bool(platform::forms::Control *)> &mantem)
{
    m_abertura.Restaura(Janela(), mantem);
}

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
