#include "main/registries/FrmTipoMovimento.h"

FrmTipoMovimento::FrmTipoMovimento()
    : CadastroPendente(QStringLiteral("Tipo de Movimento"), true, QString(), QString(),
                       QStringLiteral("Select * from  TipoMovimento Where idTipoMov = "))
{
}
