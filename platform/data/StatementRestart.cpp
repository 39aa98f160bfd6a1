/*
 * Decides from the text of a statement alone whether it may be sent again after an update
 * conflict. The text is first cut into tokens, so that comments, literals and parameters cannot be
 * mistaken for names. The leading word then settles every verb but UPDATE, whose assignments are
 * walked one after the other until one new value is found to read the row. This is a walk over
 * patterns, not a parser: an unknown verb, or an UPDATE whose shape it cannot follow, gets false,
 * and the conflict goes to the caller. Only constant word sets are kept between calls.
 */
#include "platform/data/StatementRestart.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace platform::data {

namespace {

// Words and quoted names are separate kinds because only a word can be a keyword: SET ends the
// table's part of an update, while "SET" between double quotes is a name like another.
struct RestartToken {
    enum Kind { Word, QuotedName, Literal, Parameter, Symbol };
    Kind kind;
    QString text; // words upper-cased, quoted names as written, symbols as one character
};

// The statement's tokens: comments dropped, texts and numbers as literals.
std::vector<RestartToken> restartTokensOf(const QString &sql)
{
    std::vector<RestartToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == '-' && i + 1 < n && sql.at(i + 1) == '-') {
            // Stops on the line break, which the next round drops as a blank; without one the
            // comment takes the rest of the text.
            while (i < n && sql.at(i) != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && sql.at(i + 1) == '*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == '\'' || c == '"') {
            // A doubled delimiter stands for itself.
            QString text;
            ++i;
            while (i < n) {
                // In 'O''Brien' the second apostrophe is followed by a third: one is kept, both
                // are passed, and the text goes on to give O'Brien. An opening quote with no end
                // still yields a token, holding the rest.
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        text += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql.at(i++);
            }
            tokens.push_back({c == '\'' ? RestartToken::Literal : RestartToken::QuotedName, text});
        } else if (c.isDigit() || (c == '.' && i + 1 < n && sql.at(i + 1).isDigit())) {
            const qsizetype start = i;
            // Letters are taken too, so 1E5 is one literal and its E does not pass for a column.
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == '.'))
                ++i;
            tokens.push_back({RestartToken::Literal, sql.mid(start, i - start)});
        } else if (c == '?' || (c == ':' && i + 1 < n && isWordChar(sql.at(i + 1)))) {
            ++i;
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            // The name after the colon is dropped: kept as a word, it would look like a column of
            // the row.
            tokens.push_back({RestartToken::Parameter, QString()});
        } else if (isWordChar(c)) {
            const qsizetype start = i;
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            tokens.push_back({RestartToken::Word, sql.mid(start, i - start).toUpper()});
        } else {
            tokens.push_back({RestartToken::Symbol, QString(c)});
            ++i;
        }
    }
    return tokens;
}

bool restartIsWord(const std::vector<RestartToken> &t, size_t i, const char *word)
{
    // An index past the end answers false, which lets the callers look ahead without checking the
    // size first.
    return i < t.size() && t[i].kind == RestartToken::Word && t[i].text == QLatin1String(word);
}

bool restartIsSymbol(const std::vector<RestartToken> &t, size_t i, char symbol)
{
    return i < t.size() && t[i].kind == RestartToken::Symbol && t[i].text == QChar(symbol);
}

// Words of an expression that name no column: keywords, type names, context
// variables and the units of date functions.
const QSet<QString> &restartKeywords()
{
    static const QSet<QString> words = [] {
        const QStringList list =
            QStringLiteral("NULL CASE WHEN THEN ELSE END AND OR NOT IS IN BETWEEN LIKE CONTAINING STARTING WITH "
                           "SIMILAR TO ESCAPE COLLATE AS DISTINCT ALL TRUE FALSE UNKNOWN CURRENT_DATE CURRENT_TIME "
                           "CURRENT_TIMESTAMP CURRENT_USER CURRENT_ROLE CURRENT_CONNECTION CURRENT_TRANSACTION "
                           "LOCALTIME LOCALTIMESTAMP USER NEXT VALUE FROM BOTH LEADING TRAILING DATE TIME TIMESTAMP "
                           "INTEGER INT SMALLINT BIGINT NUMERIC DECIMAL FLOAT DOUBLE PRECISION REAL CHAR CHARACTER "
                           "VARCHAR VARYING BLOB SUB_TYPE SEGMENT SIZE TEXT BINARY BOOLEAN YEAR MONTH DAY HOUR "
                           "MINUTE SECOND MILLISECOND WEEK WEEKDAY YEARDAY")
                .split(' ');
        return QSet<QString>(list.begin(), list.end());
    }();
    return words;
}

// Whether the tokens [from, to) of a new value read the row being updated
// (named `table`, or `alias`).
bool restartValueReadsRow(const std::vector<RestartToken> &t, size_t from, size_t to, const QString &table,
                          const QString &alias)
{
    // Compared without regard to case, since words were upper-cased and quoted names were not. The
    // alias does not replace the table's name here: either one marks the row.
    const auto ownName = [&](size_t i) {
        return (t[i].kind == RestartToken::Word || t[i].kind == RestartToken::QuotedName) &&
               (t[i].text.compare(table, Qt::CaseInsensitive) == 0 ||
                (!alias.isEmpty() && t[i].text.compare(alias, Qt::CaseInsensitive) == 0));
    };
    std::vector<bool> subSelect; // per open bracket: whether it opens a sub-select
    bool skipNextName = false;   // a generator's or character set's name comes next
    for (size_t i = from; i < to; ++i) {
        const RestartToken &k = t[i];
        // One open sub-select anywhere in the stack is enough. In (SELECT MAX(x) FROM t) the
        // bracket of MAX pushes false above the true of the SELECT, and x is still inside.
        const bool inSubSelect = std::find(subSelect.begin(), subSelect.end(), true) != subSelect.end();
        if (k.kind == RestartToken::Symbol) {
            if (k.text == "(")
                subSelect.push_back(restartIsWord(t, i + 1, "SELECT") || restartIsWord(t, i + 1, "WITH"));
            else if (k.text == ")" && !subSelect.empty())
                subSelect.pop_back();
            continue;
        }
        // The mark holds for one token that is not a symbol. In GEN_ID(g, 1) the bracket is
        // handled above and leaves it standing, so it reaches g and spares it.
        const bool skip = std::exchange(skipNextName, false);
        if (k.kind != RestartToken::Word && k.kind != RestartToken::QuotedName)
            continue;
        const bool qualified = restartIsSymbol(t, i + 1, '.');
        if (inSubSelect) {
            // The sub-select's own columns are other rows; a name of this
            // row correlates it with the row.
            if (qualified && ownName(i))
                return true;
            if (qualified)
                ++i;
            continue;
        }
        if (skip)
            continue;
        if (k.kind == RestartToken::Word) {
            // A function's name reads nothing, but its arguments are still looked at:
            // Coalesce(Pago, 0) passes Coalesce and then stops at Pago.
            if (restartIsSymbol(t, i + 1, '(')) { // a function
                if (k.text == "GEN_ID")
                    skipNextName = true;
                continue;
            }
            if (k.text == "FOR" || k.text == "SET") { // NEXT VALUE FOR g; CHARACTER SET c
                skipNextName = true;
                continue;
            }
            if (restartKeywords().contains(k.text))
                continue;
        }
        return true; // a column, of this row
    }
    return false;
}

// Expects UPDATE as the first token. False stands both for a shape that is not followed and for a
// value that reads the row.
bool restartUpdateMayRunAgain(const std::vector<RestartToken> &t)
{
    // UPDATE table [[AS] alias] SET column = value, ... [WHERE ...]
    size_t i = 1;
    if (i >= t.size() || (t[i].kind != RestartToken::Word && t[i].kind != RestartToken::QuotedName))
        return false;
    const QString table = t[i++].text;
    if (restartIsWord(t, i, "AS"))
        ++i;
    QString alias;
    // Without the test for SET, an update with no alias would take SET itself as one.
    if (i < t.size() && !restartIsWord(t, i, "SET") &&
        (t[i].kind == RestartToken::Word || t[i].kind == RestartToken::QuotedName))
        alias = t[i++].text;
    if (!restartIsWord(t, i++, "SET"))
        return false;
    static const QSet<QString> ends = {"WHERE", "PLAN", "ORDER", "ROWS", "RETURNING"};
    while (i < t.size()) {
        // The column: name or qualifier.name.
        size_t column = i;
        // For Grupo.Qtde = 1 both indexes move past the point, to Qtde.
        if (restartIsSymbol(t, i + 1, '.'))
            column = i += 2;
        if (column >= t.size() || !restartIsSymbol(t, column + 1, '='))
            return false;
        const QString name = t[column].text;
        i = column + 2;
        // The value runs to a comma or an end outside brackets.
        const size_t start = i;
        // The depth keeps a comma within brackets, as in Coalesce(a, 0), from ending the value.
        int depth = 0;
        for (; i < t.size(); ++i) {
            if (restartIsSymbol(t, i, '('))
                ++depth;
            else if (restartIsSymbol(t, i, ')'))
                --depth;
            else if (depth == 0 && (restartIsSymbol(t, i, ',') || restartIsSymbol(t, i, ';') ||
                                    (t[i].kind == RestartToken::Word && ends.contains(t[i].text))))
                break;
        }
        const size_t end = i;
        // The column set to itself takes the row and changes nothing.
        size_t v = start;
        // A value of three tokens such as g.Qtde is compared by its last one.
        if (end - start == 3 && restartIsSymbol(t, start + 1, '.'))
            v = start + 2;
        const bool itself = (end - v == 1) &&
                            (t[v].kind == RestartToken::Word || t[v].kind == RestartToken::QuotedName) &&
                            t[v].text.compare(name, Qt::CaseInsensitive) == 0;
        if (!itself && restartValueReadsRow(t, start, end, table, alias))
            return false;
        // The condition after the last value is not examined: run again, it is evaluated on the
        // row as committed.
        if (!restartIsSymbol(t, i, ','))
            break;
        ++i;
    }
    return true;
}

} // namespace

bool mayRunAgainOnCommittedRow(const QString &sql)
{
    const std::vector<RestartToken> t = restartTokensOf(sql);
    size_t first = 0;
    // A select may stand in brackets of its own.
    while (restartIsSymbol(t, first, '('))
        ++first;
    if (first >= t.size() || t[first].kind != RestartToken::Word)
        return false;
    const QString &verb = t[first].text;
    if (verb == "SELECT" || verb == "WITH" || verb == "INSERT" || verb == "DELETE")
        return true;
    if (verb != "UPDATE")
        return false;
    if (restartIsWord(t, first + 1, "OR")) // UPDATE OR INSERT: the values are given
        return true;
    // The copy begins at the verb, because the walk starts from index 1 and leading brackets would
    // shift it.
    return restartUpdateMayRunAgain(std::vector<RestartToken>(t.begin() + qsizetype(first), t.end()));
}

} // namespace platform::data
