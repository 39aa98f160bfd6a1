/*
 * Ties the sales screen's class to the text name it registers under.
 */
#include "main/terminal/TelasTerminal.h"

#include "main/terminal/FrmVendaTerminal.h"
#include "platform/forms/FormRegistry.h"

void RegistraTelasTerminal()
{
    platform::forms::registerForm<FrmVendaTerminal>("FrmVendaTerminal");
}
