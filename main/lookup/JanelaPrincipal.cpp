/*
 * Finds the registered main window afresh on every call.
 */
#include "main/lookup/JanelaPrincipal.h"

#include "platform/forms/FormRegistry.h"

#include <stdexcept>

JanelaPrincipal &janelaPrincipal()
{
    auto *janela = dynamic_cast<JanelaPrincipal *>(platform::forms::formByName(QStringLiteral("FrmMDI")));
    // Also null when the registered form lacks this interface.
    if (!janela)
        throw std::logic_error("no main window registered as FrmMDI");
    return *janela;
}
