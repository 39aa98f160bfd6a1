#include "main/access/LogAcesso.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmMisc.h"
#include "main/access/AcessoSql.h"
#include "platform/data/Connection.h"

namespace LogAcesso {

bool grava(const QString &login, const QString &mensagem)
{
    LmMisc::BuscaInfoRede();
    try {
        gConexao.BeginTrans();
        const auto texto = AcessoSql::texto;
        gConexao.Execute("Insert Into UsLog (UsuCodigo, LogData, LogEstacao, LogUsuSO, LogObservacao) Values (" +
                         texto(login) + ", " + texto(gDataMovimento.toString("MM/dd/yyyy")) + ", " + texto(gEstacao) +
                         ", " + texto(LmMisc::CortaNulo(LmMisc::BuscaUsuarioWindows()).toUpper()) + ", " +
                         texto(mensagem) + ")");
    } catch (const std::exception &) {
        if (gConexao.inTransaction())
            LmDAO::DesfazTrans();
        return false;
    }
    if (!LmDAO::ConfirmaTrans()) {
        LmDAO::DesfazTrans();
        return false;
    }
    return true;
}

} // namespace LogAcesso
