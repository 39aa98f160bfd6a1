#include "main/access/SenhaSegura.h"

#include "common/Globals.h"
#include "common/LmMisc.h"
#include "platform/data/Connection.h"
#include "platform/vb/Error.h"

#include <sodium.h>

namespace SenhaSegura {

namespace {

QByteArray normaliza(const QString &digitada)
{
    return digitada.trimmed().toUpper().toUtf8();
}

void iniciaSodium()
{
    static const bool pronto = sodium_init() >= 0;
    if (!pronto)
        throw platform::vb::Error(platform::vb::err::InvalidCall, QStringLiteral("libsodium não iniciou"));
}

const char kPrefixo[] = "$argon2id$";

} // namespace

QString gera(const QString &digitada)
{
    iniciaSodium();
    const QByteArray senha = normaliza(digitada);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, senha.constData(), quint64(senha.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw platform::vb::Error(7, QStringLiteral("Memória insuficiente"));
    return QString::fromLatin1(hash);
}

bool ehHash(const QString &armazenada)
{
    return armazenada.trimmed().startsWith(QLatin1String(kPrefixo));
}

Resultado confere(const QString &digitada, const QString &armazenada, bool aparaArmazenada)
{
    if (ehHash(armazenada)) {
        iniciaSodium();
        const QByteArray hash = armazenada.trimmed().toLatin1();
        const QByteArray senha = normaliza(digitada);
        return crypto_pwhash_str_verify(hash.constData(), senha.constData(), quint64(senha.size())) == 0
                   ? Resultado::Confere
                   : Resultado::Difere;
    }
    // The scrambler refuses characters it cannot map; no stored value was made of them.
    QString codificada;
    try {
        codificada = LmMisc::CodificaSenha(digitada.trimmed());
    } catch (const platform::vb::Error &) {
        return Resultado::Difere;
    }
    const QString antiga = aparaArmazenada ? armazenada.trimmed() : armazenada;
    return codificada.toUpper() == antiga.toUpper() ? Resultado::ConfereAntiga : Resultado::Difere;
}

void regravaUsuario(const QString &usuCodigo, const QString &digitada)
{
    gConexao.Execute(QStringLiteral("Update CadUsuarios Set UsuSenha = ? Where UsuCodigo = ?"),
                     {gera(digitada), usuCodigo});
}

QString senhaAdministrador()
{
    return qEnvironmentVariable("QEL_ADM_PASSWORD", QStringLiteral("vornik"));
}

} // namespace SenhaSegura
