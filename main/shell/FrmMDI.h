#pragma once
// The main window of BORVANTE: the menu tree of the back office, the tool
// bar of the cash register operator, the serial port of the barcode reader
// and of the printer. Loading it runs the whole start-up (configuration,
// connection, login, ports, lookup catalogue, first run, rights on the tool
// bar, quick-start panel); closing it releases the devices, offers a backup
// and ends the program.
#include "main/lookup/JanelaPrincipal.h"
#include "platform/devices/MSComm.h"
#include "platform/forms/Controls.h"

class FrmMDI : public forms::MdiMainForm, public JanelaPrincipal {
public:
    FrmMDI();

    // ---- start-up -------------------------------------------------------------------
    // First run: no CliDono row opens the owner's registry for a new record
    // and dates every register today; an empty company name opens it modally.
    void VerificaDono();
    // EsconderBotaoResta, NetSend and CaminhoNetSend of qel.ini; maps the
    // network printer.
    void LeIniComplementar();
    // Hides the tool bar buttons whose menu the profile may not see.
    void AjustaBotoes();
    // The kitchen printer defaults to the current printer.
    void CarregaImpressoraCopa();
    // " - Executável : " and the program file's date, for the caption.
    QString BuscaDataExecutavel();

    // ---- device ports ---------------------------------------------------------------
    // The barcode reader's keys of qel.ini; opens its port.
    void AbreParametrosINI();
    void AbrePortaLeitor();
    void FechaPortaLeitor();
    void AbrePortaScanner();
    void HabilitaScanner();
    void DesabilitaScanner();
    void FechaPortaScanner();
    // The printer port's serial line settings, when it is a COM port.
    void ConfiguraPortaImpressora();

    // ---- cash movement --------------------------------------------------------------
    // Opens the cash-movement form for this register ("E" entry, "S"
    // withdrawal); flag "S" ensures and pre-selects the standard movement
    // type. Asks a supervisor when the owner's GerenteMovimenta is on.
    void MovimentaCaixa(const QString &tipo, const QString &flag);
    // Inserts the movement type "SAIDA" (tipo "S") or "ABERTURA DE CAIXA" when missing.
    void GaranteTipoMovimento(const QString &tipo);

    // ---- ways into selling ----------------------------------------------------------
    // The open-orders lookup in the mode "Venda por Terminal e Caixa" (no menu calls it).
    void AbreVendasTerminalCaixa();
    // A comanda entry: the sales screen in comanda mode when the owner's
    // settings allow it; comandaTipo "R", "T", or "" to leave it as it is.
    void entradaComanda(const QString &comandaTipo);
    // The sales screen for telephone delivery (mode D) and with the table map (mode M).
    void entradaDelivery();
    void entradaMesa();
    // Starts the scanner library when qel.ini names it as the reader, then
    // shows the sellable items (menu and quick-start panel).
    void montaProdutos();

    // ---- routines no menu calls -------------------------------------------------------
    void AssociaFornecedoresProdutos();
    void AbreCadastroProdutos();
    void AvisaContasPagarHoje();

    // ---- menus, in the order of the tree ----------------------------------------------
    forms::Ref<forms::MenuItem> mnuCadastro{this, "mnuCadastro"};
    forms::Ref<forms::MenuItem> mnuCadCliente{this, "mnuCadCliente"};
    forms::Ref<forms::MenuItem> mnuCadClassificacao{this, "mnuCadClassificacao"};
    forms::Ref<forms::MenuItem> mnuCadBanco{this, "mnuCadBanco"};
    forms::Ref<forms::MenuItem> mnuCadAgencia{this, "mnuCadAgencia"};
    forms::Ref<forms::MenuItem> mnuTipoContaCorrente{this, "mnuTipoContaCorrente"};
    forms::Ref<forms::MenuItem> mnuContaMovimento{this, "mnuContaMovimento"};
    forms::Ref<forms::MenuItem> mnuCadFabricante{this, "mnuCadFabricante"};
    forms::Ref<forms::MenuItem> mnuCadFornecedor{this, "mnuCadFornecedor"};
    forms::Ref<forms::MenuItem> mnuCadLocalizacao{this, "mnuCadLocalizacao"};
    forms::Ref<forms::MenuItem> mnuMesa{this, "mnuMesa"};
    forms::Ref<forms::MenuItem> mnuProd{this, "mnuProd"};
    forms::Ref<forms::MenuItem> mnuProdGrupo{this, "mnuProdGrupo"};
    forms::Ref<forms::MenuItem> mnuProdSubGrupo{this, "mnuProdSubGrupo"};
    forms::Ref<forms::MenuItem> mnuProdDescPromocao{this, "mnuProdDescPromocao"};
    forms::Ref<forms::MenuItem> mnuProdUnidadeMedida{this, "mnuProdUnidadeMedida"};
    forms::Ref<forms::MenuItem> mnuCadTipoPagto{this, "mnuCadTipoPagto"};
    forms::Ref<forms::MenuItem> mnuCadTipoPreparo{this, "mnuCadTipoPreparo"};
    forms::Ref<forms::MenuItem> mnuCadFuncionario{this, "mnuCadFuncionario"};
    forms::Ref<forms::MenuItem> mnuCadGrupoVendas{this, "mnuCadGrupoVendas"};
    forms::Ref<forms::MenuItem> mnuCadConsumo{this, "mnuCadConsumo"};
    forms::Ref<forms::MenuItem> mnuCon{this, "mnuCon"};
    forms::Ref<forms::MenuItem> mnuConMovimenta{this, "mnuConMovimenta"};
    forms::Ref<forms::MenuItem> mnuConGraficoProduto{this, "mnuConGraficoProduto"};
    forms::Ref<forms::MenuItem> mnuConProdutosCancelado{this, "mnuConProdutosCancelado"};
    forms::Ref<forms::MenuItem> mnuCx{this, "mnuCx"};
    forms::Ref<forms::MenuItem> mnuCxEntradaMov{this, "mnuCxEntradaMov"};
    forms::Ref<forms::MenuItem> mnuCxSaidaMov{this, "mnuCxSaidaMov"};
    forms::Ref<forms::MenuItem> mnuCxFecharCaixa{this, "mnuCxFecharCaixa"};
    forms::Ref<forms::MenuItem> mnuCxTipoMovimento{this, "mnuCxTipoMovimento"};
    forms::Ref<forms::MenuItem> MnuCompra{this, "MnuCompra"};
    forms::Ref<forms::MenuItem> MnuCompraFornecedor{this, "MnuCompraFornecedor"};
    forms::Ref<forms::MenuItem> mnuEstoque{this, "mnuEstoque"};
    forms::Ref<forms::MenuItem> mnuEstFormacaoProd{this, "mnuEstFormacaoProd"};
    forms::Ref<forms::MenuItem> mnuMovim{this, "mnuMovim"};
    forms::Ref<forms::MenuItem> mnuMovimEntradaEsto{this, "mnuMovimEntradaEsto"};
    forms::Ref<forms::MenuItem> mnuMovimSaidaEsto{this, "mnuMovimSaidaEsto"};
    forms::Ref<forms::MenuItem> mnuMovimSaidaEstoqueMotivo{this, "mnuMovimSaidaEstoqueMotivo"};
    forms::Ref<forms::MenuItem> mnuEstoqueAtuCheckout{this, "mnuEstoqueAtuCheckout"};
    forms::Ref<forms::MenuItem> mnuEstoqueIntregraBalanca{this, "mnuEstoqueIntregraBalanca"};
    forms::Ref<forms::MenuItem> mnuFin{this, "mnuFin"};
    forms::Ref<forms::MenuItem> mnuFinContasPagar{this, "mnuFinContasPagar"};
    forms::Ref<forms::MenuItem> mnuFinContasReceber{this, "mnuFinContasReceber"};
    forms::Ref<forms::MenuItem> mnuFinPlanoConta{this, "mnuFinPlanoConta"};
    forms::Ref<forms::MenuItem> mnuFinGrupoContaPagar{this, "mnuFinGrupoContaPagar"};
    forms::Ref<forms::MenuItem> mnuFinTipoContaPagar{this, "mnuFinTipoContaPagar"};
    forms::Ref<forms::MenuItem> mnuVendas{this, "mnuVendas"};
    forms::Ref<forms::MenuItem> mnuVenTermCaixa{this, "mnuVenTermCaixa"};
    forms::Ref<forms::MenuItem> mnuVenTerminalTraco{this, "mnuVenTerminalTraco"};
    forms::Ref<forms::MenuItem> mnuVenTerminal{this, "mnuVenTerminal"};
    forms::Ref<forms::MenuItem> mnuVendasCliente{this, "mnuVendasCliente"};
    forms::Ref<forms::MenuItem> mnuVenServicosTraco{this, "mnuVenServicosTraco"};
    forms::Ref<forms::MenuItem> mnuVenServicos{this, "mnuVenServicos"};
    forms::Ref<forms::MenuItem> mnuVenAcomptraco{this, "mnuVenAcomptraco"};
    forms::Ref<forms::MenuItem> mnuVenCadAtividade{this, "mnuVenCadAtividade"};
    forms::Ref<forms::MenuItem> mnuVenAberturaComanda{this, "mnuVenAberturaComanda"};
    forms::Ref<forms::MenuItem> mnuVenAberturaHomemMulher{this, "mnuVenAberturaHomemMulher"};
    forms::Ref<forms::MenuItem> mnuVenAbreComanda2{this, "mnuVenAbreComanda2"};
    forms::Ref<forms::MenuItem> mnuVenBalcao{this, "mnuVenBalcao"};
    forms::Ref<forms::MenuItem> mnuVenComandaNaoRecebe{this, "mnuVenComandaNaoRecebe"};
    forms::Ref<forms::MenuItem> mnuVenComandaCaixa{this, "mnuVenComandaCaixa"};
    forms::Ref<forms::MenuItem> mnuRel{this, "mnuRel"};
    forms::Ref<forms::MenuItem> mnuRelTabPreco{this, "mnuRelTabPreco"};
    forms::Ref<forms::MenuItem> mnuRelImpBarra39{this, "mnuRelImpBarra39"};
    forms::Ref<forms::MenuItem> mnuRelFinanceiro{this, "mnuRelFinanceiro"};
    forms::Ref<forms::MenuItem> mnuRelContasPagar{this, "mnuRelContasPagar"};
    forms::Ref<forms::MenuItem> mnuRelContasReceber{this, "mnuRelContasReceber"};
    forms::Ref<forms::MenuItem> mnuRelContasPagarDiario{this, "mnuRelContasPagarDiario"};
    forms::Ref<forms::MenuItem> mnuRelContasReceberDiario{this, "mnuRelContasReceberDiario"};
    forms::Ref<forms::MenuItem> mnuRelContasPagarSemana{this, "mnuRelContasPagarSemana"};
    forms::Ref<forms::MenuItem> mnuRelContasReceberSemana{this, "mnuRelContasReceberSemana"};
    forms::Ref<forms::MenuItem> mnuRelCaixa{this, "mnuRelCaixa"};
    forms::Ref<forms::MenuItem> mnuRelCaixaFluxo{this, "mnuRelCaixaFluxo"};
    forms::Ref<forms::MenuItem> mnuRelCaixaResumoVendas{this, "mnuRelCaixaResumoVendas"};
    forms::Ref<forms::MenuItem> mnuRelCliente{this, "mnuRelCliente"};
    forms::Ref<forms::MenuItem> mnuReFornecedor{this, "mnuReFornecedor"};
    forms::Ref<forms::MenuItem> mnuRelVendas{this, "mnuRelVendas"};
    forms::Ref<forms::MenuItem> mnuRelVendasMovDesconto{this, "mnuRelVendasMovDesconto"};
    forms::Ref<forms::MenuItem> mnuRelVendasPizzaMeioMeio{this, "mnuRelVendasPizzaMeioMeio"};
    forms::Ref<forms::MenuItem> mnuRelVendasVendas{this, "mnuRelVendasVendas"};
    forms::Ref<forms::MenuItem> mnuRelEstoque{this, "mnuRelEstoque"};
    forms::Ref<forms::MenuItem> mnuRelEstoqueEntrada{this, "mnuRelEstoqueEntrada"};
    forms::Ref<forms::MenuItem> mnuRelEstoqueEstoqueMinimo{this, "mnuRelEstoqueEstoqueMinimo"};
    forms::Ref<forms::MenuItem> mnuRelEstoqueAtual{this, "mnuRelEstoqueAtual"};
    forms::Ref<forms::MenuItem> mnuRelEstoqueVencido{this, "mnuRelEstoqueVencido"};
    forms::Ref<forms::MenuItem> mnuAdm{this, "mnuAdm"};
    forms::Ref<forms::MenuItem> mnuAdmIdentificacaoCli{this, "mnuAdmIdentificacaoCli"};
    forms::Ref<forms::MenuItem> mnuAdmPerfil{this, "mnuAdmPerfil"};
    forms::Ref<forms::MenuItem> mnuAdmUsuario{this, "mnuAdmUsuario"};
    forms::Ref<forms::MenuItem> mnuadmAcesso{this, "mnuadmAcesso"};
    forms::Ref<forms::MenuItem> mnuAdmParametrosSenha{this, "mnuAdmParametrosSenha"};
    forms::Ref<forms::MenuItem> mnuAdmAlteraSenha{this, "mnuAdmAlteraSenha"};
    forms::Ref<forms::MenuItem> mnuAdmParametrosSistema{this, "mnuAdmParametrosSistema"};
    forms::Ref<forms::MenuItem> mnuAdmBackup{this, "mnuAdmBackup"};
    forms::Ref<forms::MenuItem> mnuAdmMiniSql{this, "mnuAdmMiniSql"};
    forms::Ref<forms::MenuItem> mnuAdmArqImpresso{this, "mnuAdmArqImpresso"};
    forms::Ref<forms::MenuItem> mnuAdmCheckout{this, "mnuAdmCheckout"};
    forms::Ref<forms::MenuItem> mnuAdmConfCliente{this, "mnuAdmConfCliente"};
    forms::Ref<forms::MenuItem> mnuAdmLiberarComanda{this, "mnuAdmLiberarComanda"};
    forms::Ref<forms::MenuItem> mnuAdmAtualizavenda{this, "mnuAdmAtualizavenda"};
    forms::Ref<forms::MenuItem> mnuOpcao{this, "mnuOpcao"};
    forms::Ref<forms::MenuItem> mnuOpImpressora{this, "mnuOpImpressora"};
    forms::Ref<forms::MenuItem> mnuOpAcessibilidade{this, "mnuOpAcessibilidade"};
    forms::Ref<forms::MenuItem> mnuOpSenhaAtivo{this, "mnuOpSenhaAtivo"};
    forms::Ref<forms::MenuItem> cmdAbrirGaveta{this, "cmdAbrirGaveta"};
    forms::Ref<forms::MenuItem> MJanelas{this, "MJanelas"};
    forms::Ref<forms::MenuItem> mnuSobre{this, "mnuSobre"};
    forms::Ref<forms::MenuItem> mnuSair{this, "mnuSair"};

    // ---- tool bar -------------------------------------------------------------------
    forms::Ref<forms::Panel> pnPrincipal{this, "pnPrincipal"};
    forms::Ref<forms::CommandButton> cmdVendas{this, "cmdVendas"};
    forms::Ref<forms::CommandButton> cmdMontarProdutos{this, "cmdMontarProdutos"};
    forms::Ref<forms::CommandButton> cmdCliente{this, "cmdCliente"};
    forms::Ref<forms::CommandButton> cmdFechar{this, "cmdFechar"};
    forms::Ref<forms::CommandButton> cmdSaida{this, "cmdSaida"};
    forms::Ref<forms::CommandButton> cmdEntradaCaixa{this, "cmdEntradaCaixa"};
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::CommonDialog> CDImpPadrao{this, "CDImpPadrao"};

    // The serial port of the barcode reader, the printer port and the scale.
    platform::devices::MSComm MSComm1;
    platform::devices::MSComm &portaSerial() override { return MSComm1; }
    void mostraDialogoImpressora() override;

    // ---- menu and tool bar handlers --------------------------------------------------
    void mnuCadCliente_Click();
    void mnuCadClassificacao_Click();
    void mnuCadBanco_Click();
    void mnuCadAgencia_Click();
    void mnuTipoContaCorrente_Click();
    void mnuContaMovimento_Click();
    void mnuCadFabricante_Click();
    void mnuCadFornecedor_Click();
    void mnuCadLocalizacao_Click();
    void mnuMesa_Click();
    void mnuProdGrupo_Click();
    void mnuProdSubGrupo_Click();
    void mnuProdDescPromocao_Click();
    void mnuProdUnidadeMedida_Click();
    void mnuCadTipoPagto_Click();
    void mnuCadTipoPreparo_Click();
    void mnuCadFuncionario_Click();
    void mnuCadGrupoVendas_Click();
    void mnuCadConsumo_Click();
    void mnuConMovimenta_Click();
    void mnuConGraficoProduto_Click();
    void mnuConProdutosCancelado_Click();
    void mnuCxEntradaMov_Click();
    void mnuCxSaidaMov_Click();
    void mnuCxFecharCaixa_Click();
    void mnuCxTipoMovimento_Click();
    void MnuCompraFornecedor_Click();
    void mnuEstFormacaoProd_Click();
    void mnuMovimEntradaEsto_Click();
    void mnuMovimSaidaEsto_Click();
    void mnuMovimSaidaEstoqueMotivo_Click();
    void mnuEstoqueAtuCheckout_Click();
    void mnuEstoqueIntregraBalanca_Click();
    void mnuFinContasPagar_Click();
    void mnuFinContasReceber_Click();
    void mnuFinPlanoConta_Click();
    void mnuFinGrupoContaPagar_Click();
    void mnuFinTipoContaPagar_Click();
    void mnuVenTermCaixa_Click();
    void mnuVenTerminal_Click();
    void mnuVendasCliente_Click();
    void mnuVenServicos_Click();
    void mnuVenCadAtividade_Click();
    void mnuVenAberturaComanda_Click();
    void mnuVenAberturaHomemMulher_Click();
    void mnuVenAbreComanda2_Click();
    void mnuVenBalcao_Click();
    void mnuVenComandaNaoRecebe_Click();
    void mnuVenComandaCaixa_Click();
    void mnuRelTabPreco_Click();
    void mnuRelImpBarra39_Click();
    void mnuRelContasPagar_Click();
    void mnuRelContasReceber_Click();
    void mnuRelContasPagarDiario_Click();
    void mnuRelContasReceberDiario_Click();
    void mnuRelContasPagarSemana_Click();
    void mnuRelContasReceberSemana_Click();
    void mnuRelCaixaFluxo_Click();
    void mnuRelCaixaResumoVendas_Click();
    void mnuRelCliente_Click();
    void mnuReFornecedor_Click();
    void mnuRelVendasMovDesconto_Click();
    void mnuRelVendasPizzaMeioMeio_Click();
    void mnuRelVendasVendas_Click();
    void mnuRelEstoqueEntrada_Click();
    void mnuRelEstoqueEstoqueMinimo_Click();
    void mnuRelEstoqueAtual_Click();
    void mnuRelEstoqueVencido_Click();
    void mnuAdmIdentificacaoCli_Click();
    void mnuAdmPerfil_Click();
    void mnuAdmUsuario_Click();
    void mnuadmAcesso_Click();
    void mnuAdmParametrosSenha_Click();
    void mnuAdmAlteraSenha_Click();
    void mnuAdmParametrosSistema_Click();
    void mnuAdmBackup_Click();
    void mnuAdmMiniSql_Click();
    void mnuAdmArqImpresso_Click();
    void mnuAdmCheckout_Click();
    void mnuAdmConfCliente_Click();
    void mnuAdmLiberarComanda_Click();
    void mnuAdmAtualizavenda_Click();
    void mnuOpImpressora_Click();
    void mnuOpAcessibilidade_Click();
    void mnuOpSenhaAtivo_Click();
    void cmdAbrirGaveta_Click();
    void mnuSobre_Click();
    void mnuSair_Click();
    void cmdVendas_Click();
    void cmdMontarProdutos_Click();
    void cmdCliente_Click();
    void cmdFechar_Click();
    void cmdSaida_Click();
    void cmdEntradaCaixa_Click();
    void cmdSair_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;

private:
    void criaMenus();
    // The multi-mode entries into selling.
    enum class EntradaVenda { Vendas, Terminal, HomemMulher, AbreComanda2, Balcao };
    void entradaVenda(EntradaVenda entrada);
    QString leModoVenda();

    // The barcode reader: 1 scanner library, 2 serial port, else none.
    qint16 mMarcaLeitor = 0;
    qint16 mPortaLeitor = 0;
    QString mLeitorBaud;
    QString mLeitorParidade;
    QString mLeitorDataBits;
    QString mLeitorStopBits;
    // qel.ini's EsconderBotaoResta ("N" without the line) and NetSend.
    QString mEsconderBotaoResta;
    QString mNetSend;
};
