#include "main/registries/FrmClienteClass.h"

FrmClienteClass::FrmClienteClass()
    : CadastroPendente(QStringLiteral("Cadastro de Classificacao de Clientes"), true, QString(), QString(),
                       QStringLiteral("Select * from  CliClass Where idClass = "))
{
}
