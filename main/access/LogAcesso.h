#pragma once
// The access log (UsLog): the refused logins and authorisations, one row each,
// with the workstation and the operating system's user.
#include <QString>

namespace LogAcesso {

// Writes one row for the login as typed with the observation given; True when
// it was committed. A row that cannot be written is left out and the caller
// goes on.
bool grava(const QString &login, const QString &mensagem);

} // namespace LogAcesso
