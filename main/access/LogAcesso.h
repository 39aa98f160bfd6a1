#pragma once
// The access log (UsLog): the refused logins and authorisations, one row each,
// with the workstation and the operating system's user.
#include <QString>

namespace LogAcesso {

// The widths of UsLog's text columns.
constexpr int kLarguraUsuCodigo = 20;
constexpr int kLarguraEstacao = 30;
constexpr int kLarguraUsuSO = 30;
constexpr int kLarguraObservacao = 100;

// A text as a column of the given width keeps it readable: each character the
// database cannot hold, and each one that does not show (a control
// character, a mark of direction), written as "<U+XXXX>"; a text longer than
// the width is cut, never inside such a mark, and ends with "…".
QString cabe(const QString &texto, int largura);

// An observation in the system's words with what a person typed quoted
// between them: antes + "\"" + digitado + "\"" + depois. What was typed is
// written readable as cabe writes it, a quote or a "<" in it as its code (so
// that it cannot close the quotes and read as another row), and cut with "…"
// so that the words always fit the column whole.
QString observacao(const QString &antes, const QString &digitado, const QString &depois);

// Writes one row for the login as typed with the observation given, each
// text as cabe keeps it in its column, the computer's name as the operating
// system gives it; True when it was committed. A row that cannot be written
// is told in a box, and the caller goes on.
bool grava(const QString &login, const QString &mensagem);

} // namespace LogAcesso
