/*
 * Edits one row of ContaTipo by its type name and code. The constructor passes the table, the
 * where text and the titles to the base, and createControls makes the boxes that the Tags bind to
 * Tipo and idContaTipo.
 */
#include "main/registries/FrmTipoConta.h"

#include <QGridLayout>

// The table and its key put the words the other way round from the class name: ContaTipo and
// idContaTipo.
FrmTipoConta::FrmTipoConta(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("ContaTipo"), QString(), QStringLiteral(" Where  idContaTipo = "),
                           QStringLiteral("Novo Cadastro de Tipo de Contas a Pagar"),
                           QStringLiteral("Edita Cadastro de Tipo de Contas a Pagar")},
                          parent)
{
}

void FrmTipoConta::createControls()
{
    setCaption(QStringLiteral("Cadastro de Tipo de Contas a Pagar"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, lbProduto.create(QStringLiteral("Tipo")),
          TBNome.createTagged(QStringLiteral("A(CH0000Tipo)C(CH040)D(00O Tipo)")));
    campo(grade, Lb1.create(QStringLiteral("Código")), TbCodigo.createTagged(QStringLiteral("A(FL1001idContaTipo)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ordemTab({TBNome, TbCodigo, cmdSalvar, cmdExcluir, cmdSair});
}
