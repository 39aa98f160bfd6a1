#include "main/comanda/TransferenciaComanda.h"

#include "common/Globals.h"
#include "common/LmFMT.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/Aliases.h"

namespace TransferenciaComanda {

QString PedidoAberto(const QString &condicao)
{
    data::Recordset rs(gConexao, "       Select idComanda,DataInicio, total from Comanda" + condicao);
    return rs.EOF_() ? QString() : rs("idComanda").text();
}

void Transfere(const QString &origem, const QString &destino, const QString &atribuicao)
{
    data::TransactionGuard guarda(gConexao);
    gConexao.BeginTrans();
    if (destino.isEmpty()) {
        gConexao.Execute(" Update Comanda Set " + atribuicao + " Where idComanda = " + origem);
    } else {
        // What hangs on the origin order by its key goes with its lines, so
        // the delete below finds nothing left pointing at it.
        gConexao.Execute("Update ComandaMovimentoDia Set IDCOMANDA =  " + destino + " Where idComanda = " + origem);
        gConexao.Execute("Update MovimentoObs Set IDCOMANDA = " + destino + " Where IDCOMANDA = " + origem);
        gConexao.Execute("Update ServicoDia Set idComanda = " + destino + " Where idComanda = " + origem);
        gConexao.Execute("Update BaixaReceber Set idComanda = " + destino + " Where idComanda = " + origem);
        // The total as the sales screen counts it: main lines not reversed.
        data::Recordset soma(gConexao, "Select Sum(SubTotal) as TotalNormal  From ComandaMovimentoDia Where idComanda = " +
                                           destino + "  AND  Normal ='N'  AND ( extorno ='N' or extorno is null )");
        const vb::Variant total = soma.EOF_() || soma("TotalNormal").isNull() ? vb::Variant(0) : soma("TotalNormal");
        // What was paid on the origin is not charged again.
        gConexao.Execute(" Update Comanda Set Total = " + LmFMT::ConverteSQL(total, QStringLiteral("FL")) +
                         ",  TotalPago = Coalesce(TotalPago, 0) + (Select Coalesce(O.TotalPago, 0) From Comanda O"
                         " Where O.idComanda = " + origem +
                         "),  TotalRecebido = Coalesce(TotalRecebido, 0) + (Select Coalesce(O.TotalRecebido, 0)"
                         " From Comanda O Where O.idComanda = " + origem + ")," + atribuicao +
                         " Where idComanda = " + destino);
        gConexao.Execute(" Delete From Comanda  Where idComanda = " + origem);
    }
    gConexao.CommitTrans();
}

} // namespace TransferenciaComanda
