#include "main/registries/FrmCadConvenio.h"

FrmCadConvenio::FrmCadConvenio()
    : CadastroPendente(QStringLiteral("Cadastro de Convênio"), true, QString(), QString(),
                       QStringLiteral("Select * from  Convenio Where IDConvenio = "))
{
}
