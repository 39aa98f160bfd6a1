/*
 * Ties each registry form's class to the name it is opened by. One function makes all the
 * registrations, and it has to run before the first of these forms is asked for by name.
 */
#include "main/registries/TelasCadastros.h"

#include "main/registries/FrmCadAgencia.h"
#include "main/registries/FrmCadAtividade.h"
#include "main/registries/FrmCadBanco.h"
#include "main/registries/FrmCadConvenio.h"
#include "main/registries/FrmCadFabricante.h"
#include "main/registries/FrmCadVendedor.h"
#include "main/registries/FrmClienteClass.h"
#include "main/registries/FrmCondPagto.h"
#include "main/registries/FrmContaGrupo.h"
#include "main/registries/FrmGrupoProduto.h"
#include "main/registries/FrmGrupoVendas.h"
#include "main/registries/FrmLocal.h"
#include "main/registries/FrmMotivoSaida.h"
#include "main/registries/FrmPlanoConta.h"
#include "main/registries/FrmProduto.h"
#include "main/registries/FrmSubGrupoProduto.h"
#include "main/registries/FrmTipoConta.h"
#include "main/registries/FrmTipoContaCorrente.h"
#include "main/registries/FrmTipoMovimento.h"
#include "main/registries/FrmTipoPagamento.h"
#include "main/registries/FrmUnidade.h"
#include "platform/forms/FormRegistry.h"

// A new form needs two additions: its header above, since the template takes the class itself, and
// a line here. The lines follow the order of the includes, which makes a missing one easy to spot.
void RegistraTelasCadastros()
{
    // The string is plain text that the compiler does not compare with the class beside it. Here
    // the two are the same on each line; a misspelt name would still build, and the form would
    // then be registered under a name that callers don't use.
    platform::forms::registerForm<FrmCadAgencia>("FrmCadAgencia");
    platform::forms::registerForm<FrmCadAtividade>("FrmCadAtividade");
    platform::forms::registerForm<FrmCadBanco>("FrmCadBanco");
    platform::forms::registerForm<FrmCadConvenio>("FrmCadConvenio");
    platform::forms::registerForm<FrmCadFabricante>("FrmCadFabricante");
    platform::forms::registerForm<FrmCadVendedor>("FrmCadVendedor");
    platform::forms::registerForm<FrmClienteClass>("FrmClienteClass");
    platform::forms::registerForm<FrmCondPagto>("FrmCondPagto");
    platform::forms::registerForm<FrmContaGrupo>("FrmContaGrupo");
    platform::forms::registerForm<FrmGrupoProduto>("FrmGrupoProduto");
    platform::forms::registerForm<FrmGrupoVendas>("FrmGrupoVendas");
    platform::forms::registerForm<FrmLocal>("FrmLocal");
    platform::forms::registerForm<FrmMotivoSaida>("FrmMotivoSaida");
    platform::forms::registerForm<FrmPlanoConta>("FrmPlanoConta");
    platform::forms::registerForm<FrmProduto>("FrmProduto");
    platform::forms::registerForm<FrmSubGrupoProduto>("FrmSubGrupoProduto");
    platform::forms::registerForm<FrmTipoConta>("FrmTipoConta");
    platform::forms::registerForm<FrmTipoContaCorrente>("FrmTipoContaCorrente");
    platform::forms::registerForm<FrmTipoMovimento>("FrmTipoMovimento");
    platform::forms::registerForm<FrmTipoPagamento>("FrmTipoPagamento");
    platform::forms::registerForm<FrmUnidade>("FrmUnidade");
}
