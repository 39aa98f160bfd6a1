/*
 * Builds the registration dialog of table Consumo. The constructor hands the base class the table,
 * the key condition and the two titles, and createControls lays out the code, description and
 * value boxes and passes the first two to the base's wiring.
 */
#include "main/comanda/FrmConsumo.h"

#include <QGridLayout>

FrmConsumo::FrmConsumo(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("Consumo"), QString(), QStringLiteral(" Where  idConsumo = "),
                           QStringLiteral("Novo - Cadastro de Consumo"), QStringLiteral("Edita Cadastro de Consumo")},
                          parent)
{
}

void FrmConsumo::createControls()
{
    setCaption(QStringLiteral("Cadastro de Consumo"));
    setTag(QStringLiteral("W6195H3660"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Lb1.create(1, QStringLiteral("Código")),
          caixa(TbCodigo, "A(FL1001idConsumo)", 11, Qt::AlignCenter));
    campo(grade, lbProduto.create(QStringLiteral("Descrição Consumo")),
          caixa(TBNome, "A(CH0000Consumo)C(CH020)D(00O Consumo) "));
    campo(grade, lblVendaAtual.create(QStringLiteral("Venda Consumo")),
          caixa(txtVendaAtual, "A(FL0000ConsumoValor)C(NU015#,###,###,##0.00)", 0, Qt::AlignRight));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ligaNome(TBNome);
    // Comes last because the tab order lists boxes and buttons that must already exist.
    ordemTab({TbCodigo, TBNome, txtVendaAtual, cmdSalvar, cmdExcluir, cmdSair});
}
