#pragma once
// What the main program adds to the shared qel.ini reader (common/QelIni.h):
// the file must be in the program folder (else "Arquivo qel.INI não
// encontrado " and the program ends), and its numbers read as the runtime does.
#include "common/QelIni.h"

namespace qelini {

// The file's lines. A missing file shows the information box and ends the program.
QStringList lines();
// A text as a 16-bit integer: blanks around allowed, a fraction rounded half
// to even; an empty or non-numeric text is error 13, one out of range error 6.
qint16 integer(const QString &text);
// Error 62 for a reader that needs a line the file lacks.
[[noreturn]] void pastEnd();

} // namespace qelini
