#include "main/customers/FrmCadDependente.h"

FrmCadDependente::FrmCadDependente()
    : CadastroPendente(QStringLiteral("Cadastro de Dependentes"), true, QString(), QString(),
                       QStringLiteral("Select * from  Dependente Where IDDependente = "))
{
}
