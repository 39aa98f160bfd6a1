#include "main/products/FrmCadProdRes.h"

FrmCadProdRes::FrmCadProdRes()
    : CadastroPendente(QStringLiteral("Cadastro Detalhe do Produto"), false, QString(), QString(),
                       QStringLiteral("Select A.* from ProdutoEstoque A, Produto B, ProdutoGrupo C Where A.idProduto = "
                                      "B.idProduto And A.idProdGrupo = C.idProdGrupo and A.idItemProduto = "))
{
}
