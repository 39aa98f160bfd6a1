/*
 * Keeps the registry of checkout terminals and, with every successful save, queues the whole of
 * ProdutoEstoque again for the terminal saved. The boxes reach table Checkout through their tags,
 * while the server's name lives in clidono and is read and written by separate statements here. A
 * save checks the fields, then writes the row and rebuilds the queue in one transaction on
 * gConexao, and at last opens the update screen, from which the queued items are sent. Nothing in
 * these methods connects to a terminal.
 */
#include "main/checkout/FrmCadCheckout.h"

#include "common/Globals.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/checkout/FrmCheckoutAtualiza.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QGridLayout>

FrmCadCheckout::FrmCadCheckout(QWidget *parent)
    : FormCadastroSimples({QStringLiteral("Checkout"), QString(), QStringLiteral(" Where  idCaixa = "),
                           QStringLiteral("Novo Checkout"), QStringLiteral("Edita Checkout ")},
                          parent)
{
}

void FrmCadCheckout::createControls()
{
    setCaption(QStringLiteral("Cadastro Frente de Caixa - Checkout - Caminho dos Terminais"));
    setTag(QStringLiteral("W6900H5325"));
    setKeyPreview(true);
    auto *grade = new QGridLayout(this);
    campo(grade, Label1.create(QStringLiteral("Caixa")),
          caixa(TbCodigo, "A(FL1001idCaixa)B(Checkout)D(00O Número do Caixa)", 11, Qt::AlignCenter));
    campo(grade, Label2.create(QStringLiteral("Nome do Computador ou IP")),
          caixa(TBNome, "A(CH0000CaminhoBanco)B(Checkout)C(CH030)D(00A Pasta)"));
    Label2->setToolTipText(QStringLiteral("Exemplo:   192.168.1.1  ou PDV1"));
    campo(grade, Label3.create(QStringLiteral("Local Instalado o Banco de dados no Checkout")),
          caixa(Text1, "A(CH0000Caminho)B(Checkout)C(CH030)D(00O Caminho do Banco de Dados)"));
    Text1->setText(QStringLiteral("C:\\QEL\\DADOS"));
    Text1->setToolTipText(QStringLiteral("Exemplo: C:\\QEL\\DADOS"));
    // This tag has only the D part, with no column or table, unlike the three boxes above:
    // aposCarregar fills the box and AtualizaCheckout stores it.
    campo(grade, Label4.create(QStringLiteral("Nome Servidor Principal")),
          caixa(txtServidor, "D(00O Nome do Servidor)"));
    Label4->setToolTipText(QStringLiteral("Exemplo:   192.168.1.1  ou PDV1"));
    txtServidor->setText(QStringLiteral("SERVIDOR"));
    txtServidor->setToolTipText(QStringLiteral("Exemplo: C:\\QEL\\DADOS"));
    campo(grade, nullptr, Trm.create());
    Trm->setMin(0);
    Trm->setMax(100);
    campo(grade, nullptr, cmdAtualizaprodutos.create(QStringLiteral("Atualizar Produtos")));
    cmdAtualizaprodutos->setBackColor(0x0000FF);
    cmdAtualizaprodutos->setToolTipText(QStringLiteral("Atualizar os Produtos do Checkout"));
    criaBotoes(grade);
    ligaCodigo(TbCodigo);
    ordemTab({TbCodigo, TBNome, Text1, txtServidor, cmdSalvar, cmdAtualizaprodutos, cmdExcluir, cmdSair});
    // This registry's save and delete are its own.
    cmdSalvar->onClick(this, &FrmCadCheckout::cmdSalvar_Click);
    cmdExcluir->onClick(this, &FrmCadCheckout::cmdExcluir_Click);
    cmdAtualizaprodutos->onClick(this, &FrmCadCheckout::cmdAtualizaprodutos_Click);
}

// With no row in clidono the box keeps the SERVIDOR text set by createControls.
void FrmCadCheckout::aposCarregar()
{
    const data::Recordset rs(gConexao, QStringLiteral("Select NomeServidor from clidono"));
    if (!rs.EOF_())
        txtServidor->setText(rs.value("NomeServidor").text());
}

// Two tests are needed: the digit loop refuses signs, points and letters ("12a"), and the
// conversion refuses what does not fit an int, such as 3000000000, which is all digits.
bool FrmCadCheckout::caixaValida()
{
    const QString texto = TbCodigo->Text().trimmed();
    bool ok = !texto.isEmpty();
    for (const QChar c : texto)
        ok = ok && c.isDigit();
    // Converts only when the loop passed, because toInt overwrites ok: "-5" fails the loop but
    // converts well, and would come out as valid.
    if (ok)
        texto.toInt(&ok);
    if (!ok) {
        // mid(2) drops the two characters that lead the tag's D part, so "00O Número do Caixa" is
        // shown from "O Número" on.
        forms::MsgBox(LmMisc::LeTag(QStringLiteral("D"), TbCodigo).mid(2) + QStringLiteral(" é um numero invalido!!!"),
                      forms::vbExclamation);
        if (TbCodigo->Enabled())
            TbCodigo->SetFocus();
    }
    return ok;
}

void FrmCadCheckout::AtualizaCheckout()
{
    // Passing through int leaves plain digits to join into the SQL below ("007" becomes "7"). Text
    // that does not convert would give 0, so caixaValida has to run first.
    const QString caixa = QString::number(TbCodigo->Text().trimmed().toInt());
    // There is no Where: the name is one for the whole installation, so saving any terminal
    // changes it for all of them.
    gConexao.Execute(QStringLiteral(" Update Clidono Set NomeServidor = ?"), {txtServidor->Text()});
    Trm->setValue(0);
    // Emptied before the refill, so that a second save does not queue the same items twice; other
    // registers' rows stay.
    gConexao.Execute(" Delete from ProdutoEstoqueCheck Where IDCAIXA = " + caixa);
    // Counted beforehand only to scale the bar. A total of 0 skips the bar's step below and so
    // avoids a division by zero.
    qint32 total = 0;
    {
        const data::Recordset rs(gConexao, QStringLiteral(" Select count(*) Total From ProdutoEstoque "));
        if (!rs.EOF_())
            total = qint32(rs.value("Total").toLong());
    }
    data::Recordset rs(gConexao, QStringLiteral(" Select IDITEMPRODUTO From ProdutoEstoque "));
    qint32 k = 0;
    for (; !rs.EOF_(); rs.MoveNext()) {
        // The update screen takes the mere presence of a row for this register as pending work; it
        // does not look at the row's flag.
        gConexao.Execute("Insert Into ProdutoEstoqueCheck (    IDITEMPRODUTO  ,   IDCAIXA      ,   CHECKOUTATUALIZADO ) "
                         " Values ( " +
                         QString::number(rs.value(0).toLong()) + "," + caixa + ",'S')");
        // k is the number of items done before this one: with 200 items the bar starts at 0 and
        // ends at 99 (99.5 cut to an int).
        if (total > 0)
            Trm->setValue(int(100.0f / float(total) * float(k)));
        ++k;
    }
}

void FrmCadCheckout::cmdSalvar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    QString tipo = Tipo();
    // The two checks answer in opposite senses: true from ConsisteCampos stops the save, false
    // from caixaValida does. The number is checked only when the first check found nothing.
    if (LmMisc::ConsisteCampos(this, tipo) || !caixaValida()) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    const bool novo = Tipo().startsWith('N');
    if (!novo && forms::MsgBox(QStringLiteral("Você deseja realmente fazer esta ALTERAÇÃO"),
                               forms::vbQuestion + forms::vbYesNo, Caption()) != forms::vbYes) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    // The row, the server's name and the queue go in together: a failed
    // queueing keeps the old queue and saves nothing.
    bool gravou = false;
    {
        data::TransactionGuard guarda(gConexao);
        gConexao.BeginTrans();
        QString operacao = novo ? QStringLiteral("Inclui") : QStringLiteral("Altera");
        if (LmDAO::InsereAutoSQL(this, mTabela, operacao, QStringLiteral("S")).Gravou) {
            try {
                AtualizaCheckout();
                gConexao.CommitTrans();
                gravou = true;
            } catch (const std::exception &e) {
                guarda.release();
                LmError::MostraErro(e, QStringLiteral("Função AtualizaCheckout  - FrmCadCheckout"));
            }
        }
    }
    // Reached with false both when the row was not written and when the queueing failed; the form
    // stays open with what was typed.
    if (!gravou) {
        forms::Screen::setMousePointer(forms::vbDefault);
        return;
    }
    if (novo) {
        voltaAbertura();
        Trm->setValue(0);
        forms::MsgBox(QStringLiteral("Novo checkout criado com sucesso"), forms::vbInformation);
        // Still begins with N, so the next save from this form is again an inclusion; an edit
        // closes the form instead.
        setTipo(QStringLiteral("NS"));
        forms::Screen::setMousePointer(forms::vbDefault);
        forms::Default<FrmCheckoutAtualiza>().Show();
    } else {
        setTipo(QStringLiteral("ES"));
        forms::Screen::setMousePointer(forms::vbDefault);
        forms::Default<FrmCheckoutAtualiza>().Show();
        Unload();
    }
}

void FrmCadCheckout::cmdExcluir_Click()
{
    try {
        forms::Screen::setMousePointer(forms::vbHourglass);
        QString operacao = QStringLiteral("Exclui");
        // The delete stands after the && and runs only on a Yes. A No, or a count of zero, leaves
        // the form open.
        if (forms::MsgBox(QStringLiteral("Você tem certeza que deseja fazer esta EXCLUSÃO?"),
                          forms::vbQuestion + forms::vbYesNo, Caption()) == forms::vbYes &&
            LmDAO::AutoSql(this, mTabela, operacao) > 0) {
            setTipo(QStringLiteral("ES"));
            forms::Screen::setMousePointer(forms::vbDefault);
            Unload();
            return;
        }
        forms::Screen::setMousePointer(forms::vbDefault);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(CarregaDados)");
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}

// Opens the update screen without saving: the screen lists what the database holds, not what is
// typed here.
void FrmCadCheckout::cmdAtualizaprodutos_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    forms::Default<FrmCheckoutAtualiza>().Show();
    forms::Screen::setMousePointer(forms::vbDefault);
}
