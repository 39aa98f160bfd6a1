#include "main/stock/FrmMovimentaEstoqueEntra.h"

FrmMovimentaEstoqueEntra::FrmMovimentaEstoqueEntra()
    : CadastroPendente(QStringLiteral("Movimentação de Produtos Entrada e Saída"), false, QString(), QString(),
                       QStringLiteral("Select * from  EstoqueMov Where  idMovimento = "))
{
}
