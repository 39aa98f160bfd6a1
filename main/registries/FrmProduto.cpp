/*
 * Edits the code and name of one Produto row. The constructor gives the base the table, the where
 * text on idProduto and the titles, and createControls ties each box to its column by Tag before
 * wiring it.
 */
#include "main/registries/FrmProduto.h"

#include <QGridLayout>

FrmProduto::FrmProduto(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("Produto"), QString(), QStringLiteral(" Where  idProduto = "),
                           QStringLiteral("Novo Produto"), QStringLiteral("Edita Produto")},
                          parent)
{
}

void FrmProduto::createControls()
{
    setCaption(QStringLiteral("Cadastro de Produtos"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Código")), TbCodigo.createTagged(QStringLiteral("A(FL1001idProduto)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    campo(grade, Label2.create(QStringLiteral("Produto")),
          TBNome.createTagged(QStringLiteral("A(CH0000Descricao)C(CH020)D(00O Produto) ")));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ligaNome(TBNome);
    // The code is last in the tab order, after the buttons, though it is laid out first.
    ordemTab({TBNome, cmdSalvar, cmdExcluir, cmdSair, TbCodigo});
}
