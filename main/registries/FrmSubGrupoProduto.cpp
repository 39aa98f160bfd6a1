#include "main/registries/FrmSubGrupoProduto.h"

FrmSubGrupoProduto::FrmSubGrupoProduto()
    : CadastroPendente(QStringLiteral("Sub Grupo de Produto"), true, QString(), QString(),
                       QStringLiteral("Select * from  SubGrupo Where idSubGrupo = "))
{
}
