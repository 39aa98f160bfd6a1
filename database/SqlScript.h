#pragma once
// Reads the project's SQL files: isql-style scripts whose statements end with
// ";" (or the terminator chosen by SET TERM), with "--@ <name>" marks that
// name the block of statements below them.
#include <QString>
#include <QStringList>
#include <map>

namespace database {

// The statements of a script, in order (comments and SET TERM lines dropped).
QStringList splitStatements(const QString &script);

// The blocks of a script cut at its "--@ <name>" marks, by name.
std::map<QString, QStringList> splitByName(const QString &script);

// Reads one of the SQL files of the delivered database (UTF-8).
QString readSqlFile(const QString &name);
// The folder that holds sql/ and steps/: QEL_DATABASE_DIR, the program
// folder's "database", or the source tree's.
QString databaseDir();

} // namespace database
