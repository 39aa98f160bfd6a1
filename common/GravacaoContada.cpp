#include "common/GravacaoContada.h"

#include "common/Globals.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace LmError {

void Recibo::identifica(std::function<bool(platform::data::Connection &)> achaGravado)
{
    m_acha = std::move(achaGravado);
    m_enviados = m_cn.commitsSent();
    m_feitos = m_cn.commitsDone();
}

Recibo::Gravado Recibo::gravado() const
{
    // Cut before its commit was sent: the transaction died with nothing of it.
    if (semLer() == Gravado::Nao)
        return Gravado::Nao;
    const bool respondido = m_cn.commitsDone() > m_feitos;
    try {
        // Read as committed, outside whatever transaction the loss cut.
        return m_acha(m_cn) ? Gravado::Sim : Gravado::Nao;
    } catch (const std::exception &) {
        return respondido ? Gravado::Sim : Gravado::NaoSeSabe;
    }
}

Recibo::Gravado Recibo::semLer() const
{
    if (!m_acha || m_cn.commitsSent() == m_enviados)
        return Gravado::Nao;
    return m_cn.commitsDone() > m_feitos ? Gravado::Sim : Gravado::NaoSeSabe;
}

Recibo::Gravado Recibo::comoFicou() const
{
    return m_cn.attached() ? gravado() : semLer();
}

bool temLinha(platform::data::Connection &cn, const QString &sql)
{
    return !platform::data::Recordset(cn, sql, {}, platform::data::Reading::EmptyReadAgain).EOF_();
}

GravacaoContada::GravacaoContada(QString oQue, QString confira)
    : m_recibo(gConexao), m_oQue(std::move(oQue)), m_confira(std::move(confira))
{
}

GravacaoContada::~GravacaoContada()
{
    try {
        conta();
    } catch (...) {
        // The tell is a box; nothing of it may leave the scope.
    }
}

void GravacaoContada::identifica(std::function<bool(platform::data::Connection &)> achaGravado)
{
    m_recibo.identifica(std::move(achaGravado));
}

void GravacaoContada::identificaEscrita(const QString &tabela, const QString &condicao)
{
    // Each row version carries the number of the transaction that wrote it.
    const QString transacao =
        platform::data::Recordset(gConexao, QStringLiteral("Select Current_Transaction From RDB$DATABASE"))
            .value(0)
            .text();
    identifica([tabela, condicao, transacao](platform::data::Connection &cn) {
        return temLinha(cn, "Select 1 From " + tabela + " Where (" + condicao + ") And RDB$RECORD_VERSION >= " +
                                transacao);
    });
}

void GravacaoContada::confirma()
{
    // Outside the save's transaction, the rows as committed; a loss the read
    // meets is learnt by the scope and told by conta.
    if (!gConexao.inTransaction())
        m_recibo.gravado();
}

bool GravacaoContada::caiu() const
{
    return m_perda.houve();
}

bool GravacaoContada::conta()
{
    if (m_contada || !caiu())
        return m_gravada;
    m_contada = true;
    try {
        // The transaction the loss cut asks nothing of the server to end.
        if (gConexao.inTransaction())
            gConexao.RollbackTrans();
    } catch (const std::exception &) {
        // Ended with its attachment all the same.
    }
    const QString conexao = m_perda.conexao() + " ";
    // A connection that is not back is not tried again for the tell.
    switch (m_recibo.comoFicou()) {
    case Recibo::Gravado::Sim:
        m_perda.conta(conexao + "Foi gravado: " + m_oQue + m_seGravado + ".");
        break;
    case Recibo::Gravado::Nao:
        m_gravada = false;
        m_perda.conta(conexao + QStringLiteral("Não foi gravado: ") + m_oQue + ".");
        break;
    case Recibo::Gravado::NaoSeSabe:
        m_gravada = false;
        m_perda.conta(conexao + QStringLiteral("Não foi possível ler se foi gravado: ") + m_oQue + ". Confira " +
                      m_confira + QStringLiteral(" antes de fazê-lo de novo."));
        break;
    }
    return m_gravada;
}

} // namespace LmError
