#include "platform/Aliases.h"
#include "main/shell/QelIni.h"

#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFileInfo>

namespace qelini {

QString path()
{
    return vb::App::resolve("qel.ini");
}

QStringList lines()
{
    const QString file = path();
    if (!QFileInfo::exists(file)) {
        forms::MsgBox("Arquivo qel.INI não encontrado ", forms::vbInformation);
        vb::End();
    }
    return vb::readLines(file);
}

QString field(const QString &line, int column, int count)
{
    return line.mid(column - 1, count);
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
