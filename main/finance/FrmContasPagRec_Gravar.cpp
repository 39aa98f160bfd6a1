// Saving an account: a new one with its generated instalments, or a saved one
// with the selected instalment (balance and cash posting) or a new instalment.
#include "main/finance/ContasPagRec_Comum.h"
#include "main/finance/FrmContasPagRec.h"

#include "common/Globals.h"
#include "common/GravacaoContada.h"
#include "common/Grandezas.h"
#include "common/LmDAO.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "main/finance/ParcelaCaixa.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"

using namespace contas;

namespace {

// The pointer goes back to normal however the save ends.
struct Ampulheta {
    Ampulheta() { forms::Screen::setMousePointer(forms::vbHourglass); }
    ~Ampulheta() { forms::Screen::setMousePointer(forms::vbDefault); }
};

// Where the user sees whether a save the connection cut is stored.
const QString kConfiraConta = QStringLiteral("a conta em Contas a Pagar / Receber");

// A pending transaction that a failed step left open is rolled back.
void desfazPendente()
{
    if (gConexao.inTransaction())
        LmDAO::DesfazTrans();
}

} // namespace

qint32 FrmContasPagRec::chaveEscrita(const LmDAO::RetornoInsere &r) const
{
    // The key numbered for the new instalment, or the one its box gave it.
    const qint64 numerada = r.Chave.isNull() || r.Chave.isEmpty() ? -1 : r.Chave.toLong();
    return qint32(numerada > 0 ? numerada : qint64(vb::Val(txtCodContaDet->Text())));
}

bool FrmContasPagRec::leQuantidade(int &quantidade)
{
    const QString texto = txtQTParcela->Text().trimmed();
    quantidade = 0;
    if (texto.isEmpty())
        return true;
    Decimal n;
    if (vb::parseRegionalNumber(texto, n) && n.rounded(0) == n && n < Decimal(100000) && n > Decimal(-100000)) {
        quantidade = int(n.rounded(0).units());
        return true;
    }
    forms::MsgBox(QStringLiteral("O NÚMERO DE PARCELAS é um numero invalido!!!"), forms::vbExclamation);
    foca(txtQTParcela);
    return false;
}

bool FrmContasPagRec::RecusaValores()
{
    const auto recusa = [](forms::TextBox *caixa, const QString &mensagem) {
        LmDAO::MostraRecusa(caixa, mensagem, 0, caixa->Text().size());
        return true;
    };
    for (const auto &[caixa, coluna] : caixasDeValor())
        if (const Grandezas::Dominio d = dominio(caixa, coluna); !d.le(caixa->Text()))
            return recusa(caixa, d.mensagem());
    if (txtPago->Text() != "S")
        return false;
    // Paid: the discount is at most the instalment and its interest, and
    // what they make is at most what the paid column holds, whatever was
    // typed over the paid amount. Each refused naming the box that makes it so.
    const Decimal parcela = *lido(txtValorParcela, QStringLiteral("ValorParcela"));
    const Decimal juros = *lido(txtValorJuros, QStringLiteral("ValorJuros"));
    const Decimal desconto = *lido(txtValorDesc, QStringLiteral("ValorDesc"));
    const Grandezas::Dominio descontos(LmDAO::NomeDoCampo(txtValorDesc, QStringLiteral("ValorDesc")), 2, Decimal(),
                                       parcela + juros);
    if (!descontos.contem(desconto))
        return recusa(txtValorDesc, descontos.mensagem());
    const Grandezas::Dominio jurosAte(LmDAO::NomeDoCampo(txtValorJuros, QStringLiteral("ValorJuros")), 2, Decimal(),
                                      Grandezas::totalMaximo() - parcela + desconto);
    if (!jurosAte.contem(juros))
        return recusa(txtValorJuros, jurosAte.mensagem());
    // A paid instalment states what was paid.
    if (txtValorPago->Text().trimmed().isEmpty())
        return recusa(txtValorPago, dominio(txtValorPago, QStringLiteral("ValorPago")).mensagem());
    return false;
}

bool FrmContasPagRec::RecusaPedidoCaixa()
{
    if (chkCaixa->Value() != 1)
        return false;
    // What the instalment holds paid as the screen will save it, against
    // what it has posted: a tick that would post nothing is refused before
    // anything is written.
    ParcelaCaixa::Situacao s;
    if (txtPago->Text() == "S" && txtCanceladaDet->Text() != "S")
        s.pago = lido(txtValorPago, QStringLiteral("ValorPago")).value_or(Decimal());
    if (m_modoParcela == "A" && !Tipo().startsWith('N'))
        s.lancado = ParcelaCaixa::le(qint32(vb::Val(txtCodContaDet->Text()))).lancado;
    const QString recusa = ParcelaCaixa::recusaDoPedido(s, receber());
    if (recusa.isEmpty())
        return false;
    LmDAO::MostraRecusa(chkCaixa, recusa);
    return true;
}

QString FrmContasPagRec::DescricaoCaixa() const
{
    return "Doc2 :" + txtDocumento2->Text() + " Conta : " + txtProcura1->Text() + " Data : " + txtDataPgto->Text();
}

bool FrmContasPagRec::LancaParcelas(const std::vector<qint32> &parcelas)
{
    bool postou = false;
    const QString descricao = DescricaoCaixa();
    for (const qint32 parcela : parcelas)
        if (parcela > 0)
            postou = ParcelaCaixa::acerta(parcela, receber(), chkCaixa->Value() == 1, descricao) || postou;
    return postou;
}

void FrmContasPagRec::cmdSalvar_Click()
{
    Ampulheta ampulheta;
    QString tipo = Tipo();
    if (LmMisc::ConsisteCampos(this, tipo))
        return;
    int quantidade = 0;
    if (!leQuantidade(quantidade))
        return;
    if (RecusaValores())
        return;
    if (RecusaPedidoCaixa())
        return;

    bool gravou = false;
    bool postou = false;
    const bool nova = Tipo().startsWith('N');
    // A new account's header and all its instalments are one transaction: a
    // failure leaves no account, and the screen as it was, ready to save again.
    struct Campo {
        forms::TextBox *caixa;
        QString texto;
    };
    std::vector<Campo> antes;
    for (forms::TextBox *c : {txtCodConta.get(), CodContaDet.get(), txtDataVcto.get(), txtParcela.get(),
                              txtDocumento.get(), txtQTParcela.get()})
        antes.push_back({c, c->Text()});
    // The instalments this save writes, whose cash follows them.
    std::vector<qint32> escritas;
    const QString contaDaTela = txtCodConta->Text().trimmed();
    const QString conta = receber() ? QStringLiteral("a conta a receber") : QStringLiteral("a conta a pagar");
    const QString valor = " de R$ " + txtValorTotal->Text().trimmed();
    const QString parcela = " da parcela " + txtParcela->Text().trimmed() + " da conta " + contaDaTela;
    // A lost connection is told by the save's own rows read back: a new
    // account by its header, an edit by the header the save writes first,
    // read back as written by the save's transaction.
    LmError::GravacaoContada contada(nova                    ? conta + valor
                                     : m_modoParcela != "A" ? "a alteração da conta " + contaDaTela
                                     : chkCaixa->Value() == 1
                                         ? "a baixa no caixa" + parcela + ", R$ " + txtValorPago->Text().trimmed()
                                         : "a alteração" + parcela,
                                     kConfiraConta);
    gConexao.BeginTrans();
    try {
        if (nova) {
            const LmDAO::RetornoInsere cabecalho =
                LmDAO::InsereAutoSQL(this, mTabelaConta, QStringLiteral("inclui"), QStringLiteral("S"));
            gravou = cabecalho.Gravou;
            if (gravou) {
                const QString chave = cabecalho.Chave.text();
                contada.nomeia(conta + " " + chave + valor);
                contada.identifica([chave](data::Connection &cn) {
                    return LmError::temLinha(cn, "Select 1 From Conta Where CodConta = " + chave);
                });
                txtCodConta->setText(chave);
                optTipoConta->setControlEnabled(false);
                optFornecedor->setControlEnabled(false);
                CodContaDet->setText(txtCodConta->Text());
                if (txtQTParcela->Text().trimmed().isEmpty())
                    txtQTParcela->setText(QStringLiteral("0"));
                if (gradeVazia())
                    gravou = GeraParcelas(quantidade, escritas);
            }
        } else {
            // Every instalment written here belongs to the account on the screen.
            CodContaDet->setText(txtCodConta->Text());
            contada.identificaEscrita(QStringLiteral("Conta"), "CodConta = " + LmFMT::ConverteSQL(contaDaTela, "FL"));
            gravou = LmDAO::InsereAutoSQL(this, mTabelaConta, QStringLiteral("Altera"), QStringLiteral("S")).Gravou;
            if (m_modoParcela == "A") {
                if (gravou)
                    gravou = LmDAO::InsereAutoSQL(this, mTabelaDetalhe, QStringLiteral("Altera"), QStringLiteral("S"))
                                 .Gravou;
                const qint32 cliente = qint32(vb::Val(txtCodigo5->Text()));
                if (gravou && txtPagarReceber->Text() == "R" && cliente > 0)
                    Tarvo::AtualizaSaldoCliente(cliente);
                escritas.push_back(qint32(vb::Val(txtCodContaDet->Text())));
            } else if (gravou) {
                if (gradeVazia()) {
                    gravou = GeraParcelas(quantidade, escritas);
                } else {
                    const LmDAO::RetornoInsere r =
                        LmDAO::InsereAutoSQL(this, mTabelaDetalhe, QStringLiteral("Inclui"), QStringLiteral("S"));
                    gravou = r.Gravou;
                    escritas.push_back(chaveEscrita(r));
                }
            }
        }
        // The cash follows what each instalment now holds paid, in the same transaction.
        if (gravou)
            postou = LancaParcelas(escritas);
        if (gravou)
            gravou = LmDAO::ConfirmaTrans();
        if (gravou)
            contada.confirma();
    } catch (const Grandezas::Recusa &r) {
        // A posting the cash does not take: nothing of the save stays.
        desfazPendente();
        LmDAO::MostraRecusa(chkCaixa->Value() == 1 ? static_cast<forms::Control *>(chkCaixa.get())
                                                   : static_cast<forms::Control *>(txtValorPago.get()),
                            r.texto);
        gravou = false;
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Gravando)", QStringLiteral("S"));
        gravou = false;
    }
    if (contada.caiu()) {
        desfazPendente();
        gravou = contada.conta();
    }
    if (!gravou) {
        desfazPendente();
        if (nova) {
            for (const Campo &c : antes)
                c.caixa->setText(c.texto);
            optTipoConta->setControlEnabled(true);
            optFornecedor->setControlEnabled(true);
            return;
        }
    } else {
        setTipo(QStringLiteral("ES"));
        // Posted: the tick asked for this posting and no other.
        if (postou)
            chkCaixa->setValue(0);
    }

    LimpaGrid();
    PreencheDetalhe();
    LimpaDetalhe();
    m_modoParcela = QStringLiteral("N");
    RestauraCoresGrid();
}

bool FrmContasPagRec::GeraParcelas(int quantidade, std::vector<qint32> &escritas)
{
    const QString primeiro = txtDataVcto->Text();
    for (int i = 1; i <= quantidade; ++i) {
        txtParcela->setText(QString::number(i));
        const LmDAO::RetornoInsere r =
            LmDAO::InsereAutoSQL(this, mTabelaDetalhe, QStringLiteral("Inclui"), QStringLiteral("S"));
        if (!r.Gravou)
            return false;
        escritas.push_back(chaveEscrita(r));
        // From the first due date each time: 31/01 gives 28/02, then 31/03.
        QDateTime dia;
        if (vb::parseRegionalDate(primeiro, dia))
            txtDataVcto->setText(dia.date().addMonths(i).toString(QStringLiteral("dd/MM/yyyy")));
        const vb::Variant documento(txtDocumento->Text());
        if (vb::IsNumeric(documento))
            txtDocumento->setText(vb::CStr(vb::Variant(vb::CDec(documento) + Decimal(1))));
    }
    return true;
}

