/*
 * Builds the payment condition form, a code and a description over the table CondPagto. Unlike
 * forms that give the base a ready filter, it passes an empty one and writes its own load query in
 * ConsultaCarga.
 */
#include "main/registries/FrmCondPagto.h"

#include "common/LmMisc.h"

#include <QGridLayout>

FrmCondPagto::FrmCondPagto(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("CondPagto"), QString(), QString(),
                           QStringLiteral("Nova Condição de Pagamento"), QStringLiteral("Edita Condição de Pagamento")},
                          parent)
{
}

void FrmCondPagto::createControls()
{
    setCaption(QStringLiteral("Cadastro de Condições de Pagamento"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Código")),
          txtCodigo.createTagged(QStringLiteral("A(FL1001idCondPagto)")));
    txtCodigo->setAlignment(Qt::AlignCenter);
    txtCodigo->setMaxLength(11);
    campo(grade, Label2.create(QStringLiteral("Descrição Condição de Pagamento")),
          txtNome.createTagged(QStringLiteral("A(CH0000Condicao)C(CH020)D(00O Nome da Condição de Pagamento)")));
    criaBotoes(grade);
    ligaCodigo(txtCodigo);
    ligaNome(txtNome);
    ordemTab({txtCodigo, txtNome, cmdSalvar, cmdExcluir, cmdSair});
}

QString FrmCondPagto::ConsultaCarga() const
{
    // The column name starts after six leading characters: A(FL1001idCondPagto) yields
    // idCondPagto. Changing the length of that prefix in the tag would break the query.
    const QString coluna = LmMisc::LeTag(QStringLiteral("A"), txtCodigo).mid(6, 30).trimmed();
    return "Select * from   " + mTabela + " Where  " + coluna + " = " + numeroChave();
}
