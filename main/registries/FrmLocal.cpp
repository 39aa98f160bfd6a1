#include "main/registries/FrmLocal.h"

FrmLocal::FrmLocal()
    : CadastroPendente(QStringLiteral("Cadastro Localização"), true, QString(), QString(),
                       QStringLiteral("Select * from  LocalProduto Where idLocal = "))
{
}
