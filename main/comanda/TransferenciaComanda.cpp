#include "main/comanda/TransferenciaComanda.h"

#include "common/Globals.h"
#include "common/LmFMT.h"
#include "common/vENDAS.h"
#include "main/comanda/Comanda.h"
#include "main/comanda/DebitoPedido.h"
#include "main/comanda/Recibo.h"
#include "platform/Aliases.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QRegularExpression>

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

// Where the order's lines are: the day's table, or the history's once a
// register's closing kept the order open and moved its lines there.
QString tabelaDe(const QString &idComanda)
{
    const auto tem = [&](const QString &tabela) {
        return !data::Recordset(gConexao, "Select First 1 idComanda From " + tabela + " Where idComanda = " + idComanda)
                    .EOF_();
    };
    if (tem(QStringLiteral("ComandaMovimentoDia")))
        return QStringLiteral("ComandaMovimentoDia");
    return tem(QStringLiteral("ComandaMovimento")) ? QStringLiteral("ComandaMovimento")
                                                   : QStringLiteral("ComandaMovimentoDia");
}

QString tabelaServico(const QString &tabela)
{
    return tabela == "ComandaMovimento" ? QStringLiteral("Servico") : QStringLiteral("ServicoDia");
}

const QString kColunasLinha = vENDAS::kColunasLinha;
const QString kColunasServico = vENDAS::kColunasServico;

// The origin's lines, in table de, become destino's lines in table para: each
// main line takes the new table's key, its detail lines are linked to it and
// its service rows follow it.
void mudaDeTabela(const QString &origem, const QString &destino, const QString &de, const QString &para)
{
    QString principal = kColunasLinha;
    principal.replace(QStringLiteral("idComanda,"), destino + ",");
    QString ligada = principal;
    ligada.replace(QStringLiteral("idLink,"), QStringLiteral(":novo,"));
    const QString servicoDe = tabelaServico(de), servicoPara = tabelaServico(para);
    gConexao.Execute("EXECUTE BLOCK AS"
                     "  DECLARE velho INTEGER; DECLARE novo INTEGER; DECLARE servico INTEGER; DECLARE chave INTEGER;"
                     " BEGIN"
                     "  SELECT Coalesce(Max(idServico), 0) FROM " +
                     servicoPara + " INTO :chave;  FOR SELECT idItemComanda FROM " + de +
                     " WHERE idComanda = " + origem +
                     " AND idLink IS NULL INTO :velho DO BEGIN"
                     "    INSERT INTO " +
                     para + " (" + kColunasLinha + ") SELECT " + principal + " FROM " + de +
                     " WHERE idItemComanda = :velho RETURNING idItemComanda INTO :novo;"
                     "    INSERT INTO " +
                     para + " (" + kColunasLinha + ") SELECT " + ligada + " FROM " + de +
                     " WHERE idLink = :velho;"
                     "    FOR SELECT idServico FROM " +
                     servicoDe +
                     " WHERE idItemComanda = :velho INTO :servico DO BEGIN"
                     "      chave = chave + 1;"
                     "      INSERT INTO " +
                     servicoPara + " (idServico, idItemComanda, " + kColunasServico + ") SELECT :chave, :novo, " +
                     kColunasServico + " FROM " + servicoDe +
                     " WHERE idServico = :servico;"
                     "    END"
                     "  END"
                     " END");
    gConexao.Execute("DELETE FROM " + servicoDe + " S WHERE EXISTS (SELECT 1 FROM " + de +
                     " D WHERE D.idItemComanda = S.idItemComanda AND D.idComanda = " + origem + ")");
    gConexao.Execute("DELETE FROM " + de + " WHERE idComanda = " + origem);
}

// The table or card number the assignment (" idMesa = 5") gives the
// column; empty when it gives none. A place that is no whole number is
// refused (error 13): it would be written as another number than the one
// found free.
QString lugar(const QString &atribuicao, const QString &coluna)
{
    const QRegularExpression nome("\\b" + coluna + "\\s*=", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = nome.match(atribuicao);
    if (!m.hasMatch())
        return QString();
    static const QRegularExpression inteiro(QStringLiteral("^\\s*(\\d+)(?:[.,]0+)?\\s*(?:,|$)"));
    const QRegularExpressionMatch n = inteiro.match(atribuicao.mid(m.capturedEnd()));
    if (!n.hasMatch())
        throw platform::vb::Error(platform::vb::err::TypeMismatch, QStringLiteral("Tipo incompatível"));
    return n.captured(1);
}

} // namespace

void Transfere(const QString &origem, const QString &destino, const QString &atribuicao, Comanda::Recibo *recibo)
{
    data::TransactionGuard guarda(gConexao);
    gConexao.BeginTrans();
    const QString tabela = tabelaDe(origem);
    if (destino.isEmpty()) {
        confereAberto(DebitoPedido::Confere(gConexao, tabela, origem, nullptr), true);
    } else {
        // Both held in the order of their keys, as every command on two orders.
        const auto [daOrigem, doDestino] =
            DebitoPedido::Confere(gConexao, tabelaDe(destino), {origem, nullptr}, {destino, nullptr});
        confereAberto(daOrigem, true);
        confereAberto(doDestino, false);
    }
    // An assignment that puts the order on a table or a card finds it free
    // of any other open order, as an order created on it does: the place's
    // lock row held, table first, then card.
    QStringList donas{origem};
    if (!destino.isEmpty())
        donas << destino;
    if (const QString mesa = lugar(atribuicao, QStringLiteral("idMesa")); !mesa.isEmpty())
        Comanda::confereMesaLivre(gConexao, mesa, donas);
    if (const QString ficha = lugar(atribuicao, QStringLiteral("ComandaFicha")); !ficha.isEmpty())
        Comanda::confereFichaLivre(gConexao, ficha, donas);
    if (destino.isEmpty()) {
        gConexao.Execute(Comanda::sqlMuda(origem, atribuicao));
        if (recibo)
            recibo->identifica([origem, atribuicao](platform::data::Connection &cn) {
                return Comanda::temLinha(cn, "Select idComanda From Comanda Where idComanda = " + origem + " And " +
                                                 atribuicao);
            });
    } else {
        // A line of the origin, which the join keeps under its key when both
        // orders' lines are in one table.
        QString linha;
        {
            data::Recordset rs(gConexao,
                               "Select First 1 idItemComanda From " + tabela + " Where idComanda = " + origem);
            if (!rs.EOF_() && tabela == tabelaDe(destino))
                linha = rs.value(0).text();
        }
        // What hangs on the origin order by its key goes with its lines, so
        // the delete below finds nothing left pointing at it.
        // The lines go into the table the destination's lines are in: an
        // order kept open through a closing has them in the history.
        const QString tabelaDestino = tabelaDe(destino);
        if (tabela == tabelaDestino) {
            gConexao.Execute("Update " + tabela + " Set IDCOMANDA =  " + destino + " Where idComanda = " + origem);
            if (tabela == "ComandaMovimentoDia")
                gConexao.Execute("Update ServicoDia Set idComanda = " + destino + " Where idComanda = " + origem);
        } else {
            mudaDeTabela(origem, destino, tabela, tabelaDestino);
        }
        gConexao.Execute("Update MovimentoObs Set IDCOMANDA = " + destino + " Where IDCOMANDA = " + origem);
        // The destination keeps both delivery fees and both discounts, and
        // what was paid on the origin is not charged again; its total is
        // counted again as every total is (the order object's join).
        Comanda::junta(gConexao, tabelaDestino, origem, destino, atribuicao);
        if (recibo)
            recibo->identifica([origem, destino, linha, tabelaDestino](platform::data::Connection &cn) {
                if (Comanda::temLinha(cn, "Select idComanda From Comanda Where idComanda = " + origem))
                    return false;
                return linha.isEmpty() ||
                       Comanda::temLinha(cn, "Select idItemComanda From " + tabelaDestino +
                                                 " Where idItemComanda = " + linha + " And idComanda = " + destino);
            });
    }
    gConexao.CommitTrans();
}

} // namespace TransferenciaComanda
