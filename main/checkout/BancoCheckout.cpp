/*
 * Refreshes one checkout terminal's database from the server's, working from a queue of items that
 * the server keeps per register. AtualizaBanco opens both connections and hands them to an
 * Atualizacao, which reads the queue, copies the code rows each item refers to and then the item
 * itself, replaces the sub-products, sends the marked customers and last of all clears the marks
 * and queue rows on the server. Because that clearing comes last, a refresh cut short finds its
 * work still queued the next time. A step text passed by reference through all of this is updated
 * along the way, and it becomes the start of the message shown on failure.
 */
#include "main/checkout/BancoCheckout.h"

#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/LmFMT.h"
#include "common/Secrets.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"

#include <QSet>
#include <algorithm>
#include <map>
#include <vector>

using platform::data::Connection;
using platform::data::Recordset;
using platform::vb::Variant;

namespace checkout {

namespace testing {
// Hooks that stay empty in normal use. When set, AtualizaBanco installs them once both connections
// are open, so they see the refresh's own operations and not the opening.
std::function<void(const QString &operation)> falhaTerminal;
std::function<void(const QString &operation)> falhaServidor;
} // namespace testing

// Builds the connection text for either end of the refresh. The computer's name is looked up
// twice: its "computers" entry decides which account is used, and databaseLocation turns the name
// and path into the place to open. An entry of "local", in upper or lower case, selects the
// embedded account; any other entry selects the checkout account.
QString TextoConexaoCheckout(const QString &computador, const QString &caminho)
{
    using platform::vb::ComputerMap;
    // This computer's embedded engine has no accounts to log into: it is
    // opened as its administrator, as the program opens its own database.
    const bool embutido =
        ComputerMap::entry(QStringLiteral("computers"), computador.trimmed()).compare("local", Qt::CaseInsensitive) == 0;
    const QString usuario = embutido ? QStringLiteral("sysdba") : qel::checkoutDatabaseUser();
    const QString senha = embutido ? qel::databasePassword() : qel::checkoutDatabasePassword();
    return platform::data::firebirdConnectionText(ComputerMap::databaseLocation(computador, caminho), usuario, senha);
}

namespace {

// A text column read as VB reads it into a String: Null is an error.
QString textoObrigatorio(const Recordset &rs, const QString &coluna)
{
    // Only Null is refused; an empty text passes and is returned as it is.
    const Variant v = rs.value(coluna);
    if (v.isNull())
        throw platform::vb::Error(94, QStringLiteral("Uso inválido de Nulo"));
    return v.text();
}

} // namespace

// Finds where the two databases are and opens them, terminal first. It reports failure by
// throwing, so etapa has to be set before each step that may fail: the caller has only that text
// to tell the user how far the work got. The connections belong to the caller, which also closes
// them.
void AbreConexoesCheckout(qint16 caixa, Connection &terminal, Connection &servidor, QString &etapa)
{
    etapa = QStringLiteral("Checkout Deve estar desligado, ou fora da Rede ");
    QString computador, pasta, nomeServidor;
    {
        Recordset rs(gConexao, "Select Caminho,CAMINHOBANCO From CHECKOUT Where IDCAIXA = " + QString::number(caixa));
        if (rs.EOF_())
            throw platform::vb::Error(3021, QStringLiteral("Nenhum registro atual."));
        // Both columns must be filled in, since the terminal's address is built from them; a Null
        // stops here with error 94, before any connection is tried.
        computador = textoObrigatorio(rs, "CAMINHOBANCO");
        pasta = textoObrigatorio(rs, "Caminho");
    }
    {
        Recordset rs(gConexao, "Select NomeServidor  From clidono");
        if (rs.EOF_())
            throw platform::vb::Error(3021, QStringLiteral("Nenhum registro atual."));
        nomeServidor = rs.value("NomeServidor").text();
    }

    // Set once for both openings, so a failure at either the terminal or the server is reported
    // under this text.
    etapa = QStringLiteral("Nome do Servidor Errado ");
    terminal.CursorLocation = 3;
    // The folder is stored without the file name: a Caminho of C:\LOJA gives C:\LOJA\VENDAS.FDB.
    // The server's path below is fixed and only its computer name comes from the database.
    terminal.Open(TextoConexaoCheckout(computador, pasta + "\\VENDAS.FDB"));
    servidor.CursorLocation = 3;
    servidor.Open(TextoConexaoCheckout(nomeServidor, "C:\\QEL\\DADOS\\VENDAS.FDB"));
}

} // namespace checkout

namespace {

// A column name with the type code that literal() hands to LmFMT::ConverteSQL. The code decides
// how the value is written into the statement, so a wrong one changes the SQL and not just a
// label.
struct Coluna {
    const char *nome;
    const char *codigo;
};

// A table the refresh copies row by row from the server: the step text it
// sets (none for the product, which runs under the text left before it),
// the column of the queue row holding its key, its key column with the code
// the insert writes it under, and the other columns in statement order.
struct TabelaCodigo {
    const char *etapa;
    const char *tabela;
    const char *colunaFila;
    const char *chave;
    // Used for the key only on insert; an update matches the key as bare digits whatever the code
    // says.
    const char *codigoChave;
    // Their order fixes the layout of the cached row: the key sits at position 0 and column i at i
    // + 1.
    std::vector<Coluna> colunas;
};

// Shortens the lists where all the columns share the code "CH"; columns with another code are
// appended by the caller.
std::vector<Coluna> textos(std::initializer_list<const char *> nomes)
{
    std::vector<Coluna> out;
    for (const char *n : nomes)
        out.push_back({n, "CH"});
    return out;
}

// The tables are walked in this order for each queued item. The list is built on first use and
// never changes afterwards, so positions computed from it, such as indicesCodigo in executa, stay
// valid for the whole refresh.
const std::vector<TabelaCodigo> &tabelasCodigo()
{
    static const std::vector<TabelaCodigo> tabelas = {
        {nullptr, "PRODUTO", "IDPRODUTO", "IDPRODUTO", "FL", {{"DESCRICAO", "CH"}, {"DESCRICAOIMP", "CH"}}},
        {"Atualizando Unidade", "UNIDADE", "IDUNIDADE", "IDUNIDADE", "FL",
         {{"DESCRICAO", "CH"}, {"MEDIDAFRACAO", "CH"}, {"METRAGEM", "CH"}, {"QTDECIMAL", "FL"}}},
        {"Atualizando SubGrupo", "SUBGRUPO", "IDSUBGRUPO", "IDSUBGRUPO", "FL", {{"DESCRICAO", "CH"}}},
        {"Atualizando Localproduto", "LOCALPRODUTO", "IDLOCAL", "IDLOCAL", "FL", {{"LOCALIZACAO", "CH"}}},
        {"Atualizando ProdutoGrupo", "PRODUTOGRUPO", "IDPRODGRUPO", "IDPRODGRUPO", "FL",
         {{"DESCRICAO", "CH"}, {"PORCMARGEMVENDA", "FL"}, {"PORCMARGEMATACADO", "FL"}, {"PORCAUTO", "CH"}}},
        {"Atualizando Fabricante", "FABRICANTE", "IDFABRICANTE", "IDFABRICANTE", "CH",
         textos({"APELIDO", "NOMERAZAO", "CONTATO", "ENDERECO", "ENDERECO2", "BAIRRO", "CIDADE", "ESTADO", "DDI1",
                 "DDD1", "FONE1", "DDI2", "DDD2", "FONE2", "DDICEL", "DDDCEL", "CELCONTATO", "CEP", "CGC", "INSCEST",
                 "EMAIL", "SITE"})},
        {"Atualizando TribCFOP", "TRIBCFOP", "IDTRIBCFOP", "IDTRIBCFOP", "CH", [] {
             // Built in a lambda because the codes are mixed: the text columns come first, then
             // three written as "FL". The server select and the terminal write both follow this
             // order, so a column can be added in either group.
             std::vector<Coluna> c = textos(
                 {"TIPO", "DESCRICAO", "CREDICMS", "CREDIPI", "GERADPL", "ATUEST", "PODERTERC", "ATUPRECOCOMPRA",
                  "CALCICMS", "CALCIPI", "CODFISCAL", "DESTACAIPI", "IPIBASE", "CALCDIFICMS", "CALCIPIFRETE",
                  "CALCISS", "MATCONSUMO", "DESPINTCUSTO", "IPIINTCUSTO", "LFISCICMS", "LFISCIPI", "LFISCISS",
                  "NUMLIVRO", "LOCKED", "CALCIPIDESPESA", "ORIGEMPRODUTO", "MENSAGEMNF", "OBSFISCAL", "TRIBUTAICMS",
                  "STF", "CCONTABIL", "CREDPIS", "CREDCOFINS", "CALCPIS", "CALCCOFINS", "INSCESTSUBTRIB",
                  "LETRAIMPRESSAO"});
             for (const char *n : {"PORCINSS", "REDICMS", "REDIPI"})
                 c.push_back({n, "FL"});
             return c;
         }()},
    };
    return tabelas;
}

// The sellable item's 53 columns after its key, as the queue select returns them.
const std::vector<Coluna> &colunasItem()
{
    // The groups add up as 34 + 11 + 4 + 3 + 1 = 53. The key columns near the start are also what
    // TabelaCodigo::colunaFila refers to: dropping IDUNIDADE here, for instance, would make
    // indice() throw when the unit table is prepared.
    static const std::vector<Coluna> colunas = [] {
        std::vector<Coluna> c;
        for (const char *n :
             {"IDPRODUTO", "IDPRODGRUPO", "IDSUBGRUPO", "IDFABRICANTE", "IDLOCAL", "CUSTOBRUTO", "DESCONTOVALOR",
              "DESCONTOPORC", "IPIPORCENTAGEM", "IPIVALOR", "CUSTOLIQUIDO", "MARGEMVENDAPORC", "MARGEMVENDA",
              "VENDAATUAL", "VENDACDESCONTO", "UNIDEMBALAGEM", "CAPEMBALAGEM", "PESOGR", "IDUNIDADE", "TIPOESTOQUE",
              "ESTOQUEATUAL", "ESTOQUEMINIMO", "COMISSAOVEND", "PORCATACADO", "MARGEMATACADO", "VENDAATACADO",
              "IDTIPOPROMO", "QTDIAVALIDO", "ALIQICMS", "VALORICMS", "IDGRADE", "IDTRIBCFOP", "IDFIG",
              "ESTOQUECOMPRADO"})
            c.push_back({n, "FL"});
        for (const char *n : {"CLASSEABC", "GERARETIQUETA", "ATIVO", "BARRA", "MEIO", "CONSERTO", "BALANCA",
                              "CHECKOUTATUALIZADO", "GRADE", "IMPRIMECONSERTO", "CALCBALANCA"})
            c.push_back({n, "CH"});
        for (const char *n : {"VALIDADEPRECO", "DATACADASTRO", "DATAALTERADO", "VAIDADEPRODUTO"})
            c.push_back({n, "DT"});
        for (const char *n : {"ORIG", "CST", "MODBC"})
            c.push_back({n, "CH"});
        c.push_back({"BC", "FL"});
        return c;
    }();
    return colunas;
}

// The customer's 41 columns after its key, in statement order.
const std::vector<Coluna> &colunasCliente()
{
    // IDCLIENTE is left out because copiaClientes writes it apart, as the insert's first column
    // and as the update's condition. A name listed here that the server's Cliente lacks stops the
    // refresh with error 3265 before any customer is written.
    static const std::vector<Coluna> colunas = {
        {"IDCONVENIO", "FL"}, {"DATANASCIMENTO", "DT"}, {"CIDADE", "CH"}, {"ESTADO", "CH"},
        {"DDDFONE", "CH"}, {"FONE", "CH"}, {"DDDCEL", "CH"}, {"CELULAR", "CH"},
        {"CPF", "CH"}, {"CEP", "CH"}, {"CGC", "CH"}, {"IE", "CH"},
        {"DATACADASTRO", "DT"}, {"RG", "CH"}, {"EMAIL", "CH"}, {"RESTRICAO", "CH"},
        {"ATIVO", "CH"}, {"LIMITECOMPRA", "CH"}, {"TIPOCLIENTE", "CH"}, {"DIAPAGTO", "FL"},
        {"DTULTIMOFECHAMENTO", "DT"}, {"REFERENCIA", "CH"}, {"DATANASCI", "DT"}, {"DDDFAX", "CH"},
        {"FAX", "CH"}, {"CODVEND", "FL"}, {"ULTCOMP", "DT"}, {"IDCLASS", "FL"},
        {"VENDEDOR", "CH"}, {"VALORSALDO", "FL"}, {"PORCALIQICMS", "FL"}, {"PF", "CH"},
        {"ENDERECOANTES1", "CH"}, {"ENDERECO", "CH"}, {"BAIRROANTES1", "CH"}, {"BAIRRO", "CH"},
        {"CLIENTEANTES1", "CH"}, {"CLIENTE", "CH"}, {"NOMECONTATOANTES1", "CH"}, {"NOMECONTATO", "CH"},
        {"CHECKOUTATUALIZADO", "CH"},
    };
    return colunas;
}

// Finds a column's position by name, ignoring case, and throws if it is absent. Callers look
// positions up once before their loops, which spares a search through the fields for each value of
// each row.
int indice(const Recordset &rs, const QString &nome)
{
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (rs.Field(i).Name.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    throw platform::vb::Error(3265, "Item não encontrado: " + nome);
}

// The literal of a value under its type code. A number copied into a text
// code (the customer's LIMITECOMPRA) keeps "." as its point: the regional
// comma would make the terminal's numeric column refuse it.
QString literal(const Variant &v, const char *codigo)
{
    // Booleans are kept out of this branch and go to ConverteSQL unchanged. A Decimal is written
    // from its own digits, while other numbers pass through a double with up to 15 significant
    // digits, so 1500.5 becomes the text 1500.5 whatever the regional settings.
    if (v.isNumber() && v.type() != Variant::Type::Boolean && qstrcmp(codigo, "CH") == 0) {
        const QString numero =
            v.type() == Variant::Type::Decimal ? v.toDecimal().toString() : QString::number(v.toDouble(), 'g', 15);
        return LmFMT::ConverteSQL(Variant(numero), QString::fromLatin1(codigo));
    }
    return LmFMT::ConverteSQL(v, QString::fromLatin1(codigo));
}

// Keys travel as the digits of whole numbers.
QString chaveDe(const Variant &v) { return QString::number(v.toLong()); }

// Statements listing keys go in slices the engine accepts.
constexpr int kFatiaChaves = 500;
// Terminal writes are committed every so many items.
constexpr int kLoteItens = 250;

// One refresh, made for a single call of executa. It keeps references to the connections and the
// step text, which must outlive it, and its caches describe the databases as read during that
// call, so an instance should not be kept for a later refresh.
class Atualizacao {
public:
    Atualizacao(Connection &terminal, Connection &servidor, QString &etapa, qint16 caixa)
        : m_terminal(terminal), m_servidor(servidor), m_etapa(etapa), m_caixa(caixa)
    {
    }

    void executa(const std::function<void(float)> &progresso);

private:
    using Linha = std::vector<Variant>;

    void leLinhasServidor(Recordset &fila);
    void copiaCodigo(const TabelaCodigo &t, const Variant &v);
    QSet<QString> &chavesTerminal(const QString &tabela, const QString &chave);
    void copiaInsumo();
    QStringList copiaClientes();
    void fechaNoServidor(const QStringList &clientes, const QStringList &fila);

    Connection &m_terminal;
    Connection &m_servidor;
    QString &m_etapa;
    qint16 m_caixa;
    std::map<QString, std::map<QString, Linha>> m_linhas;   // table -> key -> server row (key first)
    // Kept up to date by the writers, which add a key after its insert. Being a std::map, it does
    // not move its sets when another table is added, so the references chavesTerminal returns stay
    // valid.
    std::map<QString, QSet<QString>> m_chavesTerminal;       // table -> keys the terminal holds
    std::map<QString, QSet<QString>> m_copiadas;             // table -> keys written in this call
};

// Tells the writers whether a row needs an insert or an update. The terminal's keys for a table
// are read in one select the first time they are asked for; later calls return the same set, and
// callers must add to it what they insert.
QSet<QString> &Atualizacao::chavesTerminal(const QString &tabela, const QString &chave)
{
    auto it = m_chavesTerminal.find(tabela);
    if (it != m_chavesTerminal.end())
        return it->second;
    QSet<QString> &chaves = m_chavesTerminal[tabela];
    Recordset rs(m_terminal, "Select " + chave + " From " + tabela);
    for (; !rs.EOF_(); rs.MoveNext())
        chaves.insert(chaveDe(rs.value(0)));
    return chaves;
}

// The server rows of every code table that the queue refers to, read in
// slices of keys rather than one select per item.
void Atualizacao::leLinhasServidor(Recordset &fila)
{
    for (const TabelaCodigo &t : tabelasCodigo()) {
        QStringList chaves;
        QSet<QString> vistas;
        // The position of this table's key within the queue row, which can be Null when the item
        // has no such code.
        const int col = indice(fila, t.colunaFila);
        for (fila.MoveFirst(); !fila.EOF_(); fila.MoveNext()) {
            const Variant v = fila.value(col);
            if (v.isNull())
                continue;
            const QString c = chaveDe(v);
            // The set drops repeats while the list keeps the order of first appearance: a unit
            // shared by many items is asked for once.
            if (!vistas.contains(c)) {
                vistas.insert(c);
                chaves << c;
            }
        }
        // The key goes first because the cache below files each row under its front value and
        // copiaCodigo reads the columns from position 1 on.
        QString lista = t.chave;
        for (const Coluna &c : t.colunas)
            lista += QString(",") + c.nome;
        auto &linhas = m_linhas[t.tabela];
        // With 1201 distinct keys this runs three selects, of 500, 500 and 201 keys. With none it
        // runs no select, which avoids an empty In list.
        for (int i = 0; i < chaves.size(); i += kFatiaChaves) {
            const QStringList fatia = chaves.mid(i, kFatiaChaves);
            Recordset rs(m_servidor, "Select " + lista + " From " + t.tabela + " Where " + t.chave + " In (" +
                                         fatia.join(',') + ")");
            for (; !rs.EOF_(); rs.MoveNext()) {
                Linha l;
                for (int c = 0; c < rs.FieldCount(); ++c)
                    l.push_back(rs.value(c));
                // std::move is only a cast here; the row is emptied inside the assignment, after
                // its key has been read from the front.
                linhas[chaveDe(l.front())] = std::move(l);
            }
        }
    }
}

// Writes one code row to the terminal, at most once per refresh, from the rows leLinhasServidor
// cached. It runs inside the transaction executa has open, so the row is committed or dropped
// together with the items of that batch.
void Atualizacao::copiaCodigo(const TabelaCodigo &t, const Variant &v)
{
    if (t.etapa)
        m_etapa = QString::fromLatin1(t.etapa);
    // An item without this code has nothing to copy. The step text has already moved on by then,
    // which does no harm since the next table with a text sets its own.
    if (v.isNull())
        return;
    const QString chave = chaveDe(v);
    QSet<QString> &copiadas = m_copiadas[t.tabela];
    if (copiadas.contains(chave))
        return;   // written once in this call is enough
    const auto &linhas = m_linhas[t.tabela];
    const auto it = linhas.find(chave);
    // The item refers to a code the server did not return. Throwing ends the refresh, so the item
    // is not written with a reference to a row that was never copied.
    if (it == linhas.end())
        throw platform::vb::Error(3021, QString("%1 %2 não existe no servidor.").arg(t.tabela, chave));
    const Linha &l = it->second;
    QSet<QString> &noTerminal = chavesTerminal(t.tabela, t.chave);
    QString sql;
    if (!noTerminal.contains(chave)) {
        // Names and values are built in step. For UNIDADE the row is key, DESCRICAO, MEDIDAFRACAO,
        // METRAGEM, QTDECIMAL, so colunas[3], QTDECIMAL, takes its value from l[4].
        QStringList nomes{t.chave}, valores{literal(l[0], t.codigoChave)};
        for (size_t i = 0; i < t.colunas.size(); ++i) {
            nomes << t.colunas[i].nome;
            valores << literal(l[i + 1], t.colunas[i].codigo);
        }
        sql = QString(" Insert Into %1 ( %2 ) Values ( %3)").arg(t.tabela, nomes.join(','), valores.join(','));
    } else {
        QStringList atribuicoes;
        for (size_t i = 0; i < t.colunas.size(); ++i)
            atribuicoes << QString(t.colunas[i].nome) + " = " + literal(l[i + 1], t.colunas[i].codigo);
        sql = QString(" Update  %1  Set %2 Where %3 = %4").arg(t.tabela, atribuicoes.join(','), t.chave, chave);
    }
    m_terminal.Execute(sql);
    // Recorded only after the statement succeeded: the first set makes later writes of this key
    // updates, the second makes copiaCodigo skip it for the rest of the call.
    noTerminal.insert(chave);
    copiadas.insert(chave);
}

// The terminal's sub-products are the server's: emptied and filled in one
// terminal transaction, so a cut never leaves the table half filled.
void Atualizacao::copiaInsumo()
{
    m_etapa = QStringLiteral("Atualizando Insumo");
    // Opened before the terminal's transaction begins, so if the server cannot answer, the
    // terminal's table has not been touched.
    Recordset rs(m_servidor, "      Select   IDINSUMO , IDITEMPRODUTO, IDITEMINSUMO, QUANTIDADE, CONTACLIENTE ,"
                             " PORCPADRAO, DISTRIBUIESTOQUE   From Insumo          ");
    m_terminal.BeginTrans();
    m_terminal.Execute("      Delete From  Insumo           ");
    for (; !rs.EOF_(); rs.MoveNext()) {
        // Copied as the server holds it: the terminal's column is of the
        // same type and domain.
        const Variant quantidade = rs.value("QUANTIDADE");
        // The quantity does not go through literal(): it is written from its decimal digits, which
        // is why Null has to be spelled out by hand here.
        m_terminal.Execute(" INSERT INTO Insumo (IDITEMINSUMO,CONTACLIENTE,QUANTIDADE,IDINSUMO,IDITEMPRODUTO) Values ( " +
                           literal(rs.value("IDITEMINSUMO"), "FL") + "," +
                           literal(rs.value("CONTACLIENTE"), "CH") + "," +
                           (quantidade.isNull() ? QStringLiteral("Null") : quantidade.toDecimal().toString()) +
                           "," + literal(rs.value("IDINSUMO"), "FL") + "," +
                           literal(rs.value("IDITEMPRODUTO"), "FL") + ")");
    }
    m_terminal.CommitTrans();
}

// Returns the keys of the customers written on the terminal.
QStringList Atualizacao::copiaClientes()
{
    // Sends the customers marked 'S' on the server, inserting or updating each by key. They go in
    // a single transaction, unlike the items, so a failure leaves none of them written; the marks
    // stay set and the next refresh sends them again.
    m_etapa = QStringLiteral("Atualizando Cliente");
    Recordset rs(m_servidor, " Select * from Cliente Where  CHECKOUTATUALIZADO = 'S' ");
    QSet<QString> &noTerminal = chavesTerminal("CLIENTE", "IDCLIENTE");
    const auto &colunas = colunasCliente();
    std::vector<int> indices;
    for (const Coluna &c : colunas)
        indices.push_back(indice(rs, c.nome));
    // Exactly the customers read by this select; fechaNoServidor clears marks by these keys and
    // not by searching for 'S' again.
    QStringList copiados;
    m_terminal.BeginTrans();
    for (; !rs.EOF_(); rs.MoveNext()) {
        const Variant id = rs.value("IDCLIENTE");
        const QString chave = chaveDe(id);
        QString sql;
        if (!noTerminal.contains(chave)) {
            QStringList nomes{"IDCLIENTE"}, valores{literal(id, "FL")};
            for (size_t i = 0; i < colunas.size(); ++i) {
                nomes << colunas[i].nome;
                valores << literal(rs.value(indices[i]), colunas[i].codigo);
            }
            sql = " Insert Into Cliente (" + nomes.join(',') + ")  Values (" + valores.join(',') + ")";
        } else {
            QStringList atribuicoes;
            for (size_t i = 0; i < colunas.size(); ++i)
                atribuicoes << QString(colunas[i].nome) + "=" +
                                   literal(rs.value(indices[i]), colunas[i].codigo);
            sql = "Update Cliente Set " + atribuicoes.join(',') + " Where IDCLIENTE     =" +
                  literal(id, "FL");
        }
        m_terminal.Execute(sql);
        noTerminal.insert(chave);
        copiados << chave;
    }
    m_terminal.CommitTrans();
    return copiados;
}

// Once the terminal holds everything: the marks of the customers sent and
// the queue rows read, in one server transaction. Marks set and rows queued
// meanwhile stay for the next refresh.
void Atualizacao::fechaNoServidor(const QStringList &clientes, const QStringList &fila)
{
    // Either list may be empty, in which case its loop runs no statement. A failure in the
    // customer update is still reported under the step text copiaClientes left, since the new text
    // is set only before the queue rows are deleted.
    m_servidor.BeginTrans();
    for (int i = 0; i < clientes.size(); i += kFatiaChaves)
        m_servidor.Execute("Update Cliente Set CHECKOUTATUALIZADO = 'N' Where IDCLIENTE In (" +
                           clientes.mid(i, kFatiaChaves).join(',') + ")");
    m_etapa = QStringLiteral("Excluindo PRODUTOESTOQUECHECK");
    for (int i = 0; i < fila.size(); i += kFatiaChaves)
        m_servidor.Execute("Delete From PRODUTOESTOQUECHECK C    Where C.IDCAIXA       = " + QString::number(m_caixa) +
                           " And C.IDCHECK In (" + fila.mid(i, kFatiaChaves).join(',') + ")");
    m_servidor.CommitTrans();
}

// Runs the phases in an order that must hold: read the queue and the server rows, write the items
// in batches, replace the sub-products, send the customers, then clear the server. Moving the
// clearing earlier would lose queued work if a later terminal write failed. An exception from any
// phase goes straight to AtualizaBanco.
void Atualizacao::executa(const std::function<void(float)> &progresso)
{
    const QString caixa = QString::number(m_caixa);
    m_etapa = QStringLiteral("Dados Origem PRODUTOESTOQUECHECK ");
    // Used only for the progress percentage; the loop below follows the rows of the queue select,
    // not this count.
    qint32 total = 0;
    {
        Recordset rs(m_servidor, "Select count(*) totalReg   From ProdutoEstoque      P ,      PRODUTOESTOQUECHECK C "
                                 " Where P.IDITEMPRODUTO = C.IDITEMPRODUTO    And C.IDCAIXA       = " +
                                     caixa);
        if (!rs.EOF_())
            total = qint32(rs.value("totalReg").toLong());
    }

    m_etapa = QStringLiteral("Produtos Origem Servidor");
    const auto &colunas = colunasItem();
    // Only the item key and CHECKOUTATUALIZADO are tied to ProdutoEstoque by name. The other
    // columns go unqualified, so one of them existing in both joined tables would make the select
    // ambiguous.
    QString lista = " Select P.IDITEMPRODUTO";
    for (const Coluna &c : colunas)
        lista += QString(", ") + (QString(c.nome) == "CHECKOUTATUALIZADO" ? "P." : "") + c.nome;
    // IDCHECK comes along at the end so that the exact queue rows read can be deleted later.
    Recordset fila(m_servidor, lista + ", C.IDCHECK From ProdutoEstoque      P,      PRODUTOESTOQUECHECK C "
                                       " Where P.IDITEMPRODUTO = C.IDITEMPRODUTO    And C.IDCAIXA       = " +
                                   caixa);
    if (progresso)
        progresso(0);
    // Walks the queue to its end once per code table, which is why the item loop below starts with
    // MoveFirst again.
    leLinhasServidor(fila);
    std::vector<int> indices;
    for (const Coluna &c : colunas)
        indices.push_back(indice(fila, c.nome));
    // Runs parallel to tabelasCodigo(): entry i is where the queue row holds the key for table i.
    std::vector<int> indicesCodigo;
    for (const TabelaCodigo &t : tabelasCodigo())
        indicesCodigo.push_back(indice(fila, t.colunaFila));
    const int colChave = indice(fila, "IDITEMPRODUTO");
    const int colFila = indice(fila, "IDCHECK");

    // The first item's product row is copied under this text. For later items the text left behind
    // is the one set for the previous ProdutoEstoque write, as the product table sets none.
    m_etapa = QStringLiteral("Atualizando ProdutosNome");
    QStringList lidas;
    qint32 k = 1;
    m_terminal.BeginTrans();
    for (fila.MoveFirst(); !fila.EOF_(); fila.MoveNext()) {
        const auto &tabelas = tabelasCodigo();
        // The codes go before the item, so the rows it refers to are already on the terminal when
        // it is written.
        for (size_t i = 0; i < tabelas.size(); ++i)
            copiaCodigo(tabelas[i], fila.value(indicesCodigo[i]));

        m_etapa = QStringLiteral("Atualizando ProdutoEstoque");
        const QString chave = chaveDe(fila.value(colChave));
        QSet<QString> &noTerminal = chavesTerminal("PRODUTOESTOQUE", "IDITEMPRODUTO");
        QStringList valores;
        valores.reserve(int(colunas.size()));
        QString sql;
        // An item queued twice is handled here too: the first pass may insert it, and the second
        // finds its key in the set and updates it. Both queue keys end up in lidas.
        if (noTerminal.contains(chave)) {
            for (size_t i = 0; i < colunas.size(); ++i)
                valores << QString(colunas[i].nome) + " = " +
                               literal(fila.value(indices[i]), colunas[i].codigo);
            sql = " Update  ProdutoEstoque Set " + valores.join(" , ") + " Where IDITEMPRODUTO = " + chave;
        } else {
            QStringList nomes{"IDITEMPRODUTO"};
            for (size_t i = 0; i < colunas.size(); ++i) {
                nomes << colunas[i].nome;
                valores << literal(fila.value(indices[i]), colunas[i].codigo);
            }
            sql = " Insert Into ProdutoEstoque (        " + nomes.join(',') + ") Values (" + chave + " , " +
                  valores.join(" , ") + ")";
        }
        m_terminal.Execute(sql);
        noTerminal.insert(chave);
        // Noted after the write succeeded; these are the keys fechaNoServidor deletes from the
        // queue.
        lidas << chaveDe(fila.value(colFila));

        if (progresso)
            progresso(total > 0 ? std::min(100.0f, float(100.0 / total * k)) : 100.0f);
        // k runs one ahead of the items done, so the first commit falls after 249 items and the
        // following ones 250 apart. If a later batch fails, the earlier ones stay on the terminal,
        // and as the queue is intact the next refresh simply writes them again as updates.
        ++k;
        if (k % kLoteItens == 0) {
            m_terminal.CommitTrans();
            m_terminal.BeginTrans();
        }
    }
    // Commits the last, partly filled batch, and leaves no transaction open before copiaInsumo
    // begins its own.
    m_terminal.CommitTrans();

    copiaInsumo();
    const QStringList clientes = copiaClientes();
    fechaNoServidor(clientes, lidas);
}

} // namespace

// Entry point of the refresh: returns true when all its steps went through, otherwise shows one
// message and returns false. No std::exception or Grandezas::Recusa from the refresh reaches the
// caller. A false result does not mean the terminal is unchanged, since batches committed before
// the failure remain.
bool BancoCheckout::AtualizaBanco(qint16 &idCaixaCheckout, QString & /*TipoAtu*/)
{
    QString etapa;
    bool falhou = false;
    QString recusa; // an amount the terminal's column does not take, in words
    {
        // The connections live in this inner block so that both are gone before the message box
        // below waits for the user.
        Connection terminal;
        Connection servidor;
        try {
            checkout::AbreConexoesCheckout(idCaixaCheckout, terminal, servidor, etapa);
            if (checkout::testing::falhaTerminal)
                terminal.setFaultHook(checkout::testing::falhaTerminal);
            if (checkout::testing::falhaServidor)
                servidor.setFaultHook(checkout::testing::falhaServidor);
            // Progresso may be empty; executa tests it before each call.
            Atualizacao(terminal, servidor, etapa, idCaixaCheckout).executa(Progresso);
        } catch (const Grandezas::Recusa &r) {
            // Caught apart from other errors to keep its text, which is added to the message on a
            // line of its own.
            falhou = true;
            recusa = r.texto;
        } catch (const std::exception &) {
            falhou = true;
        }
        // Closing drops what a failed call left uncommitted.
        try {
            terminal.Close();
            servidor.Close();
        } catch (const std::exception &) {
        }
    }
    // A failure while replacing the sub-products at register 2 reads "Atualizando Insumo Caixa :
    // 2". For errors other than a Recusa the exception's own text is not shown.
    if (falhou)
        platform::forms::MsgBox(etapa + " Caixa : " + QString::number(idCaixaCheckout) +
                                (recusa.isEmpty() ? QString() : "\r" + recusa));
    return !falhou;
}
