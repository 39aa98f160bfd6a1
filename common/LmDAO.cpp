#include "common/LmDAO.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "platform/data/Connection.h"

namespace LmDAO {

bool ConfirmaTrans()
{
    try {
        gConexao.CommitTrans();
        return true;
    } catch (const std::exception &e) {
        // 3903 first: a list holding both numbers is a failure.
        if (LmError::ExisteErroDAO(e, 3903))
            return false;
        if (LmError::ExisteErroDAO(e, 3902))
            return true;
        LmError::MostraErro(e, "", "Lumetra(ConfirmaTrans)");
        return false;
    }
}

void DesfazTrans(QString &nome)
{
    Q_UNUSED(nome);
    try {
        gConexao.RollbackTrans();
    } catch (const std::exception &e) {
        if (!LmError::ExisteErroDAO(e, 3903) && !LmError::ExisteErroDAO(e, 3902))
            LmError::MostraErro(e, "", "Lumetra(DesfazTrans)");
    }
}

void DesfazTrans()
{
    QString nome;
    DesfazTrans(nome);
}

} // namespace LmDAO
