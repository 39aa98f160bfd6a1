#pragma once
// The sales screen as a counter register opens it for the tests: sales at
// the counter, no delivery, order numbers given by the program, no tables.
#include "main/terminal/FrmVendaTerminal.h"

namespace balcao {

inline void prepara(FrmVendaTerminal &t)
{
    t.TipoVenda = "T";
    t.Delivery21 = "N";
    t.PedidoAutoManu = "A";
    t.TrabalhaMesa = "N";
    t.AcionaMesa = "N";
}

} // namespace balcao
