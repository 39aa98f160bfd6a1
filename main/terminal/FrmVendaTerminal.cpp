#include "main/terminal/FrmVendaTerminal.h"

FrmVendaTerminal::FrmVendaTerminal() : PendingScreen(QStringLiteral("Vendas"), false) {}

void FrmVendaTerminal::Form_Unload(int &)
{
    CriaComandaBalcao.clear();
    AcionaMesa = "N";
    setTipo("ES");
}
