/*
 * Edits one PlanoConta row by its name and code. The constructor hands the base the table, the
 * where text on idConta and the two titles; createControls then makes the boxes, whose Tags name
 * the columns Conta and idConta.
 */
#include "main/registries/FrmPlanoConta.h"

#include <QGridLayout>

FrmPlanoConta::FrmPlanoConta(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("PlanoConta"), QString(), QStringLiteral(" Where  idConta = "),
                           QStringLiteral("Novo Plano de Conta"), QStringLiteral("Edita Plano de Conta ")},
                          parent)
{
}

void FrmPlanoConta::createControls()
{
    setCaption(QStringLiteral("Cadastro de Plano de Contas"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, lbProduto.create(QStringLiteral("Plano de Conta")),
          TBNome.createTagged(QStringLiteral("A(CH0000Conta)C(CH040)D(00O Plano de Conta)")));
    campo(grade, Lb1.create(QStringLiteral("Código")), TbCodigo.createTagged(QStringLiteral("A(FL1001idConta)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    criaBotoes(grade);
    // Needs TbCodigo already made; the tab order below takes it right after the name, ahead of the
    // buttons.
    ligaCodigo(TbCodigo);
    ordemTab({TBNome, TbCodigo, cmdSalvar, cmdExcluir, cmdSair});
}
