#pragma once
// Reading qel.ini, the configuration file of this computer, as every reader
// of the main program does: the file must be in the program folder (else
// "Arquivo qel.INI não encontrado " and the program ends), each reader takes
// its lines on its own, and values stand at fixed columns.
#include <QString>
#include <QStringList>

namespace qelini {

// The file's path in the program folder.
QString path();
// The file's lines. A missing file shows the information box and ends the program.
QStringList lines();
// The text from column `column` (counted from 1), at most `count` characters:
// fewer when the line is shorter, "" when it has fewer than `column`.
QString field(const QString &line, int column, int count);
// A text as a 16-bit integer: blanks around allowed, a fraction rounded half
// to even; an empty or non-numeric text is error 13, one out of range error 6.
qint16 integer(const QString &text);
// Error 62 for a reader that needs a line the file lacks.
[[noreturn]] void pastEnd();

} // namespace qelini
