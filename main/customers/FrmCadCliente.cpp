/*
 * Adds to the shared customer form what the full registry has beyond it: the state box, the status
 * and sex options and the delivery fee. The base class calls for these parts through virtual
 * methods.
 */
#include "main/customers/FrmCadCliente.h"

#include <QGridLayout>
#include <QHBoxLayout>

FrmCadCliente::FrmCadCliente(QWidget *parent) : CadastroCliente(parent) {}

QWidget *FrmCadCliente::criaEstado()
{
    return caixa(Text2, "A(CH0000Estado)C(CH002)B(Cliente)");
}

void FrmCadCliente::criaExtras(QGridLayout *grade)
{
    // Read once, before anything is added: the first widget makes rowCount grow, and the later
    // ones would land a row lower.
    const int linha = grade->rowCount();
    fraStatus.create(QStringLiteral("Status"));
    auto *status = new QHBoxLayout(fraStatus);
    status->addWidget(optAtivo.createTagged(QStringLiteral("A( SAtivo)B(Cliente)"), QStringLiteral("Ativo")));
    status->addWidget(optInativo.createTagged(QStringLiteral("A( NAtivo)B(Cliente)"), QStringLiteral("Inativo")));
    optAtivo->setValue(true);
    grade->addWidget(fraStatus, linha, 0, 1, 2);
    fraSexo.create(QStringLiteral("Sexo"));
    auto *sexo = new QHBoxLayout(fraSexo);
    sexo->addWidget(OptSexo.createTagged(QStringLiteral("A( MSexo)B(Cliente)"), QStringLiteral("Masc.")));
    sexo->addWidget(OptSexoF.createTagged(QStringLiteral("A( FSexo)B(Cliente)"), QStringLiteral("Fem.")));
    OptSexo->setValue(true);
    grade->addWidget(fraSexo, linha, 2, 1, 2);
    grade->addWidget(lblTaxaEntrega.create(QStringLiteral("Taxa Entregue")), linha, 4);
    grade->addWidget(caixa(txtTaxaEntrega, "A(FL0000TaxaEntrega)C(NU015#,###,###,##0.00)B(Cliente)", 0, Qt::AlignRight),
                     linha, 5);
}

void FrmCadCliente::preencheNovo()
{
    CadastroCliente::preencheNovo();
    // Follows the base method, so this number is the one that stays.
    txtCelular->setText(Celular);
}

void FrmCadCliente::Form_Unload(int &Cancel)
{
    CadastroCliente::Form_Unload(Cancel);
    // Emptied so that the number does not reach the next new customer.
    Celular.clear();
}
