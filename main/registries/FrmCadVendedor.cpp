#include "main/registries/FrmCadVendedor.h"

FrmCadVendedor::FrmCadVendedor()
    : CadastroPendente(QStringLiteral("Cadastro de Vendedor"), true, QString(), QString(),
                       QStringLiteral("Select * from  Vendedor Where idVendedor = "))
{
}
