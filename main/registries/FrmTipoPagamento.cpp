/*
 * Edits a payment type: description, active or not, code, and whether it leaves the sale open.
 * createControls binds the controls to their columns by Tag, and aposCarregar then locks the
 * delete button for one code.
 */
#include "main/registries/FrmTipoPagamento.h"

#include <QGridLayout>

FrmTipoPagamento::FrmTipoPagamento(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("TipoPagamento"), QString(), QStringLiteral(" Where  TipoPagamento = "),
                           QStringLiteral("Novo Tipo de Pagamento"), QStringLiteral("Edita Tipo de Pagamento")},
                          parent)
{
}

void FrmTipoPagamento::createControls()
{
    setCaption(QStringLiteral("Tipo de Pagamento"));
    setTag(QStringLiteral("W6285H3885"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label2.create(QStringLiteral("Descrição do Tipo de Pagamento")),
          TBNome.createTagged(QStringLiteral("A(CH0000Descricao)C(CH020)D(00A Descrição do Tipo de Pagamento) ")));
    simNao(grade, FraAtivo, QStringLiteral("Ativo"), optAtivo, QStringLiteral("Ativo"), 0);
    campo(grade, Label1.create(QStringLiteral("Código")),
          TbCodigo.createTagged(QStringLiteral("A(FL1001TipoPagamento)")));
    TbCodigo->setAlignment(Qt::AlignCenter);
    TbCodigo->setMaxLength(11);
    // No label is passed, because the check box carries its own text.
    campo(grade, nullptr,
          chkBalanca.createTagged(QStringLiteral("A(NaoFechaVenda)"),
                                  QStringLiteral("Não Fechar a Venda quando usar esta forma de Pagamento")));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ligaNome(TBNome);
    ordemTab({TBNome, optAtivo[0], optAtivo[1], TbCodigo, cmdSalvar, cmdSair, cmdExcluir, chkBalanca});
}

// Compares the whole trimmed text, so 10 loses the delete button while 100 keeps it. An empty
// code, as on a new type, leaves the button as it is.
void FrmTipoPagamento::aposCarregar()
{
    if (TbCodigo->Text().trimmed() == "10")
        cmdExcluir->setControlEnabled(false);
}
