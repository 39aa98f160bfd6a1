#include "main/customers/FrmCadCliente.h"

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
