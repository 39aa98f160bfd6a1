/*
 * Registers two cash forms under their class names, so callers can open them by name.
 */
#include "main/cash/TelasCaixa.h"

#include "main/cash/FrmCadMovCaixa.h"
#include "main/cash/FrmParametroCaixa.h"
#include "platform/forms/FormRegistry.h"

void RegistraTelasCaixa()
{
    platform::forms::registerForm<FrmCadMovCaixa>("FrmCadMovCaixa");
    platform::forms::registerForm<FrmParametroCaixa>("FrmParametroCaixa");
}
