#pragma once
// How passwords are kept: a salted, slow one-way hash (libsodium's Argon2id
// string form) of the password as typed, trimmed and upper-cased, since
// passwords ignore letter case. Older rows still hold the scrambled form of
// LmMisc::CodificaSenha; such a value is accepted as the scrambler compared it,
// and the caller then replaces it with the hash.
#include <QString>
#include <QStringList>

namespace SenhaSegura {

// The stored form of a typed password, at the cost set below.
QString gera(const QString &digitada);

// The work the hash of gera costs. Producao (the default, and the only cost
// any program sets) is libsodium's interactive cost; Teste is the least the
// library accepts, for test programs that hash hundreds of passwords. A hash
// carries its own cost, so confere checks either.
enum class Custo { Producao, Teste };
void defineCusto(Custo custo);

// True when the stored value is a hash of gera (not a scrambled password).
bool ehHash(const QString &armazenada);
// True when the stored value says the user has no password yet: empty, Null
// (read as empty) or LmMisc::SenhaNaoDefinida. confere refuses every password
// for it, so it authorises nothing, at the login or in the supervisor's box.
bool naoDefinida(const QString &armazenada);

enum class Resultado {
    Difere,
    Confere,          // matches a hash
    ConfereAntiga,    // matches an old scrambled value: store gera(digitada) in its place
};

// Whether the typed password matches the stored value. aparaArmazenada: an
// old scrambled value is trimmed before the comparison (the login does, the
// authorisation dialog does not).
Resultado confere(const QString &digitada, const QString &armazenada, bool aparaArmazenada = true);
inline bool confereAlguma(const QString &digitada, const QString &armazenada)
{
    return confere(digitada, armazenada) != Resultado::Difere;
}

// The text of a password refused because it is the current one or one of the
// four before it.
QString textoJaUtilizada();
// The user's current password and the four before it as stored, newest first
// (a column without value as the empty text); empty when the row is missing.
QStringList historico(const QString &usuCodigo);
// Whether the typed password matches one of those stored values; an empty
// value matches nothing.
bool jaUtilizada(const QString &digitada, const QStringList &historico);

// Replaces the current password of the user by the hash of the typed one
// (after an old scrambled value matched).
void regravaUsuario(const QString &usuCodigo, const QString &digitada);

// The built-in administrator's password of a first start: the setting
// QEL_ADM_PASSWORD; empty when not set (the first start then asks for it).
QString senhaAdministrador();

// The built-in administrator's stored password (FndGeral, the hash of gera or
// an older scrambled value); empty until its first start has set it.
QString hashAdministrador();
// Stores the hash of the typed password as the built-in administrator's, and
// clears its count of wrong passwords.
void gravaAdministrador(const QString &digitada);

// The wait after the n-th wrong password in a row (n from 1): one second,
// doubling with each further try, at most thirty.
qint64 atrasoTentativa(qint64 tentativas);

} // namespace SenhaSegura
