#pragma once
// The characters a text column can hold: the database keeps its texts in a
// character set of its own (WIN1252 as delivered) and the programs talk to it
// in UTF-8, so a character outside that set (an emoji, a "Ő", a right-to-left
// mark) cannot be written, nor compared with what is stored. Such a text is
// refused before it reaches a statement, naming the character, and the log
// writes it in a form its column keeps.
#include <QString>

namespace CaractereBanco {

// The character set of a table's text column as the database has it
// ("WIN1252"); empty when the column takes every character (UTF8, NONE,
// OCTETS) or is not found.
QString conjuntoDaColuna(const QString &tabela, const QString &coluna);

// Where in the text (in UTF-16 units) the first character stands that a
// column of the set conjunto cannot hold, or a control character (NUL and the
// like; a tab or a line break is let through), or half of a UTF-16 pair met
// alone; -1 when there is none. Each
// character beyond ASCII is asked of the engine once, as it converts it.
qsizetype recusado(const QString &texto, const QString &conjunto);
// The same for a table's text column.
qsizetype recusadoNaColuna(const QString &texto, const QString &tabela, const QString &coluna);
// Whether a column of the set holds the character (not a control character,
// nor half of a UTF-16 pair met alone).
bool cabe(char32_t caractere, const QString &conjunto);

// The character at the position: one unit, or two for one beyond the basic plane.
QString caractere(const QString &texto, qsizetype posicao);
// Its code point (half of a pair met alone is its own unit's code).
char32_t ponto(const QString &texto, qsizetype posicao);
// "U+1F600".
QString codigo(char32_t caractere);
// The character as a box names it: "\"😀\" (U+1F600)" for one that shows,
// "invisível U+202E" for one that does not (a mark of direction, a control
// character), "acento solto U+0301" for an accent typed apart from its letter.
QString nome(const QString &texto, qsizetype posicao);
// The box of a refused text: "<oQue> tem o caractere <nome>, que o banco de
// dados não aceita. Retire-o ou troque-o por outro <para>."
QString textoRecusa(const QString &oQue, const QString &texto, qsizetype posicao, const QString &para);

// The text as a column of the set keeps it readable: each character the set
// cannot hold, and each one that does not show, written as "<U+XXXX>".
QString legivel(const QString &texto, const QString &conjunto);

} // namespace CaractereBanco
