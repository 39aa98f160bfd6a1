#include "main/customers/FrmCadFornecedor.h"

FrmCadFornecedor::FrmCadFornecedor()
    : CadastroPendente(QStringLiteral("Cadastro de Fornecedor"), false, QString(), QString(),
                       QStringLiteral("Select * from  Fornecedor Where idFornecedor = "))
{
}
