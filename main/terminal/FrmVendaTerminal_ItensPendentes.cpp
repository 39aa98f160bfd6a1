// Item-side routines of the halves, flavours and order cancellation, which
// come with their own issue; the item entry calls them already.
#include "main/terminal/FrmVendaTerminal.h"

void FrmVendaTerminal::CarregaSabores() {}
void FrmVendaTerminal::CancelaComanda(const QString &) {}
void FrmVendaTerminal::RestauraCoresGrid() {}
void FrmVendaTerminal::AcrescentaDescricaoMeias() {}
void FrmVendaTerminal::CalculaMeioMeio() {}
