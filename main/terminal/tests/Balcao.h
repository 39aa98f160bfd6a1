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

// The order of that key opened on the screen, as the orders list opens it.
inline void carrega(FrmVendaTerminal &t, const QString &chave)
{
    t.setTipo("EI");
    t.setKeys(0);
    t.setKey(0, chave);
    t.CarregaDados();
    // As every opening of an order does after the load: the last line
    // loaded into the item fields is not confirmed again as a new one.
    t.LimpaCamposItem();
    t.EstadoItem = "N";
}

} // namespace balcao
