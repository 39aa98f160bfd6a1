#include "main/registries/FrmPlanoConta.h"

FrmPlanoConta::FrmPlanoConta()
    : CadastroPendente(QStringLiteral("Plano de Contas"), true, QString(), QString(),
                       QStringLiteral("Select * from  PlanoConta Where idConta = "))
{
}
