#include "main/shell/Telas.h"

#include "main/access/TelasAcesso.h"
#include "main/admin/TelasAdmin.h"
#include "main/cash/TelasCaixa.h"
#include "main/checkout/TelasCheckout.h"
#include "main/comanda/TelasComanda.h"
#include "main/customers/TelasClientes.h"
#include "main/finance/TelasFinanceiro.h"
#include "main/products/TelasProdutos.h"
#include "main/registries/TelasCadastros.h"
#include "main/shell/FrmMDI.h"
#include "main/stock/TelasEstoque.h"
#include "main/terminal/TelasTerminal.h"
#include "platform/forms/FormRegistry.h"

void RegistraTelas()
{
    RegistraTelasCadastros();
    RegistraTelasClientes();
    RegistraTelasProdutos();
    RegistraTelasAcesso();
    RegistraTelasAdmin();
    RegistraTelasCaixa();
    RegistraTelasCheckout();
    RegistraTelasComanda();
    RegistraTelasFinanceiro();
    RegistraTelasEstoque();
    RegistraTelasTerminal();
    platform::forms::registerForm<FrmMDI>("FrmMDI");
}
