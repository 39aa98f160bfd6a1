#include "main/registries/FrmGrupoVendas.h"

FrmGrupoVendas::FrmGrupoVendas()
    : CadastroPendente(QStringLiteral("Categoria de Grupo de Vendas"), true, QString(), QString(),
                       QStringLiteral("Select * from  GrupoVendas Where idGrupoVenda = "))
{
}
