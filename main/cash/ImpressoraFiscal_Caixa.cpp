/*
 * Books money into the register gCaixa by building the SQL for an optional MovimentoCaixa row, a
 * Caixa row and usually a CaixaPagDet line. The LancaMovimento functions differ only in what they
 * hand to lanca, which checks the amounts, finds or creates the reference rows, reads the period
 * and writes the movement before the cash row that carries its key. LancaCaixa goes straight to
 * gravaCaixa, because its caller already supplies the payment type. No transaction is opened here,
 * so errors must be left to travel up. Reading the period also changes the global gDataAtual.
 */
#include "main/cash/ImpressoraFiscal_Caixa.h"

#include "common/Globals.h"
#include "common/Grandezas.h"
#include "common/vENDAS.h"
#include "platform/Aliases.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/os/Services.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QDateTime>

namespace ImpressoraFiscal {

namespace {

// Typed text reaches the description, so every text is a literal with its
// apostrophes doubled.
QString texto(const QString &valor) { return data::quoteText(valor); }
// The amount exactly as given: "." as the decimal point, a blank before a
// value that is not negative.
QString numero(const vb::Decimal &valor) { return (valor.sign() < 0 ? QString() : QStringLiteral(" ")) + valor.toString(); }
QString chave(qint32 valor) { return QString::number(valor); }

// The amounts of a posting, each against its column's domain before any row
// (reference rows included) is written: Grandezas::Recusa raises to the
// caller, whose rollback leaves nothing.
const QString kCampoValor = QStringLiteral("O valor lançado no caixa");
const QString kCampoServico = QStringLiteral("O serviço devolvido no caixa");

// One amount lands in up to three columns, so it is held against each of them; the first refusal
// ends the posting.
void confereValores(const vb::Decimal &Valor, const vb::Decimal &servico, bool gravaMovimento)
{
    // LancaCaixa passes false: it writes no movement row, so that column's limit does not concern
    // it.
    if (gravaMovimento)
        Grandezas::confere(QStringLiteral("MovimentoCaixa"), QStringLiteral("Valor"), Valor, kCampoValor);
    Grandezas::confere(QStringLiteral("Caixa"), QStringLiteral("ValorCobrado"), Valor, kCampoValor);
    Grandezas::confere(QStringLiteral("Caixa"), QStringLiteral("ValorGarcom"), servico, kCampoServico);
    Grandezas::confere(QStringLiteral("CaixaPagDet"), QStringLiteral("ValorPagto"), Valor, kCampoValor);
}

// The segment a reversal or exchange payment type belongs to, and whether it
// draws on the cash balance; empty for any other movement.
struct Segmento {
    QString nome;
    QString sangriaSaldo = QStringLiteral("N");
};

// The match is exact, capitals included. For example "TROCA PRODUTO" gives segment "TROCA" with
// "S", while "Financeiro" falls through to the end.
Segmento segmentoDe(const QString &movimento)
{
    if (movimento == "TROCA PRODUTO")
        return {QStringLiteral("TROCA"), QStringLiteral("S")};
    if (movimento == "ESTORNO VENDA S/DEBITO")
        return {QStringLiteral("ESTORNO S/DEBITO"), QStringLiteral("S")};
    if (movimento == "ESTORNO VENDA C/DEBITO")
        return {QStringLiteral("ESTORNO C/DEBITO"), QStringLiteral("N")};
    // The empty nome is what tipoPagamento tests, and sangriaSaldo keeps its default "N".
    return {};
}

// Finds the key by name or inserts a row. The inner block closes the recordset before the insert
// runs.
QString tipoMovimento(const QString &movimento)
{
    {
        // There is no ordering, so if several rows share the name, the database decides which key
        // comes back.
        data::Recordset rs(gConexao, " Select First 1 IDTIPOMOV from TipoMovimento where  Movimento = " +
                                         texto(movimento));
        if (!rs.EOF_())
            return rs("IDTIPOMOV").text();
    }
    const QString novo = chave(vENDAS::BuscaProximoCodigo("IDTIPOMOV", "TipoMovimento"));
    gConexao.Execute(" INSERT INTO TipoMovimento (IDTIPOMOV,MOVIMENTO) VALUES (" + novo + "," + texto(movimento) + ")");
    return novo;
}

// The payment type of the movement's name; created inactive on first use.
// The accounts' twin leaves segment and balance flag out of the new row.
QString tipoPagamento(const QString &movimento, bool comSegmento)
{
    {
        // A row found is returned as it stands. comSegmento matters only on creation, so whichever
        // posting first uses a name settles its segment and balance flag.
        data::Recordset rs(gConexao, " Select First 1 TIPOPAGAMENTO from TIPOPAGAMENTO where DESCRICAO = " +
                                         texto(movimento));
        if (!rs.EOF_())
            return rs("TIPOPAGAMENTO").text();
    }
    const QString novo = chave(vENDAS::BuscaProximoCodigo("TIPOPAGAMENTO", "TipoPagamento"));
    const Segmento s = segmentoDe(movimento);
    // Goes into the SQL unquoted, so a movement without a segment stores a real null rather than
    // text.
    QString idSegmento = QStringLiteral("Null");
    if (!s.nome.isEmpty()) {
        // The segment row is written first, so that its key already exists when the payment type
        // refers to it.
        idSegmento = chave(vENDAS::BuscaProximoCodigo("idSegmento", "Segmentacao"));
        gConexao.Execute("Insert Into Segmentacao (idSegmento, Segmento) Values (" + idSegmento + ", " +
                         texto(s.nome) + ")");
    }
    QString colunas = QStringLiteral(
        "TERMVENDA,DIAUTIL,DESCRICAODETALHADA,CLIOBRIFONE,CLIOBRIGATORIO,CLIOBRIRG,CLIOBRICPF,CLIOBRIUF,"
        "CLIOBRIBAIRRO,CLIOBRICEP,CLIOBRICIDA,CLIOBRIENDE,ESCONDERDEBITO,DIAPORCLIENTE,BAIXAAUTOCLI,"
        "IMPRIMECONTRAVALE,IMPRIMESEGVIA,SALDOPOSITIVO,ATIVO,TIPOPAGAMENTO,DESCRICAO,BAIXAAUTOCART,BAIXAAUTOOPE,"
        "LANCARECCARTAO,LANCAPAGCARTAO");
    // Values match the 25 columns by position: two flags and the description make 3, the loop's 16
    // flags reach 19 (ATIVO, hence inactive), then key, name and four flags make 25. A column
    // added above needs its value at the same place here.
    QString valores = "'N','N'," + texto(movimento);
    for (int i = 0; i < 16; ++i)
        valores += ",'N'";
    valores += "," + novo + "," + texto(movimento) + ",'N','N','N','N'";
    if (comSegmento) {
        // Both lists grow at the front, in the same order, which leaves the 25 positions behind
        // them unchanged.
        colunas = "idSegmento,SangriaSaldo," + colunas;
        valores = idSegmento + ",'" + s.sangriaSaldo + "'," + valores;
    }
    gConexao.Execute(" INSERT INTO TipoPagamento (" + colunas + ") VALUES (" + valores + ")");
    // One instalment, paid whole, no interest.
    gConexao.Execute("INSERT INTO TipoPagamentoDia (IDTIPOPAGAMENTODIA,TIPOPAGAMENTO,DIAS,PORCJUROS,PORCPAGTO) VALUES (" +
                     chave(vENDAS::BuscaProximoCodigo("IDTIPOPAGAMENTODIA", "TipoPagamentoDia")) + " , " + novo +
                     " , 0, " +
                     Grandezas::literais(QStringLiteral("TipoPagamentoDia"),
                                         {{QStringLiteral("PORCJUROS"), vb::Decimal(), QString()},
                                          {QStringLiteral("PORCPAGTO"), vb::Decimal(100), QString()}})
                         .join(", ") +
                     ")");
    return novo;
}

// A null date raises error 94 with the column's name, such as Geral.DataAbertura, so no posting
// goes on without its period.
QDateTime dataDoRegistro(const data::Recordset &rs, const QString &coluna)
{
    const vb::Variant v = rs(coluna);
    if (v.isNull() || v.isEmpty())
        throw vb::Error(94, QStringLiteral("Uso inválido de Nulo: Geral.") + coluna);
    return v.toDateTime();
}

// The register's current date and the opening of its period.
struct Periodo {
    QDateTime dataAtual;
    QDateTime abertura;
};

Periodo periodo()
{
    // No row raises "no current record" before anything of the posting is written.
    data::Recordset rs(gConexao, "Select DataAtual, DataAbertura From Geral  Where Caixa =  " + chave(gCaixa));
    Periodo p{dataDoRegistro(rs, QStringLiteral("DataAtual")), dataDoRegistro(rs, QStringLiteral("DataAbertura"))};
    // Reached only once both dates were read; a failure leaves the global with its earlier value.
    gDataAtual = p.dataAtual;
    return p;
}

// The row's day is the register's, not the clock's: with the register still on day 5, a posting at
// 00:30 on day 6 gets DataOperacao 5, while HorasOperacao takes the clock's instant.
// DataFechamento receives the period's opening, the value by which the closing screen selects the
// period's rows.
void gravaCaixa(const Periodo &p, const QDateTime &agora, const QString &TipoMovimento, const vb::Decimal &Valor,
                const QString &TipoPagamento, const QString &idMovimento, bool aCopiar,
                const vb::Decimal &servico = vb::Decimal())
{
    // A service of zero leaves ValorGarcom out of the insert altogether. It also keeps the payment
    // line: only a zero amount together with a service skips it.
    const bool comServico = servico != vb::Decimal();
    // DataOperacao is a DATE column, which takes no time of day; the period
    // tag keeps the period's opening instant.
    const QString momento = data::quoteDate(agora, gFormatoDataHora);
    const bool movimento = !idMovimento.isEmpty();
    // The key comes from the insert itself: another register's cash row may
    // be written between an insert and a read of the highest key.
    QString idCaixa;
    {
        // The three optional columns depend on the same flags in the column list and in the
        // values: idMovimento first, then ServAtualizado, then ValorGarcom. Change both halves
        // together, or values shift into the wrong columns.
        data::Recordset rs(
            gConexao, "        insert into caixa (            " +
                          QString(movimento ? "              idMovimento," : "") +
                          "              DataOperacao,              DataFechamento,              HorasOperacao,"
                          "              DataPrevisao,              TipoMovimento,              Status,"
                          "              ValorCobrado,              Caixa" +
                          QString(aCopiar ? ",ServAtualizado" : "") + QString(comServico ? ",ValorGarcom" : "") +
                          ") VAlues ( " +
                          (movimento ? idMovimento + "," : QString()) + data::quoteDate(p.dataAtual, gFormatoData) +
                          "," + data::quoteDate(p.abertura, gFormatoDataHora) + "," + momento + "," + momento + "," +
                          texto(TipoMovimento) + ",'A'," +
                          numero(Grandezas::confere(QStringLiteral("Caixa"), QStringLiteral("ValorCobrado"), Valor,
                                                    kCampoValor)) +
                          "," + chave(gCaixa) + (aCopiar ? ",'N'" : "") +
                          (comServico ? "," + numero(Grandezas::confere(QStringLiteral("Caixa"),
                                                                        QStringLiteral("ValorGarcom"), servico,
                                                                        kCampoServico))
                                      : QString()) +
                          ") Returning idCaixa");
        idCaixa = rs.value(0).text();
    }
    // A row that moves no money (a reversal's service given back where
    // nothing is paid out) has no payment line.
    if (comServico && Valor == vb::Decimal())
        return;
    // The line's key is the table's trigger's.
    gConexao.Execute("       Insert Into CaixaPagDet      (idCaixa ,        TipoPagamento ,        ValorPagto ) "
                     "       Values (" +
                     idCaixa + "," + TipoPagamento + "," +
                     numero(Grandezas::confere(QStringLiteral("CaixaPagDet"), QStringLiteral("ValorPagto"), Valor,
                                               kCampoValor)) +
                     ")");
}

// codContaDet: the account instalment the movement posts (0 for none).
void lanca(const QString &TipoMovimento, const vb::Decimal &Valor, const QString &Descricao, const QString &Movimento,
           const QString &GravaMovimento, bool comSegmento, const vb::Decimal &servico = vb::Decimal(),
           qint32 codContaDet = 0)
{
    // Must stay ahead of the two lookups below, which may already insert reference rows.
    confereValores(Valor, servico, GravaMovimento == "S");
    // Cut before texto doubles the apostrophes; cutting the quoted text could split a doubled pair
    // and break the statement.
    const QString descricao = Descricao.left(50);
    const QString idTipoMov = tipoMovimento(Movimento);
    const QString pagamento = tipoPagamento(Movimento, comSegmento);
    const Periodo p = periodo();
    // Read once, so that the movement's hour and the cash row's time come from the same instant.
    const QDateTime agora = platform::os::clock().now();

    // Stays empty when no movement is written, which tells gravaCaixa to leave the link column
    // out.
    QString idMovimento;
    if (GravaMovimento == "S") {
        idMovimento = chave(vENDAS::BuscaProximoCodigo("idMovimento", "MovimentoCaixa"));
        // Both dates of the movement are the day the period opened, whereas the cash row's
        // DataOperacao uses DataAtual; the two can differ.
        const QString dataAbertura = data::quoteDate(p.abertura, gFormatoData);
        // Zero or a negative code leaves CODCONTADET out of the insert.
        const bool daParcela = codContaDet > 0;
        gConexao.Execute(" INSERT INTO MovimentoCaixa ( idMovimento, DATAABERTURA,DESCRICAO,HORAOPERACAO,USUCODIGO,"
                         "TIPOMOVIMENTO,VALOR,DATAOPERACAO,IDTIPOMOV" +
                         QString(daParcela ? ",CODCONTADET" : "") + ")VALUES (" +
                         idMovimento + "," + dataAbertura + "," + texto(descricao) + "," +
                         texto(agora.toString(QStringLiteral("hh:mm"))) + "," + texto(gUsuario) + "," +
                         texto(TipoMovimento) + "," +
                         numero(Grandezas::confere(QStringLiteral("MovimentoCaixa"), QStringLiteral("Valor"), Valor,
                                                   kCampoValor)) +
                         "," + dataAbertura + "," + idTipoMov + (daParcela ? "," + chave(codContaDet) : QString()) +
                         ")");
    }
    gravaCaixa(p, agora, TipoMovimento, Valor, pagamento, idMovimento, false, servico);
}

} // namespace

void LancaMovimentoCaixa(const QString &TipoMovimento, const vb::Decimal &Valor, const QString &Descricao,
                         const QString &Movimento, const QString &GravaMovimento)
{
    lanca(TipoMovimento, Valor, Descricao, Movimento, GravaMovimento, true);
}

// With a Servico of zero this posts exactly what LancaMovimentoCaixa does.
void LancaMovimentoCaixaServico(const QString &TipoMovimento, const vb::Decimal &Valor, const QString &Descricao,
                                const QString &Movimento, const QString &GravaMovimento, const vb::Decimal &Servico)
{
    lanca(TipoMovimento, Valor, Descricao, Movimento, GravaMovimento, true, Servico);
}

void LancaMovimentoCaixaConta(const QString &TipoMovimento, const vb::Decimal &Valor, const QString &Descricao,
                              const QString &Movimento, const QString &GravaMovimento)
{
    lanca(TipoMovimento, Valor, Descricao, Movimento, GravaMovimento, false);
}

// The movement is not optional here, because CODCONTADET is stored in the MovimentoCaixa row.
void LancaMovimentoCaixaParcela(const QString &TipoMovimento, const vb::Decimal &Valor, const QString &Descricao,
                                qint32 CodContaDet)
{
    lanca(TipoMovimento, Valor, Descricao, QStringLiteral("Financeiro"), QStringLiteral("S"), false, vb::Decimal(),
          CodContaDet);
}

// TipoPagamento enters the SQL unquoted, so it has to be a numeric key; no lookup or creation
// happens here.
void LancaCaixa(const QString &TipoMovimento, const vb::Decimal &Valor, const QString &TipoPagamento,
                const vb::Decimal &Servico)
{
    confereValores(Valor, Servico, false);
    gravaCaixa(periodo(), platform::os::clock().now(), TipoMovimento, Valor, TipoPagamento, QString(), true, Servico);
}

} // namespace ImpressoraFiscal
