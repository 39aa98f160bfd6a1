// The sales screen's keyboard: the screen sees every key before the focused
// control. Characters (Enter, Esc, the comma, Ctrl+P, "+" and "/") go through
// Form_KeyPress; function keys, Alt combinations, Delete and Ctrl+0 through
// Form_KeyUp. Enter moves to the next field wherever no command is bound.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "common/vENDAS.h"
#include "main/fiscal/ImpressoraFiscal.h"
#include "main/terminal/FrmInformaProduto.h"
#include "main/terminal/FrmVendaTerminalExtra.h"
#include "main/terminal/FrmVendaTerminal_Itens.h"
#include "platform/forms/Events.h"
#include "platform/forms/Screen.h"

#include <QScopedValueRollback>

using namespace itens;

namespace {

constexpr int kF1 = 112, kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kF6 = 117, kF7 = 118, kF8 = 119, kF9 = 120,
              kF10 = 121, kF12 = 123;
constexpr int kDelete = 46, kLetraO = 79, kLetraN = 78, kZero = 48, kEsc = 27;
constexpr int kCtrl = 2, kAlt = 4;

QString nomeDe(const forms::Control *c) { return c ? c->Name() : QString(); }

void focaHabilitado(forms::Control *c)
{
    c->setControlEnabled(true);
    c->SetFocus();
}

} // namespace

void FrmVendaTerminal::cmdObs_Click()
{
    int tecla = kF10;
    Form_KeyUp(tecla, 0);
}

void FrmVendaTerminal::abreDadosExtras()
{
    auto &extra = forms::Default<FrmVendaTerminalExtra>();
    extra.setTipo(QStringLiteral("N"));
    extra.setKeys(1);
    extra.setKey(0, txtIdComanda->Text());
    extra.Show(forms::vbModal);
}

// ---- characters ---------------------------------------------------------------------------------

void FrmVendaTerminal::Form_KeyPress(int &KeyAscii)
{
    try {
        forms::Control *ativo = forms::Screen::ActiveControl();
        // A sign typed in the quantity box stays in it, as typed: the
        // quantity's range refuses "-1" when the line is confirmed, where
        // the box's format alone would drop the sign and sell 1.
        if (ativo == txtQuantidade.get() && KeyAscii == '-') {
            KeyAscii = 0;
            const QString texto = txtQuantidade->Text();
            const int inicio = txtQuantidade->SelStart();
            txtQuantidade->setText(texto.left(inicio) + '-' + texto.mid(inicio + txtQuantidade->SelLength()));
            txtQuantidade->setSelStart(inicio + 1);
            txtQuantidade->setSelLength(0);
            return;
        }
        KeyAscii = LmFMT::FormataKeyPress(ativo, KeyAscii);
        IgnoraSaidaValor = "N";
        const QString nome = nomeDe(ativo);
        if (KeyAscii == 13) {
            teclaEnter(KeyAscii);
            return;
        }
        if (KeyAscii == kEsc) {
            teclaEsc();
            return;
        }
        if (nome == "txtcxMoedaRec") {
            try {
                CalculaTroco();
            } catch (const std::exception &) {
                // A half-typed amount ("-"): the line's range tells when it is left.
            }
            return;
        }
        if (KeyAscii == 44 && (nome == "txtProcura4" || nome == "txtProcura8")) {
            KeyAscii = 0;
            return;
        }
        if (KeyAscii == 16) {
            InformaPrecoProduto();
            return;
        }
        if (KeyAscii == 43) {
            KeyAscii = 0;
            PedeComandaJuntar();
            return;
        }
        if (KeyAscii == 47 && TeclaInvetDireita == "S") {
            KeyAscii = 0;
            cmdNovo_Click();
        }
    } catch (const std::exception &e) {
        // A lost connection was told once, by the connection: the key's
        // command stops there.
        if (vb::errorNumber(e) != vb::err::ConnectionLost)
            forms::MsgBox(QStringLiteral("O Usuário está operando errado - Ligue para o Suporte 01"), forms::vbOKOnly);
    }
}

void FrmVendaTerminal::teclaEnter(int &KeyAscii)
{
    forms::Control *ativo = forms::Screen::ActiveControl();
    const QString nome = nomeDe(ativo);
    // Enter in the quantity or price box confirms a line kept for a new order.
    const QScopedValueRollback<bool> enter(m_enterNaLinha,
                                           m_enterNaLinha || nome == "txtQuantidade" || nome == "lblValorVenda");
    if (nome == "txtProcura1") {
        cmdBusca1_Click();
    } else if (nome == "txtProcura2") {
        cmdBusca2_Click();
    } else if (nome == "txtProcura4") {
        if (txtCodigo4->Text().trimmed().isEmpty())
            cmdBusca4_Click();
        else if (TrabalhaServico == "S" && txtProdutoMeioMeio->Text() == "S")
            txtDataEntregaCli->SetFocus();
        else if (Produto4Preco != "S")
            focaHabilitado(txtQuantidade);
    } else if (nome == "txtProcura7") {
        if (!txtCodigo7->Text().isEmpty() && !clienteGuardado())
            cmdVendas_Click();
        else
            cmdBusca7_Click();
    } else if (nome == "txtProcura8") {
        cmdBusca8_Click();
    } else if (nome == "txtProcura10") {
        cmdBusca10_Click(0);
    } else if (nome == "chkFeitoTecnico") {
        if (txtQuantidade->Text().trimmed().isEmpty())
            txtQuantidade->setText(QStringLiteral("1"));
        focaHabilitado(txtQuantidade);
    } else if (nome == "txtQuantidade") {
        if (lblProduto4->Caption() == "PIZZA MEIO" || txtCodigo4->Text() == "999")
            enterNaPizza();
        else
            txtQuantidade_LostFocus();
    } else if (nome == "GridVenda") {
        SelecionaLinhaVenda(GridVenda->ActiveCol(), GridVenda->ActiveRow() - 1);
        if (Produto4Preco != "S")
            focaHabilitado(txtQuantidade);
    } else if (nome == "cboFormaPagto") {
        const int i = ativo->Index();
        if (cboFormaPagto[i]->ListIndex() >= 0) {
            txtcxMoedaRec[i]->SetFocus();
        } else if (i == 0) {
            cboFormaPagto[0]->setListIndex(1);
            txtcxMoedaRec[0]->SetFocus();
        } else {
            cmdImprimir->SetFocus();
        }
    } else if (nome == "txtcxMoedaRec") {
        const int i = ativo->Index();
        // An amount that is no number goes as none: leaving the line tells.
        const auto quantia = [this](int k) {
            try {
                return LmMisc::RetornaValor(txtcxMoedaRec[k]->Text());
            } catch (const std::exception &) {
                return 0.0;
            }
        };
        if (quantia(i) <= 0)
            focaHabilitado(cboFormaPagto[i]);
        else if (i == 3)
            cmdImprimir->SetFocus();
        else if (i >= 4)
            return; // the last line keeps the focus
        else if (quantia(i + 1) > 0)
            txtcxMoedaRec[i + 1]->SetFocus();
        else
            focaHabilitado(cboFormaPagto[i + 1]);
    } else if (nome == "cboPreparo") {
        if (DigitaValorPreparo == "S")
            txtValor8->SetFocus();
        else
            txtProcura8->SetFocus();
    } else if (nome == "lblValorVenda") {
        focaHabilitado(txtProcura4);
    } else {
        KeyAscii = 0;
        forms::SendKeys(QStringLiteral("{TAB}"));
    }
}

void FrmVendaTerminal::teclaEsc()
{
    const QString nome = nomeDe(forms::Screen::ActiveControl());
    if (nome == "txtQuantidade") {
        IgnoraSaidaValor = "S";
        if (EstadoItem == "N")
            txtProcura4->SetFocus();
    } else if (nome == "txtProcura4") {
        txtProcura2->SetFocus();
    } else if (nome == "lblValorVenda") {
        IgnoraSaidaValor = "S";
        focaHabilitado(txtQuantidade);
    } else if (nome == "GridVenda") {
        LimpaCamposItem();
        EstadoItem = "N";
        focaHabilitado(txtProcura4);
    }
}

// ---- released keys ------------------------------------------------------------------------------

void FrmVendaTerminal::Form_KeyDown(int &KeyCode, int Shift) { m_teclaComAlt = Shift == kAlt ? KeyCode : 0; }

void FrmVendaTerminal::Form_KeyUp(int &KeyCode, int Shift)
{
    if (KeyCode == m_teclaComAlt) {
        Shift = kAlt;
        m_teclaComAlt = 0;
    }
    // A failure here is told with the handler's name.
    try {
        teclaSolta(KeyCode, Shift);
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(Form_KeyUp)");
    }
}

// A box of the order's money typed and not yet left counts as typed: the key
// that acts leaves it for the command's own button, as a click on the button
// does, so that the box confirms what was typed (and stores it) first. False
// when the box kept the focus or refused what was typed, or the order's write
// was refused: it told why, and the key does nothing more.
bool FrmVendaTerminal::saiDaCaixaPara(forms::Control *botao)
{
    forms::Control *ativo = forms::Screen::ActiveControl();
    if (!ativo || !botao || ativo == botao || !botao->Visible() || !botao->Enabled())
        return true;
    bool deValor = ativo == txtcxValorDesconto.get() || ativo == lblcxValorCobrado.get() ||
                   ativo == txtTaxaEntrega.get() || ativo == txtcxValorArrend.get() ||
                   ativo == txtcxPorcDesconto.get();
    for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i)
        deValor = deValor || ativo == txtcxMoedaRec[i];
    if (!deValor)
        return true;
    m_caixaRecusou = false;
    m_comandoRecusado = false;
    botao->SetFocus();
    return forms::Screen::ActiveControl() != ativo && !m_caixaRecusou && !m_comandoRecusado;
}

void FrmVendaTerminal::teclaSolta(int KeyCode, int Shift)
{
    const bool fechar = pnlFechar->Visible();
    const bool preco = FraPreco->Visible();
    if ((KeyCode == kF7 || KeyCode == kF9) && fechar && !(gUsaImpressoraFiscal == "S" && CmdEnviarCaixa->Visible()))
        return;
    if ((KeyCode == kF8 || KeyCode == kF12) && !fechar)
        return;
    // The key's command, confirming first the box it leaves.
    if (KeyCode == kF8 && !saiDaCaixaPara(cmdImprimir))
        return;
    if (KeyCode == kF12 && !saiDaCaixaPara(cmdVoltar))
        return;
    if (KeyCode == kF9 && preco &&
        !saiDaCaixaPara(CmdReceber->Visible() ? CmdReceber.get() : CmdEnviarCaixa.get()))
        return;
    const QString ativo = nomeDe(forms::Screen::ActiveControl());

    if (KeyCode == kF2 && preco) {
        if (!txtIdComanda->Text().trimmed().isEmpty()) {
            // A quote is abandoned; an order, paid or not, is cancelled, and the
            // cashier answers the cancel's own question before anything else.
            cancelamentoContado([this](Comanda::Recibo &recibo) {
                const bool orcamento = txtOrcamento->Text() == "S";
                const QString pergunta = orcamento ? QStringLiteral("Abondona o Orcamento")
                                                   : QStringLiteral("Tem certeza que deseja cancelar esta Venda");
                if (forms::MsgBox(pergunta, forms::vbYesNo) == forms::vbNo)
                    return;
                // An order, not a quote, goes past the cancel command's own checks.
                if (!orcamento && !cancelamentoAutorizado())
                    return;
                // Not cancelled: the order stays on the screen.
                if (!CancelaComanda(QStringLiteral("S"), &recibo))
                    return;
                // Ended as every order ends: the new sale keeps the register's
                // seller, as after a close or the cancel button.
                cmdNovo_Click();
            });
            return;
        }
        // No order on the screen: F2 asks for the seller anew.
        txtProcura4->setControlEnabled(true);
        txtProcura1->setControlEnabled(true);
        txtProcura1->setText(QString());
        txtProcura1->SetFocus();
    } else if (KeyCode == kF3 && preco) {
        if (ModoRestaurante != "S") {
            const QString procura = txtProcura2->Text().trimmed();
            if (procura.isEmpty() || procura != txtNome2->Text().trimmed())
                cmdBusca2_Click();
            else
                txtProcura2->SetFocus();
        }
    } else if (KeyCode == kF4 && preco) {
        cmdNovo_Click();
    } else if (KeyCode == kF12 && fechar) {
        cmdVoltar_Click();
    } else if (KeyCode == kF9 && preco) {
        // The payment side's buttons run their own click handlers.
        if (ativo == "cboPreparo")
            txtProcura8->SetFocus();
        else if (ReciboEntregaMercadoria == "S")
            (CmdReceber->Visible() ? CmdReceber.get() : CmdEnviarCaixa.get())->setValue(true);
        else if (TipoVenda == "P")
            CmdEnviarCaixa->setValue(true);
        else if (gUsaImpressoraFiscal == "S" && CmdEnviarCaixa->Visible())
            CmdEnviarCaixa->setValue(true);
        else if (!CmdReceber->Enabled() &&
                 (txtCancelado->Text().trimmed() == "S" || txtOrcamento->Text().trimmed() == "S") &&
                 !txtIdComanda->Text().trimmed().isEmpty())
            recusaRecebimento();
        else
            CmdReceber->setValue(true);
    } else if (KeyCode == kLetraO && Shift == kAlt && preco) {
        LimpaCamposItem();
        EstadoItem = "N";
        focaHabilitado(txtProcura4);
    } else if (KeyCode == kF6) {
        cmdSair->setValue(true);
    } else if (KeyCode == kF7 && preco) {
        if (cmdExcluiReg->Enabled())
            cmdExcluiReg_Click();
        else
            cmdExtornar_Click();
    } else if (KeyCode == 122 && preco) {
        if (txtCancelado->Text() != "S")
            cmdCancelar_Click();
    } else if (KeyCode == kF8 && fechar) {
        if (gUsaImpressoraFiscal != "S" && txtCancelado->Text() != "S" && cmdImprimir->Enabled())
            cmdImprimir->setValue(true);
        else if (gUsaImpressoraFiscal != "S")
            forms::MsgBox(porQueNaoRecebe(), forms::vbInformation);
    } else if (KeyCode == kDelete && SaborSelecionado == "S") {
        ExcluiSabor();
    } else if (KeyCode == kLetraN && Shift == kAlt) {
        cmdNovo_Click();
    } else if (KeyCode == kF5 && Shift == 0 && fechar) {
        if (vENDAS::LeFlagCliDono2(QStringLiteral("ImprimePrevisao")) == "S")
            cmdPrevisao->setValue(true);
    } else if (KeyCode == kF5 && Shift == 0 && preco) {
        if (gImprimeViaCozinha == "S")
            cmdEnviarCozinha->setValue(true);
        else
            forms::MsgBox(ViaCozinhaDesligada(), forms::vbInformation);
    } else if (KeyCode == kF1 && Shift == 0) {
        if (PedidoAutoManu == "M")
            PedeNumeroComanda();
    } else if (KeyCode == kEsc &&
               QStringList{"txtDataEntregaCli", "chkEntregouCli", "txtDataLigCli", "cmdContato", "txtgarantiaAte",
                           "txtDiagnostico", "chkPes", "chkFeitoTecnico"}
                   .contains(ativo)) {
        focaHabilitado(txtQuantidade);
    } else if ((KeyCode == kF10 && Shift == 0) || (KeyCode == kZero && Shift == kCtrl)) {
        if (!txtIdComanda->Text().trimmed().isEmpty())
            abreDadosExtras();
        else
            forms::MsgBox(QStringLiteral("Não tem produto no pedido"), forms::vbInformation);
    } else if (KeyCode == kF10) {
        ImpressoraFiscal::AbrirGavetaCaixa();
    }
}
