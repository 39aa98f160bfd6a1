/*
 * Loads SQL scripts and cuts them into single statements, without terminators, ready to be
 * executed one by one. readSqlFile takes its file from the folder databaseDir picks.
 * splitStatements cuts a whole text; splitByName parts it at its marks first and sends each block
 * through the same splitter, so each block starts again with ";" as terminator.
 */
#include "database/SqlScript.h"

#include "platform/build/BuildPaths.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace database {

namespace {

// Splits on the terminator outside quotes and comments.
void splitInto(const QString &script, QStringList &out)
{
    QString term = ";";
    QString current;
    const QStringList lines = script.split('\n');
    for (QString line : lines) {
        line.remove('\r');
        const QString trimmed = line.trimmed();
        static const QRegularExpression setTerm(R"(^SET\s+TERM\s+(\S+)\s+(\S+)\s*$)",
                                                QRegularExpression::CaseInsensitiveOption);
        const auto m = setTerm.match(trimmed);
        if (m.hasMatch() && current.trimmed().isEmpty()) {
            // After "SET TERM ^ ;" statements end at "^", so the semicolons inside a trigger body
            // no longer cut it. The line itself is not passed on.
            term = m.captured(1);
            continue;
        }
        // Only between statements: blank and "--" lines inside one stay part of its text.
        if (current.isEmpty() && (trimmed.isEmpty() || trimmed.startsWith("--")))
            continue;
        if (!current.isEmpty())
            current += '\n';
        current += line;
        // A statement ends where a line ends with the terminator (outside a
        // quoted text: the count of apostrophes so far is even).
        if (trimmed.endsWith(term) && current.count('\'') % 2 == 0) {
            QString stmt = current.trimmed();
            stmt.chop(term.size());
            stmt = stmt.trimmed();
            // A terminator alone leaves nothing to run.
            if (!stmt.isEmpty())
                out << stmt;
            current.clear();
        }
    }
    // The last statement may come without a terminator.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
}

} // namespace

QStringList splitStatements(const QString &script)
{
    QStringList out;
    splitInto(script, out);
    return out;
}

std::map<QString, QStringList> splitByName(const QString &script)
{
    std::map<QString, QStringList> blocks;
    static const QRegularExpression mark(R"(^--@\s*(\S+)\s*$)");
    QString name;
    QString block;
    auto flush = [&] {
        // Text before the first mark has no name and is dropped; a name marked twice gathers the
        // statements of both blocks.
        if (!name.isEmpty())
            blocks[name] += splitStatements(block);
        block.clear();
    };
    for (const QString &line : script.split('\n')) {
        const auto m = mark.match(line.trimmed());
        if (m.hasMatch()) {
            flush();
            name = m.captured(1);
            continue;
        }
        block += line + '\n';
    }
    flush();
    return blocks;
}

QString databaseDir()
{
    const QByteArray env = qgetenv("QEL_DATABASE_DIR");
    // The setting wins without a check that the folder exists.
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    const QString beside = platform::vb::App::Path() + "/database";
    if (QFileInfo::exists(beside + "/sql/base.sql"))
        return beside;
    return platform::build::sourceDir() + QStringLiteral("/database");
}

QString readSqlFile(const QString &name)
{
    QFile f(databaseDir() + "/" + name);
    if (!f.open(QIODevice::ReadOnly))
        throw platform::vb::Error(platform::vb::err::FileNotFound, "Arquivo não encontrado: " + f.fileName());
    return QString::fromUtf8(f.readAll());
}

} // namespace database
