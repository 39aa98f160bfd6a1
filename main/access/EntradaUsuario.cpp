/*
 * Reads a user and the password policy from the database, blocks a user who stayed away too long,
 * and words the refusals shown on the way. The row from le and the policy from lePolitica are
 * passed together to bloqueiaInativo, which compares them with the working date gDataMovimento.
 * Nothing is kept between calls: the queries and the update go through gConexao, so an answer
 * holds only for the moment it was asked.
 */
#include "main/access/EntradaUsuario.h"

#include "common/CaractereBanco.h"
#include "common/Globals.h"
#include "main/access/LogAcesso.h"
#include "main/access/SenhaSegura.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"

namespace EntradaUsuario {

namespace {

using platform::data::Recordset;
using platform::vb::Variant;

// The day a date plus some days falls on; none when either is Null.
std::optional<QDate> somaDias(const Variant &data, const Variant &dias)
{
    // Without a date or a number of days there is no limit, which bloqueiaInativo takes as not
    // inactive.
    if (data.isNull() || data.isEmpty() || dias.isNull() || dias.isEmpty())
        return std::nullopt;
    return data.toDateTime().date().addDays(dias.toLong());
}

} // namespace

std::optional<Usuario> le(const QString &login)
{
    // Trailing blanks compare as none; a longer text is no user's.
    QString util = login;
    // The blanks are cut only for the length test; the character test and the query below use the
    // login as it was given.
    while (!util.isEmpty() && util.back() == u' ')
        util.chop(1);
    if (util.size() > LogAcesso::kLarguraUsuCodigo || caractereRecusado(login) >= 0)
        return std::nullopt;
    // The join drops a user whose CodPerfil has no row in CadPerfilUsu, so such a user reads as
    // not existing.
    Recordset rs(gConexao,
                 QStringLiteral("Select U.UsuCodigo, U.UsuSenha, U.UsuNome, U.CodPerfil, P.UsuPerfil, U.UsuUltAcesso, "
                                "U.UsuSituacao, U.UsuDataInicio From CadUsuarios U, CadPerfilUsu P "
                                "Where U.UsuCodigo = ? And U.CodPerfil = P.CodPerfil"),
                 {login});
    if (rs.EOF_())
        return std::nullopt;
    Usuario u;
    u.codigo = rs("UsuCodigo").text();
    u.senha = rs("UsuSenha").text();
    u.nome = rs("UsuNome").text();
    u.codPerfil = rs("CodPerfil").text();
    u.perfil = rs("UsuPerfil").text();
    u.situacao = rs("UsuSituacao").text().trimmed();
    u.ultAcesso = rs("UsuUltAcesso");
    u.dataInicio = rs("UsuDataInicio");
    return u;
}

Politica lePolitica()
{
    Recordset rs(gConexao, QStringLiteral("Select ParMaxTenta, ParDiasSenha, ParDiasInativos   From UsParametros "));
    Politica p;
    // Without a row the first value becomes a numeric 0 instead of being read from the empty
    // recordset.
    p.maxTenta = rs.EOF_() ? Variant(qint64(0)) : rs("ParMaxTenta");
    p.diasSenha = rs("ParDiasSenha");
    p.diasInativos = rs("ParDiasInativos");
    return p;
}

bool bloqueiaInativo(const Usuario &usuario, const Politica &politica, const QString &digitado)
{
    // A last access on 1 March with 30 days gives 31 March: the user passes on the 30th and is
    // blocked from the 31st on. A user without a last access is never blocked here.
    const auto limite = somaDias(usuario.ultAcesso, Variant(politica.diasInativos.toLong()));
    if (!limite || *limite > gDataMovimento.date())
        return false;
    const QString dias = politica.diasInativos.text();
    platform::forms::MsgBox(QStringLiteral("Atenção, Sua Senha esta inativa a ") + dias +
                            QStringLiteral(" dias - Usuário Bloqueado !!"));
    LogAcesso::grava(digitado, LogAcesso::observacao(QStringLiteral("Usuário "), digitado,
                                                     QStringLiteral(" (ESTÁ BLOQUEADO), senha intaiva a ") + dias +
                                                         QStringLiteral(" dias")));
    // UsuCodigo is matched with the code as stored, while UsuCodigoUsu receives it trimmed. The
    // caller's Usuario is const and keeps its old situacao, so the caller must go by the returned
    // True.
    gConexao.Execute(QStringLiteral("Update CadUsuarios Set UsuSituacao = 'B', UsuCodigoUsu = ? Where UsuCodigo = ?"),
                     {usuario.codigo.trimmed(), usuario.codigo});
    return true;
}

qsizetype caractereRecusado(const QString &digitado)
{
    return CaractereBanco::recusadoNaColuna(digitado, QStringLiteral("CADUSUARIOS"), QStringLiteral("USUCODIGO"));
}

void recusaCaractere(const QString &digitado, qsizetype posicao, const QString &para)
{
    // posicao must be a position found by caractereRecusado, not its -1, because the character
    // there is looked up for the log.
    platform::forms::MsgBox(CaractereBanco::textoRecusa(QStringLiteral("O login"), digitado, posicao, para),
                            platform::forms::vbExclamation, QStringLiteral("Atenção"));
    const QString ponto = CaractereBanco::codigo(CaractereBanco::ponto(digitado, posicao));
    LogAcesso::grava(digitado, LogAcesso::observacao(QStringLiteral("Usuário "), digitado,
                                                     QStringLiteral(" recusado, caractere ") + ponto +
                                                         QStringLiteral(" que o banco não aceita")));
}

QString textoSemSenha(const QString &codigo)
{
    return QStringLiteral("Atenção, o Usuário ") + codigo.trimmed() +
           QStringLiteral(" ainda não tem senha.\r\nO Administrador (login ADM) define a senha "
                          "em Administração > Cadastro  de Usuários.");
}

QStringList perfisSupervisor()
{
    return {QStringLiteral("SUPERVISOR"), QStringLiteral("ADMINISTRADOR")};
}

QString nomePerfis(const QStringList &perfis)
{
    // One profile stands alone and none gives an empty text; three give "A, B ou C".
    if (perfis.size() < 2)
        return perfis.join(QString());
    return perfis.mid(0, perfis.size() - 1).join(QStringLiteral(", ")) + " ou " + perfis.last();
}

bool haSupervisor(const QStringList &perfis)
{
    // An empty list would leave "In ()" in the query, which is not valid SQL.
    if (perfis.isEmpty())
        return false;
    QString marcas;
    QVariantList valores;
    for (const QString &p : perfis) {
        // One mark for each profile, so two give "?, ?". The values are trimmed and in capitals
        // because the query compares them with Upper(Trim(P.UsuPerfil)).
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        valores << p.trimmed().toUpper();
    }
    // The password is judged here and not in the query, so that naoDefinida alone decides what
    // counts as none. The first user with a password ends the search.
    for (Recordset rs(gConexao,
                      "Select U.UsuSenha From CadUsuarios U, CadPerfilUsu P "
                      "Where U.CodPerfil = P.CodPerfil And U.UsuSituacao = 'A' "
                      "And Upper(Trim(P.UsuPerfil)) In (" +
                          marcas + ")",
                      valores);
         !rs.EOF_(); rs.MoveNext())
        if (!SenhaSegura::naoDefinida(rs("UsuSenha").text()))
            return true;
    return false;
}

QString textoSemSupervisor(const QStringList &perfis)
{
    return "Ainda não há usuário com o perfil " + nomePerfis(perfis) +
           QStringLiteral(" para autorizar (o login ADM não autoriza aqui).\r\nO Administrador (login ADM) "
                          "cadastra esse usuário em Administração > Cadastro  de Usuários.");
}

QString textoAdmNaoAutoriza(const QStringList &perfis)
{
    return "O login ADM não autoriza aqui: quem autoriza é um usuário com o perfil " + nomePerfis(perfis) +
           QStringLiteral(", com o seu login e a sua senha.");
}

} // namespace EntradaUsuario
