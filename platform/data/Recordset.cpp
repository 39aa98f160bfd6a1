/*
 * Holds a query's whole result in memory and walks it with a position from -1 (before the first
 * row) to the row count (past the last). Open fetches through the connection's session and moves
 * the rows in; the moves and value() then work on that copy alone. Only Field may go back to the
 * session, for a declared precision, and it keeps the answer.
 */
#include "platform/data/Recordset.h"

#include "platform/data/Connection.h"
#include "platform/data/Session.h"

namespace platform::data {

Recordset::Recordset(Connection &connection, const QString &sql, const QVariantList &parameters, Reading reading)
{
    Open(connection, sql, parameters, reading);
}

void Recordset::Open(Connection &connection, const QString &sql, const QVariantList &parameters, Reading reading)
{
    Close();
    RowSet set;
    // Once makes a single pass. EmptyReadAgain goes on while no row has come, up to pass 3, and
    // the observer is told of every pass.
    for (int vez = 1; vez == 1 || (reading == Reading::EmptyReadAgain && set.rows.empty() && vez <= 3); ++vez) {
        if (connection.m_statementObserver)
            connection.m_statementObserver(sql, parameters, true);
        connection.perform(Connection::Operation::Query, sql,
                           [&](Session &s) { set = s.query(sql, parameters, connection.options(sql)); });
    }
    // Members are filled only after the reading succeeded; if it throws, the recordset stays
    // closed and empty, as Close() left it.
    m_fields = std::move(set.fields);
    m_origins = std::move(set.origins);
    m_rows = std::move(set.rows);
    // Held weakly, so an open recordset doesn't keep the session alive.
    m_session = connection.m_session;
    m_pos = 0;
    m_open = true;
}

void Recordset::Close()
{
    m_fields.clear();
    m_origins.clear();
    m_rows.clear();
    m_session.reset();
    m_pos = 0;
    m_open = false;
}

// The fields and origins are mutable so that this const read can store the precision. An index out
// of range, negative included, throws std::out_of_range from at().
const FieldInfo &Recordset::Field(int index) const
{
    FieldInfo &f = m_fields.at(size_t(index));
    // A table's exact numeric column: its declared precision, asked for only
    // when someone reads it.
    if (f.NumericScale > 0 && size_t(index) < m_origins.size() && !m_origins[size_t(index)].isEmpty()) {
        if (const auto s = m_session.lock()) {
            const QString &origin = m_origins[size_t(index)];
            // "ITEMS.PRICE" is split at the first dot into table ITEMS and column PRICE.
            const int dot = origin.indexOf('.');
            if (const int p = s->declaredPrecision(origin.left(dot), origin.mid(dot + 1)); p > 0)
                f.Precision = p;
        }
        // Cleared even if the session is gone or the precision unknown, so the question isn't
        // repeated.
        m_origins[size_t(index)].clear();
    }
    return f;
}

std::vector<std::vector<vb::Variant>> Recordset::takeRows()
{
    std::vector<std::vector<vb::Variant>> rows = std::move(m_rows);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. The fields stay.
    m_rows.clear();
    m_pos = 0;
    return rows;
}

void Recordset::MoveNext()
{
    if (EOF_())
        throw vb::Error(3021, "Não há registro atual.");
    ++m_pos;
}

// From the first row this steps to -1, which is BOF; only a further step back raises the error.
void Recordset::MovePrevious()
{
    if (m_pos < 0)
        throw vb::Error(3021, "Não há registro atual.");
    --m_pos;
}

int Recordset::indexOf(const QString &name) const
{
    // With duplicate column names the first one wins.
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (m_fields[size_t(i)].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

vb::Variant Recordset::value(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw vb::Error(3265, "Item não encontrado nesta coleção: " + name);
    return value(i);
}

vb::Variant Recordset::value(int index) const
{
    if (m_pos < 0 || m_pos >= int(m_rows.size()))
        throw vb::Error(3021, "Não há registro atual.");
    if (index < 0 || index >= int(m_fields.size()))
        throw vb::Error(3265, "Item não encontrado nesta coleção.");
    return m_rows[size_t(m_pos)][size_t(index)];
}

} // namespace platform::data
