#pragma once
// What lets a registered user in, shared by the login and the supervisor's
// box: the user's row as stored at the moment of the check, the password
// policy, the user's situation and the lock-out after days without access.
// A user the login would refuse authorises nothing in the box either.
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace EntradaUsuario {

// A registered user with its profile, as read from CadUsuarios and CadPerfilUsu.
struct Usuario {
    QString codigo;                   // UsuCodigo
    QString nome;                     // UsuNome
    QString senha;                    // UsuSenha as stored
    QString codPerfil;                // CodPerfil
    QString perfil;                   // UsuPerfil, the profile's name
    QString situacao;                 // UsuSituacao, trimmed: "A" may go in
    platform::vb::Variant ultAcesso;  // UsuUltAcesso, the last login
    platform::vb::Variant dataInicio; // UsuDataInicio, when the password was set
};

// The row of the login (compared as given) with its profile; none when the
// login or its profile does not exist, and for a text no login can be (longer
// than the column, or with a character caractereRecusado finds).
std::optional<Usuario> le(const QString &login);

// Where in a typed login the first character stands that no login can hold
// (one the database cannot keep, a control character); -1 when there is none.
qsizetype caractereRecusado(const QString &digitado);
// Such a login refused: the box names the character and what to do, for the
// action para ("para entrar"), and the refusal is logged as typed.
void recusaCaractere(const QString &digitado, qsizetype posicao, const QString &para);

// What a user whose stored password is empty, Null or the mark of none is
// told: it authorises nothing until the administrator sets one.
QString textoSemSenha(const QString &codigo);

// The password policy of UsParametros. A missing row or an empty number is
// an error when the value is used.
struct Politica {
    platform::vb::Variant maxTenta;
    platform::vb::Variant diasSenha;
    platform::vb::Variant diasInativos;
};
Politica lePolitica();

// The lock-out after days without access: when the user's last login plus
// the policy's days falls on or before the working date, the user is
// blocked ('B'), the box says so, the refusal is logged for the login as
// typed (digitado), and the answer is True. False lets the user on.
bool bloqueiaInativo(const Usuario &usuario, const Politica &politica, const QString &digitado);

// The profiles whose users confirm what the supervisor's box is asked for,
// unless the operation names others.
QStringList perfisSupervisor();
// The profiles in words: "SUPERVISOR ou ADMINISTRADOR".
QString nomePerfis(const QStringList &perfis);

// True when some user could authorise now: an active user of one of the
// profiles with a password (SenhaSegura::naoDefinida: an empty one is none).
bool haSupervisor(const QStringList &perfis = perfisSupervisor());
// What a shop that asks for a supervisor and has none is told: which profiles
// may confirm and where such a user is made.
QString textoSemSupervisor(const QStringList &perfis = perfisSupervisor());
// What the built-in administrator's login is told in the box: it confirms
// nothing there, and who does.
QString textoAdmNaoAutoriza(const QStringList &perfis = perfisSupervisor());

} // namespace EntradaUsuario
