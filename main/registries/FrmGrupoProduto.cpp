#include "main/registries/FrmGrupoProduto.h"

#include <QGridLayout>

FrmGrupoProduto::FrmGrupoProduto(QWidget *parent)
    : FormCadastroSimples(QStringLiteral("ProdutoGrupo"), QStringLiteral("idProdGrupo"),
                          QStringLiteral("Novo Grupo de Produto"), QStringLiteral("Edita Grupo de Produto"), parent)
{
}

void FrmGrupoProduto::createControls()
{
    setCaption(QStringLiteral("Grupo de Produto"));
    setTag(QStringLiteral("W6000H3600"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    grade->addWidget(Label1.create(QStringLiteral("Código")), 0, 0);
    grade->addWidget(TbCodigo.createTagged(QStringLiteral("A(IN1004idProdGrupo)C(I+0040000)")), 0, 1);
    grade->addWidget(Label2.create(QStringLiteral("Descrição")), 1, 0);
    grade->addWidget(TbDescricao.createTagged(QStringLiteral("A(CH0000Descricao)C(CH050)D(00O Descrição)")), 1, 1);
    grade->addWidget(Label3.create(QStringLiteral("Margem Venda %")), 2, 0);
    grade->addWidget(TbPorcMargemVenda.createTagged(QStringLiteral("A(FL0000PorcMargemVenda)C(N+012#,##0.00)")), 2, 1);
    grade->addWidget(Label4.create(QStringLiteral("Margem Atacado %")), 3, 0);
    grade->addWidget(TbPorcMargemAtacado.createTagged(QStringLiteral("A(FL0000PorcMargemAtacado)C(N+012#,##0.00)")), 3,
                     1);
    grade->addWidget(Label5.create(QStringLiteral("Margem Automática (S/N)")), 4, 0);
    grade->addWidget(TbPorcAuto.createTagged(QStringLiteral("A(CH0000PorcAuto)C(CH001)")), 4, 1);
    criaBotoes(grade, 5);
}
