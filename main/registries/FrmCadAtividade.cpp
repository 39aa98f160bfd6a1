/*
 * Builds the window for one activity: code, description and sequence number, saved to the table
 * AtividadePed. The constructor describes the table to FormCadastroSimples, and createControls()
 * does the rest, binding the boxes to columns through their Tags.
 */
#include "main/registries/FrmCadAtividade.h"

#include <QGridLayout>

// Here the key name is empty and a Where text is given instead; it stops after the equals sign,
// where the code belongs.
FrmCadAtividade::FrmCadAtividade(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("AtividadePed"), QString(), QStringLiteral(" Where  idAtividade = "),
                           QStringLiteral("Novo Cadastro de Atividade"), QStringLiteral("Edita Cadastro de Atividade")},
                          parent)
{
}

void FrmCadAtividade::createControls()
{
    setCaption(QStringLiteral("Cadastro de Atividades - Acompanhamento Pedido"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Código")),
          TbCodigo.createTagged(QStringLiteral("A(FL1001idAtividade)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    campo(grade, Label2.create(QStringLiteral("Descrição Atividade")),
          TBNome.createTagged(QStringLiteral("A(CH0000Atividade)C(CH040)D(00A Descrição da Atividade)")));
    campo(grade, Label3.create(QStringLiteral("N°Sequencia")), Text1.createTagged(QStringLiteral("A(FL0000Seq)")));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setMaxLength(11);
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ligaNome(TBNome);
    // The code box comes last, after the buttons, so typing starts at the description.
    ordemTab({TBNome, Text1, cmdSalvar, cmdExcluir, cmdSair, TbCodigo});
}
