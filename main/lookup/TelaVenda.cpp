/*
 * Reaches the sales screen by name and cross-casts it to its sibling bases.
 */
#include "main/lookup/TelaVenda.h"

#include "platform/forms/FormRegistry.h"

#include <stdexcept>

forms::Form &TelaVenda::form()
{
    // A reference cast throws std::bad_cast when the object is no Form.
    return dynamic_cast<forms::Form &>(*this);
}

FormCadastro &TelaVenda::cadastro()
{
    return dynamic_cast<FormCadastro &>(*this);
}

TelaVenda &telaVenda()
{
    auto *tela = dynamic_cast<TelaVenda *>(forms::formByName(QStringLiteral("FrmVendaTerminal")));
    if (!tela)
        throw std::logic_error("no sales screen registered as FrmVendaTerminal");
    return *tela;
}
