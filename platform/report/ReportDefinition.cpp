/*
 * Turns the JSON text of a report file into a ReportDefinition. readDefinition finds and loads the
 * file, parseDefinition checks that the text is a JSON object, and parseObject fills the
 * structure, calling itself for subreports written inline and readDefinition for those kept in
 * other files. A key that is missing or of the wrong JSON type falls back to a default; checks
 * that fail go through bad, which throws and so ends the whole reading.
 */
#include "platform/report/ReportDefinition.h"

#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform::report {

namespace {

constexpr qint32 kBadFormat = 321;

[[noreturn]] void bad(const QString &name, const QString &reason)
{
    throw vb::Error(kBadFormat, QStringLiteral("Formato de arquivo inválido: ") + name + " (" + reason + ")");
}

// Takes one text or a list of texts. Qt gives an empty array for a value that isn't one, so "A"
// yields one entry, ["A", 3] yields "A" and an empty text, and a missing key yields an empty list.
QStringList texts(const QJsonValue &v)
{
    QStringList out;
    if (v.isString())
        out << v.toString();
    for (const QJsonValue &item : v.toArray())
        out << item.toString();
    return out;
}

// Gives back lower case, so "Right" becomes "right" while "justify" is refused. An empty text,
// which is also what a missing key reads as, passes through.
QString checkedAlign(const QString &name, const QString &align)
{
    const QString a = align.toLower();
    if (!a.isEmpty() && a != "left" && a != "right" && a != "center")
        bad(name, "alinhamento \"" + align + "\"");
    return a;
}

std::shared_ptr<CardLayout> parseCards(const QJsonObject &o, const QString &name)
{
    auto cards = std::make_shared<CardLayout>();
    cards->across = o.value("across").toInt(1);
    cards->down = o.value("down").toInt(1);
    // toInt gives 1 for a missing key or a number with a fraction, so what fails here is a written
    // 0 or negative number.
    if (cards->across < 1 || cards->down < 1)
        bad(name, "cartões por página");
    cards->width = o.value("width").toDouble(0);
    cards->height = o.value("height").toDouble(0);
    cards->left = o.value("left").toDouble(0);
    cards->top = o.value("top").toDouble(0);
    cards->border = o.value("border").toBool(false);
    for (const QJsonValue &v : o.value("fields").toArray()) {
        const QJsonObject f = v.toObject();
        CardField field;
        field.text = f.value("text").toString();
        field.x = f.value("x").toDouble(0);
        field.y = f.value("y").toDouble(0);
        field.width = f.value("width").toDouble(0);
        field.height = f.value("height").toDouble(0);
        if (field.width <= 0 || field.height <= 0)
            bad(name, "campo de cartão \"" + field.text + "\" sem tamanho");
        field.size = f.value("size").toDouble(0);
        field.bold = f.value("bold").toBool(false);
        field.align = checkedAlign(name, f.value("align").toString());
        field.format = f.value("format").toString();
        cards->fields.push_back(field);
    }
    return cards;
}

ReportDefinition parseObject(const QJsonObject &o, const QString &name, const QString &folder)
{
    ReportDefinition d;
    d.name = name;
    d.title = o.value("title").toString();
    d.subtitles = texts(o.value("subtitles"));
    const QString orientation = o.value("orientation").toString("portrait").toLower();
    if (orientation != "portrait" && orientation != "landscape")
        bad(name, "orientação \"" + orientation + "\"");
    d.orientation = orientation == "landscape" ? 2 : 1;
    const QJsonObject font = o.value("font").toObject();
    // The default handed to Qt is the structure's own initial value, so the fallback is set in the
    // header alone.
    d.fontName = font.value("name").toString(d.fontName);
    d.fontSize = font.value("size").toDouble(d.fontSize);

    for (const QJsonValue &v : o.value("formulas").toArray()) {
        const QJsonObject f = v.toObject();
        const QString fname = f.value("name").toString();
        if (!fname.startsWith("{@") || !fname.endsWith("}"))
            bad(name, "fórmula \"" + fname + "\"");
        d.formulas.push_back({fname, f.value("formula").toString()});
    }
    for (const QJsonValue &v : o.value("columns").toArray()) {
        const QJsonObject c = v.toObject();
        ColumnDefinition col;
        col.field = c.value("field").toString();
        if (col.field.isEmpty())
            bad(name, "coluna sem campo");
        // A heading left out takes the field's name, but one written as "" is a text and stays
        // blank.
        col.heading = c.value("heading").toString(col.field);
        col.width = c.value("width").toDouble(0);
        col.align = checkedAlign(name, c.value("align").toString());
        col.format = c.value("format").toString();
        d.columns.push_back(col);
    }
    for (const QJsonValue &v : o.value("groups").toArray()) {
        const QJsonObject g = v.toObject();
        GroupDefinition group;
        group.field = g.value("field").toString();
        if (group.field.isEmpty())
            bad(name, "grupo sem campo");
        group.header = g.value("header").toString();
        group.footer = g.value("footer").toString();
        group.totals = g.value("totals").toBool(false);
        d.groups.push_back(group);
    }
    d.keepOrder = o.value("keepOrder").toBool(false);
    for (const QJsonValue &v : o.value("totals").toArray()) {
        const QJsonObject t = v.toObject();
        TotalDefinition total;
        total.field = t.value("field").toString();
        total.function = t.value("function").toString("sum").toLower();
        total.format = t.value("format").toString();
        static const QStringList functions{"sum", "count", "average", "min", "max"};
        if (total.field.isEmpty() || !functions.contains(total.function))
            bad(name, "total \"" + total.field + "\" " + total.function);
        d.totals.push_back(total);
    }
    d.totalLabel = o.value("totalLabel").toString(d.totalLabel);
    d.zebra = o.value("zebra").toString();
    d.summary = texts(o.value("summary"));
    d.noData = o.value("noData").toString();
    // The pointer stays null unless the key is there, and its being set makes this a card report.
    // An empty "cards" object is enough: one card per page, with no fields.
    if (o.contains("cards"))
        d.cards = parseCards(o.value("cards").toObject(), name);

    for (const QJsonValue &v : o.value("subreports").toArray()) {
        const QJsonObject s = v.toObject();
        ReportDefinition::Subreport sub;
        sub.name = s.value("name").toString();
        if (sub.name.isEmpty())
            bad(name, "sub-relatório sem nome");
        if (s.contains("definition")) {
            sub.definition = std::make_shared<ReportDefinition>(parseObject(s.value("definition").toObject(), sub.name, folder));
        } else {
            // Without "file" the subreport's name serves as the file name; an absolute path is
            // used as it stands.
            const QString file = s.value("file").toString(sub.name);
            sub.definition = std::make_shared<ReportDefinition>(readDefinition(QDir(folder).filePath(file)));
            // readDefinition named the result after its file; the name the parent gives replaces
            // it.
            sub.definition->name = sub.name;
        }
        d.subreports.push_back(sub);
    }
    return d;
}

} // namespace

ReportDefinition parseDefinition(const QByteArray &json, const QString &name, const QString &folder)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // A text that doesn't parse gives a null document. An array parses well and isn't null, so it
    // needs the check that follows.
    if (doc.isNull())
        bad(name, error.errorString());
    if (!doc.isObject())
        bad(name, "não é um objeto");
    return parseObject(doc.object(), name, folder);
}

ReportDefinition readDefinition(const QString &path)
{
    QString unix = path;
    // Must come before the test for an absolute path: on Unix a backslash is an ordinary
    // character, so "\srv\Rpt" would count as relative and "Rpt\Cartoes.rpt" as one file name.
    unix.replace('\\', '/');
    const QString resolved = QFileInfo(unix).isAbsolute() ? vb::resolveBelow("/", unix)
                                                           : vb::resolveBelow(QDir::currentPath(), unix);
    QFile file(resolved);
    // A folder or a file that can't be opened ends in the same error as a missing one.
    if (!QFileInfo(resolved).isFile() || !file.open(QIODevice::ReadOnly))
        throw vb::Error(vb::err::FileNotFound, QStringLiteral("Arquivo não encontrado: ") + path);
    const QFileInfo info(resolved);
    // The file's own folder goes along, so a subreport's relative file name is looked for beside
    // the report that names it.
    return parseDefinition(file.readAll(), info.fileName(), info.absolutePath());
}

} // namespace platform::report
