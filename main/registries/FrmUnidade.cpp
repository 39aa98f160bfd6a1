#include "main/registries/FrmUnidade.h"

FrmUnidade::FrmUnidade()
    : CadastroPendente(QStringLiteral("Unidade de Medida"), true, QString(), QString(),
                       QStringLiteral("Select * from  Unidade Where idUnidade = "))
{
}
