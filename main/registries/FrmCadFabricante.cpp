#include "main/registries/FrmCadFabricante.h"

FrmCadFabricante::FrmCadFabricante()
    : CadastroPendente(QStringLiteral("Cadastro de Fabricante"), true, QString(), QString(),
                       QStringLiteral("Select * from  Fabricante Where idFabricante = "))
{
}
