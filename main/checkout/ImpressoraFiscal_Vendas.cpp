/*
 * Carries the sales of one checkout register from the terminal's database to the server: orders
 * first, then cash movements, then the cash rows still unmarked. Each order, movement or remaining
 * cash row is a unit, written in one server transaction together with its record in CheckoutCopia,
 * which ties the terminal row to its server key. After that commit a second transaction marks the
 * terminal rows with ServAtualizado 'S', so a run cut between the two finds the record next time
 * and writes no second copy. An order marked 'N' again after its copy is compared with the
 * server's rows and adjusted by the difference. A separate connection holds a lock on the register
 * from before the first unit until the last has ended.
 */
#include "main/checkout/ImpressoraFiscal_Vendas.h"

#include "common/Grandezas.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "main/checkout/BancoCheckout.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using platform::data::Connection;
using platform::data::DbError;
using platform::data::Recordset;
using platform::vb::Decimal;
using platform::vb::Variant;

namespace {

// How a copied value is written: "FL", "CH", "DATA" (a date, with its time
// when the server's column keeps one), "BRUTO" (bound as stored).
struct ColunaFiscal {
    // The same name serves in the insert's column list and to find the value in the row read, so
    // the select behind the row must return a column of this name.
    const char *nome;
    // valor() handles "BRUTO" and "DATA" itself and passes the other codes to LmFMT::ConverteSQL
    // as they are.
    const char *codigo;
};

// One list drives the select in executa, the insert in copiaPedido and the comparison and update
// in acertaPedido, so a column added here enters all of them. IDCOMANDA and SERVATUALIZADO stay
// out because the copy sets them itself; in the comparison, differing keys would make each order
// look changed.
const std::vector<ColunaFiscal> kPedido = {
    {"IDCLIENTE", "FL"},      {"IDVENDEDORVENDA", "FL"}, {"IDCONVENIO", "FL"},   {"IDDEPENDENTE", "FL"},
    {"COMANDADIA", "FL"},     {"DATAABERTURA", "DATA"},  {"DATAINICIO", "DATA"}, {"DATAVENCIMENTO", "DATA"},
    {"IDMESA", "FL"},         {"FLTIPO", "CH"},          {"TOTAL", "FL"},        {"TOTALRECEBIDO", "FL"},
    {"STATUS", "CH"},         {"IDVENDEDOR", "FL"},      {"BAIXASN", "CH"},      {"TOTALPAGO", "FL"},
    {"VALORGARCOM", "FL"},    {"IDCONDPAGTO", "FL"},     {"SERVICO", "CH"},      {"TOTALDESCONTO", "FL"},
    {"IDGRUPOVENDA", "FL"},   {"CANCELADO", "CH"},       {"HORAINICIO", "CH"},   {"CAIXA", "FL"},
    {"USUCODIGOVENDA", "CH"}, {"TIPOPAGAMENTO", "FL"},   {"NFIMP", "CH"},        {"NFA4", "CH"},
    {"RECUPERADA", "CH"},
};

// The line's columns after IDCOMANDA and IDLINK, which the copy gives.
const std::vector<ColunaFiscal> kLinhaAntes = {{"IDSEQUENCIA", "FL"}, {"IDITEMPRODUTO", "FL"}};
// copiaLinhas names its select columns by hand, so a column added here has to be added there too;
// acertaPedido builds its select from this list.
const std::vector<ColunaFiscal> kLinhaDepois = {
    {"QUANTIDADE", "FL"},    {"VALORUNITARIO", "FL"},    {"SUBTOTAL", "FL"},   {"MEIA", "CH"},
    {"NORMAL", "CH"},        {"IDTIPO", "CH"},           {"EXTORNO", "CH"},    {"METRLARGURA", "FL"},
    {"METRALTURA", "FL"},    {"USUCODIGOCANCELA", "CH"}, {"ALIQICMS", "FL"},   {"IPIPORCENTAGEM", "FL"},
    {"VALORICMS", "FL"},     {"VALORIPI", "FL"},         {"CUSTOBRUTO", "FL"}, {"IDNFSAIDA", "FL"},
    {"CREDITOREPRES", "FL"}, {"CUSTOBRUTOTOTAL", "FL"},
};

// Passwords travel as stored.
const std::vector<ColunaFiscal> kUsuario = {
    {"UsuCodigo", "CH"},     {"UsuNome", "CH"},     {"UsuSenha", "BRUTO"},  {"UsuNivel", "CH"},
    {"Usutentativas", "CH"}, {"UsuSituacao", "CH"}, {"UsucodigoUsu", "CH"}, {"UsuDataInicio", "DATA"},
    {"UsuSenha1", "BRUTO"},  {"CodPerfil", "CH"},
};

// Besides feeding the insert, these columns decide in acertaPedido whether an order's settlements
// changed. copiaBaixas spells out its own select, which has to return each of them.
const std::vector<ColunaFiscal> kBaixa = {
    {"DATAOPERACAO", "DATA"}, {"DATAABERTURA", "DATA"}, {"DATAPAGTO", "DATA"},  {"PORCDESCONTO", "FL"},
    {"VALORDESCONTO", "FL"},  {"VALORARREND", "FL"},    {"VALORCOBRADO", "FL"}, {"VALORRECEBIDO", "FL"},
    {"VALORTROCO", "FL"},     {"VALORGARCOM", "FL"},    {"USUCODIGOREC", "CH"},
};

// The cash row's columns after its links.
const std::vector<ColunaFiscal> kCaixa = {
    {"DATAFECHAMENTO", "DATA"}, {"DATAOPERACAO", "DATA"}, {"HORASOPERACAO", "DATA"}, {"DATAPREVISAO", "DATA"},
    {"TIPOMOVIMENTO", "CH"},    {"STATUS", "CH"},         {"NROPARCELA", "FL"},      {"PORCDESCONTO", "FL"},
    {"VALORDESCONTO", "FL"},    {"VALORARREND", "FL"},    {"VALORCOBRADO", "FL"},    {"VALORRECEBIDO", "FL"},
    {"VALORTROCO", "FL"},       {"VALORGARCOM", "FL"},    {"CAIXA", "FL"},           {"USUCODIGO", "CH"},
};

// The movement's own key and its ServAtualizado are supplied by copiaMovimento. The select in
// executa repeats these names by hand with the M. prefix, so the two have to be kept together.
const std::vector<ColunaFiscal> kMovimento = {
    {"DATAOPERACAO", "DATA"}, {"DATAABERTURA", "DATA"},   {"VALOR", "FL"},
    {"TIPOMOVIMENTO", "CH"},  {"USUCODIGO", "CH"},        {"DESCRICAO", "CH"},
    {"HORAOPERACAO", "CH"},   {"IDTIPOMOV", "FL"},        {"CODCONTADET", "FL"},
    {"CAIXA", "FL"},          {"USUCODIGOGERENTE", "CH"},
};

// The blank at each end matters: the text is joined directly between "Select" and "From". It adds
// to kCaixa the key, the two links and IDCOPIA, which the copy needs to recognise the row but does
// not write as plain columns.
const char *const kColunasCaixa =
    " IDCAIXA, IDBAIXA, IDMOVIMENTO, DATAFECHAMENTO, DATAOPERACAO, HORASOPERACAO, DATAPREVISAO, TIPOMOVIMENTO, "
    "STATUS, NROPARCELA, PORCDESCONTO, VALORDESCONTO, VALORARREND, VALORCOBRADO, VALORRECEBIDO, VALORTROCO, "
    "VALORGARCOM, CAIXA, USUCODIGO, IDCOPIA ";

// A unit refused for a key another writer took meanwhile is tried again.
constexpr int kTentativas = 5;

// Keeps the list's order, as valores() does, so that columns and values pair by position:
// kLinhaAntes gives "IDSEQUENCIA,IDITEMPRODUTO".
QString nomes(const std::vector<ColunaFiscal> &colunas)
{
    QStringList l;
    for (const ColunaFiscal &c : colunas)
        l << QString::fromLatin1(c.nome);
    return l.join(',');
}

QString fl(const Variant &v)
{
    return LmFMT::ConverteSQL(v, QStringLiteral("FL"));
}

// The stock a copied sale moves on the server, checked as the stock's
// column takes it: past it, Grandezas::Recusa and the unit writes nothing.
const QString kEstoque = QStringLiteral("ProdutoEstoque");
const QString kEstoqueAtual = QStringLiteral("EstoqueAtual");

// Passed to Grandezas::confere as the description of the amount being checked; for item 42 it ends
// in "do item 42".
QString movido(const Variant &item)
{
    return "o Estoque Atual movido do item " + QString::number(item.toLong());
}

// Keys read from the terminal go into its statements as plain numbers.
QString chave(const Variant &v)
{
    // Going through toLong leaves only digits and perhaps a sign, so the result can be joined into
    // a statement without quotes.
    return QString::number(v.toLong());
}

// An exception that is not a DbError gives a null cast and counts as no duplicate. For a DbError,
// SQL code -803 or either of the two engine codes is enough.
bool chaveDuplicada(const std::exception &e)
{
    const auto *db = dynamic_cast<const DbError *>(&e);
    return db && (db->SqlCode == -803 || db->hasEngineCode(platform::data::engine::unique_key_violation) ||
                  db->hasEngineCode(platform::data::engine::no_dup));
}

// A write that read a row another transaction changed and committed meanwhile
// (the stock a sale moved): the data layer does not run it again by itself.
bool estoqueMudou(const std::exception &e)
{
    // unidade() uses this to run the whole unit again, because the stock update has to start from
    // the quantity now committed.
    const auto *db = dynamic_cast<const DbError *>(&e);
    return db && db->hasEngineCode(platform::data::engine::update_conflict);
}

// The moment that tells a terminal row without an identity from one of a
// recreated terminal database under the same key; rows without one share a
// fixed moment.
QDateTime momentoDe(const Variant &v)
{
    // A missing date becomes a real value because DataLinha is searched with "=", and in SQL a
    // comparison with Null matches no row.
    if (v.isNull() || v.isEmpty())
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return v.toDateTime();
}

// Works on two open connections that it does not own, so both must outlive it. The copy methods
// write to the server and only collect in Marcas what is to be marked; unidade() alone opens and
// ends transactions and writes to the terminal.
class CopiaVendas {
public:
    CopiaVendas(Connection &terminal, Connection &servidor, qint16 caixa)
        : m_terminal(terminal), m_servidor(servidor), m_caixa(caixa)
    {
    }

    // Orders, movements and remaining cash rows go in that order, since each later stage relies on
    // what the earlier ones recorded. progresso may be empty, and it hears only about the orders.
    void executa(const std::function<void(float)> &progresso);

private:
    // Filled while the server transaction is open and acted on after its commit. The first three
    // lists hold keys already turned into text by chave(), ready to be joined into the updates.
    struct Marcas {
        QStringList caixas;     // terminal cash rows to mark
        QStringList movimentos; // terminal cash movements to mark
        QStringList pedidos;    // terminal orders to mark
        QStringList avisos;     // shown once the unit is on the server
    };

    // Reads go through here so that a test hook can fail them; an "Insert ... Returning" does too,
    // since it gives back a row. The hook is picked by the connection's address, so a connection
    // other than m_terminal counts as the server.
    Recordset le(Connection &cn, const QString &sql, const QVariantList &valores = {})
    {
        const auto &gancho = &cn == &m_terminal ? checkout::testing::falhaTerminal : checkout::testing::falhaServidor;
        if (gancho)
            gancho(QStringLiteral("query"));
        return Recordset(cn, sql, valores);
    }
    // Has to run before the first date is formatted: valor() looks its result up and takes "DT"
    // for a column it does not find.
    void leTiposData();
    // A "BRUTO" column yields "?" and adds its value to brutos. The caller must hand brutos to the
    // same statement, with the marks and the values in the same order.
    QString valor(const Recordset &rs, const QString &tabela, const ColunaFiscal &c, QVariantList &brutos) const;
    QString valores(const Recordset &rs, const QString &tabela, const std::vector<ColunaFiscal> &colunas,
                    QVariantList &brutos) const;

    // Runs one unit in one server transaction, again when a key was taken
    // meanwhile, then writes its marks on the terminal in one transaction.
    void unidade(const std::function<void(Marcas &)> &copia);
    // A terminal row is known by the identity its database gave it, or,
    // written before there were identities, by its key and moment.
    std::optional<qint64> copiaDe(const QString &tabela, const Variant &chaveTerminal, const Variant &data,
                                  const Variant &identidade);
    // For callers that need only a yes or no; copiaPedido uses copiaDe itself because it needs the
    // server key to adjust the order.
    bool copiada(const QString &tabela, const Variant &chaveTerminal, const Variant &data, const Variant &identidade)
    {
        return copiaDe(tabela, chaveTerminal, data, identidade).has_value();
    }
    // Must be called inside the unit's transaction, so that the copied rows and the record that
    // they were copied are committed or rolled back together.
    void registra(const QString &tabela, const Variant &chaveTerminal, const Variant &data, const Variant &identidade,
                  qint64 chaveServidor);

    void copiaPedido(const Recordset &pedido, Marcas &marcas);
    void acertaPedido(const Recordset &pedido, qint64 chaveServidor, Marcas &marcas);
    void copiaUsuario(const Variant &codigo);
    // moveEstoque is false for a cancelled order, and when acertaPedido writes the lines anew and
    // moves the net stock itself.
    void copiaLinhas(const QString &antigo, const QString &novo, bool moveEstoque = true);
    void moveEstoqueItem(const Variant &item, double quantidade);
    void baixaEstoque(const Recordset &linha, const QString &antigo);
    void copiaBaixas(const QString &antigo, const QString &novo, Marcas &marcas);
    // vinculo is a list of link columns and valorVinculo the matching list of values; with an
    // empty vinculo the row is written without links.
    qint64 insereCaixa(const Recordset &caixa, const QString &vinculo, const QString &valorVinculo, bool marcado);
    void copiaPagamentosCaixa(const Variant &antigo, qint64 novo);
    void copiaMovimento(const Recordset &movimento, Marcas &marcas);
    void copiaCaixaRestante(const Recordset &caixa, Marcas &marcas);

    // Both connections belong to the caller and have to be open already; their transactions are
    // begun and ended in unidade().
    Connection &m_terminal;
    Connection &m_servidor;
    qint16 m_caixa;
    QHash<QString, QString> m_tiposData; // "TABLE.COLUMN" -> "DT" or "DH"
};

void CopiaVendas::leTiposData()
{
    // Reads from Firebird's catalogue which of the server's date columns are plain dates (type 12)
    // and which are timestamps (type 35). Trim removes the padding of system names, giving keys
    // such as "COMANDA.DATAABERTURA". A "DATA" column of a table outside this In list would be
    // written as "DT", without its time.
    Recordset rs =
        le(m_servidor, "Select Trim(R.RDB$RELATION_NAME) || '.' || Trim(R.RDB$FIELD_NAME), F.RDB$FIELD_TYPE "
                       "From RDB$RELATION_FIELDS R Join RDB$FIELDS F On F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                       "Where R.RDB$RELATION_NAME In ('COMANDA', 'CADUSUARIOS', 'BAIXARECEBER', 'CAIXA', "
                       "'MOVIMENTOCAIXA') And F.RDB$FIELD_TYPE In (12, 35)");
    for (; !rs.EOF_(); rs.MoveNext())
        m_tiposData.insert(rs.value(0).text(),
                           rs.value(1).toLong() == 35 ? QStringLiteral("DH") : QStringLiteral("DT"));
}

QString CopiaVendas::valor(const Recordset &rs, const QString &tabela, const ColunaFiscal &c, QVariantList &brutos) const
{
    const Variant v = rs.value(QString::fromLatin1(c.nome));
    const QString codigo = QString::fromLatin1(c.codigo);
    if (codigo == "BRUTO") {
        // A null or empty value is bound as Null; other text is bound untouched instead of being
        // formatted into the SQL.
        brutos << (v.isNull() || v.isEmpty() ? QVariant() : QVariant(v.text()));
        return QStringLiteral("?");
    }
    // The column name is raised to upper case because kUsuario spells it "UsuDataInicio" while the
    // catalogue's key reads "CADUSUARIOS.USUDATAINICIO".
    if (codigo == "DATA")
        return LmFMT::ConverteSQL(
            v, m_tiposData.value(tabela + "." + QString::fromLatin1(c.nome).toUpper(), QStringLiteral("DT")));
    return LmFMT::ConverteSQL(v, codigo);
}

QString CopiaVendas::valores(const Recordset &rs, const QString &tabela, const std::vector<ColunaFiscal> &colunas,
                             QVariantList &brutos) const
{
    // Runs through the columns in list order, so the values added to brutos stand in the order of
    // the "?" marks in the text.
    QStringList l;
    for (const ColunaFiscal &c : colunas)
        l << valor(rs, tabela, c, brutos);
    return l.join(',');
}

// A reversed line, or every line of a cancelled order, had its stock given
// back on the terminal: on the server it moves none.
bool marcada(const Variant &v) { return v.text().trimmed().toUpper() == QLatin1String("S"); }

// An identity made only of blanks counts as none; copiaDe and registra both ask here, so they
// agree on how a row is known.
bool temIdentidade(const Variant &identidade)
{
    return !identidade.isNull() && !identidade.text().trimmed().isEmpty();
}

std::optional<qint64> CopiaVendas::copiaDe(const QString &tabela, const Variant &chaveTerminal, const Variant &data,
                                           const Variant &identidade)
{
    // With an identity the record is found by it alone, whatever the register or key. Without one,
    // register, table, key and moment must all match, which keeps key 100 of a recreated terminal
    // database apart from the old key 100.
    Recordset rs =
        temIdentidade(identidade)
            ? le(m_servidor, "Select ChaveServidor From CheckoutCopia Where IdCopia = ?", {identidade.text().trimmed()})
            : le(m_servidor,
                 "Select ChaveServidor From CheckoutCopia Where Caixa = ? And Tabela = ? And Chave = ? And "
                 "DataLinha = ? And IdCopia = ''",
                 {int(m_caixa), tabela, chaveTerminal.toLong(), momentoDe(data)});
    // No value means "never copied". A record whose ChaveServidor is Null still means "copied" and
    // gives 0, so callers have to test for the value's presence and not for zero.
    if (rs.EOF_())
        return std::nullopt;
    return rs.value(0).isNull() ? qint64(0) : qint64(rs.value(0).toLong());
}

void CopiaVendas::registra(const QString &tabela, const Variant &chaveTerminal, const Variant &data,
                           const Variant &identidade, qint64 chaveServidor)
{
    // The identity is trimmed here just as copiaDe trims it before searching; a difference between
    // the two would make a copied row look new.
    m_servidor.Execute("Insert Into CheckoutCopia (Caixa, Tabela, Chave, DataLinha, IdCopia, ChaveServidor) Values "
                       "(?, ?, ?, ?, ?, ?)",
                       {int(m_caixa), tabela, chaveTerminal.toLong(), momentoDe(data),
                        temIdentidade(identidade) ? identidade.text().trimmed() : QString(""), chaveServidor});
}

// copia may run several times, so it must do nothing that a server rollback cannot undo, apart
// from filling the Marcas it is given. The caller's recordset has to stay on the same row until
// this returns.
void CopiaVendas::unidade(const std::function<void(Marcas &)> &copia)
{
    Marcas marcas;
    for (int tentativa = 1;; ++tentativa) {
        // An attempt that failed may already have collected marks and warnings; without this reset
        // the next attempt would list them twice.
        marcas = Marcas();
        try {
            m_servidor.BeginTrans();
            copia(marcas);
            m_servidor.CommitTrans();
            break;
        } catch (const std::exception &e) {
            // The rollback is tried only while a transaction is still open, and its own failure is
            // swallowed so that the first error decides between another attempt and giving up.
            if (m_servidor.inTransaction()) {
                try {
                    m_servidor.RollbackTrans();
                } catch (const std::exception &) {
                }
            }
            // A key another computer took, or a stock row a sale changed
            // meanwhile: the unit runs again whole, on the rows as now committed.
            if (tentativa < kTentativas && (chaveDuplicada(e) || estoqueMudou(e)))
                continue;
            // Reached on an error that repeating would not cure, or when the fifth attempt fails.
            // The original exception goes up and ends the whole pull; units committed before it
            // stay on the server.
            throw;
        }
    }
    // Nothing to mark, as with an order whose lines are still in the open period, so no terminal
    // transaction is opened.
    if (marcas.caixas.isEmpty() && marcas.movimentos.isEmpty() && marcas.pedidos.isEmpty()) {
        for (const QString &aviso : marcas.avisos)
            platform::forms::MsgBox(aviso, platform::forms::vbExclamation);
        return;
    }
    // The server holds the unit: a cut from here on is made good by the next
    // run, which finds the unit among the copied rows.
    m_terminal.BeginTrans();
    // The keys come from chave(), so joining them into the text is enough. The three kinds of mark
    // share one transaction, so an order is not marked without its cash rows.
    for (const QString &k : marcas.caixas)
        m_terminal.Execute("Update Caixa set ServAtualizado = 'S' where IDCAIXA = " + k);
    for (const QString &k : marcas.movimentos)
        m_terminal.Execute("Update MOVIMENTOCAIXA set ServAtualizado = 'S' where idMovimento = " + k);
    for (const QString &k : marcas.pedidos)
        m_terminal.Execute("Update Comanda set ServAtualizado = 'S' Where idcomanda = " + k);
    // The warnings wait until after this commit, so no transaction of the unit stays open while a
    // message box waits for the user.
    m_terminal.CommitTrans();
    for (const QString &aviso : marcas.avisos)
        platform::forms::MsgBox(aviso, platform::forms::vbExclamation);
}

// Adds the user to the server only when the code is not there yet; an existing user is left as it
// is, even if the terminal's row differs. It runs inside the order's transaction and goes back
// with it.
void CopiaVendas::copiaUsuario(const Variant &codigo)
{
    const QString select = "Select UsuCodigo,    UsuNome,       UsuSenha, UsuNivel,     Usutentativas, UsuSituacao, "
                           "UsucodigoUsu, UsuDataInicio, UsuSenha1, CodPerfil From CadUsuarios Where USUCODIGO = ?";
    const QVariantList chaveUsuario{codigo.text()};
    if (!le(m_servidor, select, chaveUsuario).EOF_())
        return;
    // The same select serves both sides. When the terminal does not have the user either, nothing
    // is inserted and the order is still copied with the code it holds.
    const Recordset rs = le(m_terminal, select, chaveUsuario);
    if (rs.EOF_())
        return;
    // Receives two values, UsuSenha and then UsuSenha1, for the two "?" marks that valores() puts
    // in the text.
    QVariantList brutos;
    const QString v = valores(rs, "CADUSUARIOS", kUsuario, brutos);
    m_servidor.Execute("Insert Into CadUsuarios (" + nomes(kUsuario) + ") Values (" + v + ")", brutos);
}

// linha must stand on the line just copied, and antigo is the order's key on the terminal, where
// the sub-products are looked up.
void CopiaVendas::baixaEstoque(const Recordset &linha, const QString &antigo)
{
    // A line without a quantity, or reversed, moves no stock.
    const Variant quantidade = linha.value("QUANTIDADE");
    if (quantidade.isNull() || marcada(linha.value("EXTORNO")))
        return;
    // The subtraction is done in the statement, on the row's current value, so nothing read
    // earlier can be written back. A Null stock counts as 0: selling 3 of such an item leaves -3.
    m_servidor.Execute("Update ProdutoEstoque Set EstoqueAtual = Coalesce(EstoqueAtual,0) - " +
                       Grandezas::confere(kEstoque, kEstoqueAtual, quantidade.toDecimal(),
                                          movido(linha.value("IDITEMPRODUTO")))
                           .toString() +
                       " Where idItemProduto = " + fl(linha.value("IDITEMPRODUTO")));
    // The sub-products are joined to this one line by its IDITEMCOMANDA, so a second line of the
    // same product is not counted here. The join with ProdutoEstoque leaves out the sub-products
    // of a product that has no stock row on the terminal.
    Recordset insumos =
        le(m_terminal, "Select A.IdItemInsumo, M.Quantidade QTVenda, A.Quantidade "
                       "From ComandaMovimento    M, Insumo              A, ProdutoEstoque      B "
                       "Where M.idItemProduto  = A.idItemProduto And B.idItemProduto  = A.idItemProduto "
                       "And M.idComanda      = " +
                           antigo + " And M.IDITEMCOMANDA  = " + chave(linha.value("IDITEMCOMANDA")) +
                           " And M.idItemProduto  = " + chave(linha.value("IDITEMPRODUTO")));
    for (; !insumos.EOF_(); insumos.MoveNext()) {
        const Variant venda = insumos.value("QTVenda");
        const Variant porUnidade = insumos.value("Quantidade");
        // A Null on either side leaves this sub-product alone and goes on to the next.
        if (venda.isNull() || porUnidade.isNull())
            continue;
        // Sold quantity times quantity per unit: a line of 3 whose product uses 0.2 of a
        // sub-product lowers that sub-product's stock by 0.6.
        const Decimal quanto = venda.toDecimal() * porUnidade.toDecimal();
        m_servidor.Execute("Update ProdutoEstoque Set EstoqueAtual = Coalesce(EstoqueAtual,0) - " +
                           Grandezas::confere(kEstoque, kEstoqueAtual, quanto, movido(insumos.value("IdItemInsumo")))
                               .toString() +
                           " Where idItemProduto = " + fl(insumos.value("IdItemInsumo")));
    }
}

// The stock an item's sold quantity moves on the server, with the
// sub-products the terminal says it uses; a negative quantity puts it back.
void CopiaVendas::moveEstoqueItem(const Variant &item, double quantidade)
{
    // quantidade is a net change, not a line's quantity. If an item went from 2 to 5 the call gets
    // 3 and the stock falls by 3; if a line of 2 was reversed it gets -2, and subtracting that
    // raises the stock by 2.
    m_servidor.Execute("Update ProdutoEstoque Set EstoqueAtual = Coalesce(EstoqueAtual,0) - " +
                       Grandezas::confere(kEstoque, kEstoqueAtual, Decimal::fromDouble(quantidade), movido(item))
                           .toString() +
                       " Where idItemProduto = " + fl(item));
    // Unlike baixaEstoque this does not join the order's lines, because the quantity may sum up
    // several of them; each sub-product row is multiplied by the net change instead.
    Recordset insumos = le(m_terminal, "Select A.IdItemInsumo, A.Quantidade From Insumo A, ProdutoEstoque B "
                                       "Where B.idItemProduto = A.idItemProduto And A.idItemProduto = " +
                                           chave(item));
    for (; !insumos.EOF_(); insumos.MoveNext()) {
        const Variant porUnidade = insumos.value("Quantidade");
        if (porUnidade.isNull())
            continue;
        // The sign of quantidade carries into the product, so sub-products go back to stock
        // together with their item.
        m_servidor.Execute("Update ProdutoEstoque Set EstoqueAtual = Coalesce(EstoqueAtual,0) - " +
                           Grandezas::confere(kEstoque, kEstoqueAtual,
                                              Decimal::fromDouble(quantidade) * porUnidade.toDecimal(),
                                              movido(insumos.value("IdItemInsumo")))
                               .toString() +
                           " Where idItemProduto = " + fl(insumos.value("IdItemInsumo")));
    }
}

// A modifier line points at its parent line: parents go first, and each
// modifier takes its parent's new key. A link to no line of the order is
// written empty.
void CopiaVendas::copiaLinhas(const QString &antigo, const QString &novo, bool moveEstoque)
{
    Recordset linhas =
        le(m_terminal, "Select IDITEMCOMANDA, IDSEQUENCIA, IDITEMPRODUTO, IDCOMANDA, QUANTIDADE, VALORUNITARIO, "
                       "SUBTOTAL, IDLINK, MEIA, NORMAL, IDTIPO, EXTORNO, METRLARGURA, METRALTURA, "
                       "USUCODIGOCANCELA, ALIQICMS, IPIPORCENTAGEM, VALORICMS, VALORIPI, CUSTOBRUTO, IDNFSAIDA, "
                       "CREDITOREPRES, CUSTOBRUTOTOTAL From ComandaMovimento Where idComanda = " +
                           antigo);
    // Terminal key, link and row of each line; then the order of the inserts.
    struct Linha {
        // pai is 0 when the link is Null, so temLink is what tells a missing link from a link to
        // key 0. Each entry's position in lidas is also its row's position in linhas, which the
        // insert loop relies on.
        qint64 propria;
        bool temLink;
        qint64 pai;
    };
    std::vector<Linha> lidas;
    // Must hold the keys of all the lines before the ordering starts, since a modifier may be read
    // before its parent.
    QSet<qint64> daOrdem;
    for (; !linhas.EOF_(); linhas.MoveNext()) {
        const Variant link = linhas.value("IDLINK");
        lidas.push_back({linhas.value("IDITEMCOMANDA").toLong(), !link.isNull(), link.isNull() ? 0 : link.toLong()});
        daOrdem.insert(lidas.back().propria);
    }
    // True only for a link to a different line of this same order. A link to itself or to a
    // foreign line does not hold a line back.
    const auto esperaPai = [&](const Linha &l) { return l.temLink && l.pai != l.propria && daOrdem.contains(l.pai); };
    std::vector<size_t> ordem;
    QSet<qint64> ordenadas;
    std::vector<size_t> pendentes(lidas.size());
    for (size_t i = 0; i < lidas.size(); ++i)
        pendentes[i] = i;
    while (!pendentes.empty()) {
        std::vector<size_t> adiadas;
        for (size_t i : pendentes) {
            if (esperaPai(lidas[i]) && !ordenadas.contains(lidas[i].pai)) {
                adiadas.push_back(i);
                continue;
            }
            ordem.push_back(i);
            ordenadas.insert(lidas[i].propria);
        }
        // A pass that released nothing would repeat forever, so the lines left over are taken in
        // the order they were read.
        if (adiadas.size() == pendentes.size()) {
            // Lines linked in a ring: they go as they are, unlinked.
            ordem.insert(ordem.end(), adiadas.begin(), adiadas.end());
            break;
        }
        pendentes = adiadas;
    }

    QHash<qint64, qint64> novas; // terminal line key -> server line key
    // The order of these names has to match the values joined below: kLinhaAntes, the order's new
    // key, the link, then kLinhaDepois.
    const QString colunas = "IDSEQUENCIA, IDITEMPRODUTO, IDCOMANDA, IDLINK, " + nomes(kLinhaDepois);
    for (size_t i : ordem) {
        // The inserts do not follow the reading order, so the cursor goes back to the start and
        // moves i rows on, to the row described by lidas[i].
        linhas.MoveFirst();
        for (size_t k = 0; k < i; ++k)
            linhas.MoveNext();
        const Linha &l = lidas[i];
        const QString link =
            esperaPai(l) && novas.contains(l.pai) ? QString::number(novas.value(l.pai)) : QStringLiteral("Null");
        QVariantList brutos;
        const QString sql = "Insert Into ComandaMovimento (" + colunas + ") Values (" +
                            valores(linhas, "COMANDAMOVIMENTO", kLinhaAntes, brutos) + "," + novo + "," + link + "," +
                            valores(linhas, "COMANDAMOVIMENTO", kLinhaDepois, brutos) + ") Returning IDITEMCOMANDA";
        const qint64 nova = le(m_servidor, sql).value(0).toLong();
        novas.insert(l.propria, nova);
        // A line linked to itself cannot name its own key in the insert, because the server gives
        // the key only then; the link is set afterwards.
        if (l.temLink && l.pai == l.propria)
            m_servidor.Execute("Update ComandaMovimento Set IDLINK = IDITEMCOMANDA Where IDITEMCOMANDA = " +
                               QString::number(nova));
        // The cursor must still be on this line, as baixaEstoque reads the item, quantity and
        // reversal flag from it.
        if (moveEstoque)
            baixaEstoque(linhas, antigo);
    }
}

// Serves three callers: a settlement's row with both links, a movement's row with IDMOVIMENTO, and
// a remaining row with none. marcado also writes ServAtualizado as 'S' on the server's row. The
// new key is returned because the payment lines and the copy record need it.
qint64 CopiaVendas::insereCaixa(const Recordset &caixa, const QString &vinculo, const QString &valorVinculo,
                                bool marcado)
{
    QVariantList brutos;
    QString sql = "Insert Into Caixa (" + (vinculo.isEmpty() ? QString() : vinculo + ",") + nomes(kCaixa) +
                  (marcado ? ",ServAtualizado" : "") + ") Values (" +
                  (vinculo.isEmpty() ? QString() : valorVinculo + ",") + valores(caixa, "CAIXA", kCaixa, brutos) +
                  (marcado ? ",'S'" : "") + ") Returning IDCAIXA";
    const qint64 novo = le(m_servidor, sql).value(0).toLong();
    return novo;
}

// Follows insereCaixa, whose new key these lines carry in place of the terminal's.
void CopiaVendas::copiaPagamentosCaixa(const Variant &antigo, qint64 novo)
{
    Recordset rs = le(m_terminal, "Select IDCAIXADET, IDCAIXA, VALORPAGTO, TIPOPAGAMENTO, IDTIPOMOV From CAIXAPAGDET "
                                  "Where IDCAIXA = " +
                                      chave(antigo));
    // A Null amount stays Null, while any other goes through Grandezas::confere with a text that
    // names the cash row and the register.
    for (; !rs.EOF_(); rs.MoveNext())
        m_servidor.Execute("Insert Into CaixaPagDet (idCaixa, VALORPAGTO, TIPOPAGAMENTO, IDTIPOMOV) Values (" +
                           QString::number(novo) + "," +
                           (rs.value("VALORPAGTO").isNull()
                                ? QStringLiteral("Null")
                                : Grandezas::confere(QStringLiteral("CaixaPagDet"), QStringLiteral("VALORPAGTO"),
                                                     rs.value("VALORPAGTO").toDecimal(),
                                                     "o Valor da linha de pagamento do caixa " + chave(antigo) +
                                                         " do Checkout " + QString::number(m_caixa))
                                      .toString()) +
                           "," + fl(rs.value("TIPOPAGAMENTO")) + "," + fl(rs.value("IDTIPOMOV")) + ")");
}

// antigo is the order's key on the terminal and novo its key on the server. Each settlement takes
// along its payment lines and one cash row with that row's own payment lines.
void CopiaVendas::copiaBaixas(const QString &antigo, const QString &novo, Marcas &marcas)
{
    Recordset baixas =
        le(m_terminal, "Select IDBAIXA, IDCOMANDA, DATAOPERACAO, DATAABERTURA, DATAPAGTO, PORCDESCONTO, "
                       "VALORDESCONTO, VALORARREND, VALORCOBRADO, VALORRECEBIDO, VALORTROCO, VALORGARCOM, "
                       "USUCODIGOREC From BAIXARECEBER Where IDCOMANDA = " +
                           antigo);
    for (; !baixas.EOF_(); baixas.MoveNext()) {
        QVariantList brutos;
        // The settlement's new key comes back from the insert; its payment lines and cash row are
        // written with it, while baixaAntiga goes on serving the reads on the terminal.
        const qint64 baixa =
            le(m_servidor, "Insert Into BaixaReceber (IDCOMANDA," + nomes(kBaixa) + ") Values (" + novo + "," +
                               valores(baixas, "BAIXARECEBER", kBaixa, brutos) + ") Returning IDBAIXA")
                .value(0)
                .toLong();
        const QString baixaAntiga = chave(baixas.value("IDBAIXA"));
        Recordset pagamentos =
            le(m_terminal, "Select IDBAIXAREC, IDBAIXA, TIPOPAGAMENTO, VALORPAGTO From BaixaReceberPagDet "
                           "Where IDBAIXA = " +
                               baixaAntiga);
        for (; !pagamentos.EOF_(); pagamentos.MoveNext())
            m_servidor.Execute(
                "Insert Into BaixaReceberPagDet (IDBAIXAREC, IDBAIXA, TIPOPAGAMENTO, VALORPAGTO) Values (0," +
                QString::number(baixa) + "," + fl(pagamentos.value("TIPOPAGAMENTO")) + "," +
                (pagamentos.value("VALORPAGTO").isNull()
                     ? QStringLiteral("Null")
                     : Grandezas::confere(QStringLiteral("BaixaReceberPagDet"), QStringLiteral("VALORPAGTO"),
                                          pagamentos.value("VALORPAGTO").toDecimal(),
                                          "o Valor da linha de pagamento do recebimento " + baixaAntiga +
                                              " do Checkout " + QString::number(m_caixa))
                           .toString()) +
                ")");
        // Only the settlement's first cash row goes with it.
        Recordset caixa =
            le(m_terminal, QString("Select") + kColunasCaixa + "From Caixa Where IDBAIXA = " + baixaAntiga);
        // A settlement without a cash row is complete at this point; the loop goes on with the
        // next one.
        if (caixa.EOF_())
            continue;
        const Variant antiga = caixa.value("IDCAIXA");
        const Variant momento = caixa.value("HORASOPERACAO");
        const Variant identidade = caixa.value("IDCOPIA");
        if (copiada("CAIXA", antiga, momento, identidade))
            continue; // already on the server, copied as a cash row of its own
        const qint64 nova = insereCaixa(caixa, "IDBAIXA,IDMOVIMENTO",
                                        QString::number(baixa) + "," + fl(caixa.value("IDMOVIMENTO")), false);
        copiaPagamentosCaixa(antiga, nova);
        // The record keeps copiaCaixaRestante from inserting this cash row again if its mark on
        // the terminal is lost.
        registra("CAIXA", antiga, momento, identidade, nova);
        marcas.caixas << chave(antiga);
    }
}

// An order copied before and marked again on the terminal: the server's copy
// takes the terminal's order row and lines, and the stock moves by what the
// lines changed, all in the unit's transaction. Settlements are not rewritten:
// when they changed, or the copy is gone, nothing of the order is touched and
// the pull says so and notes it in the copy's record.
void CopiaVendas::acertaPedido(const Recordset &pedido, qint64 chaveServidor, Marcas &marcas)
{
    // The checks that can refuse the adjustment come before the first change to the order's rows,
    // so a refusal leaves them as they were and only notes the warning. Whatever the outcome,
    // copiaPedido marks the order afterwards.
    const Variant chaveAntiga = pedido.value("IDCOMANDA");
    const QString antigo = chave(chaveAntiga);
    const QString novo = QString::number(chaveServidor);
    // Notes the reason in the order's copy record, cut to 250 characters, and keeps the whole text
    // for the message box. Orders are registered without an identity, so register, table, key and
    // moment find the record.
    const auto avisa = [&](const QString &motivo) {
        const QString texto = QString("O Pedido %1 (Comanda %2) do Caixa %3 foi alterado no checkout depois de "
                                      "copiado e não pôde ser acertado no servidor: %4.")
                                  .arg(antigo, pedido.value("COMANDADIA").text(), QString::number(m_caixa), motivo);
        m_servidor.Execute(
            "Update CheckoutCopia Set Aviso = ? Where Caixa = ? And Tabela = 'COMANDA' And Chave = ? "
            "And DataLinha = ? And IdCopia = ''",
            {texto.left(250), int(m_caixa), chaveAntiga.toLong(), momentoDe(pedido.value("DATAABERTURA"))});
        marcas.avisos << texto;
    };

    Recordset copia = le(m_servidor, "Select IDCOMANDA," + nomes(kPedido) + " From Comanda Where IDCOMANDA = " + novo);
    // The user may have lost the server's row since the copy; the order is not inserted again, and
    // as it still gets marked, the next pull does not repeat the warning unless it is set back to
    // 'N'.
    if (copia.EOF_()) {
        avisa(QStringLiteral("a cópia do pedido não está mais no servidor"));
        return;
    }

    // Turns each settlement into one text, its columns followed by a type:amount pair for each
    // payment line. IDBAIXA is used only to find the payment lines and stays out of the text,
    // because the two databases number settlements differently.
    const auto baixas = [&](Connection &cn, const QString &k) {
        QStringList lista;
        Recordset rs = le(cn, "Select IDBAIXA," + nomes(kBaixa) + " From BaixaReceber Where IDCOMANDA = " + k);
        for (; !rs.EOF_(); rs.MoveNext()) {
            QVariantList brutos;
            QString texto = valores(rs, "BAIXARECEBER", kBaixa, brutos);
            QStringList pagamentos;
            Recordset pg = le(cn, "Select TIPOPAGAMENTO, VALORPAGTO From BaixaReceberPagDet Where IDBAIXA = " +
                                      chave(rs.value("IDBAIXA")));
            for (; !pg.EOF_(); pg.MoveNext())
                pagamentos << fl(pg.value(0)) + ":" + fl(pg.value(1));
            // Payment lines, and below them the settlements, are sorted so that a different
            // reading order alone does not count as a change.
            pagamentos.sort();
            lista << texto + "|" + pagamentos.join('|');
        }
        lista.sort();
        return lista;
    };
    if (baixas(m_terminal, antigo) != baixas(m_servidor, novo)) {
        avisa(QStringLiteral("os recebimentos do pedido mudaram"));
        return;
    }

    // The lines of each side, in the same order, each with the sequence of
    // the line it is linked to, and the quantity of each item.
    struct Lado {
        // textos, chaves and links run in step, one entry for each line in reading order.
        // quantidades adds up, by product, the lines that count for stock.
        QStringList textos;
        std::vector<qint64> chaves;
        std::vector<std::optional<qint64>> links;
        std::map<qint64, double> quantidades;
    };
    const QString colunasLinha = "IDITEMCOMANDA,IDLINK," + nomes(kLinhaAntes) + "," + nomes(kLinhaDepois);
    // cancelado is the state of the order on the side being read; when it is true the lines are
    // still read for comparison, but none adds to quantidades.
    const auto leLinhas = [&](Connection &cn, const QString &k, bool cancelado) {
        Lado lado;
        Recordset rs = le(cn, "Select " + colunasLinha + " From ComandaMovimento Where idComanda = " + k +
                                  " Order By IDSEQUENCIA, IDITEMCOMANDA");
        for (; !rs.EOF_(); rs.MoveNext()) {
            QVariantList brutos;
            lado.textos << valores(rs, "COMANDAMOVIMENTO", kLinhaAntes, brutos) + "," +
                               valores(rs, "COMANDAMOVIMENTO", kLinhaDepois, brutos);
            lado.chaves.push_back(rs.value("IDITEMCOMANDA").toLong());
            const Variant link = rs.value("IDLINK");
            lado.links.push_back(link.isNull() ? std::nullopt : std::optional<qint64>(link.toLong()));
            const Variant item = rs.value("IDITEMPRODUTO");
            const Variant quantidade = rs.value("QUANTIDADE");
            // Two valid lines of product 7 with 2 and 1 give 3 under key 7; if the line of 1 is
            // reversed, the total is 2.
            if (!item.isNull() && !quantidade.isNull() && !cancelado && !marcada(rs.value("EXTORNO")))
                lado.quantidades[item.toLong()] += quantidade.toDouble();
        }
        // Done after all the rows are read, since a parent may follow its modifier. Keys differ
        // between the databases, so the link is compared through the parent's IDSEQUENCIA, the
        // first field of its text: "|3" for a parent with sequence 3, "|-" for no link or a parent
        // outside the order. Adding to the end of a text leaves that first field intact.
        for (size_t i = 0; i < lado.links.size(); ++i) {
            const auto pai =
                lado.links[i] ? std::find(lado.chaves.begin(), lado.chaves.end(), *lado.links[i]) : lado.chaves.end();
            lado.textos[int(i)] += pai == lado.chaves.end()
                                       ? QStringLiteral("|-")
                                       : "|" + lado.textos[int(pai - lado.chaves.begin())].section(',', 0, 0);
        }
        return lado;
    };
    // The stock each side moved: the lines neither reversed nor of a cancelled order.
    const Lado terminal = leLinhas(m_terminal, antigo, marcada(pedido.value("CANCELADO")));
    // Uses the server's own CANCELADO, which says whether the copy still counts as having moved
    // stock. Cancelled on the terminal and not yet here gives empty totals against full ones, and
    // so a full return.
    const Lado servidor = leLinhas(m_servidor, novo, marcada(copia.value("CANCELADO")));
    // Sorted copies are compared; the originals keep their reading order, which ties each text to
    // its key in the pairing below.
    QStringList textosTerminal = terminal.textos;
    QStringList textosServidor = servidor.textos;
    textosTerminal.sort();
    textosServidor.sort();
    if (textosTerminal != textosServidor) {
        if (terminal.textos.size() == servidor.textos.size()) {
            // Line for line, each server line keeping its key; a link follows
            // its parent to the parent's server line.
            QHash<qint64, qint64> pares;
            for (size_t i = 0; i < terminal.chaves.size(); ++i)
                pares.insert(terminal.chaves[i], servidor.chaves[i]);
            // Reads the terminal's lines again with the same select and order as leLinhas, because
            // row i must be the line of terminal.chaves[i] and servidor.chaves[i].
            Recordset rs =
                le(m_terminal, "Select " + colunasLinha + " From ComandaMovimento Where idComanda = " + antigo +
                                   " Order By IDSEQUENCIA, IDITEMCOMANDA");
            for (size_t i = 0; !rs.EOF_(); rs.MoveNext(), ++i) {
                QStringList atribuicoes;
                QVariantList brutos;
                for (const auto *colunas : {&kLinhaAntes, &kLinhaDepois})
                    for (const ColunaFiscal &c : *colunas)
                        atribuicoes << QString::fromLatin1(c.nome) + " = " + valor(rs, "COMANDAMOVIMENTO", c, brutos);
                const auto &link = terminal.links[i];
                // With 10 paired to 501, a line that links to 10 on the terminal links to 501 on
                // the server. A link to a line outside the order becomes Null.
                atribuicoes << "IDLINK = " + (link && pares.contains(*link) ? QString::number(pares.value(*link))
                                                                            : QStringLiteral("Null"));
                m_servidor.Execute("Update ComandaMovimento Set " + atribuicoes.join(", ") +
                                       " Where IDITEMCOMANDA = " + QString::number(servidor.chaves[i]),
                                   brutos);
            }
        } else {
            // With a different number of lines the server's rows are deleted and get new keys,
            // which would leave Servico rows pointing at lines that are gone; one such row is
            // enough to refuse.
            if (!le(m_servidor, "Select First 1 S.IDITEMCOMANDA From Servico S Join ComandaMovimento M On "
                                "M.IDITEMCOMANDA = S.IDITEMCOMANDA Where M.idComanda = " +
                                    novo)
                     .EOF_()) {
                avisa(QStringLiteral("há serviços lançados nos itens copiados"));
                return;
            }
            // The links are cleared first so that no line refers to another while the lines are
            // deleted.
            m_servidor.Execute("Update ComandaMovimento Set IDLINK = Null Where idComanda = " + novo);
            m_servidor.Execute("Delete From ComandaMovimento Where idComanda = " + novo);
            // Stock stays out of this call: the loop below moves the net change, and moving the
            // full quantities here would count them twice.
            copiaLinhas(antigo, novo, false);
        }
    }
    // A reversal or a cancellation since the copy gives the stock back here.
    std::map<qint64, double> diferenca = terminal.quantidades;
    // Terminal minus server, using the server totals read before its lines were rewritten. An item
    // with 5 against 2 gives 3; an item found only on the server starts from the 0 the map creates
    // and ends at, say, -2, which returns it to stock.
    for (const auto &[item, quantidade] : servidor.quantidades)
        diferenca[item] -= quantidade;
    // The totals are sums of doubles, so equal quantities may differ in the last digits, as 0.1 +
    // 0.2 does from 0.3; the margin keeps such remainders from moving stock.
    for (const auto &[item, quantidade] : diferenca)
        if (std::abs(quantidade) > 1e-9)
            moveEstoqueItem(Variant(item), quantidade);

    QVariantList brutosTerminal, brutosServidor;
    // Compares the formatted values, so the row is updated only when a column of kPedido differs.
    // CANCELADO is among them and must be written in the same transaction as the stock: the next
    // adjustment reads it to know what the copy has moved.
    if (valores(pedido, "COMANDA", kPedido, brutosTerminal) != valores(copia, "COMANDA", kPedido, brutosServidor)) {
        QStringList atribuicoes;
        QVariantList brutos;
        for (const ColunaFiscal &c : kPedido)
            atribuicoes << QString::fromLatin1(c.nome) + " = " + valor(pedido, "COMANDA", c, brutos);
        m_servidor.Execute("Update Comanda Set " + atribuicoes.join(", ") + " Where IDCOMANDA = " + novo, brutos);
    }
}

// Handles one order in one of three ways: it leaves the order for a later pull, adjusts an
// existing copy, or inserts a new one.
void CopiaVendas::copiaPedido(const Recordset &pedido, Marcas &marcas)
{
    const Variant chaveAntiga = pedido.value("IDCOMANDA");
    const QString antigo = chave(chaveAntiga);
    const Variant abertura = pedido.value("DATAABERTURA");
    // Lines still in the open period: the order waits for the daily closing.
    if (!le(m_terminal, "Select First 1 IDITEMCOMANDA From ComandaMovimentoDia Where idComanda = " + antigo).EOF_())
        return;
    // Searched without an identity, by register, key and DATAABERTURA, to match the way the order
    // is registered below.
    if (const auto servidor = copiaDe("COMANDA", chaveAntiga, abertura, Variant())) {
        // Copied before (its marks were cut off, or it was changed since):
        // the server's copy is brought to the terminal's state, and the marks
        // are written again.
        acertaPedido(pedido, *servidor, marcas);
        // Marks again the cash rows that went with the settlements, but only those with a copy
        // record. One without a record keeps its 'N' and is left to the stage that copies the
        // remaining cash rows.
        Recordset baixas = le(m_terminal, "Select IDBAIXA From BAIXARECEBER Where IDCOMANDA = " + antigo);
        for (; !baixas.EOF_(); baixas.MoveNext()) {
            const Recordset caixa =
                le(m_terminal, "Select IDCAIXA, HORASOPERACAO, IDCOPIA From Caixa Where IDBAIXA = " +
                                   chave(baixas.value("IDBAIXA")));
            if (!caixa.EOF_() &&
                copiada("CAIXA", caixa.value("IDCAIXA"), caixa.value("HORASOPERACAO"), caixa.value("IDCOPIA")))
                marcas.caixas << chave(caixa.value("IDCAIXA"));
        }
        marcas.pedidos << antigo;
        return;
    }

    // The user goes before the order row that carries its code.
    copiaUsuario(pedido.value("USUCODIGOVENDA"));
    // The key is taken from the generator before the insert because the lines and settlements need
    // it too. Firebird generators stand outside transactions, so a unit that is rolled back leaves
    // a gap and its next attempt gets a fresh key.
    const qint64 chaveNova = le(m_servidor, "Select Gen_Id(GEN_ID_ComandaPr, 1) From RDB$DATABASE").value(0).toLong();
    const QString novo = fl(Variant(chaveNova));
    QVariantList brutos;
    m_servidor.Execute("Insert Into Comanda (IDCOMANDA," + nomes(kPedido) + ",SERVATUALIZADO) Values (" + novo + "," +
                       valores(pedido, "COMANDA", kPedido, brutos) + ",'S') ");
    // The lines of a cancelled order are copied like any others but move no stock on the server.
    copiaLinhas(antigo, novo, !marcada(pedido.value("CANCELADO")));
    copiaBaixas(antigo, novo, marcas);
    registra("COMANDA", chaveAntiga, abertura, Variant(), chaveNova);
    marcas.pedidos << antigo;
}

// Copies a cash movement together with the cash rows that point to it; if there is already a
// record of it, only the terminal marks are written again.
void CopiaVendas::copiaMovimento(const Recordset &movimento, Marcas &marcas)
{
    const Variant chaveAntiga = movimento.value("IDMOVIMENTO");
    const QString antigo = chave(chaveAntiga);
    const Variant data = movimento.value("DATAOPERACAO");
    const Variant identidade = movimento.value("IDCOPIA");
    Recordset caixas = le(m_terminal, QString("Select") + kColunasCaixa + "From Caixa Where IDMOVIMENTO = " + antigo);
    if (copiada("MOVIMENTOCAIXA", chaveAntiga, data, identidade)) {
        // The rows went over in the same transaction as the movement, so the movement's record is
        // taken to stand for them too.
        for (; !caixas.EOF_(); caixas.MoveNext())
            marcas.caixas << chave(caixas.value("IDCAIXA"));
        marcas.movimentos << antigo;
        return;
    }
    // No generator: the highest key plus one, taken inside the transaction;
    // a key another writer takes meanwhile makes the insert fail and the
    // unit run again.
    const Variant maximo = le(m_servidor, "Select Max(IDMOVIMENTO) ProxID From MOVIMENTOCAIXA ").value(0);
    // Max gives Null on an empty table, and the first key is then 1; with 41 as the highest key
    // the new one is 42.
    const qint64 chaveNova = maximo.isNull() ? 1 : maximo.toLong() + 1;
    const QString novo = fl(Variant(chaveNova));
    QVariantList brutos;
    m_servidor.Execute("Insert Into MovimentoCaixa (IDMOVIMENTO," + nomes(kMovimento) + ",SERVATUALIZADO) Values (" +
                       novo + "," + valores(movimento, "MOVIMENTOCAIXA", kMovimento, brutos) + ",'S')");
    for (; !caixas.EOF_(); caixas.MoveNext()) {
        const Variant antiga = caixas.value("IDCAIXA");
        // The link is the movement's new server key, not the terminal's, and the row is written as
        // already marked, like the movement itself.
        const qint64 nova = insereCaixa(caixas, "IDMOVIMENTO", novo, true);
        copiaPagamentosCaixa(antiga, nova);
        registra("CAIXA", antiga, caixas.value("HORASOPERACAO"), caixas.value("IDCOPIA"), nova);
        marcas.caixas << chave(antiga);
    }
    registra("MOVIMENTOCAIXA", chaveAntiga, data, identidade, chaveNova);
    marcas.movimentos << antigo;
}

// Takes the cash rows that neither an order nor a movement has marked. A row already copied but
// left unmarked by a cut only gets its mark; otherwise it is written without links, with its
// payment lines and its record.
void CopiaVendas::copiaCaixaRestante(const Recordset &caixa, Marcas &marcas)
{
    const Variant antiga = caixa.value("IDCAIXA");
    const Variant momento = caixa.value("HORASOPERACAO");
    const Variant identidade = caixa.value("IDCOPIA");
    if (!copiada("CAIXA", antiga, momento, identidade)) {
        const qint64 nova = insereCaixa(caixa, QString(), QString(), false);
        copiaPagamentosCaixa(antiga, nova);
        registra("CAIXA", antiga, momento, identidade, nova);
    }
    marcas.caixas << chave(antiga);
}

void CopiaVendas::executa(const std::function<void(float)> &progresso)
{
    const QString caixa = QString::number(m_caixa);
    // Comes first because each stage below formats dates with it.
    leTiposData();

    // The count is used only to work out the progress shown to the caller.
    qint32 total = 0;
    {
        Recordset rs = le(m_terminal, "Select count(*) totalReg From Comanda           C Where CAIXA       = " + caixa +
                                          " And ServAtualizado  = 'N'");
        if (!rs.EOF_())
            total = qint32(rs.value("totalReg").toLong());
    }
    Recordset pedidos = le(m_terminal, "Select IDCOMANDA," + nomes(kPedido) +
                                           ",SERVATUALIZADO From Comanda        C "
                                           "Where C.caixa       = " +
                                           caixa + " And c.ServAtualizado  = 'N'");
    if (progresso)
        progresso(0);
    qint32 contador = 1;
    for (; !pedidos.EOF_(); pedidos.MoveNext()) {
        // The lambda reads the row under the cursor, which moves on only after unidade() returns,
        // so a repeated attempt works on the same order.
        unidade([&](Marcas &marcas) { copiaPedido(pedidos, marcas); });
        if (progresso)
            progresso(std::min(100.0f, float(100.0 / total * contador)));
        ++contador;
    }

    // Opened after the orders are done. Its column list has to return the whole of kMovimento,
    // plus the key and IDCOPIA.
    Recordset movimentos =
        le(m_terminal, "Select M.IDMOVIMENTO, M.DATAOPERACAO, M.DATAABERTURA, M.VALOR, M.TIPOMOVIMENTO, "
                       "M.USUCODIGO, M.DESCRICAO, M.HORAOPERACAO, M.IDTIPOMOV, M.CODCONTADET, M.CAIXA, "
                       "M.USUCODIGOGERENTE, M.SERVATUALIZADO, M.IDCOPIA From MOVIMENTOCAIXA M Where M.CAIXA = " +
                           caixa + " And M.ServAtualizado = 'N'");
    for (; !movimentos.EOF_(); movimentos.MoveNext())
        unidade([&](Marcas &marcas) { copiaMovimento(movimentos, marcas); });

    // Has to be read after the other two stages: by then the cash rows they marked hold 'S' and
    // drop out of this list.
    Recordset restantes = le(m_terminal, QString("Select") + kColunasCaixa + "From Caixa Where CAIXA = " + caixa +
                                             " And ServAtualizado = 'N'");
    for (; !restantes.EOF_(); restantes.MoveNext())
        unidade([&](Marcas &marcas) { copiaCaixaRestante(restantes, marcas); });
}

// One pull of a register at a time: the pull holds, in a transaction of its
// own on the server, a copy record of the register that is never committed.
// Another computer's pull of the same register waits behind it for a bounded
// time.
class TravaCopia {
public:
    // Tries to take the lock at once. The object exists even when the register is busy, so the
    // caller has to ask ocupado() before copying.
    TravaCopia(const Connection &servidor, qint16 caixa, int espera)
    {
        // A connection of its own is needed because the record must stay uncommitted throughout
        // the pull, while the units commit again and again on the main server connection.
        m_conexao.Open(servidor.ConnectionString());
        m_conexao.CommandTimeout = espera;
        m_conexao.BeginTrans();
        try {
            // Each pull of the same register writes the same values, so the second one collides
            // with the first one's uncommitted row. momentoDe of an empty value supplies the same
            // fixed moment each time.
            m_conexao.Execute("Insert Into CheckoutCopia (Caixa, Tabela, Chave, DataLinha, IdCopia) Values (?, "
                              "'COPIANDO', 0, ?, '')",
                              {int(caixa), momentoDe(Variant())});
        } catch (const DbError &e) {
            // Releases before deciding, because a constructor that throws does not run the class's
            // destructor. A timeout, a lock conflict, a deadlock or a duplicate key means the
            // register is taken; any other error goes up to the caller.
            solta();
            if (!e.hasEngineCode(platform::data::engine::lock_timeout) &&
                !e.hasEngineCode(platform::data::engine::lock_conflict) &&
                !e.hasEngineCode(platform::data::engine::deadlock) && !chaveDuplicada(e))
                throw;
            m_ocupado = true;
        }
    }
    ~TravaCopia() { solta(); }
    // Not copyable, since the object stands for one open transaction whose end releases the
    // register.
    TravaCopia(const TravaCopia &) = delete;
    TravaCopia &operator=(const TravaCopia &) = delete;

    bool ocupado() const { return m_ocupado; }

private:
    // Rolls back, which removes the record. It can run twice, once in the constructor on failure
    // and again in the destructor, and it lets no exception out because a destructor must not
    // throw.
    void solta()
    {
        try {
            if (m_conexao.inTransaction())
                m_conexao.RollbackTrans();
            m_conexao.Close();
        } catch (const std::exception &) {
            // Closing the connection drops the record anyway.
        }
    }

    Connection m_conexao;
    bool m_ocupado = false;
};

} // namespace

namespace ImpressoraFiscal {

// Given to the lock as its command timeout. It is read at each pull, so a changed value takes
// effect with the next one.
int esperaOutraCopia = 15;

// Returns true when the run reached its end, even if some orders brought only a warning, and false
// when the register was busy or an error stopped it. Errors are shown here and do not reach the
// caller. After a false the pull can be started again: units already committed are recognised by
// their copy records.
bool AtualizaVendasServidor(qint16 &idCaixa, const std::function<void(float)> &progresso)
{
    // Declared outside the try so that the closing at the end can reach them after a failure as
    // well.
    Connection terminal;
    Connection servidor;
    std::unique_ptr<TravaCopia> trava;
    bool correu = true;
    try {
        QString etapa;
        checkout::AbreConexoesCheckout(idCaixa, terminal, servidor, etapa);
        // The connections have to be open by now, as the lock takes its connection string from
        // servidor. It comes before the first unit, so two computers do not both find the same row
        // uncopied.
        trava = std::make_unique<TravaCopia>(servidor, idCaixa, esperaOutraCopia);
        if (trava->ocupado()) {
            // The lock and both connections are let go before the message, so nothing stays open
            // while the user reads it.
            trava.reset();
            terminal.Close();
            servidor.Close();
            platform::forms::MsgBox("O Caixa " + QString::number(idCaixa) +
                                        " está sendo copiado por outro computador. Aguarde o fim dessa cópia e "
                                        "tente novamente.",
                                    platform::forms::vbInformation);
            return false;
        }
        // The hooks are set only after the connections are open and the lock is held, so the
        // failures they provoke fall on the copy itself.
        if (checkout::testing::falhaTerminal)
            terminal.setFaultHook(checkout::testing::falhaTerminal);
        if (checkout::testing::falhaServidor)
            servidor.setFaultHook(checkout::testing::falhaServidor);
        CopiaVendas(terminal, servidor, idCaixa).executa(progresso);
    } catch (const std::exception &e) {
        // Only the unit in progress is lost; those committed before it remain on the server.
        correu = false;
        LmError::MostraErro(e);
    }
    // Closing drops what a failed unit left uncommitted.
    trava.reset();
    try {
        // A failure while closing is ignored and does not change the result, which depends on the
        // copy alone.
        terminal.Close();
        servidor.Close();
    } catch (const std::exception &) {
    }
    return correu;
}

} // namespace ImpressoraFiscal
