#include "main/stock/FrmMovimentaEstoque.h"

FrmMovimentaEstoque::FrmMovimentaEstoque()
    : CadastroPendente(QStringLiteral("Movimentação de Produtos de Saída"), false, QString(), QString(),
                       QStringLiteral("Select * from  EstoqueMov Where  idMovimento = "))
{
}
