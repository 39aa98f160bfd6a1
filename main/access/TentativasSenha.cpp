/*
 * Keeps the counts of wrong passwords and the lock-outs in CadUsuarios and FndGeral, each try
 * settled by a single Update whose Returning tells what happened. The error functions send theirs
 * through conta and turn the returned values into a Tentativa. The success functions put the
 * active or not-locked condition in the Where, so no returned row means refused.
 * senhaErradaUsuario joins the steps for a registered user: count, wait, then log.
 */
#include "main/access/TentativasSenha.h"

#include "common/Globals.h"
#include "main/access/AcessoSql.h"
#include "main/access/LogAcesso.h"
#include "main/access/SenhaSegura.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/os/Services.h"

namespace TentativasSenha {

namespace {

using platform::data::Connection;
using platform::data::DbError;
using platform::data::Recordset;

// Runs a counting statement, again after another computer's try committed
// while it waited for the row (the engine undid it: nothing was counted).
Recordset conta(Connection &cn, const QString &sql, const QVariantList &valores)
{
    // Only an update conflict is sent again; another error, or the hundredth conflict, goes to the
    // caller, so the loop cannot run forever.
    for (int vez = 1;; ++vez) {
        try {
            return Recordset(cn, sql, valores);
        } catch (const DbError &e) {
            if (!e.hasEngineCode(platform::data::engine::update_conflict) || vez >= 100)
                throw;
        }
    }
}

} // namespace

Tentativa erroUsuario(Connection &cn, const QString &usuCodigo, qint64 maxTenta)
{
    // The right-hand sides read the row as it was, so the sum is written out twice: with a limit
    // of 3 and 2 stored, the count becomes 3 and the situation 'B'. The values bind in order:
    // login, limit, login.
    const Recordset rs = conta(cn,
                               QStringLiteral("Update CadUsuarios Set UsuTentativas = Coalesce(UsuTentativas, 0) + 1, "
                                              "UsuCodigoUsu = ?, UsuSituacao = Case When Coalesce(UsuTentativas, 0) "
                                              "+ 1 >= ? Then 'B' Else UsuSituacao End Where UsuCodigo = ? "
                                              "Returning UsuTentativas"),
                               {usuCodigo, maxTenta, usuCodigo});
    Tentativa t;
    t.tentativas = rs.value(0).isNull() ? 0 : rs.value(0).toLong();
    t.bloqueou = t.tentativas >= maxTenta;
    return t;
}

bool acertoUsuario(Connection &cn, const QString &usuCodigo)
{
    // A given value: run again after a conflict, it reads the situation as now committed.
    const Recordset rs(cn,
                       "Update CadUsuarios Set UsuUltAcesso = " + AcessoSql::hoje() +
                           ", UsuCodigoUsu = ?, UsuTentativas = 0 Where UsuCodigo = ? And UsuSituacao = 'A' "
                           "Returning UsuCodigo",
                       {usuCodigo, usuCodigo});
    // No row updated reads as Null here: the user is missing or no longer 'A'.
    return !rs.value(0).isNull();
}

bool acertoAutorizacao(Connection &cn, const QString &usuCodigo)
{
    const Recordset rs(cn,
                       QStringLiteral("Update CadUsuarios Set UsuCodigoUsu = ?, UsuTentativas = 0 "
                                      "Where UsuCodigo = ? And UsuSituacao = 'A' Returning UsuCodigo"),
                       {usuCodigo, usuCodigo});
    return !rs.value(0).isNull();
}

Tentativa senhaErradaUsuario(const QString &usuCodigo, const QString &digitado, qint64 maxTenta)
{
    const Tentativa tentativa = erroUsuario(gConexao, usuCodigo, maxTenta);
    // Each wrong password in a row waits longer before the next try, by the
    // count of every computer's tries.
    const QString hora = platform::os::clock().now().time().toString(QStringLiteral("hh:mm:ss"));
    // hora was taken before this wait, so the log row carries the moment of the try.
    platform::os::sleeper().sleep(SenhaSegura::atrasoTentativa(tentativa.tentativas));
    LogAcesso::grava(digitado, LogAcesso::observacao(QStringLiteral("Usuário "), digitado,
                                                     (tentativa.bloqueou
                                                          ? QStringLiteral(" (ESTÁ BLOQUEADO), tentou sem sucesso a "
                                                                           "digitação de sua senha as ")
                                                          : QStringLiteral(" tentou sem sucesso a digitação de sua "
                                                                           "senha as ")) +
                                                         hora));
    return tentativa;
}

QString textoBloqueou()
{
    return QStringLiteral("Atenção, Senha Inválida - Usuário Bloqueado !!");
}

Tentativa erroAdministrador(Connection &cn, const QDateTime &agora)
{
    const QDateTime fim = agora.addSecs(kMinutosBloqueioAdm * 60);
    // A Null lock is not later than agora, so the first When fails and the try is counted. With 2
    // stored, the count becomes 3 and the lock Null, clearing an expired one; with 4, the sum 5
    // resets the count to 0 and sets the lock to fim. During a lock both columns keep their
    // values.
    const Recordset rs =
        conta(cn,
              QStringLiteral("Update FndGeral Set "
                             "GerTentativasAdm = Case When GerBloqueioAdm > ? Then GerTentativasAdm "
                             "When Coalesce(GerTentativasAdm, 0) + 1 >= ? Then 0 "
                             "Else Coalesce(GerTentativasAdm, 0) + 1 End, "
                             "GerBloqueioAdm = Case When GerBloqueioAdm > ? Then GerBloqueioAdm "
                             "When Coalesce(GerTentativasAdm, 0) + 1 >= ? Then Cast(? As Timestamp) Else Null End "
                             "Returning Old.GerTentativasAdm, Old.GerBloqueioAdm, New.GerBloqueioAdm"),
              {agora, kMaxTentativasAdm, agora, kMaxTentativasAdm, fim});
    Tentativa t;
    const qint64 antes = rs.value(0).isNull() ? 0 : rs.value(0).toLong();
    t.jaBloqueado = !rs.value(1).isNull() && rs.value(1).toDateTime() > agora;
    // The stored count is already 0 once the lock is set, so the number is rebuilt from the old
    // one: 4 before gives 5 here, and bloqueou comes out true.
    t.tentativas = t.jaBloqueado ? antes : antes + 1;
    t.bloqueou = !t.jaBloqueado && t.tentativas >= kMaxTentativasAdm;
    if (!rs.value(2).isNull())
        t.bloqueioAte = rs.value(2).toDateTime();
    return t;
}

bool acertoAdministrador(Connection &cn, const QDateTime &agora)
{
    // The <= mirrors the > in erroAdministrador: a lock ending exactly at agora is over in both.
    // Null needs its own test, since comparing with it is never true.
    const Recordset rs(cn,
                       QStringLiteral("Update FndGeral Set GerTentativasAdm = 0, GerBloqueioAdm = Null "
                                      "Where GerBloqueioAdm Is Null Or GerBloqueioAdm <= ? Returning GerTentativasAdm"),
                       {agora});
    return !rs.value(0).isNull();
}

} // namespace TentativasSenha
