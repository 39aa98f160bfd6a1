/*
 * Builds the entry form for one ParametroCaixa row on top of FormCadastroSimples, which receives
 * the table, the key condition and the captions from the constructor. createControls ties each box
 * to its column through the tag text and then hands the code and name boxes to the base class.
 */
#include "main/cash/FrmParametroCaixa.h"

#include <QGridLayout>

// The key condition stops at the equals sign, so it is only complete once a register number is
// added behind it.
FrmParametroCaixa::FrmParametroCaixa(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("ParametroCaixa"), QString(), QStringLiteral(" Where  idCaixa = "),
                           QStringLiteral("Nova Categoria de Vendas"), QStringLiteral("Edita Categoria de Vendas")},
                          parent)
{
    setMDIChild(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FrmParametroCaixa::createControls()
{
    setCaption(QStringLiteral("Parametros por Caixa"));
    setTag(QStringLiteral("W10305H4905"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Lb1.create(1, QStringLiteral("Caixa")), TbCodigo.createTagged(QStringLiteral("A(FL1001idCaixa)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    campo(grade, lblDescricao.create(QStringLiteral("Descrição Parâmetro")),
          TBNome.createTagged(QStringLiteral("A(CH0000NomePar)C(CH080)D(00A Descrição do Parâmetro)")));
    campo(grade, Label1.create(QStringLiteral("Valor do Parâmetro")),
          Text1.createTagged(QStringLiteral("A(CH0000Cofiguracao)C(CH020)")));
    campo(grade, Label2.create(QStringLiteral("Ativo")), Text2.createTagged(QStringLiteral("A(CH0000Ativo)C(CH001)D(00Ativo)")));
    // Has to come before the lines below, which use cmdExcluir, cmdSalvar and cmdSair.
    criaBotoes(grade);
    // Parameters are not deleted from here.
    cmdExcluir->setControlVisible(false);
    ligaCodigo(TbCodigo);
    ligaNome(TBNome);
    // Last, because the controls it lists must exist by then.
    ordemTab({TbCodigo, TBNome, Text1, Text2, cmdSalvar, cmdSair});
}
