// Item-side routines the order side calls, standing in until the item entry
// lands them: each is deleted here when its own lands in FrmVendaTerminal_Itens*.cpp.
#include "main/terminal/FrmVendaTerminal.h"

// The line loader fills the grid and recomputes the total; meanwhile the total.
void FrmVendaTerminal::CarregaItens(const QString &, const QString &, const QString &) { CalculaValorTotal(); }
void FrmVendaTerminal::cmdBusca4_Click() {}
void FrmVendaTerminal::lblValorVenda_LostFocus() {}
void FrmVendaTerminal::LeConfiguracaoBalanca() {}
void FrmVendaTerminal::CarregaSabores() {}
