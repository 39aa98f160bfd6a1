#include "main/shell/QelIni.h"
#include "platform/Aliases.h"

#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

namespace qelini {

QStringList lines()
{
    if (!QelIni::existe()) {
        forms::MsgBox("Arquivo qel.INI não encontrado ", forms::vbInformation);
        vb::End();
    }
    return QelIni::leLinhas();
}

qint16 integer(const QString &text)
{
    return vb::CInt(vb::Variant(text));
}

void pastEnd()
{
    throw vb::Error(62, QStringLiteral("Entrada após o final do arquivo"));
}

} // namespace qelini
