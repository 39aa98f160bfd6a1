#include "main/cash/FrmParametroCaixa.h"

#include <QGridLayout>

FrmParametroCaixa::FrmParametroCaixa(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("ParametroCaixa"), QStringLiteral("idCaixa"), QString(),
                           QStringLiteral("Nova Categoria de Vendas"), QStringLiteral("Edita Categoria de Vendas")},
                          parent)
{
}

void FrmParametroCaixa::createControls()
{
    setCaption(QStringLiteral("Parâmetros do Caixa"));
    setTag(QStringLiteral("W6500H3300"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    grade->addWidget(Label1.create(QStringLiteral("Caixa")), 0, 0);
    grade->addWidget(TbCaixa.createTagged(QStringLiteral("A(IN1004idCaixa)C(I+0040000)")), 0, 1);
    grade->addWidget(Label2.create(QStringLiteral("Parâmetro")), 1, 0);
    grade->addWidget(TbNomePar.createTagged(QStringLiteral("A(CH0000NomePar)C(CH080)D(00O Parâmetro)")), 1, 1);
    grade->addWidget(Label3.create(QStringLiteral("Cofiguração")), 2, 0);
    grade->addWidget(TbCofiguracao.createTagged(QStringLiteral("A(CH0000Cofiguracao)C(CH020)")), 2, 1);
    grade->addWidget(Label4.create(QStringLiteral("Ativo (S/N)")), 3, 0);
    grade->addWidget(TbAtivo.createTagged(QStringLiteral("A(CH0000Ativo)C(CH001)")), 3, 1);
    criaBotoes(grade);
}
