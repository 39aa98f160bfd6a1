/*
 * Turns the values a caller has set into the arguments of one fiscal printer operation and folds
 * the answer into a short status. Amounts held as decimals are formatted to text on the way, and a
 * sale also looks up the customer in the database and trims the item code. The other operations
 * pass their arguments straight on. The setters a command depends on must run before it, since
 * nothing here checks that they did. The closing paper feed bypasses the fiscal object and goes
 * through the line printer.
 */
#include "main/fiscal/ComandoFiscal.h"
#include "platform/Aliases.h"

#include "common/Globals.h"
#include "main/fiscal/BemaFiscal.h"
#include "main/fiscal/LinhaImpressora.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Printer.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace {

// The facade's result: failures as they are, any success as 1.
qint16 resultado(qint16 status)
{
    // For example, -4 stays -4, 0 stays 0 and 6 becomes 1.
    return status <= 0 ? status : 1;
}

QString valor(const vb::Decimal &numero)
{
    return vb::formatNumber(numero, "#,###,###,##0.00");
}

// The item code the printers take: at most 13 characters, a leading zero of
// a longer code dropped first.
QString codigoItem(const QString &codigo)
{
    // Thirteen characters or fewer pass untouched, leading zero included.
    if (codigo.size() <= 13)
        return codigo;
    // "07891234567895" (14 characters) gives "7891234567895"; a long code without the zero loses
    // its tail instead.
    return codigo.startsWith('0') ? codigo.mid(1, 13) : codigo.left(13);
}

} // namespace

void ComandoFiscal::setValorDescontoTotal(const QString &texto)
{
    // On text that is no number the error leaves from here, before any printer command is issued.
    if (!vb::parseRegionalNumber(texto, m_ValorDescontoTotal))
        throw vb::Error(vb::err::TypeMismatch, QStringLiteral("Tipos incompatíveis"));
}

qint16 ComandoFiscal::VendeItem()
{
    BemaFiscal fiscal;
    fiscal.idComanda = m_idComanda;
    // The lookup depends only on the document being set, so it runs for each item sold, also when
    // the coupon is already open. With no matching row the document still goes to the printer,
    // without name or address.
    if (!m_CPFCNPJ.isEmpty()) {
        fiscal.CPFCNPJ = m_CPFCNPJ;
        // The document is bound, not pasted into the statement.
        const QString coluna = m_CPFCNPJ.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CGC");
        data::Recordset rs(gConexao, "Select Cliente,Endereco,Bairro,Cidade,CEP,nro From Cliente where " + coluna +
                                         " = ?",
                           {m_CPFCNPJ});
        if (!rs.EOF_()) {
            if (!rs("CLIENTE").isNull())
                fiscal.NomeCliente = rs("CLIENTE").toString();
            QString endereco;
            if (!rs("Endereco").isNull())
                endereco = rs("Endereco").toString();
            if (!rs("nro").isNull())
                endereco += ", " + rs("nro").toString();
            if (!rs("cidade").isNull())
                endereco += ", " + rs("cidade").toString();
            // Street, number and city are joined by commas, as in "Rua A, 12, Recife", and the
            // whole is cut to 80 characters.
            endereco = endereco.left(80);
            if (!endereco.isEmpty())
                fiscal.Endereco = endereco;
        }
        rs.Close();
    }
    // A local copy is shortened, so m_CodBarra keeps the full code even if the printer object
    // rewrites its argument.
    QString codigo = codigoItem(m_CodBarra);
    // Replaces whatever setTipoDesconto stored: the discount is always sent with this type.
    m_TipoDesconto = QStringLiteral("D$");
    const qint16 status = fiscal.VendeItem(codigo, m_DescricaoPrd, m_Aliquota, m_TipoQuantidade, m_Quantidade,
                                           m_CasasDecimais, m_ValorUnitario, m_TipoDesconto, m_ValorDesconto,
                                           m_Unidade);
    // 50 has to be tested before the folding, which would turn it into 1.
    return status == 50 ? status : resultado(status);
}

qint16 ComandoFiscal::EfetuaFormaPgto()
{
    // The callee takes references, so the formatted amount and the decimal count need named
    // variables.
    QString pago = valor(m_ValorPago);
    qint16 casas = 0;
    return resultado(BemaFiscal().EfetuaFormaPgto(m_FormaPagto, pago, casas));
}

qint16 ComandoFiscal::IniciaFechamento()
{
    QString desconto = valor(m_ValorDescontoTotal);
    return resultado(
        BemaFiscal().IniciaFechamento(m_TipoAcrescimoDescontoTotal, m_TipoDescontoTotal, desconto, m_ValorAcrescimo));
}

qint16 ComandoFiscal::FechaCupom()
{
    return resultado(BemaFiscal().FechaCupom(m_Mensagem));
}

qint16 ComandoFiscal::CancelaCupom()
{
    return resultado(BemaFiscal().CancelaCupom());
}

qint16 ComandoFiscal::CancelaItem()
{
    return resultado(BemaFiscal().CancelaItem(m_Item));
}

qint16 ComandoFiscal::LeituraX()
{
    return resultado(BemaFiscal().LeituraX());
}

qint16 ComandoFiscal::ReducaoZ()
{
    QString data;
    return resultado(BemaFiscal().ReducaoZ(data));
}

qint16 ComandoFiscal::SangriaFiscal(QString &ValorSangria, QString &Descricao, QString &idforma)
{
    return resultado(BemaFiscal().SangriaFiscal(ValorSangria, Descricao, idforma));
}

qint16 ComandoFiscal::EntradaCaixa(QString &ValorEntrada, QString &FormaPagto, QString &idforma)
{
    return resultado(BemaFiscal().EntradaCaixa(ValorEntrada, FormaPagto, idforma));
}

qint16 ComandoFiscal::AbrirGaveta()
{
    return resultado(BemaFiscal().AbrirGaveta());
}

qint16 ComandoFiscal::CortapapelFiscal()
{
    return resultado(BemaFiscal().CortaPapel());
}

qint16 ComandoFiscal::SegundaVida(QString &ValorEntrada, QString &FormaPagto, QString &idforma, QString &EMPRESA,
                                  QString &CLIENTE)
{
    return resultado(BemaFiscal().SegundaViaRecibo(ValorEntrada, FormaPagto, idforma, EMPRESA, CLIENTE));
}

void ComandoFiscal::ModeloImpressora(QString &)
{
}

void ComandoFiscal::FinalImpressao()
{
    // The bound is inclusive: a setting of 3 feeds four lines, and 0 still feeds one. The feed
    // comes before EndDoc so that it belongs to the same print job.
    for (int linha = 0; linha <= gLinhasAposImprim; ++linha)
        Tarvo::ImprimeLinha(QString(), QStringLiteral("S"), 0);
    if (gImprWindows == "S")
        forms::Printer().EndDoc();
}
