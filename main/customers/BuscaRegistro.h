#pragma once
// The registry searches of the customer and supplier screens: a search box, its
// button and the code and name boxes that a catalogue lookup fills.
#include "platform/forms/Controls.h"

class FrmConsulta1;

// Creates the four controls below the window's notice.
void criaBusca(forms::Form *janela, forms::Ref<forms::TextBox> &procura, forms::Ref<forms::CommandButton> &botao,
               forms::Ref<forms::TextBox> &codigo, forms::Ref<forms::TextBox> &nome);
// Runs the lookup with the search box's text into the code and name boxes; a
// lookup this version does not build says so.
void procuraEm(FrmConsulta1 *consulta, forms::TextBox *codigo, forms::TextBox *nome, forms::TextBox *procura);
