// The sales screen's further commands: sending the order to the cashier, the
// kitchen ticket, converting a quote, the order's receivable account, the
// card transfer, leaving the screen, the detail frame and the price check.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "main/access/LmAcesso.h"
#include "main/comanda/Comanda.h"
#include "main/comanda/FrmTransfereComanda.h"
#include "main/comanda/frmMesa.h"
#include "main/finance/FrmContasPagRec.h"
#include "main/receipts/Recibos.h"
#include "main/reports/FrmConsultaPreco.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

using dinheiro::valor;

void FrmVendaTerminal::CmdEnviarCaixa_Click()
{
    if (TipoVenda != "T" && TipoVenda != "P")
        return;
    // The order goes with the line typed (the first one creates it), or not at all.
    if (!confirmaLinhaAntesDeReceber(QStringLiteral("enviar")) || txtIdComanda->Text().trimmed().isEmpty())
        return;
    // An order the screen shows paid or cancelled is not sent again: told
    // before anything is asked or printed. The send itself checks the order
    // as stored, held: one another register closed meanwhile is told as such.
    if (const QString recusa =
            m_comandaVista ? Comanda::recusaEnvio(*m_comandaVista, itens::comandaNaTela(*this)) : QString();
        !recusa.isEmpty()) {
        forms::MsgBox(recusa, forms::vbInformation);
        return;
    }
    if (forms::MsgBox(QStringLiteral("Confirma Venda"), forms::vbYesNo) != forms::vbYes)
        return;
    if (TipoVenda == "T") {
        if (ImprimeTerminal == "S") {
            const double chave = valor(txtIdComanda->Text()).toDouble();
            if (chave == 0)
                return;
            ImprimeRecibos(chave, 0, 0, QString(), QString());
        }
        if (!EnviaComandaCaixa())
            return;
    } else {
        if (!EnviaComandaCaixa())
            return;
        if (ImprimeTerminal == "S") {
            CmdReceber_Click();
            txtcxMoedaRec[0]->setText(QStringLiteral("0"));
            SomaRecebido();
            CalculaTroco();
            lblcxValorCobrado->setText(QStringLiteral("0"));
            cmdImprimir_Click();
        }
    }
    if (TipoVenda == "T") {
        EscondeBotoesReceber();
        cmdVoltar_Click();
    }
    // The order went to the cashier: the next one starts from nothing of it.
    esvaziaComanda();
    LimpaProcuraCliente();
    txtProcura1->setControlEnabled(true);
    txtProcura1->SetFocus();
}

void FrmVendaTerminal::cmdEnviarCozinha_Click()
{
    try {
        // The kitchen gets the dish typed last (the first one creates the order), or nothing.
        if (!confirmaLinhaAntesDeReceber(QStringLiteral("enviar para a cozinha")))
            return;
        // The kitchen ticket has no printer of its own: nothing goes.
        if (gImprimeViaCozinha != "S") {
            forms::MsgBox(ViaCozinhaDesligada(), forms::vbInformation);
            return;
        }
        const double chave = valor(txtIdComanda->Text()).toDouble();
        if (lblcxTroco->Caption().isEmpty())
            lblcxTroco->setCaption(QStringLiteral("0"));
        const QString reimpressao = chkReimpressao->Value() == 1 ? QStringLiteral("S") : QString();
        m_viaCozinha.reset();
        if (!ImprimeRecibos(chave, 0, valor(lblcxTroco->Caption()).toDouble(), QStringLiteral("Cozinha"), reimpressao)) {
            forms::MsgBox(QStringLiteral("Erro Impressão de previsão"), forms::vbOKOnly);
            return;
        }
        // Told as it went: sent only when the ticket was printed. A missing
        // printer and a failed print have said why in their own box.
        if (!m_viaCozinha)
            forms::MsgBox(QStringLiteral("Nada foi enviado para a cozinha: \"Não Imprimir\" está marcado."),
                          forms::vbInformation);
        else if (*m_viaCozinha == Tarvo::ViaCozinha::Impressa)
            forms::MsgBox(QStringLiteral("Enviado para Cozinha"), forms::vbInformation);
        else if (*m_viaCozinha == Tarvo::ViaCozinha::NadaAImprimir)
            forms::MsgBox(QStringLiteral("Nada foi enviado para a cozinha: a Comanda não tem item de cozinha a imprimir."),
                          forms::vbInformation);
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Erro Impressão de previsão"), forms::vbOKOnly);
    }
}

QString FrmVendaTerminal::ViaCozinhaDesligada()
{
    return QStringLiteral("Nada foi enviado para a cozinha: a impressão da Via Cozinha está desligada.\r\n"
                          "Para ligar: Administração > Parâmetros do Sistema > Outros Parametros, "
                          "aba Impressora, \"Imprime Via Cozinha\".");
}

void FrmVendaTerminal::cmdConvPedido_Click()
{
    if (txtIdComanda->Text().trimmed().isEmpty())
        return;
    try {
        if (forms::MsgBox(QStringLiteral("Converter Orçamento para Pedido"), forms::vbYesNo,
                          QStringLiteral("Orçamento")) == forms::vbNo)
            return;
        EstadoItem = "N";
        // With the quote mark gone the cancel moves the lines' stock.
        txtOrcamento->setText(QString());
        if (!CancelaComanda(QStringLiteral("H"))) {
            // Still a quote, as stored (a merged one left the screen).
            if (!txtIdComanda->Text().trimmed().isEmpty())
                txtOrcamento->setText(QStringLiteral("S"));
            return;
        }
        // The conversion walked the lines through the item fields: the last
        // one leaves them, so that it is not sold again as a new line.
        LimpaCamposItem();
        EstadoItem = "N";
        cmdConvPedido->setControlVisible(false);
        CmdReceber->setControlEnabled(true);
    } catch (const std::exception &) {
        forms::MsgBox(QStringLiteral("Erro ao Alterar a Comanda "), forms::vbCritical);
    }
}

void FrmVendaTerminal::cmdCheque_Click()
{
    // The account screen goes with its menu's right, as the menu does.
    if (!LmAcesso::AbreTelaDoMenu({QStringLiteral("mnuFin"), QStringLiteral("mnuFinContasReceber")}))
        return;
    const QString confirmacao = "Confirme Lançamentos - " + cboFormaPagto[0]->Text();
    const qint32 chave = vb::CLng(vb::Variant(txtIdComanda->Text()));
    auto &conta = forms::Default<FrmContasPagRec>();
    data::Recordset rs(gConexao, "   Select    CodConta        From Conta  Where idComanda = " + QString::number(chave));
    if (!rs.EOF_()) {
        conta.setTipo(QStringLiteral("E"));
        conta.PagarReceber = QStringLiteral("R");
        conta.setKeys(1);
        conta.setKey(0, rs("codConta").text());
    } else {
        if (forms::MsgBox(confirmacao, forms::vbYesNo + forms::vbQuestion) != forms::vbYes)
            return;
        conta.PagarReceber = QStringLiteral("R");
        conta.setTipo(QStringLiteral("N"));
        conta.CodComanda = chave;
    }
    // Show brings a loaded window to the front.
    conta.Show();
}

void FrmVendaTerminal::cmdTransferir_Click()
{
    auto &transfere = forms::Default<FrmTransfereComanda>();
    transfere.setTipoTransferencia(QStringLiteral("C"));
    transfere.Show(forms::vbModal);
    cmdNovo_Click();
}

void FrmVendaTerminal::cmdSair_Click()
{
    if (AvisoSair == "S") {
        if (forms::MsgBox(QStringLiteral("Fechar Tela de Vendas"), forms::vbYesNo, QStringLiteral("Fechar Tela")) !=
            forms::vbYes)
            return;
        setTipo(QStringLiteral("ES"));
    }
    EstadoItem = "N";
    Unload();
    if (forms::Default<frmMesa>().isLoaded())
        forms::Default<frmMesa>().Unload();
}

void FrmVendaTerminal::cmdConsPreco_Click() { forms::Default<FrmConsultaPreco>().Show(forms::vbModal); }

void FrmVendaTerminal::cmdGosto_Click()
{
    const bool abrir = cmdGosto->Caption() == CaptionAbrir;
    // Service entry opens the frame only on a product.
    if (TrabalhaServico == "S" && txtCodigo4->Text().isEmpty() && abrir)
        return;
    LimpaGridGosto();
    if (TrabalhaServico == "S") {
        cboPreparo->setControlVisible(false);
        lblPreparo->setControlVisible(false);
        fraDetalhe->setCaption(QStringLiteral("Detalhe Serviço"));
    }
    if (!abrir) {
        cmdGosto->setCaption(CaptionAbrir);
        cmdGosto->setBackColor(0x00FF00);
        EstadoItem = "N";
        fraDetalhe->setControlVisible(false);
        txtQuantidade->setControlEnabled(true);
        esvaziaDetalhe();
        lblTotal->setCaption(QString());
        if (!txtIdComanda->Text().trimmed().isEmpty()) {
            TelaConsulta = "S";
            CarregaItens(QString(), QString(), QString());
            TelaConsulta = "N";
            // Its total and what it owes as stored, the pizza's flavours in them.
            mostraComanda();
        }
        LimpaCamposItem();
        txtProcura4->setControlEnabled(true);
        txtProcura4->SetFocus();
        return;
    }
    cmdGosto->setCaption(CaptionFechar);
    cmdGosto->setBackColor(0x0000FF);
    fraDetalhe->setControlVisible(true);
    const bool pizza = txtProcura4->Text().trimmed().isEmpty();
    if (pizza) {
        // The reserved half-and-half item, looked up first: the preparation
        // kinds are those of the product in the fields.
        txtProcura4->setText(QStringLiteral("999"));
        cmdBusca4_Click();
    }
    CarregaTiposPreparo();
    if (!txtidItemComanda->Text().trimmed().isEmpty())
        CarregaSabores();
    txtProcura8->setControlEnabled(true);
    cmdBusca8->setControlEnabled(true);
    if (pizza) {
        txtQuantidade->setText(QStringLiteral("1"));
        txtQuantidade->setSelStart(0);
        txtQuantidade->setSelLength(1);
    }
}
