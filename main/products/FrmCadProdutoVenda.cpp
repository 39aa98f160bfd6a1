#include "main/products/FrmCadProdutoVenda.h"

FrmCadProdutoVenda::FrmCadProdutoVenda()
    : CadastroPendente(QStringLiteral("Cadastro Produto para Venda"), false, QStringLiteral("Novo Produto"),
                       QStringLiteral("Edita Produto"),
                       QStringLiteral("Select A.* from ProdutoEstoque A, Produto B, ProdutoGrupo C Where A.idProduto = "
                                      "B.idProduto And A.idProdGrupo = C.idProdGrupo and A.Barra = "),
                       true)
{
}
