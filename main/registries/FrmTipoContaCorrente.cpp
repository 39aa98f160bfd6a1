#include "main/registries/FrmTipoContaCorrente.h"

FrmTipoContaCorrente::FrmTipoContaCorrente()
    : CadastroPendente(QStringLiteral("Tipo de Conta Corrente"), true, QString(), QString(),
                       QStringLiteral("Select * from  TipoContaCorrente Where idTipoConta = "))
{
}
