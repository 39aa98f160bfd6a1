/*
 * Describes a two-box registry to FormCadastroSimples, which does the shared work. The constructor
 * hands over the table, its key column and the captions for a new and an edited record;
 * createControls then ties each box to its column by a tag, adds the buttons and sets the tab
 * order.
 */
#include "main/products/FrmPromoDesc.h"

#include <QGridLayout>

FrmPromoDesc::FrmPromoDesc(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("PromoDesc"), QStringLiteral("idPromoDesc"), QString(),
                           QStringLiteral("Nova Descrição de Promoção"), QStringLiteral("Edita Descrição de Promoção")},
                          parent)
{
}

void FrmPromoDesc::createControls()
{
    setCaption(QStringLiteral("Cadastro de Descrição de Promoção"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    // The code has no C section: typed as it comes, shown without leading zeros.
    campo(grade, Lb1.create(1, QStringLiteral("Código")),
          caixa(TbCodigo, "A(FL1001idPromoDesc)", 11, Qt::AlignHCenter));
    campo(grade, lblDescricao.create(QStringLiteral("Descrição")),
          caixa(TBNome, "A(CH0000Descricao)C(CH040)D(00A Descrição da Promoção)"));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ligaNome(TBNome);
    ordemTab({TbCodigo, TBNome, cmdSalvar, cmdExcluir, cmdSair});
}
