/*
 * Brings the cash posted for an instalment to the amount it now holds paid by posting just the
 * difference. acerta compares the two amounts read by le, and recusaDoPedido words the refusal
 * when a requested posting has nothing to move. The amount stored at the end is what the next call
 * compares against, so the movement and the update must stand or fall together in the caller's
 * transaction.
 */
#include "main/finance/ParcelaCaixa.h"

#include "common/Globals.h"
#include "common/Grandezas.h"
#include "main/cash/ImpressoraFiscal_Caixa.h"
#include "main/finance/ContasPagRec_Comum.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace ParcelaCaixa {

namespace {

const QString kCampoLancado = QStringLiteral("O valor lançado no caixa pela parcela");

// Null counts as zero, so an instalment whose ValorCaixa was never written compares as having
// posted nothing.
Decimal decimal(const platform::vb::Variant &v)
{
    return v.isNull() ? Decimal() : v.toDecimal();
}

} // namespace

Situacao le(qint32 codContaDet)
{
    const data::Recordset rs(gConexao, "Select Paga, ValorPago, cancelada, ValorCaixa From ContaDet Where "
                                       "CODCONTADET = " +
                                           QString::number(codContaDet));
    Situacao s;
    // An unknown code reads as nothing paid and nothing posted, which acerta refuses when asked to
    // post and otherwise ignores.
    if (rs.EOF_())
        return s;
    // A cancelled instalment counts as unpaid even with Paga "S", so whatever it had posted
    // becomes an amount to give back.
    const bool paga = rs("Paga").text().trimmed() == "S" && rs("cancelada").text().trimmed() != "S";
    s.pago = paga ? decimal(rs("ValorPago")) : Decimal();
    s.lancado = decimal(rs("ValorCaixa"));
    return s;
}

QString recusaDoPedido(const Situacao &s, bool receber)
{
    if (s.pago != s.lancado)
        return QString();
    const QString valor = receber ? QStringLiteral("valor recebido") : QStringLiteral("valor pago");
    const QString desmarque = QStringLiteral(" Desmarque \"Baixar Caixa\" para gravar a parcela. Nada foi gravado.");
    // The amounts are equal here, so a zero means nothing is paid and anything else means it was
    // all posted before.
    if (s.lancado == Decimal())
        return "Esta parcela não tem " + valor + " para lançar no caixa." + desmarque;
    return "O " + valor + " desta parcela, " + contas::moeda(s.lancado) + ", já está lançado no caixa." + desmarque;
}

bool acerta(qint32 codContaDet, bool receber, bool pedido, const QString &descricao)
{
    const Situacao s = le(codContaDet);
    if (pedido) {
        if (const QString recusa = recusaDoPedido(s, receber); !recusa.isEmpty())
            throw Grandezas::Recusa(recusa);
    } else if (s.lancado == Decimal() || s.pago == s.lancado) {
        // With 100 paid, 0 posted and no tick, nothing moves; with 80 paid and 100 posted, the
        // code goes on to correct the cash.
        return false;
    }
    // The posting goes into this register's open day: a computer whose
    // register has none is told so, and nothing of the save stays.
    if (data::Recordset(gConexao, "Select Count(*) From Geral Where Caixa = " + QString::number(gCaixa) +
                                      " And DataAtual Is Not Null And DataAbertura Is Not Null")
            .value(0)
            .toLong() == 0)
        throw Grandezas::Recusa(QString("O caixa deste computador (Caixa %1) não tem dia aberto para lançar a parcela. "
                                        "Nada foi gravado.")
                                    .arg(gCaixa));
    // Never zero here, since both branches above leave when the amounts are equal.
    const Decimal diferenca = s.pago - s.lancado;
    // The payment's direction: in for a receivable, out for a payable; what
    // is given back goes the other way, as an amount above zero.
    const bool naDirecao = diferenca.sign() > 0;
    // A receivable with 80 paid and 100 posted gives -20: receber is true, naDirecao false, so "S"
    // for 20. A payable with the same amounts gives "E" for 20.
    const QString tipo = receber == naDirecao ? QStringLiteral("E") : QStringLiteral("S");
    ImpressoraFiscal::LancaMovimentoCaixaParcela(tipo, naDirecao ? diferenca : -diferenca, descricao, codContaDet);
    // Stores the whole paid amount, not the difference, so repeating the call finds both sides
    // equal.
    gConexao.Execute("Update ContaDet Set " +
                     Grandezas::atribuicoes(QStringLiteral("ContaDet"),
                                            {{QStringLiteral("ValorCaixa"), s.pago, kCampoLancado}}) +
                     " Where CODCONTADET = " + QString::number(codContaDet));
    return true;
}

} // namespace ParcelaCaixa
