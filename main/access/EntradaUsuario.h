#pragma once
// What lets a registered user in, shared by the login and the supervisor's
// box: the user's row as stored at the moment of the check, the password
// policy, the user's situation and the lock-out after days without access.
// A user the login would refuse authorises nothing in the box either.
#include "platform/vb/Variant.h"

#include <QString>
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
// login or its profile does not exist.
std::optional<Usuario> le(const QString &login);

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

// True when some user could authorise as supervisor now: an active user of
// the profile ADMINISTRADOR or SUPERVISOR with a password.
bool haSupervisor();
// What a shop that asks for a supervisor and has none is told: which profile
// is needed and where such a user is made.
QString textoSemSupervisor();

} // namespace EntradaUsuario
