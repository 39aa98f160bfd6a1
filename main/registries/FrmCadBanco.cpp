/*
 * Builds the window for one bank: code, number and name, bound through their Tags to the table
 * Banco that the constructor names. The fields sit directly in the form's own grid, without a
 * frame.
 */
#include "main/registries/FrmCadBanco.h"

#include <QGridLayout>

FrmCadBanco::FrmCadBanco(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("Banco"), QStringLiteral("idBanco"), QString(),
                           QStringLiteral("Novo Cadastro de Banco"), QStringLiteral("Edita Cadastro de Banco")},
                          parent)
{
}

void FrmCadBanco::createControls()
{
    setCaption(QStringLiteral("Cadastro de Bancos"));
    setTag(QStringLiteral("W7440H3510"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Código")),
          TbCodigo.createTagged(QStringLiteral("A(IN1004idBanco)C(I+0040000)")));
    campo(grade, Label7.create(QStringLiteral("Número Banco")),
          TbNumero.createTagged(QStringLiteral("A(CH0003Numero)C(CH003000)D(00O Número do Banco)")));
    campo(grade, Label2.create(QStringLiteral("Nome do Banco")),
          TbNome.createTagged(QStringLiteral("A(CH0000Nome) C(CH060) D(00O Nome do Banco)")));
    criaBotoes(grade);
    // The code and name boxes are handed to the base only after both have been created; the header
    // returns the same two from its hooks.
    ligaCodigo(TbCodigo);
    ligaNome(TbNome);
    ordemTab({TbCodigo, TbNumero, TbNome, cmdSalvar, cmdExcluir, cmdSair});
}
