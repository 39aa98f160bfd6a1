#pragma once
// The rows of the updater's two reference lists, read from the program's
// resources, and the statements built from them. Each list has one
// statement form: its text with the values written in (what the database is
// sent, as the change list or an error report shows it), and the same form
// with the values bound, which the loads prepare once and run for every row.
#include <QString>
#include <QVariantList>
#include <vector>

namespace reference {

// One CEST code for one NCM text.
struct CestRow {
    QString cest; // seven digits
    QString ncm;  // NCM digits without dots, 2 to 8 of them, or "NT"
};

// One municipality.
struct MunicipioRow {
    qint32 idMunic = 0;
    qint32 idUf = 0;
    QString uf;
    QString nomeUf;
    QString codMunic;
    QString municipio; // as stored: one apostrophe where the name has one
};

// The lists in their file order: CEST in statement order, municipalities by
// idMunic (row k holds idMunic k + 1). Read once; a damaged resource throws.
const std::vector<CestRow> &cestRows();
const std::vector<MunicipioRow> &municipioRows();

// A statement form: its text with parameters, and for a row the text with
// the values written in and the values to bind.
struct CestForm {
    static const QString bound;
    static QString text(const CestRow &row);
    static QVariantList values(const CestRow &row);
};

struct MunicipioForm {
    static const QString bound;
    static QString text(const MunicipioRow &row);
    static QVariantList values(const MunicipioRow &row);
};

} // namespace reference
