/*
 * Registers three forms with the form registry, each under its own class name, so they can be
 * looked up by text.
 */
#include "main/comanda/TelasComanda.h"

#include "main/comanda/FrmConsumo.h"
#include "main/comanda/FrmTipoPreparo.h"
#include "main/comanda/FrmcadMesa.h"
#include "platform/forms/FormRegistry.h"

void RegistraTelasComanda()
{
    platform::forms::registerForm<FrmConsumo>("FrmConsumo");
    platform::forms::registerForm<FrmTipoPreparo>("FrmTipoPreparo");
    platform::forms::registerForm<FrmcadMesa>("FrmcadMesa");
}
