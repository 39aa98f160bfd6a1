#include "main/cash/ImpressoraFiscal_Caixa.h"

#include "platform/Aliases.h"
#include "common/Globals.h"
#include "common/LmFMT.h"
#include "common/vENDAS.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QDateTime>

namespace ImpressoraFiscal {

namespace {

QString texto(const QString &valor) { return LmFMT::ConverteSQL(valor, "CH"); }
QString numero(double valor) { return LmFMT::ConverteSQL(vb::Variant(valor), "FL"); }

// The segment a reversal or exchange payment type belongs to, and whether it
// draws on the cash balance; empty for any other movement.
struct Segmento {
    QString nome;
    QString sangriaSaldo = QStringLiteral("N");
};

Segmento segmentoDe(const QString &movimento)
{
    if (movimento == "TROCA PRODUTO")
        return {QStringLiteral("TROCA"), QStringLiteral("S")};
    if (movimento == "ESTORNO VENDA S/DEBITO")
        return {QStringLiteral("ESTORNO S/DEBITO"), QStringLiteral("S")};
    if (movimento == "ESTORNO VENDA C/DEBITO")
        return {QStringLiteral("ESTORNO C/DEBITO"), QStringLiteral("N")};
    return {};
}

QString tipoMovimento(const QString &movimento)
{
    {
        data::Recordset rs(gConexao, " Select First 1 IDTIPOMOV from TipoMovimento where  Movimento = " +
                                         texto(movimento));
        if (!rs.EOF_())
            return rs("IDTIPOMOV").text();
    }
    const QString chave = QString::number(vENDAS::BuscaProximoCodigo("IDTIPOMOV", "TipoMovimento"));
    gConexao.Execute(" INSERT INTO TipoMovimento (IDTIPOMOV,MOVIMENTO) VALUES (" + chave + "," + texto(movimento) + ")");
    return chave;
}

QString tipoPagamento(const QString &movimento)
{
    {
        data::Recordset rs(gConexao, " Select First 1 TIPOPAGAMENTO from TIPOPAGAMENTO where DESCRICAO = " +
                                         texto(movimento));
        if (!rs.EOF_())
            return rs("TIPOPAGAMENTO").text();
    }
    const QString chave = QString::number(vENDAS::BuscaProximoCodigo("TIPOPAGAMENTO", "TipoPagamento"));
    const Segmento s = segmentoDe(movimento);
    QString idSegmento = QStringLiteral("Null");
    if (!s.nome.isEmpty()) {
        idSegmento = QString::number(vENDAS::BuscaProximoCodigo("idSegmento", "Segmentacao"));
        gConexao.Execute("Insert Into Segmentacao (idSegmento, Segmento) Values (" + idSegmento + ", " +
                         texto(s.nome) + ")");
    }
    QString valores = idSegmento + ",'" + s.sangriaSaldo + "','N','N'," + texto(movimento);
    for (int i = 0; i < 16; ++i)
        valores += ",'N'";
    valores += "," + chave + "," + texto(movimento) + ",'N','N','N','N'";
    gConexao.Execute(" INSERT INTO TipoPagamento (idSegmento,SangriaSaldo,TERMVENDA,DIAUTIL,DESCRICAODETALHADA,"
                     "CLIOBRIFONE,CLIOBRIGATORIO,CLIOBRIRG,CLIOBRICPF,CLIOBRIUF,CLIOBRIBAIRRO,CLIOBRICEP,CLIOBRICIDA,"
                     "CLIOBRIENDE,ESCONDERDEBITO,DIAPORCLIENTE,BAIXAAUTOCLI,IMPRIMECONTRAVALE,IMPRIMESEGVIA,"
                     "SALDOPOSITIVO,ATIVO,TIPOPAGAMENTO,DESCRICAO,BAIXAAUTOCART,BAIXAAUTOOPE,LANCARECCARTAO,"
                     "LANCAPAGCARTAO) VALUES (" +
                     valores + ")");
    gConexao.Execute("INSERT INTO TipoPagamentoDia (IDTIPOPAGAMENTODIA,TIPOPAGAMENTO,PORCJUROS,DIAS,PORCPAGTO) VALUES (" +
                     QString::number(vENDAS::BuscaProximoCodigo("IDTIPOPAGAMENTODIA", "TipoPagamentoDia")) + " , " +
                     chave + " , 0, 0, 100)");
    return chave;
}

} // namespace

void LancaMovimentoCaixa(const QString &TipoMovimento, double Valor, const QString &Descricao,
                         const QString &Movimento, const QString &GravaMovimento)
{
    const QString descricao = Descricao.left(50);
    const QString idTipoMov = tipoMovimento(Movimento);
    const QString pagamento = tipoPagamento(Movimento);

    vb::Variant dataAtual;
    vb::Variant abertura;
    {
        data::Recordset rs(gConexao, "Select DataAtual, DataAbertura From Geral  Where Caixa =  " + QString::number(gCaixa));
        dataAtual = rs("DataAtual");
        abertura = rs("DataAbertura");
    }
    gDataAtual = dataAtual.toDateTime();
    const QDateTime agora = QDateTime::currentDateTime();

    QString idMovimento;
    if (GravaMovimento == "S") {
        idMovimento = QString::number(vENDAS::BuscaProximoCodigo("idMovimento", "MovimentoCaixa"));
        const QString dataAbertura = "'" + vb::Format(abertura, gFormatoData) + "'";
        gConexao.Execute(" INSERT INTO MovimentoCaixa ( idMovimento, DATAABERTURA,DESCRICAO,HORAOPERACAO,USUCODIGO,"
                         "TIPOMOVIMENTO,VALOR,DATAOPERACAO,IDTIPOMOV)VALUES (" +
                         idMovimento + "," + dataAbertura + "," + texto(descricao) + ",'" + agora.toString("hh:mm") +
                         "'," + texto(gUsuario) + "," + texto(TipoMovimento) + "," + numero(Valor) + "," +
                         dataAbertura + "," + idTipoMov + ")");
    }
    // DataOperacao is a DATE column, which takes no time of day; the period tag
    // keeps the period's opening instant.
    const QString momento = vb::Format(vb::Variant(agora), gFormatoDataHora);
    // The key comes from the insert itself: another register's cash row may
    // be written between an insert and a read of the highest key.
    QString caixa;
    {
        data::Recordset rs(gConexao,
                           "        insert into caixa (            " +
                               QString(GravaMovimento == "S" ? "              idMovimento," : "") +
                               "              DataOperacao,              DataFechamento,              HorasOperacao,"
                               "              DataPrevisao,              TipoMovimento,              Status,"
                               "              ValorCobrado,              Caixa) VAlues ( " +
                               (GravaMovimento == "S" ? idMovimento + "," : QString()) + "'" +
                               vb::Format(dataAtual, gFormatoData) + "','" + vb::Format(abertura, gFormatoDataHora) +
                               "','" + momento + "','" + momento + "'," + texto(TipoMovimento) + ",'A'," +
                               numero(Valor) + "," + QString::number(gCaixa) + ") Returning idCaixa");
        caixa = rs.value(0).text();
    }
    gConexao.Execute("       Insert Into CaixaPagDet      (idCaixaDet, idCaixa ,        TipoPagamento ,        "
                     "ValorPagto )        Values (" +
                     QString::number(vENDAS::BuscaProximoCodigo("idCaixaDet", "CaixaPagDet")) + "," + caixa + "," +
                     pagamento + "," + numero(Valor) + ")");
}

} // namespace ImpressoraFiscal
