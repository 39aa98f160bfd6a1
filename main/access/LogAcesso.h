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

// A text as a column of the given width holds it: characters the database's
// code page cannot hold become "?", one for each, and what passes the width
// is cut off.
QString cabe(const QString &texto, int largura);

// Writes one row for the login as typed with the observation given, each
// text cut to its column; True when it was committed. A row that cannot be
// written is told in a box, and the caller goes on.
bool grava(const QString &login, const QString &mensagem);

} // namespace LogAcesso
