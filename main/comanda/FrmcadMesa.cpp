/*
 * Sets up the maintenance form for table Mesa: the constructor hands the shared base the table,
 * its key filter and both window titles, and createControls builds the boxes that caixaCodigo and
 * caixaNome give back to that base.
 */
#include "main/comanda/FrmcadMesa.h"

#include <QGridLayout>

// The filter stops after the equals sign, so a key value must follow it.
FrmcadMesa::FrmcadMesa(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("Mesa"), QString(), QStringLiteral(" Where  idMesa = "),
                           QStringLiteral("Novo - Cadastro de Localização da Mesa - Ponto de Venda"),
                           QStringLiteral("Edita Cadastro de Localização da Mesa - Ponto de Venda")},
                          parent)
{
}

void FrmcadMesa::createControls()
{
    setCaption(QStringLiteral("Cadastro de Mesa"));
    setTag(QStringLiteral("W6195H2880"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Lb1.create(1, QStringLiteral("Código")), caixa(TbCodigo, "A(FL1001idMesa)", 11, Qt::AlignCenter));
    campo(grade, lbProduto.create(QStringLiteral("Localização da Mesa")),
          caixa(TBNome, "A(CH0000Localizacao)C(CH020)D(00A Localização da Mesa/Balcão) "));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ligaNome(TBNome);
    ordemTab({TbCodigo, TBNome, cmdSalvar, cmdExcluir, cmdSair});
}
