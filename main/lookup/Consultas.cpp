/*
 * Builds and opens the program's search windows: one FrmConsulta1 for each global pointer, filled
 * from a row of a fixed table that gives its title, registry form, FROM list, WHERE condition and
 * columns. ConfiguraConsultas deletes the instances of the run before and passes each row to
 * configura, which settles what depends on parameters, flags or the working date and leaves the
 * rest to bloco and ponColunas. The globals are the shared state: they read null until that call,
 * and again once their instance is destroyed. So a caller must read the global at each use, and
 * MostraConsulta answers a null one with a message.
 */
#include "main/lookup/Consultas.h"

#include "common/ComandaAberta.h"
#include "common/Globals.h"
#include "common/Tarvo.h"
#include "main/lookup/FormCadastro.h"
#include "main/lookup/FrmConsulta1.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QObject>

// Each global has at least one row in catalogo() and one entry in Consultas(); a new lookup needs
// both. This one joins Banco C and Agencia B, and idBanco carries an alias because both tables
// hold it.
FrmConsulta1 *gConsAgencia = nullptr;
// The code is masked "0000", so code 7 reads 0007.
FrmConsulta1 *gConsTipoContaCorrente = nullptr;
// Two joins in a chain, account to agency to bank: an account whose agency or bank isn't found
// drops out of the list.
FrmConsulta1 *gConsContaMovimento = nullptr;
FrmConsulta1 *gConsBanco = nullptr;
// Lists the table Produto by itself, keyed by idProduto. Most sales lookups below are keyed by
// idItemProduto of ProdutoEstoque instead, so the codes of the two can't be exchanged.
FrmConsulta1 *gConsProduto = nullptr;
FrmConsulta1 *gConsTipoPagamento = nullptr;
FrmConsulta1 *gConsPromoDesc = nullptr;
FrmConsulta1 *gConsGrupoProduto = nullptr;
FrmConsulta1 *gConsSubGrupo = nullptr;
FrmConsulta1 *gConsCliClass = nullptr;
FrmConsulta1 *gConsLocal = nullptr;
// Customers of TipoCliente '1' or '3'. gConsConveniado takes '2' or '3', so a customer of type '3'
// is found by both and one of type '2' only by the other. The telephone comes first; the key is
// the second column.
FrmConsulta1 *gConsClienteNormal = nullptr;
FrmConsulta1 *gConsVendedor = nullptr;
FrmConsulta1 *gConsFornecedor = nullptr;
// Keyed by idItemProduto. The subgroup is read by a subselect and not by a join, so an item
// without a subgroup stays in the list with that column null.
FrmConsulta1 *gConsProdutoDetalheRes = nullptr;
// The same tables and condition as gConsProdutoDetalheRes, but keyed by the bar code, which
// carries the marks K and T.
FrmConsulta1 *gConsProdutoDetalhe = nullptr;
// The FROM list needs its alias C: the subselect for the classification compares D.idClass with
// C.idClass. A customer without a classification stays listed, with that column null.
FrmConsulta1 *gConsCliente = nullptr;
// Over the same table as gConsCliente with the telephone first, which puts the key IdCliente in
// the third column: code that reads a chosen row by position must not mix the two.
FrmConsulta1 *gConsClienteFone = nullptr;
FrmConsulta1 *gConsUnidade = nullptr;
FrmConsulta1 *gConsFabricante = nullptr;
FrmConsulta1 *gConsProdutoVendaItem = nullptr;
// The join with Convenio leaves out a customer whose IDConvenio is null or unknown, even when
// TipoCliente fits.
FrmConsulta1 *gConsConveniado = nullptr;
FrmConsulta1 *gConsConvenio = nullptr;
// Starts with the dependent's own code; the customer's code and name follow as plain columns.
// gConsDependenteCliente has the same tables and join with other columns.
FrmConsulta1 *gConsDependente = nullptr;
// Replaces the condition of the other sales lookups with the joins alone, so items of TipoEstoque
// 3 are listed too. The size letter is spelled out by nested iif: 'M', 'P' and 'G' become words,
// and any other value, null included, a single blank.
FrmConsulta1 *gConsProdutoTamanho = nullptr;
// The sales condition narrowed by Conserto = 'S'. Its last column is a constant: each row carries
// the text 'S' under the name Preco4, whatever the item.
FrmConsulta1 *gConsProdutoConserto = nullptr;
// Inside the unit's subselect the alias c means Unidade and hides the outer C, ProdutoGrupo,
// because SQL names ignore case here. Outside it, C.Descricao is the group's description.
FrmConsulta1 *gConsProdutoVendaUnidade = nullptr;
// Found by bar code, the key being T.Barra with the mark T; the item's own code, idItemProduto,
// comes in the last column and isn't a key.
FrmConsulta1 *gConsProdutoBarra = nullptr;
// Its first thirteen columns are those of gConsProdutoVendaUnidade in the same order, with other
// widths; idConsumo follows as the fourteenth. Keep the order when adding a column, or positions
// stop agreeing between the two.
FrmConsulta1 *gConsProdutoVenda = nullptr;
// VendaAtual is selected twice: at index 3, where it shows, and at index 15 with width 1 under the
// alias VendaAtu, which gives the second one a name of its own.
FrmConsulta1 *gConsProdutoPrecos = nullptr;
// Rows of Vendedor with MotoBoy = 'S', so the code that comes back is an idVendedor.
FrmConsulta1 *gConsMotoBoy = nullptr;
// The same table and key as gConsVendedor, cut to two columns and without a registry form.
FrmConsulta1 *gConsVendedorLista = nullptr;
// Open orders with Servico = 'S'. The total is c.TotalPago here, where gConsVendasAberto shows
// c.Total. The customer comes from a subselect, so an order without one is still listed.
FrmConsulta1 *gConsVendasServico = nullptr;
// The one lookup with two conditions: with "EnviaCaixa" on, every open order; with it off, the
// orders in status 'T' that aren't cancelled. configura chooses between them when the row is
// built.
FrmConsulta1 *gConsVendasAberto = nullptr;
// Orders in status 'D', without the open-order condition that gConsVendasServico adds. This is
// also the one row that sets its buttons.
FrmConsulta1 *gConsReceberVendas = nullptr;
// The dependent's code is still the key, but its column has width 1, so the customer's code is the
// first column with a readable width.
FrmConsulta1 *gConsDependenteCliente = nullptr;
// Lists every customer: Restricao is a column to look at, not a condition of the search.
FrmConsulta1 *gConsClienteRestricao = nullptr;
// Its table name depends on gPrefixoTabelaUsu, read again each time the catalogue is built.
FrmConsulta1 *gConsPerfilUsu = nullptr;
// The key is the second column, U.UsuCodigo, not the name that comes first.
FrmConsulta1 *gConsUsuarios = nullptr;
// Two columns carry K and N: the bar code in the first place and idItemProduto in the last. The
// condition has only the joins, so no TipoEstoque is left out.
FrmConsulta1 *gConsProdutoCompra = nullptr;
// The two Coalesce calls treat null in opposite ways: a null Exclusao counts as 'N' and keeps the
// supplier, while a null Ativo also counts as 'N' and drops it. Only an explicit Ativo = 'S' gets
// a supplier listed.
FrmConsulta1 *gConsFornecedorAtivo = nullptr;
// Uses the sales FROM list with the joins alone, so items of TipoEstoque 3, which the sales
// condition leaves out, can be found for a stock movement.
FrmConsulta1 *gConsProdutoMovimento = nullptr;
// The alias c has two meanings in this row: inside the MedidaFracao subselect it is Unidade, while
// in c.PorcAuto and the two columns after it, it is ProdutoGrupo. Moving a column into or out of a
// subselect changes the table it reads.
FrmConsulta1 *gConsProdutoMovSaida = nullptr;
// Movements with Tipo 'S' and BaixaMovimento 'N'. No supplier is joined, unlike in
// gConsEstoqueEntrada.
FrmConsulta1 *gConsEstoqueSaida = nullptr;
// Movements with Tipo 'E' and BaixaMovimento 'N'. The join with Fornecedor leaves out an entry
// whose supplier isn't found.
FrmConsulta1 *gConsEstoqueEntrada = nullptr;
// One row for each supplier's part of an order: an order with two rows in PedidoCompraForn is
// listed twice under the same idPedidoCompra. All five columns carry K, so the order's code alone
// doesn't identify a row.
FrmConsulta1 *gConsPedidoCompra = nullptr;
FrmConsulta1 *gConsTipoMovimento = nullptr;
FrmConsulta1 *gConsPlanoConta = nullptr;
FrmConsulta1 *gConsContaTipo = nullptr;
FrmConsulta1 *gConsContaGrupo = nullptr;
// The only lookup tied to the working date. The date is written into the condition when the
// catalogue is built, not when the window opens.
FrmConsulta1 *gConsMovimentoCaixa = nullptr;
FrmConsulta1 *gConsMotivoSaida = nullptr;
// After the first column, the same columns in the same order as gConsClienteTelefone; only the
// number searched differs. No column of the two carries K, and IdCliente is at index 7 in both.
FrmConsulta1 *gConsClienteCelular = nullptr;
FrmConsulta1 *gConsClienteTelefone = nullptr;
// Leaves out TaxaEntrega, Restricao and Ativo, so IdCliente is at index 6 here and not at 7 as in
// gConsClienteTelefone. It has two rows in the catalogue, which differ only in the widths of the
// columns.
FrmConsulta1 *gConsClienteTelefone2 = nullptr;
FrmConsulta1 *gConsTipoPreparo = nullptr;
FrmConsulta1 *gConsConsumo = nullptr;
FrmConsulta1 *gConsMesa = nullptr;
// Stays null while parameter 12 is off, even after ConfiguraConsultas has run, so its users must
// be ready for null.
FrmConsulta1 *gConsCondPagto = nullptr;
// Masked "0000" like gConsTipoContaCorrente: code 12 reads 0012.
FrmConsulta1 *gConsGrupoVendas = nullptr;
FrmConsulta1 *gConsAtividade = nullptr;
FrmConsulta1 *gConsCheckout = nullptr;

namespace {

// Column marks: key column, compared as a number, searched by its kind.
enum Marca { K = 1, N = 2, T = 4 };

// One column of a lookup, in the order that ponColunas passes on. The texts are UTF-8 literals
// that live as long as the program, so copying a Coluna copies pointers and never text.
struct Coluna {
    // An expression of the select list, not always a plain column: it may be a subselect or an
    // iif, with or without an alias. The aliases it uses must be those of the row's FROM list.
    const char *campo;
    const char *cabecalho;
    // Width of the column. The catalogue uses 1 for a column whose value is wanted in the row but
    // isn't meant to be read on screen; kLarguraMesa is replaced before it gets to the window.
    int largura;
    int alinhamento;
    // Format of the value, "" for none. It must not be null where a mask is meant to be empty by
    // choice: the rows write "" throughout.
    const char *mascara;
    // A 16-bit value: a number that doesn't fit, such as 40000, is refused by the compiler in the
    // braces of the table.
    qint16 impressao;
    // Marks of Marca joined with "|": K | N is 3, which ponColunas takes apart again bit by bit; 0
    // is a plain column.
    int marcas;
};

// The aliases are part of the contract: T is the stock item, B the product and C the group, and
// the columns and conditions of the rows that use this list are written with them.
const char *const kVendaTabela = "ProdutoEstoque T, Produto B,  ProdutoGrupo C ";
// The two equalities join the three tables; without them each item would be paired with every
// product and group. The last test leaves out TipoEstoque 3 and, since a comparison with null
// isn't true in SQL, items whose TipoEstoque is null.
const char *const kVendaFiltro =
    " T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo and T.TipoEstoque <>3";
// The same tables and aliases as kVendaTabela, apart from the blanks, so the columns of one list
// also work over the other.
const char *const kDetalheTabela = "ProdutoEstoque T, Produto      B,  ProdutoGrupo        C ";
// The joins alone: compared with kVendaFiltro, items of TipoEstoque 3 and those with a null one
// stay in.
const char *const kDetalheFiltro = " T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo";

// The registry form that a lookup opens, found by its name: the folders
// above this one register theirs at start-up. Null when none is registered.
FormCadastro *cadastro(const char *nome)
{
    // The cast gives null both for a name that isn't registered and for a form that isn't a
    // FormCadastro. As the search happens while the catalogue is built, a form registered later
    // isn't linked until the next build.
    return dynamic_cast<FormCadastro *>(forms::formByName(QString::fromUtf8(nome)));
}

// The block's instance, created when its global is empty, with its title,
// registry form and FROM list.
FrmConsulta1 &bloco(FrmConsulta1 *&global, const char *nome, FormCadastro *cadastro, const QString &tabela)
{
    // The instance is made for the first row of a global; a second row of the same global finds it
    // and writes over its settings. That is how the repeated telephone row wins.
    if (!global) {
        // Created without an owner: until it is shown, the delete in ConfiguraConsultas is what
        // frees it.
        global = new FrmConsulta1();
        // Once shown the instance is a child of the main window and may go
        // with it: the global then reads null.
        FrmConsulta1 **lugar = &global;
        // The signal also comes for the delete in ConfiguraConsultas. Without this, the global
        // would keep the address of a freed window, the test above would take it for a live one,
        // and the next delete would free it twice. The address in lugar stays valid because the
        // reference is bound to a variable at namespace scope, not to a local.
        QObject::connect(global, &QObject::destroyed, [lugar] { *lugar = nullptr; });
    }
    // From here on a new instance and an existing one are treated alike, so each setting below
    // must hold for both.
    FrmConsulta1 &c = *global;
    c.setNome(QString::fromUtf8(nome));
    // Without a form nothing is called, so an instance met for the second time keeps the form it
    // had.
    if (cadastro)
        c.setFrmCadastro(cadastro);
    // The list arrives complete, with any table prefix already in front.
    c.setSqlTabela(tabela);
    return c;
}

// Writes the columns into the window by position, from 0, in the order of the row. That order is
// also the order of the values in a result, so moving a column moves the index that a reader of
// the row must use.
void ponColunas(FrmConsulta1 &c, const std::vector<Coluna> &lista)
{
    // The number of columns goes first, before any setter that takes an index.
    c.setCols(int(lista.size()));
    int i = 0;
    for (const Coluna &k : lista) {
        // fromUtf8 matters for the literals of the catalogue, whose headings have accents
        // ("&Descrição"); read byte by byte as Latin-1 they would come out garbled.
        c.setNomCampo(i, QString::fromUtf8(k.campo));
        c.setCabCampo(i, QString::fromUtf8(k.cabecalho));
        c.setTamCampo(i, k.largura);
        c.setAliCampo(i, k.alinhamento);
        c.setMasCampo(i, QString::fromUtf8(k.mascara));
        // Written for every column, true or false, so a key mark left from an earlier row of the
        // same instance is cleared.
        c.setKeyCampo(i, (k.marcas & K) != 0);
        c.setImpCampo(i, k.impressao);
        // Unlike the key mark, N and T are only ever set here, not cleared. Two rows that share a
        // global should therefore mark the same positions; the two of gConsClienteTelefone2 do,
        // with N at 0, 4, 5 and 6.
        if (k.marcas & N)
            c.setNumCampo(i, true);
        if (k.marcas & T)
            c.setTipCampo(i, true);
        // The index moves on once for each column, whatever its marks, and ends equal to the
        // number given to setCols.
        ++i;
    }
}

// The working-date condition of the cash movements list. DataAbertura is a
// DATE, which Firebird will not compare with a date and time: the date alone;
// the back office's empty date becomes the zero date, which lists nothing.
QString filtroDataAbertura(const QString &data)
{
    // The text must have the form dd/MM/yyyy: "05/03/2024" is the 5th of March, not the 3rd of
    // May. The invalid QTime() makes Qt take midnight.
    const QDateTime dia = data.isEmpty() ? vb::zeroDate() : QDateTime(QDate::fromString(data, "dd/MM/yyyy"), QTime());
    // Begins with " And ", so it can only follow a condition that isn't empty, and it names the
    // alias S, which the FROM list must give to the table with DataAbertura.
    return " And S.DataAbertura = '" + vb::Format(dia, gFormatoData) + "'";
}

// What a row takes from the switches read as the catalogue is built.
enum Variacao {
    // Each switch is a bit of its own, so that a row can join several: gConsVendasAberto has 2 |
    // 16 = 18, and configura tests each with "&". A new one takes the next free bit, 32.
    kSoComParametro12 = 1,    // built only with parameter 12 on
    kFiltroPorEnviaCaixa = 2, // filtro with the owner's "EnviaCaixa" on, else filtroSemEnviaCaixa
    kFiltroDataAbertura = 4,  // the working-date condition appended to filtro
    kTabelaDeUsuarios = 8,    // the table's name after the users' table prefix
    kPedidoAberto = 16,       // filtro takes the one condition of an open order (of the row "C")
};
// The width of the tables' column: shown only with parameter 1 on.
constexpr int kLarguraMesa = -1;

// One lookup of the catalogue: its global, title, registry form (by name),
// FROM list, WHERE condition (null: left alone), the condition with
// "EnviaCaixa" off, edit mode and buttons (null: left alone), switches, and
// columns.
struct LinhaCatalogo {
    // Holds the address of the global and not the window, so the table is built once and stays
    // right while instances are deleted and made again. Two rows may hold the same address; the
    // later one then overwrites the earlier.
    FrmConsulta1 **global;
    // Given to setNome. TituloConsulta changes the caption afterwards without touching this table.
    const char *titulo;
    // A name and not a pointer: it is resolved on every build, and null means a lookup without a
    // registry form.
    const char *cadastro;
    // Each table's alias must agree with filtro and colunas; nothing checks this before the
    // statement runs.
    const char *tabela;
    // null and "" differ: with null setSqlWhere isn't called, with "" it is called with an empty
    // text. A row with kPedidoAberto or kFiltroDataAbertura needs a real condition, since both
    // append text that begins with " And ".
    const char *filtro;
    // Read only with kFiltroPorEnviaCaixa, and must be given there. It is used as it stands: the
    // open-order condition isn't added to it.
    const char *filtroSemEnviaCaixa;
    const char *tipoEdicao;
    const char *botoes;
    // Bits of Variacao; 0 for a row that depends on no parameter, flag, prefix or date.
    int variacao;
    // Never changed after the table is built: configura works on a copy.
    std::vector<Coluna> colunas;
};

// Lookups of one kind of order: those at the terminal, those in status 'D'.
const char *const kPedidosNoTerminal = "C.idVendedor = V.idVendedor And C.Status = 'T' and  c.Cancelado = 'N' ";
// Status 'D' is the whole test besides the join with the seller; an order whose seller isn't found
// isn't listed.
const char *const kPedidosEntregues = "C.idVendedor = V.idVendedor And C.Status = 'D' ";
// The purchase orders whose goods have not come in.
const char *const kPedidosCompraAbertos = " A.idPedidoCompra = B.idPedidoCompra And B.idFornecedor = C.idFornecedor "
                                          " And B.idFornecedor = C.idFornecedor And B.AtualizaEstoque='N' And "
                                          "B.status = 'N' ";

// The catalogue, in the order it is built (the telephone list twice: it keeps
// the second row's columns).
const std::vector<LinhaCatalogo> &catalogo()
{
    // clang-format off
    static const std::vector<LinhaCatalogo> linhas = {
        {&gConsAgencia, "Cadastro de Agências ", "FrmCadAgencia", " Banco C, Agencia B ",
         "B.idBanco = C.idBanco ", nullptr, nullptr, nullptr, 0,
         {
             {"idAgencia", "&Código", 1300, 2, "", 3, K},
             {"C.idBanco", "Cód Banco", 1300, 0, "", 3, 0},
             {"C.Numero", "N&umero Banco", 1300, 0, "", 30, 0},
             {"c.Nome", "NomeBanco", 2000, 0, "", 7, 0},
             {"B.AgeNumero", "NúmeroAgencia", 1300, 0, "", 7, 0},
             {"B.AgeNome", "&NomeAgencia", 2000, 0, "", 30, 0},
         }},
        {&gConsTipoContaCorrente, "Tipo de Conta Corrente", "FrmTipoContaCorrente", "TipoContaCorrente",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idTipoConta", "&Código", 1050, 2, "0000", 3, K},
             {"Descricao", "&Descrição", 5000, 0, "", 30, 0},
         }},
        {&gConsContaMovimento, "Contas Movimento", "FrmCadContasMov", "ContaMovimento A, Agencia B ,Banco C",
         " A.idAgencia = B.idAgencia And B.idBanco = C.idBanco ", nullptr, nullptr, nullptr, 0,
         {
             {"A.idContaMov", "&Código", 1300, 2, "", 3, K},
             {"C.Nome", "&Banco", 2500, 0, "", 30, 0},
             {"B.AgeNome", "&Agência", 2500, 0, "", 30, 0},
             {"A.CtaNome", "&DescriçãoConta", 3800, 0, "", 100, 0},
         }},
        {&gConsBanco, "Cadastro de Banco ", "FrmCadBanco", "Banco",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idBanco", "&Código", 1050, 2, "", 3, K},
             {"Numero", "Nú&mero", 1050, 0, "", 3, 0},
             {"Nome", "&Nome do Banco", 5000, 0, "", 30, 0},
         }},
        {&gConsProduto, "Cadastro de Produtos", "FrmProduto", "Produto",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idProduto", "&Codigo", 1100, 1, "", 10, K | N},
             {"Descricao", "&Produto", 5500, 0, "", 40, 0},
         }},
        {&gConsTipoPagamento, "Tipo de Pagamento", "FrmTipoPagamento", "TipoPagamento",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"TipoPagamento", "&Código", 1100, 1, "", 10, K | N},
             {"Descricao", "&Descrição", 3000, 0, "", 40, 0},
         }},
        {&gConsPromoDesc, "Cadastro Descrição de Promoção", "FrmPromoDesc", "PromoDesc",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idPromoDesc", "&Código", 1100, 1, "", 10, K | N},
             {"Descricao", "&Descrição", 3000, 0, "", 40, 0},
         }},
        {&gConsGrupoProduto, "Cadastro Grupo por Produto", "FrmGrupoProduto", "ProdutoGrupo",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idProdGrupo", "&Código", 1100, 1, "", 10, K | N},
             {"Descricao", "&Descrição", 3000, 0, "", 40, 0},
             {"PorcAuto", "&AtualizaAutomatico", 1600, 0, "##0.00", 40, 0},
             {"PorcMargemVenda", "&MargemVenda", 1600, 1, "##0.00", 40, 0},
             {"PorcMargemAtacado", "&MargemAtacado", 1600, 0, "##0.00", 40, 0},
         }},
        {&gConsSubGrupo, "Cadastro Sub Grupo por Produto", "FrmSubGrupoProduto", "SubGrupo",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idSubGrupo", "&Código", 1100, 1, "", 10, K | N},
             {"Descricao", "&Descrição", 3000, 0, "", 40, 0},
         }},
        {&gConsCliClass, "Cadastro de Classificacao de Clientes", "FrmClienteClass", "CliClass",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idClass", "&idClass", 1100, 1, "", 10, K | N},
             {"Classificacao", "Classificacao", 3000, 0, "", 40, 0},
         }},
        {&gConsLocal, "Cadastro Localização", "FrmLocal", "LocalProduto",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idLocal", "&Código", 1100, 1, "", 10, K | N},
             {"Localizacao", "&Localização", 3000, 0, "", 40, 0},
         }},
        {&gConsClienteNormal, "Cadastro de Clientes", "FrmCadCliente", "Cliente",
         " TipoCliente in('1','3')", nullptr, nullptr, nullptr, 0,
         {
             {"Fone", "&Telefone", 1100, 1, "#", 40, N},
             {"IdCliente", "&Codigo", 1100, 1, "", 15, K | N},
             {"Cliente", "&Nome", 3000, 0, "", 35, 0},
             {"Endereco", "&Endereco", 3000, 0, "", 35, 0},
             {"RG", "&RG", 1200, 0, "", 10, 0},
         }},
        {&gConsVendedor, "Cadastro de Vendedor", "FrmCadVendedor", "Vendedor",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idVendedor", "&Codigo", 1100, 1, "", 15, K | N},
             {"Vendedor", "&Nome", 3000, 0, "", 35, 0},
             {"Endereco", "&Endereco", 3000, 0, "", 35, 0},
             {"RG", "&RG", 1200, 0, "", 10, 0},
         }},
        {&gConsFornecedor, "Cadastro de Fornecedor", "FrmCadFornecedor", "Fornecedor",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idFornecedor", "&Codigo", 1100, 1, "", 15, K | N},
             {"NomeRazao", "&Nome", 3000, 0, "", 35, 0},
             {"Apelido", "&NomeResumido", 2500, 0, "", 35, 0},
             {"Endereco", "&Endereco", 3000, 0, "", 35, 0},
             {"Contato", "&Contato", 1, 0, "", 35, 0},
         }},
        {&gConsProdutoDetalheRes, "Cadastro Detalhe do Produto", "FrmCadProdRes", kDetalheTabela,
         kDetalheFiltro, nullptr, nullptr, nullptr, 0,
         {
             {"T.idItemProduto", "&Cód.Venda", 1300, 1, "", 10, K | N},
             {"B.idProduto", "&Cód.Produto", 1, 0, "", 40, 0},
             {"B.Descricao ", "&Produto", 3000, 0, "", 40, 0},
             {"C.idProdGrupo", "Cód.&Grupo", 1100, 0, "", 40, 0},
             {"C.Descricao ", "&Grupo", 1700, 0, "", 40, 0},
             {"( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub   ", "&SubGrupo", 1000, 0, "", 40, 0},
             {"T.VendaAtual", "&VendaAtual", 1000, 1, "#,###,###,###,##0.00", 40, 0},
             {"T.VendacDesconto", "&ComDesc", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {"T.idFabricante", "idFabricante", 50, 1, "", 40, 0},
         }},
        {&gConsProdutoDetalhe, "Cadastro Detalhe do Produto", "FrmCadProdutoVenda", kDetalheTabela,
         kDetalheFiltro, nullptr, nullptr, nullptr, 0,
         {
             {"T.Barra", "CodBarra", 1280, 0, "", 40, K | T},
             {"B.Descricao ", "&Produto", 3000, 0, "", 40, T},
             {"C.idProdGrupo", "Cód.&Grupo", 1, 0, "", 40, 0},
             {"C.Descricao ", "&Grupo", 1000, 0, "", 40, T},
             {"T.EstoqueAtual ", "&Estoque", 900, 1, "", 40, 0},
             {"T.VendaAtual", "&VendaAtual", 1000, 1, "#,###,###,###,##0.00", 40, 0},
             {"T.VendacDesconto", "&ComDesc", 1000, 1, "#,###,###,###,##0.00", 40, 0},
             {"T.idFabricante", "idFabricante", 1, 1, "", 40, 0},
             {"T.ativo", "Ativo", 500, 1, "", 40, 0},
         }},
        {&gConsCliente, "Clientes", "FrmCadCliente", "Cliente C",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"IdCliente", "&Codigo", 1100, 1, "", 15, K | N},
             {"Cliente", "&Nome", 3000, 0, "", 35, 0},
             {"NomeContato", "&Contato", 1500, 0, "", 35, 0},
             {"Fone", "&Telefone", 1100, 1, "#", 40, N},
             {"Endereco", "&Endereco", 2500, 0, "", 35, 0},
             {"( Select D.Classificacao From CliClass D Where D.idClass = C.idClass)  ", "&Classif", 1200, 0, "", 15, 0},
         }},
        {&gConsClienteFone, "Clientes", "FrmCadCliente", "Cliente",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"Fone", "&Telefone", 1100, 1, "#", 40, N},
             {"Cliente", "&Nome", 3000, 0, "", 35, 0},
             {"IdCliente", "&Codigo", 1100, 1, "", 15, K | N},
             {"Endereco", "&Endereco", 3000, 0, "", 35, 0},
         }},
        {&gConsUnidade, "Cadastro de Unidade de Medida", "FrmUnidade", "Unidade",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idUnidade", "&Codigo", 1100, 1, "", 10, K | N},
             {"Descricao", "&Unidade de Medida", 3000, 0, "", 40, 0},
             {"MedidaFracao", "&MedidaFração", 1500, 0, "", 40, 0},
         }},
        {&gConsFabricante, "Cadastro de Fabricante", "FrmCadFabricante", "Fabricante",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idFabricante", "&Codigo", 1100, 1, "", 10, K | N},
             {"NomeRazao", "&RazãoSocial", 3000, 0, "", 40, 0},
         }},
        {&gConsProdutoVendaItem, "Detalhe de Produto para Venda", nullptr, kDetalheTabela,
         kDetalheFiltro, nullptr, nullptr, nullptr, 0,
         {
             {"T.idItemProduto", "&Cód.Venda", 1500, 1, "", 10, K | N},
             {"B.Descricao ", "&Produto", 2800, 0, "", 40, 0},
             {"C.Descricao ", "&Grupo", 2500, 0, "", 40, 0},
         }},
        {&gConsConveniado, "Cadastro de Conveniados", "FrmCadCliente", "Cliente C, Convenio V",
         " C.IDConvenio = V.IDConvenio And C.TipoCliente in('2','3')", nullptr, nullptr, nullptr, 0,
         {
             {"C.IdCliente", "&Codigo", 1100, 1, "", 15, K | N},
             {"C.Cliente", "&NomeConveniado", 3000, 0, "", 35, 0},
             {"C.RG", "&RG", 1200, 0, "", 10, 0},
             {"V.ConvenioNome", "&Convenio", 3000, 0, "", 35, 0},
         }},
        {&gConsConvenio, "Cadastro de Convênio", "FrmCadConvenio", "Convenio",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"IDConvenio", "&Codigo", 1100, 1, "", 15, K | N},
             {"ConvenioNome", "&NomeConvênio", 3000, 0, "", 35, 0},
             {"Endereco", "&Endereço", 1200, 0, "", 10, 0},
             {"cgc", "&CGC", 1300, 0, "", 35, 0},
         }},
        {&gConsDependente, "Cadastro de Dependentes", "FrmCadDependente", "Cliente C, Dependente D",
         " C.IDCliente =  D.IDCliente ", nullptr, nullptr, nullptr, 0,
         {
             {"D.IDDependente", "&Codigo", 1100, 1, "", 15, K | N},
             {"D.Dependente", "&Dependente", 3000, 0, "", 35, 0},
             {"D.IDCliente", "Codi&goCliente", 1100, 1, "", 15, 0},
             {"C.Cliente", "C&liente", 1500, 0, "", 35, 0},
             {"C.Endereco", "&Endereco", 3000, 0, "", 35, 0},
         }},
        {&gConsProdutoTamanho, "Produto para Venda", "FrmCadProdutoVenda", kVendaTabela,
         " T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo", nullptr, nullptr, nullptr, 0,
         {
             {"T.idProdGrupo", "&Código", 1100, 1, "", 10, K | N},
             {"B.Descricao ", "&Produto", 3000, 0, "", 40, 0},
             {"T.Valor", "&Valor", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {" iif (T.Tamanho = 'M', 'Médio',iif(T.Tamanho='P','Pequeno',iif(T.Tamanho='G','Grande',' '))) ", "&Tamanho", 1100, 0, "", 40, 0},
             {"C.Descricao ", "&Grupo", 3000, 0, "", 40, 0},
         }},
        {&gConsProdutoConserto, "Produto para Venda", nullptr, kVendaTabela,
         " T.idProduto  = B.idProduto And T.idProdGrupo    = C.idProdGrupo and T.TipoEstoque <>3 " " And T.Conserto = 'S'", nullptr, nullptr, nullptr, 0,
         {
             {"T.idItemProduto", "&Código", 1100, 1, "", 10, K | N},
             {"B.Descricao ", "&Produto", 2600, 0, "", 40, 0},
             {"T.VendaAtual", "&Valor", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {"C.Descricao ", "&Grupo", 2000, 0, "", 40, 0},
             {" ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub   ", "&SubGrupo", 1000, 0, "", 40, 0},
             {"( Select D.NomeRazao From Fabricante D Where D.IdFabricante = T.IdFabricante)AS NomeRazao   ", "&Fabricante", 1400, 0, "", 40, 0},
             {"T.EstoqueAtual ", "&Estoque", 900, 1, "", 40, 0},
             {"T.VendacDesconto", "&Com Desconto", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {"T.Meio", "&Meio", 1, 0, "", 40, 0},
             {"T.TipoEstoque", "TipoEstoque", 1, 0, "", 40, 0},
             {"'S' as Preco4 ", "Preco4", 1, 0, "", 40, 0},
         }},
        {&gConsProdutoVendaUnidade, "Produto para Venda", nullptr, kVendaTabela,
         kVendaFiltro, nullptr, nullptr, nullptr, 0,
         {
             {"T.idItemProduto", "&Código", 1100, 1, "", 10, K | N},
             {"B.Descricao ", "&Produto", 2000, 0, "", 40, 0},
             {"T.VendaAtual", "&Valor", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {" + C.Descricao ", "&Grupo", 1000, 0, "", 40, 0},
             {" ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub   ", "&SubGrupo", 1, 0, "", 40, 0},
             {" ( Select D.NomeRazao From Fabricante D Where D.IdFabricante = T.IdFabricante)AS NomeRazao   ", "&Fabricante", 1, 0, "", 40, 0},
             {"T.EstoqueAtual ", "&Estoque", 700, 1, "", 40, 0},
             {"T.VendacDesconto", "&Com Desconto", 800, 1, "#,###,###,###,##0.00", 40, 0},
             {"T.Meio", "&Meio", 1, 0, "", 40, 0},
             {"T.TipoEstoque", "TipoEstoque", 1, 0, "", 40, 0},
             {" (Select c.Descricao From Unidade c Where C.idUnidade = T.idUnidade) as unidade ", "&Unidade", 600, 0, "", 30, 0},
             {" T.idUnidade ", "&idUnidade", 1, 0, "", 30, 0},
             {" T.Barra ", "Barra", 1, 0, "", 30, 0},
         }},
        {&gConsProdutoBarra, "Produto para Venda", nullptr, kVendaTabela,
         kVendaFiltro, nullptr, nullptr, nullptr, 0,
         {
             {"T.Barra", "&Barra", 1100, 1, "", 10, K | T},
             {"B.Descricao ", "&Produto", 2400, 0, "", 40, T},
             {"T.VendaAtual", "&Valr", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {" + C.Descricao ", "&Grupo", 1500, 0, "", 40, 0},
             {" ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub   ", "&SubGrupo", 800, 0, "", 40, 0},
             {"'S' as Preco4 ", "Preco4", 1, 0, "", 40, 0},
             {"T.CUSTOBRUTO", "CUSTOBRUTO", 1100, 1, "", 40, 0},
             {"T.idItemProduto", "&Código", 1100, 1, "", 10, N},
         }},
        {&gConsProdutoVenda, "Produto para Venda", nullptr, kVendaTabela,
         kVendaFiltro, nullptr, nullptr, nullptr, 0,
         {
             {"T.idItemProduto", "&Código", 1100, 1, "", 10, K | N},
             {"B.Descricao ", "&Produto", 2400, 0, "", 40, 0},
             {"T.VendaAtual", "&Valor", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {" + C.Descricao ", "&Grupo", 1500, 0, "", 40, 0},
             {" ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub   ", "&SubGrupo", 800, 0, "", 40, 0},
             {" ( Select D.NomeRazao From Fabricante D Where D.IdFabricante = T.IdFabricante)AS NomeRazao   ", "&Fabricante", 1200, 0, "", 40, 0},
             {"T.EstoqueAtual ", "&Estoque", 900, 1, "", 40, 0},
             {"T.VendacDesconto", "&Com Desconto", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {"T.Meio", "&Meio", 1, 0, "", 40, 0},
             {"T.TipoEstoque", "TipoEstoque", 1, 0, "", 40, 0},
             {" (Select c.Descricao From Unidade c Where C.idUnidade = T.idUnidade) as unidade ", "&Unidade", 700, 0, "", 30, 0},
             {" T.idUnidade ", "&idUnidade", 1, 0, "", 30, 0},
             {" T.Barra ", "Barra", 1, 0, "", 30, 0},
             {" T.idConsumo ", "idConsumo", 1, 0, "", 30, 0},
         }},
        {&gConsProdutoPrecos, "Produto para Venda", nullptr, kVendaTabela,
         kVendaFiltro, nullptr, nullptr, nullptr, 0,
         {
             {"T.idItemProduto", "&Código", 1100, 1, "", 10, K | N},
             {"B.Descricao ", "&Produto", 2400, 0, "", 40, 0},
             {"T.CUSTOBRUTO", "&CustoBruto", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {"T.VendaAtual", "Varejo", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {"T.VENDAATACADO", "&Atacado", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {" C.Descricao ", "&Grupo", 1500, 0, "", 40, 0},
             {" ( Select D.Descricao From SubGrupo D Where D.idSubGrupo = T.idSubGrupo)AS DescricaoSub   ", "&SubGrupo", 1, 0, "", 40, 0},
             {" ( Select D.NomeRazao From Fabricante D Where D.IdFabricante = T.IdFabricante)AS NomeRazao   ", "&Fabricante", 1, 0, "", 40, 0},
             {"T.EstoqueAtual ", "&Estoque", 900, 1, "", 40, 0},
             {"T.VendacDesconto", "&Com Desconto", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {"T.Meio", "&Meio", 1, 0, "", 40, 0},
             {"T.TipoEstoque", "TipoEstoque", 1, 0, "", 40, 0},
             {" (Select c.Descricao From Unidade c Where C.idUnidade = T.idUnidade) as unidade ", "&Unidade", 1, 0, "", 30, 0},
             {" T.idUnidade ", "&idUnidade", 1, 0, "", 30, 0},
             {" T.Barra ", "Barra", 1, 0, "", 30, 0},
             {"T.VendaAtual  as VendaAtu", "Varejo", 1, 1, "#,###,###,###,##0.00", 40, 0},
         }},
        {&gConsMotoBoy, "Cadastro de Moto-Boy", nullptr, "Vendedor",
         " MotoBoy = 'S'", nullptr, nullptr, nullptr, 0,
         {
             {"idVendedor", "&Codigo", 1100, 1, "", 15, K | N},
             {"Vendedor", "&Moto-Boy", 3000, 0, "", 35, 0},
         }},
        {&gConsVendedorLista, "Cadastro de Vendedor", nullptr, "Vendedor",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idVendedor", "&Codigo", 1100, 1, "", 15, K | N},
             {"Vendedor", "&Nome", 3000, 0, "", 35, 0},
         }},
        {&gConsVendasServico, "Vendas em Aberto", "FrmVendaTerminal", "Comanda C, Vendedor V ",
         "C.idVendedor = V.idVendedor And C.Servico = 'S' ", nullptr, "EI", nullptr, kPedidoAberto,
         {
             {"C.IdComanda", "&CódigoPedido", 1100, 1, "", 15, K | N},
             {"V.Vendedor", "&Vendedor", 3000, 0, "", 35, 0},
             {"c.idMesa", "&Mesa", kLarguraMesa, 0, "", 35, 0},
             {"c.idCliente", "&CódigoCliente", 1100, 0, "", 35, 0},
             {"( Select d.Cliente From Cliente D Where D.idCliente = c.idCliente)AS Cliente1   ", "&Cliente", 2500, 0, "", 35, 0},
             {"c.TotalPago", "&Total", 1100, 1, "#,###,###,###,##0.00", 35, 0},
         }},
        {&gConsVendasAberto, "Vendas em Aberto", "FrmVendaTerminal", "Comanda C, Vendedor V ",
         "C.idVendedor = V.idVendedor ", kPedidosNoTerminal, "EI", nullptr, kFiltroPorEnviaCaixa | kPedidoAberto,
         {
             {"C.IdComanda", "&CódigoPedido", 1100, 1, "", 15, K | N},
             {"V.Vendedor", "&Vendedor", 3000, 0, "", 35, 0},
             {"c.idMesa", "&Mesa", kLarguraMesa, 0, "", 35, 0},
             {"c.idCliente", "&CódigoCliente", 1100, 0, "", 35, 0},
             {" ( Select d.Cliente From Cliente D Where D.idCliente = c.idCliente) AS Cliente1   ", "&Cliente", 2500, 0, "", 35, 0},
             {"c.Total", "&Total", 1100, 1, "#,###,###,###,##0.00", 35, 0},
         }},
        {&gConsReceberVendas, "Receber Vendas em Aberto", "FrmVendaTerminal", "Comanda C, Vendedor V",
         kPedidosEntregues, nullptr, "EI", "21", 0,
         {
             {"C.IdComanda", "&CódigoPedido", 1100, 1, "", 15, K | N},
             {"V.Vendedor", "&Vendedor", 3000, 0, "", 35, 0},
         }},
        {&gConsDependenteCliente, "Cadastro de Dependentes", "FrmCadDependente", "Cliente C, Dependente D",
         " C.IDCliente =  D.IDCliente ", nullptr, nullptr, nullptr, 0,
         {
             {"D.IDDependente", "&Codigo", 1, 1, "", 15, K | N},
             {"D.IDCliente", "Codi&goCli", 1100, 1, "", 15, 0},
             {"C.Cliente", "C&liente", 1500, 0, "", 35, 0},
             {"D.Dependente", "&Dependente", 3000, 0, "", 35, 0},
         }},
        {&gConsClienteRestricao, "Clientes", "FrmCadCliente", "Cliente",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"IdCliente", "&Codigo", 1100, 1, "", 15, K | N},
             {"Cliente", "&Nome", 2600, 0, "", 35, 0},
             {"Restricao", "&Restricao", 1000, 0, "", 35, 0},
         }},
        {&gConsPerfilUsu, "Perfil de Usuários", "FrmPerfilUsu", "CadPerfilUsu",
         "", nullptr, nullptr, nullptr, kTabelaDeUsuarios,
         {
             {"CodPerfil", "&Código", 1050, 2, "", 10, K},
             {"UsuPerfil", "&Perfil", 5000, 0, "", 30, 0},
         }},
        {&gConsUsuarios, "Usuários", "FrmAdmCadUsuarios", "CadUsuarios U, CadPerfilUSU P",
         "P.CodPerfil = U.CodPerfil", nullptr, nullptr, nullptr, 0,
         {
             {"U.UsuNome", "&Usuário", 5200, 0, "", 10, 0},
             {"U.UsuCodigo", "&Login", 1600, 0, "", 80, K},
             {"P.UsuPerfil", "&Perfil", 2000, 0, "", 120, 0},
             {"U.UsuSituacao", "&Situação", 800, 2, "", 160, 0},
         }},
        {&gConsProdutoCompra, "Produto para Compra", nullptr, "ProdutoEstoque T, Produto B,  ProdutoGrupo C   ",
         "                 T.idProduto     = B.idProduto " " And T.idProdGrupo   = C.idProdGrupo ", nullptr, nullptr, nullptr, 0,
         {
             {"T.BARRA", "&BARRA", 1100, 1, "", 10, K | N},
             {"B.Descricao", "&Produto", 3000, 0, "", 40, 0},
             {"T.VendaAtual", "&Valor", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {"C.Descricao as DescGrupo", "&Grupo", 3000, 0, "", 40, 0},
             {"( Select D.NomeRazao from Fabricante D where d.IdFabricante  = t.IdFabricante) as NomeRazao ", "&Fabricante", 1500, 0, "", 40, 0},
             {"T.EstoqueAtual ", "&EstoqueAtual", 1, 0, "", 40, 0},
             {"T.EstoqueMinimo ", "Estoque&Minimo", 1, 0, "", 40, 0},
             {"T.idUnidade                   ", "idUnidade", 1, 0, "", 40, 0},
             {"(Select c.MedidaFracao From Unidade c Where C.idUnidade = T.idUnidade) as unidade ", "MedidaFracao", 1, 0, "", 40, 0},
             {"T.idItemProduto", "&Código", 1100, 1, "", 10, K | N},
         }},
        {&gConsFornecedorAtivo, "Cadastro de Fornecedor", "FrmCadFornecedor", "Fornecedor",
         "Coalesce(Exclusao,'N')  ='N' and Coalesce(Ativo,'N')  ='S'", nullptr, nullptr, nullptr, 0,
         {
             {"idFornecedor", "&Codigo", 1100, 1, "", 15, K | N},
             {"NomeRazao", "&Nome", 3000, 0, "", 35, 0},
             {"Apelido", "&NomeResumido", 2500, 0, "", 35, 0},
             {"Endereco", "&Endereco", 3000, 0, "", 35, 0},
             {"Contato", "&Contato", 1, 0, "", 35, 0},
             {"DDD1", "DDD1", 1000, 0, "", 35, 0},
             {"FONE1", "FONE", 1000, 0, "", 35, 0},
         }},
        {&gConsProdutoMovimento, "Produto de Movimentação", nullptr, kVendaTabela,
         "                 T.idProduto     = B.idProduto " " And T.idProdGrupo   = C.idProdGrupo ", nullptr, nullptr, nullptr, 0,
         {
             {"T.Barra", "&Barra", 1100, 1, "", 10, K | N},
             {"B.Descricao", "&Produto", 3000, 0, "", 40, 0},
             {"C.Descricao as DescGrupo", "&Grupo", 1500, 0, "", 40, 0},
             {"T.EstoqueMinimo ", "&Minimo", 700, 0, "", 40, 0},
             {"T.EstoqueAtual ", "&Est.Atual", 700, 0, "", 40, 0},
             {"T.VendaAtual", "&ValorVenda", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {"t.VendacDesconto", "VendaComDesconto", 1, 0, "", 40, 0},
             {" (Select c.MedidaFracao From Unidade c Where C.idUnidade = T.idUnidade) as unidade ", "Unidade", 1, 0, "", 40, 0},
             {"T.IDITEMPRODUTO", "&IDITEMPRODUTO", 1100, 1, "", 10, 0},
         }},
        {&gConsProdutoMovSaida, "Produto de Movimentação Saída", nullptr, kVendaTabela,
         "                 T.idProduto     = B.idProduto " " And T.idProdGrupo   = C.idProdGrupo ", nullptr, nullptr, nullptr, 0,
         {
             {"T.Barra", "&Código Barra", 1100, 1, "", 10, K},
             {"B.Descricao", "&Produto", 3000, 0, "", 40, 0},
             {"T.UnidEmbalagem", "UnidadeEmbalagem", 1, 1, "#,###,###,###,##0.00", 40, 0},
             {"T.Custobruto", "Custo&Bruto", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {"T.VendaAtual", "&ValorVenda", 1100, 1, "#,###,###,###,##0.00", 40, 0},
             {"T.EstoqueAtual ", "&Est.Atual", 700, 0, "", 40, 0},
             {"T.EstoqueMinimo ", "&Minimo", 700, 0, "", 40, 0},
             {"T.GerarEtiqueta ", "Etiquetar", 1, 0, "", 40, 0},
             {"C.Descricao as DescGrupo", "&Grupo", 1500, 0, "", 40, 0},
             {"( Select D.NomeRazao from Fabricante D where T.IdFabricante  = D.IdFabricante) as NomeRazao ", "&Fabricante", 1500, 0, "", 40, 0},
             {"T.MargemVendaPorc ", "PorcVenda", 1, 0, "", 40, 0},
             {"T.DescontoPorc ", "PorcentDesc", 1, 0, "", 40, 0},
             {"T.IPIPorcentagem ", "IPIPorcentagem", 1, 0, "", 40, 0},
             {"T.PorcAtacado ", "PorcAtacado", 1, 0, "", 40, 0},
             {"T.MargemAtacado ", "MargemAtacado", 1, 0, "", 40, 0},
             {" (Select c.MedidaFracao From Unidade c Where C.idUnidade = T.idUnidade) as MedidaFracao ", "MedidaFracao", 1, 0, "", 40, 0},
             {" c.PorcAuto ", "PorcAuto", 1, 0, "", 40, 0},
             {" c.PorcMargemVenda  ", "PorcMargemVenda", 1, 0, "", 40, 0},
             {" c.PorcMargemAtacado ", "PorcMargemAtacado", 1, 0, "", 40, 0},
             {"T.idItemProduto", "&CódigoItem", 1, 1, "", 10, 0},
             {"T.TipoEstoque", "TipoEstoque", 1000, 1, "", 10, 0},
         }},
        {&gConsEstoqueSaida, "Movimentação de Estoque de Saída", "FrmMovimentaEstoque", "EstoqueMov M ",
         " M.Tipo = 'S' " "     And M.BaixaMovimento='N' ", nullptr, nullptr, nullptr, 0,
         {
             {"M.idMovimento", "&Código", 1100, 1, "", 10, K | N},
             {"M.NumDoc", "&Numero Doc", 1100, 1, "", 40, 0},
             {"M.DataEmissaoDoc", "&DataEmissao", 1100, 1, "dd/mm/yyyy", 40, 0},
             {"M.TotalMovimento", "&TotalEntrada", 1100, 0, "#,###,###,###,##0.00", 40, 0},
             {"M.DataMovimento", "Data&Movimento", 1500, 0, "dd/mm/yyyy", 40, 0},
         }},
        {&gConsEstoqueEntrada, "Movimentação de Estoque de Entrada", "FrmMovimentaEstoqueEntra", "EstoqueMov M, Fornecedor F",
         "                     M.idFornecedor = F.idFornecedor" "     And M.Tipo = 'E'" "     And M.BaixaMovimento='N'", nullptr, nullptr, nullptr, 0,
         {
             {"M.idMovimento", "&Código", 1100, 1, "", 10, K | N},
             {" F.NomeRazao", "&Fornecedor", 3000, 0, "", 40, 0},
             {"M.NumDoc", "&Numero Doc", 1100, 1, "", 40, 0},
             {"M.DataEmissaoDoc", "&DataEmissao", 1100, 1, "dd/mm/yyyy", 40, 0},
             {"M.CondPagto", "Cond&Pagto", 1100, 1, "", 40, 0},
             {"M.TotalMovimento", "&TotalEntrada", 1100, 0, "#,###,###,###,##0.00", 40, 0},
             {"M.DataMovimento", "Data&Movimento", 1500, 0, "dd/mm/yyyy", 40, 0},
         }},
        {&gConsPedidoCompra, "Entrada de Pedido de Compra por Fornecedor", nullptr, "PedidoCompra A, PedidoCompraForn B, Fornecedor       C ",
         kPedidosCompraAbertos, nullptr, nullptr, nullptr, 0,
         {
             {"A.idPedidoCompra", "&CódigoPedido", 1100, 1, "", 10, K | N},
             {"c.NomeRazao", "&Fornecedor", 3100, 0, "", 10, K},
             {"b.VlTotal", "&ValorPedido", 1100, 1, "#,###,###,###,##0.00", 10, K},
             {"A.Data", "&Data", 1100, 1, "", 10, K},
             {"A.Hora", "&Horas", 1100, 1, "", 10, K},
         }},
        {&gConsTipoMovimento, "Cadastro de Tipo de Movimento", "FrmTipoMovimento", "TipoMovimento",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idTipoMov", "&Tipo", 1100, 1, "", 10, K | N},
             {"Movimento", "&Movimento", 3000, 0, "", 40, 0},
         }},
        {&gConsPlanoConta, "Cadastro de Plano de Contas", "FrmPlanoConta", "PlanoConta",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idConta", "&Código", 1100, 1, "", 10, K | N},
             {"Conta", "&PlanoConta", 3000, 0, "", 40, 0},
         }},
        {&gConsContaTipo, "Cadastro de Tipo de Contas a Pagar", "FrmTipoConta", "ContaTipo",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idContaTipo", "&Código", 1100, 1, "", 10, K | N},
             {"Tipo", "&Tipo", 3000, 0, "", 40, 0},
         }},
        {&gConsContaGrupo, "Cadastro de Grupo para Contas a Pagar", "FrmContaGrupo", "ContaGrupo",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idContaGrupo", "&Código", 1100, 1, "", 10, K | N},
             {"Grupo", "&Grupo", 3000, 0, "", 40, 0},
         }},
        {&gConsMovimentoCaixa, "Entrada e Saída de Movimento no Caixa", "FrmCadMovCaixa", "MovimentoCaixa S,  PlanoConta P",
         "S.idConta = P.idConta ", nullptr, nullptr, nullptr, kFiltroDataAbertura,
         {
             {"S.idMovimento", "&Código", 1100, 1, "", 10, K | N},
             {"P.Conta", "&PlanoConta", 3000, 0, "", 40, 0},
             {"S.Valor", "&Valor", 1500, 0, "", 40, 0},
             {"S.DataOperacao", "DataOperacao", 1500, 0, "", 40, 0},
         }},
        {&gConsMotivoSaida, "Cadastro Motivo da Saída em Estoque", "FrmMotivoSaida", "MotivoSaida",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"CodMotivo", "&Código", 1100, 1, "", 10, K | N},
             {"Motivo", "Motivo", 3000, 0, "", 40, 0},
         }},
        {&gConsClienteCelular, "Cliente por Celular", "FrmCadCliente", "Cliente",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"Celular", "&Celular", 1100, 1, "", 40, 0},
             {"Cliente", "&Nome", 3500, 0, "", 35, 0},
             {"Endereco", "&Endereco", 3200, 0, "", 35, 0},
             {"Bairro", "&Bairro", 1000, 0, "", 10, 0},
             {"Cidade", "&Cidade", 1000, 1, "", 15, N},
             {"Referencia", "&Referencia", 1000, 1, "", 15, N},
             {"TaxaEntrega", "&TaxaEntrega", 1000, 1, "", 15, N},
             {"IdCliente", "&Codigo", 1, 1, "", 15, N},
             {"Restricao", "&Restricao", 1, 1, "", 15, N},
             {"Ativo", "Ativo", 1, 1, "", 15, N},
         }},
        {&gConsClienteTelefone, "Cliente por Telefone", "FrmCadCliente", "Cliente",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"Fone", "&Telefone", 1100, 1, "#", 40, N},
             {"Cliente", "&Nome", 3500, 0, "", 35, 0},
             {"Endereco", "&Endereco", 3200, 0, "", 35, 0},
             {"Bairro", "&Bairro", 1000, 0, "", 10, 0},
             {"Cidade", "&Cidade", 1000, 1, "", 15, N},
             {"Referencia", "&Referencia", 1000, 1, "", 15, N},
             {"TaxaEntrega", "&TaxaEntrega", 1000, 1, "", 15, N},
             {"IdCliente", "&Codigo", 1, 1, "", 15, N},
             {"Restricao", "&Restricao", 1, 1, "", 15, N},
             {"Ativo", "Ativo", 1, 1, "", 15, N},
         }},
        {&gConsClienteTelefone2, "Cliente por Telefone", "FrmCadCliente", "Cliente",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"Fone", "&Telefone", 1100, 1, "#", 40, N},
             {"Cliente", "&Nome", 3500, 0, "", 35, 0},
             {"Endereco", "&Endereco", 3200, 0, "", 35, 0},
             {"Bairro", "&Bairro", 1000, 0, "", 10, 0},
             {"Cidade", "&Cidade", 1000, 1, "", 15, N},
             {"Referencia", "&Referencia", 1000, 1, "", 15, N},
             {"IdCliente", "&Codigo", 1, 1, "", 15, N},
         }},
        {&gConsTipoPreparo, "Cadastro Tipo de Preparo ", "FrmTipoPreparo", "TipoPreparo",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idTipo", "&Código", 1100, 1, "", 10, K | N},
             {"Preparo", "&Preparo", 3000, 0, "", 40, 0},
         }},
        {&gConsConsumo, "Cadastro de Consumo por Comanda", "FrmConsumo", "Consumo",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idConsumo", "&Cod.Consumo", 1100, 1, "", 10, K | N},
             {"Consumo", "&Descrição Consumo", 3000, 0, "", 40, 0},
             {"ConsumoValor", "ConsumoValor", 3000, 1, "#,###,###,###,##0.00", 40, 0},
         }},
        {&gConsMesa, "Cadastro de Mesa Ponto de Venda", "FrmcadMesa", "Mesa",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idMesa", "&Código", 1100, 1, "", 10, K | N},
             {"Localizacao", "&Localização", 3000, 0, "", 40, 0},
         }},
        {&gConsCondPagto, "Cadastro Condição de Pagamento", "FrmCondPagto", "CondPagto",
         nullptr, nullptr, nullptr, nullptr, kSoComParametro12,
         {
             {"idCondPagto", "&Codigo", 1100, 1, "", 15, K | N},
             {"Condicao", "&Nome", 3000, 0, "", 35, 0},
         }},
        {&gConsGrupoVendas, "Categoria de Grupo de Vendas ", "FrmGrupoVendas", "GrupoVendas",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idGrupoVenda", "&Código", 1050, 2, "0000", 3, K},
             {"Descricao", "&Descrição", 5000, 0, "", 30, 0},
         }},
        {&gConsAtividade, "Cadastro de Atividade ", "FrmCadAtividade", "AtividadePed",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idAtividade", "&CodAtividade", 1050, 2, "0000", 3, K},
             {"Atividade", "&Atividade", 6000, 0, "", 30, 0},
             {"Seq", "&Seq", 500, 0, "", 30, 0},
         }},
        {&gConsCheckout, "Cadastro Checkout", "FrmCadCheckout", "Checkout",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"idCaixa", "&Caixa", 1100, 1, "", 10, K | N},
             {"CaminhoBanco", "&CaminhoBanco", 3000, 0, "", 40, 0},
         }},
        {&gConsClienteTelefone2, "Cliente por Telefone", "FrmCadCliente", "Cliente",
         "", nullptr, nullptr, nullptr, 0,
         {
             {"Fone", "&Telefone", 1100, 1, "#", 40, N},
             {"Cliente", "&Nome", 2500, 0, "", 35, 0},
             {"Endereco", "&Endereco", 2500, 0, "", 35, 0},
             {"Bairro", "&Bairro", 700, 0, "", 10, 0},
             {"Cidade", "&Cidade", 700, 1, "", 15, N},
             {"Referencia", "&Referencia", 700, 1, "", 15, N},
             {"IdCliente", "&Codigo", 1, 1, "", 15, N},
         }},
    };
    // clang-format on
    return linhas;
}

// Builds the row's instance: the one routine every lookup of the catalogue
// goes through.
void configura(const LinhaCatalogo &linha)
{
    // Anything but "S" counts as off. Returning before bloco means that no window is made, and
    // since ConfiguraConsultas has already deleted the old one, the global stays null and
    // MostraConsulta shows its message.
    if ((linha.variacao & kSoComParametro12) && Tarvo::LeParametroAtivo(12).text() != "S")
        return;
    QString tabela = QString::fromUtf8(linha.tabela);
    // The prefix goes in front of the whole text, so it reaches only the first name of a list: the
    // switch suits a row with one table. With a prefix "X_", "CadPerfilUsu" becomes
    // "X_CadPerfilUsu".
    if (linha.variacao & kTabelaDeUsuarios)
        tabela = gPrefixoTabelaUsu + tabela;
    // The window must exist before the rest is set. Rows without a registry form pass null, which
    // bloco skips.
    FrmConsulta1 &c = bloco(*linha.global, linha.titulo, linha.cadastro ? cadastro(linha.cadastro) : nullptr, tabela);
    // Null leaves the mode the window has of its own; the three order lookups pass "EI".
    if (linha.tipoEdicao)
        c.setTipoEdicao(QString::fromUtf8(linha.tipoEdicao));
    if (linha.botoes)
        c.setCadBottons(QString::fromUtf8(linha.botoes));
    // The open orders are those of the one condition of an open order.
    const auto filtro = [&linha] {
        // For gConsVendasServico this gives "C.idVendedor = V.idVendedor And C.Servico = 'S'  And
        // ..." with the shared condition at the end. The condition is asked for the alias "C", so
        // the FROM list must call the order table C, as "Comanda C" does.
        const QString f = QString::fromUtf8(linha.filtro);
        return linha.variacao & kPedidoAberto ? f + " And " + ComandaAberta::condicao(QStringLiteral("C")) + " " : f;
    };
    // The flag is read here, once for each build: turning it on or off has no effect on this
    // lookup until ConfiguraConsultas runs again. The lambda is called only where its text is
    // wanted.
    if (linha.variacao & kFiltroPorEnviaCaixa)
        c.setSqlWhere(Tarvo::LeFlagCliDono("EnviaCaixa") == "S" ? filtro()
                                                                 : QString::fromUtf8(linha.filtroSemEnviaCaixa));
    else if (linha.filtro)
        c.setSqlWhere(filtro());
    // Must come after the condition has been set, because it reads that condition back and appends
    // to it. For gConsMovimentoCaixa the result is the join S.idConta = P.idConta followed by the
    // test of S.DataAbertura.
    if (linha.variacao & kFiltroDataAbertura)
        c.setSqlWhere(c.SqlWhere() + filtroDataAbertura(Tarvo::AjustaDataAbertura("QEL")));
    // A copy, because the row belongs to the static table. Writing the real width into the table
    // would erase the mark kLarguraMesa, and a later build could no longer follow a change of
    // parameter 1.
    std::vector<Coluna> colunas = linha.colunas;
    // Only columns marked -1 are touched: they become 1100 wide with parameter 1 at "S" and 1
    // otherwise. The column stays in the select list either way, so the indexes after it don't
    // depend on the parameter.
    for (Coluna &k : colunas)
        if (k.largura == kLarguraMesa)
            k.largura = Tarvo::LeParametroAtivo(1).text() == "S" ? 1100 : 1;
    // Last, with every width settled, so no negative width gets to the window.
    ponColunas(c, colunas);
}

} // namespace

namespace vENDAS {

// Pairs each lookup's name with the address of its global, so that code can go through all of them
// or find one by name. Read the pointer through the address each time, as it changes with every
// build.
const std::vector<InstanciaConsulta> &Consultas()
{
    // One entry for each global, also for gConsClienteTelefone2, which has two rows in the
    // catalogue. A lookup left out here would not be deleted by ConfiguraConsultas, and its old
    // instance would be configured over instead of made anew.
    static const std::vector<InstanciaConsulta> todas = {
        {"gConsAgencia", &gConsAgencia},
        {"gConsTipoContaCorrente", &gConsTipoContaCorrente},
        {"gConsContaMovimento", &gConsContaMovimento},
        {"gConsBanco", &gConsBanco},
        {"gConsProduto", &gConsProduto},
        {"gConsTipoPagamento", &gConsTipoPagamento},
        {"gConsPromoDesc", &gConsPromoDesc},
        {"gConsGrupoProduto", &gConsGrupoProduto},
        {"gConsSubGrupo", &gConsSubGrupo},
        {"gConsCliClass", &gConsCliClass},
        {"gConsLocal", &gConsLocal},
        {"gConsClienteNormal", &gConsClienteNormal},
        {"gConsVendedor", &gConsVendedor},
        {"gConsFornecedor", &gConsFornecedor},
        {"gConsProdutoDetalheRes", &gConsProdutoDetalheRes},
        {"gConsProdutoDetalhe", &gConsProdutoDetalhe},
        {"gConsCliente", &gConsCliente},
        {"gConsClienteFone", &gConsClienteFone},
        {"gConsUnidade", &gConsUnidade},
        {"gConsFabricante", &gConsFabricante},
        {"gConsProdutoVendaItem", &gConsProdutoVendaItem},
        {"gConsConveniado", &gConsConveniado},
        {"gConsConvenio", &gConsConvenio},
        {"gConsDependente", &gConsDependente},
        {"gConsProdutoTamanho", &gConsProdutoTamanho},
        {"gConsProdutoConserto", &gConsProdutoConserto},
        {"gConsProdutoVendaUnidade", &gConsProdutoVendaUnidade},
        {"gConsProdutoBarra", &gConsProdutoBarra},
        {"gConsProdutoVenda", &gConsProdutoVenda},
        {"gConsProdutoPrecos", &gConsProdutoPrecos},
        {"gConsMotoBoy", &gConsMotoBoy},
        {"gConsVendedorLista", &gConsVendedorLista},
        {"gConsVendasServico", &gConsVendasServico},
        {"gConsVendasAberto", &gConsVendasAberto},
        {"gConsReceberVendas", &gConsReceberVendas},
        {"gConsDependenteCliente", &gConsDependenteCliente},
        {"gConsClienteRestricao", &gConsClienteRestricao},
        {"gConsPerfilUsu", &gConsPerfilUsu},
        {"gConsUsuarios", &gConsUsuarios},
        {"gConsProdutoCompra", &gConsProdutoCompra},
        {"gConsFornecedorAtivo", &gConsFornecedorAtivo},
        {"gConsProdutoMovimento", &gConsProdutoMovimento},
        {"gConsProdutoMovSaida", &gConsProdutoMovSaida},
        {"gConsEstoqueSaida", &gConsEstoqueSaida},
        {"gConsEstoqueEntrada", &gConsEstoqueEntrada},
        {"gConsPedidoCompra", &gConsPedidoCompra},
        {"gConsTipoMovimento", &gConsTipoMovimento},
        {"gConsPlanoConta", &gConsPlanoConta},
        {"gConsContaTipo", &gConsContaTipo},
        {"gConsContaGrupo", &gConsContaGrupo},
        {"gConsMovimentoCaixa", &gConsMovimentoCaixa},
        {"gConsMotivoSaida", &gConsMotivoSaida},
        {"gConsClienteCelular", &gConsClienteCelular},
        {"gConsClienteTelefone", &gConsClienteTelefone},
        {"gConsClienteTelefone2", &gConsClienteTelefone2},
        {"gConsTipoPreparo", &gConsTipoPreparo},
        {"gConsConsumo", &gConsConsumo},
        {"gConsMesa", &gConsMesa},
        {"gConsCondPagto", &gConsCondPagto},
        {"gConsGrupoVendas", &gConsGrupoVendas},
        {"gConsAtividade", &gConsAtividade},
        {"gConsCheckout", &gConsCheckout},
    };
    // The list itself is constant and shared; what changes over time is what its addresses point
    // at.
    return todas;
}

// Must run before any lookup is shown, and again for a change of parameter, flag, user prefix or
// working date to reach them. It destroys every existing window, open ones included, so a
// FrmConsulta1 pointer kept from before is no longer valid. Deleting a null global does nothing,
// which makes the first run the same as the others; each real delete sets its global to null
// through the connection made in bloco.
void ConfiguraConsultas()
{
    // Instances of an earlier run go: the catalogue builds every one anew.
    for (const InstanciaConsulta &i : Consultas())
        delete *i.global;
    // In the order of the table, after all deletes have finished: the order decides which of two
    // rows for one global is kept.
    for (const LinhaCatalogo &linha : catalogo())
        configura(linha);
}

} // namespace vENDAS

// The message for a lookup that has no window, kept in one function so that the text is the same
// wherever it is needed.
QString AvisoConsultaPendente()
{
    return QStringLiteral("Esta consulta não está disponível.");
}

// Opens a lookup given the present value of its global. The pointer is taken by value, so this
// call can't create the window or fill the global.
void MostraConsulta(FrmConsulta1 *consulta)
{
    // Null comes from three cases: the catalogue hasn't been built yet, parameter 12 left
    // gConsCondPagto out, or the window was destroyed along with the main window.
    if (!consulta) {
        forms::MsgBox(AvisoConsultaPendente(), forms::vbInformation);
        // The user gets the message and the caller simply goes on: nothing is returned to tell
        // that no list was shown.
        return;
    }
    consulta->MostraLista();
}

// Gives a lookup another caption for the occasion. It lasts as long as the instance: the next
// ConfiguraConsultas makes a new window with the title of the catalogue.
void TituloConsulta(FrmConsulta1 *consulta, const QString &titulo)
{
    // A null lookup is passed over in silence, so a caller may set the title first and leave the
    // message to MostraConsulta.
    if (consulta)
        consulta->setCaption(titulo);
}
