/*
 * Edits one preparation kind: the constructor gives the base form its table, key clause and
 * captions, createControls builds the code and name boxes, and aposCarregar then decides whether
 * the loaded record may be deleted.
 */
#include "main/comanda/FrmTipoPreparo.h"

#include <QGridLayout>

FrmTipoPreparo::FrmTipoPreparo(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("TipoPreparo"), QString(), QStringLiteral(" Where  idTipo = "),
                           QStringLiteral("Novo Tipo de Preparo"), QStringLiteral("Edita Tipo de Preparo ")},
                          parent)
{
}

void FrmTipoPreparo::createControls()
{
    setCaption(QStringLiteral("Tipo de Preparo"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Lb1.create(1, QStringLiteral("Código")), caixa(TbCodigo, "A(FL1001idTipo)", 11, Qt::AlignCenter));
    campo(grade, lbProduto.create(QStringLiteral("Tipo de Preparo / Venda")),
          caixa(TBNome, "A(CH0000Preparo)C(CH012)D(00O Preparo) "));
    criaBotoes(grade);
    // The name is not trimmed on leaving; the save trims it anyway.
    ligaCodigo(TbCodigo);
    ordemTab({TbCodigo, TBNome, cmdSalvar, cmdExcluir, cmdSair});
}

void FrmTipoPreparo::aposCarregar()
{
    // The sales screen's own kinds stay.
    const QString codigo = TbCodigo->Text().trimmed();
    // The codes are compared as text, hence the trim above: " 2 " becomes "2" and disables the
    // delete button, while "4" leaves it as the base form set it.
    if (codigo == "1" || codigo == "2" || codigo == "3")
        cmdExcluir->setControlEnabled(false);
}
