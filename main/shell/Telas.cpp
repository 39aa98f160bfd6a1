/*
 * Calls the ten folder registrations one after another. NaBase::SetUp calls RegistraTelas before
 * each test, so it can run several times in one process and a registration has to bear being
 * repeated.
 */
#include "main/shell/Telas.h"

#include "main/access/TelasAcesso.h"
#include "main/cash/TelasCaixa.h"
#include "main/checkout/TelasCheckout.h"
#include "main/comanda/TelasComanda.h"
#include "main/customers/TelasClientes.h"
#include "main/finance/TelasFinanceiro.h"
#include "main/products/TelasProdutos.h"
#include "main/registries/TelasCadastros.h"
#include "main/stock/TelasEstoque.h"
#include "main/terminal/TelasTerminal.h"

void RegistraTelas()
{
    RegistraTelasCadastros();
    RegistraTelasClientes();
    RegistraTelasProdutos();
    RegistraTelasAcesso();
    RegistraTelasCaixa();
    RegistraTelasCheckout();
    RegistraTelasComanda();
    RegistraTelasFinanceiro();
    RegistraTelasEstoque();
    RegistraTelasTerminal();
}
