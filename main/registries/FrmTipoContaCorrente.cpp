/*
 * Edits the code and description of one TipoContaCorrente row. The base gets the key column
 * idTipoConta by itself, with the where text left empty, and createControls puts the two boxes in
 * a frame above the buttons.
 */
#include "main/registries/FrmTipoContaCorrente.h"

#include <QGridLayout>

FrmTipoContaCorrente::FrmTipoContaCorrente(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("TipoContaCorrente"), QStringLiteral("idTipoConta"), QString(),
                           QStringLiteral("Novo Tipo de Conta Corrente"),
                           QStringLiteral("Edita Tipo de Conta Corrente")},
                          parent)
{
}

void FrmTipoContaCorrente::createControls()
{
    setCaption(QStringLiteral("Cadastro de Tipo de Conta"));
    setTag(QStringLiteral("W6615H3390"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    // The frame must exist before it is placed and given its own layout; the boxes go into dados,
    // the buttons into the outer grade.
    SSFrame1.create();
    grade->addWidget(SSFrame1, 0, 0, 1, 2);
    auto *dados = new QGridLayout(SSFrame1);
    campo(dados, Label1.create(QStringLiteral("Código")),
          TbCodigo.createTagged(QStringLiteral("A(IN1004idTipoConta)C(I+0040000)")));
    campo(dados, Label2.create(QStringLiteral("Descrição")),
          TbNome.createTagged(QStringLiteral("A(CH0000Descricao) C(CH040) D(00O Tipo de Conta)")));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ligaNome(TbNome);
    ordemTab({TbCodigo, TbNome, cmdSalvar, cmdExcluir, cmdSair});
}
