#pragma once
// The shop's registers as the cash screens list them (1 to CliDono.QuantCaixa),
// and what a cash screen says when there is none to list.
#include <QString>

namespace caixa {

// What is missing when the shop has no register, and where it is set: the
// company not registered yet, or its number of registers blank or zero.
// Empty when it has at least one.
QString FaltaCaixa();

// Shows FaltaCaixa in an information box when the shop has no register;
// true when it did.
bool AvisaSemCaixa();

} // namespace caixa
