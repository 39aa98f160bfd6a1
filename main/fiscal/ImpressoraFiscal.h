#pragma once
// The cash drawer of the register.
#include <QString>

namespace ImpressoraFiscal {

// Opens the cash drawer in the drawer mode of qel.ini (gModoAbrirGaveta); a
// mode it does not know does nothing.
void AbrirGavetaCaixa();

} // namespace ImpressoraFiscal
