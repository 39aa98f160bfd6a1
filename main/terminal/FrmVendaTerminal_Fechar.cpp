// The payment panel: opening it, the service charge, the discount and the
// debt, the five payment lines with their change, and the confirmation that
// checks the payment before the close. Every amount lives as formatted text
// in its control and is read back exactly (dinheiro::valor).
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "common/vENDAS.h"
#include "main/comanda/FrmDividirConta.h"
#include "main/terminal/Dinheiro.h"
#include "main/terminal/FrmVendaTerminal_Contado.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "main/terminal/ImpressaoVenda.h"
#include "platform/forms/Screen.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <exception>

using dinheiro::Decimal;
using dinheiro::moeda;
using dinheiro::valor;
using itens::focaSePuder;

namespace {

bool parametroAtivo(int codigo) { return Tarvo::LeParametroAtivo(qint16(codigo)).text() == "S"; }

const QString kValorInvalido = QStringLiteral("Valor inválido");
const QString kLinhaNaoConfirmada =
    QStringLiteral("Há um produto digitado e não gravado: confirme-o (Enter) ou limpe-o (Alt+O) antes de %1");
const QString kAReceberMudou = QStringLiteral(
    "A Comanda %1 não foi fechada: o valor a receber mudou para R$ %2 depois dos pagamentos digitados (R$ %3). "
    "Confira os pagamentos e o troco e aperte F8 de novo.");
const QString kPagoMenor = QStringLiteral("Valor Pago é menor que o Valor Cobrado");
const QString kParteNoValorRecebido =
    QStringLiteral(". Para receber só uma parte, digite a parte em \"Valor Recebido\" e depois o pagamento.");
const QString kDescontoTotal = QStringLiteral("O Desconto é todo o Valor do Débito R$ %1, Confirma o Desconto?");
const QString kValorAlto =
    QStringLiteral("Valor Recebido R$ %1 é mais de %3 vezes o Valor Cobrado R$ %2, Confirma o Valor?");

bool valorLegivel(const QString &texto)
{
    try {
        valor(texto);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

void FrmVendaTerminal::criaControlesPagamento()
{
    const auto guarda = [this](const char *rotina, void (FrmVendaTerminal::*f)()) {
        return [this, rotina, f] { protegido(rotina, f); };
    };
    CmdReceber->onClick(guarda("CmdReceber_Click", &FrmVendaTerminal::CmdReceber_Click));
    cmdImprimir->onClick(this, &FrmVendaTerminal::cmdImprimir_Click);
    cmdGarcom->onClick(guarda("cmdGarcom_Click", &FrmVendaTerminal::cmdGarcom_Click));
    cmdDividir->onClick(guarda("cmdDividir_Click", &FrmVendaTerminal::cmdDividir_Click));
    cmdGaveta->onClick(this, &FrmVendaTerminal::cmdGaveta_Click);
    for (int i = 0; i <= 4; ++i) {
        txtcxMoedaRec[i]->onChange([this, i] { txtcxMoedaRec_Change(i); });
        txtcxMoedaRec[i]->onGotFocus([this, i] { txtcxMoedaRec_GotFocus(i); });
        txtcxMoedaRec[i]->onLostFocus([this, i] { txtcxMoedaRec_LostFocus(i); });
    }
    txtcxValorDesconto->onGotFocus(guarda("txtcxValorDesconto_GotFocus", &FrmVendaTerminal::txtcxValorDesconto_GotFocus));
    txtcxValorDesconto->onLostFocus(
        guarda("txtcxValorDesconto_LostFocus", &FrmVendaTerminal::txtcxValorDesconto_LostFocus));
    cmdPrevisao->onClick(this, &FrmVendaTerminal::cmdPrevisao_Click);
    CmdEnviarCaixa->onClick(guarda("CmdEnviarCaixa_Click", &FrmVendaTerminal::CmdEnviarCaixa_Click));
    cmdEnviarCozinha->onClick(this, &FrmVendaTerminal::cmdEnviarCozinha_Click);
    cmdConvPedido->onClick(this, &FrmVendaTerminal::cmdConvPedido_Click);
    cmdCheque->onClick(guarda("cmdCheque_Click", &FrmVendaTerminal::cmdCheque_Click));
    cmdTransferir->onClick(guarda("cmdTransferir_Click", &FrmVendaTerminal::cmdTransferir_Click));
    cmdSair->onClick(guarda("cmdSair_Click", &FrmVendaTerminal::cmdSair_Click));
    cmdConsPreco->onClick(guarda("cmdConsPreco_Click", &FrmVendaTerminal::cmdConsPreco_Click));
}

// ---- opening and leaving --------------------------------------------------------------------------

// A line in the item fields that no write has stored yet.
bool FrmVendaTerminal::linhaNaoGravada()
{
    return EstadoItem == "N" && txtidItemComanda->Text().trimmed().isEmpty() &&
           !txtCodigo4->Text().trimmed().isEmpty() && !txtQuantidade->Text().trimmed().isEmpty();
}

// A stored line picked in the grid whose quantity or price was typed anew
// and not stored.
bool FrmVendaTerminal::alteracaoNaoGravada()
{
    if (EstadoItem != "A" || txtidItemComanda->Text().trimmed().isEmpty())
        return false;
    const int linha = itens::linhaDaChave(GridVenda, 1, txtidItemComanda->Text().trimmed(), true, 0);
    if (linha == 0)
        return false;
    // A box that holds no number yet ("-") differs from any stored value.
    return Comanda::dominioQuantidade().le(txtQuantidade->Text()) !=
               Comanda::dominioQuantidade().le(itens::celula(GridVenda, 5, linha)) ||
           Comanda::dominioPreco().le(lblValorVenda->Text()) !=
               Comanda::dominioPreco().le(itens::celula(GridVenda, 6, linha));
}

// The debt is taken from the stored lines, and an order is sent to the
// cashier with them: a new line, or a change to a line, typed in the quantity
// or price box is confirmed first, as leaving the box for the button does; a
// new line still in the fields afterwards (refused, or its write failed) keeps
// the panel closed, and the order unsent, until it is confirmed or cleared.
// acao ends the message: what waits for the line ("receber", "enviar").
bool FrmVendaTerminal::confirmaLinhaAntesDeReceber(const QString &acao)
{
    const forms::Control *ativo = forms::Screen::ActiveControl();
    if (linhaNaoGravada() || EstadoItem == "A") {
        if (ativo == txtQuantidade.get())
            txtQuantidade_LostFocus();
        else if (ativo == lblValorVenda.get())
            lblValorVenda_LostFocus();
    }
    if (!linhaNaoGravada())
        return true;
    forms::MsgBox(kLinhaNaoConfirmada.arg(acao), forms::vbInformation);
    const forms::Control *foco = forms::Screen::ActiveControl();
    if (foco != txtQuantidade.get() && foco != lblValorVenda.get())
        focaSePuder(txtQuantidade);
    return false;
}

void FrmVendaTerminal::CmdReceber_Click()
{
    if (pnlFechar->Visible())
        return;
    // The first line typed, confirmed here, creates the order.
    if (!confirmaLinhaAntesDeReceber() || txtIdComanda->Text().trimmed().isEmpty())
        return;
    if (!confereAntesDoPainel())
        return;
    // An opening cut by a failure (a lost connection among its reads) takes the
    // panel down again: F8 never closes on amounts the panel never filled.
    const auto incompleto = qScopeGuard([this, falhas = std::uncaught_exceptions()] {
        if (std::uncaught_exceptions() > falhas)
            desfazAberturaPainel();
    });
    // Opening the panel writes nothing: it shows the order as stored.
    const QScopedValueRollback abrindo(m_abrindoPainel, true);
    m_recebidoDigitado = false;
    cmdSair->setControlVisible(false);
    fraDetalhe->setControlVisible(false);
    // The debt as stored: a part payment, a reversal, a line of another
    // register count whichever way the order came to the screen.
    aplicaDebito();
    // And the discount the order carries, whichever register gave it and
    // whether the panel was left since: every panel asks the same amount.
    txtcxValorDesconto->setText(moeda(m_debitoCobrado->desconto));
    // An order merged into another on another register owes nothing here: its
    // lines are charged where they went.
    if (!m_debitoCobrado->existe) {
        recusaComandaMudou(DebitoPedido::Conferencia{{}, DebitoPedido::Situacao::Transferida});
        return;
    }
    lblDebito->setCaption(txtDebito->Text());
    if (Delivery21 == "S" && cmdVendas->Enabled())
        mostraBuscaCliente();
    cmdImprimir->setControlVisible(gUsaImpressoraFiscal != "S");
    cmdVoltar->setControlVisible(true);
    pnlFechar->setControlVisible(true);
    if (parametroAtivo(20))
        chkPapel->setControlVisible(true);
    if (TipoVenda == "P" && ImprimeTerminal == "S")
        chkPapel->setControlVisible(true);
    // The total holds the service charge once when the box is ticked, and none otherwise.
    aplicaValorCobrado(valor(lblTotal->Caption()));
    // A discount the order already carries comes off what it owes.
    if (valor(txtcxValorDesconto->Text()) != Decimal())
        CalculaDebito();
    if (cbocxTipoCliente->ListCount() > 1)
        cbocxTipoCliente->setListIndex(txtCodigo2->Text().isEmpty() ? 0 : 1);
    for (int i = cboFormaPagto.LBound(); i <= cboFormaPagto.UBound(); ++i)
        cboFormaPagto[i]->setListIndex(-1);
    for (int k = 0; k < cboFormaPagto[0]->ListCount(); ++k)
        if (cboFormaPagto[0]->List(k).toUpper() == "DINHEIRO") {
            cboFormaPagto[0]->setListIndex(k);
            break;
        }
    CmdReceber->setControlVisible(false);
    cboFormaPagto_Click(0);
    txtcxMoedaRec[0]->setControlEnabled(true);
    focaSePuder(txtcxMoedaRec[0]);
    if (ComandaPaga == "S")
        cmdImprimir->setControlEnabled(false);
    else if (txtCancelado->Text().trimmed() != "S")
        focaSePuder(cboFormaPagto[0]);
    if (txtCancelado->Text().trimmed() == "S")
        cmdImprimir->setControlEnabled(false);
    if (ReciboEntregaMercadoria == "S") {
        chkPapel->setValue(1);
        txtcxMoedaRec[0]->setControlEnabled(true);
        txtcxMoedaRec[0]->setText(lblcxTotalRec->Caption());
        txtcxMoedaRec[0]->setControlEnabled(false);
        cmdImprimir_Click();
        cmdVoltar_Click();
        MostraEnviarCaixa();
        CmdReceber->setControlVisible(false);
    }
    cmdGarcom->setControlEnabled(cmdImprimir->Enabled());
    if (CalcularPorcGarcom == "S") {
        // The shop's automatic service is the service ticked: stored for an
        // order the panel may charge, never for one paid or cancelled.
        const bool ticou = cmdGarcom->Value() != 1;
        cmdGarcom->setValue(1);
        cmdGarcom->setControlVisible(true);
        if (ticou && cmdImprimir->Enabled())
            gravaValoresDaTela(ValorServico);
    }
    if (!lblValorConsumo->Caption().isEmpty()) {
        txtcxValorDesconto->setText(lblValorConsumo->Caption());
        CalculaDebito();
    }
    if (gImprimeViaCozinha == "S") {
        cmdEnviarCozinha->setControlVisible(false);
        chkReimpressao->setControlVisible(false);
    }
    CarregaPrevisao();
    // The panel of an order paid and closed, or cancelled, charges nothing:
    // the cashier is told why as it opens, not left before a panel of 0,00
    // whose F8 receives nothing.
    if (pnlFechar->Visible() && (txtCancelado->Text().trimmed() == "S" || ComandaPaga == "S"))
        forms::MsgBox(porQueNaoRecebe(), forms::vbInformation);
}

void FrmVendaTerminal::desfazAberturaPainel()
{
    pnlFechar->setControlVisible(false);
    try {
        cmdVoltar_Click();
    } catch (const std::exception &) {
        // The panel is down and nothing was written; the failure is being told.
        m_debitoCobrado.reset();
        cmdSair->setControlVisible(true);
        if (TipoVenda == "P")
            MostraEnviarCaixa();
        else
            CmdReceber->setControlVisible(true);
    }
}

void FrmVendaTerminal::aplicaValorCobrado(const Decimal &total)
{
    const bool debitoControlado = parametroAtivo(19);
    // Where the shop does not control debts the panel asks the order's total;
    // an order paid before (kept open, or on the customer's account) is asked
    // what it still owes: its total again would pay it twice.
    const bool pedeODebito = debitoControlado || (m_debitoCobrado && m_debitoCobrado->pago != Decimal());
    lblcxValorCobrado->setText(moeda(pedeODebito ? valor(txtDebito->Text()) : total));
    lblDebito->setCaption(pedeODebito ? txtDebito->Text() : lblcxValorCobrado->Text());
    lblcxTotalRec->setCaption(lblDebito->Caption());
    lblcxValorCobrado->setControlEnabled(debitoControlado);
}

// ---- service, debt, change ----------------------------------------------------------------------

void FrmVendaTerminal::cmdGarcom_Click()
{
    // Nothing to charge before the screen stands with an order on it.
    if (Carregando || !TelaCarregada || m_lendoPedido || m_recusandoComanda || txtIdComanda->Text().trimmed().isEmpty())
        return;
    // An order another register changed, cancelled, merged or joined since
    // the screen read it: the click is refused in words, the box as it was,
    // and the screen shows the order as stored (none, when it is gone; its
    // panel open again on it when it still takes a payment).
    const bool painel = pnlFechar->Visible();
    if (!m_abrindoPainel && !comandaComoNaTela()) {
        m_comandoRecusado = true;
        if (isLoaded() && !txtIdComanda->Text().trimmed().isEmpty() && m_comandaVista) {
            const QScopedValueRollback lendo(m_lendoPedido, true);
            cmdGarcom->setValue(m_comandaVista->valorGarcom > Decimal() ? 1 : 0);
        }
        reabrePainel(painel);
        return;
    }
    aplicaDebito();
    aplicaValorCobrado(valor(lblTotal->Caption()));
    CalculaDebito();
    // The service ticked or unticked by the cashier is stored; on an order
    // another register changed meanwhile nothing is written, and F8 tells.
    if (!m_abrindoPainel)
        gravaValoresDaTela(ValorServico);
}

// The order's debt read as stored, with the service charge as the box says:
// a share of the lines and fee, whatever the total showed before, so that
// ticking, unticking and opening the panel in any order charge it once.
// Unticked, the service its settlements already charged stays in the debt,
// as in the stored total.
// Sets the service, the total without it (while ticked), the total, what was
// paid and the debt before the discount; the panel's close compares the
// order with what this read.
void FrmVendaTerminal::aplicaDebito()
{
    const DebitoPedido::Estado d = DebitoPedido::LeEstado(gConexao, TabelaMovimento, txtIdComanda->Text());
    const bool comServico = cmdGarcom->Value() == 1;
    const Decimal servico = comServico ? d.servico(Decimal::fromDouble(PorcGarcom)) : d.servicoCobrado;
    lblGarcom->setCaption(comServico ? moeda(servico) : QStringLiteral("0"));
    txtTotalBk->setText(comServico ? moeda(d.total()) : QStringLiteral("0"));
    lblTotal->setCaption(moeda(d.total() + servico));
    TotalPago->setCaption(moeda(d.pago));
    // The panel's discount box comes off it afterwards (CalculaDebito).
    txtDebito->setText(moeda(d.devido(servico, Decimal())));
    m_debitoCobrado = d;
}

// Why F9 or F8 on the panel receives nothing: the order is paid and closed,
// cancelled or a quote, or this screen only shows it.
QString FrmVendaTerminal::porQueNaoRecebe()
{
    const QString comanda = itens::comandaNaTela(*this);
    if (txtCancelado->Text().trimmed() == "S")
        return "A Comanda " + comanda + " está cancelada: não há o que receber.";
    if (txtOrcamento->Text().trimmed() == "S")
        return "A Comanda " + comanda + " é um orçamento: converta-o em pedido para receber.";
    if (ComandaPaga == "S")
        return "A Comanda " + comanda + " já está paga e fechada: não há o que receber.";
    return "A Comanda " + comanda + " não é recebida nesta tela: receba-a pela tela de vendas do caixa.";
}

// F9 on a cancelled order or a quote, which take no payment: told why, and
// the order shown as stored, as after any refusal. A closing of the register
// may have moved its lines to the history under new keys meanwhile: the grid
// keeps no key that is no longer the order's line.
void FrmVendaTerminal::recusaRecebimento()
{
    forms::MsgBox(porQueNaoRecebe(), forms::vbInformation);
    if (txtIdComanda->Text().trimmed().isEmpty())
        return;
    EscolheTabelaMovimento();
    mostraComandaComoEsta(DebitoPedido::LeEstado(gConexao, TabelaMovimento, txtIdComanda->Text()));
}

// The most the order's discount can be: what the order owes without the
// service not yet charged (its lines, fee and the service its settlements
// charged, less what was paid), so that no order owes below zero whatever
// becomes of the service box. Without a read of the order, the debt shown.
Decimal FrmVendaTerminal::descontoMaximo() const
{
    if (!m_debitoCobrado)
        return valor(txtDebito->Text());
    return Comanda::descontoMaximo(*m_debitoCobrado);
}

// The screen's read of the order follows every discount written since the
// panel opened; the panel's read is of its opening (or of the service's
// last change).
Decimal FrmVendaTerminal::descontoGravado() const
{
    if (m_comandaVista)
        return m_comandaVista->desconto;
    return m_debitoCobrado ? m_debitoCobrado->desconto : Decimal();
}

void FrmVendaTerminal::CalculaDebito()
{
    const Decimal debito = valor(txtDebito->Text());
    const Decimal desconto = valor(txtcxValorDesconto->Text());
    const Decimal arredonda = valor(txtcxValorArrend->Text());
    lblDebito->setCaption(moeda(debito - desconto - arredonda));
    const Decimal liquido = valor(lblDebito->Caption());
    // The whole debt given as discount, or a debt shown as 0,00 after it: all of it.
    if (debito == desconto || liquido == Decimal())
        txtcxPorcDesconto->setText(QStringLiteral("100"));
    else
        txtcxPorcDesconto->setText(moeda((desconto * Decimal(100)).divided(liquido, 2)));
    if (lblGarcom->Caption().trimmed().isEmpty())
        lblGarcom->setCaption(QStringLiteral("0"));
    txtcxPorcDesconto->setText(moeda(valor(txtcxPorcDesconto->Text())));
    lblcxTotalRec->setCaption(moeda(liquido));
    lblcxValorCobrado->setText(moeda(liquido));
    txtcxValorDesconto->setText(moeda(desconto));
    // What the cashier typed as handed over stays as typed: the change, or
    // F8, tells the difference.
    if (!m_recebidoDigitado) {
        const QScopedValueRollback preenche(m_painelPreenche, true);
        txtcxMoedaRec[0]->setText(lblcxTotalRec->Caption());
    }
    CalculaTroco();
}

void FrmVendaTerminal::SomaRecebido()
{
    Decimal soma;
    for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i)
        soma += valor(txtcxMoedaRec[i]->Text());
    lblcxTotalRec->setCaption(moeda(soma));
    lblcxValorCobrado->setText(moeda(valor(lblcxTotalRec->Caption())));
    CalculaTroco();
}

void FrmVendaTerminal::CalculaTroco()
{
    lblcxTroco->setCaption(QStringLiteral("0"));
    Decimal pagamentos;
    for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i)
        pagamentos += valor(txtcxMoedaRec[i]->Text());
    if (pagamentos > valor(lblcxValorCobrado->Text()))
        lblcxTroco->setCaption(moeda(pagamentos - valor(lblcxTotalRec->Caption())));
}

Decimal FrmVendaTerminal::CalculaRestante(int Index)
{
    Decimal pagamentos;
    for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i)
        pagamentos += valor(txtcxMoedaRec[i]->Text());
    const Decimal cobrado = valor(lblcxValorCobrado->Text());
    if (valor(txtcxMoedaRec[Index]->Text()) <= Decimal() && pagamentos < cobrado)
        return dinheiro::mostrado(cobrado - pagamentos);
    return Decimal();
}

// ---- payment lines and discount ------------------------------------------------------------------

void FrmVendaTerminal::txtcxMoedaRec_Change(int Index)
{
    // The change follows every amount once it has landed.
    if (!pnlFechar->Visible())
        return;
    // An amount the cashier types (not one the panel fills in) is what was
    // handed over: noted with what the panel was to receive then.
    if (!m_painelPreenche && txtcxMoedaRec[Index]->hasFocus()) {
        m_recebidoDigitado = true;
        try {
            m_aReceberDigitado = valor(lblcxTotalRec->Caption());
        } catch (const std::exception &) {
            m_aReceberDigitado = Decimal();
        }
    }
    try {
        CalculaTroco();
    } catch (const std::exception &) {
        // A half-typed amount: the change follows at the next keystroke.
    }
}

void FrmVendaTerminal::txtcxMoedaRec_GotFocus(int Index)
{
    try {
        const Decimal restante = CalculaRestante(Index);
        const QScopedValueRollback preenche(m_painelPreenche, true);
        if (restante > Decimal())
            txtcxMoedaRec[Index]->setText(moeda(restante));
    } catch (const std::exception &) {
        // An amount that is no number is left as typed.
    }
    txtcxMoedaRec[Index]->setSelStart(0);
    txtcxMoedaRec[Index]->setSelLength(int(txtcxMoedaRec[Index]->Text().size()));
    lembraValorAoEntrar(txtcxMoedaRec[Index]);
}

void FrmVendaTerminal::txtcxMoedaRec_LostFocus(int Index)
{
    // An amount outside the line's range ("-", below 0,00, past its most)
    // is refused and the line holds again what it held.
    const Grandezas::Dominio dominio = dominioDaLinha(Index);
    const std::optional<Decimal> quantia = dominio.le(txtcxMoedaRec[Index]->Text());
    const QScopedValueRollback preenche(m_painelPreenche, true);
    if (!quantia) {
        forms::MsgBox(dominio.mensagem(Comanda::naComanda(itens::comandaNaTela(*this))), forms::vbInformation);
        txtcxMoedaRec[Index]->setText(valorAoEntrar(txtcxMoedaRec[Index], QString()));
        m_caixaRecusou = true;
        try {
            CalculaTroco();
        } catch (const std::exception &) {
            // Another line still half-typed: the change follows when it is left.
        }
        return;
    }
    txtcxMoedaRec[Index]->setText(moeda(*quantia));
}

Grandezas::Dominio FrmVendaTerminal::dominioDaLinha(int Index)
{
    forms::ComboBox *cbo = cboFormaPagto[Index];
    return Comanda::dominioLinhaPagamento(Index + 1, cbo->ListIndex() > 0 ? cbo->List(cbo->ListIndex()) : QString());
}

void FrmVendaTerminal::lembraValorAoEntrar(forms::TextBox *caixa)
{
    m_caixaAoEntrar = caixa;
    m_valorAoEntrar = caixa->Text();
}

QString FrmVendaTerminal::valorAoEntrar(forms::TextBox *caixa, const QString &senao) const
{
    return m_caixaAoEntrar == caixa ? m_valorAoEntrar : senao;
}

Comanda::Pagamento FrmVendaTerminal::pagamentoDaTela()
{
    Comanda::Pagamento p;
    for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i) {
        forms::ComboBox *cbo = cboFormaPagto[i];
        Comanda::Pagamento::Linha l;
        if (cbo->ListIndex() > 0) {
            l.tipo = qint16(cbo->ItemData(cbo->ListIndex()));
            l.forma = cbo->List(cbo->ListIndex());
        }
        l.quantia = valor(txtcxMoedaRec[i]->Text());
        p.linhas.push_back(l);
    }
    p.troco = valor(lblcxTroco->Caption());
    p.recebido = valor(lblcxTotalRec->Caption());
    p.cobrado = valor(lblcxValorCobrado->Text());
    p.devido = valor(lblDebito->Caption());
    p.desconto = valor(txtcxValorDesconto->Text());
    return p;
}

void FrmVendaTerminal::txtcxValorDesconto_GotFocus()
{
    if (TrabalhaServico == "S") {
        lblcxValorCobrado->setText(moeda(valor(txtDebito->Text())));
        lblDebito->setCaption(lblcxValorCobrado->Text());
        lblcxTotalRec->setCaption(lblcxValorCobrado->Text());
    }
    txtcxValorDesconto->setSelStart(0);
    txtcxValorDesconto->setSelLength(int(txtcxValorDesconto->Text().size()));
}

void FrmVendaTerminal::txtcxValorDesconto_LostFocus()
{
    // A discount that is no number ("-" too), below 0 or above the debt is
    // not applied: nothing of it reaches the order.
    if (!valorLegivel(txtcxValorDesconto->Text())) {
        forms::MsgBox(Comanda::mensagemDesconto(itens::comandaNaTela(*this), descontoMaximo()), forms::vbInformation);
        txtcxValorDesconto->setText(moeda(descontoGravado()));
        m_caixaRecusou = true;
    }
    if (!txtcxValorDesconto->Text().isEmpty() && chkDescontoTotal->Value() != 1) {
        const Decimal porcentagem = valor(txtcxValorDesconto->Text());
        if (porcentagem > Decimal())
            txtcxValorDesconto->setText(
                moeda((valor(lblTotal->Caption()) * porcentagem).divided(Decimal(100), 2)));
    }
    const Decimal desconto = valor(txtcxValorDesconto->Text());
    const Decimal maximo = descontoMaximo();
    if (desconto < Decimal() || desconto > maximo) {
        forms::MsgBox(Comanda::mensagemDesconto(itens::comandaNaTela(*this), maximo), forms::vbInformation);
        // The discount goes back to what the order carries: nothing is written.
        txtcxValorDesconto->setText(moeda(descontoGravado()));
        m_caixaRecusou = true;
    }
    CalculaDebito();
    // The discount confirmed is stored; on an order another register changed
    // meanwhile nothing is written, and F8 tells.
    gravaValoresDaTela(ValorDesconto);
    chkDescontoTotal->setValue(1);
}

// ---- confirmation ---------------------------------------------------------------------------------

void FrmVendaTerminal::cmdImprimir_Click()
{
    // The close's boxes and waits let events run: a click or an Enter that
    // reaches the confirm button meanwhile starts no second close.
    if (m_fechando)
        return;
    const QScopedValueRollback fechando(m_fechando, true);
    forms::Screen::setMousePointer(forms::vbHourglass);
    struct Ponteiro {
        ~Ponteiro() { forms::Screen::setMousePointer(forms::vbDefault); }
    } ponteiro;
    // A lost connection anywhere in the close is told once, as the order is
    // stored once read again (closed with its payment, or open with what it
    // owes), and the screen shows it so: the close is never taken up again
    // by itself on the new connection, nor is the panel left up to do it.
    // Whether the payment is stored is its settlement's row, found by its key.
    ComandoContado contado(*this, QStringLiteral("O recebimento foi gravado"),
                           QStringLiteral("O recebimento não foi gravado"), ComandoContado::ReciboNaTela);
    try {
        // A new line typed while the panel is open, or a change typed to a
        // stored line, is stored first; the panel then opens again on the
        // order's new total, to be charged whole. A change that could not be
        // stored closes nothing.
        if (linhaNaoGravada() || alteracaoNaoGravada()) {
            if (!confirmaLinhaAntesDeReceber())
                return;
            if (alteracaoNaoGravada()) {
                forms::MsgBox(kLinhaNaoConfirmada.arg(QStringLiteral("receber")), forms::vbInformation);
                return;
            }
            cmdVoltar_Click();
            CalculaValorTotal();
            CmdReceber_Click();
            return;
        }
        // The lock refused (the order changed on another register): told, the
        // screen shown as stored, and nothing closed on amounts the cashier
        // has not seen.
        m_comandoRecusado = false;
        if (!BloqueiaComanda() || m_comandoRecusado || txtIdComanda->Text().trimmed().isEmpty())
            return;
        // A panel whose amounts were never filled for this order (its opening
        // cut, or left up by a close whose screen reset a lost connection cut)
        // closes nothing: it opens again with the order's amounts.
        if (lblcxValorCobrado->Text().trimmed().isEmpty()) {
            desfazAberturaPainel();
            CmdReceber_Click();
            return;
        }
        // Every amount of the panel reads as a number before anything is
        // checked or written; the payment lines in their ranges, the amount
        // charged not below 0,00 ("-" refused; above the debt, check 2; 0,00
        // charges nothing, as the goods-delivery receipt does).
        for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i)
            if (const Grandezas::Dominio f = dominioDaLinha(i); !f.le(txtcxMoedaRec[i]->Text())) {
                forms::MsgBox(f.mensagem(Comanda::naComanda(itens::comandaNaTela(*this))), forms::vbInformation);
                focaSePuder(txtcxMoedaRec[i]);
                return;
            }
        if (!valorLegivel(lblDebito->Caption()) || !valorLegivel(lblcxValorCobrado->Text()) ||
            valor(lblcxValorCobrado->Text()) < Decimal()) {
            const Grandezas::Dominio f =
                Comanda::dominioCobrado(valorLegivel(lblDebito->Caption()) ? valor(lblDebito->Caption()) : Decimal());
            forms::MsgBox(f.mensagem(Comanda::naComanda(itens::comandaNaTela(*this))), forms::vbInformation);
            focaSePuder(lblcxValorCobrado);
            return;
        }
        if (!valorLegivel(txtcxValorDesconto->Text())) {
            forms::MsgBox(Comanda::mensagemDesconto(itens::comandaNaTela(*this), descontoMaximo()),
                          forms::vbInformation);
            focaSePuder(txtcxValorDesconto);
            return;
        }
        for (forms::TextBox *caixa : {txtcxPorcDesconto.get(), txtcxValorArrend.get()})
            if (!valorLegivel(caixa->Text())) {
                forms::MsgBox(kValorInvalido, forms::vbInformation);
                focaSePuder(caixa);
                return;
            }
        if (chkPapel->Value() != 1 && gImprimeViaCozinha == "S" && !gImpressoraRecibo.isEmpty())
            Tarvo::SetImpressoraLocalSistema(gImpressoraRecibo);
        const Decimal debito = valor(lblDebito->Caption());
        Decimal cobrado = valor(lblcxValorCobrado->Text());
        if (!txtMesa->Text().isEmpty() && debito != Decimal() && debito != cobrado) {
            forms::MsgBox(QStringLiteral("Para recebimento em mesa tem que ser o valor total, mudar primeiro para cliente"),
                          forms::vbInformation);
            return;
        }
        if (cobrado == Decimal())
            for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i)
                txtcxMoedaRec[i]->setText(QString());
        // An amount in a line with no payment type would be charged and
        // recorded under no type: the cashier picks the type or erases it.
        if (const Comanda::Pagamento p = pagamentoDaTela();
            const std::optional<size_t> semTipo = Comanda::linhaSemTipo(p)) {
            forms::MsgBox(Comanda::recusaLinhaSemTipo(p, *semTipo, itens::comandaNaTela(*this)), forms::vbInformation);
            const int i = txtcxMoedaRec.LBound() + int(*semTipo);
            cboFormaPagto[i]->setControlEnabled(true);
            focaSePuder(cboFormaPagto[i]);
            return;
        }
        if (debito < cobrado) {
            forms::MsgBox(QStringLiteral("Valor Cobrado é maior que o Valor do Débito "), forms::vbInformation);
            // Without debt control the box is disabled and cannot take the focus.
            if (lblcxValorCobrado->Enabled())
                lblcxValorCobrado->SetFocus();
            return;
        }
        Decimal pagamentos;
        for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i)
            pagamentos += valor(txtcxMoedaRec[i]->Text());
        // A discount or the service changed what the panel receives after the
        // cashier typed what was handed over: nothing closes on a figure the
        // cashier has not seen. Told once; F8 again takes the panel as shown.
        if (m_recebidoDigitado && valor(lblcxTotalRec->Caption()) != m_aReceberDigitado) {
            m_aReceberDigitado = valor(lblcxTotalRec->Caption());
            forms::MsgBox(kAReceberMudou.arg(itens::comandaNaTela(*this), lblcxTotalRec->Caption(), moeda(pagamentos)),
                          forms::vbInformation);
            focaSePuder(txtcxMoedaRec[0]);
            return;
        }
        if (pagamentos < cobrado) {
            // Where the shop takes part payments, the part is typed as the
            // amount charged.
            forms::MsgBox(lblcxValorCobrado->Enabled() ? kPagoMenor + kParteNoValorRecebido : kPagoMenor,
                          forms::vbInformation);
            txtcxMoedaRec[0]->setControlEnabled(true);
            txtcxMoedaRec[0]->SetFocus();
            return;
        }
        if (!txtcxValorDesconto->Text().isEmpty() && valor(txtcxValorDesconto->Text()) > Decimal() &&
            valor(lblcxTotalRec->Caption()) != debito) {
            forms::MsgBox("Houve um desconto, o Pagamento deverá ser total R$ " + lblDebito->Caption(),
                          forms::vbInformation);
            txtcxMoedaRec[0]->setControlEnabled(true);
            lblcxValorCobrado->setControlEnabled(true);
            lblcxValorCobrado->SetFocus();
            return;
        }
        const Decimal devido = valor(txtDebito->Text());
        const Decimal desconto = valor(txtcxValorDesconto->Text());
        const Decimal maximo = descontoMaximo();
        if (desconto < Decimal() || desconto > maximo) {
            forms::MsgBox(Comanda::mensagemDesconto(itens::comandaNaTela(*this), maximo), forms::vbInformation);
            focaSePuder(txtcxValorDesconto);
            return;
        }
        if (desconto > Decimal() && desconto == devido &&
            forms::MsgBox(kDescontoTotal.arg(moeda(devido)), forms::vbQuestion + forms::vbYesNo) != forms::vbYes) {
            focaSePuder(txtcxValorDesconto);
            return;
        }
        // A received amount this many times the amount charged (the shop's
        // bound) is taken only when confirmed.
        const Decimal vezes = Decimal::fromDouble(VezesValorRecebido);
        if (pagamentos > cobrado * vezes && forms::MsgBox(kValorAlto.arg(moeda(pagamentos), moeda(cobrado),
                                                                         vb::formatNumber(VezesValorRecebido, "#,##0")),
                                                          forms::vbQuestion + forms::vbYesNo) != forms::vbYes) {
            focaSePuder(txtcxMoedaRec[0]);
            return;
        }
        if (!FechaVenda())
            return;
        cmdNovo_Click();
        impressao_venda::rotinas().abreGaveta();
        EscondeBotoesReceber();
        if (ReciboEntregaMercadoria == "S") {
            MostraEnviarCaixa();
            chkPapel->setValue(0);
            chkPapel->setControlEnabled(true);
            txtcxMoedaRec[0]->setControlEnabled(true);
        }
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Imprimindo Venda)");
        // A lost connection leaves the register at its screen and order.
        if (vb::errorNumber(e) != vb::err::ConnectionLost)
            Unload();
    }
}

void FrmVendaTerminal::cmdDividir_Click()
{
    if (lblTotal->Caption().trimmed().isEmpty())
        lblTotal->setCaption(QStringLiteral("0"));
    if (valor(lblTotal->Caption()) <= Decimal())
        return;
    auto &dividir = forms::Default<FrmDividirConta>();
    dividir.setTotalConta(valor(lblTotal->Caption()).toDouble());
    dividir.Show(forms::vbModal);
}

void FrmVendaTerminal::cmdGaveta_Click() { impressao_venda::rotinas().abreGaveta(); }
