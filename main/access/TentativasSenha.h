#pragma once
// Wrong passwords are counted in the database, one statement per try: the
// statement adds one to the count as stored (never to a count read before),
// decides the lock-out from that sum and hands both back. So the limits hold
// whatever number of computers try at once, and the wait after a wrong
// password grows with everybody's tries, not only this program's.
//
// Such a statement rests on the row's old values, so the data layer never
// runs it again by itself after another computer's try committed meanwhile:
// the engine undoes it and reports the conflict, and it is sent again here,
// on the count as now committed, each try counted once.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform::data {
class Connection;
}

namespace TentativasSenha {

// Wrong passwords in a row that lock the built-in administrator out, and for how long.
constexpr qint64 kMaxTentativasAdm = 5;
constexpr int kMinutosBloqueioAdm = 15;

struct Tentativa {
    qint64 tentativas = 0;     // wrong passwords in the count, this one included
    bool bloqueou = false;     // this one reached the limit: the login is locked out now
    bool jaBloqueado = false;  // the administrator: found locked out, this try was not counted
    QDateTime bloqueioAte;     // the administrator: the end of its lock-out
};

// A registered user's wrong password: UsuTentativas goes up by one and the
// user is blocked ('B') when it reaches maxTenta.
Tentativa erroUsuario(platform::data::Connection &cn, const QString &usuCodigo, qint64 maxTenta);
// A registered user's right password: the count starts again and the access
// is recorded, unless the user is no longer active (blocked by another
// computer's try meanwhile): then nothing changes and the answer is false.
bool acertoUsuario(platform::data::Connection &cn, const QString &usuCodigo);
// The right password of a supervisor's authorisation: as acertoUsuario, but
// the last access is left as it is (only a login records one).
bool acertoAutorizacao(platform::data::Connection &cn, const QString &usuCodigo);
// A registered user's wrong password at the login or in the authorisation
// box, for the login as typed (digitado): counted by erroUsuario on the
// programs' connection, then the wait its count asks for, and its row in the
// access log. The box that tells it is the caller's.
Tentativa senhaErradaUsuario(const QString &usuCodigo, const QString &digitado, qint64 maxTenta);
// The box of the wrong password that blocked the user.
QString textoBloqueou();

// The built-in administrator's wrong password at the moment agora: the
// count goes up by one, and the fifth in a row locks it out for fifteen
// minutes (the count starting again). A try while it is locked out is not
// counted.
Tentativa erroAdministrador(platform::data::Connection &cn, const QDateTime &agora);
// Its right password: the count starts again, unless it is locked out at
// agora; then nothing changes and the answer is false.
bool acertoAdministrador(platform::data::Connection &cn, const QDateTime &agora);

} // namespace TentativasSenha
