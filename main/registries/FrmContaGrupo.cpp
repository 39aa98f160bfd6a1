/*
 * Builds the form for the groups of accounts payable, with a group name and a code over the table
 * ContaGrupo. createControls creates both boxes and the buttons before linking the code box and
 * setting the tab order.
 */
#include "main/registries/FrmContaGrupo.h"

#include <QGridLayout>

FrmContaGrupo::FrmContaGrupo(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("ContaGrupo"), QString(), QStringLiteral(" Where  idContaGrupo = "),
                           QStringLiteral("Novo Cadastro de Grupo para Contas a Pagar"),
                           QStringLiteral("Edita Cadastro de Grupo para Contas a Pagar")},
                          parent)
{
}

void FrmContaGrupo::createControls()
{
    setCaption(QStringLiteral("Cadastro de Grupo para Contas a Pagar"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, lbProduto.create(QStringLiteral("Grupo")),
          TBNome.createTagged(QStringLiteral("A(CH0000Grupo)C(CH040)D(00O Grupo)")));
    // The column in this tag, idContaGrupo, has to stay the same as the one in the constructor's
    // filter.
    campo(grade, Lb1.create(QStringLiteral("Código")), TbCodigo.createTagged(QStringLiteral("A(FL1001idContaGrupo)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ordemTab({TBNome, TbCodigo, cmdSalvar, cmdExcluir, cmdSair});
}
