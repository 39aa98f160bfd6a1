#include "main/registries/FrmCadBanco.h"

#include <QGridLayout>

FrmCadBanco::FrmCadBanco(QWidget *parent)
    : FormCadastroSimples(QStringLiteral("Banco"), QStringLiteral("idBanco"), QStringLiteral("Novo Cadastro de Banco"),
                          QStringLiteral("Edita Cadastro de Banco"), parent)
{
}

void FrmCadBanco::createControls()
{
    setCaption(QStringLiteral("Cadastro de Bancos"));
    setTag(QStringLiteral("W7440H3510"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    grade->addWidget(Label1.create(QStringLiteral("Código")), 0, 0);
    grade->addWidget(TbCodigo.createTagged(QStringLiteral("A(IN1004idBanco)C(I+0040000)")), 0, 1);
    grade->addWidget(Label7.create(QStringLiteral("Número Banco")), 1, 0);
    grade->addWidget(TbNumero.createTagged(QStringLiteral("A(CH0003Numero)C(CH003000)D(00O Número do Banco)")), 1, 1);
    grade->addWidget(Label2.create(QStringLiteral("Nome do Banco")), 2, 0);
    grade->addWidget(TbNome.createTagged(QStringLiteral("A(CH0000Nome) C(CH060) D(00O Nome do Banco)")), 2, 1);
    criaBotoes(grade, 3);
}
