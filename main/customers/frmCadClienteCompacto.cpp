/*
 * Fills the state field of the shared customer form with a drop-down list.
 */
#include "main/customers/frmCadClienteCompacto.h"

frmCadClienteCompacto::frmCadClienteCompacto(QWidget *parent) : CadastroCliente(parent) {}

QWidget *frmCadClienteCompacto::criaEstado()
{
    return cboEstado.createTagged(QStringLiteral("A(CH00L002Estado)C(CH002)B(Cliente)"), forms::ComboBox::DropdownList);
}
