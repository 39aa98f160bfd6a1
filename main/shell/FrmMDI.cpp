/*
 * Builds the main window's menu tree and tool bar, runs the start-up when the window loads and the
 * shut-down when it closes. Form_Load calls its steps in a fixed order: vENDAS::IniciaSistema
 * comes first because later steps query gConexao and test the global settings. What the steps
 * learn from qel.ini stays in members: mEsconderBotaoResta decides whether the quick-start panel
 * remains, while mMarcaLeitor and mNetSend tell Form_QueryUnload what it has to release. Four tool
 * bar buttons call the handler of their menu item, so a change to that handler changes the button
 * too.
 */
#include "main/shell/FrmMDI.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/Tarvo.h"
#include "common/mdlBackup.h"
#include "main/access/LmAcesso.h"
#include "main/admin/FrmBackup.h"
#include "main/admin/FrmSobre.h"
#include "main/customers/FrmCadCliDono.h"
#include "main/lookup/Consultas.h"
#include "main/shell/Ampulheta.h"
#include "main/shell/FrmLogoQEL.h"
#include "common/QelIni.h"
#include "main/shell/vENDAS.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/devices/Devices.h"
#include "platform/forms/Printer.h"
#include "platform/os/Services.h"
#include "platform/vb/App.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The main window's own title, before the company's name and the program's date.
const QString kTitulo = QStringLiteral("BORVANTE - Sistema de Vendas QEL");

} // namespace

FrmMDI::FrmMDI() = default;

void FrmMDI::createControls()
{
    // The bare title for now; Form_Load appends the company's name and the program file's date
    // once the settings are known.
    setCaption(kTitulo);
    criaMenus();

    pnPrincipal.create();
    auto *botoes = new QHBoxLayout(pnPrincipal);
    botoes->setContentsMargins(4, 4, 4, 4);
    cmdVendas.create(QStringLiteral("Vendas"));
    cmdMontarProdutos.create(QStringLiteral("Montar Produtos"));
    cmdCliente.create(QStringLiteral("Cliente"));
    cmdFechar.create(QStringLiteral("Fechar Caixa"));
    cmdSaida.create(QStringLiteral("Saída Caixa"));
    cmdEntradaCaixa.create(QStringLiteral("Entrada Caixa"));
    cmdSair.create();
    cmdSair->setPicture(QApplication::style()->standardPixmap(QStyle::SP_DialogCloseButton));
    // The order of this list is the order of the buttons from left to right.
    for (forms::CommandButton *botao :
         {cmdVendas.get(), cmdMontarProdutos.get(), cmdCliente.get(), cmdFechar.get(), cmdSaida.get(),
          cmdEntradaCaixa.get(), cmdSair.get()})
        botoes->addWidget(botao);
    // The stretch takes the spare width, which keeps the buttons together at the left edge.
    botoes->addStretch();
    // The panel stands between the menu bar and the windows; hiding it gives
    // its room to the windows.
    auto *centro = new QWidget;
    auto *pilha = new QVBoxLayout(centro);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(0);
    // takeCentralWidget hands the widget over without deleting it. Calling setCentralWidget while
    // it was still in place would make Qt delete it together with the windows inside, so it is
    // taken out first, put under the panel in the new container, and the container is set last.
    QWidget *area = mainWindow()->takeCentralWidget();
    pilha->addWidget(pnPrincipal);
    pilha->addWidget(area);
    mainWindow()->setCentralWidget(centro);

    CDImpPadrao.create();

    cmdVendas->onClick(this, &FrmMDI::cmdVendas_Click);
    cmdMontarProdutos->onClick(this, &FrmMDI::cmdMontarProdutos_Click);
    cmdCliente->onClick(this, &FrmMDI::cmdCliente_Click);
    cmdFechar->onClick(this, &FrmMDI::cmdFechar_Click);
    cmdSaida->onClick(this, &FrmMDI::cmdSaida_Click);
    cmdEntradaCaixa->onClick(this, &FrmMDI::cmdEntradaCaixa_Click);
    cmdSair->onClick(this, &FrmMDI::cmdSair_Click);
}

// The order of the calls matters twice: it is the order on screen, and a parent must have been
// created before its items, since they are added to the parent's submenu. mnuProd, for example, is
// made under mnuCadastro before mnuProdGrupo is hung under mnuProd.
void FrmMDI::criaMenus()
{
    // Menu items are controls of the window in the order of the tree.
    auto menu = [this](forms::Ref<forms::MenuItem> *pai, forms::Ref<forms::MenuItem> &item, const char *legenda,
                       void (FrmMDI::*clique)()) {
        // The captions are plain char literals with accented letters, so they are decoded as UTF-8
        // explicitly.
        item.create(QString::fromUtf8(legenda));
        if (pai)
            (*pai)->submenu()->addAction(item);
        else
            menuBar()->addAction(item);
        // Items that merely hold a submenu, and the separators, pass a null handler and stay
        // unconnected.
        if (clique)
            item->onClick(this, clique);
    };
    // An ampersand in a caption marks the letter that picks the item from the keyboard: C for
    // "&Cadastros", R for "Sai&r".
    menu(nullptr, mnuCadastro, "&Cadastros", nullptr);
    menu(&mnuCadastro, mnuCadCliente, "&Cliente", &FrmMDI::mnuCadCliente_Click);
    menu(&mnuCadastro, mnuCadClassificacao, "Classificação Cliente", &FrmMDI::mnuCadClassificacao_Click);
    menu(&mnuCadastro, mnuCadBanco, "&Banco", &FrmMDI::mnuCadBanco_Click);
    menu(&mnuCadastro, mnuCadAgencia, "Agência Bancária", &FrmMDI::mnuCadAgencia_Click);
    menu(&mnuCadastro, mnuTipoContaCorrente, "Tipo de Conta Corrente", &FrmMDI::mnuTipoContaCorrente_Click);
    menu(&mnuCadastro, mnuContaMovimento, "Conta Corrente de Movimento", &FrmMDI::mnuContaMovimento_Click);
    menu(&mnuCadastro, mnuCadFabricante, "Fabrican&te", &FrmMDI::mnuCadFabricante_Click);
    menu(&mnuCadastro, mnuCadFornecedor, "Fornece&dor", &FrmMDI::mnuCadFornecedor_Click);
    menu(&mnuCadastro, mnuCadLocalizacao, "&Localização", &FrmMDI::mnuCadLocalizacao_Click);
    menu(&mnuCadastro, mnuMesa, "Mesa - Ponto de Venda", &FrmMDI::mnuMesa_Click);
    menu(&mnuCadastro, mnuProd, "&Produto", nullptr);
    menu(&mnuProd, mnuProdGrupo, "Grupo", &FrmMDI::mnuProdGrupo_Click);
    menu(&mnuProd, mnuProdSubGrupo, "Sub Grupo", &FrmMDI::mnuProdSubGrupo_Click);
    menu(&mnuProd, mnuProdDescPromocao, "Descrição de Promoção", &FrmMDI::mnuProdDescPromocao_Click);
    menu(&mnuProd, mnuProdUnidadeMedida, "Unidade de Medida", &FrmMDI::mnuProdUnidadeMedida_Click);
    menu(&mnuCadastro, mnuCadTipoPagto, "&Tipo de Pagamento", &FrmMDI::mnuCadTipoPagto_Click);
    menu(&mnuCadastro, mnuCadTipoPreparo, "Tipo de Preparo", &FrmMDI::mnuCadTipoPreparo_Click);
    menu(&mnuCadastro, mnuCadFuncionario, "&Vendedor", &FrmMDI::mnuCadFuncionario_Click);
    menu(&mnuCadastro, mnuCadGrupoVendas, "Grupo de Vendas", &FrmMDI::mnuCadGrupoVendas_Click);
    menu(&mnuCadastro, mnuCadConsumo, "Consumo por Comanda", &FrmMDI::mnuCadConsumo_Click);
    menu(nullptr, mnuCon, "Consulta", nullptr);
    menu(&mnuCon, mnuConMovimenta, "Movimentação de Vendas", &FrmMDI::mnuConMovimenta_Click);
    menu(&mnuCon, mnuConGraficoProduto, "Grafico 10 Produto Mais Vendido", &FrmMDI::mnuConGraficoProduto_Click);
    // Hidden after being created and not left out, so the reference stays valid for code that
    // names the item, and its handler remains connected. The other items hidden below work the
    // same way.
    mnuConGraficoProduto->setControlVisible(false);
    menu(&mnuCon, mnuConProdutosCancelado, "Produtos Cancelado", &FrmMDI::mnuConProdutosCancelado_Click);
    menu(nullptr, mnuCx, "Caixa", nullptr);
    menu(&mnuCx, mnuCxEntradaMov, "Entrada de Movimento ", &FrmMDI::mnuCxEntradaMov_Click);
    menu(&mnuCx, mnuCxSaidaMov, "Saída de Movimento - Sangria", &FrmMDI::mnuCxSaidaMov_Click);
    menu(&mnuCx, mnuCxFecharCaixa, "Fechamento de Caixa", &FrmMDI::mnuCxFecharCaixa_Click);
    menu(&mnuCx, mnuCxTipoMovimento, "Cadastro Tipo de Movimento", &FrmMDI::mnuCxTipoMovimento_Click);
    menu(nullptr, MnuCompra, "Compras", nullptr);
    menu(&MnuCompra, MnuCompraFornecedor, "Pedido de Compra por Fornecedor", &FrmMDI::MnuCompraFornecedor_Click);
    menu(nullptr, mnuEstoque, "Estoque", nullptr);
    menu(&mnuEstoque, mnuEstFormacaoProd, "Montar Produto para Venda", &FrmMDI::mnuEstFormacaoProd_Click);
    menu(&mnuEstoque, mnuMovim, "Movimentação de Estoque", nullptr);
    menu(&mnuMovim, mnuMovimEntradaEsto, "Notas de Entrada de Produtos", &FrmMDI::mnuMovimEntradaEsto_Click);
    menu(&mnuMovim, mnuMovimSaidaEsto, "Nota de Saída de Produtos", &FrmMDI::mnuMovimSaidaEsto_Click);
    menu(&mnuMovim, mnuMovimSaidaEstoqueMotivo, "Cadastro Motivo de Saída em Estoque", &FrmMDI::mnuMovimSaidaEstoqueMotivo_Click);
    menu(&mnuEstoque, mnuEstoqueAtuCheckout, "Atualizar Checkout", &FrmMDI::mnuEstoqueAtuCheckout_Click);
    menu(&mnuEstoque, mnuEstoqueIntregraBalanca, "Envia os Produtos para a Balança - Gera arquivo", &FrmMDI::mnuEstoqueIntregraBalanca_Click);
    menu(nullptr, mnuFin, "Financeiro", nullptr);
    menu(&mnuFin, mnuFinContasPagar, "Contas a Pagar", &FrmMDI::mnuFinContasPagar_Click);
    menu(&mnuFin, mnuFinContasReceber, "Contas a Receber", &FrmMDI::mnuFinContasReceber_Click);
    menu(&mnuFin, mnuFinPlanoConta, "P&lano de Contas", &FrmMDI::mnuFinPlanoConta_Click);
    menu(&mnuFin, mnuFinGrupoContaPagar, "Grupo de Conta", &FrmMDI::mnuFinGrupoContaPagar_Click);
    menu(&mnuFin, mnuFinTipoContaPagar, "Tipo de Conta", &FrmMDI::mnuFinTipoContaPagar_Click);
    menu(nullptr, mnuVendas, "Ven&das", nullptr);
    menu(&mnuVendas, mnuVenTermCaixa, "Venda por Terminal e Receber Vendas Caixa", &FrmMDI::mnuVenTermCaixa_Click);
    // A caption of a single hyphen is the Visual Basic form of a separator line; it needs no
    // handler.
    menu(&mnuVendas, mnuVenTerminalTraco, "-", nullptr);
    menu(&mnuVendas, mnuVenTerminal, "&Venda por Terminal", &FrmMDI::mnuVenTerminal_Click);
    menu(&mnuVendas, mnuVendasCliente, "Receber Vendas - Caixa", &FrmMDI::mnuVendasCliente_Click);
    menu(&mnuVendas, mnuVenServicosTraco, "-", nullptr);
    menu(&mnuVendas, mnuVenServicos, "Entrada de Serviços", &FrmMDI::mnuVenServicos_Click);
    menu(&mnuVendas, mnuVenAcomptraco, "-", nullptr);
    menu(&mnuVendas, mnuVenCadAtividade, "Cadastro Atividade Para o Acompanhamento de Pedido", &FrmMDI::mnuVenCadAtividade_Click);
    mnuVenCadAtividade->setControlVisible(false);
    menu(&mnuVendas, mnuVenAberturaComanda, "Abertura de Comanda", &FrmMDI::mnuVenAberturaComanda_Click);
    mnuVenAberturaComanda->setControlVisible(false);
    menu(&mnuVendas, mnuVenAberturaHomemMulher, "Abertura de Comanda - Lança Valor automático ( Homem ou Mulher )", &FrmMDI::mnuVenAberturaHomemMulher_Click);
    mnuVenAberturaHomemMulher->setControlVisible(false);
    menu(&mnuVendas, mnuVenAbreComanda2, "Abertura Comanda - Cria Comanda automático", &FrmMDI::mnuVenAbreComanda2_Click);
    menu(&mnuVendas, mnuVenBalcao, "Vendas no Balcão - Não cria comanda nova", &FrmMDI::mnuVenBalcao_Click);
    menu(&mnuVendas, mnuVenComandaNaoRecebe, "Venda Comanda Não Receber", &FrmMDI::mnuVenComandaNaoRecebe_Click);
    menu(&mnuVendas, mnuVenComandaCaixa, "Venda Comanda e Caixa", &FrmMDI::mnuVenComandaCaixa_Click);
    menu(nullptr, mnuRel, "Relatórios", nullptr);
    menu(&mnuRel, mnuRelTabPreco, "Tabela de Preço", &FrmMDI::mnuRelTabPreco_Click);
    menu(&mnuRel, mnuRelImpBarra39, "Etiqueta Código Barra  - Pimaco e Metrologic", &FrmMDI::mnuRelImpBarra39_Click);
    menu(&mnuRel, mnuRelFinanceiro, "Financeiro", nullptr);
    menu(&mnuRelFinanceiro, mnuRelContasPagar, "Contas a Pagar por Período de Data", &FrmMDI::mnuRelContasPagar_Click);
    menu(&mnuRelFinanceiro, mnuRelContasReceber, "Contas a Receber por Período de Dada", &FrmMDI::mnuRelContasReceber_Click);
    menu(&mnuRelFinanceiro, mnuRelContasPagarDiario, "Contas a Pagar Diário", &FrmMDI::mnuRelContasPagarDiario_Click);
    menu(&mnuRelFinanceiro, mnuRelContasReceberDiario, "Contas a Receber Diário", &FrmMDI::mnuRelContasReceberDiario_Click);
    menu(&mnuRelFinanceiro, mnuRelContasPagarSemana, "Contas a Pagar Semanal", &FrmMDI::mnuRelContasPagarSemana_Click);
    menu(&mnuRelFinanceiro, mnuRelContasReceberSemana, "Contas a Receber Semanal", &FrmMDI::mnuRelContasReceberSemana_Click);
    menu(&mnuRel, mnuRelCaixa, "Caixa", nullptr);
    menu(&mnuRelCaixa, mnuRelCaixaFluxo, "Fluxo de Caixa - Diário", &FrmMDI::mnuRelCaixaFluxo_Click);
    menu(&mnuRelCaixa, mnuRelCaixaResumoVendas, "Resumo de Vendas - Fechamento Caixa", &FrmMDI::mnuRelCaixaResumoVendas_Click);
    menu(&mnuRel, mnuRelCliente, "Clientes", &FrmMDI::mnuRelCliente_Click);
    menu(&mnuRel, mnuReFornecedor, "Fornecedor", &FrmMDI::mnuReFornecedor_Click);
    menu(&mnuRel, mnuRelVendas, "Vendas", nullptr);
    menu(&mnuRelVendas, mnuRelVendasMovDesconto, "Movimentação total de Produtos Vendido", &FrmMDI::mnuRelVendasMovDesconto_Click);
    menu(&mnuRelVendas, mnuRelVendasPizzaMeioMeio, "Movimentação Total de produtos Vendido Pizza Meio a Meio", &FrmMDI::mnuRelVendasPizzaMeioMeio_Click);
    menu(&mnuRelVendas, mnuRelVendasVendas, "Vendas Recebida, Pendente, Cancelada", &FrmMDI::mnuRelVendasVendas_Click);
    menu(&mnuRel, mnuRelEstoque, "Estoque", nullptr);
    menu(&mnuRelEstoque, mnuRelEstoqueEntrada, "Notas fiscal de movimentação de entrada de produtos", &FrmMDI::mnuRelEstoqueEntrada_Click);
    menu(&mnuRelEstoque, mnuRelEstoqueEstoqueMinimo, "Produto que atingiu o Estoque Mínimo", &FrmMDI::mnuRelEstoqueEstoqueMinimo_Click);
    menu(&mnuRelEstoque, mnuRelEstoqueAtual, "Produto com estoque atual", &FrmMDI::mnuRelEstoqueAtual_Click);
    menu(&mnuRelEstoque, mnuRelEstoqueVencido, "Produto Vencido ou para vencer", &FrmMDI::mnuRelEstoqueVencido_Click);
    menu(nullptr, mnuAdm, "Administração", nullptr);
    menu(&mnuAdm, mnuAdmIdentificacaoCli, "Indentificação do Cliente", &FrmMDI::mnuAdmIdentificacaoCli_Click);
    menu(&mnuAdm, mnuAdmPerfil, "Perfil do Usuario", &FrmMDI::mnuAdmPerfil_Click);
    menu(&mnuAdm, mnuAdmUsuario, "Cadastro  de Usuários", &FrmMDI::mnuAdmUsuario_Click);
    menu(&mnuAdm, mnuadmAcesso, "Controle de Usuário Para Acessar os Módulos do Sistema - (Menu do Sistema)", &FrmMDI::mnuadmAcesso_Click);
    menu(&mnuAdm, mnuAdmParametrosSenha, "Parametros de Senha de Usuário", &FrmMDI::mnuAdmParametrosSenha_Click);
    menu(&mnuAdm, mnuAdmAlteraSenha, "Alteração de Senha do Usuário", &FrmMDI::mnuAdmAlteraSenha_Click);
    menu(&mnuAdm, mnuAdmParametrosSistema, "Parâmetros do Sistema", &FrmMDI::mnuAdmParametrosSistema_Click);
    menu(&mnuAdm, mnuAdmBackup, "Backup - Segurança dos Dados", &FrmMDI::mnuAdmBackup_Click);
    mnuAdmBackup->setControlVisible(false);
    menu(&mnuAdm, mnuAdmMiniSql, "Suporte Mini Sql", &FrmMDI::mnuAdmMiniSql_Click);
    menu(&mnuAdm, mnuAdmArqImpresso, "Mostra os Pedidos Impressos", &FrmMDI::mnuAdmArqImpresso_Click);
    menu(&mnuAdm, mnuAdmCheckout, "Cadastro Manutenção de Checkout", &FrmMDI::mnuAdmCheckout_Click);
    menu(&mnuAdm, mnuAdmConfCliente, "Configuração por Cliente", &FrmMDI::mnuAdmConfCliente_Click);
    menu(&mnuAdm, mnuAdmLiberarComanda, "Liberar Comanda com Limite ou Zerar Comandas ", &FrmMDI::mnuAdmLiberarComanda_Click);
    menu(&mnuAdm, mnuAdmAtualizavenda, "Atualiza Servidor Buscando as Vendas no Terminal (Após Fechar Caixa)", &FrmMDI::mnuAdmAtualizavenda_Click);
    menu(nullptr, mnuOpcao, "Opção", nullptr);
    menu(&mnuOpcao, mnuOpImpressora, "Impressora Padrão", &FrmMDI::mnuOpImpressora_Click);
    menu(&mnuOpcao, mnuOpAcessibilidade, "Acessibilidade do Usuário", &FrmMDI::mnuOpAcessibilidade_Click);
    menu(&mnuOpcao, mnuOpSenhaAtivo, "Senha do Usuário Ativo", &FrmMDI::mnuOpSenhaAtivo_Click);
    // A menu item like its neighbours, although its name has the prefix used for the tool bar
    // buttons.
    menu(&mnuOpcao, cmdAbrirGaveta, "Abrir Gaveta", &FrmMDI::cmdAbrirGaveta_Click);
    menu(&mnuOpcao, MJanelas, "&Janelas", nullptr);
    // This item and the next stand directly on the menu bar and act on a click, with no submenu
    // under them.
    menu(nullptr, mnuSobre, "So&bre", &FrmMDI::mnuSobre_Click);
    menu(nullptr, mnuSair, "Sai&r", &FrmMDI::mnuSair_Click);
    // Needs MJanelas to exist, so it stays after the tree has been built.
    setWindowList(MJanelas);
}

void FrmMDI::Form_Load()
{
    // Set before the try and reset after the catch, so the pointer returns to normal whether
    // start-up succeeds or fails.
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        // Must stay first: the steps below use the connection and settings such as gImprBematech28
        // and gPortaImpressora, which have to be filled by then.
        vENDAS::IniciaSistema();
        gImprimeViaCozinha = Tarvo::LeFlagCliDono("ImprimeViaCozinha");
        CarregaImpressoraCopa();
        AbreParametrosINI();
        gPedidoDiario = Tarvo::LeFlagCliDono("PedidoDiario");
        // Shown without vbModal, so start-up carries on while this window is open.
        forms::Default<FrmSobre>().Show();
        if (gImprBematech28 == "S") {
            // The model is chosen before the port is opened. A name other than these two sets no
            // model and goes straight on to the port.
            if (gModeloImpBema == "MP-2500TH")
                platform::devices::mp2032().ConfiguraModeloImpressora(1);
            else if (gModeloImpBema == "MP-4200TH")
                platform::devices::mp2032().ConfiguraModeloImpressora(7);
            // A result of 0 counts as failure. The operator gets a message and start-up goes on
            // without the printer.
            if (platform::devices::mp2032().IniciaPorta(gPortaImpressora) == 0)
                forms::MsgBox("Erro de Comunicação com a Impressora, Porta :" + gPortaImpressora, forms::vbInformation);
        }
        vENDAS::ConfiguraConsultas();
        VerificaDono();
        // Has to run before the test of mEsconderBotaoResta further down, which it fills.
        LeIniComplementar();
        AjustaBotoes();
        auto &painel = forms::Default<FrmLogoQEL>();
        // Keeps the panel out of sight until the sales mode has been read; after that it is either
        // unloaded or shown.
        painel.Hide();
        // The date part may come back empty, in which case the caption simply ends with the
        // company's name.
        setCaption(Caption() + " - " + gNomeEstabelecimento + BuscaDataExecutavel());
        if (Tarvo::LeFlagCliDono("TelaCompacta") == "S")
            pnPrincipal->setControlVisible(false);
        // A locked sales mode sends the operator straight to the sales screen.
        data::Recordset rs(gConexao, "Select CravarModoVenda From Clidono2 ");
        // The end of the recordset is tested before the field is read. No row counts as no locked
        // mode, just like an empty field, and the panel is shown.
        const QString modo = rs.EOF_() ? QString() : rs("CravarModoVenda").text();
        rs.Close();
        if (!modo.isEmpty())
            painel.Unload();
        else
            painel.Show();
        // Placed after the mode test so that the qel.ini setting has the last word: with "S" the
        // panel goes even if it was shown a moment ago.
        if (mEsconderBotaoResta == "S")
            painel.Unload();
        ConfiguraPortaImpressora();
    } catch (const std::exception &e) {
        // The first step that throws skips the ones after it, and the window stays open with what
        // was done so far. If the CravarModoVenda query fails, for example, the panel remains
        // hidden and the printer port is not configured.
        LmError::MostraErro(e);
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

void FrmMDI::VerificaDono()
{
    try {
        data::Recordset rs(gConexao, "Select Cliente from  CliDono ");
        if (rs.EOF_()) {
            // Closed before the form opens, here and in the other branch, so no recordset stays
            // open on CliDono while its row is being edited.
            rs.Close();
            auto &dono = forms::Default<FrmCadCliDono>();
            dono.setTipo("N");
            // Shown without vbModal, so the update below runs at once, with the form still open.
            // The other branch is modal and holds start-up until the form is closed.
            dono.Show();
            // Every register's row: the statement has no Where.
            const QString hoje = vb::formatDate(platform::os::clock().now(), "mm/dd/yyyy");
            // The date goes into the statement as text with the month first, whatever the screen
            // format: the fifth of March is sent as 03/05 and the year.
            gConexao.Execute(" Update Geral Set DataAtual ='" + hoje + "' , DataAbertura ='" + hoje + "'");
        } else if (rs("Cliente").text().isEmpty()) {
            rs.Close();
            auto &dono = forms::Default<FrmCadCliDono>();
            dono.setTipo("E");
            dono.Show(forms::vbModal);
        }
    } catch (const std::exception &e) {
        // The error is shown here and not passed on, so Form_Load continues with its next step.
        LmError::MostraErro(e, "Pesquisar o Dono do Sistema!", "FrmMDI");
    }
}

void FrmMDI::LeIniComplementar()
{
    // Read outside the try: an exception from reading the lines reaches Form_Load, while one from
    // the steps below is dropped here.
    const QStringList linhas = qelini::lines();
    try {
        QString caminhoNetSend;
        // Set before the scan so that a file without the line leaves "N". The loop does not stop
        // at a match, so of two equal keys the later line wins.
        mEsconderBotaoResta = "N";
        for (const QString &linha : linhas) {
            // Keys match by exact prefix, including case and padding. "CaminhoNetSend" has 14
            // letters and 2 spaces, the colon is character 17, and the value is read from 18. A
            // line spaced differently is ignored.
            if (linha.left(18) == "EsconderBotaoResta")
                mEsconderBotaoResta = QelIni::valor(linha, 20, 40);
            else if (linha.left(18) == "NetSend         :S")
                mNetSend = "S";
            else if (linha.left(17) == "CaminhoNetSend  :")
                caminhoNetSend = QelIni::valor(linha, 18, 100);
        }
        // Runs after the loop because the path may stand before or after the NetSend line. It ties
        // LPT1 to the network path; Form_QueryUnload removes the tie on the same flag.
        if (mNetSend == "S") {
            QString comando = "net use lpt1 " + caminhoNetSend;
            mdlBackup::ExecutaEspera(comando);
        }
    } catch (const std::exception &) {
        // The network printer then stays unmapped.
    }
}

void FrmMDI::AjustaBotoes()
{
    // Each pair is a menu item and the button that does the same job. cmdSair has no pair, so this
    // step leaves it visible for any profile.
    LmAcesso::EscondeBotoesNegados({{mnuCadCliente, cmdCliente},
                                    {mnuEstFormacaoProd, cmdMontarProdutos},
                                    {mnuVenTermCaixa, cmdVendas},
                                    {mnuCxSaidaMov, cmdSaida},
                                    {mnuCxFecharCaixa, cmdFechar},
                                    {mnuCxEntradaMov, cmdEntradaCaixa}});
}

void FrmMDI::CarregaImpressoraCopa()
{
    // Fills an empty name and leaves a configured one alone, so it must run after the settings
    // have been read.
    if (gImpressoraCopa.isEmpty())
        gImpressoraCopa = forms::Printer().DeviceName();
}

QString FrmMDI::BuscaDataExecutavel()
{
    try {
        // The program file; a run from the sources has only the project file.
        const QString nome = vb::App::resolve(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        // Tries three names in turn, moving on when the one before does not exist. A program file
        // "qel.exe" has the base name "qel", so the order is "qel.exe", "qel", "qel.vbp". With
        // none of them present the result is empty.
        QFileInfo arquivo(nome + ".exe");
        if (!arquivo.exists())
            arquivo.setFile(nome);
        if (!arquivo.exists())
            arquivo.setFile(nome + ".vbp");
        if (!arquivo.exists())
            return QString();
        return " - Executável : " + vb::Format(vb::Variant(arquivo.lastModified()), "General Date");
    } catch (const std::exception &) {
        // The date is mere decoration in the caption, so a failure here gives an empty text and
        // does not stop start-up.
        return QString();
    }
}

// The Cancel argument is left unnamed and untouched, so closing cannot be called off here: the
// answer to the question decides about the backup, not about leaving. Devices are released first,
// and both ways out finish in vb::End.
void FrmMDI::Form_QueryUnload(int &, int)
{
    if (gImprBematech28 == "S")
        platform::devices::mp2032().FechaPorta();
    // Values 1 and 2 are the two kinds of reader that have a port to close; with 0 there is none.
    if (mMarcaLeitor == 1 || mMarcaLeitor == 2)
        FechaPortaLeitor();
    // Undoes the LPT1 mapping made by LeIniComplementar, on the same flag, so the port is not left
    // redirected after the program ends.
    if (mNetSend == "S") {
        QString comando = "net use lpt1 /delete ";
        mdlBackup::ExecutaEspera(comando);
    }
    QString pastaBackup;
    const QStringList linhas = qelini::lines();
    // Starts at 1 because the first line of qel.ini holds the database location and not a key. If
    // the key occurs twice, the later line counts.
    for (int i = 1; i < linhas.size(); ++i)
        if (linhas.at(i).left(13) == "CaminhoBackup")
            pastaBackup = QelIni::valor(linhas.at(i), 15, 50);
    // The folder is tested first, so without a CaminhoBackup value the question is not asked and
    // the program goes on to close.
    if (!pastaBackup.isEmpty() &&
        forms::MsgBox("Executar cópia de Segurança na Pasta c:\\DORUzodoz antes de sair? ",
                      forms::vbYesNo + forms::vbInformation, "RAZAZI") == forms::vbYes) {
        auto &backup = forms::Default<FrmBackup>();
        // Set before Show, because the modal call returns only after the form has been closed.
        backup.Saida = "S";
        backup.Show(forms::vbModal);
        vb::End();
    }
    // Closed this late so that the connection is still open while the backup form runs.
    gConexao.Close();
    vb::End();
}

// ---- tool bar -------------------------------------------------------------------

void FrmMDI::cmdMontarProdutos_Click()
{
    Ampulheta ampulheta;
    // Opens the lookup itself and does not pass through montaProdutos, the route of the
    // quick-start panel, which also deals with the scanner library.
    MostraConsulta(gConsProdutoDetalhe);
}

void FrmMDI::cmdCliente_Click() { mnuCadCliente_Click(); }

void FrmMDI::cmdFechar_Click() { mnuCxFecharCaixa_Click(); }

void FrmMDI::cmdSaida_Click() { mnuCxSaidaMov_Click(); }

void FrmMDI::cmdEntradaCaixa_Click() { mnuCxEntradaMov_Click(); }

// Unloads the window and does not end the program directly, so that Form_QueryUnload gets to
// release the devices and offer the backup.
void FrmMDI::cmdSair_Click() { Unload(); }
