#include "main/registries/FrmProduto.h"

FrmProduto::FrmProduto()
    : CadastroPendente(QStringLiteral("Cadastro de Produtos"), true, QString(), QString(),
                       QStringLiteral("Select * from  Produto Where idProduto = "))
{
}
