// A screen that a menu opens goes with that menu's right wherever it is
// shown: the menu itself (a stale or hidden one), the lists whose "Novo"
// (button and F4) open it, its name in the registry of forms, and its own
// Show. The table below lists such screens, its menus and the text a denied
// profile reads; a profile denied them opens it by no route. Every form of
// the program, read from its sources, is in the map of screens to menus or
// in the list of screens open to every profile.
#include "InicioTeste.h"

#include "main/access/FrmAcessibilidade.h"
#include "main/access/FrmAdmCadUsuarios.h"
#include "main/access/FrmAdmParametros.h"
#include "main/access/FrmPerfilUsu.h"
#include "main/access/FrmSenhaUsuario.h"
#include "main/access/FrmUsuario.h"
#include "main/access/LmAcesso.h"
#include "main/access/MenuPrincipal.h"
#include "main/admin/FrmBackup.h"
#include "main/admin/FrmParametros.h"
#include "main/admin/FrmParametros2.h"
#include "main/admin/FrmSQL.h"
#include "main/admin/FrmSobre.h"
#include "main/cash/FrmCadMovCaixa.h"
#include "main/cash/FrmParametroCaixa.h"
#include "main/cash/FrmReciboImpresso.h"
#include "main/cash/FrmRelCaixaFechamento.h"
#include "main/cash/FrmRelFechamentoDia.h"
#include "main/cash/frmcaixaFechamento.h"
#include "main/checkout/FrmCadCheckout.h"
#include "main/checkout/FrmCheckoutAtualiza.h"
#include "main/comanda/FrmConsumo.h"
#include "main/comanda/FrmLiberaValorcomanda.h"
#include "main/comanda/FrmNumeroComanda.h"
#include "main/comanda/FrmTipoPreparo.h"
#include "main/comanda/FrmVendaConsulta.h"
#include "main/comanda/FrmcadMesa.h"
#include "main/customers/FrmCadCliDono.h"
#include "main/customers/FrmCadCliente.h"
#include "main/customers/FrmCadDependente.h"
#include "main/customers/FrmCadFornecedor.h"
#include "main/customers/FrmRelCliente.h"
#include "main/finance/FrmCadContasMov.h"
#include "main/finance/FrmContasPagRec.h"
#include "main/finance/FrmconContasPagRec.h"
#include "main/fiscal/FrmEnviaProdutoBalanca.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FormCadastro.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/products/FrmCadProdRes.h"
#include "main/products/FrmCadProdutoVenda.h"
#include "main/products/FrmPromoDesc.h"
#include "main/registries/FrmCadAgencia.h"
#include "main/registries/FrmCadAtividade.h"
#include "main/registries/FrmCadBanco.h"
#include "main/registries/FrmCadFabricante.h"
#include "main/registries/FrmCadVendedor.h"
#include "main/registries/FrmClienteClass.h"
#include "main/registries/FrmConfCliente.h"
#include "main/registries/FrmContaGrupo.h"
#include "main/registries/FrmGrupoProduto.h"
#include "main/registries/FrmGrupoVendas.h"
#include "main/registries/FrmLocal.h"
#include "main/registries/FrmMotivoSaida.h"
#include "main/registries/FrmPlanoConta.h"
#include "main/registries/FrmProduto.h"
#include "main/registries/FrmSubGrupoProduto.h"
#include "main/registries/FrmTipoConta.h"
#include "main/registries/FrmTipoContaCorrente.h"
#include "main/registries/FrmTipoMovimento.h"
#include "main/registries/FrmTipoPagamento.h"
#include "main/registries/FrmUnidade.h"
#include "main/reports/FrmConConsultaMovimento.h"
#include "main/reports/FrmConProdutoCancelado.h"
#include "main/reports/FrmGrapProduto.h"
#include "main/reports/FrmImpBarra.h"
#include "main/reports/FrmRelMovProdutoCons.h"
#include "main/reports/FrmTabelaPreco2.h"
#include "main/shell/FrmMDI.h"
#include "main/shell/Telas.h"
#include "main/stock/FrmCompraForn.h"
#include "main/stock/FrmConCompraForn.h"
#include "main/stock/FrmConMovimentacaoEstoqueEntra.h"
#include "main/stock/FrmMovimentaEstoque.h"
#include "main/stock/FrmMovimentaEstoqueEntra.h"
#include "main/terminal/FrmVendaTerminal.h"
#include "platform/build/BuildPaths.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/testing/FormClasses.h"

#include <functional>

using namespace platform;
using namespace shell_teste;

namespace {

// A screen, made ready in the mode its menu gives it.
using Abre = std::function<forms::Form &()>;
template <class F>
Abre tela()
{
    return []() -> forms::Form & { return forms::Default<F>(); };
}

struct TelaDeMenu {
    const char *nome;              // as the registry of forms and the messages know it
    Abre abre;
    QStringList menus;             // the main window's menus that show it, or a list of it
    const char *caminho;           // the first of them, as the refusal names it
    bool soEmbutidos = false;      // its only menu is hidden in the window's design
};

QString recusa(const char *caminho)
{
    return QStringLiteral("Acesso Negado: o perfil deste usuário não tem acesso ao Menu ") + QString::fromUtf8(caminho) +
           ".";
}

const std::vector<TelaDeMenu> &telas()
{
    // clang-format off
    static const std::vector<TelaDeMenu> lista = {
        {"FrmCadCliente", tela<FrmCadCliente>(), {"mnuCadCliente"}, "Cadastros / Cliente"},
        {"FrmClienteClass", tela<FrmClienteClass>(), {"mnuCadClassificacao"}, "Cadastros / Classificação Cliente"},
        {"FrmCadBanco", tela<FrmCadBanco>(), {"mnuCadBanco"}, "Cadastros / Banco"},
        {"FrmCadAgencia", tela<FrmCadAgencia>(), {"mnuCadAgencia"}, "Cadastros / Agência Bancária"},
        {"FrmTipoContaCorrente", tela<FrmTipoContaCorrente>(), {"mnuTipoContaCorrente"}, "Cadastros / Tipo de Conta Corrente"},
        {"FrmCadContasMov", tela<FrmCadContasMov>(), {"mnuContaMovimento"}, "Cadastros / Conta Corrente de Movimento"},
        {"FrmCadFabricante", tela<FrmCadFabricante>(), {"mnuCadFabricante"}, "Cadastros / Fabricante"},
        {"FrmCadFornecedor", tela<FrmCadFornecedor>(), {"mnuCadFornecedor"}, "Cadastros / Fornecedor"},
        {"FrmLocal", tela<FrmLocal>(), {"mnuCadLocalizacao"}, "Cadastros / Localização"},
        {"FrmcadMesa", tela<FrmcadMesa>(), {"mnuMesa"}, "Cadastros / Mesa - Ponto de Venda"},
        {"FrmGrupoProduto", tela<FrmGrupoProduto>(), {"mnuProdGrupo"}, "Cadastros / Produto / Grupo"},
        {"FrmSubGrupoProduto", tela<FrmSubGrupoProduto>(), {"mnuProdSubGrupo"}, "Cadastros / Produto / Sub Grupo"},
        {"FrmPromoDesc", tela<FrmPromoDesc>(), {"mnuProdDescPromocao"}, "Cadastros / Produto / Descrição de Promoção"},
        {"FrmUnidade", tela<FrmUnidade>(), {"mnuProdUnidadeMedida"}, "Cadastros / Produto / Unidade de Medida"},
        {"FrmTipoPagamento", tela<FrmTipoPagamento>(), {"mnuCadTipoPagto"}, "Cadastros / Tipo de Pagamento"},
        {"FrmTipoPreparo", tela<FrmTipoPreparo>(), {"mnuCadTipoPreparo"}, "Cadastros / Tipo de Preparo"},
        {"FrmCadVendedor", tela<FrmCadVendedor>(), {"mnuCadFuncionario"}, "Cadastros / Vendedor"},
        {"FrmGrupoVendas", tela<FrmGrupoVendas>(), {"mnuCadGrupoVendas"}, "Cadastros / Grupo de Vendas"},
        {"FrmConsumo", tela<FrmConsumo>(), {"mnuCadConsumo"}, "Cadastros / Consumo por Comanda"},
        {"FrmConConsultaMovimento", tela<FrmConConsultaMovimento>(), {"mnuConMovimenta", "mnuRelVendasVendas"}, "Consulta / Movimentação de Vendas"},
        {"FrmConProdutoCancelado", tela<FrmConProdutoCancelado>(), {"mnuConProdutosCancelado"}, "Consulta / Produtos Cancelado"},
        {"FrmCadMovCaixa", []() -> forms::Form & {
             auto &f = forms::Default<FrmCadMovCaixa>(); f.TipoMovimento = "E"; return f; },
         {"mnuCxEntradaMov"}, "Caixa / Entrada de Movimento"},
        {"FrmCadMovCaixa", []() -> forms::Form & {
             auto &f = forms::Default<FrmCadMovCaixa>(); f.TipoMovimento = "S"; return f; },
         {"mnuCxSaidaMov"}, "Caixa / Saída de Movimento - Sangria"},
        {"frmcaixaFechamento", tela<frmcaixaFechamento>(), {"mnuCxFecharCaixa"}, "Caixa / Fechamento de Caixa"},
        {"FrmTipoMovimento", tela<FrmTipoMovimento>(), {"mnuCxTipoMovimento"}, "Caixa / Cadastro Tipo de Movimento"},
        {"FrmConCompraForn", tela<FrmConCompraForn>(), {"MnuCompraFornecedor"}, "Compras / Pedido de Compra por Fornecedor"},
        {"FrmCompraForn", tela<FrmCompraForn>(), {}, "Compras / Pedido de Compra por Fornecedor"},
        {"FrmCadProdutoVenda", tela<FrmCadProdutoVenda>(), {"mnuEstFormacaoProd"}, "Estoque / Montar Produto para Venda"},
        {"FrmConMovimentacaoEstoqueEntra", tela<FrmConMovimentacaoEstoqueEntra>(), {"mnuMovimEntradaEsto"}, "Estoque / Movimentação de Estoque / Notas de Entrada de Produtos"},
        {"FrmMovimentaEstoqueEntra", tela<FrmMovimentaEstoqueEntra>(), {}, "Estoque / Movimentação de Estoque / Notas de Entrada de Produtos"},
        {"FrmMovimentaEstoque", tela<FrmMovimentaEstoque>(), {"mnuMovimSaidaEsto"}, "Estoque / Movimentação de Estoque / Nota de Saída de Produtos"},
        {"FrmMotivoSaida", tela<FrmMotivoSaida>(), {"mnuMovimSaidaEstoqueMotivo"}, "Estoque / Movimentação de Estoque / Cadastro Motivo de Saída em Estoque"},
        {"FrmCheckoutAtualiza", tela<FrmCheckoutAtualiza>(), {"mnuEstoqueAtuCheckout", "mnuAdmAtualizavenda"}, "Estoque / Atualizar Checkout"},
        {"FrmEnviaProdutoBalanca", tela<FrmEnviaProdutoBalanca>(), {"mnuEstoqueIntregraBalanca"}, "Estoque / Envia os Produtos para a Balança - Gera arquivo"},
        {"FrmconContasPagRec", []() -> forms::Form & {
             auto &f = forms::Default<FrmconContasPagRec>(); f.Tipoconta = "P"; return f; },
         {"mnuFinContasPagar", "mnuRelContasPagar", "mnuRelContasPagarDiario", "mnuRelContasPagarSemana"}, "Financeiro / Contas a Pagar"},
        {"FrmconContasPagRec", []() -> forms::Form & {
             auto &f = forms::Default<FrmconContasPagRec>(); f.Tipoconta = "R"; return f; },
         {"mnuFinContasReceber", "mnuRelContasReceber", "mnuRelContasReceberDiario", "mnuRelContasReceberSemana"}, "Financeiro / Contas a Receber"},
        {"FrmContasPagRec", []() -> forms::Form & {
             auto &f = forms::Default<FrmContasPagRec>(); f.PagarReceber = "P"; return f; },
         {}, "Financeiro / Contas a Pagar"},
        {"FrmContasPagRec", []() -> forms::Form & {
             auto &f = forms::Default<FrmContasPagRec>(); f.PagarReceber = "R"; return f; },
         {}, "Financeiro / Contas a Receber"},
        {"FrmPlanoConta", tela<FrmPlanoConta>(), {"mnuFinPlanoConta"}, "Financeiro / Plano de Contas"},
        {"FrmContaGrupo", tela<FrmContaGrupo>(), {"mnuFinGrupoContaPagar"}, "Financeiro / Grupo de Conta"},
        {"FrmTipoConta", tela<FrmTipoConta>(), {"mnuFinTipoContaPagar"}, "Financeiro / Tipo de Conta"},
        {"FrmVendaTerminal", tela<FrmVendaTerminal>(),
         {"mnuVenTermCaixa", "mnuVenTerminal", "mnuVendasCliente", "mnuVenServicos", "mnuVenAbreComanda2",
          "mnuVenBalcao", "mnuVenComandaNaoRecebe", "mnuVenComandaCaixa"},
         "Vendas / Venda por Terminal e Receber Vendas Caixa"},
        {"FrmVendaConsulta", tela<FrmVendaConsulta>(), {}, "Vendas / Venda por Terminal e Receber Vendas Caixa"},
        {"FrmTabelaPreco2", tela<FrmTabelaPreco2>(), {"mnuRelTabPreco"}, "Relatórios / Tabela de Preço"},
        {"FrmImpBarra", tela<FrmImpBarra>(), {"mnuRelImpBarra39"}, "Relatórios / Etiqueta Código Barra  - Pimaco e Metrologic"},
        {"FrmRelCaixaFechamento", tela<FrmRelCaixaFechamento>(), {"mnuRelCaixaFluxo"}, "Relatórios / Caixa / Fluxo de Caixa - Diário"},
        {"FrmRelFechamentoDia", tela<FrmRelFechamentoDia>(), {"mnuRelCaixaResumoVendas"}, "Relatórios / Caixa / Resumo de Vendas - Fechamento Caixa"},
        {"FrmRelCliente", tela<FrmRelCliente>(), {"mnuRelCliente", "mnuReFornecedor"}, "Relatórios / Clientes"},
        {"FrmRelMovProdutoCons", tela<FrmRelMovProdutoCons>(),
         {"mnuRelVendasMovDesconto", "mnuRelVendasPizzaMeioMeio", "mnuRelEstoqueEntrada", "mnuRelEstoqueEstoqueMinimo",
          "mnuRelEstoqueAtual", "mnuRelEstoqueVencido"},
         "Relatórios / Vendas / Movimentação total de Produtos Vendido"},
        {"FrmCadCliDono", tela<FrmCadCliDono>(), {"mnuAdmIdentificacaoCli"}, "Administração / Indentificação do Cliente"},
        {"FrmPerfilUsu", tela<FrmPerfilUsu>(), {"mnuAdmPerfil"}, "Administração / Perfil do Usuario"},
        {"FrmAdmCadUsuarios", tela<FrmAdmCadUsuarios>(), {"mnuAdmUsuario"}, "Administração / Cadastro  de Usuários"},
        {"FrmAdmParametros", tela<FrmAdmParametros>(), {"mnuAdmParametrosSenha"}, "Administração / Parametros de Senha de Usuário"},
        {"FrmParametros", tela<FrmParametros>(), {"mnuAdmParametrosSistema"}, "Administração / Parâmetros do Sistema"},
        {"FrmSQL", tela<FrmSQL>(), {"mnuAdmMiniSql"}, "Administração / Suporte Mini Sql"},
        {"FrmReciboImpresso", tela<FrmReciboImpresso>(), {"mnuAdmArqImpresso"}, "Administração / Mostra os Pedidos Impressos"},
        {"FrmCadCheckout", tela<FrmCadCheckout>(), {"mnuAdmCheckout"}, "Administração / Cadastro Manutenção de Checkout"},
        {"FrmConfCliente", tela<FrmConfCliente>(), {"mnuAdmConfCliente"}, "Administração / Configuração por Cliente"},
        {"FrmLiberaValorcomanda", tela<FrmLiberaValorcomanda>(), {"mnuAdmLiberarComanda"}, "Administração / Liberar Comanda com Limite ou Zerar Comandas"},
        // Registries and dialogs that other screens, searches and reports open.
        {"FrmProduto", tela<FrmProduto>(), {}, "Estoque / Montar Produto para Venda"},
        {"FrmCadProdRes", tela<FrmCadProdRes>(), {}, "Estoque / Montar Produto para Venda"},
        {"FrmCadDependente", tela<FrmCadDependente>(), {}, "Cadastros / Cliente"},
        {"FrmParametroCaixa", tela<FrmParametroCaixa>(), {}, "Administração / Parâmetros do Sistema"},
        {"FrmParametros2", tela<FrmParametros2>(), {}, "Administração / Parâmetros do Sistema"},
        {"FrmNumeroComanda", []() -> forms::Form & {
             auto &f = forms::Default<FrmNumeroComanda>(); f.TipoVenda = "N"; return f; },
         {"mnuVenAberturaComanda"}, "Vendas / Venda por Terminal e Receber Vendas Caixa"},
        {"FrmBackup", []() -> forms::Form & {
             auto &f = forms::Default<FrmBackup>(); f.Saida.clear(); return f; },
         {"mnuAdmBackup"}, "Administração / Backup - Segurança dos Dados", true},
        {"FrmGrapProduto", tela<FrmGrapProduto>(), {"mnuConGraficoProduto"}, "Consulta / Grafico 10 Produto Mais Vendido", true},
        {"FrmCadAtividade", tela<FrmCadAtividade>(), {"mnuVenCadAtividade"}, "Vendas / Cadastro Atividade Para o Acompanhamento de Pedido", true},
    };
    // clang-format on
    return lista;
}

// The menus that hold others: seen, so that each refusal names its own item.
const QStringList kMenusDeMenus = {"0100", "0112", "0200", "0300", "0350", "0500", "0502", "0600",
                                   "0700", "0800", "0802", "0827", "0830", "0840", "1000"};

class TelasDosMenus : public Inicio {
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        escreveIni();
        for (const char *sql : {
                 "Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')",
                 "Update CliDono Set CaixaDiario = 'N'",
                 "Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, current_date, "
                 "current_timestamp)",
             })
            executa(sql);
    }
    FrmMDI &entraSem(const QStringList &negados)
    {
        executa("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (40, 'P40')");
        perfilCom(40, negados);
        criaUsuario("USU40", "flor", 40);
        entraComo("USU40", "flor");
        return inicia();
    }
    // The boxes a route showed: every one is OK'd.
    QStringList rota(const std::function<void()> &passos)
    {
        const auto antes = boxes.texts().size();
        boxes.acknowledgeOkBoxes();
        passos();
        forms::processPosted();
        boxes.acknowledgeOkBoxes(false);
        return boxes.texts().mid(int(antes));
    }
};

// The catalogue's lists whose "Novo" and "Edita" open the form.
std::vector<FrmConsulta1 *> listasDe(forms::Form &form)
{
    std::vector<FrmConsulta1 *> listas;
    for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas())
        if (FrmConsulta1 *lista = *i.global)
            if (FormCadastro *cadastro = lista->FrmCadastro(); cadastro && cadastro->Janela() == &form)
                listas.push_back(lista);
    return listas;
}

} // namespace

TEST_F(TelasDosMenus, EveryScreenOfAMenuOpensByNoRouteForAProfileDeniedItsMenus)
{
    QStringList negados;
    for (const LmAcesso::MenuAcesso &m : LmAcesso::MenusComAcesso())
        if (!kMenusDeMenus.contains(m.id))
            negados << m.id;
    entraSem(negados);
    ASSERT_TRUE(gLoginEfetuado) << boxes.texts().join('\n').toStdString();
    // The shop works by comanda: every sales entry reaches its screen (the
    // comanda entries refuse themselves otherwise, before any screen).
    executa("Update CliDono2 Set CravarModoVenda = 'C'");
    int rotas = 0;
    for (const TelaDeMenu &t : telas()) {
        const QString esperado = recusa(t.caminho);
        auto confere = [&](const QString &como) {
            SCOPED_TRACE((QString(t.nome) + " by " + como).toStdString());
            ++rotas;
            forms::Form &form = t.abre();
            EXPECT_FALSE(visivel(form));
            EXPECT_FALSE(form.isLoaded());
            return &form;
        };
        auto deuRecusa = [&](const QStringList &caixas, const QString &como) {
            EXPECT_TRUE(caixas.contains(esperado))
                << t.nome << " by " << como.toStdString() << ": " << caixas.join('\n').toStdString();
            for (const QString &c : caixas)
                EXPECT_TRUE(c.startsWith("Acesso Negado:")) << t.nome << ": " << c.toStdString();
        };
        // Its own Show, and the registry of forms by its name.
        deuRecusa(rota([&] { t.abre().Show(); }), "Show");
        confere("Show");
        if (forms::formByName(t.nome)) {
            deuRecusa(rota([&] {
                          t.abre();
                          forms::formByName(t.nome)->Show();
                      }),
                      "name");
            confere("name");
        }
        // Each of its menus, hidden for the profile yet triggered; a list it
        // shows offers "Novo" by its button and by F4.
        for (const QString &menu : t.menus) {
            forms::MenuItem *item = MenuPrincipal::menu(menu);
            ASSERT_TRUE(item) << menu.toStdString();
            EXPECT_FALSE(item->Visible()) << menu.toStdString();
            QStringList caixas = rota([&] {
                t.abre();
                item->trigger();
            });
            forms::Form *form = confere(menu);
            for (FrmConsulta1 *lista : listasDe(*form))
                if (visivel(*lista)) {
                    caixas << rota([&] {
                        t.abre();
                        lista->Toolbar1->Buttons(1)->trigger();
                    });
                    confere(menu + " Novo");
                    lista->Unload();
                }
            deuRecusa(caixas, menu);
        }
        // Every list of the catalogue that opens it, shown as a search shows it.
        for (FrmConsulta1 *lista : listasDe(t.abre())) {
            // A list made for searches alone may fail as a browse list: its
            // "Novo" is there all the same.
            rota([&] { MostraConsulta(lista); });
            deuRecusa(rota([&] {
                          t.abre();
                          lista->Toolbar1->Buttons(1)->trigger();
                      }),
                      lista->Caption() + " Novo");
            confere(lista->Caption() + " Novo");
            if (!visivel(*lista))
                continue;
            deuRecusa(rota([&] {
                          t.abre();
                          forms::activate(lista);
                          lista->TbSql->SetFocus();
                          forms::press(Qt::Key_F4);
                      }),
                      lista->Caption() + " F4");
            confere(lista->Caption() + " F4");
            lista->Unload();
        }
    }
    // The table and the routes came through.
    EXPECT_GT(rotas, int(telas().size()) * 2);
    // What such a profile still opens: the backup offered on leaving, the
    // about box, the supervisor's box, its own rights and password.
    auto &backup = forms::Default<FrmBackup>();
    backup.Saida = "S";
    auto &acessos = forms::Default<FrmAcessibilidade>();
    acessos.setEstiloAcesso("C");
    const auto antes = boxes.texts().size();
    for (forms::Form *aberta : std::initializer_list<forms::Form *>{
             &backup, &forms::Default<FrmSobre>(), &forms::Default<FrmUsuario>(), &acessos,
             &forms::Default<FrmSenhaUsuario>()})
        EXPECT_TRUE(LmAcesso::PodeAbrirTela(*aberta)) << aberta->screenName().toStdString();
    EXPECT_EQ(boxes.texts().size(), antes) << boxes.texts().mid(int(antes)).join('\n').toStdString();
    // The rights editor's editing is the administrator's menu's.
    acessos.setEstiloAcesso("E");
    boxes.answer(forms::vbOK, recusa("Administração / Controle de Usuário Para Acessar os Módulos do Sistema - (Menu do Sistema)"));
    EXPECT_FALSE(LmAcesso::PodeAbrirTela(acessos));
}

// A profile that sees a screen's menu, any one of them, opens it unasked; a
// screen whose only menu the window's design hides opens for no profile.
TEST_F(TelasDosMenus, AProfileThatSeesOneOfItsMenusOpensIt)
{
    // The first menu of the screens of several menus denied: they open by the others.
    entraSem({"0201", "0510", "0702", "0825", "0835"});
    ASSERT_TRUE(gLoginEfetuado) << boxes.texts().join('\n').toStdString();
    for (const TelaDeMenu &t : telas()) {
        SCOPED_TRACE(t.nome);
        const auto antes = boxes.texts().size();
        if (t.soEmbutidos)
            boxes.answer(forms::vbOK, recusa(t.caminho));
        EXPECT_EQ(LmAcesso::PodeAbrirTela(t.abre()), !t.soEmbutidos);
        EXPECT_EQ(boxes.texts().size(), antes + (t.soEmbutidos ? 1 : 0))
            << boxes.texts().mid(int(antes)).join('\n').toStdString();
    }
}

namespace {

// The class a name of the rights stands for ("FrmCadMovCaixa:E": FrmCadMovCaixa).
QString classeDe(const char *tela)
{
    const QString nome = QString::fromLatin1(tela);
    return nome.left(nome.indexOf(QLatin1Char(':')) < 0 ? nome.size() : nome.indexOf(QLatin1Char(':')));
}

} // namespace

// Every form the program can show, read from the sources (each class that
// derives from the forms base in main/ and common/, but the abstract ones,
// whose derived classes are read in their place), takes the right of menus
// of the map or is open to every profile with a reason; what the two lists
// name is a form of the sources, each menu of the map a menu of the main
// window, and each name of the registry of forms the form of that class.
TEST_F(TelasDosMenus, EveryFormOfTheSourcesTakesAMenusRightOrIsOpenForAReason)
{
    const auto formularios =
        forms::testing::formClasses(platform::build::sourceDir(), {"platform/forms", "common", "main"});
    std::map<QString, QString> doPrograma;   // class, file
    for (const auto &[nome, c] : formularios)
        if (!c.file.startsWith("platform/") && !c.abstract)
            doPrograma.emplace(nome, c.file);
    // The sources were read: the screens this file drives are among them.
    for (const TelaDeMenu &t : telas())
        EXPECT_TRUE(doPrograma.count(t.nome)) << t.nome;

    QStringList nomeados;
    for (const LmAcesso::TelaDoMenu &t : LmAcesso::TelasDosMenus()) {
        EXPECT_TRUE(doPrograma.count(classeDe(t.tela))) << "the map names no form of the sources: " << t.tela;
        EXPECT_FALSE(t.menus.empty()) << t.tela;
        nomeados << classeDe(t.tela);
    }
    for (const forms::OpenScreen &a : LmAcesso::TelasAbertas()) {
        EXPECT_TRUE(doPrograma.count(classeDe(a.screen))) << "open, yet no form of the sources: " << a.screen;
        EXPECT_GE(QString::fromUtf8(a.reason).trimmed().size(), 10) << a.screen << ": open without a reason";
        for (const LmAcesso::TelaDoMenu &t : LmAcesso::TelasDosMenus())
            EXPECT_NE(QString::fromLatin1(t.tela), QString::fromLatin1(a.screen)) << "both mapped and open";
        nomeados << classeDe(a.screen);
    }
    for (const auto &[nome, arquivo] : doPrograma)
        EXPECT_TRUE(nomeados.contains(nome))
            << (nome + " (" + arquivo + ") takes no menu's right and is not open to every profile with a reason: "
                                        "add it to LmAcesso::TelasDosMenus or LmAcesso::TelasAbertas")
                   .toStdString();

    // Each menu of the map is one of the main window's, as the login left them.
    entraSem({});
    ASSERT_TRUE(gLoginEfetuado) << boxes.texts().join('\n').toStdString();
    for (const LmAcesso::TelaDoMenu &t : LmAcesso::TelasDosMenus())
        for (const char *caminho : t.menus)
            for (const QString &menu : QString::fromLatin1(caminho).split('/'))
                EXPECT_TRUE(MenuPrincipal::menu(menu)) << t.tela << ": " << caminho;

    // The registry of forms the program fills at start-up hands out each
    // form under its own class's name, the name its right goes by.
    RegistraTelas();
    const QStringList registrados = forms::registeredFormNames();
    EXPECT_TRUE(registrados.contains("FrmProduto"));
    for (const QString &nome : registrados) {
        EXPECT_TRUE(doPrograma.count(nome)) << nome.toStdString();
        EXPECT_EQ(forms::classNameOf(forms::formByName(nome)), nome);
    }
}
