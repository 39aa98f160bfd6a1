/*
 * Edits the code and description of one SubGrupo row. The constructor gives the base the table,
 * the where text on idSubGrupo and the titles; createControls makes the two boxes, then the
 * buttons, and wires both boxes to the base.
 */
#include "main/registries/FrmSubGrupoProduto.h"

#include <QGridLayout>

FrmSubGrupoProduto::FrmSubGrupoProduto(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("SubGrupo"), QString(), QStringLiteral(" Where  idSubGrupo = "),
                           QStringLiteral("Novo Sub Grupo de Produto"), QStringLiteral("Edita Sub Grupo de Produto")},
                          parent)
{
}

void FrmSubGrupoProduto::createControls()
{
    setCaption(QStringLiteral("Sub Grupo de Produtos"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Código")), TbCodigo.createTagged(QStringLiteral("A(FL1001idSubGrupo)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    campo(grade, Label2.create(QStringLiteral("Descrição do Sub Grupo de Produto")),
          TBNome.createTagged(QStringLiteral("A(CH0000Descricao)C(CH020)D(00A Descrição do Sub Grupo de Produto) ")));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ligaNome(TBNome);
    // The order starts at the description and reaches the code only after the buttons, the reverse
    // of the layout.
    ordemTab({TBNome, cmdSalvar, cmdExcluir, cmdSair, TbCodigo});
}
