/*
 * Builds the form for sales categories, a code and a description over the table GrupoVendas. The
 * constructor supplies the table, the filter on idGrupoVenda and the titles, and createControls
 * makes the boxes and links them to the base.
 */
#include "main/registries/FrmGrupoVendas.h"

#include <QGridLayout>

FrmGrupoVendas::FrmGrupoVendas(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("GrupoVendas"), QString(), QStringLiteral(" Where  idGrupoVenda = "),
                           QStringLiteral("Nova Categoria de Vendas"), QStringLiteral("Edita Categoria de Vendas")},
                          parent)
{
}

void FrmGrupoVendas::createControls()
{
    setCaption(QStringLiteral("Cadastro de Categoria de Vendas"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Código")),
          TbCodigo.createTagged(QStringLiteral("A(FL1001idGrupoVenda)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    campo(grade, Label2.create(QStringLiteral("Descrição do Tipo de Categoria")),
          TBNome.createTagged(QStringLiteral("A(CH0000Descricao)C(CH020)D(00A Descrição do Comércio) ")));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ligaNome(TBNome);
    // Tab starts at the description and leaves the code, shown first, for last.
    ordemTab({TBNome, cmdSalvar, cmdExcluir, cmdSair, TbCodigo});
}
