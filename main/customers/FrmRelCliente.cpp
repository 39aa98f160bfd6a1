#include "main/customers/FrmRelCliente.h"

#include "main/customers/BuscaRegistro.h"
#include "main/lookup/Consultas.h"

FrmRelCliente::FrmRelCliente() : PendingScreen(QStringLiteral("Relatório de Clientes"), true) {}

void FrmRelCliente::createControls()
{
    PendingScreen::createControls();
    criaBusca(this, txtProcura8, cmdBusca8, txtCodigo8, txtNome8);
    cmdBusca8->onClick(this, &FrmRelCliente::cmdBusca8_Click);
}

void FrmRelCliente::cmdBusca8_Click() { procuraEm(gConsCliClass, txtCodigo8, txtNome8, txtProcura8); }
