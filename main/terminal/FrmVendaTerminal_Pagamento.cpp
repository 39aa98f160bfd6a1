// The payment side's procedures that the order side calls: leaving the phone
// frame, the customer button, closing the payment panel and its clearing.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/Tarvo.h"

void FrmVendaTerminal::mostraBuscaCliente()
{
    FraTel->setControlVisible(false);
    FraTel->ZOrder(1);
    lbCliente->setControlVisible(true);
    txtProcura2->setControlVisible(true);
    cmdCliente->setControlVisible(true);
    cmdVendas->setControlVisible(false);
}

void FrmVendaTerminal::cmdVendas_Click()
{
    mostraBuscaCliente();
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
    // A read of the closing cut by a lost connection that came back leaves
    // no panel half closed: closed again, the order shown as stored.
    LmError::LeDeNovoSeCaiu([this] {
        fechaPainel();
        // The order as stored again: the panel's service, total and discount
        // boxes were the payment's.
        if (!txtIdComanda->Text().trimmed().isEmpty())
            mostraComanda();
    });
}

void FrmVendaTerminal::fechaPainel()
{
    m_debitoCobrado.reset();
    m_caixaAoEntrar = nullptr;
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
    // The panel chooses the customer kind and the payment forms each time it
    // opens, and whether F8 and the service may act on the order: closed, it
    // keeps none of this payment's.
    cmdImprimir->setControlEnabled(true);
    cmdGarcom->setControlEnabled(true);
    for (int i = cboFormaPagto.LBound(); i <= cboFormaPagto.UBound(); ++i)
        cboFormaPagto[i]->setListIndex(-1);
    cbocxTipoCliente->setListIndex(-1);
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
    // The percentage is worked out again from the order's discount when the
    // panel opens.
    txtcxPorcDesconto->setText(QString());
    if (nova() == "N")
        txtcxValorDesconto->setText(QString());
    txtcxValorArrend->setText(QString());
    lblcxValorCobrado->setText(QString());
    lblcxTotalRec->setCaption(QString());
    lblcxTroco->setCaption(QString());
    AplicaDesabilitaCli();
    AplicaHabilitaContaRec();
    txtProcura4->setControlEnabled(true);
    if (SomenteComandaVazia != "S" && AberturaHomemMulher.isEmpty())
        txtProcura4->SetFocus();
    if (gImprimeViaCozinha == "S") {
        cmdEnviarCozinha->setControlVisible(true);
        chkReimpressao->setControlVisible(true);
    }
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
    // The panel chooses the customer kind when it opens.
    cbocxTipoCliente->setListIndex(-1);
}
