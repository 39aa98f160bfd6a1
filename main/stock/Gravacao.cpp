#include "main/stock/Gravacao.h"

#include "common/Globals.h"
#include "common/LmDAO.h"

namespace compra {

bool gravaComTentativas(const std::function<bool()> &grava, const std::function<void()> &desfaz,
                        const std::function<void(const std::exception &)> &falha)
{
    for (int vez = 1;; ++vez) {
        try {
            gConexao.BeginTrans();
            if (!grava()) {
                LmDAO::DesfazTrans();
                return false;
            }
            gConexao.CommitTrans();
            return true;
        } catch (const std::exception &e) {
            if (gConexao.inTransaction())
                LmDAO::DesfazTrans();
            if (desfaz)
                desfaz();
            if (vez < TentativasGravacao && conflito(e))
                continue;
            falha(e);
            return false;
        }
    }
}

} // namespace compra
