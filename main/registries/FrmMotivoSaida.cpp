/*
 * Builds the form for the reasons why goods leave stock, with a code and a reason text over the
 * table MotivoSaida. Loading and saving are left to FormCadastroSimples.
 */
#include "main/registries/FrmMotivoSaida.h"

#include <QGridLayout>

// The key column is CodMotivo, without the id prefix used by similar registries; the tag of
// TbCodigo names the same column.
FrmMotivoSaida::FrmMotivoSaida(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("MotivoSaida"), QString(), QStringLiteral(" Where  CodMotivo = "),
                           QStringLiteral("Novo Motivo de Saída em Estoque"),
                           QStringLiteral("Edita Motivo de Saída em Estoque")},
                          parent)
{
}

void FrmMotivoSaida::createControls()
{
    setCaption(QStringLiteral("Cadastro Motivo de Saída em Estoque"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Código")), TbCodigo.createTagged(QStringLiteral("A(FL1001CodMotivo)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    campo(grade, Label2.create(QStringLiteral("Motivo")),
          TBNome.createTagged(QStringLiteral("A(CH0000Motivo)C(CH040)D(00O Motivo) ")));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ordemTab({TBNome, TbCodigo, cmdSalvar, cmdExcluir, cmdSair});
}
