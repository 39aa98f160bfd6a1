/*
 * Small helpers around the shared connection gConexao. BuscaGeral fills the caller's recordset and
 * CarregaDadosEmpresa the company globals; both report a failure through LmError and swallow it,
 * so the caller can tell only from the data. The key and flag lookups have no handler, and their
 * errors reach the caller.
 */
#include "common/vENDAS.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/vb/Convert.h"

using namespace platform;

namespace vENDAS {

qint32 BuscaProximoCodigo(const QString &Campo, const QString &Tabela)
{
    return vb::CLng(data::nextKey(gConexao, Tabela, Campo));
}

void BuscaGeral(data::Recordset &rs, const vb::Variant &caixa)
{
    // Replaced before the query, so after a failure the caller does not go on reading the rows of
    // an earlier call.
    rs = data::Recordset();
    try {
        rs.Open(gConexao, "Select DataAtual, DataAbertura, DataFechamento,DataFechamentoAntes "
                          " from Geral  Where Caixa =  " +
                              caixa.text());
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "", "(Busca Geral)");
    }
}

vb::Variant ConverteNuloZero(const vb::Variant &campo)
{
    return campo.isNull() ? vb::Variant(0) : campo;
}

QString LeFlagCliDono2(const QString &campo)
{
    data::Recordset rs(gConexao, " Select " + campo + " from CliDono2 where " + campo + "  = 'S' ");
    // One matching row is enough: EOF right after opening means that no row holds 'S'.
    return rs.EOF_() ? QStringLiteral("N") : QStringLiteral("S");
}

void CarregaDadosEmpresa()
{
    try {
        // The query runs before any global is touched, so when it fails the values already loaded
        // stay.
        data::Recordset rs(gConexao, "Select Cliente, Endereco, Cidade, Bairro, Fone, Celular, Mens1, Mens2, CGC,"
                                     " 'S' As PrecoPromocional From CliDono");
        // The column is the constant 'S' in the query, so the flag ends as "S" when the company
        // row exists and as "N" when it does not.
        gPrecoPromocional = "N";
        if (rs.EOF_()) {
            for (QString *dado :
                 {&gNomeEstabelecimento, &gCidade, &gEndereco, &gBairro, &gFone, &gCelular, &gMens1, &gMens2, &gCGC})
                dado->clear();
            gLinhasAposImprim = 8;
        } else {
            gNomeEstabelecimento = rs("Cliente").text();
            gEndereco = rs("Endereco").text();
            gCidade = rs("Cidade").text();
            gBairro = rs("Bairro").text();
            gFone = rs("Fone").text();
            gCelular = rs("Celular").text();
            gMens1 = rs("Mens1").text();
            gMens2 = rs("Mens2").text();
            gCGC = rs("CGC").text();
            if (!rs("PrecoPromocional").isNull())
                gPrecoPromocional = rs("PrecoPromocional").text();
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, "Buscando dados da Empresa!", "Empresa");
    }
}

} // namespace vENDAS
