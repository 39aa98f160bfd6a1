/*
 * Builds SQL text pieces (quoted literals, LIKE patterns, dates) and hands out table keys as the
 * highest one plus 1. Reading the highest key doesn't reserve the next, so two writers can get the
 * same number; insertWithNextKey handles that by running the insert again when the engine reports
 * a duplicate.
 */
#include "platform/data/Sql.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

namespace platform::data {

// Doubles each quote so it can't end the literal: D'Avila becomes D''Avila.
QString escapeQuotes(const QString &text)
{
    QString out = text;
    out.replace('\'', QStringLiteral("''"));
    return out;
}

QString quoteText(const QString &text) { return '\'' + escapeQuotes(text) + '\''; }

// Makes wildcards literal: 50%_a becomes 50\%\_a. The backslash is escaped too, and the pattern
// needs likeEscapeClause after it. Quotes are left for quoteText.
QString escapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == '\\' || c == '%' || c == '_')
            out += '\\';
        out += c;
    }
    return out;
}

QString likeEscapeClause()
{
    return QStringLiteral(" ESCAPE '\\'");
}

QString quoteDate(const QDateTime &value, const QString &format, const QString &delimiter)
{
    return delimiter + vb::formatDate(value, format) + delimiter;
}

vb::Variant highestKey(Connection &connection, const QString &table, const QString &column)
{
    Recordset rs(connection, "Select Max(" + column + ") From " + table);
    // Max over an empty table still returns one row, holding null, so null means no key yet.
    return rs.EOF_() ? vb::Variant::null() : rs.value(0);
}

vb::Variant nextKey(Connection &connection, const QString &table, const QString &column)
{
    const vb::Variant highest = highestKey(connection, table, column);
    if (highest.isNull())
        return vb::Variant(1);
    if (highest.type() == vb::Variant::Type::Integer)
        return vb::Variant(highest.intValue() + 1);
    if (highest.type() == vb::Variant::Type::Decimal)
        return vb::Variant(highest.decimalValue() + 1);
    // Other types go through a double, which is exact for whole numbers only up to 2^53.
    return vb::Variant(vb::CDbl(highest) + 1);
}

// The insert must work out its key anew on each call, or every try would collide again. Other
// errors, and the last try's duplicate, reach the caller; even with tries at 0 it runs once.
void insertWithNextKey(const std::function<void()> &insert, int tries)
{
    for (int attempt = 1;; ++attempt) {
        try {
            insert();
            return;
        } catch (const DbError &e) {
            const bool taken = e.hasEngineCode(engine::unique_key_violation) || e.hasEngineCode(engine::no_dup);
            if (!taken || attempt >= tries)
                throw;
        }
    }
}

} // namespace platform::data
