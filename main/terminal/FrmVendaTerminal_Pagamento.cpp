// The payment side's procedures that the order side calls: leaving the phone
// frame, the customer button, closing the payment panel, its clearing and
// its sums, and the detail button.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "platform/vb/Format.h"

namespace {

const QString kMoeda = QStringLiteral("#,###,###,##0.00");

QString moeda(double valor) { return vb::Format(valor, kMoeda); }

} // namespace

void FrmVendaTerminal::cmdVendas_Click()
{
    FraTel->setControlVisible(false);
    FraTel->ZOrder(1);
    lbCliente->setControlVisible(true);
    txtProcura2->setControlVisible(true);
    cmdCliente->setControlVisible(true);
    cmdVendas->setControlVisible(false);
    LimpaCamposItem();
    if (Carregando)
        return;
    EstadoItem = "N";
    txtProcura4->setControlEnabled(true);
    if (AcionaMesa != "S")
        txtProcura4->SetFocus();
}

void FrmVendaTerminal::cmdCliente_Click()
{
    if (Delivery21 == "S") {
        FraTel->setControlVisible(true);
        FraTel->ZOrder(0);
        lbCliente->setControlVisible(false);
        txtProcura2->setControlVisible(false);
        cmdCliente->setControlVisible(false);
        cmdVendas->setControlVisible(true);
        txtProcura7->SetFocus();
    }
    if (cmdGosto->Caption() != CaptionAbrir)
        cmdGosto_Click();
}

void FrmVendaTerminal::cmdVoltar_Click()
{
    if (cmdGarcom->Value() == 1)
        lblTotal->setCaption(txtTotalBk->Text());
    cmdSair->setControlVisible(true);
    if (Tarvo::LeParametroAtivo(1).text() == "S" || Tarvo::LeParametroAtivo(15).text() == "S") {
        cmdCliente->setControlVisible(true);
        cmdCliente->setControlEnabled(true);
    }
    pnlFechar->setControlVisible(false);
    fraDetalhe->setControlVisible(false);
    for (forms::Control *c : std::initializer_list<forms::Control *>{lbCliente, txtProcura2, cmdBusca2, cmdCancelar, FraPreco})
        c->setControlVisible(true);
    if (Tarvo::LeParametroAtivo(20).text() == "S")
        chkPapel->setControlVisible(false);
    if (Tarvo::LeFlagCliDono("ImprimeTerminal") == "S" && TipoVenda == "P")
        chkPapel->setControlVisible(true);
    cmdImprimir->setControlVisible(false);
    cmdVoltar->setControlVisible(false);
    if (TipoVenda == "P")
        MostraEnviarCaixa();
    else
        CmdReceber->setControlVisible(true);
    LimpaCamposItem();
    EstadoItem = "N";
    for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i)
        txtcxMoedaRec[i]->setText(QString());
    if (nova() == "N") {
        txtcxPorcDesconto->setText(QString());
        txtcxValorDesconto->setText(QString());
    }
    txtcxValorArrend->setText(QString());
    lblcxValorCobrado->setText(QString());
    lblcxTotalRec->setCaption(QString());
    lblcxTroco->setCaption(QString());
    AplicaDesabilitaCli();
    AplicaHabilitaContaRec();
    txtProcura4->setControlEnabled(true);
    if (SomenteComandaVazia != "S" && AberturaHomemMulher.isEmpty())
        txtProcura4->SetFocus();
    if (gImprimeViaCozinha == "S")
        cmdEnviarCozinha->setControlVisible(true);
}

void FrmVendaTerminal::LimpaPagamento()
{
    for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i)
        txtcxMoedaRec[i]->setText(QString());
    txtcxPorcDesconto->setText(QString());
    txtcxValorDesconto->setText(QString());
    txtcxValorArrend->setText(QString());
    lblcxValorCobrado->setText(QString());
    lblcxTotalRec->setCaption(QString());
    lblcxTroco->setCaption(QString());
    lblTotal->setCaption(QString());
    txtIdComanda->setText(QString());
    if (cbocxTipoCliente->ListCount() > 0)
        cbocxTipoCliente->setListIndex(0);
}

void FrmVendaTerminal::SomaRecebido()
{
    double soma = 0;
    for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i)
        soma += LmMisc::RetornaValor(txtcxMoedaRec[i]->Text());
    lblcxTotalRec->setCaption(moeda(soma));
    lblcxValorCobrado->setText(moeda(soma));
    CalculaTroco();
}

void FrmVendaTerminal::CalculaTroco()
{
    lblcxTroco->setCaption(QStringLiteral("0"));
    double pagamentos = 0;
    for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i)
        pagamentos += LmMisc::RetornaValor(txtcxMoedaRec[i]->Text());
    if (pagamentos > LmMisc::RetornaValor(lblcxValorCobrado->Text()))
        lblcxTroco->setCaption(moeda(pagamentos - LmMisc::RetornaValor(lblcxTotalRec->Caption())));
}

void FrmVendaTerminal::CalculaDebito()
{
    const double debito = LmMisc::RetornaValor(txtDebito->Text());
    const double desconto = LmMisc::RetornaValor(txtcxValorDesconto->Text());
    const double arredonda = LmMisc::RetornaValor(txtcxValorArrend->Text());
    const double liquido = debito - desconto - arredonda;
    lblDebito->setCaption(moeda(liquido));
    if (debito == desconto)
        txtcxPorcDesconto->setText(QStringLiteral("100"));
    else
        txtcxPorcDesconto->setText(QString::number(liquido != 0 ? desconto / liquido * 100 : 0, 'f', 2));
    if (lblGarcom->Caption().isEmpty())
        lblGarcom->setCaption(QStringLiteral("0"));
    txtcxPorcDesconto->setText(LmFMT::RetornaTextoFormatado(txtcxPorcDesconto));
    lblcxTotalRec->setCaption(moeda(liquido));
    lblcxValorCobrado->setText(moeda(liquido));
    txtcxValorDesconto->setText(QString::number(desconto, 'g', 15));
    txtcxValorDesconto->setText(LmFMT::RetornaTextoFormatado(txtcxValorDesconto));
    txtcxMoedaRec[0]->setText(lblcxTotalRec->Caption());
    CalculaTroco();
    AtualizaTotalComanda();
}

void FrmVendaTerminal::cmdGosto_Click()
{
    if (cmdGosto->Caption() == CaptionAbrir) {
        if (TipoVenda == "S" && txtCodigo4->Text().trimmed().isEmpty())
            return;
        if (txtProcura4->Text().trimmed().isEmpty()) {
            // The reserved half-and-half item.
            txtProcura4->setText(QStringLiteral("999"));
            cmdBusca4_Click();
            txtQuantidade->setText(QStringLiteral("1"));
        }
        fraDetalhe->setControlVisible(true);
        if (TipoVenda == "S") {
            fraDetalhe->setCaption(QStringLiteral("Detalhe Serviço"));
            cboPreparo->setControlVisible(false);
            lblPreparo->setControlVisible(false);
        }
        cmdGosto->setCaption(CaptionFechar);
        cmdGosto->setBackColor(0x0000FF);
        CarregaTiposPreparo();
        if (!txtidItemComanda->Text().trimmed().isEmpty())
            CarregaSabores();
        txtProcura8->setControlEnabled(true);
        cmdBusca8->setControlEnabled(true);
        return;
    }
    fraDetalhe->setControlVisible(false);
    cmdGosto->setCaption(QStringLiteral("&Abrir Meia"));
    cmdGosto->setBackColor(0x00FF00);
    EstadoItem = "N";
    if (!txtIdComanda->Text().trimmed().isEmpty()) {
        CarregaItens(QString(), QString(), QString());
        LimpaGridGosto();
    }
    LimpaCamposItem();
    // The frame of a half-and-half line was opened with the product box disabled.
    txtProcura4->setControlEnabled(true);
    txtProcura4->SetFocus();
}
