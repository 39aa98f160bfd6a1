/*
 * Builds a form for product locations with a code and a description, over the table LocalProduto.
 * The boxes are created and tagged first, then linked with ligaCodigo and ligaNome, and the tab
 * order closes the setup.
 */
#include "main/registries/FrmLocal.h"

#include <QGridLayout>

FrmLocal::FrmLocal(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("LocalProduto"), QString(), QStringLiteral(" Where  idLocal = "),
                           QStringLiteral("Novo Localização"), QStringLiteral("Edita Localização ")},
                          parent)
{
}

void FrmLocal::createControls()
{
    setCaption(QStringLiteral("Cadastro de Localização do Produto"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    // idLocal appears here and in the constructor's filter; the two have to agree.
    campo(grade, Label1.create(QStringLiteral("Código")), TbCodigo.createTagged(QStringLiteral("A(FL1001idLocal)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    campo(grade, Label2.create(QStringLiteral("Localização da Mercadoria")),
          TBNome.createTagged(QStringLiteral("A(CH0000Localizacao)C(CH020)D(00A Localização da do Produto)")));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ligaNome(TBNome);
    ordemTab({TBNome, cmdSalvar, cmdExcluir, cmdSair, TbCodigo});
}
