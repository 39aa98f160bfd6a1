/*
 * Edits the code and description of one TipoMovimento row. The constructor gives the base the
 * table, the where text and the titles; createControls makes the boxes and buttons, then wires the
 * code and sets the tab order.
 */
#include "main/registries/FrmTipoMovimento.h"

#include <QGridLayout>

// The key column is the shorter idTipoMov, so it can't be derived from the table's name.
FrmTipoMovimento::FrmTipoMovimento(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("TipoMovimento"), QString(), QStringLiteral(" Where  idTipoMov = "),
                           QStringLiteral("Novo Tipo de Movimento"), QStringLiteral("Edita Tipo de Movimento")},
                          parent)
{
}

void FrmTipoMovimento::createControls()
{
    setCaption(QStringLiteral("Cadastro Tipo de Movimento"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Código")), TbCodigo.createTagged(QStringLiteral("A(FL1001idTipoMov)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    campo(grade, Label2.create(QStringLiteral("Tipo Movimento")),
          TBNome.createTagged(QStringLiteral("A(CH0000Movimento)C(CH040)D(00O Tipo de Movimento)")));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ordemTab({TBNome, TbCodigo, cmdSalvar, cmdExcluir, cmdSair});
}
