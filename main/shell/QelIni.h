#pragma once
// What the main program adds to the shared qel.ini reader (common/QelIni.h):
// the file must be in the program folder (else "Arquivo qel.INI não
// encontrado " and the program ends), and its numbers read as the runtime does.
#include "common/QelIni.h"

#include <stdexcept>

namespace qelini {

// The file's lines. A missing file shows the information box and ends the program.
QStringList lines();
// A text as a 16-bit integer: blanks around allowed, a fraction rounded half
// to even; an empty or non-numeric text is error 13, one out of range error 6.
qint16 integer(const QString &text);

// A line of qel.ini the program cannot take: its text names the file and the
// line, says what is wrong and what to do.
class LinhaInvalida : public std::runtime_error {
public:
    explicit LinhaInvalida(const QString &texto) : std::runtime_error("qel.ini"), texto(texto) {}
    QString texto;
};
// The value of line `numero` (from 1) from column coluna, at most tamanho
// characters, as a 16-bit integer (integer); LinhaInvalida when it is none.
qint16 inteiro(const QString &linha, int numero, int coluna, int tamanho);

} // namespace qelini
