#pragma once
// The lookup fields of the customer and supplier screens: a search box, its
// button and the hidden code and name boxes that a catalogue lookup fills.
#include "platform/forms/Controls.h"

#include <functional>
#include <vector>

class FrmConsulta1;

// Runs the lookup with the search box's text into the target controls (code
// and name first); a lookup this version does not build says so.
void procuraEm(FrmConsulta1 *consulta, const std::vector<forms::Control *> &alvos, forms::TextBox *procura);
void procuraEm(FrmConsulta1 *consulta, forms::TextBox *codigo, forms::TextBox *nome, forms::TextBox *procura);

// The three Change rules that keep a lookup field consistent: an emptied code
// empties the name (and runs codigoVazio); the name is copied into the search
// box; a search text that differs, trimmed, from the trimmed name empties
// code and name.
void ligaBusca(forms::TextBox *codigo, forms::TextBox *nome, forms::TextBox *procura,
               std::function<void()> codigoVazio = {});

// A picture button of the lookup fields.
forms::CommandButton *botaoBusca(forms::Ref<forms::CommandButton> &botao);
