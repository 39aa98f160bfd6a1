#include "main/registries/FrmCadAgencia.h"

FrmCadAgencia::FrmCadAgencia()
    : CadastroPendente(QStringLiteral("Cadastro de Agências"), true, QString(), QString(),
                       QStringLiteral("Select * from  Agencia Where idAgencia = "))
{
}
