/*
 * Reads the cash movements of one user since a closing date and prints them as a non-fiscal cash
 * report with a running balance. One query serves both uses: the report walks its rows, while the
 * open-cash test only asks whether there is a first row. The closing date, the cash number and the
 * operator code held by the object must be set beforehand, and the user comes from the global
 * gUsuario. The report ends with the paper feed of ComandoFiscal.
 */
#include "main/fiscal/Fiscal.h"

#include "common/Globals.h"
#include "platform/Aliases.h"
#include "common/LmError.h"
#include "common/Tarvo.h"
#include "main/fiscal/ComandoFiscal.h"
#include "main/fiscal/LinhaImpressora.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

using platform::vb::Decimal;

namespace {

const QString kMoeda = QStringLiteral("#,###,###,##0.00");

void linha(const QString &texto, const QString &pula = QStringLiteral("S")) { Tarvo::ImprimeLinha(texto, pula, 0); }

} // namespace

// Joins two grouped selections: payments tied to a TipoMovimento, marked 'SE', and payments tied
// to a TipoPagamento, marked 'VE'. The report relies on that mark to choose its labels. The same
// recordset is both assigned to the argument and returned.
platform::data::Recordset Fiscal::MovimentoCaixa(platform::data::Recordset &rstRetorno)
{
    const QString d = vb::formatDate(m_DataFechamento, gFormatoDataHora);
    // The filter is appended to the Where of both halves, so it must begin with "and" and use only
    // the alias A, which both share.
    QString filtro = "   and A.DataFechamento >= '" + d + "'" + "   and A.Status = 'A'";
    // A cash number of 0 or below leaves the condition out, and all cash registers of the user are
    // included.
    if (m_idCaixa > 0)
        filtro += "   And A.Caixa = " + QString::number(m_idCaixa);
    // Quotes are doubled to keep the literal whole: D'Avila becomes D''Avila.
    filtro += "   And A.USUCODIGO = '" + QString(gUsuario).replace("'", "''") + "'";
    const bool servidorSql = gTipoBanco == "SQL";
    QString sql = QStringLiteral(" SELECT   A.UsuCodigo, A.Caixa, A.DataOperacao DataOp,  C.Movimento as Descrito,"
                                 "    A.TipoMovimento, 0 idMovimento, 'SE' VendaSangria,  ' ' as Descricao1,  "
                                 "        Sum(b.ValorPagto) as TotalMovimento, "
                                 "        count(*) as QuantidadeOperacao "
                                 "  FROM  CAIXA         A ,"
                                 "        CaixaPagDet   B ,"
                                 "        TipoMovimento C"
                                 " Where A.idCaixa        = B.idCaixa"
                                 "   And B.IdTipoMov        = C.IdTipoMov") +
                  filtro;
    // The SQL Server kind names its groups; the user is grouped there too,
    // since the selection lists it.
    sql += servidorSql ? QStringLiteral(" Group by   A.UsuCodigo, A.Caixa,  A.DataOperacao,  C.Movimento,"
                                        "    A.TipoMovimento ")
                       : QStringLiteral(" Group by  1,2,5,3,4 ,6 ");
    // UNION ALL keeps equal rows from both halves; a plain UNION would merge them and lose
    // amounts. The columns must match the first half in number and order, which is why that half
    // supplies 0 for idMovimento and a blank for Descricao1.
    sql += QStringLiteral(" UNION all"
                          "      SELECT  A.UsuCodigo, A.Caixa, A.DataOperacao  DataOp, C.Descricao as Descrito, "
                          "        A.TipoMovimento, A.idMovimento, 'VE' VendaSangria,  "
                          "        ( Select Descricao "
                          "                     from MovimentoCaixa M  "
                          "                    Where M.idMovimento = A.idMovimento) as Descricao1, "
                          "         Sum(b.ValorPagto) as TotalMovimento ,"
                          "         count(*) as QuantidadeOperacao"
                          "  FROM  CAIXA         A ,"
                          "        CaixaPagDet   B ,"
                          "        TipoPagamento C"
                          " Where A.idCaixa         = B.idCaixa"
                          "   And B.TipoPagamento   = C.TipoPagamento") +
           filtro;
    sql += servidorSql ? QStringLiteral("       Group by   A.UsuCodigo, A.Caixa, A.DataOperacao, C.Descricao , "
                                        "        A.TipoMovimento, A.idMovimento")
                       : QStringLiteral(" Group by  1,2,5,3,4,6  ");
    // Position 5 is TipoMovimento, so entries and exits come out in blocks, sales and other
    // movements mixed within each.
    sql += QStringLiteral(" Order by  5");
    platform::data::Recordset rs(gConexao, sql);
    rstRetorno = rs;
    return rs;
}

// Answers true when at least one movement matches, otherwise a default Variant and not false, so a
// caller has to allow for a result without a Boolean in it.
vb::Variant Fiscal::CaixaAberto()
{
    platform::data::Recordset copia;
    platform::data::Recordset rs = MovimentoCaixa(copia);
    const bool temLinha = !rs.EOF_();
    rs.Close();
    copia.Close();
    return temLinha ? vb::Variant(true) : vb::Variant();
}

// Only type 1 prints; any other value does nothing.
void Fiscal::LeituraX(qint16 &TipoImpressora)
{
    if (TipoImpressora == 1)
        ImprimeNaoFiscal();
}

void Fiscal::FinalImpressao() { ComandoFiscal().FinalImpressao(); }

// A standard exception ends the report and is shown here instead of reaching the caller. Lines
// already sent stay printed, and the final feed is skipped if the failure comes before it.
void Fiscal::ImprimeNaoFiscal()
{
    try {
        platform::data::Recordset rs;
        MovimentoCaixa(rs);
        linha(m_idCaixa > 0 ? " Caixa : " + QString::number(m_idCaixa) : QString());
        const Decimal anterior = Tarvo::BuscaSaldoCaixa(m_idCaixa);
        // The date is taken from the first row, so this must happen before the loop moves on; the
        // time is the current clock. With no rows the text stays empty.
        QString data;
        if (!rs.EOF_())
            data = "Data Fechamento : " + vb::formatDate(vb::CDate(rs("DataOp")), QStringLiteral("dd/mm/yyyy")) +
                   " Horas : " + vb::formatDate(platform::os::clock().now(), QStringLiteral("hh:mm"));
        if (!m_UsuarioCodigo.trimmed().isEmpty()) {
            linha(data);
            linha("Caixa: " + m_UsuarioCodigo);
        } else if (!data.isEmpty()) {
            // Without an operator the date still gets its own line.
            linha(data);
        }
        linha(QStringLiteral("risca"));
        // Only a positive earlier balance gets its own line, but the final balance includes it
        // whatever its sign.
        if (anterior > Decimal())
            linha("SOBRA CAIXA ANTERIOR :   " + QStringLiteral(" R$ ") + vb::formatNumber(anterior, kMoeda));
        linha(QStringLiteral("risca"));
        Decimal total;
        for (; !rs.EOF_(); rs.MoveNext()) {
            const bool venda = rs("VendaSangria").text().trimmed() == "VE";
            const bool entra = rs("TipoMovimento").text().trimmed() == "E";
            const vb::Variant valor = rs("TotalMovimento");
            // A null total counts as zero in the sum, though its amount is left blank on paper.
            const Decimal v = valor.isNull() ? Decimal() : valor.toDecimal();
            QString rotulo;
            // The four labels are padded to nine characters each, which keeps the columns after
            // them aligned.
            if (venda)
                rotulo = entra ? QStringLiteral("Vendas   ") : QStringLiteral("Saída    ");
            else
                rotulo = entra ? QStringLiteral("Entrada  ") : QStringLiteral("Sangria  ");
            // Type "E" adds and any other type subtracts: entries of 100 and 50 with a withdrawal
            // of 30 give 120.
            total = entra ? total + v : total - v;
            const QString descrito = rs("Descrito").isNull() ? QString() : rs("Descrito").text();
            // The two descriptions share a field of 11 characters, cut when the line is built. A
            // ten-letter Descrito fills it with the space after it, while "Pix" leaves room for
            // seven letters of Descricao1.
            QString descricao = descrito.left(10);
            if (!rs("Descricao1").isNull())
                descricao += " " + rs("Descricao1").text();
            // An amount wider than its field is printed whole; a group without
            // a total prints none.
            const QString quantia = valor.isNull() ? QString() : vb::formatNumber(v, kMoeda);
            linha((rotulo + "   " + descricao.leftJustified(11, QLatin1Char(' '), true) + " " + quantia.rightJustified(11))
                      .toUpper());
        }
        rs.Close();
        linha(QStringLiteral("risca"));
        // With 120 from the movements and 20 carried over, the balance is 140. Text of up to 16
        // characters is right-aligned in 16 columns, and longer text in 21.
        const QString saldo = vb::formatNumber(total + anterior, kMoeda);
        linha(QString(10, QLatin1Char(' ')) + " Saldo R$ " + saldo.rightJustified(saldo.size() > 16 ? 21 : 16),
              QString());
        FinalImpressao();
    } catch (const std::exception &e) {
        LmError::MostraErro("ImprimeNãoFiscal " + vb::errorDescription(e));
    }
}
