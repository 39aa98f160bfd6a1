/*
 * Makes FrmCadContasMov available from the form registry under that name.
 */
#include "main/finance/TelasFinanceiro.h"

#include "main/finance/FrmCadContasMov.h"
#include "platform/forms/FormRegistry.h"

void RegistraTelasFinanceiro()
{
    platform::forms::registerForm<FrmCadContasMov>("FrmCadContasMov");
}
