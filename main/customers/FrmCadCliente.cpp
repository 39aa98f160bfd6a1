#include "main/customers/FrmCadCliente.h"

#include "main/customers/BuscaRegistro.h"
#include "main/lookup/Consultas.h"

FrmCadCliente::FrmCadCliente()
    : CadastroPendente(QStringLiteral("Cadastro de Clientes"), false, QString(), QString(),
                       QStringLiteral("Select * from  Cliente Where  IDCliente= "))
{
}

void FrmCadCliente::Form_Load()
{
    if (Convenio == "N")
        setLegendas(QStringLiteral("Novo Cliente"), QStringLiteral("Edita Cliente"));
    else
        setLegendas(QStringLiteral("Novo Conveniado"), QStringLiteral("Edita Conveniado"));
    CadastroPendente::Form_Load();
}

void FrmCadCliente::createControls()
{
    CadastroPendente::createControls();
    criaBusca(this, txtProcura5, cmdBusca5, txtCodigo5, txtNome5);
    cmdBusca5->onClick(this, &FrmCadCliente::cmdBusca5_Click);
    criaBusca(this, txtProcura8, cmdBusca8, txtCodigo8, txtNome8);
    cmdBusca8->onClick(this, &FrmCadCliente::cmdBusca8_Click);
}

void FrmCadCliente::cmdBusca5_Click() { procuraEm(gConsConvenio, txtCodigo5, txtNome5, txtProcura5); }

void FrmCadCliente::cmdBusca8_Click() { procuraEm(gConsCliClass, txtCodigo8, txtNome8, txtProcura8); }
