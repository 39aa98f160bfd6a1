#pragma once
// The catalogue of lookup windows that the menus and screens show: global
// instances of FrmConsulta1, built once at start-up by ConfiguraConsultas and
// kept until the program ends. An instance the catalogue does not build
// (gConsCondPagto with parameter 12 off) stays null.
#include <QString>
#include <vector>

class FrmConsulta1;

extern FrmConsulta1 *gConsAgencia;
extern FrmConsulta1 *gConsTipoContaCorrente;
extern FrmConsulta1 *gConsContaMovimento;
extern FrmConsulta1 *gConsBanco;
extern FrmConsulta1 *gConsProduto;
extern FrmConsulta1 *gConsTipoPagamento;
extern FrmConsulta1 *gConsPromoDesc;
extern FrmConsulta1 *gConsGrupoProduto;
extern FrmConsulta1 *gConsSubGrupo;
extern FrmConsulta1 *gConsCliClass;
extern FrmConsulta1 *gConsLocal;
extern FrmConsulta1 *gConsClienteNormal;
extern FrmConsulta1 *gConsVendedor;
extern FrmConsulta1 *gConsFornecedor;
extern FrmConsulta1 *gConsProdutoDetalheRes;
extern FrmConsulta1 *gConsProdutoDetalhe;
extern FrmConsulta1 *gConsCliente;
extern FrmConsulta1 *gConsClienteFone;
extern FrmConsulta1 *gConsUnidade;
extern FrmConsulta1 *gConsFabricante;
extern FrmConsulta1 *gConsProdutoVendaItem;
extern FrmConsulta1 *gConsConveniado;
extern FrmConsulta1 *gConsConvenio;
extern FrmConsulta1 *gConsDependente;
extern FrmConsulta1 *gConsProdutoTamanho;
extern FrmConsulta1 *gConsProdutoConserto;
extern FrmConsulta1 *gConsProdutoVendaUnidade;
extern FrmConsulta1 *gConsProdutoBarra;
extern FrmConsulta1 *gConsProdutoVenda;
extern FrmConsulta1 *gConsProdutoPrecos;
extern FrmConsulta1 *gConsMotoBoy;
extern FrmConsulta1 *gConsVendedorLista;
extern FrmConsulta1 *gConsVendasServico;
extern FrmConsulta1 *gConsVendasAberto;
extern FrmConsulta1 *gConsReceberVendas;
extern FrmConsulta1 *gConsDependenteCliente;
extern FrmConsulta1 *gConsClienteRestricao;
extern FrmConsulta1 *gConsPerfilUsu;
extern FrmConsulta1 *gConsUsuarios;
extern FrmConsulta1 *gConsProdutoCompra;
extern FrmConsulta1 *gConsFornecedorAtivo;
extern FrmConsulta1 *gConsProdutoMovimento;
extern FrmConsulta1 *gConsProdutoMovSaida;
extern FrmConsulta1 *gConsEstoqueSaida;
extern FrmConsulta1 *gConsEstoqueEntrada;
extern FrmConsulta1 *gConsPedidoCompra;
extern FrmConsulta1 *gConsTipoMovimento;
extern FrmConsulta1 *gConsPlanoConta;
extern FrmConsulta1 *gConsContaTipo;
extern FrmConsulta1 *gConsContaGrupo;
extern FrmConsulta1 *gConsMovimentoCaixa;
extern FrmConsulta1 *gConsMotivoSaida;
extern FrmConsulta1 *gConsClienteCelular;
extern FrmConsulta1 *gConsClienteTelefone;
extern FrmConsulta1 *gConsClienteTelefone2;
extern FrmConsulta1 *gConsTipoPreparo;
extern FrmConsulta1 *gConsConsumo;
extern FrmConsulta1 *gConsMesa;
extern FrmConsulta1 *gConsCondPagto;
extern FrmConsulta1 *gConsGrupoVendas;
extern FrmConsulta1 *gConsAtividade;
extern FrmConsulta1 *gConsCheckout;

namespace vENDAS {

// Builds the catalogue's instances (title, registry form, tables, filter and
// columns of each) and, on the way, fixes this register's working date
// (Tarvo::AjustaDataAbertura). Needs the open connection, gCaixa and a
// logged-in user; errors reach the caller, leaving the instances configured
// so far.
void ConfiguraConsultas();

// Every instance of the catalogue by its global's name, in the order the
// catalogue configures them; a global is null until its block runs.
struct InstanciaConsulta {
    const char *nome;
    FrmConsulta1 **global;
};
const std::vector<InstanciaConsulta> &Consultas();

} // namespace vENDAS

// Shows a catalogue instance modeless as a browse list of its rows; one that
// the catalogue did not build shows, instead, a message saying so.
void MostraConsulta(FrmConsulta1 *consulta);
// Sets the caption of an instance that exists.
void TituloConsulta(FrmConsulta1 *consulta, const QString &titulo);
// What the user reads about a lookup that is not built.
QString AvisoConsultaPendente();
