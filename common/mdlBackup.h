#pragma once
// Running another program and waiting for it.
#include <QString>
#include <QStringList>

namespace mdlBackup {

// Starts the command line and blocks, without a time limit and without
// serving the windows, until the started program ends. The line goes through
// the 8-bit code page and back (characters it lacks become "?" in the
// caller's variable). A command that cannot start returns at once, silently;
// the program's exit code is not read. Why it did not start, for a caller that
// tells the user: empty when it ran.
QString ExecutaEspera(QString &cmdline);
// The same for a program and its arguments, each handed over whole: a folder
// named with blanks, commas or semicolons stays one argument.
QString ExecutaEspera(const QString &programa, const QStringList &argumentos);

} // namespace mdlBackup
