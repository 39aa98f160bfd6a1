#include "main/cash/frmcaixaFechamento.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"

frmcaixaFechamento::frmcaixaFechamento() : PendingScreen(QStringLiteral("Fechamento de Caixa"), true) {}

bool frmcaixaFechamento::CaixaDiaAnteriorFechado()
{
    try {
        const data::Recordset rs(gConexao, " select 1 CxAberto From Caixa c,      Geral g Where C.Caixa = g.Caixa"
                                           "   And c.status='A'   And g.DataAtual < " +
                                               data::quoteDate(gDataMovimento, gFormatoData) +
                                               "   And c.Caixa = " + QString::number(gCaixa));
        return !rs.EOF_();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("(CaixaDiaAnteriorFechado)"));
        return false;
    }
}
