/*
 * Ties the form class FrmCadCheckout to the string "FrmCadCheckout".
 */
#include "main/checkout/TelasCheckout.h"

#include "main/checkout/FrmCadCheckout.h"
#include "platform/forms/FormRegistry.h"

void RegistraTelasCheckout()
{
    platform::forms::registerForm<FrmCadCheckout>("FrmCadCheckout");
}
