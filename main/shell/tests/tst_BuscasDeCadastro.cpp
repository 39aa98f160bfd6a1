// The searches of the screens open a registry by "Novo" and "Edita" only for
// a profile that sees the registry's menu: the sales screen's customers, the
// cash entry's movement types, the stock exit note's reasons and sellers,
// accounts payable's suppliers and plan of accounts, the stock reports'
// products (the base products, with the product registry's menu), and the
// sales screen's telephone search, with the login and main window as the
// program starts them.
#include "InicioTeste.h"

#include "main/cash/FrmCadMovCaixa.h"
#include "main/customers/FrmCadCliente.h"
#include "main/customers/FrmCadFornecedor.h"
#include "main/finance/FrmContasPagRec.h"
#include "main/finance/FrmconContasPagRec.h"
#include "main/lookup/Consultas.h"
#include "main/lookup/FrmConsulta1.h"
#include "main/registries/FrmCadVendedor.h"
#include "main/registries/FrmMotivoSaida.h"
#include "main/registries/FrmPlanoConta.h"
#include "main/registries/FrmProduto.h"
#include "main/registries/FrmTipoMovimento.h"
#include "main/reports/FrmRelMovProdutoCons.h"
#include "main/shell/FrmMDI.h"
#include "main/stock/FrmMovimentaEstoque.h"
#include "main/terminal/FrmVendaTerminal.h"

#include <functional>

using namespace platform;
using namespace shell_teste;

namespace {

// Builds the full refusal text from the menu path alone, so the case tables hold only the path.
// With "Cadastros / Cliente" the text ends in "acesso ao Menu Cadastros / Cliente." including the
// full stop. The path comes in as a plain char string holding accented letters, hence the explicit
// UTF-8 conversion.
QString recusa(const char *menu)
{
    return QStringLiteral("Acesso Negado: o perfil deste usuário não tem acesso ao Menu ") + QString::fromUtf8(menu) +
           ".";
}

// Logs in a fresh user for each case and gives each registry at least two rows to list. A search
// that finds a single row can fill the caller's controls without leaving its window open, and
// these tests need the window, because "Novo" and "Edita" are buttons of its tool bar.
class BuscasDeCadastro : public Inicio {
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        escreveIni();
        // Both products begin with PRATO because buscaProduto searches by that word; renaming one
        // would leave a single match. The CliDono and Geral rows are the owner and register data
        // of the start-up, so they must be written before entraSem calls inicia.
        for (const char *sql : {
                 "Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')",
                 "Update CliDono Set CaixaDiario = 'N'",
                 "Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, current_date, "
                 "current_timestamp)",
                 "Insert Into Cliente (IdCliente, Cliente, TipoCliente) Values (8, 'ANA', '1')",
                 "Insert Into Cliente (IdCliente, Cliente, TipoCliente) Values (9, 'BETO', '1')",
                 "Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (1, 'ABERTURA DE CAIXA')",
                 "Insert Into TipoMovimento (IDTIPOMOV, MOVIMENTO) Values (2, 'TROCO')",
                 "Insert Into MotivoSaida (CodMotivo, Motivo) Values (1, 'QUEBRA')",
                 "Insert Into MotivoSaida (CodMotivo, Motivo) Values (2, 'VENCIDO')",
                 "Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')",
                 "Insert Into Vendedor (idVendedor, Vendedor) Values (2, 'JOSE')",
                 "Insert Into PlanoConta (idConta, Conta) Values (1, 'LUZ')",
                 "Insert Into PlanoConta (idConta, Conta) Values (2, 'AGUA')",
                 "Insert Into Fornecedor (idFornecedor, NomeRazao) Values (1, 'ACME')",
                 "Insert Into Fornecedor (idFornecedor, NomeRazao) Values (2, 'ZETA')",
                 "Insert Into Produto (idProduto, Descricao) Values (1, 'PRATO FEITO')",
                 "Insert Into Produto (idProduto, Descricao) Values (2, 'PRATO KIDS')",
             })
            executa(sql);
    }
    // Makes a profile, denies it the menus given, makes a user of it, logs in and starts the main
    // window. The same number runs through all steps: 40 gives profile P40 and login USU40. The
    // reference comes back even when the login failed, so the caller must assert gLoginEfetuado
    // before using the window.
    FrmMDI &entraSem(const QStringList &negados)
    {
        // QString::arg replaces every occurrence of the marker, so a single argument fills both
        // the code and the name: 40 gives Values (40, 'P40').
        executa(QString("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (%1, 'P%1')").arg(m_perfil));
        perfilCom(m_perfil, negados);
        const QString login = "USU" + QString::number(m_perfil);
        criaUsuario(login, "flor", m_perfil);
        entraComo(login, "flor");
        FrmMDI &mdi = inicia();
        ++m_perfil;
        return mdi;
    }
    // Ends one case so that the next can log in within the same test. The default form instances
    // are dropped, so pointers or references to them must not be kept across this call. The flag
    // is cleared so that the next assertion on it speaks of the next login. The database rows
    // stay.
    void sai()
    {
        forms::destroyDefaultInstances();
        gLoginEfetuado = false;
    }
    // Grows by one with each login and is not set back by sai, because the profiles and users of
    // earlier cases are still in the database and a reused number would insert them again.
    int m_perfil = 40;
};

// The screens as the user opens them, and their searches typed "?" (every row).
forms::Form *vendas(FrmMDI &mdi)
{
    mdi.cmdVendas->raiseClick();
    return &forms::Default<FrmVendaTerminal>();
}
// The cast is not checked at run time, so a case must pair this search with the function that
// opens the sales screen. The same holds for the other search functions and their screens.
void buscaCliente(forms::Form &f)
{
    auto &t = static_cast<FrmVendaTerminal &>(f);
    t.txtProcura2->setText("?");
    t.cmdBusca2->raiseClick();
}
forms::Form *entradaDeCaixa(FrmMDI &mdi)
{
    mdi.mnuCxEntradaMov->trigger();
    return &forms::Default<FrmCadMovCaixa>();
}
void buscaTipoMovimento(forms::Form &f)
{
    auto &m = static_cast<FrmCadMovCaixa &>(f);
    m.txtProcura1->setText("?");
    m.cmdBusca1->raiseClick();
}
// The menu opens the list of exit notes, not a note; button 1 of that list, New, opens the note
// itself. A list that the start-up did not build gives null, which the test reports as a failed
// assertion instead of crashing here.
forms::Form *notaDeSaida(FrmMDI &mdi)
{
    mdi.mnuMovimSaidaEsto->trigger();
    if (!gConsEstoqueSaida)
        return nullptr;
    gConsEstoqueSaida->Toolbar1->Buttons(1)->trigger();
    return &forms::Default<FrmMovimentaEstoque>();
}
void buscaMotivo(forms::Form &f)
{
    auto &n = static_cast<FrmMovimentaEstoque &>(f);
    n.txtProcura1->setText("?");
    n.cmdBusca1->raiseClick();
}
void buscaVendedor(forms::Form &f)
{
    auto &n = static_cast<FrmMovimentaEstoque &>(f);
    n.txtProcura2->setText("?");
    n.cmdBusca2->raiseClick();
}
// The menu leads to the query screen of the accounts first, and its "Novo" button opens the
// account screen on which the search is made.
forms::Form *contaAPagar(FrmMDI &mdi)
{
    mdi.mnuFinContasPagar->trigger();
    forms::Default<FrmconContasPagRec>().cmdNovo->raiseClick();
    return &forms::Default<FrmContasPagRec>();
}
// One search box and button serve two registries on this screen, and optTipoConta decides which:
// true searches the plan of accounts, false the suppliers. The option has to be set before the
// click, and buscaFornecedor sets it as well instead of relying on the screen's initial state.
void buscaPlano(forms::Form &f)
{
    auto &c = static_cast<FrmContasPagRec &>(f);
    c.optTipoConta->setValue(true);
    c.txtProcura1->setText("?");
    c.cmdBusca1->raiseClick();
}
void buscaFornecedor(forms::Form &f)
{
    auto &c = static_cast<FrmContasPagRec &>(f);
    c.optTipoConta->setValue(false);
    c.txtProcura1->setText("?");
    c.cmdBusca1->raiseClick();
}
forms::Form *estoqueAtual(FrmMDI &mdi)
{
    mdi.mnuRelEstoqueAtual->trigger();
    return &forms::Default<FrmRelMovProdutoCons>();
}
// Types a word instead of "?", and the word matches both seeded products, so the list still has
// more than one row to show.
void buscaProduto(forms::Form &f)
{
    auto &r = static_cast<FrmRelMovProdutoCons &>(f);
    r.txtProcura1->setText("PRATO");
    r.cmdBusca1->raiseClick();
}

// Puts the whole product table into one string, "1 PRATO FEITO, 2 PRATO KIDS" for the seeded rows.
// The fixed order makes two snapshots comparable, so an added, removed or renamed product shows up
// as a difference.
QString produtos()
{
    QStringList linhas;
    for (data::Recordset rs(gConexao, "Select idProduto, Descricao From Produto Order By idProduto"); !rs.EOF_();
         rs.MoveNext())
        linhas << rs("idProduto").text() + " " + rs("Descricao").text();
    return linhas.join(", ");
}

} // namespace

TEST_F(BuscasDeCadastro, ASearchsNewAndEditOpenTheRegistryOnlyForAProfileThatSeesItsMenu)
{
    struct Caso {
        const char *nome;
        QStringList negados;
        forms::Form *(*tela)(FrmMDI &);
        void (*busca)(forms::Form &);
        // The address of the global, not its value: the table is filled before any case has logged
        // in, while the lists are built by the start-up of each case. The test reads the pointer
        // after the screen has been opened.
        FrmConsulta1 **lista;
        // A function, not a reference, because sai destroys the default instances after each case
        // and a stored reference would be left dangling.
        std::function<forms::Form &()> cadastro;
        const char *menu;   // the registry's, named when denied; null: it opens
    };
    // The return type is spelled out because a lambda without it would deduce a plain value and
    // drop the reference. The same goes for the lambdas below.
    const std::function<forms::Form &()> cliente = [] () -> forms::Form & { return forms::Default<FrmCadCliente>(); };
    const std::function<forms::Form &()> tipo = [] () -> forms::Form & { return forms::Default<FrmTipoMovimento>(); };
    const std::function<forms::Form &()> motivo = [] () -> forms::Form & { return forms::Default<FrmMotivoSaida>(); };
    const std::function<forms::Form &()> vendedor = [] () -> forms::Form & { return forms::Default<FrmCadVendedor>(); };
    const std::function<forms::Form &()> plano = [] () -> forms::Form & { return forms::Default<FrmPlanoConta>(); };
    const std::function<forms::Form &()> fornecedor = [] () -> forms::Form & { return forms::Default<FrmCadFornecedor>(); };
    const std::function<forms::Form &()> produto = [] () -> forms::Form & { return forms::Default<FrmProduto>(); };
    // Codes ending in 00 deny a whole menu, and the refusal still names the item: "0100" and
    // "0101" both answer "Cadastros / Cliente". The base products follow "0501" and not Cadastros,
    // which is why the last row denies "0100" and yet expects the registry to open.
    const Caso casos[] = {
        {"sales screen's customers, Cliente denied", {"0101"}, vendas, buscaCliente, &gConsClienteRestricao, cliente,
         "Cadastros / Cliente"},
        {"sales screen's customers, Cadastros denied", {"0100"}, vendas, buscaCliente, &gConsClienteRestricao, cliente,
         "Cadastros / Cliente"},
        {"sales screen's customers, seen", {}, vendas, buscaCliente, &gConsClienteRestricao, cliente, nullptr},
        {"cash entry's movement types, denied", {"0305"}, entradaDeCaixa, buscaTipoMovimento, &gConsTipoMovimento, tipo,
         "Caixa / Cadastro Tipo de Movimento"},
        {"cash entry's movement types, seen", {}, entradaDeCaixa, buscaTipoMovimento, &gConsTipoMovimento, tipo, nullptr},
        {"exit note's reasons, denied", {"0505"}, notaDeSaida, buscaMotivo, &gConsMotivoSaida, motivo,
         "Estoque / Movimentação de Estoque / Cadastro Motivo de Saída em Estoque"},
        {"exit note's reasons, seen", {}, notaDeSaida, buscaMotivo, &gConsMotivoSaida, motivo, nullptr},
        {"exit note's sellers, denied", {"0120"}, notaDeSaida, buscaVendedor, &gConsVendedor, vendedor,
         "Cadastros / Vendedor"},
        {"exit note's sellers, seen", {}, notaDeSaida, buscaVendedor, &gConsVendedor, vendedor, nullptr},
        {"payable's plan of accounts, denied", {"0603"}, contaAPagar, buscaPlano, &gConsPlanoConta, plano,
         "Financeiro / Plano de Contas"},
        {"payable's plan of accounts, seen", {}, contaAPagar, buscaPlano, &gConsPlanoConta, plano, nullptr},
        {"payable's suppliers, denied", {"0108"}, contaAPagar, buscaFornecedor, &gConsFornecedor, fornecedor,
         "Cadastros / Fornecedor"},
        {"payable's suppliers, seen", {}, contaAPagar, buscaFornecedor, &gConsFornecedor, fornecedor, nullptr},
        // Every menu but Cadastros and Estoque: the report's product list opens
        // no base product to write.
        {"stock report's products, Cadastros and Estoque denied", {"0100", "0500"}, estoqueAtual, buscaProduto,
         &gConsProduto, produto, "Estoque / Montar Produto para Venda"},
        {"stock report's products, product registry denied", {"0501"}, estoqueAtual, buscaProduto, &gConsProduto,
         produto, "Estoque / Montar Produto para Venda"},
        {"stock report's products, Cadastros denied", {"0100"}, estoqueAtual, buscaProduto, &gConsProduto, produto,
         nullptr},
    };
    const QString produtosAntes = produtos();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        FrmMDI &mdi = entraSem(k.negados);
        ASSERT_TRUE(gLoginEfetuado) << boxes.texts().join('\n').toStdString();
        forms::Form *tela = k.tela(mdi);
        ASSERT_TRUE(tela && visivel(*tela)) << boxes.texts().join('\n').toStdString();
        k.busca(*tela);
        FrmConsulta1 *lista = *k.lista;
        ASSERT_TRUE(lista && visivel(*lista)) << boxes.texts().join('\n').toStdString();
        // Button 1 is New and button 3 is Edit. Both are pressed on the same open list, so a
        // refusal of the first must leave the list usable for the second.
        for (const int botao : {1, 3}) {
            SCOPED_TRACE(botao == 1 ? "Novo" : "Edita");
            const auto antes = boxes.texts().size();
            // The answer is queued before the button is triggered, because the box comes up inside
            // that call.
            if (k.menu)
                boxes.answer(forms::vbOK, recusa(k.menu));
            lista->Toolbar1->Buttons(botao)->trigger();
            EXPECT_EQ(boxes.texts().size(), antes + (k.menu ? 1 : 0)) << boxes.texts().join('\n').toStdString();
            // Default yields an instance even when the button opened nothing, so the test asks
            // whether the form is visible, and below whether it is loaded before unloading it.
            // Closing it between the buttons keeps a registry left open by "Novo" from passing as
            // the one opened by "Edita".
            forms::Form &cadastro = k.cadastro();
            EXPECT_EQ(visivel(cadastro), !k.menu);
            if (!k.menu)
                EXPECT_EQ(dynamic_cast<FormCadastro &>(cadastro).Tipo(), botao == 1 ? "N" : "E");
            if (cadastro.isLoaded())
                cadastro.Unload();
        }
        // A refused registry wrote nothing.
        EXPECT_EQ(produtos(), produtosAntes);
        sai();
    }
}

// The telephone search: an unknown number offered to register, and the
// registry of the number on the screen, open only with Cadastros > Cliente.
TEST_F(BuscasDeCadastro, TheTelephoneSearchOpensTheCustomersRegistryOnlyForAProfileThatSeesIt)
{
    struct Caso {
        const char *nome;
        QStringList negados;
        const char *fone;    // typed; unknown: asked whether to register it
        bool abre;
    };
    const Caso casos[] = {
        {"unknown number, Cliente denied", {"0101"}, "12345", false},
        {"unknown number, Cadastros denied", {"0100"}, "12345", false},
        {"unknown number, seen", {}, "12345", true},
        {"the screen's number, Cliente denied", {"0101"}, "", false},
        {"the screen's number, seen", {}, "", true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        FrmMDI &mdi = entraSem(k.negados);
        ASSERT_TRUE(gLoginEfetuado) << boxes.texts().join('\n').toStdString();
        auto &t = static_cast<FrmVendaTerminal &>(*vendas(mdi));
        ASSERT_TRUE(visivel(t));
        t.txtProcura7->setText(k.fone);
        const auto antes = boxes.texts().size();
        // The answers are queued in the order of the boxes: first the offer to register, then the
        // refusal that follows the yes. An unknown number with the menu denied thus makes two
        // boxes, an unknown number with the menu seen one, the screen's number denied one, and the
        // screen's number seen none.
        if (*k.fone)
            boxes.answer(forms::vbYes, "Cliente não cadastrado Cadastrar agora ?");
        if (!k.abre)
            boxes.answer(forms::vbOK, recusa("Cadastros / Cliente"));
        t.cmdBusca7->raiseClick();
        EXPECT_EQ(boxes.texts().size(), antes + (*k.fone ? 1 : 0) + (k.abre ? 0 : 1))
            << boxes.texts().join('\n').toStdString();
        auto &cadastro = forms::Default<FrmCadCliente>();
        EXPECT_EQ(visivel(cadastro), k.abre);
        // Nothing waits to come back from a registry that never opened.
        EXPECT_EQ(t.ClienteCarregado, k.abre);
        // Both ways in open the registry for a new customer, the one without a typed number
        // included.
        if (k.abre)
            EXPECT_EQ(cadastro.Tipo(), "N");
        sai();
    }
}
