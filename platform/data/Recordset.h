#pragma once
// A client-side recordset: every row is fetched when it opens, so the record
// count is known at once; moves, EOF/BOF and fields by name ignoring case.
#include "platform/vb/Variant.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace platform::data {

class Connection;

struct FieldInfo {
    QString Name;
    int Type = 0;          // QMetaType id of the column
    int DefinedSize = 0;   // characters for text columns
    int Precision = 0;
    int NumericScale = 0;
    int fixedChars = 0;    // CHAR(n) columns: n
};

class Recordset {
public:
    Recordset() = default;
    Recordset(Connection &connection, const QString &sql, const QVariantList &parameters = {});

    void Open(Connection &connection, const QString &sql, const QVariantList &parameters = {});
    void Close();
    bool isOpen() const { return open; }

    bool EOF_() const { return pos >= int(rows.size()); }
    bool BOF() const { return pos < 0 || rows.empty(); }
    bool empty() const { return rows.empty(); }
    int RecordCount() const { return int(rows.size()); }
    int AbsolutePosition() const { return pos + 1; }
    void MoveFirst() { pos = 0; }
    void MoveNext();
    void MovePrevious();
    void MoveLast() { pos = int(rows.size()) - 1; }

    int FieldCount() const { return int(fields.size()); }
    const FieldInfo &Field(int index) const { return fields.at(index); }
    bool hasField(const QString &name) const { return indexOf(name) >= 0; }
    // Value of a column of the current row; an unknown name or a read at EOF/BOF
    // raises error 3265 / 3021 as the system's handlers expect.
    vb::Variant value(const QString &name) const;
    vb::Variant value(int index) const;
    vb::Variant operator()(const QString &name) const { return value(name); }

private:
    int indexOf(const QString &name) const;
    std::vector<FieldInfo> fields;
    std::vector<std::vector<vb::Variant>> rows;
    int pos = 0;
    bool open = false;
};

} // namespace platform::data
