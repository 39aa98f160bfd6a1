#pragma once
// The catalogue of lookup windows that the menus and screens show: global
// instances of FrmConsulta1, built once at start-up by ConfiguraConsultas and
// kept until the program ends. An instance this version does not build yet
// stays null, and showing it tells the user so.
#include <QString>

class FrmConsulta1;

extern FrmConsulta1 *gConsCliente;
extern FrmConsulta1 *gConsCliClass;
extern FrmConsulta1 *gConsBanco;
extern FrmConsulta1 *gConsAgencia;
extern FrmConsulta1 *gConsTipoContaCorrente;
extern FrmConsulta1 *gConsContaMovimento;
extern FrmConsulta1 *gConsFabricante;
extern FrmConsulta1 *gConsFornecedor;
extern FrmConsulta1 *gConsLocal;
extern FrmConsulta1 *gConsMesa;
extern FrmConsulta1 *gConsSubGrupo;
extern FrmConsulta1 *gConsPromoDesc;
extern FrmConsulta1 *gConsUnidade;
extern FrmConsulta1 *gConsTipoPagamento;
extern FrmConsulta1 *gConsTipoPreparo;
extern FrmConsulta1 *gConsVendedor;
extern FrmConsulta1 *gConsGrupoVendas;
extern FrmConsulta1 *gConsConsumo;
extern FrmConsulta1 *gConsTipoMovimento;
extern FrmConsulta1 *gConsProdutoDetalhe;
extern FrmConsulta1 *gConsEstoqueSaida;
extern FrmConsulta1 *gConsMotivoSaida;
extern FrmConsulta1 *gConsPlanoConta;
extern FrmConsulta1 *gConsContaGrupo;
extern FrmConsulta1 *gConsContaTipo;
extern FrmConsulta1 *gConsAtividade;
extern FrmConsulta1 *gConsPerfilUsu;
extern FrmConsulta1 *gConsUsuarios;
extern FrmConsulta1 *gConsCheckout;
extern FrmConsulta1 *gConsProduto;
extern FrmConsulta1 *gConsReceberVendas;
extern FrmConsulta1 *gConsVendasServico;
extern FrmConsulta1 *gConsVendasAberto;

namespace vENDAS {

// Builds the catalogue's instances (title, registry form, tables, filter and
// columns of each) and, on the way, fixes this register's working date
// (Tarvo::AjustaDataAbertura). Needs the open connection, gCaixa and a
// logged-in user; errors reach the caller.
void ConfiguraConsultas();

} // namespace vENDAS

// Shows a catalogue instance modeless; one that this version does not build
// yet shows, instead, a message saying so.
void MostraConsulta(FrmConsulta1 *consulta);
// Sets the caption of an instance that exists.
void TituloConsulta(FrmConsulta1 *consulta, const QString &titulo);
// What the user reads about a lookup that is not built yet.
QString AvisoConsultaPendente();
