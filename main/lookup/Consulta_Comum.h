#pragma once
// What both search windows do alike with the controls they touch.
#include "platform/forms/Controls.h"

class QObject;

namespace consulta {

// Writes a value through a caller's control's default property: the text of
// a text box, the caption of a label, a button or a frame.
void escreve(QObject *controle, const QString &valor);

// Gives the focus where it can: a search run before the window shows, or a
// hidden control, leaves it where it is.
void foca(forms::Control *controle);

// Puts a control into a container at a position given in twips.
template <class T> T *poe(T *controle, QWidget *dentro, int left, int top, int width, int height, bool visivel = true)
{
    controle->setParent(dentro);
    controle->Move(left, top, width, height);
    controle->setControlVisible(visivel);
    return controle;
}

} // namespace consulta
