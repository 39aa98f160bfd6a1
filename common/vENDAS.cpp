#include "common/vENDAS.h"

#include "common/Globals.h"
#include "platform/data/Sql.h"
#include "platform/vb/Convert.h"

using namespace platform;

namespace vENDAS {

qint32 BuscaProximoCodigo(const QString &Campo, const QString &Tabela)
{
    return vb::CLng(data::nextKey(gConexao, Tabela, Campo));
}

} // namespace vENDAS
