/*
 * Reads a query's result page by page and builds the SQL pieces that this needs. abre stores the
 * statement's parts and reads the first page; after that linhas serves rows from the one page kept
 * or reads another, and contaAte counts no further than asked. The free functions inspect the
 * database catalogue to find a unique tie-break and index plans, and the comparison functions
 * write conditions whose values are bound. Pages are separate statements, so they fit together
 * only if the order plus tie-break is unique.
 */
#include "main/lookup/ConsultaPaginada.h"
#include "platform/vb/Text.h"

#include "common/Globals.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/vb/Convert.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Sees the statements that go through executa, just before they run; the catalogue queries build
// their Recordset directly and are not reported.
std::function<void(const QString &, const QVariantList &)> g_observador;

data::Recordset executa(const QString &sql, const QVariantList &valores, data::Reading leitura = data::Reading::Once)
{
    if (g_observador)
        g_observador(sql, valores);
    return data::Recordset(gConexao, sql, valores, leitura);
}

// What a table's primary key is, read from the catalogue once per database:
// every scan searches the same tables, and a key, once a table has it, is
// never taken away by the programs. A table without one is read again (its
// key may be made later).
QString chaveLembrada(const QString &tipo, const QString &tabela, const std::function<QString()> &le)
{
    static QHash<QString, QString> lembradas;
    // The connection text is part of the key, so another database gets its own entries, and tipo
    // keeps a key's column apart from its index. The zero characters stop neighbouring parts from
    // running together.
    const QString nome = gConexao.ConnectionString() + QChar(0) + tipo + QChar(0) + tabela.toUpper();
    if (const auto i = lembradas.constFind(nome); i != lembradas.constEnd())
        return i.value();
    const QString lida = le();
    if (!lida.isEmpty())
        lembradas.insert(nome, lida);
    return lida;
}

// The single-column primary key of a table, or "" when it has none.
QString chavePrimaria(const QString &tabela)
{
    return chaveLembrada(QStringLiteral("coluna"), tabela, [&tabela] {
        data::Recordset rs(gConexao,
                           "Select S.RDB$FIELD_NAME From RDB$RELATION_CONSTRAINTS C, RDB$INDEX_SEGMENTS S"
                           " Where C.RDB$RELATION_NAME = ? And C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"
                           " And S.RDB$INDEX_NAME = C.RDB$INDEX_NAME",
                           {tabela.toUpper()});
        // The query gives one row per column of the key, so two rows mean a composite key and the
        // answer is "". Catalogue names come padded with blanks, hence the trim.
        return rs.RecordCount() == 1 ? rs.value(0).text().trimmed() : QString();
    });
}

// The parts of a condition joined by AND outside quotes and parentheses;
// nothing when an OR stands at that level (the parts would not all hold).
QStringList conjuncoes(const QString &texto)
{
    // "(a = 1 or b = 2) and T.x = P.y" gives two parts, because the OR is inside parentheses. The
    // AND of a BETWEEN splits as well, but neither half then has the shape of an equality between
    // columns that leJuncao looks for.
    QStringList partes;
    int profundidade = 0;
    bool aspas = false;
    int inicio = 0;
    auto palavraEm = [&](int i, const char *palavra) {
        const int n = int(qstrlen(palavra));
        if (texto.mid(i, n).compare(QLatin1String(palavra), Qt::CaseInsensitive) != 0)
            return false;
        // The underscore, the dollar sign and the dot count as part of a word, so a column written
        // T.Or is not taken for the operator.
        const auto separa = [](QChar c) { return !c.isLetterOrNumber() && c != '_' && c != '$' && c != '.'; };
        return (i == 0 || separa(texto.at(i - 1))) && (i + n >= texto.size() || separa(texto.at(i + n)));
    };
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == '\'')
            aspas = !aspas;
        if (aspas)
            continue;
        if (c == '(')
            ++profundidade;
        else if (c == ')')
            --profundidade;
        else if (profundidade == 0 && palavraEm(i, "or"))
            return {};
        else if (profundidade == 0 && palavraEm(i, "and")) {
            partes << texto.mid(inicio, i - inicio);
            inicio = i + 3;
        }
    }
    partes << texto.mid(inicio);
    return partes;
}

} // namespace

// ---- the result ---------------------------------------------------------------------------

void ConsultaPaginada::abre(const QString &selecao, const QString &origem, const QString &ordem,
                            const QString &desempate, const QVariantList &valores, int primeiras,
                            const QString &plano, const QString &planoContagem, bool planoSoNaLeitura)
{
    // Closing first resets the count, which le may set again while reading the first page.
    fecha();
    m_planoSoNaLeitura = planoSoNaLeitura;
    m_selecao = selecao;
    m_origem = origem;
    m_plano = plano;
    m_planoContagem = planoContagem;
    m_ordem = ordem;
    m_desempate = desempate;
    m_valores = valores;
    // Has to follow the assignments above, since le builds its statement from these members. If it
    // throws, m_aberta is still false and linhas and contaAte answer with nothing.
    m_guardadas = le(1, primeiras);
    m_inicio = 1;
    m_aberta = true;
}

void ConsultaPaginada::fecha()
{
    m_aberta = false;
    m_campos = 0;
    // -1 means that the total is not known yet; 0 is a real count.
    m_total = -1;
    m_contadoAte = 0;
    m_inicio = 0;
    m_guardadas.clear();
}

QString ConsultaPaginada::Sql() const
{
    // origem is appended with nothing before it, so it must bring its own leading blank. The plan
    // is left out here when it is meant for page reads only.
    const bool comPlano = !m_plano.isEmpty() && !m_planoSoNaLeitura;
    return "Select " + m_selecao + m_origem + (comPlano ? " " + m_plano : QString()) + " Order By " + m_ordem;
}

QString ConsultaPaginada::paginada(int primeiro, int ultimo) const
{
    // A plan is used for pages whatever m_planoSoNaLeitura says. The tie-break is glued to the
    // order, so it must start with its own comma. Rows counts from 1 and includes both ends: 50
    // rows from 101 are "Rows 101 To 150".
    const QString sql = m_plano.isEmpty() ? Sql()
                                          : "Select " + m_selecao + m_origem + " " + m_plano + " Order By " + m_ordem;
    return sql + m_desempate + " Rows " + QString::number(primeiro) + " To " + QString::number(ultimo);
}

std::vector<ConsultaPaginada::Linha> ConsultaPaginada::le(int primeiro, int quantidade)
{
    // Besides returning rows this may settle m_total: asking for 50 from row 101 and getting 20
    // makes it 120. Getting none from row 101 settles nothing, because the end may lie anywhere
    // before that row.
    std::vector<Linha> linhas;
    if (quantidade <= 0)
        return linhas;
    // A first page that finds nothing is read again: a scanned item whose
    // stock row other registers are rewriting can be missed by one read.
    data::Recordset rs = executa(paginada(primeiro, primeiro + quantidade - 1), m_valores,
                                 primeiro == 1 ? data::Reading::EmptyReadAgain : data::Reading::Once);
    // Taken from the statement and not from a row, so the field count is known even for an empty
    // result.
    m_campos = rs.FieldCount();
    for (; !rs.EOF_(); rs.MoveNext()) {
        Linha linha;
        linha.reserve(size_t(m_campos));
        for (int i = 0; i < m_campos; ++i)
            linha.push_back(rs.value(i));
        linhas.push_back(std::move(linha));
    }
    // A short page ends the result: its count is known without counting.
    if (int(linhas.size()) < quantidade && (!linhas.empty() || primeiro == 1))
        m_total = primeiro - 1 + int(linhas.size());
    return linhas;
}

int ConsultaPaginada::contaAte(int limite)
{
    if (!m_aberta)
        return 0;
    if (m_total >= 0)
        return std::min(m_total, limite);
    // m_contadoAte is a limit already reached. After 1000 rows were counted with limit 1000, a
    // request for 500 is answered at once, while one for 2000 has to count again.
    if (m_contadoAte >= limite)
        return limite;
    const QString plano = m_planoContagem.isEmpty() ? QString() : " " + m_planoContagem;
    // The inner Rows lets the server stop at the limit instead of going through the whole result,
    // and no order is given because a count does not depend on it.
    const data::Recordset rs = executa("Select Count(*) From (Select 1 As Um" + m_origem + plano + " Rows " +
                                           QString::number(limite) + ")",
                                       m_valores);
    // Fewer rows than the limit is the exact total; as many as the limit only proves that there
    // are at least that many.
    const int contados = int(rs.value(0).toLong());
    if (contados < limite)
        m_total = contados;
    else
        m_contadoAte = limite;
    return std::min(contados, limite);
}

std::vector<ConsultaPaginada::Linha> ConsultaPaginada::linhas(int primeiro, int quantidade)
{
    if (!m_aberta || primeiro < 1 || quantidade <= 0)
        return {};
    // Cuts the request at the known end: with a total of 120, 50 rows from 101 become 20. From 121
    // on nothing is left, and the next test returns an empty list.
    if (m_total >= 0)
        quantidade = std::min(quantidade, m_total - primeiro + 1);
    if (quantidade <= 0)
        return {};
    // Last row held, counted from 1. With no rows held it is m_inicio - 1, so a request for one or
    // more rows goes to the database.
    const int guardadasAte = m_inicio + int(m_guardadas.size()) - 1;
    // The page is replaced as a whole, even when part of the request was already held. le finishes
    // before the assignment, so a failed read leaves the old page and its m_inicio in agreement.
    if (primeiro < m_inicio || primeiro + quantidade - 1 > guardadasAte) {
        m_guardadas = le(primeiro, quantidade);
        m_inicio = primeiro;
        return m_guardadas;
    }
    const auto de = m_guardadas.begin() + (primeiro - m_inicio);
    return std::vector<Linha>(de, de + quantidade);
}

// Uses the same order and tie-break as the pages, so row n here matches row n there while the data
// stays the same.
data::Recordset ConsultaPaginada::tudo() const { return executa(Sql() + m_desempate, m_valores); }

// Replaces the observer set before; an empty function turns the reports off.
void ConsultaPaginada::observaComandos(std::function<void(const QString &, const QVariantList &)> observador)
{
    g_observador = std::move(observador);
}

// ---- what the database tells of the statement -----------------------------------------

bool indicesExistem(const QStringList &nomes)
{
    static QHash<QString, bool> conhecidos;
    for (const QString &nome : nomes) {
        const QString chave = nome.toUpper();
        auto it = conhecidos.find(chave);
        if (it == conhecidos.end()) {
            const data::Recordset rs(gConexao, "Select Count(*) From RDB$INDICES Where RDB$INDEX_NAME = ?", {chave});
            it = conhecidos.insert(chave, rs.value(0).toLong() > 0);
        }
        // The first missing index settles the answer; an empty list gives true.
        if (!it.value())
            return false;
    }
    return true;
}

namespace {

// A FROM list of "Table [alias]" items and the equalities of the fixed filter
// between columns of two of them.
struct Juncao {
    // qualificador is the alias, or the table's name when it has none. chave is empty when the
    // table has no single-column primary key.
    struct Tabela {
        QString nome, qualificador, chave;
    };
    // a and b are positions in tabelas, and each column belongs to the table on its own side.
    struct Igualdade {
        int a;
        QString colunaA;
        int b;
        QString colunaB;
    };
    std::vector<Tabela> tabelas;
    std::vector<Igualdade> igualdades;

    int indice(const QString &qualificador) const
    {
        for (int i = 0; i < int(tabelas.size()); ++i)
            if (tabelas[size_t(i)].qualificador.compare(qualificador, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // The test for an empty key comes first, so a table without one is never reached through it.
    bool ehChave(int t, const QString &coluna) const
    {
        return !tabelas[size_t(t)].chave.isEmpty() && coluna.compare(tabelas[size_t(t)].chave, Qt::CaseInsensitive) == 0;
    }
    // The tables one row of table x fixes, in the order they are reached from
    // it through their primary keys (x first).
    std::vector<int> fixadas(int x) const
    {
        // With E.idProduto = P.id, where id is the key of P, one row of E fixes one row of P. The
        // reverse fails, because idProduto is not the key of E and many of its rows may share a
        // product. A table without a key of its own fixes nothing, not even itself.
        std::vector<int> ordem;
        if (tabelas[size_t(x)].chave.isEmpty())
            return ordem;
        std::vector<bool> fixa(tabelas.size(), false);
        fixa[size_t(x)] = true;
        ordem.push_back(x);
        // Repeated until a pass adds no table, since an equality may become usable only through
        // one listed after it. A table is added once at most, so the loop ends.
        for (bool mudou = true; mudou;) {
            mudou = false;
            for (const Igualdade &e : igualdades) {
                if (fixa[size_t(e.a)] && !fixa[size_t(e.b)] && ehChave(e.b, e.colunaB)) {
                    fixa[size_t(e.b)] = mudou = true;
                    ordem.push_back(e.b);
                }
                if (fixa[size_t(e.b)] && !fixa[size_t(e.a)] && ehChave(e.a, e.colunaA)) {
                    fixa[size_t(e.a)] = mudou = true;
                    ordem.push_back(e.a);
                }
            }
        }
        return ordem;
    }
    bool fixaTudo(int x) const { return fixadas(x).size() == tabelas.size(); }
    QString chaveDe(int t) const { return tabelas[size_t(t)].qualificador + "." + tabelas[size_t(t)].chave; }
};

// Reads the FROM list and its keys; false when it is not a plain list.
bool leJuncao(const QString &sqlTabela, const QString &sqlWhere, Juncao &j)
{
    static const QRegularExpression juncao("\\bjoin\\b", QRegularExpression::CaseInsensitiveOption);
    // Brackets or a written JOIN are refused, as the split at commas below could not read them.
    if (sqlTabela.contains('(') || sqlTabela.contains(juncao))
        return false;
    for (const QString &item : sqlTabela.split(',')) {
        QStringList partes = item.simplified().split(' ', Qt::SkipEmptyParts);
        // "Produto as P" becomes "Produto P", so that the last word is the alias; with a single
        // word it is the name itself.
        if (partes.size() == 3 && partes.at(1).compare("as", Qt::CaseInsensitive) == 0)
            partes.removeAt(1);
        if (partes.isEmpty() || partes.size() > 2)
            return false;
        j.tabelas.push_back({partes.at(0), partes.last(), chavePrimaria(partes.at(0))});
    }
    // Only equalities between two qualified columns link tables. Other conditions are passed over,
    // and an OR at the top level yields no parts and so no links.
    static const QRegularExpression igual("^\\s*(\\w+)\\.(\\w+)\\s*=\\s*(\\w+)\\.(\\w+)\\s*$");
    for (const QString &parte : conjuncoes(sqlWhere)) {
        const QRegularExpressionMatch m = igual.match(parte);
        if (!m.hasMatch())
            continue;
        const int a = j.indice(m.captured(1)), b = j.indice(m.captured(3));
        if (a >= 0 && b >= 0 && a != b)
            j.igualdades.push_back({a, m.captured(2), b, m.captured(4)});
    }
    return true;
}

// The name of the primary key's index of a table.
QString indiceDaChave(const QString &tabela)
{
    return chaveLembrada(QStringLiteral("indice"), tabela, [&tabela] {
        const data::Recordset rs(gConexao,
                                 "Select RDB$INDEX_NAME From RDB$RELATION_CONSTRAINTS"
                                 " Where RDB$RELATION_NAME = ? And RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'",
                                 {tabela.toUpper()});
        return rs.EOF_() ? QString() : rs.value(0).text().trimmed();
    });
}

// An active ascending index of a table whose columns are exactly those given.
QString indiceDasColunas(const QString &tabela, const QStringList &colunas)
{
    // One row per index column, sorted by index and then by position, so the columns of an index
    // arrive together and in order.
    data::Recordset r(gConexao,
                             "Select I.RDB$INDEX_NAME, S.RDB$FIELD_NAME From RDB$INDICES I, RDB$INDEX_SEGMENTS S"
                             " Where I.RDB$RELATION_NAME = ? And S.RDB$INDEX_NAME = I.RDB$INDEX_NAME"
                             " And Coalesce(I.RDB$INDEX_TYPE, 0) = 0 And Coalesce(I.RDB$INDEX_INACTIVE, 0) = 0"
                             " And I.RDB$EXPRESSION_BLR Is Null"
                             " Order By I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION",
                             {tabela.toUpper()});
    QString nome;
    QStringList segmentos;
    const auto confere = [&] {
        if (nome.isEmpty() || segmentos.size() != colunas.size())
            return false;
        for (int i = 0; i < colunas.size(); ++i)
            if (segmentos.at(i).compare(colunas.at(i), Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    for (; !r.EOF_(); r.MoveNext()) {
        const QString indice = r.value(0).text().trimmed();
        // A new name means the index before it is complete and can be compared. On the first row
        // nome is still empty, and confere answers false.
        if (indice != nome) {
            if (confere())
                return nome;
            nome = indice;
            segmentos.clear();
        }
        segmentos << r.value(1).text().trimmed();
    }
    // No change of name follows the last index, so it is compared here.
    return confere() ? nome : QString();
}

} // namespace

QStringList desempateUnico(const QString &sqlTabela, const QString &sqlWhere, const QString &ordem)
{
    // Returns what to add to the order so that no two rows tie. It is empty when the order is
    // already unique, but also when the FROM list cannot be read.
    Juncao j;
    if (!leJuncao(sqlTabela, sqlWhere, j))
        return {};
    const int n = int(j.tabelas.size());
    static const QRegularExpression umaColuna("^\\s*(?:(\\w+)\\.)?(\\w+)\\s*$");
    if (const QRegularExpressionMatch m = umaColuna.match(ordem); m.hasMatch()) {
        // A column without a qualifier is accepted only when there is a single table, since
        // otherwise its owner is unclear.
        const int x = m.captured(1).isEmpty() ? (n == 1 ? 0 : -1) : j.indice(m.captured(1));
        // If the ordered table fixes all the others, its key alone breaks ties, and ordering by
        // that key needs nothing more. For Produto P, Order By P.Nome gives P.id when id is the
        // key.
        if (x >= 0 && j.fixaTudo(x))
            return j.ehChave(x, m.captured(2)) ? QStringList() : QStringList{j.chaveDe(x)};
    }
    for (int i = 0; i < n; ++i)
        if (j.fixaTudo(i))
            return {j.chaveDe(i)};
    // No table fixes the rest, so the row identifiers of all the tables together tell the joined
    // rows apart.
    QStringList chaves;
    for (const Juncao::Tabela &t : j.tabelas)
        chaves << t.qualificador + ".RDB$DB_KEY";
    return chaves;
}

PlanosOrdenados planosOrdenados(const QString &sqlTabela, const QString &sqlWhere, const QString &ordem)
{
    // Empty plans mean that the database chooses for itself. They are returned whenever a step
    // cannot be proved: a single table, an order that is not one qualified column, a table not
    // reached by key, or a missing index.
    Juncao j;
    if (!leJuncao(sqlTabela, sqlWhere, j) || j.tabelas.size() < 2)
        return {};
    static const QRegularExpression umaColuna("^\\s*(\\w+)\\.(\\w+)\\s*$");
    const QRegularExpressionMatch m = umaColuna.match(ordem);
    if (!m.hasMatch())
        return {};
    const int x = j.indice(m.captured(1));
    if (x < 0)
        return {};
    const std::vector<int> caminho = j.fixadas(x);
    if (caminho.size() != j.tabelas.size())
        return {};
    const Juncao::Tabela &primeira = j.tabelas[size_t(x)];
    // Ordering by the key uses the key's index. Another column needs an index on that column
    // followed by the key, which is the order that results once desempateUnico adds the key as
    // tie-break.
    const QString navega = j.ehChave(x, m.captured(2)) ? indiceDaChave(primeira.nome)
                                                        : indiceDasColunas(primeira.nome, {m.captured(2), primeira.chave});
    if (navega.isEmpty())
        return {};
    QString resto;
    // Starts at 1 because the first table is written apart. caminho lists a table only after the
    // one that leads to it, so the join can find each by its key's index.
    for (size_t i = 1; i < caminho.size(); ++i) {
        const Juncao::Tabela &t = j.tabelas[size_t(caminho[i])];
        const QString indice = indiceDaChave(t.nome);
        if (indice.isEmpty())
            return {};
        resto += ", " + t.qualificador + " INDEX (" + indice + ")";
    }
    // The first plan walks the ordered index, so a page comes without sorting the whole result;
    // the second reads the same table in storage order, which suits a count. For tables E and P
    // the first looks like PLAN JOIN (E ORDER IX_E, P INDEX (PK_P)).
    return {"PLAN JOIN (" + primeira.qualificador + " ORDER " + navega + resto + ")",
            "PLAN JOIN (" + primeira.qualificador + " NATURAL" + resto + ")"};
}

std::vector<bool> colunasDeTexto(const QString &selecao, const QString &sqlTabela)
{
    // No row is read: only the columns' types are wanted.
    const data::Recordset rs(gConexao, "Select " + selecao + " from " + sqlTabela + " Rows 0");
    std::vector<bool> texto;
    for (int i = 0; i < rs.FieldCount(); ++i)
        texto.push_back(rs.Field(i).Type == QMetaType::QString);
    return texto;
}

QString semCaixaNemAcento(const QString &campo, const QString &tabelas)
{
    static QHash<QString, bool> aceitos;
    const QString expressao = campo.trimmed();
    const QString colado = expressao + " Collate WIN_PTBR";
    // The tables are part of the key because the same expression may name a text in one FROM list
    // and a number in another.
    const QString chave = gConexao.ConnectionString() + '\n' + colado + '\n' + tabelas.simplified();
    auto it = aceitos.find(chave);
    if (it == aceitos.end()) {
        bool aceito = true;
        // The database refuses the collation on what is not a text of its
        // own character set: that refusal is the answer.
        try {
            const data::Recordset rs(gConexao, "Select " + colado + " From " + tabelas + " Rows 0");
        } catch (const std::exception &) {
            aceito = false;
        }
        it = aceitos.insert(chave, aceito);
    }
    // When the collation was refused the plain expression is returned, and the comparison then
    // follows the column's own rules.
    return it.value() ? colado : expressao;
}

namespace {

// Used both for the cast and for cutting the values, and the two must agree: the database refuses
// a bound text longer than its cast.
constexpr int kTamanhoComparado = 200;

// The cast gives the parameter a length of its own; without it the parameter would take the
// compared column's type, and a search text longer than the column would fail.
QString textoComparado()
{
    return "CAST(? AS VARCHAR(" + QString::number(kTamanhoComparado) + "))";
}

} // namespace

QString textoDoBanco(const QString &texto, bool *retirados)
{
    // The database keeps Windows-1252 text: a character it cannot hold would
    // fail the whole search.
    QString guardado;
    guardado.reserve(texto.size());
    for (const QChar c : texto) {
        // A character is kept if it survives the trip to the code page and back, so "ã" stays and
        // a Greek omega goes. retirados is only ever set to true, so the caller must start it at
        // false and may share it between several calls.
        if (c == QLatin1Char('?') || vb::fromCp1252(vb::toCp1252(QString(c))) == QString(c))
            guardado += c;
        else if (retirados)
            *retirados = true;
    }
    return guardado;
}

QString comparacaoTexto(const QString &campo, const QString &operador, const QString &valor, QVariantList &valores,
                        bool *retirados)
{
    // Each call adds one value and writes one "?", so the conditions must stand in the statement
    // in the order in which they were made.
    valores << textoDoBanco(valor, retirados).left(kTamanhoComparado);
    return campo + operador + textoComparado();
}

QString comparacaoPadrao(const QString &campo, const QString &operador, const QString &texto, bool contem,
                         QVariantList &valores, bool *retirados)
{
    const QString inicio = contem ? QStringLiteral("%") : QString();
    QString padrao = inicio;
    // A text longer than the compared length is cut, never inside an escape.
    for (const QChar c : textoDoBanco(texto, retirados)) {
        const QString escrito = platform::data::escapeLike(QString(c));
        // The 1 keeps room for the closing %. With contem, 198 plain characters fit between the
        // two signs to make 200; without it, 199 fit before the last one.
        if (padrao.size() + escrito.size() + 1 > kTamanhoComparado)
            break;
        padrao += escrito;
    }
    // An empty text leaves only the % signs, which match any value that is not null.
    valores << padrao + '%';
    return campo + operador + textoComparado() + platform::data::likeEscapeClause();
}

QString comparacaoNumero(const QString &campo, const QString &valor, QVariantList &valores)
{
    const double numero = vb::CDbl(vb::Variant(valor));
    // A whole number below 2 to the power 31 in size is bound as an integer: "12" gives " = ?"
    // with 12. Both "12.5" and "3000000000" go as a double with an explicit cast, so the parameter
    // does not take the column's type.
    if (std::floor(numero) == numero && std::fabs(numero) < 2147483648.0) {
        valores << qint64(numero);
        return campo + " = ?";
    }
    valores << numero;
    return campo + " = CAST(? AS DOUBLE PRECISION)";
}
