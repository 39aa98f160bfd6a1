// The sales screen's controls, its members and the small handlers of its own.
#include "main/terminal/FrmVendaTerminal.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmFMT.h"
#include "common/LmMisc.h"
#include "main/comanda/Comanda.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QScopedValueRollback>

namespace {

// Places a control in its container, in twips.
void poe(forms::Control *controle, QWidget *dentro, int esquerda, int topo, int largura, int altura)
{
    // The parent comes first because Move counts from the container's corner: txtProcura4 at 1350,
    // 300 in FraPreco, which itself stands at 60, 900, appears at 1410, 1200 on the screen. A
    // widget given a new parent also goes in front of its siblings there, which is why the
    // stacking is settled last in posicionaControles.
    controle->widget()->setParent(dentro);
    controle->Move(esquerda, topo, largura, altura);
}

// Design state: the control starts hidden.
void escondido(forms::Control *controle) { controle->setControlVisible(false); }

} // namespace

FrmVendaTerminal::FrmVendaTerminal() = default;

// Builds the screen in a fixed order: the controls are created, posicionaControles places them,
// and only then are the handlers connected, so captions, texts and visibility set while building
// run none of the handlers connected here. A new control has to be created above the call to
// posicionaControles, because that method reaches into the controls it places, and connected below
// it.
void FrmVendaTerminal::createControls()
{
    setCaption(kLegendaNovaVenda);
    setTag(QStringLiteral("W15240H10920"));
    setKeyPreview(true);

    TimerNumeroComanda.create(1);

    // Order identity and header.
    lblPedido.create(QStringLiteral("Pedido"));
    txtComandaDia.create();
    txtComandaFicha.create();
    lblMesa.create();
    txtMesa.create();
    txtIdComanda.create();
    txtCancelado.create();
    txtOrcamento.create();
    txtGrupoVenda.create();
    lblGrupoVendas.create(QStringLiteral("Grupo"));
    cboGrupoVendas.create(forms::ComboBox::DropdownList);
    chkTravada.create(QStringLiteral("Bloqueio"));
    chkMaterComanda.create(QStringLiteral("Manter Comanda Aberta"));

    // Seller.
    lblVendedor.create(QStringLiteral("Vendedor"));
    txtProcura1.createTagged(QStringLiteral("A(CH0000Vendedor)C(CH040)D(00O Vendedor)"));
    cmdBusca1.create(QStringLiteral("..."));
    txtNome1.create();
    txtCodigo1.create();

    // Customer.
    lbCliente.create(QStringLiteral("Cliente(F3)"));
    txtProcura2.create();
    cmdBusca2.create(QStringLiteral("..."));
    txtNome2.create();
    txtCodigo2.create();
    lblRestricao.create();
    cmdCliente.create(QStringLiteral("&Cliente"));
    cmdVendas.create(QStringLiteral("&Vendas"));

    // Delivery customer by telephone.
    FraTel.create(QStringLiteral("Cliente por Telefone"));
    txtProcura7.create();
    cmdBusca7.create(QStringLiteral("..."));
    txtCodigo7.create();
    lblCliente.create();
    lblEndereco.create();
    lblBairro.create();
    lblCidade.create();
    lblReferencia.create();
    lblTaxaEntrega.create(QStringLiteral("Taxa Entrega"));
    txtTaxaEntrega.createTagged(QStringLiteral("A(FL0000TaxaEntrega)C(NU015#,###,###,##0.00)B(Cliente)"));
    txtChaveCliente.create();
    txtStatus.create();
    lblUltimoPedido.create(QStringLiteral("Ultimo Pedido"));
    cboUltimoPedido.create(forms::ComboBox::DropdownList);

    // Sale grid.
    fraVenda.create();
    GridVenda.create();

    // Totals.
    lblTotal2.create(kLegendaTotal);
    lblTotal.create();
    txtTotalBk.create();
    cmdGarcom.create(QStringLiteral("% &Serviço"));
    lblGarcom.create();
    lblDeb.create(QStringLiteral("Com Débito"));
    lblDebito1.create(QStringLiteral("Total Débito"));
    lblDebito.create();
    txtDebito.create();
    lblTotalPago1.create(QStringLiteral("Total Pago"));
    TotalPago.create();
    lblValorConsumo.create();
    lblValorLiberarAte.create();

    // Commands.
    cmdNovo.create(QStringLiteral("&Novo(F4)"));
    cmdMesa.create(QStringLiteral("&Mesa"));
    cmdTransferir.create(QStringLiteral("Transferir"));
    CmdReceber.create(QStringLiteral("Receber(F9)"));
    CmdEnviarCaixa.create(QStringLiteral("Enviar Caixa"));
    cmdEnviarCozinha.create(QStringLiteral("Enviar Cozinha(F5)"));
    cmdCancelar.create(QStringLiteral("Cancelar"));
    cmdExcluiReg.create(QStringLiteral("Excluir"));
    cmdExtornar.create(QStringLiteral("Extornar"));
    cmdConvPedido.create(QStringLiteral("Converter em Pedido"));
    cmdGaveta.create(QStringLiteral("Abrir Gaveta"));
    cmdCheque.create(QStringLiteral("Contas a Receber"));
    cmdPrevisao.create(QStringLiteral("Previsão"));
    cmdObs.create(QStringLiteral("Obs(F10)"));
    cmdObsProd.create(QStringLiteral("Obs.Prod"));
    cmdSair.create(QStringLiteral("Sair(F6)"));
    cmdConsPreco.create(QStringLiteral("Preço"));
    chkReimpressao.create(QStringLiteral("Reimpressão"));

    // Payment panel.
    pnlFechar.create();
    fraFormaPagto.create(QStringLiteral("Forma de Pagamento"));
    lblCondicao.create(QStringLiteral("Condição "));
    lblValorPagto.create(QStringLiteral("Valor"));
    cmdDividir.create(QStringLiteral("Dividir Conta por pessoa"));
    lblcxPorcDesconto.create(QStringLiteral("Porc.  de Desconto %"));
    lblcxArredondamento.create(QStringLiteral("Valor Arredondamento"));
    // Row i pairs the payment type in cboFormaPagto[i] with the amount in txtcxMoedaRec[i];
    // cboFormaPagto_Click relies on the shared index. The bound 4 is repeated in the loop that
    // connects the handlers and in the one that places the rows, so the three change together.
    for (int i = 0; i <= 4; ++i) {
        cboFormaPagto.create(i, forms::ComboBox::DropdownList);
        txtcxMoedaRec.createTagged(i, QStringLiteral("C(NU015#,###,###,##0.00)"));
    }
    lblcxTipoCliente.create(QStringLiteral("Tipo de Cliente"));
    cbocxTipoCliente.create(forms::ComboBox::DropdownList);
    chkDescontoTotal.create(QStringLiteral("% Desconto"));
    txtcxPorcDesconto.createTagged(QStringLiteral("C(NU015#,###,###,##0.00)"));
    txtcxValorDesconto.createTagged(QStringLiteral("C(NU015#,###,###,##0.00)"));
    txtcxValorArrend.create();
    lblcxTotalCobrado.create(QStringLiteral("Valor Recebido"));
    lblcxValorCobrado.create();
    lblcxTotalRec1.create(QStringLiteral("Total a Pagar"));
    lblcxTotalRec.create();
    lblcxTroco1.create(QStringLiteral("Troco"));
    lblcxTroco.create();
    chkPapel.create(QStringLiteral("Não &Imprimir"));
    cmdImprimir.create(QStringLiteral("Imprimir(F8)"));
    cmdVoltar.create(QStringLiteral("Voltar(F12)"));

    // Delivery rider and consumption.
    frmMotoBoy.create(QStringLiteral("Moto Boy"));
    txtProcura10.createTagged(0, QStringLiteral("A(CH0000Vendedor)C(CH040)D(00O Vendedor)"));
    cmdBusca10.create(0, QStringLiteral("..."));
    txtNome10.create(0);
    // The consumption search: the code box shows the choice, the rest stays out of sight.
    txtProcura10.create(1);
    cmdBusca10.create(1, QStringLiteral("..."));
    txtNome10.create(1);
    // Three codes, against two search boxes, buttons and names in the sibling arrays: index 2 is
    // valid for txtCodigo10 only, so a loop over the four arrays cannot share one bound.
    for (int i = 0; i <= 2; ++i)
        txtCodigo10.create(i);

    // Item panel.
    FraPreco.create();
    // The array gets its element at index 7, not 0; posicionaControles asks for lblItem[7], so the
    // two numbers must stay the same.
    lblItem.create(7, QStringLiteral("Produto"));
    txtProcura4.create();
    txtProcura4->setWidestValue(QStringLiteral("7891234567895")); // a 13-digit bar code
    cmdBusca4.create(QStringLiteral("..."));
    cmdGosto.create(QStringLiteral("&Abrir Meia"));
    lblProduto4.create();
    txtNome4.create();
    txtCodigo4.create();
    txtBarra.create();
    lblQuantidade.create(QStringLiteral("Quantidade"));
    txtQuantidade.create();
    txtQuantidadeAnte.create();
    lblValorVenda1.create(QStringLiteral("Valor Unitário"));
    lblValorVenda.create();
    lblValorVendaAnterior.create();
    lblSubTotal1.create(QStringLiteral("Sub Total"));
    lblSubTotal.create();
    lblValorNormal.create(QStringLiteral("Valor Normal"));
    lblVlNormal.create(QStringLiteral("0"));
    lbl3Custo.create();
    lbl3Varejo.create();
    lbl3Atacado.create();
    lblEstoAtual.create(QStringLiteral("Estoque"));
    lblEstoque.create();
    lblMetragem.create();
    txtGrupo4.create();
    txtSubGrupo4.create();
    txtFabricante.create();
    txtProdutoMeioMeio.create();
    txtTipoEstoque.create();
    txtUnidade.create();
    txtidUnidade.create();
    txtBalanca.create();
    txtPreco4.create();
    txtPreco4Meio.create();
    txtTamanhoProduto.create();
    txtCustoBruto3Produto.create();
    txtidItemComanda.create();
    txtSequencia.create();
    txtLink.create();
    txtMeia.create();
    txtExtornada.create();

    // Detail lines.
    fraDetalhe.create(QStringLiteral("Detalhe"));
    lblCodigo.create(QStringLiteral("Código"));
    txtProcura8.createTagged(QStringLiteral("D(00O Produto)"));
    cmdBusca8.create(QStringLiteral("..."));
    txtCodigo8.create();
    txtNome8.create();
    lblProduto8.create();
    lblValorVenda81.create(QStringLiteral("Valor Unitário"));
    txtValor8.createTagged(QStringLiteral("C(NU015#,###,###,##0.00)"));
    lblTotalG1.create(QStringLiteral("Valor Unitário"));
    lblTotalG.createTagged(QStringLiteral("C(NU015#,###,###,##0.00)"));
    lblPreparo.create(QStringLiteral("Preparo"));
    cboPreparo.create(forms::ComboBox::DropdownList);
    txtCodigo9.create();
    txtCodigo8Prod.create();
    txtCustoBrutoMeio.create();
    txtidItemComanda8.create();
    GridGosto.create();

    // Service-order data.
    fraServico.create(QStringLiteral("Serviço"));
    txtIdServico.create();
    lblDiagnostico.create(QStringLiteral("Diagnostico"));
    txtDiagnostico.create();
    lblDataEntregaCli.create(QStringLiteral("Dt.Entrega"));
    txtDataEntregaCli.createTagged(QStringLiteral("C(DT008DD/MM/YYYY)"));
    chkEntregouCli.create(QStringLiteral("Entregou "));
    lblDataLigCli.create(QStringLiteral("Lig.Cliente"));
    txtDataLigCli.createTagged(QStringLiteral("C(DT008DD/MM/YYYY)"));
    lblgarantiaAte.create(QStringLiteral("Garantia Até"));
    txtgarantiaAte.createTagged(QStringLiteral("C(DT008DD/MM/YYYY)"));
    chkPes.create(QStringLiteral("1 Pé"));
    chkFeitoTecnico.create(QStringLiteral("Feito Técnico"));
    cmdVendedor.create(QStringLiteral("?"));
    cmdContato.create(QStringLiteral("?"));

    posicionaControles();

    // Handlers of the order side.
    cbocxTipoCliente->onClick(this, &FrmVendaTerminal::cbocxTipoCliente_Click);
    // The index is captured by value: the handler runs long after the loop has ended, and a
    // reference to i would then dangle.
    for (int i = 0; i <= 4; ++i)
        cboFormaPagto[i]->onClick([this, i] { cboFormaPagto_Click(i); });
    cboGrupoVendas->onClick(this, &FrmVendaTerminal::cboGrupoVendas_Click);
    chkDescontoTotal->onClick(this, &FrmVendaTerminal::chkDescontoTotal_Click);
    txtTaxaEntrega->onLostFocus(this, &FrmVendaTerminal::txtTaxaEntrega_LostFocus);
    txtStatus->onChange(this, &FrmVendaTerminal::txtStatus_Change);
    // Passed through protegido, as cmdNovo and cmdMesa are, so that an exception ends in a message
    // instead of travelling out through the event loop, which Qt does not support. The text is
    // only the routine name shown with the error; the second argument is what runs.
    TimerNumeroComanda->onTimer(
        [this] { protegido("TimerNumeroComanda_Timer", &FrmVendaTerminal::TimerNumeroComanda_Timer); });
    cmdNovo->onClick([this] { protegido("cmdNovo_Click", &FrmVendaTerminal::cmdNovo_Click); });
    cmdMesa->onClick([this] { protegido("cmdMesa_Click", &FrmVendaTerminal::cmdMesa_Click); });
    cmdVendas->onClick(this, &FrmVendaTerminal::cmdVendas_Click);
    cmdCliente->onClick(this, &FrmVendaTerminal::cmdCliente_Click);
    cmdVoltar->onClick(this, &FrmVendaTerminal::cmdVoltar_Click);
    cmdGosto->onClick(this, &FrmVendaTerminal::cmdGosto_Click);
    cmdBusca1->onClick(this, &FrmVendaTerminal::cmdBusca1_Click);
    cmdBusca2->onClick(this, &FrmVendaTerminal::cmdBusca2_Click);
    cmdBusca7->onClick(this, &FrmVendaTerminal::cmdBusca7_Click);
    cmdBusca10[0]->onClick([this] { cmdBusca10_Click(0); });
    cmdBusca10[1]->onClick([this] { cmdBusca10_Click(1); });
    txtCodigo1->onChange(this, &FrmVendaTerminal::txtCodigo1_Change);
    txtNome1->onChange(this, &FrmVendaTerminal::txtNome1_Change);
    txtProcura1->onChange(this, &FrmVendaTerminal::txtProcura1_Change);
    txtProcura1->onGotFocus(this, &FrmVendaTerminal::txtProcura1_GotFocus);
    txtCodigo2->onChange(this, &FrmVendaTerminal::txtCodigo2_Change);
    txtNome2->onChange(this, &FrmVendaTerminal::txtNome2_Change);
    txtProcura2->onChange(this, &FrmVendaTerminal::txtProcura2_Change);
    lbCliente->onClick(this, &FrmVendaTerminal::lbCliente_Click);
    // Codes are followed at all three indexes, while the name and the typed text are followed here
    // only at index 0. These hidden code boxes work as signals: setting one from the program runs
    // its handler just as typing would.
    for (int i = 0; i <= 2; ++i)
        txtCodigo10[i]->onChange([this, i] { txtCodigo10_Change(i); });
    txtNome10[0]->onChange([this] { txtNome10_Change(0); });
    txtProcura10[0]->onChange([this] { txtProcura10_Change(0); });
    txtCodigo7->onChange(this, &FrmVendaTerminal::txtCodigo7_Change);
    txtProcura7->onChange(this, &FrmVendaTerminal::txtProcura7_Change);
    txtChaveCliente->onChange(this, &FrmVendaTerminal::txtChaveCliente_Change);
    lblCliente->onChange(this, &FrmVendaTerminal::lblCliente_Change);
    criaControlesItens();
    criaControlesServico();
    criaControlesDetalhe();
    criaControlesPagamento();
    // The amounts and the quantity of a sale are typed over whole: entered by
    // a key, by the program or by a click, each holds its value selected.
    std::vector<forms::TextBox *> digitadosPorInteiro{txtQuantidade,    lblValorVenda,      txtValor8,
                                                      txtTaxaEntrega,   txtcxValorDesconto, txtcxPorcDesconto,
                                                      lblcxValorCobrado};
    // The bounds are asked of the array, so added payment rows are covered without a change here.
    // The prefix does not tell the kind of control: lblValorVenda and lblcxValorCobrado are in
    // this list of text boxes too.
    for (int i = txtcxMoedaRec.LBound(); i <= txtcxMoedaRec.UBound(); ++i)
        digitadosPorInteiro.push_back(txtcxMoedaRec[i]);
    for (forms::TextBox *caixa : digitadosPorInteiro)
        caixa->setSelectsOnEntry(true);
}

void FrmVendaTerminal::posicionaControles()
{
    // The numbers in each call are left, top, width and height within the container named there.
    // Several frames share the same ground and depend on only one being visible: fraDetalhe has
    // exactly the rectangle of fraVenda, and pnlFechar, from 900 to 7800, lies over FraPreco and
    // nearly all of fraVenda. Moving or resizing one of them means doing the same to the others.
    QWidget *tela = this;
    // Header row.
    poe(lblPedido, tela, 120, 60, 900, 360);
    poe(txtComandaDia, tela, 1020, 60, 1200, 360);
    // Same rectangle as txtComandaDia, so the two must not be visible together; this one starts
    // hidden. cmdCliente and cmdVendas share a place in the same way.
    poe(txtComandaFicha, tela, 1020, 60, 1200, 360);
    escondido(txtComandaFicha);
    poe(lblMesa, tela, 2300, 60, 900, 360);
    poe(lblVendedor, tela, 3300, 90, 900, 300);
    poe(txtProcura1, tela, 4200, 60, 2400, 330);
    poe(cmdBusca1, tela, 6620, 60, 420, 330);
    poe(lbCliente, tela, 7200, 90, 1050, 300);
    poe(txtProcura2, tela, 8250, 60, 3000, 330);
    poe(cmdBusca2, tela, 11270, 60, 420, 330);
    poe(lblRestricao, tela, 11760, 90, 1500, 300);
    poe(cmdCliente, tela, 13400, 40, 1700, 380);
    poe(cmdVendas, tela, 13400, 40, 1700, 380);
    escondido(cmdVendas);
    poe(lblGrupoVendas, tela, 120, 520, 700, 300);
    poe(cboGrupoVendas, tela, 820, 480, 2600, 330);
    poe(chkTravada, tela, 3600, 480, 1400, 330);
    poe(chkMaterComanda, tela, 5100, 480, 2600, 330);
    // Fields that never show.
    for (forms::Control *c : std::initializer_list<forms::Control *>{
             txtMesa, txtIdComanda, txtCancelado, txtOrcamento, txtGrupoVenda, txtNome1, txtCodigo1, txtNome2,
             txtCodigo2, txtCodigo7, txtChaveCliente, txtStatus, txtTotalBk, txtDebito, txtNome10[0], txtCodigo10[0],
             txtCodigo10[1], txtCodigo10[2], txtNome4, txtCodigo4, txtBarra, txtQuantidadeAnte,
             lblValorVendaAnterior, lblMetragem, txtGrupo4, txtSubGrupo4, txtFabricante, txtProdutoMeioMeio,
             txtTipoEstoque, txtUnidade, txtidUnidade, txtBalanca, txtPreco4, txtPreco4Meio, txtTamanhoProduto,
             txtCustoBruto3Produto, txtidItemComanda, txtSequencia, txtLink, txtMeia, txtExtornada, txtCodigo8,
             txtNome8, txtCodigo9, txtCodigo8Prod, txtCustoBrutoMeio, txtidItemComanda8, txtIdServico, txtcxValorArrend}) {
        // The place does not matter, since these boxes only carry values between handlers:
        // txtIdComanda, for one, is what chaveComanda reads, and a new text in txtCodigo1 or
        // txtStatus still runs its change handler while nobody sees it. Removing one as unused
        // screen furniture would take away state.
        poe(c, tela, 0, 0, 600, 300);
        escondido(c);
    }

    // Item panel.
    poe(FraPreco, tela, 60, 900, 11180, 1560);
    poe(lblItem[7], FraPreco, 150, 330, 1150, 330);
    // Ends at 1335, just short of the quantity box at 1350 in the same row.
    poe(cmdGosto, FraPreco, 105, 1050, 1230, 375);
    escondido(cmdGosto);
    // The product box shows a 13-digit bar code whole in its large font.
    poe(txtProcura4, FraPreco, 1350, 300, 2900, 375);
    // The row is packed tight: the product box ends at 4250, this button runs from 4265 to 4685,
    // and the name goes from 4710 to 11070 in a frame 11180 wide. Widening one means moving those
    // to its right.
    poe(cmdBusca4, FraPreco, 4265, 300, 420, 375);
    poe(lblProduto4, FraPreco, 4710, 300, 6360, 375);
    poe(lblQuantidade, FraPreco, 1350, 720, 1200, 300);
    poe(txtQuantidade, FraPreco, 1350, 1020, 1200, 375);
    poe(lblValorVenda1, FraPreco, 2700, 720, 1500, 300);
    poe(lblValorVenda, FraPreco, 2700, 1020, 1500, 375);
    poe(lblSubTotal1, FraPreco, 4350, 720, 1500, 300);
    poe(lblSubTotal, FraPreco, 4350, 1020, 1500, 375);
    poe(lblValorNormal, FraPreco, 6000, 720, 1400, 300);
    poe(lblVlNormal, FraPreco, 6000, 1020, 1400, 375);
    escondido(lblValorNormal);
    escondido(lblVlNormal);
    poe(lbl3Custo, FraPreco, 7500, 1020, 1000, 375);
    poe(lbl3Varejo, FraPreco, 8550, 1020, 1000, 375);
    poe(lbl3Atacado, FraPreco, 9600, 1020, 1000, 375);
    poe(lblEstoAtual, FraPreco, 7500, 720, 1000, 300);
    poe(lblEstoque, FraPreco, 8550, 720, 1000, 300);

    // Sale grid, with the detail frame over it. Below it, side by side: the
    // phone frame of delivery and the service-order data of a service line
    // (a delivery sale of a shop that takes repairs shows both).
    poe(fraVenda, tela, 60, 2520, 11180, 5300);
    poe(GridVenda, fraVenda, 60, 240, 11060, 4980);
    poe(fraDetalhe, tela, 60, 2520, 11180, 5300);
    escondido(fraDetalhe);
    // Each frame's first row stands below its caption.
    poe(lblCodigo, fraDetalhe, 150, 330, 1000, 300);
    poe(txtProcura8, fraDetalhe, 1150, 300, 2000, 330);
    poe(cmdBusca8, fraDetalhe, 3170, 300, 420, 330);
    poe(lblProduto8, fraDetalhe, 3650, 300, 4200, 330);
    poe(lblValorVenda81, fraDetalhe, 150, 730, 1400, 300);
    poe(txtValor8, fraDetalhe, 1550, 700, 1400, 330);
    poe(lblTotalG1, fraDetalhe, 3800, 730, 1400, 300);
    poe(lblTotalG, fraDetalhe, 5200, 700, 1400, 330);
    poe(lblPreparo, fraDetalhe, 6800, 730, 900, 300);
    poe(cboPreparo, fraDetalhe, 7700, 700, 1800, 330);
    poe(GridGosto, fraDetalhe, 60, 1130, 11060, 4070);
    // fraVenda ends at 7820, so this row of frames starts at 7980. FraTel ends at 7460 and
    // fraServico runs from 7560 to 15100, inside the 15240 of the form's Tag, which leaves both
    // room to show at once.
    poe(FraTel, tela, 60, 7980, 7400, 1920);
    escondido(FraTel);
    poe(txtProcura7, FraTel, 150, 300, 2400, 330);
    poe(cmdBusca7, FraTel, 2570, 300, 420, 330);
    poe(lblCliente, FraTel, 3100, 300, 4150, 330);
    poe(lblEndereco, FraTel, 150, 720, 4500, 300);
    poe(lblBairro, FraTel, 4800, 720, 2450, 300);
    poe(lblCidade, FraTel, 150, 1080, 3000, 300);
    poe(lblReferencia, FraTel, 3300, 1080, 3950, 300);
    poe(lblTaxaEntrega, FraTel, 150, 1500, 1200, 300);
    poe(txtTaxaEntrega, FraTel, 1350, 1470, 1400, 330);
    poe(lblUltimoPedido, FraTel, 3700, 1500, 1300, 300);
    poe(cboUltimoPedido, FraTel, 5000, 1470, 2250, 330);

    // Service-order data, clear of the reprint box at the foot of the
    // command column.
    poe(fraServico, tela, 7560, 7980, 7540, 1500);
    escondido(fraServico);
    poe(lblDiagnostico, fraServico, 150, 330, 1200, 300);
    poe(txtDiagnostico, fraServico, 1350, 300, 6000, 330);
    poe(lblDataEntregaCli, fraServico, 150, 700, 1400, 300);
    poe(txtDataEntregaCli, fraServico, 1550, 670, 1300, 330);
    poe(chkEntregouCli, fraServico, 3000, 670, 1300, 330);
    poe(lblDataLigCli, fraServico, 4400, 700, 1300, 300);
    poe(txtDataLigCli, fraServico, 5700, 670, 1300, 330);
    poe(cmdContato, fraServico, 7050, 670, 400, 330);
    poe(lblgarantiaAte, fraServico, 150, 1080, 1400, 300);
    poe(txtgarantiaAte, fraServico, 1550, 1050, 1300, 330);
    poe(chkPes, fraServico, 3000, 1050, 1300, 330);
    poe(chkFeitoTecnico, fraServico, 4400, 1050, 1800, 330);
    poe(cmdVendedor, fraServico, 7050, 1050, 400, 330);

    // Payment panel, over the item panel.
    poe(pnlFechar, tela, 60, 900, 11180, 6900);
    escondido(pnlFechar);
    // The amounts take a negative one whole, a sign and twelve digits.
    poe(fraFormaPagto, pnlFechar, 60, 60, 5000, 2700);
    poe(lblCondicao, fraFormaPagto, 150, 315, 2850, 225);
    poe(lblValorPagto, fraFormaPagto, 3100, 315, 1750, 225);
    // Rows 360 high, one every 420: row 0 starts at 540 and row 4 at 2220, ending at 2580 inside
    // the frame's 2700. A sixth row would end at 3000 and needs a taller frame.
    for (int i = 0; i <= 4; ++i) {
        poe(cboFormaPagto[i], fraFormaPagto, 150, 540 + i * 420, 2850, 360);
        poe(txtcxMoedaRec[i], fraFormaPagto, 3100, 540 + i * 420, 1750, 360);
    }
    poe(lblcxTipoCliente, pnlFechar, 5200, 180, 1400, 300);
    poe(cbocxTipoCliente, pnlFechar, 6600, 150, 2000, 360);
    poe(chkDescontoTotal, pnlFechar, 5200, 600, 1600, 330);
    poe(lblcxPorcDesconto, pnlFechar, 6850, 330, 1200, 240);
    poe(txtcxPorcDesconto, pnlFechar, 6850, 570, 1200, 360);
    poe(txtcxValorDesconto, pnlFechar, 8100, 570, 1200, 360);
    poe(lblcxArredondamento, pnlFechar, 9400, 330, 1600, 240);
    for (forms::Control *c : std::initializer_list<forms::Control *>{lblcxPorcDesconto, txtcxPorcDesconto,
                                                                      lblcxArredondamento})
        escondido(c);
    // Starts at 8580 to clear the amounts on its left, which end at 8450, and stops at 11080
    // within the panel's 11180.
    poe(cmdDividir, pnlFechar, 8580, 1000, 2500, 420);

    poe(lblcxTotalCobrado, pnlFechar, 5200, 1050, 1600, 300);
    poe(lblcxValorCobrado, pnlFechar, 6850, 1020, 1600, 360);
    poe(lblcxTotalRec1, pnlFechar, 5200, 1470, 1600, 300);
    poe(lblcxTotalRec, pnlFechar, 6850, 1440, 1600, 360);
    poe(lblcxTroco1, pnlFechar, 5200, 1890, 1600, 300);
    poe(lblcxTroco, pnlFechar, 6850, 1860, 1600, 360);
    poe(chkPapel, pnlFechar, 150, 2400, 2000, 330);
    escondido(chkPapel);
    poe(cmdImprimir, pnlFechar, 5200, 2400, 1800, 420);
    poe(cmdVoltar, pnlFechar, 7100, 2400, 1800, 420);
    // Hidden in their own right and not just with the panel: making pnlFechar visible does not
    // bring these two up, so each has to be shown as well.
    escondido(cmdImprimir);
    escondido(cmdVoltar);
    poe(frmMotoBoy, pnlFechar, 150, 3000, 5400, 900);
    poe(txtProcura10[0], frmMotoBoy, 150, 300, 3000, 330);
    poe(cmdBusca10[0], frmMotoBoy, 3170, 300, 420, 330);
    for (forms::Control *c : std::initializer_list<forms::Control *>{txtProcura10[1], cmdBusca10[1], txtNome10[1]})
        escondido(c);

    // Totals and commands on the right.
    poe(lblTotal2, tela, 11300, 900, 1200, 360);
    poe(lblTotal, tela, 12700, 900, 2400, 420);
    poe(cmdGarcom, tela, 11300, 1400, 1500, 330);
    poe(lblGarcom, tela, 13100, 1400, 2000, 330);
    escondido(cmdGarcom);
    escondido(lblGarcom);
    poe(lblDeb, tela, 11300, 1800, 1500, 300);
    escondido(lblDeb);
    poe(lblTotalPago1, tela, 11300, 2150, 1500, 300);
    poe(TotalPago, tela, 13100, 2150, 2000, 300);
    poe(lblDebito1, tela, 11300, 2500, 1500, 300);
    poe(lblDebito, tela, 13100, 2500, 2000, 300);
    for (forms::Control *c : std::initializer_list<forms::Control *>{lblTotalPago1, TotalPago, lblDebito1, lblDebito})
        escondido(c);
    poe(lblValorConsumo, tela, 11300, 2850, 1500, 300);
    poe(lblValorLiberarAte, tela, 13100, 2850, 2000, 300);
    // The order of this list is the order on the screen, left to right and then down. A button put
    // in the middle shifts the ones after it by a place.
    const std::initializer_list<forms::Control *> botoes{cmdNovo,     cmdMesa,       cmdTransferir, CmdReceber,
                                                         CmdEnviarCaixa, cmdEnviarCozinha, cmdCancelar,
                                                         cmdExcluiReg, cmdExtornar,  cmdConvPedido, cmdGaveta,
                                                         cmdCheque,   cmdPrevisao,   cmdObs,        cmdObsProd,
                                                         cmdConsPreco, cmdSair};
    // Two columns of buttons as wide as their longest caption,
    // "Extornar Produto(F7)", needs.
    int linha = 0;
    for (forms::Control *c : botoes) {
        // linha counts buttons, not rows: its remainder by 2 picks the column and its half the
        // row. cmdNovo, number 0, goes to 11300, 3300; CmdReceber, number 3, to 13290, 3780;
        // cmdSair, number 16, to 11300, 7140. The right column ends at 15210, within the form's
        // 15240.
        poe(c, tela, 11300 + (linha % 2) * 1990, 3300 + (linha / 2) * 480, 1920, 420);
        ++linha;
    }
    // Hidden after placing, so each keeps its slot: the visible buttons do not close up, and one
    // shown later appears in its own gap.
    for (forms::Control *c : std::initializer_list<forms::Control *>{cmdTransferir, cmdExtornar, cmdConvPedido,
                                                                      cmdGaveta, cmdCheque})
        escondido(c);
    // Row 9, right under the button rows 0 to 8: it runs from 7620 to 7950 and leaves 30 above
    // fraServico at 7980. An eighteenth button would still fit beside cmdSair, but a nineteenth
    // would land on this box.
    poe(chkReimpressao, tela, 11300, 3300 + 9 * 480, 1920, 330);
    escondido(chkReimpressao);

    // The payment panel and the detail frame open in front of what they
    // cover, and hide it.
    for (forms::Control *c : std::initializer_list<forms::Control *>{fraDetalhe, pnlFechar}) {
        // A child widget in Qt paints no background of its own by default, so without this the
        // controls underneath would show through the gaps.
        c->widget()->setAutoFillBackground(true);
        // Zero brings the control to the front. It has to come after the placing above, because
        // every widget given this parent later would stand in front again.
        c->ZOrder(0);
    }
}

// ---- members ------------------------------------------------------------------------------------

void FrmVendaTerminal::setidMesa(double mesa)
{
    // Stored before the caption changes, so that whatever reacts to the caption already finds the
    // new table here.
    m_idMesa = mesa;
    if (mesa > 0) {
        // Written without a decimal part for a whole number: 12 gives "12". With 15 significant
        // digits a long number does not turn to exponent form, and the same text serves below to
        // tell whether the caption was kept.
        const QString numero = QString::number(mesa, 'g', 15);
        lblMesa->setCaption(numero);
        // The table taken (a refused move put the old one back and nothing
        // changed): an order on it shows its customer as stored, none after a
        // move (which took him off with the table), the one it keeps when the
        // map opened it; a new sale put on a table starts without one.
        if (lblMesa->Caption() == numero) {
            // Both are needed: a blank txtIdComanda means a sale with no stored order, and
            // m_comandaVista may be empty, in which case there is no stored customer to read.
            if (!txtIdComanda->Text().trimmed().isEmpty() && m_comandaVista) {
                mostraClienteDaComanda(m_comandaVista->cliente);
            } else if (!txtCodigo2->Text().isEmpty()) {
                // Marks the clearing as the program's own work rather than the user's. The
                // rollback object gives back the former value, not simply false, so a load already
                // under way keeps its mark, and it does so even when an exception leaves the
                // block.
                const QScopedValueRollback lendo(m_lendoPedido, true);
                txtProcura2->setText(QString());
            }
        }
    } else {
        lblMesa->setCaption(QString());
    }
}

QString FrmVendaTerminal::nova()
{
    // Filled on first use, so a caller gets "N" and not an empty text when nothing was set before.
    if (m_nova.isEmpty())
        m_nova = QStringLiteral("N");
    return m_nova;
}

void FrmVendaTerminal::setTipo(const QString &tipo)
{
    // The combined kind "EI" is split in two: m_tipo takes "E" and TipoChave takes "I". For other
    // kinds TipoChave is left as it stands, so a caller that reuses the screen cannot count on it
    // being cleared here.
    if (tipo == "EI") {
        m_tipo = QStringLiteral("E");
        TipoChave = QStringLiteral("I");
    } else {
        m_tipo = tipo;
    }
}

void FrmVendaTerminal::setMetrQT(double quantidade)
{
    // FrmMetragem calls this at each change of its boxes with width times height, so 2 by 1.5 puts
    // 3 in the quantity box. The member is set first, so a handler run by the box's change already
    // reads the new figure.
    m_metrQT = quantidade;
    txtQuantidade->setText(vb::CStr(quantidade));
}

// ---- small handlers ---------------------------------------------------------------------------------

void FrmVendaTerminal::cbocxTipoCliente_Click()
{
    // The first entry stands for no kind of customer in particular, so both searches are emptied,
    // the ordinary one and the one by telephone; their change handlers then run as if the user had
    // cleared them.
    if (cbocxTipoCliente->ListIndex() == 0) {
        txtProcura2->setText(QString());
        txtProcura7->setText(QString());
    }
}

void FrmVendaTerminal::cboFormaPagto_Click(int Index)
{
    // The first entry means no payment in this row, so its amount goes too. The check that follows
    // runs for a cleared row as well, since the other rows may still hold a choice; its answer is
    // not needed here, only its effect on the discount and the debt.
    if (cboFormaPagto[Index]->ListIndex() == 0)
        txtcxMoedaRec[Index]->setText(QString());
    VerificaNaoFechaVenda();
}

void FrmVendaTerminal::cboGrupoVendas_Click()
{
    // With nothing selected there is no item whose ItemData could be read.
    if (cboGrupoVendas->ListIndex() < 0)
        return;
    // The hidden box follows the list even when nothing is written below: on a sale without an
    // order number it is what remembers the group.
    txtGrupoVenda->setText(QString::number(cboGrupoVendas->ItemData(cboGrupoVendas->ListIndex())));
    // Loading an order shows its own group: nothing to write.
    if (txtGrupoVenda->Text().trimmed().isEmpty() || txtIdComanda->Text().trimmed().isEmpty() || m_lendoPedido)
        return;
    // The statement is built when gravaNaComanda calls the function, from the boxes as they are at
    // that moment. It does not depend on the order's state, so the argument is left unnamed.
    gravaNaComanda(
        [this](const DebitoPedido::Estado &) {
            return Comanda::sqlGrupoVenda(txtIdComanda->Text(), txtGrupoVenda->Text());
        },
        QStringLiteral("Erro ao Atualizar o Total da Comanda"), true, QStringLiteral("O grupo de vendas"));
}

void FrmVendaTerminal::chkDescontoTotal_Click()
{
    // The caption tells in which unit the discount box is read: ticked is an amount in reais,
    // unticked a percentage.
    chkDescontoTotal->setCaption(chkDescontoTotal->Value() == 1 ? QStringLiteral("R$ Desconto")
                                                                : QStringLiteral("% Desconto"));
    // Only where the box can take it: code ticks the box while the panel is closed.
    if (TelaCarregada && txtcxValorDesconto->Visible() && txtcxValorDesconto->Enabled())
        txtcxValorDesconto->SetFocus();
}

QString FrmVendaTerminal::VerificaNaoFechaVenda()
{
    // Used only once escolhido is true; the separate flag keeps a payment type whose key is 0 from
    // being taken for no choice.
    qint32 tipo = 0;
    bool escolhido = false;
    for (int i = cboFormaPagto.LBound(); i <= cboFormaPagto.UBound(); ++i) {
        forms::ComboBox *cbo = cboFormaPagto[i];
        // Entry 0 is the empty choice and -1 no selection, so neither counts as a payment.
        if (cbo->ListIndex() > 0) {
            tipo = cbo->ItemData(cbo->ListIndex());
            escolhido = true;
        }
    }
    if (!escolhido)
        return QStringLiteral("N");
    // The condition on NaoFechaVenda is part of the query, so a row coming back is the whole
    // answer and its content need not be read. The key comes from the list's own ItemData and is
    // joined as a plain number.
    data::Recordset rs(gConexao, "Select NaoFechaVenda From TipoPagamento  Where TipoPagamento  = " +
                                     QString::number(tipo) + "   And NaoFechaVenda  = 'S'");
    if (rs.EOF_())
        return QStringLiteral("N");
    // The discount is zeroed and the mark of a typed amount dropped before CalculaDebito runs,
    // because it works from both; called earlier, it would still count the old discount.
    txtcxValorDesconto->setText(QStringLiteral("0"));
    // Such a payment takes the whole debt, without the discount: its line is
    // the amount the panel then receives.
    m_recebidoDigitado = false;
    CalculaDebito();
    return QStringLiteral("S");
}

void FrmVendaTerminal::AplicaDesabilitaCli()
{
    // Works in one direction only: with another value nothing is shown again, so controls already
    // hidden stay hidden. The flag has to be set before the call, and the controls created.
    if (DesabilitaCli != "S")
        return;
    for (forms::Control *c : std::initializer_list<forms::Control *>{cmdCliente, cmdBusca2, txtProcura2, lbCliente})
        c->setControlVisible(false);
}

// Unlike the customer controls, this button is set both ways, so calling it again after the flag
// changes is enough. It starts hidden from posicionaControles.
void FrmVendaTerminal::AplicaHabilitaContaRec() { cmdCheque->setControlVisible(HabilitaContaRec == "S"); }

void FrmVendaTerminal::protegido(const char *rotina, void (FrmVendaTerminal::*f)())
{
    // Calls the handler on this object through the member pointer and reports a std::exception
    // under the window's caption and the routine name, as in "(cmdNovo_Click)". What the handler
    // did before failing is not undone here.
    try {
        (this->*f)();
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), Caption() + "(" + rotina + ")");
    }
}

// The order's key as a number literal, ready to be joined into a statement without quotes. It is
// read from the hidden box at each call, so it follows the order now on the screen.
QString FrmVendaTerminal::chaveComanda() { return LmFMT::ConverteSQL(txtIdComanda->Text(), "FL"); }
