#pragma once
// The result of a lookup search, read only as far as it is shown: the rows of
// one page at a time (ROWS m TO n), and the record count up to a cap. The
// statement keeps one total order, so that pages neither repeat nor skip rows
// on equal sort values: the sort is followed by a tie-breaker that the
// database makes unique (see desempateUnico).
#include "platform/Aliases.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

namespace platform::data {
class Recordset;
}

class ConsultaPaginada {
public:
    using Linha = std::vector<vb::Variant>;

    // Runs "Select <selecao><origem> Order By <ordem>" for its first rows
    // (primeiras); a statement the database refuses raises its error and
    // leaves the result closed. origem is " from ... [Where ...]" with the
    // placeholders of valores; desempate the tie-breaker after the order;
    // plano, when given, the access plan written before the order;
    // planoContagem, the plan of the count. With planoSoNaLeitura the plan
    // is written only in the pages read, not in the statement as built.
    void abre(const QString &selecao, const QString &origem, const QString &ordem, const QString &desempate,
              const QVariantList &valores, int primeiras, const QString &plano = QString(),
              const QString &planoContagem = QString(), bool planoSoNaLeitura = false);
    void fecha();
    bool isOpen() const { return m_aberta; }

    // The search statement as built, and its bound values.
    QString Sql() const;
    const QVariantList &Valores() const { return m_valores; }
    // The columns of the result.
    int FieldCount() const { return m_campos; }

    // How many records the result holds, counting no further than limite.
    int contaAte(int limite);
    // The count when the rows read so far already tell it (fewer than asked), else -1.
    int contagemConhecida() const { return m_total; }
    // Records primeiro to primeiro + quantidade - 1 (from 1), fewer past the end.
    std::vector<Linha> linhas(int primeiro, int quantidade);
    // The whole result in the search's order (only printing reads it all).
    platform::data::Recordset tudo() const;

    // Tests see every statement the lookups run, with its bound values.
    static void observaComandos(std::function<void(const QString &sql, const QVariantList &valores)> observador);

private:
    QString paginada(int primeiro, int ultimo) const;
    std::vector<Linha> le(int primeiro, int quantidade);

    QString m_selecao, m_origem, m_plano, m_ordem, m_desempate;
    QVariantList m_valores;
    QString m_planoContagem;
    bool m_planoSoNaLeitura = false;
    bool m_aberta = false;
    int m_campos = 0;
    int m_total = -1;        // exact count, when known
    int m_contadoAte = 0;    // a count up to this cap found the cap full
    int m_inicio = 0;        // the rows kept: from m_inicio on
    std::vector<Linha> m_guardadas;
};

// The columns that, after an order, make it unique over a FROM list of
// "Table [alias]" items joined in the fixed filter: none when the order is
// one column that is the primary key of a table whose key also fixes every
// other table of the list (through equalities with their primary keys); else
// the key column of such a table; else the row keys of every table of the
// list. Reads the keys from the database's catalogue.
QStringList desempateUnico(const QString &sqlTabela, const QString &sqlWhere, const QString &ordem);

// Plans for a FROM list ordered by one column of a table whose row fixes
// every other table through their primary keys, when an ascending index of
// that table holds the column followed by its key (or the column is the key):
// the page read along that index, and the count reading that table in its
// natural order, the others by their keys. Empty when the list is not so.
struct PlanosOrdenados {
    QString pagina, contagem;
};
PlanosOrdenados planosOrdenados(const QString &sqlTabela, const QString &sqlWhere, const QString &ordem);

// True when the database holds every index named (read once per name).
bool indicesExistem(const QStringList &nomes);

// For each expression of a select list over a FROM list: true when the
// database gives it a text type.
std::vector<bool> colunasDeTexto(const QString &selecao, const QString &sqlTabela);

// The column expression of a search over a FROM list ("Produto B,
// ProdutoGrupo C") compared without regard to case or accents: with the
// collation WIN_PTBR when the database takes it on the expression (a text of
// the database's character set), so that "pao" finds "Pão de Queijo" and
// "PAO FRANCES"; the expression as it is otherwise (a number, a text the
// statement writes). No index of the column serves the collated expression.
// Asked of the database once per expression and list.
QString semCaixaNemAcento(const QString &campo, const QString &tabelas);

// What a search window tells when textoDoBanco left characters out.
inline const QString kNotaCaracteresRetirados =
    QStringLiteral("Caracteres não aceitos pelo banco de dados foram retirados da pesquisa");

// A typed text as the database's character set (Windows-1252) holds it: a
// character it lacks (an emoji, a reader's noise) is left out, and retirados,
// when given, becomes true.
QString textoDoBanco(const QString &texto, bool *retirados = nullptr);

// A typed text compared with a column: campo + operador + a placeholder that
// the database reads as a text of up to 200 characters (a bare placeholder
// would take the column's type and size: a pattern longer than the column
// refused, a text compared with a number converted first); valor is bound,
// as textoDoBanco keeps it and cut to that length.
QString comparacaoTexto(const QString &campo, const QString &operador, const QString &valor, QVariantList &valores,
                        bool *retirados = nullptr);
// The same with a Like pattern that finds texto as it was typed, "%" and "_"
// included: the text, escaped, after "%" when contem (else at the start) and
// before a final "%"; cut so that the pattern keeps to the compared length.
QString comparacaoPadrao(const QString &campo, const QString &operador, const QString &texto, bool contem,
                         QVariantList &valores, bool *retirados = nullptr);
// A number (in the regional form) compared bare: campo + " = ?", bound as a
// whole number or as a double.
QString comparacaoNumero(const QString &campo, const QString &valor, QVariantList &valores);
