#pragma once
// A client-side recordset: every row is fetched when it opens, so the record
// count is known at once; moves, EOF/BOF and fields by name ignoring case.
// NUMERIC and DECIMAL columns read as exact vb::Decimal values.
#include "platform/vb/Variant.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

namespace platform::data {

class Connection;
class Session;

struct FieldInfo {
    QString Name;
    int Type = 0;        // QMetaType id of the column (Double for NUMERIC/DECIMAL)
    int DefinedSize = 0; // characters for text columns, bytes for the others
    int Precision = 0;   // digits; a table's NUMERIC column: its declared precision
    int NumericScale = 0;
    int fixedChars = 0; // CHAR(n) columns: n
};

// Whether a query's empty result is taken as it comes. Firebird 3 now and
// then reads no row at all for one that another transaction is rewriting at
// that moment (read committed and snapshot alike, whatever the plan, a
// primary key lookup too), and read again at once the row is there.
// EmptyReadAgain reads a query that found nothing again, twice at most,
// before its emptiness is taken: for a read that must not take a row that
// exists for none (a scanned code, a row other registers write all day).
enum class Reading { Once, EmptyReadAgain };

class Recordset {
public:
    Recordset() = default;
    Recordset(Connection &connection, const QString &sql, const QVariantList &parameters = {},
              Reading reading = Reading::Once);

    void Open(Connection &connection, const QString &sql, const QVariantList &parameters = {},
              Reading reading = Reading::Once);
    void Close();
    bool isOpen() const { return m_open; }

    bool EOF_() const { return m_pos >= int(m_rows.size()); }
    bool BOF() const { return m_pos < 0 || m_rows.empty(); }
    bool empty() const { return m_rows.empty(); }
    int RecordCount() const { return int(m_rows.size()); }
    int AbsolutePosition() const { return m_pos + 1; }
    void MoveFirst() { m_pos = 0; }
    void MoveNext();
    void MovePrevious();
    void MoveLast() { m_pos = int(m_rows.size()) - 1; }

    int FieldCount() const { return int(m_fields.size()); }
    const FieldInfo &Field(int index) const;
    bool hasField(const QString &name) const { return indexOf(name) >= 0; }
    // A column's index for value(int) and rows(), -1 for none: a reader of
    // many rows finds its columns once.
    int indexOf(const QString &name) const;
    // Value of a column of the current row; an unknown name or a read at EOF/BOF
    // raises error 3265 / 3021 as the system's handlers expect.
    vb::Variant value(const QString &name) const;
    vb::Variant value(int index) const;
    vb::Variant operator()(const QString &name) const { return value(name); }

    // Every row as fetched, whatever the position; takeRows hands them over
    // and leaves the recordset empty.
    const std::vector<std::vector<vb::Variant>> &rows() const { return m_rows; }
    std::vector<std::vector<vb::Variant>> takeRows();

private:
    mutable std::vector<FieldInfo> m_fields;
    mutable std::vector<QString> m_origins; // "TABLE.COLUMN" of each field, until its precision is read
    std::weak_ptr<Session> m_session;
    std::vector<std::vector<vb::Variant>> m_rows;
    int m_pos = 0;
    bool m_open = false;
};

} // namespace platform::data
