/*
 * Turns a typed password into a stored hash and checks typed passwords against stored values,
 * hashed or scrambled, besides reading and writing the password columns of CadUsuarios and
 * FndGeral. Hashing and checking share one normalisation and start libsodium on first use; the
 * cost sits in a global that only gera reads. The history check goes through confere, and both
 * writers go through gera.
 */
#include "main/access/SenhaSegura.h"

#include "common/Globals.h"
#include "common/LmMisc.h"
#include "main/access/AcessoSql.h"
#include "platform/Aliases.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Error.h"

#include <sodium.h>

namespace SenhaSegura {

namespace {

// gera and confere must both pass through here: " abC " and "ABC" give the same bytes. Changing it
// could leave hashes already stored unmatched.
QByteArray normaliza(const QString &digitada)
{
    return digitada.trimmed().toUpper().toUtf8();
}

void iniciaSodium()
{
    // sodium_init gives 0 the first time, 1 when already started and -1 on failure. The static
    // keeps that one answer, so after a failed start later calls throw too.
    static const bool pronto = sodium_init() >= 0;
    if (!pronto)
        throw platform::vb::Error(platform::vb::err::InvalidCall, QStringLiteral("libsodium não iniciou"));
}

const char kPrefixo[] = "$argon2id$";

Custo gCusto = Custo::Producao;

} // namespace

void defineCusto(Custo custo)
{
    gCusto = custo;
}

QString gera(const QString &digitada)
{
    iniciaSodium();
    const QByteArray senha = normaliza(digitada);
    char hash[crypto_pwhash_STRBYTES];
    const bool teste = gCusto == Custo::Teste;
    const quint64 operacoes = teste ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t memoria = teste ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(hash, senha.constData(), quint64(senha.size()), operacoes, memoria) != 0)
        throw platform::vb::Error(7, QStringLiteral("Memória insuficiente"));
    return QString::fromLatin1(hash);
}

bool ehHash(const QString &armazenada)
{
    return armazenada.trimmed().startsWith(QLatin1String(kPrefixo));
}

bool naoDefinida(const QString &armazenada)
{
    // An empty or Null password is none: nothing typed could match it anywhere.
    const QString valor = armazenada.trimmed();
    return valor.isEmpty() || valor == LmMisc::SenhaNaoDefinida;
}

Resultado confere(const QString &digitada, const QString &armazenada, bool aparaArmazenada)
{
    // Comes before both comparisons, so that the text marking an unset password is not compared as
    // if it were an old scrambled value.
    if (naoDefinida(armazenada))
        return Resultado::Difere;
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

QString textoJaUtilizada()
{
    return QStringLiteral("Não foi feita a alteração da Senha pois foi já utilizada anteriormente.");
}

QStringList historico(const QString &usuCodigo)
{
    QStringList senhas;
    platform::data::Recordset rs(gConexao, "Select ususenha, UsuSenha1,  UsuSenha2,  UsuSenha3,  UsuSenha4 " +
                                               QStringLiteral("  From CadUsuarios ") +
                                               " Where UsuCodigo = " + AcessoSql::texto(usuCodigo) + " ");
    if (!rs.EOF_())
        for (int i = 0; i < 5; ++i)
            senhas << rs.value(i).text();
    return senhas;
}

bool jaUtilizada(const QString &digitada, const QStringList &historico)
{
    // Each hash has its own salt, so hashing the typed password again and comparing texts could
    // not find a match; the stored values are checked one by one until one matches, each hash at
    // its full cost.
    for (const QString &antiga : historico)
        if (!antiga.trimmed().isEmpty() && confereAlguma(digitada, antiga))
            return true;
    return false;
}

void regravaUsuario(const QString &usuCodigo, const QString &digitada)
{
    gConexao.Execute(QStringLiteral("Update CadUsuarios Set UsuSenha = ? Where UsuCodigo = ?"),
                     {gera(digitada), usuCodigo});
}

QString senhaAdministrador()
{
    return qEnvironmentVariable("QEL_ADM_PASSWORD");
}

QString hashAdministrador()
{
    data::Recordset rs(gConexao, QStringLiteral("Select GerPWadm From FndGeral"));
    return rs.EOF_() ? QString() : rs("GerPWadm").text().trimmed();
}

void gravaAdministrador(const QString &digitada)
{
    // Hashed before the table is touched: if gera throws, neither the stored password nor the
    // lock-out changes.
    const QString hash = gera(digitada);
    if (data::Recordset(gConexao, QStringLiteral("Select Count(*) From FndGeral")).value(0).toLong() == 0)
        gConexao.Execute(QStringLiteral("Insert Into FndGeral (GerPWadm, GerTentativasAdm) Values (?, 0)"), {hash});
    else
        gConexao.Execute(QStringLiteral("Update FndGeral Set GerPWadm = ?, GerTentativasAdm = 0, GerBloqueioAdm = Null"),
                         {hash});
}

qint64 atrasoTentativa(qint64 tentativas)
{
    if (tentativas < 1)
        return 0;
    // 1 gives 1000 ms, 2 gives 2000, 5 gives 16000; 6 would give 32000, over the cap, so from
    // there the wait is a flat 30000. Testing the count first also keeps a large one from
    // overflowing the shift.
    return tentativas > 5 ? 30000 : qMin<qint64>(1000LL << (tentativas - 1), 30000);
}

} // namespace SenhaSegura
