/*
 * Enters FrmSobre in the form registry under its class name.
 */
#include "main/admin/TelasAdmin.h"

#include "main/admin/FrmSobre.h"
#include "platform/forms/FormRegistry.h"

void RegistraTelasAdmin()
{
    platform::forms::registerForm<FrmSobre>("FrmSobre");
}
