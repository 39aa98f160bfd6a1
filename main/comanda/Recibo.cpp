#include "main/comanda/Recibo.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Format.h"

#include <algorithm>

namespace Comanda {

namespace {

QString moedaDoRecibo(const DebitoPedido::Decimal &v)
{
    return platform::vb::formatNumber(v, QStringLiteral("#,###,###,##0.00"));
}

} // namespace

void Recibo::identifica(std::function<bool(platform::data::Connection &)> achaGravado)
{
    m_acha = std::move(achaGravado);
    m_enviados = m_cn.commitsSent();
    m_feitos = m_cn.commitsDone();
}

Recibo::Gravado Recibo::gravado() const
{
    // Cut before its commit was sent: the transaction died with nothing of it.
    if (!m_acha || m_cn.commitsSent() == m_enviados)
        return Gravado::Nao;
    const bool respondido = m_cn.commitsDone() > m_feitos;
    try {
        // Read as committed, outside whatever transaction the loss cut.
        return m_acha(m_cn) ? Gravado::Sim : Gravado::Nao;
    } catch (const std::exception &) {
        return respondido ? Gravado::Sim : Gravado::NaoSeSabe;
    }
}

QString comoFicou(const DebitoPedido::Estado &agora, const QString &numero)
{
    const QString comanda = "a Comanda " + numero;
    if (!agora.existe)
        return comanda + " não existe mais (foi transferida ou juntada a outra).";
    if (agora.cancelada)
        return comanda + " está cancelada.";
    if (agora.fechada)
        return comanda + " está fechada, paga R$ " + moedaDoRecibo(agora.pago) + ".";
    // What it owes with the service its box left stored, as the panel asks it.
    return comanda + " está aberta, devendo R$ " +
           moedaDoRecibo(agora.devido(std::max(agora.valorGarcom, agora.servicoCobrado), agora.desconto)) +
           (agora.pago > DebitoPedido::Decimal() ? " (pagos R$ " + moedaDoRecibo(agora.pago) + ")."
                                                 : QStringLiteral("."));
}

bool temLinha(platform::data::Connection &cn, const QString &sql)
{
    return !platform::data::Recordset(cn, sql, {}, platform::data::Reading::EmptyReadAgain).EOF_();
}

} // namespace Comanda
