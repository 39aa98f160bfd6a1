#include "common/vENDAS.h"

#include "common/Globals.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"

using namespace platform;

namespace vENDAS {

qint32 BuscaProximoCodigo(const QString &Campo, const QString &Tabela)
{
    data::Recordset rs(gConexao, "Select Max(" + Campo + ") From " + Tabela);
    const vb::Variant maximo = rs.EOF_() ? vb::Variant::null() : rs.value(0);
    if (maximo.isNull())
        return 1;
    return vb::CLng(maximo) + 1;
}

} // namespace vENDAS
