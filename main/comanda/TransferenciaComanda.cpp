#include "main/comanda/TransferenciaComanda.h"

#include "common/Globals.h"
#include "common/LmFMT.h"
#include "main/comanda/DebitoPedido.h"
#include "platform/Aliases.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace TransferenciaComanda {

QString PedidoAberto(const QString &condicao)
{
    data::Recordset rs(gConexao, "       Select idComanda,DataInicio, total from Comanda" + condicao);
    return rs.EOF_() ? QString() : rs("idComanda").text();
}

PedidoMudou::PedidoMudou(bool origem, const QString &como)
    : Error(0, "A Comanda " + (origem ? QStringLiteral("de origem") : QStringLiteral("de destino")) + " foi " + como +
                   " em outro terminal. Nada foi transferido."),
      Origem(origem), Como(como)
{
}

QString PedidoMudou::texto(const QString &comanda) const
{
    return "A Comanda " + comanda.trimmed() + " foi " + Como + " em outro terminal. Nada foi transferido.";
}

namespace {

// Held, the order must still be open: another register may have closed,
// cancelled or merged it since it was found.
void confereAberto(const DebitoPedido::Conferencia &c, bool origem)
{
    if (!c.comoNaTela())
        throw PedidoMudou(origem, c.como());
}

} // namespace

void LevaValores(const QString &origem, const QString &destino)
{
    gConexao.Execute("Update BaixaReceber Set idComanda = " + destino + " Where idComanda = " + origem);
    const QString daOrigem = " From Comanda O Where O.idComanda = " + origem + ")";
    gConexao.Execute(" Update Comanda Set TotalPago = Coalesce(TotalPago, 0) + (Select Coalesce(O.TotalPago, 0)" +
                     daOrigem + ",  TotalRecebido = Coalesce(TotalRecebido, 0) + (Select Coalesce(O.TotalRecebido, 0)" +
                     daOrigem + ", VALORFRETE = Coalesce(VALORFRETE, 0) + (Select Coalesce(O.VALORFRETE, 0)" +
                     daOrigem + ", TotalDesconto = Coalesce(TotalDesconto, 0) + (Select Coalesce(O.TotalDesconto, 0)" +
                     daOrigem + " Where idComanda = " + destino);
}

void Transfere(const QString &origem, const QString &destino, const QString &atribuicao)
{
    data::TransactionGuard guarda(gConexao);
    gConexao.BeginTrans();
    const QString tabela = QStringLiteral("ComandaMovimentoDia");
    if (destino.isEmpty()) {
        confereAberto(DebitoPedido::Confere(gConexao, tabela, origem, nullptr), true);
    } else {
        // Both held in the order of their keys, as every command on two orders.
        const auto [daOrigem, doDestino] = DebitoPedido::Confere(gConexao, tabela, {origem, nullptr}, {destino, nullptr});
        confereAberto(daOrigem, true);
        confereAberto(doDestino, false);
    }
    if (destino.isEmpty()) {
        gConexao.Execute(" Update Comanda Set " + atribuicao + " Where idComanda = " + origem);
    } else {
        // What hangs on the origin order by its key goes with its lines, so
        // the delete below finds nothing left pointing at it.
        gConexao.Execute("Update ComandaMovimentoDia Set IDCOMANDA =  " + destino + " Where idComanda = " + origem);
        gConexao.Execute("Update MovimentoObs Set IDCOMANDA = " + destino + " Where IDCOMANDA = " + origem);
        gConexao.Execute("Update ServicoDia Set idComanda = " + destino + " Where idComanda = " + origem);
        // The destination keeps both delivery fees and both discounts, and
        // what was paid on the origin is not charged again; its total is
        // counted again as every total is.
        LevaValores(origem, destino);
        gConexao.Execute(
            " Update Comanda Set Total = " + DebitoPedido::sqlTotal(QStringLiteral("ComandaMovimentoDia"), destino) +
            "," + atribuicao + " Where idComanda = " + destino);
        gConexao.Execute(" Delete From Comanda  Where idComanda = " + origem);
    }
    gConexao.CommitTrans();
}

} // namespace TransferenciaComanda
