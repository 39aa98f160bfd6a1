/*
 * Builds the product group form over the table ProdutoGrupo. Besides the code and description that
 * simple registries have, it edits two margin percentages and a check box for automatic price
 * updates. The controls are tied to their columns by tags alone; the price update itself is not
 * done here.
 */
#include "main/registries/FrmGrupoProduto.h"

#include <QGridLayout>

FrmGrupoProduto::FrmGrupoProduto(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("ProdutoGrupo"), QString(), QStringLiteral(" Where  idProdGrupo = "),
                           QStringLiteral("Novo Grupo de Produto"), QStringLiteral("Edita Grupo de Produto")},
                          parent)
{
}

void FrmGrupoProduto::createControls()
{
    setCaption(QStringLiteral("Grupo de Produtos"));
    setTag(QStringLiteral("W6195H3825"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label2.create(QStringLiteral("Descrição do Grupo de Produto")),
          TBNome.createTagged(QStringLiteral("A(CH0000Descricao)C(CH020)D(00A Descrição do Grupo de Produto) ")));
    // Both margin boxes use the format #########0.00, so 12.5 is shown with two decimals and zero
    // still shows a digit before the separator.
    campo(grade, Label3.create(QStringLiteral("% Margem Venda")),
          txtMargemVendaPorc.createTagged(
              QStringLiteral(" A(FL0000PorcMargemVenda)B(ProdutoGrupo)C(NU018#########0.00)")));
    txtMargemVendaPorc->setAlignment(Qt::AlignRight);
    // Text1 holds the wholesale margin, column PorcMargemAtacado.
    campo(grade, Label4.create(QStringLiteral("% Margem Atacado")),
          Text1.createTagged(QStringLiteral(" A(FL0000PorcMargemAtacado)B(ProdutoGrupo)C(NU018#########0.00)")));
    Text1->setAlignment(Qt::AlignRight);
    campo(grade, nullptr,
          chkatu.createTagged(QStringLiteral("A(PorcAuto)B(ProdutoGrupo)"), QStringLiteral("Atualizar Automática")));
    // Tells the user when the option takes effect: on a purchase entering stock, not on saving
    // this form.
    chkatu->setToolTipText(QStringLiteral("Quando fizer uma compra, e der entrada no estoque a atualização dos preços "
                                          "será feita automática, ajustando com o novo índice"));
    campo(grade, Label1.create(QStringLiteral("Código")),
          TbCodigo.createTagged(QStringLiteral("A(FL1001idProdGrupo)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ligaNome(TBNome);
    ordemTab({TBNome, txtMargemVendaPorc, Text1, chkatu, cmdSalvar, cmdExcluir, cmdSair, TbCodigo});
}
