#include "main/registries/FrmTipoConta.h"

FrmTipoConta::FrmTipoConta()
    : CadastroPendente(QStringLiteral("Tipo de Contas a Pagar"), true, QString(), QString(),
                       QStringLiteral("Select * from  ContaTipo Where idContaTipo = "))
{
}
