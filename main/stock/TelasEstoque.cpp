/*
 * Ties the name of each stock window to its class, so the registry can open it by text.
 */
#include "main/stock/TelasEstoque.h"

#include "main/stock/FrmMovimentaEstoque.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"
#include "platform/forms/FormRegistry.h"

void RegistraTelasEstoque()
{
    platform::forms::registerForm<FrmMovimentaEstoque>("FrmMovimentaEstoque");
    platform::forms::registerForm<FrmMovimentaEstoqueEntra>("FrmMovimentaEstoqueEntra");
}
