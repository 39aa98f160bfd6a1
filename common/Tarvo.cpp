#include "common/Tarvo.h"

#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/LmFMT.h"
#include "common/vENDAS.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/forms/MsgBox.h"
#include "platform/os/Services.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"

using namespace platform;
using platform::vb::Decimal;
using platform::vb::Variant;

namespace {

const QString kDiaMesAno = QStringLiteral("dd/mm/yyyy");

QString emSQL(const QDateTime &valor, const QString &formato) { return data::quoteDate(valor, formato); }

QDateTime dataLocal() { return QDateTime(os::clock().now().date(), QTime(0, 0)); }

// Space(n) of the runtime: a negative count is error 5.
QString espacos(int n)
{
    if (n < 0)
        throw vb::Error(vb::err::InvalidCall, "Chamada de procedimento ou argumento inválido");
    return QString(n, ' ');
}

QString zeros(int n)
{
    if (n < 0)
        throw vb::Error(vb::err::InvalidCall, "Chamada de procedimento ou argumento inválido");
    return QString(n, '0');
}

// Blanks around a text up to a width: "C" centred (an odd blank goes after
// the text), "D" on the left, anything else on the right.
QString alinha(const QString &texto, int largura, const QString &alinhamento)
{
    const int sobra = largura - int(texto.size());
    if (alinhamento == "C")
        return espacos(sobra / 2) + texto + espacos(sobra - sobra / 2);
    if (alinhamento == "D")
        return espacos(sobra) + texto;
    return texto + espacos(sobra);
}

} // namespace

namespace Tarvo {

// ---- Server clock, working date and cash day ------------------------------------

QDateTime BuscaDataHoraServidor()
{
    data::Recordset rs(gConexao, "SELECT CURRENT_TIMESTAMP AS DATETIME FROM RDB$DATABASE");
    if (rs.EOF_())
        return dataLocal();
    return vb::CDate(rs("DateTime"));
}

QString AjustaDataAbertura(const QString &)
{
    const QDateTime servidor = BuscaDataHoraServidor();
    QString resultado;

    data::Recordset rs(gConexao, "Select DataAbertura From Geral Where Caixa = " + QString::number(gCaixa));
    if (gCaixa != 0) {
        if (rs.EOF_()) {
            const QDateTime hoje = dataLocal();
            // Two registers started for the first time at once read the same
            // highest ID: the later insert takes the next one.
            data::insertWithNextKey([&] {
                const qint32 id = vENDAS::BuscaProximoCodigo("ID", "Geral");
                // DataAtual is a date column: the server refuses a time of day there.
                gConexao.Execute("Insert Into Geral (ID, DataAbertura, DataAtual, Caixa) Values (" +
                                 QString::number(id) + ", " + emSQL(hoje, gFormatoDataHora) + ", " +
                                 emSQL(hoje, gFormatoData) + ", " + QString::number(gCaixa) + ")");
            });
            resultado = vb::formatDate(hoje, kDiaMesAno);
        } else {
            const Variant abertura = rs("DataAbertura");
            // A row without an opening date is treated as opened long ago.
            const bool anterior = abertura.isNull() || vb::CDate(abertura).date() < gDataMovimento.date();
            if (anterior) {
                resultado = vb::formatDate(gDataMovimento, kDiaMesAno);
                // An open cash row of an earlier day keeps the row as it is;
                // the sales screen stops the sale on it.
                if (!VerificaCaixaDiaAnterior())
                    gConexao.Execute("Update Geral Set DataAtual = " + emSQL(gDataMovimento, gFormatoData) +
                                     ", DataAbertura = " + emSQL(servidor, gFormatoDataHora) +
                                     " Where Caixa = " + QString::number(gCaixa));
            } else {
                resultado = vb::formatDate(vb::CDate(abertura), kDiaMesAno);
            }
        }
    }

    if (resultado.isEmpty())
        gDataMovimento = vb::zeroDate();
    else
        gDataMovimento = QDateTime(QDate::fromString(resultado, "dd/MM/yyyy"), QTime(0, 0));
    return resultado;
}

bool VerificaCaixaDiaAnterior()
{
    data::Recordset rs(gConexao, "Select c.Caixa From Caixa c Inner Join Geral g On c.Caixa = g.Caixa"
                                 " Where c.Status = 'A' And g.DataAtual < " +
                                     emSQL(gDataMovimento, gFormatoData) +
                                     " And c.Caixa = " + QString::number(gCaixa));
    return !rs.EOF_();
}

vb::Decimal BuscaSaldoCaixa(int iCaixa)
{
    QString sql = "Select cxSaldoAtual From CaixaFechamento Where idFechamento = "
                  "(Select Max(idFechamento) From CaixaFechamento Where Caixa = " +
                  QString::number(iCaixa) + ")";
    if (iCaixa > 0)
        sql += " And idCaixa = " + QString::number(iCaixa);
    data::Recordset rs(gConexao, sql);
    if (rs.EOF_() || rs("cxSaldoAtual").isNull())
        return vb::Decimal();
    return rs("cxSaldoAtual").toDecimal();
}

Variant LeValorGerador(const QString &sGerador)
{
    data::Recordset rs(gConexao, "select gen_id(" + sGerador + ",0) UltimoRegistro from rdb$database");
    if (rs.EOF_())
        return Variant();
    return rs("UltimoRegistro");
}

// ---- Settings -------------------------------------------------------------------

Variant LeParametroAtivo(qint16 iCodigo)
{
    data::Recordset rs(gConexao, "Select Ativo From Parametros Where idCodigo = " + QString::number(iCodigo));
    if (rs.EOF_())
        return Variant("N");
    return rs("Ativo");
}

QString LeFlagCliDono(const QString &sCampo)
{
    data::Recordset rs(gConexao, " Select " + sCampo + " from CliDono where " + sCampo + "  = 'S' ");
    return rs.EOF_() ? QStringLiteral("N") : QStringLiteral("S");
}

// ---- Customer credit --------------------------------------------------------------

double CalculaSaldoDisponivel(qint32 idCliente, double dLimite)
{
    data::Recordset rs(gConexao, "Select Sum(D.ValorParcela) As TotalAberto From Conta C"
                                 " Inner Join ContaDET D On C.CodConta = D.CodConta"
                                 " Where C.idCliente = " +
                                     QString::number(idCliente) +
                                     " And C.PR = 'R' And D.Paga = 'N' And D.CANCELADA = 'N'");
    double aberto = 0;
    if (!rs.EOF_() && !rs("TotalAberto").isNull())
        aberto = vb::CDbl(rs("TotalAberto"));
    return dLimite - aberto;
}

void AtualizaSaldoCliente(qint32 idCliente)
{
    QString sql = "Select Cl.LimiteCompra - Sum(D.ValorParcela) As SaldoCliente, Cl.idCliente From Conta C"
                  " Inner Join ContaDET D On C.CodConta = D.CodConta"
                  " Inner Join Cliente Cl On Cl.idCliente = C.idCliente"
                  " Where C.PR = 'R' And D.Paga = 'N' And D.CANCELADA = 'N'";
    if (idCliente > 0)
        sql += " And C.idCliente = " + QString::number(idCliente);
    sql += " Group By Cl.idCliente, Cl.LimiteCompra";
    data::Recordset rs(gConexao, sql);

    if (idCliente > 0 && rs.EOF_()) {
        // Nothing open: the whole limit is available.
        gConexao.Execute("Update Cliente Set ValorSaldo = LIMITECOMPRA Where idCliente = " + QString::number(idCliente));
        return;
    }
    // The balance is the limit less the open instalments: one past what the
    // column holds is refused (Grandezas::Recusa) before it is written.
    for (; !rs.EOF_(); rs.MoveNext()) {
        const Variant saldo = rs("SaldoCliente");
        gConexao.Execute("Update Cliente Set ValorSaldo = " +
                         (saldo.isNull() ? QStringLiteral("Null")
                                         : Grandezas::confere(QStringLiteral("Cliente"), QStringLiteral("ValorSaldo"),
                                                              saldo.toDecimal(),
                                                              "o Saldo do Cliente " + rs("idCliente").text())
                                               .toString()) +
                         " Where idCliente = " + rs("idCliente").text());
    }
}

// ---- The user's selection list ------------------------------------------------------

void LimpaCodRelaciona()
{
    if (gUsuario.isEmpty())
        return;
    gConexao.Execute("Delete From CodRelaciona Where Usuario = ?", {gUsuario});
}

void GravaCodRelaciona(double dCodigo)
{
    if (gUsuario.isEmpty())
        return;
    gConexao.Execute("Insert Into CodRelaciona (CodRela, Usuario) Values (" + vb::Str(dCodigo) + ", ?)", {gUsuario});
}

// ---- Cancelled sales ----------------------------------------------------------------

void GravaVendaCancelada(qint16 iTipo, int iCaixa, const QString &sUsuVenda, const QString &sUsuCance, qint32 idCodigo)
{
    const QString filtro = iTipo == 1 ? QStringLiteral("D.idItemComanda = ") : QStringLiteral("D.idComanda = ");
    // The log is a copy of the lines as stored: each keeps the quantity,
    // price and subtotal its line holds (an uncharged detail line its 0, a
    // modifier none), in the columns of the same types, in one statement of
    // the caller's transaction. Nothing is checked again on the way.
    gConexao.Execute("Insert Into VendaCancelada (IDCOMANDA, ComandaDia, IDITEMPRODUTO, QUANTIDADE, VALORUNITARIO,"
                     " SUBTOTAL, CAIXA, USUCODIGOVENDA, USUCODIGOCance, DataAbertura, HORAINICIO)"
                     " Select C.IDCOMANDA, C.ComandaDia, D.IDITEMPRODUTO, D.QUANTIDADE, D.VALORUNITARIO, D.SUBTOTAL, " +
                         QString::number(iCaixa) +
                         ", Cast(? As VarChar(20)), Cast(? As VarChar(20)), C.DataAbertura, C.HORAINICIO"
                         " From COMANDAMOVIMENTODIA D Inner Join Comanda C On D.idComanda = C.idComanda Where " +
                         filtro + QString::number(idCodigo) + " Order By D.idItemComanda",
                     {sUsuVenda, sUsuCance});
}

// ---- Fixed-width fields -------------------------------------------------------------

QString AlinhaTexto(const Variant &vValor, qint16 iTamanho, const QString &sAlinhamento)
{
    try {
        const QString texto = vValor.isNull() ? QString() : vb::CStr(vValor);
        const QString resultado = alinha(texto, iTamanho, sAlinhamento);
        if (resultado.size() != iTamanho)
            forms::MsgBox("Diferente");
        return resultado;
    } catch (const std::exception &) {
        forms::MsgBox("Erro ao Formatar Texto", forms::vbInformation);
        return QString();
    }
}

QString FormataNumero(const Variant &vValor, qint16 &iTamanho, qint16 iDecimais, QString &sSeparador,
                      const QString &sAlinhamento)
{
    try {
        if (sSeparador.isEmpty())
            sSeparador = "S";
        QString texto = vValor.isNull() ? QStringLiteral("0") : vb::CStr(vValor);
        if (sSeparador == "N")
            iTamanho = qint16(iTamanho - 1);   // room for the decimal point

        if (iDecimais <= 0) {
            if (iTamanho > 0)
                texto = vb::Format(Variant(texto), zeros(iTamanho));
        } else {
            texto = vb::Format(Variant(texto), zeros(iTamanho - iDecimais) + "." + zeros(iDecimais));
        }

        // The decimals are implied ("S") or follow a "." ("N"), whatever the regional symbol.
        const QChar decimal = vb::Regional::decimalSymbol();
        if (sSeparador == "S")
            texto.remove(decimal);
        else
            texto.replace(decimal, '.');

        // The point of "N" takes one of the caller's places: pad to the width asked for.
        const int largura = sSeparador == "N" ? iTamanho + 1 : iTamanho;
        if (sAlinhamento == "E" || sAlinhamento == "D" || sAlinhamento == "C")
            texto = alinha(texto, largura, sAlinhamento == "E" ? QString() : sAlinhamento);

        // The minus sign takes the place of the first leading zero.
        if (texto.startsWith('-'))
            texto = "-" + texto.mid(2, iTamanho);
        return texto;
    } catch (const std::exception &) {
        forms::MsgBox("Erro ao Formatar Número", forms::vbInformation);
        return QString();
    }
}

// ---- Waiting ------------------------------------------------------------------------

void AguardaSegundos(const qint16 &iSegundos)
{
    const QDateTime inicio = os::clock().now();
    const qint64 espera = qint64(iSegundos) * 1000;
    for (qint64 passou = 0; passou < espera; passou = inicio.msecsTo(os::clock().now()))
        os::sleeper().sleep(espera - passou);
}

} // namespace Tarvo
