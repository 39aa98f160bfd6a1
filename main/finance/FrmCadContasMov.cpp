/*
 * Edits one bank or cash account through the base form's load and save, which work from the tags
 * given to the boxes in createControls. At each opening antesDoModo fills the account type, bank
 * and branch lists with every row. After a load, aposCarregar works out the bank from the loaded
 * branch, because the account's tags hold no bank column. When the user picks a bank,
 * CbBanco_Click narrows the branch list, and m_carregando keeps that from happening while the load
 * itself picks it.
 */
#include "main/finance/FrmCadContasMov.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Variant.h"

#include <QGridLayout>

FrmCadContasMov::FrmCadContasMov(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("ContaMovimento"), QStringLiteral("idContaMov"), QString(),
                           QStringLiteral("Novo Cadastro Conta Movimento"),
                           QStringLiteral("Edita Cadastro Conta Movimento")},
                          parent)
{
}

void FrmCadContasMov::createControls()
{
    setCaption(QStringLiteral("Cadastro Conta Movimento"));
    setTag(QStringLiteral("W6600H4785"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    SSFrame1.create();
    grade->addWidget(SSFrame1, 0, 0, 1, 2);
    auto *dados = new QGridLayout(SSFrame1);
    // Design order: the required fields are checked in this order.
    campo(dados, Label1.create(QStringLiteral("Código Interno")),
          caixa(TbCodigo, "A(IN1000idContaMov)C(I+0040000)", 0, Qt::AlignHCenter));
    campo(dados, Label5.create(QStringLiteral("Tipo da Conta")),
          CbTpConta.createTagged(QStringLiteral("A(IN00I000idTipoConta)  D(0I0O Tipo de Conta)"),
                                 forms::ComboBox::DropdownList));
    // The bank's tag has only the required part and names no column, so it serves to choose a
    // branch and is not written to the account.
    campo(dados, Label4.create(QStringLiteral("Banco")),
          CbBanco.createTagged(QStringLiteral("D(00O Banco)"), forms::ComboBox::DropdownList));
    campo(dados, Label2.create(QStringLiteral("Descrição")),
          TbConta.createTagged(QStringLiteral("A(CH0000CtaNome) C(CH040) D(00A Conta)")));
    campo(dados, Label3.create(QStringLiteral("Número da Conta")),
          Text1.createTagged(QStringLiteral("A(CH0012NumContaCor) C(CH012) D(00Número da Conta)")));
    campo(
        dados, Label6.create(QStringLiteral("Agencia")),
        CbAgencia.createTagged(QStringLiteral("A(IN00I000idAgencia)  D(0I0A Agencia)"), forms::ComboBox::DropdownList));
    campo(dados, nullptr, CkAtiva.createTagged(QStringLiteral("A(Ativa)"), QStringLiteral("Conta Ativa")));
    // Ticked at creation, so a new account starts as active.
    CkAtiva->setValue(1);
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    CbBanco->onClick(this, &FrmCadContasMov::CbBanco_Click);
    ordemTab({TbCodigo, CbTpConta, CbBanco, TbConta, Text1, CbAgencia, CkAtiva, cmdSalvar, cmdExcluir, cmdSair});
}

void FrmCadContasMov::antesDoModo()
{
    PreencheCbs();
}

void FrmCadContasMov::PreencheCbs()
{
    // One try covers the three lists: if the first query fails, the later lists stay unfilled and
    // the message is shown once.
    try {
        LmMisc::InsereDadosCb(CbBanco, QStringLiteral("SELECT Nome, idBanco FROM Banco "), QStringLiteral("N"),
                              QStringLiteral("-1"));
        LmMisc::InsereDadosCb(CbTpConta, QStringLiteral("SELECT Descricao, idTipoConta FROM TipoContaCorrente"),
                              QStringLiteral("N"), QStringLiteral("-1"));
        LmMisc::InsereDadosCb(CbAgencia, QStringLiteral("SELECT AgeNome, idAgencia  FROM Agencia  "),
                              QStringLiteral("N"), QStringLiteral("-1"));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmCadContasMov(PreencheCbs)"));
    }
}

void FrmCadContasMov::aposCarregar()
{
    // An account loaded without a branch gives nothing to find the bank by.
    if (CbAgencia->ListIndex() < 0)
        return;
    // Lowers m_carregando on every way out, an exception included. A flag left up would make
    // CbBanco_Click ignore the user's later choices.
    struct Carregando {
        bool &flag;
        ~Carregando() { flag = false; }
    } fim{m_carregando};
    const data::Recordset rs(
        gConexao,
        "         Select A.idBanco From Banco A, Agencia B   Where A.idBanco   = B.idBanco "
        "    And B.idAgencia =" +
            LmFMT::ConverteSQL(vb::Variant(qint64(CbAgencia->ItemData(CbAgencia->ListIndex()))), QStringLiteral("FL")));
    // A branch whose bank is gone leaves the bank unchosen.
    if (rs.EOF_())
        return;
    const qint32 banco = qint32(rs("IDBANCO").toLong());
    for (int i = 0; i < CbBanco->ListCount(); ++i) {
        if (CbBanco->ItemData(i) == banco) {
            // Raised before the choice, since the click it causes would refill the branch list and
            // lose the loaded branch.
            m_carregando = true;
            CbBanco->setListIndex(i);
            break;
        }
    }
}

void FrmCadContasMov::CbBanco_Click()
{
    // An index of -1 means no bank is chosen, and ItemData has no entry to read.
    if (m_carregando || CbBanco->ListIndex() < 0)
        return;
    LmMisc::InsereDadosCb(CbAgencia,
                          "Select AgeNome, idAgencia  From Agencia  Where idBanco = " +
                              QString::number(CbBanco->ItemData(CbBanco->ListIndex())),
                          QStringLiteral("N"), QStringLiteral("-1"));
}
