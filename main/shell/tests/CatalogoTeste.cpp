/*
 * Prepares the main window with known data for tests. SetUp adds a CliDono row and scripts the
 * administrator's login; a test can then call insereFixture for the catalogue rows and iniciaComo
 * to write qel.ini and run the start-up, after which item() can search the window. Fixture rows go
 * through insere, which asks Firebird's system tables for the required columns the caller left out
 * and fills them.
 */
#include "CatalogoTeste.h"

#include "main/shell/FrmMDI.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

using namespace platform;

namespace shell_teste {

void Catalogo::SetUp()
{
    Inicio::SetUp();
    executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
    // Nothing logs in yet: this queues the answer for the login window that the start-up shows.
    entraComo("ADM", "vornik");
}

// Builds one parameterised Insert in two passes, first the caller's values, then the required
// columns still absent. For TipoMovimento with idTipoMov and Movimento, and no further required
// column, the text is Insert Into TipoMovimento (Movimento, idTipoMov) Values (?, ?), since
// QVariantMap walks its keys in order and capitals sort before small letters.
void Catalogo::insere(const QString &tabela, const QVariantMap &valores)
{
    QStringList colunas, marcas;
    QVariantList dados;
    QSet<QString> dadas;
    // The three lists grow together, so a column, its mark and its value keep the same position;
    // dadas holds the names in capitals because callers mix idProduto with IDITEMPRODUTO.
    for (auto i = valores.begin(); i != valores.end(); ++i) {
        colunas << i.key();
        marcas << "?";
        dados << i.value();
        dadas << i.key().toUpper();
    }
    // Asks for columns that refuse null, have no default of their own and are not computed:
    // leaving one out could make the insert fail, while a computed one cannot be written. Firebird
    // keeps unquoted names in capitals, hence toUpper, and pads them with blanks, hence Trim,
    // without which the test against dadas would miss.
    data::Recordset rs(gConexao,
                       "Select Trim(R.RDB$FIELD_NAME) As Nome, F.RDB$FIELD_TYPE As Tipo, F.RDB$CHARACTER_LENGTH As Tam"
                       " From RDB$RELATION_FIELDS R Join RDB$FIELDS F On F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE"
                       " Where R.RDB$RELATION_NAME = ? And R.RDB$NULL_FLAG = 1 And R.RDB$DEFAULT_SOURCE Is Null"
                       " And F.RDB$COMPUTED_SOURCE Is Null",
                       {tabela.toUpper()});
    for (; !rs.EOF_(); rs.MoveNext()) {
        const QString nome = rs("Nome").text();
        if (dadas.contains(nome.toUpper()))
            continue;
        QVariant v;
        // RDB$FIELD_TYPE codes: 12 is a date, 13 a time, 35 a timestamp, 14 CHAR and 37 VARCHAR;
        // the rest take the number 1.
        switch (int(rs("Tipo").toLong())) {
        case 12:
            v = QDate(2024, 5, 10);
            break;
        case 13:
            v = QTime(8, 30);
            break;
        case 35:
            v = QDateTime(QDate(2024, 5, 10), QTime(8, 30));
            break;
        case 14:
        case 37:
            // One character is taken as a yes/no flag, so a CHAR(1) gets S, while a VARCHAR(40)
            // gets 1.
            v = rs("Tam").toLong() == 1 ? QStringLiteral("S") : QStringLiteral("1");
            break;
        default:
            // An omitted numeric reference thus points at key 1, as Banco, Produto and Cliente
            // have in the fixture.
            v = 1;
        }
        colunas << nome;
        marcas << "?";
        dados << v;
    }
    // Names cannot be bound as parameters, so table and columns are joined into the text; the
    // values travel apart in dados, in the order of the marks.
    gConexao.Execute("Insert Into " + tabela + " (" + colunas.join(", ") + ") Values (" + marcas.join(", ") + ")",
                     dados);
}

// Neither SetUp nor iniciaComo calls this, so a test that needs the rows asks for them itself. A
// new row belongs below the rows its keys refer to.
void Catalogo::insereFixture()
{
    const QDate dia(2024, 5, 10);
    insere("Banco", {{"idBanco", 1}, {"Numero", "001"}, {"Nome", "ALFA BANCO"}});
    insere("Agencia", {{"idAgencia", 1}, {"idBanco", 1}, {"AgeNumero", "0001"}, {"AgeNome", "ALFA AGENCIA"}});
    insere("TipoContaCorrente", {{"idTipoConta", 1}, {"Descricao", "ALFA CORRENTE"}});
    insere("ContaMovimento", {{"idContaMov", 1}, {"idAgencia", 1}, {"idTipoConta", 1}, {"CtaNome", "ALFA CONTA"}});
    insere("Produto", {{"idProduto", 1}, {"Descricao", "ALFA PRODUTO"}});
    insere("ProdutoGrupo", {{"idProdGrupo", 1},
                            {"Descricao", "ALFA GRUPO"},
                            {"PorcAuto", "S"},
                            {"PorcMargemVenda", 10},
                            {"PorcMargemAtacado", 5}});
    insere("SubGrupo", {{"idSubGrupo", 1}, {"Descricao", "ALFA SUB"}});
    insere("Unidade", {{"idUnidade", 1}, {"Descricao", "ALFA UN"}, {"MedidaFracao", "S"}});
    insere("Fabricante", {{"idFabricante", 1}, {"NomeRazao", "ALFA FABRICA"}});
    insere("LocalProduto", {{"idLocal", 1}, {"Localizacao", "ALFA LOCAL"}});
    insere("PromoDesc", {{"idPromoDesc", 1}, {"Descricao", "ALFA PROMO"}});
    insere("Consumo", {{"idConsumo", 1}, {"Consumo", "ALFA CONSUMO"}, {"ConsumoValor", 2.5}});
    // Both items hang on product 1 and differ in key, barcode and TipoEstoque: item 1 has "1",
    // item 2 has "3".
    for (int i = 1; i <= 2; ++i)
        insere("ProdutoEstoque", {{"IDITEMPRODUTO", i},
                                  {"idProduto", 1},
                                  {"idProdGrupo", 1},
                                  {"idSubGrupo", 1},
                                  {"idFabricante", 1},
                                  {"idUnidade", 1},
                                  {"Barra", i == 1 ? "7891000100011" : "7891000100028"},
                                  {"VendaAtual", 12.5},
                                  {"VendacDesconto", 11},
                                  {"CUSTOBRUTO", 6},
                                  {"VENDAATACADO", 10},
                                  {"EstoqueAtual", 4},
                                  {"EstoqueMinimo", 1},
                                  {"TipoEstoque", i == 1 ? "1" : "3"},
                                  {"Conserto", "S"},
                                  {"ativo", "S"},
                                  {"Meio", "N"},
                                  {"idConsumo", 1},
                                  {"UnidEmbalagem", 6},
                                  {"GerarEtiqueta", "N"},
                                  {"MargemVendaPorc", 30},
                                  {"DescontoPorc", 2},
                                  {"IPIPorcentagem", 5},
                                  {"PorcAtacado", 20},
                                  {"MargemAtacado", 25}});
    insere("TipoPagamento", {{"TipoPagamento", 1}, {"Descricao", "ALFA DINHEIRO"}});
    insere("CliClass", {{"idClass", 1}, {"Classificacao", "ALFA CLASSE"}});
    insere("Convenio", {{"IDConvenio", 1}, {"ConvenioNome", "ALFA CONVENIO"}, {"Endereco", "RUA A"}, {"cgc", "123"}});
    insere("Cliente", {{"IDCliente", 1},
                       {"Cliente", "ALFA CLIENTE"},
                       {"TipoCliente", "3"},
                       {"IDConvenio", 1},
                       {"idClass", 1},
                       {"NomeContato", "ANA"},
                       {"Fone", "5551234"},
                       {"Celular", "99887766"},
                       {"Endereco", "RUA ALFA"},
                       {"Bairro", "CENTRO"},
                       {"Cidade", "CAMPINAS"},
                       {"Referencia", "PRACA"},
                       {"TaxaEntrega", 3},
                       {"Restricao", "N"},
                       {"Ativo", "S"},
                       {"RG", "12"}});
    insere("Dependente", {{"IDDependente", 1}, {"IDCliente", 1}, {"Dependente", "ALFA DEPENDENTE"}});
    insere("Vendedor", {{"idVendedor", 1}, {"Vendedor", "ALFA VENDEDOR"}, {"MotoBoy", "S"}, {"Endereco", "RUA B"}});
    insere("Fornecedor", {{"idFornecedor", 1},
                          {"NomeRazao", "ALFA FORNECEDOR"},
                          {"Apelido", "ALFA"},
                          {"Endereco", "RUA C"},
                          {"Contato", "BIA"},
                          {"Ativo", "S"},
                          {"Exclusao", "N"},
                          {"DDD1", "19"},
                          {"FONE1", "33334444"}});
    // A service order, one held at the terminal and one to receive.
    const char *situacoes[] = {"P", "T", "D"};
    // Order 1 gets P, order 2 T and order 3 D; the upper bound 3 must follow the length of
    // situacoes.
    for (int i = 1; i <= 3; ++i)
        insere("Comanda", {{"idComanda", i},
                           {"idVendedor", 1},
                           {"idCliente", 1},
                           {"Status", situacoes[i - 1]},
                           {"Servico", "S"},
                           {"Cancelado", "N"},
                           {"Total", 10},
                           {"TotalPago", 10}});
    insere("EstoqueMov", {{"idMovimento", 1},
                          {"Tipo", "S"},
                          {"BaixaMovimento", "N"},
                          {"NumDoc", "10"},
                          {"DataEmissaoDoc", dia},
                          {"DataMovimento", dia},
                          {"TotalMovimento", 5}});
    insere("EstoqueMov", {{"idMovimento", 2},
                          {"Tipo", "E"},
                          {"BaixaMovimento", "N"},
                          {"idFornecedor", 1},
                          {"NumDoc", "20"},
                          {"DataEmissaoDoc", dia},
                          {"DataMovimento", dia},
                          {"TotalMovimento", 7}});
    pedidoDeCompra(1, 1, 50);
    insere("TipoMovimento", {{"idTipoMov", 1}, {"Movimento", "ALFA MOVIMENTO"}});
    insere("PlanoConta", {{"idConta", 1}, {"Conta", "ALFA PLANO"}});
    // The key is 9 here and in ContaGrupo, not 1, so a test that wants these two rows must ask for
    // 9.
    insere("ContaTipo", {{"idContaTipo", 9}, {"Tipo", "ALFA TIPO"}});
    insere("ContaGrupo", {{"idContaGrupo", 9}, {"Grupo", "ALFA GRUPO CONTA"}});
    insere("MovimentoCaixa",
           {{"idMovimento", 1}, {"idConta", 1}, {"Valor", 10}, {"DataOperacao", dia}, {"DataAbertura", dia}});
    insere("MotivoSaida", {{"CodMotivo", 1}, {"Motivo", "ALFA MOTIVO"}});
    insere("TipoPreparo", {{"idTipo", 1}, {"Preparo", "ALFA PREPARO"}});
    insere("Mesa", {{"idMesa", 1}, {"Localizacao", "ALFA MESA"}});
    insere("GrupoVendas", {{"idGrupoVenda", 1}, {"Descricao", "ALFA CATEGORIA"}});
    insere("AtividadePed", {{"idAtividade", 1}, {"Atividade", "ALFA ATIVIDADE"}, {"Seq", 1}});
    insere("Checkout", {{"idCaixa", 1}, {"CaminhoBanco", "C:\\QEL\\ALFA.FDB"}});
    criaUsuario("ALFA1", "segredo1", 3);
}

// The number pedido keys the order and its supplier row alike, so each call needs one not used
// before.
void Catalogo::pedidoDeCompra(int pedido, int fornecedor, int total)
{
    insere("PedidoCompra", {{"idPedidoCompra", pedido}, {"Data", QDate(2024, 5, 10)}});
    insere("PedidoCompraForn", {{"idPedidoCompraForn", pedido},
                                {"idPedidoCompra", pedido},
                                {"idFornecedor", fornecedor},
                                {"VlTotal", total},
                                {"AtualizaEstoque", "N"},
                                {"Status", "N"}});
}

FrmMDI &Catalogo::iniciaComo(const QString &caixa)
{
    // qel.ini must be written before inicia(), whose Show runs the start-up that reads it; mdi is
    // kept for item().
    escreveIni({}, caixa);
    mdi = &inicia();
    return *mdi;
}

// Needs iniciaComo first, since that sets mdi. Takes the first control whose name matches exactly,
// case included; the result is null when there is none or when that control is not a menu item.
forms::MenuItem *Catalogo::item(const QString &nome)
{
    for (forms::Control *ctl : mdi->Controls())
        if (ctl->Name() == nome)
            return dynamic_cast<forms::MenuItem *>(ctl);
    return nullptr;
}

} // namespace shell_teste
