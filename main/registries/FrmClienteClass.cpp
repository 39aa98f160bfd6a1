/*
 * Builds the form for customer classifications: a code, a description and the shared buttons. The
 * constructor gives FormCadastroSimples the table CliClass and a filter on idClass, and
 * createControls creates the boxes before handing them to ligaCodigo and ligaNome.
 */
#include "main/registries/FrmClienteClass.h"

#include <QGridLayout>

FrmClienteClass::FrmClienteClass(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("CliClass"), QString(), QStringLiteral(" Where  idClass = "),
                           QStringLiteral("Novo Classificação Cliente"), QStringLiteral("Edita Classificação ")},
                          parent)
{
}

void FrmClienteClass::createControls()
{
    setCaption(QStringLiteral("Cadastro de Classificacao de Clientes"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Código")), TbCodigo.createTagged(QStringLiteral("A(FL1001idClass)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    campo(grade, Label2.create(QStringLiteral("Classificação")),
          TBNome.createTagged(QStringLiteral("A(CH0000Classificacao)C(CH020)D(00A Classificação)")));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ligaNome(TBNome);
    // The code box is shown first but reached last, so typing starts at the description.
    ordemTab({TBNome, cmdSalvar, cmdExcluir, cmdSair, TbCodigo});
}
