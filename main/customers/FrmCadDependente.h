#pragma once
// The registry of a customer's dependants (table Dependente), opened by its lookup. Its own screen comes with a later
// version.
#include "main/lookup/CadastroPendente.h"

class FrmCadDependente : public CadastroPendente {
public:
    FrmCadDependente();
};
