#pragma once
// The sales screen: one shared instance for every way of selling (counter,
// comanda cards, tables, delivery by telephone, service entry, receiving at
// the cashier). Openers set its mode members and show it; the dialogs it
// opens hand their results back through its return members. Members keep
// their values from one opening to the next; closing resets only
// CriaComandaBalcao, Tipo ("ES") and AcionaMesa ("N").
//
// The code is split by concern, one class still:
//   FrmVendaTerminal.cpp          controls, members, small handlers
//   FrmVendaTerminal_Carrega.cpp  load, activation, closing, settings, combos
//   FrmVendaTerminal_Venda.cpp    new sale, card flow, table button
//   FrmVendaTerminal_Pedido.cpp   order creation, header and totals writers
//   FrmVendaTerminal_Dados.cpp    loading an order
//   FrmVendaTerminal_Pessoas.cpp  seller, customer, rider, delivery customer
//   FrmVendaTerminal_Pagamento.cpp  the payment-panel handlers the order side uses
//   FrmVendaTerminal_Fechar.cpp   the payment panel's amounts and its confirmation
//   FrmVendaTerminal_Baixa.cpp    the close of a sale: order, settlement and cash rows
//   FrmVendaTerminal_Recibos.cpp  the printing workflow and the forecast of payment
//   FrmVendaTerminal_Comandos.cpp the footer's further commands
//   FrmVendaTerminal_Itens*.cpp   item entry (the block at the end of the class)
#include "common/Grandezas.h"
#include "main/comanda/Comanda.h"
#include "main/comanda/DebitoPedido.h"
#include "main/comanda/Recibo.h"
#include "main/lookup/FormCadastro.h"
#include "main/lookup/TelaVenda.h"
#include "main/terminal/Balanca.h"
#include "main/terminal/MovimentoEstoque.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/Variant.h"

#include <memory>
#include <optional>
#include <vector>

namespace LmError {
class PerdaDeConexao;
}

namespace GravacaoLinha {
struct Linha;
struct PrecoProduto;
}

namespace Tarvo {
enum class ViaCozinha;
}

class FrmVendaTerminal : public forms::Form, public FormCadastro, public TelaVenda {
public:
    FrmVendaTerminal();

    // ---- mode and return members ------------------------------------------------------------
    // The members the windows around it set are TelaVenda's (main/lookup/TelaVenda.h).
    // "S": each new sale in card numbering first says "Comanda cadastrada";
    // the card dialog then ends the program when it is left.
    QString SomenteComandaVazia;
    // "N": counter sale creating no new card; cleared when the screen closes.
    QString CriaComandaBalcao;
    // "S": entrance by sex, card after card.
    QString AberturaHomemMulher;
    // "S" hides the customer search.
    QString DesabilitaCli;
    // "S" shows "Contas a Receber"; overwritten by the settings at load.
    QString HabilitaContaRec;
    // Unit price from the price-kind or size dialog.
    QString ValorInfoProd;
    // Size caption from the size dialog; reading the member gives nothing back
    // (the line writer reads what was stored).
    QString TamanhoProduto() const { return QString(); }
    void setTamanhoProduto(const QString &tamanho)
    {
        m_tamanhoProduto = tamanho;
        m_tamanhoVendido.reset();
    }
    // "M": the load disables receiving and goes to item entry.
    QString FormChamada;
    // The table number; a value above 0 shows it in lblMesa.
    double idMesa() const { return m_idMesa; }
    void setidMesa(double mesa) override;
    QString comandaDiaMostrada() override { return txtComandaDia->Caption(); }
    void carregaDaLista() override;
    // "R" comanda and cashier, "T" comanda without receiving.
    QString ComandaTipo;
    // "N" new sale or "E" an order on the screen; empty reads, and is kept, as "N".
    QString nova();
    void setNova(const QString &valor) { m_nova = valor; }
    // "N" new order, "E" the order of Key(0); "EI" is kept as "E" and makes
    // Key(0) an idComanda for the next load. Empty reads, and is kept, as "N".
    void setTipo(const QString &tipo) override;
    // Area quantity, width and height from FrmMetragem.
    double MetrQT() const { return m_metrQT; }
    void setMetrQT(double quantidade);
    double MetrLargura = 0;
    double MetrAltura = 0;

    // ---- public methods ---------------------------------------------------------------------
    // Loads the order named by Key(0). ComandaSemRegistro "S" keeps an order
    // that turns out to have no lines.
    void CarregaDados() override { CarregaDados(QString()); }
    // After an error escaped a handler (its transaction rolled back): the
    // order as it is stored, or a new sale when nothing of it is stored.
    void showStored() override;
    void CarregaDados(const QString &ComandaSemRegistro);

    // The caption over the total: a new sale's; a paid order's reads "PAGO".
    static inline const QString kLegendaTotal = QStringLiteral("TOTAL");
    // The screen's caption for a new sale where its mode names none of its own.
    static inline const QString kLegendaNovaVenda = QStringLiteral("Venda por Terminal e Receber Vendas Caixa");
    // The caption of a new sale in the screen's mode.
    QString legendaNovaVenda() const;

    // ---- shared state -----------------------------------------------------------------------
    QString TabelaMovimento = QStringLiteral("ComandaMovimentoDia");
    QString TabelaServico = QStringLiteral("ServicoDia");
    QString ComandaPaga;       // "S": the order on the screen is paid
    QString EstadoItem;        // "N" new line, "A" a line loaded for change, "E" nothing to write
    QString EstadoSabor;       // "N" new detail line, "A" the selected one
    QString SaborSelecionado;  // "S" while a detail line is selected
    QString CaptionAbrir;      // detail button caption while the frame is closed
    QString CaptionFechar;     // ... and open
    bool Carregando = false;   // the load is running
    bool TelaCarregada = false;
    bool PrimeiraTrocaCliente = false;
    bool ClienteCarregado = false;
    bool RetirandoMesa = false;
    bool TerminalCaixa = false;
    QString ExcluindoItem;
    QString IgnoraSaidaValor;
    bool InformaProdutoAberto = false;
    QString ProdutoBuscado;
    QString ValorEtiqueta;

    // ---- settings read at each load ----------------------------------------------------------
    QString ModoRestaurante, ModoAtendimento, TrabalhaMeia, MeiaPelaMaior, DigitaValorPreparo;
    QString CobraCom, CobraSem, TrabalhaGarcom, MostraMesa, QuantidadeFracionada;
    bool QuantidadeTresCasas = false;
    QString TrabalhaServico, PermiteMeioMeio, MostraDebito, OpcaoNaoImprimir, DigitaValorVenda;
    QString AlteraPrecoVenda, ReciboCompleto, ReciboParametro30, TrabalhaMotoBoy;
    QString AvisoSair, ImprimeTerminal, ExcluiItem, IrClienteVenda, Produto4Preco;
    QString TrocarClienteMesa, ZerarComandaReceber, EnviaCaixa;
    double PorcGarcom = 0;
    QString AlteraProduto, VendedorEscolha, CalcularPorcGarcom, SexoProduto, TeclaInvetDireita;
    QString NaoAtualizaEstoque, ControleValorVendaComanda, ReciboEntregaMercadoria;
    double ValorLiberarAte = 0;
    // The shop's bounds above which a line's quantity, and an amount received
    // (as a multiple of the amount charged), are asked again (CliDono2).
    double QuantidadeConfirma = 1000;
    double VezesValorRecebido = 100;
    // Scale lines of qel.ini.
    QString ModeloBalanca, TamanhoCodigoEtiqueta, MascaraCodigoEtiqueta, MascaraValorEtiqueta;
    QString PosicaoKilo, PosicaoGrama, BalancaPorta, BalancaBaud, BalancaParidade, BalancaBitsDados;

    // ---- order side ---------------------------------------------------------------------------
    // Set-up.
    void MostraBotaoGaveta();
    void MostraEnviarCaixa();
    void EscondeBotoesReceber();
    void CarregaTiposCliente();
    void CarregaFormasPagamento();
    void CarregaGruposVenda();
    void CarregaTiposPreparo();
    void LeParametros(const QString &tipo);
    void LeParametroCaixa();
    void LeParametrosCliDono();
    void LeLimiteComanda();
    void LeLimitesConfirmacao();
    void AplicaDesabilitaCli();
    void AplicaHabilitaContaRec();
    QString VerificaNaoFechaVenda();
    // Starting a sale.
    void cmdNovo_Click();
    void PedeNumeroComanda();
    void AbreComanda(const QString &ComandaSemRegistro);
    void cmdMesa_Click();
    QString BuscaVendedorUsuario();
    double SomaPagamentos();
    // Creation and numbering. CriaComanda: empty when an order already stands.
    std::optional<bool> CriaComanda();
    // What the cashier typed for a new order (the order object creates it,
    // in the transaction of the command that asks: the card's, or the first
    // line's), and the key and daily number it gave, shown.
    Comanda::Criacao criacaoDaTela();
    void taxaDaCriacaoRecusada();
    void mostraCriada(const Comanda::Criada &criada);
    QString BuscaComandaDia(const QString &comandaFicha);
    void GravaComandaFicha();
    void LancaProdutoSexo();
    // Header and totals.
    void CalculaValorTotal();
    // The order's total after a command, written by the order object inside
    // the command's own transaction: its stored lines, fee and the service its
    // payments charged; the fee, the discount and the service stay as stored.
    void gravaTotalComanda();
    // The order's money a command of the screen changes: the fee typed, the
    // discount confirmed, the service ticked.
    enum ValorDaTela { ValorTaxa = 1, ValorDesconto = 2, ValorServico = 4, ValoresTodos = 7 };
    // A command that changes the fee, the discount or the service (valores:
    // which of them): those of the screen's that differ from the order as
    // the screen last read it are written with the total, after the order was
    // held and found as the screen loaded it and its checks (a paid or
    // cancelled order, a fee below what was paid) take them; none differing,
    // nothing is written. Refused or changed on another register: nothing
    // written, false, the cashier told and the screen (and an open panel)
    // shown again as the order is stored.
    bool gravaValoresDaTela(int valores = ValoresTodos);
    // Leaving the fee box: the fee typed is written (gravaValoresDaTela) and the total shown.
    void txtTaxaEntrega_LostFocus();
    bool taxaMudou();
    // The writers of the loaded order's row: each one only on the order as
    // this screen loaded it (gravaNaComanda). False when nothing was written:
    // refused (told, the order shown as stored) or failed (told).
    // The header's columns; a command writes the one its box changed.
    enum ColunaCabecalho {
        CabVendedor = 1,
        CabCliente = 2,
        CabBloqueada = 4,
        CabTaxa = 8,
        CabMotoBoy = 16,
        CabConsumo = 32,
        CabComandaDia = 64,
        CabTodas = 127
    };
    bool AtualizaCabecalhoComanda(int colunas = CabTodas);
    bool EnviaComandaCaixa();
    bool BloqueiaComanda();
    bool RetiraComandaMesa();
    bool MudaComandaParaMesa();
    // Loading.
    void EscolheTabelaMovimento();
    void acompanhaLinhasMovidas();
    bool linhasNoHistorico();
    // Seller, customer, delivery.
    void cmdBusca1_Click();
    void cmdBusca2_Click();
    void cmdBusca7_Click();
    void cmdBusca10_Click(int Index);
    void CarregaUltimosPedidos();
    // The customer's last items read into their list.
    void leUltimosPedidos();
    void BuscaClienteNome(const QString &nome);
    // Payment-panel procedures the order side calls.
    void cmdVendas_Click();
    void cmdCliente_Click();
    void cmdVoltar_Click();
    // The payment panel closed and its boxes emptied; the order's own boxes
    // are left to whoever closes it (cmdVoltar_Click shows the order again).
    void fechaPainel();
    void cmdGosto_Click();
    void LimpaPagamento();
    void SomaRecebido();
    void CalculaTroco();
    void CalculaDebito();

    // ---- controls -----------------------------------------------------------------------------
    forms::Ref<forms::Timer> TimerNumeroComanda{this, "TimerNumeroComanda"};
    // Order identity and header.
    forms::Ref<forms::Label> lblPedido{this, "lblPedido"};
    forms::Ref<forms::Label> txtComandaDia{this, "txtComandaDia"};
    forms::Ref<forms::Label> txtComandaFicha{this, "txtComandaFicha"};
    forms::Ref<forms::Label> lblMesa{this, "lblMesa"};
    forms::Ref<forms::TextBox> txtMesa{this, "txtMesa"};
    forms::Ref<forms::TextBox> txtIdComanda{this, "txtIdComanda"};
    forms::Ref<forms::TextBox> txtCancelado{this, "txtCancelado"};
    forms::Ref<forms::TextBox> txtOrcamento{this, "txtOrcamento"};
    forms::Ref<forms::TextBox> txtGrupoVenda{this, "txtGrupoVenda"};
    forms::Ref<forms::Label> lblGrupoVendas{this, "lblGrupoVendas"};
    forms::Ref<forms::ComboBox> cboGrupoVendas{this, "cboGrupoVendas"};
    forms::Ref<forms::CheckBox> chkTravada{this, "chkTravada"};
    forms::Ref<forms::CheckBox> chkMaterComanda{this, "chkMaterComanda"};
    // Seller.
    forms::Ref<forms::Label> lblVendedor{this, "lblVendedor"};
    forms::Ref<forms::TextBox> txtProcura1{this, "txtProcura1"};
    forms::Ref<forms::CommandButton> cmdBusca1{this, "cmdBusca1"};
    forms::Ref<forms::TextBox> txtNome1{this, "txtNome1"};
    forms::Ref<forms::TextBox> txtCodigo1{this, "txtCodigo1"};
    // Customer.
    forms::Ref<forms::Label> lbCliente{this, "lbCliente"};
    forms::Ref<forms::TextBox> txtProcura2{this, "txtProcura2"};
    forms::Ref<forms::CommandButton> cmdBusca2{this, "cmdBusca2"};
    forms::Ref<forms::TextBox> txtNome2{this, "txtNome2"};
    forms::Ref<forms::TextBox> txtCodigo2{this, "txtCodigo2"};
    forms::Ref<forms::Label> lblRestricao{this, "lblRestricao"};
    forms::Ref<forms::CommandButton> cmdCliente{this, "cmdCliente"};
    forms::Ref<forms::CommandButton> cmdVendas{this, "cmdVendas"};
    // Delivery customer by telephone.
    forms::Ref<forms::Frame> FraTel{this, "FraTel"};
    forms::Ref<forms::TextBox> txtProcura7{this, "txtProcura7"};
    forms::Ref<forms::CommandButton> cmdBusca7{this, "cmdBusca7"};
    forms::Ref<forms::TextBox> txtCodigo7{this, "txtCodigo7"};
    forms::Ref<forms::Label> lblCliente{this, "lblCliente"};
    forms::Ref<forms::Label> lblEndereco{this, "lblEndereco"};
    forms::Ref<forms::Label> lblBairro{this, "lblBairro"};
    forms::Ref<forms::Label> lblCidade{this, "lblCidade"};
    forms::Ref<forms::Label> lblReferencia{this, "lblReferencia"};
    forms::Ref<forms::Label> lblTaxaEntrega{this, "lblTaxaEntrega"};
    forms::Ref<forms::TextBox> txtTaxaEntrega{this, "txtTaxaEntrega"};
    forms::Ref<forms::TextBox> txtChaveCliente{this, "txtChaveCliente"};
    forms::Ref<forms::TextBox> txtStatus{this, "txtStatus"};
    forms::Ref<forms::Label> lblUltimoPedido{this, "lblUltimoPedido"};
    forms::Ref<forms::ComboBox> cboUltimoPedido{this, "cboUltimoPedido"};
    // Sale grid.
    forms::Ref<forms::Frame> fraVenda{this, "fraVenda"};
    forms::Ref<forms::Spread> GridVenda{this, "GridVenda"};
    // Totals.
    forms::Ref<forms::Label> lblTotal2{this, "lblTotal2"};
    forms::Ref<forms::Label> lblTotal{this, "lblTotal"};
    forms::Ref<forms::TextBox> txtTotalBk{this, "txtTotalBk"};
    forms::Ref<forms::CheckBox> cmdGarcom{this, "cmdGarcom"};
    forms::Ref<forms::Label> lblGarcom{this, "lblGarcom"};
    forms::Ref<forms::Label> lblDeb{this, "lblDeb"};
    forms::Ref<forms::Label> lblDebito1{this, "lblDebito1"};
    forms::Ref<forms::Label> lblDebito{this, "lblDebito"};
    forms::Ref<forms::TextBox> txtDebito{this, "txtDebito"};
    forms::Ref<forms::Label> lblTotalPago1{this, "lblTotalPago1"};
    forms::Ref<forms::Label> TotalPago{this, "TotalPago"};
    forms::Ref<forms::Label> lblValorConsumo{this, "lblValorConsumo"};
    forms::Ref<forms::Label> lblValorLiberarAte{this, "lblValorLiberarAte"};
    // Commands.
    forms::Ref<forms::CommandButton> cmdNovo{this, "cmdNovo"};
    forms::Ref<forms::CommandButton> cmdMesa{this, "cmdMesa"};
    forms::Ref<forms::CommandButton> cmdTransferir{this, "cmdTransferir"};
    forms::Ref<forms::CommandButton> CmdReceber{this, "CmdReceber"};
    forms::Ref<forms::CommandButton> CmdEnviarCaixa{this, "CmdEnviarCaixa"};
    forms::Ref<forms::CommandButton> cmdEnviarCozinha{this, "cmdEnviarCozinha"};
    forms::Ref<forms::CommandButton> cmdCancelar{this, "cmdCancelar"};
    forms::Ref<forms::CommandButton> cmdExcluiReg{this, "cmdExcluiReg"};
    forms::Ref<forms::CommandButton> cmdExtornar{this, "cmdExtornar"};
    forms::Ref<forms::CommandButton> cmdConvPedido{this, "cmdConvPedido"};
    forms::Ref<forms::CommandButton> cmdGaveta{this, "cmdGaveta"};
    forms::Ref<forms::CommandButton> cmdCheque{this, "cmdCheque"};
    forms::Ref<forms::CommandButton> cmdPrevisao{this, "cmdPrevisao"};
    forms::Ref<forms::CommandButton> cmdObs{this, "cmdObs"};
    forms::Ref<forms::CommandButton> cmdObsProd{this, "cmdObsProd"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::CommandButton> cmdConsPreco{this, "cmdConsPreco"};
    forms::Ref<forms::CheckBox> chkReimpressao{this, "chkReimpressão"};
    // Payment panel.
    forms::Ref<forms::Panel> pnlFechar{this, "pnlFechar"};
    forms::Ref<forms::Frame> fraFormaPagto{this, "fraFormaPagto"};
    forms::Ref<forms::Label> lblCondicao{this, "lblCondicao"};
    forms::Ref<forms::Label> lblValorPagto{this, "lblValorPagto"};
    forms::Ref<forms::CommandButton> cmdDividir{this, "cmdDividir"};
    forms::Ref<forms::Label> lblcxPorcDesconto{this, "lblcxPorcDesconto"};
    forms::Ref<forms::Label> lblcxArredondamento{this, "lblcxArredondamento"};
    forms::ControlArray<forms::ComboBox> cboFormaPagto{this, "cboFormaPagto"};
    forms::ControlArray<forms::TextBox> txtcxMoedaRec{this, "txtcxMoedaRec"};
    forms::Ref<forms::Label> lblcxTipoCliente{this, "lblcxTipoCliente"};
    forms::Ref<forms::ComboBox> cbocxTipoCliente{this, "cbocxTipoCliente"};
    forms::Ref<forms::CheckBox> chkDescontoTotal{this, "chkDescontoTotal"};
    forms::Ref<forms::TextBox> txtcxPorcDesconto{this, "txtcxPorcDesconto"};
    forms::Ref<forms::TextBox> txtcxValorDesconto{this, "txtcxValorDesconto"};
    forms::Ref<forms::TextBox> txtcxValorArrend{this, "txtcxValorArrend"};
    forms::Ref<forms::Label> lblcxTotalCobrado{this, "lblcxTotalCobrado"};
    forms::Ref<forms::TextBox> lblcxValorCobrado{this, "lblcxValorCobrado"};
    forms::Ref<forms::Label> lblcxTotalRec1{this, "lblcxTotalRec1"};
    forms::Ref<forms::Label> lblcxTotalRec{this, "lblcxTotalRec"};
    forms::Ref<forms::Label> lblcxTroco1{this, "lblcxTroco1"};
    forms::Ref<forms::Label> lblcxTroco{this, "lblcxTroco"};
    forms::Ref<forms::CheckBox> chkPapel{this, "chkPapel"};
    forms::Ref<forms::CommandButton> cmdImprimir{this, "cmdImprimir"};
    forms::Ref<forms::CommandButton> cmdVoltar{this, "cmdVoltar"};
    // Delivery rider and consumption (frame of the payment panel).
    forms::Ref<forms::Frame> frmMotoBoy{this, "frmMotoBoy"};
    forms::ControlArray<forms::TextBox> txtProcura10{this, "txtProcura10"};
    forms::ControlArray<forms::CommandButton> cmdBusca10{this, "cmdBusca10"};
    forms::ControlArray<forms::TextBox> txtNome10{this, "txtNome10"};
    forms::ControlArray<forms::TextBox> txtCodigo10{this, "txtCodigo10"};
    // Item panel: the line being entered.
    forms::Ref<forms::Frame> FraPreco{this, "FraPreco"};
    forms::ControlArray<forms::Label> lblItem{this, "lblItem"};
    forms::Ref<forms::TextBox> txtProcura4{this, "txtProcura4"};
    forms::Ref<forms::CommandButton> cmdBusca4{this, "cmdBusca4"};
    forms::Ref<forms::CommandButton> cmdGosto{this, "cmdGosto"};
    forms::Ref<forms::Label> lblProduto4{this, "lblProduto4"};
    forms::Ref<forms::TextBox> txtNome4{this, "txtNome4"};
    forms::Ref<forms::TextBox> txtCodigo4{this, "txtCodigo4"};
    forms::Ref<forms::TextBox> txtBarra{this, "txtBarra"};
    forms::Ref<forms::Label> lblQuantidade{this, "lblQuantidade"};
    forms::Ref<forms::TextBox> txtQuantidade{this, "txtQuantidade"};
    forms::Ref<forms::TextBox> txtQuantidadeAnte{this, "txtQuantidadeAnte"};
    forms::Ref<forms::Label> lblValorVenda1{this, "lblValorVenda1"};
    forms::Ref<forms::TextBox> lblValorVenda{this, "lblValorVenda"};
    forms::Ref<forms::TextBox> lblValorVendaAnterior{this, "lblValorVendaAnterior"};
    forms::Ref<forms::Label> lblSubTotal1{this, "lblSubTotal1"};
    forms::Ref<forms::Label> lblSubTotal{this, "lblSubTotal"};
    forms::Ref<forms::Label> lblValorNormal{this, "lblValorNormal"};
    forms::Ref<forms::Label> lblVlNormal{this, "lblVlNormal"};
    forms::Ref<forms::Label> lbl3Custo{this, "lbl3Custo"};
    forms::Ref<forms::Label> lbl3Varejo{this, "lbl3Varejo"};
    forms::Ref<forms::Label> lbl3Atacado{this, "lbl3Atacado"};
    forms::Ref<forms::Label> lblEstoAtual{this, "lblEstoAtual"};
    forms::Ref<forms::Label> lblEstoque{this, "lblEstoque"};
    forms::Ref<forms::Label> lblMetragem{this, "lblMetragem"};
    forms::Ref<forms::TextBox> txtGrupo4{this, "txtGrupo4"};
    forms::Ref<forms::TextBox> txtSubGrupo4{this, "txtSubGrupo4"};
    forms::Ref<forms::TextBox> txtFabricante{this, "txtFabricante"};
    forms::Ref<forms::TextBox> txtProdutoMeioMeio{this, "txtProdutoMeioMeio"};
    forms::Ref<forms::TextBox> txtTipoEstoque{this, "txtTipoEstoque"};
    forms::Ref<forms::TextBox> txtUnidade{this, "txtUnidade"};
    forms::Ref<forms::TextBox> txtidUnidade{this, "txtidUnidade"};
    forms::Ref<forms::TextBox> txtBalanca{this, "txtBalanca"};
    forms::Ref<forms::TextBox> txtPreco4{this, "txtPreco4"};
    forms::Ref<forms::TextBox> txtPreco4Meio{this, "txtPreco4Meio"};
    forms::Ref<forms::TextBox> txtTamanhoProduto{this, "txtTamanhoProduto"};
    forms::Ref<forms::TextBox> txtCustoBruto3Produto{this, "txtCustoBruto3Produto"};
    forms::Ref<forms::TextBox> txtidItemComanda{this, "txtidItemComanda"};
    forms::Ref<forms::TextBox> txtSequencia{this, "txtSequencia"};
    forms::Ref<forms::TextBox> txtLink{this, "txtLink"};
    forms::Ref<forms::TextBox> txtMeia{this, "txtMeia"};
    forms::Ref<forms::TextBox> txtExtornada{this, "txtExtornada"};
    // Detail lines: halves, thirds, with and without.
    forms::Ref<forms::Frame> fraDetalhe{this, "fraDetalhe"};
    forms::Ref<forms::Label> lblCodigo{this, "lblCodigo"};
    forms::Ref<forms::TextBox> txtProcura8{this, "txtProcura8"};
    forms::Ref<forms::CommandButton> cmdBusca8{this, "cmdBusca8"};
    forms::Ref<forms::TextBox> txtCodigo8{this, "txtCodigo8"};
    forms::Ref<forms::TextBox> txtNome8{this, "txtNome8"};
    forms::Ref<forms::Label> lblProduto8{this, "lblProduto8"};
    forms::Ref<forms::Label> lblValorVenda81{this, "lblValorVenda81"};
    forms::Ref<forms::TextBox> txtValor8{this, "txtValor8"};
    forms::Ref<forms::Label> lblTotalG1{this, "lblTotalG1"};
    forms::Ref<forms::Label> lblTotalG{this, "lblTotalG"};
    forms::Ref<forms::Label> lblPreparo{this, "lblPreparo"};
    forms::Ref<forms::ComboBox> cboPreparo{this, "cboPreparo"};
    forms::Ref<forms::TextBox> txtCodigo9{this, "txtCodigo9"};
    forms::Ref<forms::TextBox> txtCodigo8Prod{this, "txtCodigo8Prod"};
    forms::Ref<forms::TextBox> txtCustoBrutoMeio{this, "txtCustoBrutoMeio"};
    forms::Ref<forms::TextBox> txtidItemComanda8{this, "txtidItemComanda8"};
    forms::Ref<forms::Spread> GridGosto{this, "GridGosto"};
    // Service-order data of a line.
    forms::Ref<forms::Frame> fraServico{this, "fraServico"};
    forms::Ref<forms::TextBox> txtIdServico{this, "txtIdServico"};
    forms::Ref<forms::Label> lblDiagnostico{this, "lblDiagnostico"};
    forms::Ref<forms::TextBox> txtDiagnostico{this, "txtDiagnostico"};
    forms::Ref<forms::Label> lblDataEntregaCli{this, "lblDataEntregaCli"};
    forms::Ref<forms::TextBox> txtDataEntregaCli{this, "txtDataEntregaCli"};
    forms::Ref<forms::CheckBox> chkEntregouCli{this, "chkEntregouCli"};
    forms::Ref<forms::Label> lblDataLigCli{this, "lblDataLigCli"};
    forms::Ref<forms::TextBox> txtDataLigCli{this, "txtDataLigCli"};
    forms::Ref<forms::Label> lblgarantiaAte{this, "lblgarantiaAte"};
    forms::Ref<forms::TextBox> txtgarantiaAte{this, "txtgarantiaAte"};
    forms::Ref<forms::CheckBox> chkPes{this, "chkPes"};
    forms::Ref<forms::CheckBox> chkFeitoTecnico{this, "chkFeitoTecnico"};
    forms::Ref<forms::CommandButton> cmdVendedor{this, "cmdVendedor"};
    forms::Ref<forms::CommandButton> cmdContato{this, "cmdContato"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    // Lays the controls out (FrmVendaTerminal.cpp).
    void posicionaControles();
    // Small handlers of the screen's own.
    void cbocxTipoCliente_Click();
    void cboFormaPagto_Click(int Index);
    void cboGrupoVendas_Click();
    void chkDescontoTotal_Click();
    void TimerNumeroComanda_Timer();
    void txtStatus_Change();
    // Seller, customer, rider, delivery customer.
    void txtCodigo1_Change();
    void txtNome1_Change();
    void txtProcura1_Change();
    void txtProcura1_GotFocus();
    void txtCodigo2_Change();
    void txtNome2_Change();
    void txtProcura2_Change();
    void lbCliente_Click();
    void txtCodigo10_Change(int Index);
    void txtNome10_Change(int Index);
    void txtProcura10_Change(int Index);
    void txtCodigo7_Change();
    void txtProcura7_Change();
    void txtChaveCliente_Change();
    void lblCliente_Change();
    // Load helpers.
    void carregaNovo();
    void carregaEdicao();
    // The reset shared by a new sale and the opening of a card's order: the
    // order emptied off the screen, the screen ready for a sale in its mode.
    void limpaParaVenda();
    // Everything the screen shows of the order it holds (key, number, card,
    // lines and item fields, header, customer and delivery customer, rider,
    // consumption, table, fee, discount, service, what was paid and owed,
    // lock, "Manter Comanda Aberta", paid, cancelled and quote marks and the
    // commands they offer), emptied as one whatever ended the order: the
    // next sale starts from nothing the last order left. The few boxes a
    // register keeps from one order to the next are listed in it.
    void esvaziaComanda();
    // The one load of an order onto the screen, by every path that puts one
    // there: the screen emptied, then all of it set from the stored order
    // (condicao: the Where of its Comanda row). recarga: the reload of the
    // order on the screen, which never cancels an order it cannot read.
    void carregaComanda(const QString &condicao, const QString &ComandaSemRegistro, bool recarga = false);
    // The order's money, marks and commands from the stored order as just read
    // by the one reader.
    void mostraDinheiroGravado();
    // The order on the screen as the one reader last read it, after the load
    // and after every command: its number and card, marks, money, the stock
    // of its lines' items. The same order shows the same, however the
    // screen came to it. estoqueLido: the grid's lines were just read with
    // their items' stock (the load), which is not read again; a line's write
    // that read the order back with its lines' stock leaves it in the
    // reader's Estado, which the next showing uses once.
    void mostraComanda(bool estoqueLido = false);
    void mostraMarcasDaComanda(const DebitoPedido::Estado &e);
    void mostraEstoqueDasLinhas();
    void mostraUltimosPedidos();
    int m_linhasLidas = 0; // main lines the last CarregaItens put on the grid
    // A button's, key's or timer's routine: a database failure that no
    // handler of its own reports goes to the error reporter.
    void protegido(const char *rotina, void (FrmVendaTerminal::*f)());
    // The order key of txtIdComanda as a number literal.
    QString chaveComanda();
    // The totals UPDATE of the order on the screen: the fee, the discount and
    // the service as stored, but those of the screen's named in valores.
    QString sqlTotais(int valores = 0);
    // What the cashier typed of those values, as the order's write takes them.
    Comanda::Valores valoresDaTela(int valores);

    QString m_nova;
    QString m_tamanhoProduto;
    // The price the line's item offered: its size's (1 to 4), or 0 its own
    // price; none when no size was chosen at this sale (a line loaded).
    std::optional<int> m_tamanhoVendido;
    double m_idMesa = 0;
    double m_metrQT = 0;
    bool m_pedindoCartao = false;   // the card flow is running (free-card cycles loop inside it)
    bool m_outroCartao = false;
    // The activation's refresh of the delivery frame shows the loaded order's
    // own customer: the order keeps the fee it was taken with, not the
    // registry's of today. A customer picked by telephone takes the registry's.
    bool m_clienteDoPedido = false;
    // The fee a telephone typed over the order's customer took with him (the
    // order's key and that fee): the customer the search picks brings his
    // registry's fee; one the order does not take leaves it as it was.
    struct TaxaRetirada {
        QString comanda;
        platform::vb::Decimal taxa;
    };
    std::optional<TaxaRetirada> m_taxaRetirada;
    // Before the order exists: the fee its creation will take, the last one
    // the fee box took (a customer's picked by telephone, or typed).
    platform::vb::Decimal m_taxaDaCriacao;
    // The delivery frame filled from the customer of txtChaveCliente (or
    // idCliente): telephone, name, address and, for a customer picked, the
    // registry's fee.
    void mostraClienteDoTelefone();
    // The order's customer (its code as stored, empty for none; its name,
    // read when not given) as a screen just opened on the order shows it: the
    // customer's box and, where the shop works by telephone, the delivery
    // frame. Shown, not picked: nothing is written. A screen that shows it so
    // already is left as it is.
    void mostraClienteDaComanda(const QString &cliente, const std::optional<QString> &nome = std::nullopt);
    // A customer is being picked (by telephone or by name): the order's
    // customer is shown when the pick ends, not while its boxes fill.
    bool m_escolhendoCliente = false;
    void mostraClienteEscolhido();
    // The panel is opening: its own settings (the automatic service) write nothing.
    bool m_abrindoPainel = false;
    bool m_lendoPedido = false;     // CarregaDados is filling the header: nothing is written meanwhile     // a new sale inside the card flow asked for the next card
    // The seller the screen had before an order was loaded over it (code,
    // name): the next sale is the register's again.
    std::optional<std::pair<QString, QString>> m_vendedorDaTela;

public:
    // ---- item entry ----
    // Everything below belongs to the item side (confirming, writing and
    // showing lines, the product search, scale, quantities); its code lives in
    // FrmVendaTerminal_Itens*.cpp.

    // Connects the item side's handlers; run at the end of createControls().
    void criaControlesItens();
    void LimpaGrid();
    void LimpaGridGosto();
    void LimpaCamposItem();
    void CarregaItens(const QString &a, const QString &b, const QString &ComandaSemRegistro);
    void cmdBusca4_Click();
    void lblValorVenda_LostFocus();
    void LeConfiguracaoBalanca();
    // True while a size is being chosen.
    bool EscolhendoTamanho = false;

    // Confirming a line and the sale grid's row selection.
    void SelecionaLinhaVenda(int Col, int Row);
    void GridVenda_DblClick(int Col, int Row);
    void GridVenda_KeyDown(int &KeyCode, int Shift);
    void lblValorVenda_Change();
    void lblValorVenda_GotFocus();
    // The card limit: True refuses the line (it said why).
    bool VerificaLimiteComanda();
    // Writing lines: True once the write committed.
    bool GravaItem(const QString &tipo);
    // A line's change (H) or a flavour's (G), written and shown as stored.
    bool AlteraItem(const QString &tipo);
    qint64 ProximaSequencia();
    // The stock move of a line inside the caller's transaction.
    void AtualizaEstoque(const QString &tipo, const QString &item, const QString &quantidade, bool &resultado);
    // The stock of the main line's parts as its detail line comes or goes;
    // false after the failure was told and the transaction rolled back.
    bool AtualizaEstoqueDetalhe(const QString &idDetalhe, bool entrou);
    // Finding a product.
    void LeEtiquetaBalanca();
    void txtProcura4_Change();
    void txtBarra_Change();
    void txtCodigo4_Change();
    void txtGrupo4_Change();
    void txtSubGrupo4_Change();
    void txtTipoEstoque_Change();
    // Prices, promotions and sizes; InformaPrecoProduto is Ctrl+P.
    void lblVlNormal_Change();
    void EscolheTamanhoProduto(const QString &origem);
    void txtPreco4_Change();
    void entraNaQuantidade();
    void txtPreco4Meio_Change();
    void InformaPrecoProduto();
    void MostraPrecosProduto();
    // The price typed in the box as the item's new sale price (parameter 23),
    // for the line's write to store with the line; none when not changed.
    std::optional<GravacaoLinha::PrecoProduto> AlteraValorProduto();
    void voltaAoPreco();
    // Whether a line's write refused the price typed (the item's margin, or
    // the subtotal of a price typed over the one shown): the box takes it back.
    bool precoEmCausa(const std::exception &e);
    // The sale grid.
    void MostraLinhaGrid(const QString &Modo);
    // A line's quantity as the grid and the quantity box show it (empty when Null).
    QString quantidadeMostrada(const vb::Variant &quantidade) const;
    // Scale and quantity.
    bool BuscaPesoBalanca();
    QString BuscaPesoDireto(const Balanca::Configuracao &c);
    void txtidUnidade_Change();
    void txtQuantidade_Change();
    void txtQuantidade_GotFocus();
    void txtQuantidade_LostFocus();
    void lblcxValorCobrado_GotFocus();
    void lblcxValorCobrado_LostFocus();

private:
    void abreDetalheDaLinha();
    // The product search of the box; false when the code searched is no item's
    // (told, unless the lines of an order are being loaded).
    bool buscaProduto();
    std::vector<forms::Control *> caixasDoProduto();
    void escreveCaixa(forms::Control *caixa, const QString &texto);
    QString sqlLinhasDoPedido();
    bool preencheProdutoDaLinha(const data::Recordset &rs);
    void aplicaVinculoQuantidade();
    MovimentoEstoque::Movimento movimentoEstoque(const QString &tipo, const QString &item, const QString &quantidade);
    // The price box's text when the operator entered it; null until then.
    QString m_precoAoEntrar;
    QString m_valorSaborAoEntrar; // the detail's price box as it was entered

public:
    // ---- halves, deletes, keys, joining and cancelling ----
    // Their code lives in FrmVendaTerminal_Meias.cpp, _Exclusao.cpp,
    // _Teclas.cpp, _Juntar.cpp and _Cancela.cpp.

    // Connects their handlers; run at the end of createControls().
    void criaControlesDetalhe();
    // The detail frame: halves, thirds, "with" and "without" lines.
    void CarregaSabores();
    void cmdBusca8_Click();
    void SelecionaLinhaSabor(int Col, int Row);
    void MostraLinhaSabor(QString &Modo);
    void LimpaProcuraSabor();
    void ExcluiSabor();
    // The half-and-half price rule's statements, inside the caller's
    // transaction; gives the main line's new unit price.
    double CalculaMeioMeio();
    void DescreveSabores();
    void RestauraCoresGrid();
    void txtValor8_LostFocus();
    void cboPreparo_LostFocus();
    // Deleting and reversing lines.
    void cmdExcluiReg_Click();
    void cmdExtornar_Click();
    // Cancelling an order.
    void cmdCancelar_Click();
    // False when nothing was cancelled (the order changed on another register,
    // or its write failed: told, and the order stays on the screen as stored).
    // recibo: the cancel command's receipt, given what identifies the cancel.
    bool CancelaComanda(const QString &codigo, Comanda::Recibo *recibo = nullptr);
    // The cancel's writes inside the caller's transaction (the order held and
    // compared): false when a stock move refused, nothing to commit.
    bool cancelaNaTransacao(const QString &codigo);
    // A cancelled order's payments handed back out of this register's drawer.
    void devolvePagamentos(const platform::vb::Decimal &pago, const QString &descricao,
                           const platform::vb::Decimal &servico = {});
    // Joining another order into this one; the table and restriction labels.
    void PedeComandaJuntar();
    void JuntaComandas(const QString &ComandaDia);
    void lblMesa_Change();
    void lblRestricao_Change();
    void cmdObs_Click();

protected:
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_KeyPress(int &KeyAscii) override;
    void Form_KeyUp(int &KeyCode, int Shift) override;

private:
    // The key last pressed with Alt held: its release is an Alt command even
    // when Alt was let go first (Alt+O, Alt+N).
    int m_teclaComAlt = 0;
    void teclaSolta(int KeyCode, int Shift);
    void teclaEnter(int &KeyAscii);
    void teclaEsc();
    // F10 and Ctrl+0: the order's extra data.
    void abreDadosExtras();
    // The supervisor's authorisation: true when an ADMINISTRADOR or SUPERVISOR logged in.
    bool autorizaSupervisor();
    // The cancel command's checks of an order (not a quote): its period still
    // open, the order as the screen shows it, and the supervisor when the
    // shop asks for one; false, having said why, when it may not be cancelled.
    bool cancelamentoAutorizado();
    // Whether the shop asks the supervisor for a cancel of the order as the
    // screen loaded it (paid: after the payment).
    bool cancelamentoPedeSupervisor();
    // The order's cancel as the cashier gives it (the button, F11, F2 on an
    // order), its checks and the new sale after it: a lost connection met
    // anywhere in it is told once, naming the order, by its cancel mark as
    // stored.
    void cancelamentoContado(const std::function<void(Comanda::Recibo &)> &cancela);
    // A delete or a change a lost connection already cut: told by the
    // command, no other box follows.
    bool perdaContada() const;
    // A product leaving the order (deleted, its quantity or price typed down)
    // asks the supervisor where the shop asks it for a delete; one that ends
    // the order (its last line) is a cancel and asks what a cancel asks.
    // Asked once, before anything is held; false when refused.
    bool supervisorParaRetirar(bool encerraPedido);
    // The line in the fields is the order's only line (with its detail lines):
    // deleting it ends the order.
    bool ultimaLinhaDoPedido();
    // The main line in the fields as typed takes less than it stored: a
    // lower quantity or a lower unit price.
    bool linhaBaixada();
    // The flavour in the detail fields as typed costs less than it stored.
    bool saborBaixado();
    // A changed or deleted detail line's statements and stock move; false
    // when the stock move failed (it said so and rolled back).
    bool alteraItemNaTransacao(const QString &tipo);
    // AlteraItem's checks and write: true once committed.
    bool gravaAlteracao(const QString &tipo);
    QString recusaAlteracaoDaLinha(const DebitoPedido::Estado &agora);
    // The words of a line's change the order does not take: closed or
    // cancelled, or with payments (F7 gives back); empty: none of these.
    QString recusaLinhaDeComandaPaga(const DebitoPedido::Estado &agora);
    // Why the flavour in the detail fields may not take the price typed
    // (lower, on an order with payments); empty when it may.
    QString recusaAlteracaoDoSabor(const DebitoPedido::Estado &agora);
    // After a flavour's refused change or delete: none selected, the fields empty.
    void saborComoGravado();
    // The frame's boxes as on a screen just opened: its flavour, kind and price.
    void esvaziaDetalhe();
    // The half mark of the main line from its first detail line.
    void gravaMarcaMeia(int idTipo);
    void mostraMeioMeio(double preco);
    bool excluiSabor();
    // A half-and-half pizza's line waits in the entry fields for its first
    // flavour: the flavour's write stores both, or neither.
    bool pizzaPorGravar() const;
    bool gravaSabor();
    // Set while the pizza's line is only built (GravaItem then writes
    // nothing), and while the flavour's write takes it along.
    GravacaoLinha::Linha *m_soMontaLinha = nullptr;
    std::shared_ptr<const GravacaoLinha::Linha> m_pizzaPorGravar;
    // The frame opened for the flavours of the pizza in the entry fields.
    void abreSabores();
    // Enter in the quantity box of the half-and-half item.
    void enterNaPizza();
    void txtProcura8_Change();
    void txtCodigo8_Change();
    void txtNome8_Change();
    void cboPreparo_Click();
    void txtValor8_Change();
    void txtValor8_GotFocus();
    // Deleting a line: failure, and the screen after a committed change.
    void falhaExclusao(const std::exception *erro = nullptr);
    void aposExclusao();
    void largaLinha();
    // A reversal's service: what the lines kept take of it, and the settlements' part given back.
    static platform::vb::Decimal servicoDoQueFica(const DebitoPedido::Debito &fica, const platform::vb::Decimal &linha,
                                                  const platform::vb::Decimal &servico);
    static void devolveServicoCobrado(const QString &chave, const platform::vb::Decimal &quanto);
    // What a reversal writes on the order and hands back.
    struct Reversao {
        platform::vb::Decimal devolvido;        // paid out of the drawer
        platform::vb::Decimal servicoDevolvido; // of it, the service the settlements charged
        platform::vb::Decimal desconto;         // the order's discount after it
        platform::vb::Decimal descontoAntes;
        platform::vb::Decimal valorGarcom;      // VALORGARCOM after it
        bool fecha = false;                     // the order owes nothing and is closed
        bool mantida = false;                   // it owes nothing, kept open ("Manter Comanda Aberta")
    };
    platform::vb::Decimal descontoMaximo() const;
    // The discount the order carries as stored: what a refused discount puts back.
    platform::vb::Decimal descontoGravado() const;
    QString porQueNaoRecebe();
    // F9 on a cancelled order: why it takes no payment, and the order as stored.
    void recusaRecebimento();
    bool abertaNoHistorico();
    bool vendaRetroativa();
    static Reversao reversao(const DebitoPedido::Estado &depois, const platform::vb::Decimal &subTotal);
    double m_precoMeio = 0;
    bool m_confirmandoLinha = false;   // a line's confirmation is running
    // The line's write found its order closed or cancelled on another register.
    bool m_linhaParaNovaComanda = false;
    void novaVendaComALinha();
    // The item of that line, kept in the fields of a new sale: only the
    // cashier's Enter in the entry fields writes it; leaving a box writes
    // nothing. A new item in the fields ends it.
    bool m_linhaMantida = false;
    bool m_enterNaLinha = false;   // the cashier's Enter in the quantity or price box is running
    bool linhaMantidaSemEnter() const { return m_linhaMantida && !m_enterNaLinha; }

public:
    // ---- service-order data of a line and the line note (FrmVendaTerminal_Servico.cpp) ----
    // Connects the service frame's handlers and "Obs.Prod"; run by createControls().
    void criaControlesServico();
    // Rewrites the line's service row from the frame, and the line's grid row.
    void AtualizaServico();
    void cmdContato_Click();
    void cmdVendedor_Click();
    void cmdObsProd_Click();

private:
    void ValidaDataServico(forms::TextBox *caixa, bool &Cancel);
    void CorServico(forms::CheckBox *caixa);
    void txtProdutoMeioMeio_Change();

public:
    // ---- payment: the panel, the close, its printing, the forecast, the footer commands ----
    // Their code lives in FrmVendaTerminal_Fechar.cpp, _Baixa.cpp, _Recibos.cpp and _Comandos.cpp.

    // Connects their handlers; run by createControls().
    void criaControlesPagamento();
    // The panel.
    void CmdReceber_Click();
    // Takes down a payment panel whose opening failed half-way.
    void desfazAberturaPainel();
    void cmdImprimir_Click();
    void cmdGarcom_Click();
    // What line Index still misses of the charged amount; 0 for nothing.
    platform::vb::Decimal CalculaRestante(int Index);
    void txtcxMoedaRec_Change(int Index);
    void txtcxMoedaRec_GotFocus(int Index);
    void txtcxMoedaRec_LostFocus(int Index);
    void txtcxValorDesconto_GotFocus();
    void txtcxValorDesconto_LostFocus();
    void cmdDividir_Click();
    void cmdGaveta_Click();
    // The close: true when the sale was paid and stands (a failed print after
    // the commit included); false when a check refused it or nothing was written.
    bool FechaVenda();
    // The settlement and the cash row of this payment, inside the close's
    // transaction: the new keys. A failure goes to the close, which tells it
    // with its step and the order's number.
    qint32 GravaBaixaReceber();
    bool GravaCaixa(qint32 &idBaixa);
    std::vector<Grandezas::Numero> valoresDaBaixa() const;
    void LimpaProcuraCliente();
    // The printing workflow of the close, "Confirma Venda", the kitchen
    // command ("Cozinha") and the forecast ("S").
    bool ImprimeRecibos(double idComanda, double valorPago, double troco, const QString &modo,
                        const QString &reimpressao);
    // What the kitchen ticket of the last "Cozinha" print came to; none when
    // it was not printed at all ("Não Imprimir").
    std::optional<Tarvo::ViaCozinha> m_viaCozinha;
    bool GravaReciboEntregaMercadoria(double idComanda, const QString &tabela);
    platform::vb::Variant ImprimeReciboEntregaMercadoria();
    // The forecast of payment forms stored on the order.
    bool GravaPrevisao();
    void CarregaPrevisao();
    void cmdPrevisao_Click();
    // Footer commands.
    void CmdEnviarCaixa_Click();
    void cmdEnviarCozinha_Click();
    // What F5 says when the shop does not print at the kitchen: nothing was
    // sent, and where the setting is.
    static QString ViaCozinhaDesligada();
    void cmdConvPedido_Click();
    void cmdCheque_Click();
    void cmdTransferir_Click();
    void cmdSair_Click();
    void cmdConsPreco_Click();
    // The order as the screen last read it stored, read again (in the
    // caller's transaction when there is one).
    void lembraComandaGravada();

private:
    // The payment lines of the settlement or the cash row whose key is chave:
    // those of the panel, the change off the last ones (Comanda::linhasGravadas).
    void gravaLinhasPagamento(const QString &tabela, const QString &coluna, const QString &chave);
    // The payment as the panel stands: its lines, change, amounts and debt.
    Comanda::Pagamento pagamentoDaTela();
    // The range of payment line Index, named with its payment type.
    Grandezas::Dominio dominioDaLinha(int Index);
    // What a money box held as it took the focus: a refused amount puts it
    // back (senao, for a box left without having taken it).
    void lembraValorAoEntrar(forms::TextBox *caixa);
    QString valorAoEntrar(forms::TextBox *caixa, const QString &senao) const;
    const forms::TextBox *m_caixaAoEntrar = nullptr;
    QString m_valorAoEntrar;
    // The fee box outside its range (typed, or a customer's registry fee,
    // doCadastro): told, and the box holds the order's fee again; true when
    // it is in range.
    bool taxaNaFaixa(bool doCadastro = false);
    bool confereComandaNoFechamento(const QString &chave);
    // One write of the loaded order's row (sql builds it, a code that is no
    // number refusing it; empty: nothing to write), in a transaction of its own, after the row was held
    // and found as the screen loaded it: changed, closed, cancelled or merged
    // on another register, nothing is written and the cashier is told as every
    // command tells it. A failure is told (erro, then the error's number) and
    // undone; the order stays on the screen. True when it committed.
    // comando takes the order as stored and held; it may refuse (Comanda::Recusa),
    // which is told and puts the screen back to the stored order. Once
    // written the screen shows the order as stored; the service box's own
    // write leaves the money as the box charged it (mostraDinheiro false).
    // oQue: the command in the cashier's words, as a lost connection tells it
    // ("A taxa de entrega", "O cliente").
    bool gravaNaComanda(const std::function<QString(const DebitoPedido::Estado &)> &comando, const QString &erro,
                        bool mostraDinheiro = true, const QString &oQue = QStringLiteral("A alteração"));
    // A command's write that failed: undone, and told (texto; a lost
    // connection once, by the connection).
    void falhaNaComanda(const std::exception &e, const QString &texto);
    // A command the order refused (its message) or found changed on another
    // register: told, and the screen shown as the order is stored; a panel
    // that was open opens again on it.
    void recusaComando(const Comanda::Resposta &r);
    bool m_comandoRecusado = false; // set by recusaComando (and a write's loss told): a caller's command stops there
    bool m_caixaRecusou = false;    // a box of the panel refused what was typed in it (and told)
    // A payment line the cashier typed in this panel, and what the panel was
    // to receive then: a discount or the service changing it afterwards
    // leaves the amount typed as it is, and F8 tells before it closes.
    bool m_recebidoDigitado = false;
    platform::vb::Decimal m_aReceberDigitado;
    bool m_painelPreenche = false; // the panel fills a payment line itself
    bool saiDaCaixaPara(forms::Control *botao);
    // The customer and the lock as stored, after a refused header write.
    void mostraPessoasGravadas();
    // The order on the screen is known cancelled: it keeps the customer it
    // had, and the customer boxes neither write nor keep another.
    bool clienteGuardado() const;
    void mostraClienteGuardado();
    // The order as the screen last read it stored (its load, or this screen's
    // own last write); none while there is no order.
    std::optional<DebitoPedido::Estado> m_comandaVista;
    const DebitoPedido::Estado *vistaDaTela() const { return m_comandaVista ? &*m_comandaVista : nullptr; }
    // The order on the screen as the screen last read it stored, read now
    // when not yet; none while there is no order, or none stored.
    const DebitoPedido::Estado *comandaVistaOuLida();
    // A line was written on an order another register had changed: the screen
    // shows the order as stored once the line is done.
    bool m_mostraComandaGravada = false;
    // The screen is being set to the stored order after a refusal: a line its
    // focus moves would confirm meanwhile is not written.
    bool m_recusandoComanda = false;
    // The order as stored now; a command's own transaction takes it as the
    // screen's only once it committed.
    std::optional<DebitoPedido::Estado> comandaGravada();
    // A command on the order: first, inside its transaction, the order's row
    // held and compared with what the screen shows. Changed on another
    // register: rolled back, the cashier told what happened, the order shown
    // as stored (a new sale when it is gone); false.
    bool confereComandaGravada();
    // The same comparison without a transaction, before a command asks its
    // questions: false when the order changed (told and shown as stored).
    bool comandaComoNaTela();
    bool comparaComandaGravada(bool segura);
    // F9's check, before the panel opens: false when it must not open.
    bool confereAntesDoPainel();
    // What the panel tells of an order changed on another register.
    QString comoMudou(const DebitoPedido::Conferencia &c);
    void recusaComandaMudou(const DebitoPedido::Conferencia &c);
    // The screen as the order is stored (a new sale when it is gone).
    void mostraComandaComoEsta(const DebitoPedido::Estado &agora);
    void mostraCabecalhoGravado(const DebitoPedido::Estado &agora);
    // The fee, discount, table and what was paid of the order as the screen
    // last read it stored (after a command's own reload).
    void mostraValoresGravados();
    // The reload of the order on the screen (after a refusal, a join, a line
    // written over another register's change): the one load by its key, the
    // paid and cancelled marks read from the stored order (the arguments are
    // kept for the callers and not needed); it never cancels the order.
    void mostraComandaGravada(const QString &status, const QString &cancelado);
    // The box an order put on the screen starts in, whichever path loaded it
    // (the orders list, the reload after a refusal or a lost connection).
    void focaComoACarga();
    // The sale grid's rows in view as the cashier reads the order: every line
    // from line 1 when they fit, else the last line and the row after it
    // (where the line being typed goes). Again whenever the grid's size changes.
    void mostraLinhasDaGrade();
    // A new line typed but not stored, and its confirmation before the panel
    // opens or the order is sent.
    bool linhaNaoGravada();
    bool alteracaoNaoGravada();
    bool confirmaLinhaAntesDeReceber(const QString &acao = QStringLiteral("receber"));
    // The order's debt as stored, into the service, totals, paid and debt boxes.
    void aplicaDebito();
    // What the open panel's debt was read from: the close takes the order only as it was then.
    std::optional<DebitoPedido::Debito> m_debitoCobrado;
    // The charged amount, the debt and the amount to pay from the total
    // (without debt control) or from the debt (with it).
    void aplicaValorCobrado(const platform::vb::Decimal &total);
    // The customer search in place of the telephone frame.
    void mostraBuscaCliente();
    QString m_passoFechamento; // the close's step, as the cashier is told it
    // The service this payment charges, written on its settlement and cash
    // row: what the daily closing counts.
    platform::vb::Decimal m_servicoDoPagamento;
    platform::vb::Decimal servicoDoPagamento(const QString &chave, bool quitado);
    // A close running: its boxes and waits let events run, and no click or
    // key reaching the confirm button meanwhile starts another.
    bool m_fechando = false;
    // The lost connection of the delete or reversal running: once met, no
    // other box follows it.
    const LmError::PerdaDeConexao *m_perdaEmCurso = nullptr;
    // After a write a lost connection cut: the fee, discount, service and
    // totals read again as stored (as last read, when the read fails too).
    void mostraValoresComoGravados();
    // A panel that was open (painel) over an order a command found changed
    // opens again on it as stored, when the order still takes a payment.
    void reabrePainel(bool painel);
    // A command on the order that a lost connection cut: whether its own
    // change is stored, as its receipt finds its rows, and the order read as
    // stored, told once with the connection's word, naming the order; the
    // screen shown as stored (a new sale after an order closed or ended).
    // gravado / naoGravado: the command, written or not, in the cashier's
    // words. False when what was stored could not be read.
    bool contaComoFicou(LmError::PerdaDeConexao &perda, const QString &chave, const QString &comanda,
                        const Comanda::Recibo &recibo, const QString &gravado, const QString &naoGravado);
    // A line's write (or a flavour's) a lost connection cut, stored or not
    // (feito): told once, naming the order as it is stored.
    void contaLinha(LmError::PerdaDeConexao &perda, Comanda::Recibo::Gravado feito, const QString &idComanda,
                    const QString &comanda, const QString &oQue);
    // The receipt of the command running, which its writes tell what
    // identifies their rows as soon as they know it.
    Comanda::Recibo *m_recibo = nullptr;
    // A command of the order that tells a lost connection once
    // (FrmVendaTerminal_Contado.h).
    class ComandoContado;
    // After a command's write: what identifies it for the receipt.
    void identifica(std::function<bool(platform::data::Connection &)> acha);
    // The values a write of the order's row set (depois against antes, as its
    // own transaction read them), read back: true when they are stored.
    static bool valoresGravados(platform::data::Connection &cn, const QString &tabela, const QString &idComanda,
                                const DebitoPedido::Estado &antes, const DebitoPedido::Estado &depois);
};
