/*
 * Registers three customer and supplier forms by name, so code that knows just the string can
 * reach them once this has run.
 */
#include "main/customers/TelasClientes.h"

#include "main/customers/FrmCadCliente.h"
#include "main/customers/FrmCadDependente.h"
#include "main/customers/FrmCadFornecedor.h"
#include "platform/forms/FormRegistry.h"

void RegistraTelasClientes()
{
    platform::forms::registerForm<FrmCadCliente>("FrmCadCliente");
    platform::forms::registerForm<FrmCadDependente>("FrmCadDependente");
    platform::forms::registerForm<FrmCadFornecedor>("FrmCadFornecedor");
}
