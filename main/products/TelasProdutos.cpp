/*
 * Ties each form's name to its class in the form registry, so that a caller needs the name and not
 * the class.
 */
#include "main/products/TelasProdutos.h"

#include "main/products/FrmCadProdRes.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "main/products/FrmPromoDesc.h"
#include "platform/forms/FormRegistry.h"

void RegistraTelasProdutos()
{
    platform::forms::registerForm<FrmCadProdRes>("FrmCadProdRes");
    platform::forms::registerForm<FrmCadProdutoVenda>("FrmCadProdutoVenda");
    platform::forms::registerForm<FrmPromoDesc>("FrmPromoDesc");
}
