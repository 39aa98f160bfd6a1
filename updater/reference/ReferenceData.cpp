/*
 * Reads two semicolon lists from the Qt resources into rows that stay in memory, and turns a row
 * into SQL in two ways: a statement with placeholders plus its values, or a full text with
 * literals. Both come from the same statement function, so they cannot drift apart. Nothing is
 * executed here; a missing or malformed list throws.
 */
#include "updater/reference/ReferenceData.h"

#include "common/LmFMT.h"

#include <QFile>
#include <stdexcept>

namespace reference {

namespace {

// The lines of a list file without its header, each split at ";" into the
// given number of values.
std::vector<QStringList> readList(const QString &resource, int columns)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(("reference list missing: " + resource).toStdString());
    std::vector<QStringList> rows;
    file.readLine();
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // Quotes have no meaning here: a ";" inside a value adds a column and the line is refused.
        // Empty values count, so "a;;b" gives three.
        QStringList values = line.split(';');
        if (values.size() != columns)
            throw std::runtime_error(("bad line in " + resource + ": " + line).toStdString());
        rows.push_back(std::move(values));
    }
    return rows;
}

QString literal(const QString &value)
{
    return LmFMT::ConverteSQL(value, QStringLiteral("CH"));
}

// The statement forms, written once: filled with "?" for the bound form and
// with literals for the text of a row.
QString cestStatement(const QString &cest, const QString &ncm)
{
    // Only an UPDATE: an ncm without a row in NCM changes nothing and adds nothing.
    return "UPDATE NCM SET CEST = " + cest + " WHERE CODIGONCM = " + ncm;
}

QString municipioStatement(const QString &idMunic, const QString &idUf, const QString &uf, const QString &nomeUf,
                           const QString &codMunic, const QString &municipio)
{
    // Matching on IDMUNIC lets the same row be run again: the second time it updates instead of
    // inserting a duplicate.
    return "UPDATE OR INSERT INTO MUNICIPIOIBGE (IDMUNIC, IDUF, UF, NOMEUF, CODMUNIC, MUNICIPIO) VALUES (" + idMunic +
           ", " + idUf + ", " + uf + ", " + nomeUf + ", " + codMunic + ", " + municipio + ") MATCHING (IDMUNIC)";
}

} // namespace

const std::vector<CestRow> &cestRows()
{
    // If the reading throws, the static stays uninitialised and the next call reads the list
    // again.
    static const std::vector<CestRow> rows = [] {
        std::vector<CestRow> out;
        for (const QStringList &v : readList(QStringLiteral(":/reference/cest_ncm.csv"), 2))
            out.push_back({v[0], v[1]});
        return out;
    }();
    return rows;
}

const std::vector<MunicipioRow> &municipioRows()
{
    static const std::vector<MunicipioRow> rows = [] {
        std::vector<MunicipioRow> out;
        for (const QStringList &v : readList(QStringLiteral(":/reference/municipios.csv"), 6))
            out.push_back({v[0].toInt(), v[1].toInt(), v[2], v[3], v[4], v[5]});
        // The ids must run 1, 2, 3 without gap or repeat: the row at index 2 must hold 3. An id
        // that is not a number became 0 in toInt and stops here too; idUf has no such check.
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i].idMunic != qint32(i + 1))
                throw std::runtime_error("municipality list out of key order");
        return out;
    }();
    return rows;
}

const QString CestForm::bound = cestStatement(QStringLiteral("?"), QStringLiteral("?"));

QString CestForm::text(const CestRow &row)
{
    return cestStatement(literal(row.cest), literal(row.ncm));
}

QVariantList CestForm::values(const CestRow &row)
{
    // Same order as the placeholders: cest for the SET, then ncm for the WHERE.
    return {row.cest, row.ncm};
}

const QString MunicipioForm::bound = [] {
    const QString p = QStringLiteral("?");
    return municipioStatement(p, p, p, p, p, p);
}();

QString MunicipioForm::text(const MunicipioRow &row)
{
    return municipioStatement(QString::number(row.idMunic), QString::number(row.idUf), literal(row.uf),
                              literal(row.nomeUf), literal(row.codMunic), literal(row.municipio));
}

QVariantList MunicipioForm::values(const MunicipioRow &row)
{
    // The order must follow the column list of municipioStatement, as the placeholders are told
    // apart by position alone.
    return {row.idMunic, row.idUf, row.uf, row.nomeUf, row.codMunic, row.municipio};
}

} // namespace reference
