#include "main/registries/FrmContaGrupo.h"

FrmContaGrupo::FrmContaGrupo()
    : CadastroPendente(QStringLiteral("Grupo para Contas a Pagar"), true, QString(), QString(),
                       QStringLiteral("Select * from  ContaGrupo Where idContaGrupo = "))
{
}
