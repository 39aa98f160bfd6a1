#include "main/customers/FrmCadFornecedor.h"

#include "main/customers/BuscaRegistro.h"
#include "main/lookup/Consultas.h"

FrmCadFornecedor::FrmCadFornecedor()
    : CadastroPendente(QStringLiteral("Cadastro de Fornecedor"), false, QString(), QString(),
                       QStringLiteral("Select * from  Fornecedor Where idFornecedor = "))
{
}

void FrmCadFornecedor::createControls()
{
    CadastroPendente::createControls();
    criaBusca(this, txtProcura8, cmdBusca8, txtCodigo8, txtNome8);
    cmdBusca8->onClick(this, &FrmCadFornecedor::cmdBusca8_Click);
}

void FrmCadFornecedor::cmdBusca8_Click() { procuraEm(gConsCliClass, txtCodigo8, txtNome8, txtProcura8); }
