#pragma once
// The one way a value becomes part of a statement and the one way the next
// free key is found. The system's own routines (LmFMT::ConverteSQL,
// LmMisc::BuscaUltimoID, vENDAS::BuscaProximoCodigo ...) keep their names and
// their Null and empty rules, and call these.
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace platform::data {

class Connection;

// The text with its apostrophes doubled, to stand between apostrophes.
QString escapeQuotes(const QString &text);
// The text between apostrophes, its own apostrophes doubled: 'O''Brien'.
QString quoteText(const QString &text);
// A text that stands for itself in a Like pattern: each "\", "%" and "_"
// preceded by "\", the escape character that likeEscapeClause declares.
QString escapeLike(const QString &text);
// What follows, in the statement, a pattern written with escapeLike: " ESCAPE '\'".
QString likeEscapeClause();
// A date or date-time written by a runtime date format ("mm/dd/yyyy",
// "mm/dd/yyyy hh:mm:ss") between delimiters (apostrophes; "#" for Jet).
QString quoteDate(const QDateTime &value, const QString &format, const QString &delimiter = QStringLiteral("'"));

// The highest value of a column: Null when the table holds none.
vb::Variant highestKey(Connection &connection, const QString &table, const QString &column);
// The next free key of a column: its highest value plus 1 (an integer stays an
// integer), or 1 when it holds none. Nothing reserves it: the table's key
// refuses a second row with the same value.
vb::Variant nextKey(Connection &connection, const QString &table, const QString &column);
// Runs insert, which numbers a new row with nextKey and inserts it; when another
// connection took that key in between (the key refuses the row), runs it
// again, at most `tries` times in all. Any other failure, or the last, reaches
// the caller.
void insertWithNextKey(const std::function<void()> &insert, int tries = 10);

} // namespace platform::data
