/*
 * Writes a value to whichever kind of control a caller hands over, ignoring null and unlisted
 * kinds, and moves the focus.
 */
#include "main/lookup/Consulta_Comum.h"

#include "platform/vb/Error.h"

namespace consulta {

void escreve(QObject *objeto, const QString &valor)
{
    if (!objeto)
        return;
    if (forms::TextControl *texto = forms::textControlOf(objeto))
        texto->setText(valor);
    else if (auto *rotulo = dynamic_cast<forms::Label *>(objeto))
        rotulo->setCaption(valor);
    else if (auto *botao = dynamic_cast<forms::CommandButton *>(objeto))
        botao->setCaption(valor);
    else if (auto *quadro = dynamic_cast<forms::Frame *>(objeto))
        quadro->setCaption(valor);
}

void foca(forms::Control *controle)
{
    try {
        controle->SetFocus();
    } catch (const vb::Error &e) {
        // InvalidCall alone means that the control can't take the focus now; other errors still
        // reach the caller.
        if (e.Number != vb::err::InvalidCall)
            throw;
    }
}

} // namespace consulta
