// Starting a sale: the new-sale reset, the card flow around the card dialog,
// the opening of a card's order, the card timer and the table button.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "main/comanda/FrmNumeroComanda.h"
#include "main/comanda/frmMesa.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QScopedValueRollback>

namespace {

const QString kRetaguarda = QStringLiteral("Sistema Retaguarda não faz venda");

} // namespace

void FrmVendaTerminal::cmdNovo_Click()
{
    BloqueiaComanda();
    if (gCaixa == 0) {
        forms::MsgBox(kRetaguarda, forms::vbInformation);
        return;
    }
    limpaParaVenda();
    if (PedidoAutoManu != "M") {
        lblPedido->setControlVisible(true);
        txtComandaDia->setControlVisible(true);
    } else {
        cmdMesa->setControlVisible(false);
        FraTel->setControlVisible(false);
        FraTel->ZOrder(1);
        lbCliente->setControlVisible(true);
        txtProcura2->setControlVisible(true);
        cmdCliente->setControlVisible(true);
        cmdVendas->setControlVisible(false);
        if (SomenteComandaVazia == "S")
            forms::MsgBox(QStringLiteral("Comanda cadastrada"), forms::vbInformation);
        PedeNumeroComanda();
        if (!isLoaded())
            return;
    }
    AplicaDesabilitaCli();
    AplicaHabilitaContaRec();
    if (VendedorEscolha == "S") {
        txtProcura1->setText(QString());
        txtProcura1->SetFocus();
    }
}

// A new sale: the order emptied off the screen, then the screen made ready
// for the next one in its mode.
void FrmVendaTerminal::limpaParaVenda()
{
    if (ReciboEntregaMercadoria != "S")
        fechaPainel();
    esvaziaComanda();
    // The screen's own mode for a new sale: an order opened for editing
    // leaves no caption of its own behind.
    setCaption(legendaNovaVenda());
    TelaConsulta = QStringLiteral("N");
    txtProcura1->setControlEnabled(true);
    if (TipoVenda == "P")
        MostraEnviarCaixa();
    else
        CmdReceber->setControlVisible(ComandaTipo != "T");
    if (ReciboEntregaMercadoria == "S") {
        CmdReceber->setControlVisible(false);
        MostraEnviarCaixa();
    }
    if (ModoRestaurante == "S") {
        cmdCliente_Click();
    } else {
        txtProcura4->setControlEnabled(true);
        if (AberturaHomemMulher.isEmpty())
            txtProcura4->SetFocus();
    }
}

QString FrmVendaTerminal::legendaNovaVenda() const
{
    if (TipoVenda == "P" || TipoVenda == "S" || ComandaTipo == "T")
        return TipoVenda == "S" ? QStringLiteral("Entrada de Serviço") : QStringLiteral("Venda por Terminal");
    return TipoVenda == "C" ? QStringLiteral("Venda por Terminal e Caixa") : kLegendaNovaVenda;
}

void FrmVendaTerminal::esvaziaComanda()
{
    // The key first: the boxes emptied below write nothing to the order.
    txtIdComanda->setText(QString());
    m_comandaVista.reset();
    m_debitoCobrado.reset();
    TabelaMovimento = QStringLiteral("ComandaMovimentoDia");
    TabelaServico = QStringLiteral("ServicoDia");
    setNova("N");
    EstadoItem = "N";
    RetirandoMesa = false;
    ComandaPaga = "N";
    lblTotal2->setCaption(kLegendaTotal);
    txtCancelado->setText(QString());
    txtOrcamento->setText(QString());
    txtComandaDia->setCaption(QString());
    txtComandaFicha->setCaption(QString());
    // No card until one is read for the new order.
    lblPedido->setCaption(QStringLiteral("Pedido"));
    txtComandaFicha->setControlVisible(false);
    txtComandaDia->setControlVisible(true);
    // The commands an order offers, as for an order with nothing paid.
    cmdExtornar->setControlVisible(false);
    cmdConvPedido->setControlVisible(false);
    CmdReceber->setControlEnabled(true);
    cmdExcluiReg->setControlEnabled(true);
    cmdImprimir->setControlEnabled(true);
    cmdGarcom->setControlEnabled(true);
    cmdEnviarCozinha->setTag(QString());
    // The lock and "Manter Comanda Aberta" were that order's.
    chkTravada->setValue(0);
    chkMaterComanda->setValue(0);
    // The detail frame closed, under the caption the screen opened with
    // (choosing a line names the button after it, "&Ingrediente").
    if (cmdGosto->Caption() != CaptionAbrir)
        cmdGosto_Click();
    // The lines, the item fields and the line's service data (LimpaCamposItem),
    // and the last item's price box under its plain caption.
    LimpaCamposItem();
    lblValorVenda1->setCaption(kValorUnitario);
    lblValorVenda->setBackColor(kCorJanela);
    LimpaGrid();
    esvaziaDetalhe();
    txtLink->setText(QString());
    // What the product search and the last line's write left in the hidden
    // item boxes.
    for (forms::TextBox *t : {txtBarra.get(), txtCustoBruto3Produto.get(), txtQuantidadeAnte.get()})
        t->setText(QString());
    lblMetragem->setCaption(QString());
    // The quantity's format comes with the next item's unit.
    txtQuantidade->setTag(QString());
    // The payment forms, then the payment boxes (the key again among them):
    // a form that keeps the order open fills boxes as it is left. The panel
    // chooses the customer kind and the payment forms when it opens.
    for (int i = cboFormaPagto.LBound(); i <= cboFormaPagto.UBound(); ++i)
        cboFormaPagto[i]->setListIndex(-1);
    LimpaPagamento();
    cbocxTipoCliente->setListIndex(-1);
    lblcxValorCobrado->setControlEnabled(true);
    // The delivery customer and the fee: a fee the stored order brought came
    // with no delivery customer whose clearing would take it away.
    txtProcura7->setText(QString());
    txtCodigo7->setText(QString());
    for (forms::Label *l : {lblCliente.get(), lblEndereco.get(), lblBairro.get(), lblCidade.get(), lblReferencia.get()})
        l->setCaption(QString());
    txtChaveCliente->setText(QString());
    txtStatus->setText(QString());
    idCliente.clear();
    txtTaxaEntrega->setText(QString());
    m_taxaDaCriacao = platform::vb::Decimal();
    // The customer, and his restriction beside the box.
    lblRestricao->setCaption(QString());
    txtProcura2->setText(QString());
    txtCodigo2->setText(QString());
    txtNome2->setText(QString());
    cboUltimoPedido->Clear();
    // The rider and the consumption: the copy goes first, as blanking the
    // code brings the copy back.
    txtProcura10[0]->setText(QString());
    txtCodigo10[2]->setText(QString());
    txtCodigo10[1]->setText(QString());
    lblValorConsumo->setCaption(QString());
    // The table.
    {
        const QScopedValueRollback retirando(RetirandoMesa, true);
        m_idMesa = 0;
        txtMesa->setText(QString());
        lblMesa->setCaption(QString());
    }
    // The money: total, service, discount, what was paid and owed.
    lblTotal->setCaption(QString());
    txtTotalBk->setText(QString());
    lblGarcom->setCaption(QString());
    cmdGarcom->setValue(0);
    txtcxValorDesconto->setText(QString());
    txtcxPorcDesconto->setText(QString());
    chkDescontoTotal->setValue(1);
    TotalPago->setCaption(QString());
    lblDebito->setCaption(QString());
    txtDebito->setText(QString());
    lblDeb->setControlVisible(false);
    lblValorLiberarAte->setCaption(QString());
    DivValor.clear();
    DivPessoa.clear();
    if (cboGrupoVendas->ListCount() > 0)
        cboGrupoVendas->setListIndex(0);
    // What a screen keeps from one order to the next, and nothing else:
    // - the register's seller (txtCodigo1, txtNome1): the seller at this
    //   register sells the next order too; one a loaded order showed goes
    //   back to the register's (with VendedorEscolha the new sale asks anew);
    // - the mode of the screen (sale kind, tables, cards, delivery, the
    //   buttons each mode shows, "Transferir" once the card mode asked its
    //   first card) and the register's printing choices
    //   (chkPapel, chkReimpressao): they are the register's, set when the
    //   screen opens.
    if (m_vendedorDaTela) {
        txtProcura1->setText(QString());
        txtCodigo1->setText(m_vendedorDaTela->first);
        txtNome1->setText(m_vendedorDaTela->second);
        m_vendedorDaTela.reset();
    }
}

void FrmVendaTerminal::PedeNumeroComanda()
{
    // Free-card mode works card after card: the new sale that follows each
    // card asks for the next one here, so the cycles run in this loop and not
    // one inside the other.
    if (m_pedindoCartao) {
        m_outroCartao = true;
        return;
    }
    struct Guarda {
        bool &flag;
        ~Guarda() { flag = false; }
    } guarda{m_pedindoCartao};
    m_pedindoCartao = true;
    do {
        m_outroCartao = false;
        forms::Screen::setMousePointer(forms::vbDefault);
        auto &cartao = forms::Default<FrmNumeroComanda>();
        cartao.SomenteComandaVazia = SomenteComandaVazia;
        cartao.CriaComandaBalcao = CriaComandaBalcao;
        cartao.TipoVenda = TipoVenda;
        cartao.AberturaHomemMulher = AberturaHomemMulher;
        cartao.Show(forms::vbModal);
        txtComandaFicha->setControlVisible(true);
        if (SairTelaTerminal == "R") {
            Unload();
            return;
        }
        if (SairTelaTerminal == "V")
            return;
        txtComandaFicha->setCaption(cartao.ComandaFicha);
        if (!cartao.NomeCliente.isEmpty())
            BuscaClienteNome(cartao.NomeCliente);
        if (SomenteComandaVazia == "S") {
            txtComandaDia->setCaption(BuscaComandaDia(txtComandaFicha->Caption()));
            if (!txtComandaDia->Caption().isEmpty())
                forms::MsgBox(QStringLiteral("Comanda ja foi cadastrada por outro cliente"), forms::vbInformation);
            else
                CriaComanda();
            if (!isLoaded())
                return;
            cmdNovo_Click();
            if (!isLoaded())
                return;
            continue;
        }
        const QString antes = txtComandaDia->Caption();
        txtComandaDia->setCaption(BuscaComandaDia(txtComandaFicha->Caption()));
        if (txtComandaDia->Caption() != antes) {
            LimpaGrid();
            LimpaCamposItem();
            if (!txtComandaDia->Caption().isEmpty()) {
                setTipo(QStringLiteral("ES"));
                AbreComanda(QStringLiteral("S"));
                if (!isLoaded())
                    return;
                if (Tarvo::LeFlagCliDono("CriaComanda") == "S")
                    CriaComanda();
                lblValorVenda_LostFocus();
            }
        }
        if (txtComandaDia->Caption().isEmpty() && !txtIdComanda->Text().trimmed().isEmpty()) {
            // The card holds no order while another order is on the screen
            // (F1): that order leaves the screen as for a new sale, keeping the
            // card, so that the first line creates the card's own order.
            const QString ficha = txtComandaFicha->Caption();
            BloqueiaComanda();
            limpaParaVenda();
            txtComandaFicha->setCaption(ficha);
            txtComandaFicha->setControlVisible(true);
            AplicaDesabilitaCli();
            AplicaHabilitaContaRec();
        }
    } while (m_outroCartao && isLoaded());
    // The card box gave the screen back. A line waiting in its boxes keeps
    // the box it was typed in; a screen with its focus on no box (a card with
    // no order yet loads nothing that places it, and the first card after
    // the start found none) takes the keys where a fresh load puts them.
    if (!isLoaded() || !Visible())
        return;
    auto *caixa = dynamic_cast<forms::TextBox *>(focusWidget());
    if (!caixa || !isAncestorOf(caixa) || !caixa->Visible() || !caixa->Enabled())
        focaComoACarga();
}

void FrmVendaTerminal::AbreComanda(const QString &ComandaSemRegistro)
{
    const QString comandaDia = txtComandaDia->Caption();
    if (gCaixa == 0) {
        forms::MsgBox(kRetaguarda, forms::vbInformation);
        return;
    }
    limpaParaVenda();
    setKeys(0);
    setKey(0, comandaDia);
    txtComandaDia->setCaption(comandaDia);
    CarregaDados(ComandaSemRegistro);
    if (!isLoaded())
        return;
    LimpaCamposItem();
    EstadoItem = "N";
    TerminalCaixa = false;
    if (AberturaHomemMulher.isEmpty())
        txtProcura4->SetFocus();
}

void FrmVendaTerminal::TimerNumeroComanda_Timer()
{
    TimerNumeroComanda->setControlEnabled(false);
    if (PedidoAutoManu != "M")
        return;
    cmdTransferir->setControlVisible(true);
    PedeNumeroComanda();
}

void FrmVendaTerminal::cmdMesa_Click()
{
    auto &mapa = forms::Default<frmMesa>();
    VeioMesa = "N";
    cmdNovo_Click();
    if (!isLoaded())
        return;
    MudaClienteMesa = false;
    mapa.idComandaClienteMesa.clear();
    if (TrocarClienteMesa == "S" && lblMesa->Caption().isEmpty() && !txtComandaDia->Caption().isEmpty()) {
        if (forms::MsgBox(QStringLiteral("Mudar o Cliente para a Mesa  ?"), forms::vbYesNo | forms::vbExclamation,
                          QStringLiteral("Número Mesa")) == forms::vbYes) {
            mapa.idComandaClienteMesa = txtIdComanda->Text();
        } else {
            cmdNovo_Click();
            if (!isLoaded())
                return;
        }
    }
    setidMesa(0);
    MesaVazia = false;
    mapa.Hide();
    mapa.Show();
    ClienteCarregado = false;
}

QString FrmVendaTerminal::BuscaVendedorUsuario()
{
    // The user code is bound: a code with an apostrophe cannot change the query.
    data::Recordset rs(gConexao, " Select 1 from Vendedor Where Vendedor = CAST(? AS VARCHAR(60))", {gUsuario});
    return rs.EOF_() ? QString() : gUsuario;
}

double FrmVendaTerminal::SomaPagamentos()
{
    double soma = 0;
    for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i)
        soma += LmMisc::RetornaValor(txtcxMoedaRec[i]->Text());
    return soma;
}
