#include "InicioTeste.h"

#include "database/testing/EarlierUpdater.h"

#include "main/access/FrmAcessibilidade.h"
#include "main/access/LmAcesso.h"
#include "main/admin/FrmSQL.h"
#include "main/shell/FrmLogoQEL.h"
#include "main/shell/FrmMDI.h"
#include "main/terminal/FrmVendaTerminal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <sys/stat.h>

using namespace platform;
using namespace shell_teste;

namespace {

// The five menus hidden in the window's design.
const QStringList kOcultosNoDesenho = {"mnuConGraficoProduto", "mnuVenCadAtividade", "mnuVenAberturaComanda",
                                       "mnuVenAberturaHomemMulher", "mnuAdmBackup"};

class DireitosNoLogin : public Inicio {
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        escreveIni();
        executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
        executa("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (20, 'CAIXA')");
    }
    // The menus of the window that are hidden, by name.
    static QStringList menusOcultos(FrmMDI &mdi)
    {
        QStringList ocultos;
        for (forms::Control *c : mdi.Controls())
            if (dynamic_cast<forms::MenuItem *>(c) && !c->Visible())
                ocultos << c->Name();
        return ocultos;
    }
    static QStringList botoesOcultos(FrmMDI &mdi)
    {
        QStringList ocultos;
        for (forms::CommandButton *b : {mdi.cmdVendas.get(), mdi.cmdMontarProdutos.get(), mdi.cmdCliente.get(),
                                        mdi.cmdFechar.get(), mdi.cmdSaida.get(), mdi.cmdEntradaCaixa.get(),
                                        mdi.cmdSair.get()})
            if (!b->Visible())
                ocultos << b->Name();
        return ocultos;
    }
    static QStringList botoesOcultos(FrmLogoQEL &painel)
    {
        QStringList ocultos;
        for (forms::CommandButton *b :
             {painel.cmdcadclientes.get(), painel.cmdMontarProduto.get(), painel.cmdmesaResta.get(),
              painel.cmdComandaCodBarra.get(), painel.cmdDiskPizza.get(), painel.cmdMesa.get()})
            if (!b->Visible())
                ocultos << b->Name();
        return ocultos;
    }
};

} // namespace

TEST_F(DireitosNoLogin, AProfileSeesExactlyWhatItsRowsAllow)
{
    // Customers, a cash withdrawal, the tables and the whole reports branch denied.
    perfilCom(20, {"0101", "0302", "0110", "0800"});
    criaUsuario("MARIA", "flor", 20);
    entraComo("MARIA", "flor");
    FrmMDI &mdi = inicia();
    ASSERT_TRUE(gLoginEfetuado);
    EXPECT_EQ(gPerfil, "20");
    QStringList esperados = kOcultosNoDesenho + QStringList{"mnuCadCliente", "mnuMesa", "mnuCxSaidaMov", "mnuRel"};
    esperados.sort();
    QStringList ocultos = menusOcultos(mdi);
    ocultos.sort();
    EXPECT_EQ(ocultos, esperados);
    EXPECT_EQ(mdi.mnuCadCliente->Tag(), "R(0101)A(N)");
    EXPECT_EQ(mdi.mnuCadBanco->Tag(), "R(0106)A(S)");
    EXPECT_EQ(mdi.mnuAdmBackup->Tag(), "");
    EXPECT_EQ(mdi.mnuOpcao->Tag(), "");
    EXPECT_EQ(botoesOcultos(mdi), (QStringList{"cmdCliente", "cmdSaida"}));
    EXPECT_EQ(botoesOcultos(forms::Default<FrmLogoQEL>()), (QStringList{"cmdcadclientes", "cmdmesaResta"}));
}

TEST_F(DireitosNoLogin, AMenuWithoutARowIsHidden)
{
    direito(20, "0100", "S");
    direito(20, "0101", "S");
    criaUsuario("MARIA", "flor", 20);
    entraComo("MARIA", "flor");
    FrmMDI &mdi = inicia();
    EXPECT_TRUE(mdi.mnuCadastro->Visible());
    EXPECT_TRUE(mdi.mnuCadCliente->Visible());
    EXPECT_FALSE(mdi.mnuCadBanco->Visible());
    EXPECT_FALSE(mdi.mnuVendas->Visible());
    EXPECT_TRUE(mdi.mnuOpcao->Visible());
    EXPECT_TRUE(mdi.mnuSobre->Visible());
    EXPECT_TRUE(mdi.mnuSair->Visible());
    EXPECT_TRUE(mdi.cmdAbrirGaveta->Visible());
    EXPECT_TRUE(mdi.MJanelas->Visible());
}

TEST_F(DireitosNoLogin, TheBuiltInAdministratorSeesEverything)
{
    // Another profile's denials do not reach the built-in logins.
    perfilCom(20, {"0101", "0702", "0303", "0501", "0110"});
    entraComo("ADM", "vornik");
    FrmMDI &mdi = inicia();
    QStringList ocultos = menusOcultos(mdi);
    ocultos.sort();
    QStringList esperados = kOcultosNoDesenho;
    esperados.sort();
    EXPECT_EQ(ocultos, esperados);
    EXPECT_EQ(mdi.mnuCadCliente->Tag(), "R(0101)");
    EXPECT_TRUE(botoesOcultos(mdi).isEmpty());
    EXPECT_TRUE(botoesOcultos(forms::Default<FrmLogoQEL>()).isEmpty());
}

TEST_F(DireitosNoLogin, SuporteSeesEveryMenu)
{
    perfilCom(20, {"0101", "0702"});
    criaUsuario("SUPORTE", "tec", 20);
    entraComo("SUPORTE", "tec");
    FrmMDI &mdi = inicia();
    ASSERT_TRUE(gLoginEfetuado);
    QStringList ocultos = menusOcultos(mdi);
    ocultos.sort();
    QStringList esperados = kOcultosNoDesenho;
    esperados.sort();
    EXPECT_EQ(ocultos, esperados);
    EXPECT_TRUE(botoesOcultos(mdi).isEmpty());
}

TEST_F(DireitosNoLogin, TheToolBarMirrorsItsMenus)
{
    perfilCom(20, {"0101", "0501", "0702", "0302", "0303", "0301"});
    criaUsuario("MARIA", "flor", 20);
    entraComo("MARIA", "flor");
    FrmMDI &mdi = inicia();
    EXPECT_EQ(botoesOcultos(mdi),
              (QStringList{"cmdVendas", "cmdMontarProdutos", "cmdCliente", "cmdFechar", "cmdSaida", "cmdEntradaCaixa"}));
    // "Venda por Terminal e Receber Vendas Caixa" denied: the panel's ways into selling go with it.
    EXPECT_EQ(botoesOcultos(forms::Default<FrmLogoQEL>()),
              (QStringList{"cmdcadclientes", "cmdMontarProduto", "cmdComandaCodBarra", "cmdDiskPizza", "cmdMesa"}));
}

// The panel's buttons open the sales screen as the toolbar's "Vendas" does:
// a profile without the sales menu cannot reach the screen from them.
TEST_F(DireitosNoLogin, ThePanelsSellingButtonsFollowTheSalesMenu)
{
    QStringList vendas;
    for (const LmAcesso::MenuAcesso &m : LmAcesso::MenusComAcesso())
        if (QString(m.id).startsWith("07"))
            vendas << m.id;
    struct Caso {
        const char *nome;
        QStringList negados;
        QString semLinha; // an id whose row is taken out
        QStringList ocultos;
    };
    const QStringList venda{"cmdComandaCodBarra", "cmdDiskPizza", "cmdMesa"};
    const Caso casos[] = {
        {"every sales menu denied", vendas, {}, venda},
        {"the Vendas menu denied", {"0700"}, {}, venda},
        {"the item without a row", {}, "0702", venda},
        {"the registries denied", {"0100"}, {}, {"cmdcadclientes", "cmdmesaResta"}},
        {"the stock menu denied", {"0500"}, {}, {"cmdMontarProduto"}},
        {"another sales item denied", {"0724", "0720"}, {}, {}},
    };
    int perfil = 30;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executa(QString("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (%1, 'P%1')").arg(perfil));
        perfilCom(perfil, c.negados);
        if (!c.semLinha.isEmpty())
            executa(
                QString("Delete From CadAcessMenu Where CodPerfil = %1 And AceId = '%2'").arg(perfil).arg(c.semLinha));
        const QString login = "USU" + QString::number(perfil);
        criaUsuario(login, "flor", perfil);
        entraComo(login, "flor");
        inicia();
        ASSERT_TRUE(gLoginEfetuado);
        EXPECT_EQ(botoesOcultos(forms::Default<FrmLogoQEL>()), c.ocultos);
        forms::destroyDefaultInstances();
        gLoginEfetuado = false;
        ++perfil;
    }
}

// The owner's user, made with the delivered profile ADMINISTRADOR, sees every
// menu, enabled, and every button, as the built-in login does: on a new
// database, and on one whose administrator held the rights the earlier
// updater gave it (no reports, four entries of Administração) once it is
// updated; a menu the shop denied the profile stays hidden.
TEST_F(DireitosNoLogin, AUserOfTheDeliveredAdministratorProfileSeesEveryMenu)
{
    // The menus shown but greyed out.
    const auto menusDesligados = [](FrmMDI &mdi) {
        QStringList desligados;
        for (forms::Control *c : mdi.Controls())
            if (dynamic_cast<forms::MenuItem *>(c) && c->Visible() && !c->Enabled())
                desligados << c->Name();
        return desligados;
    };
    const auto entra = [this]() -> FrmMDI & {
        forms::destroyDefaultInstances();
        gLoginEfetuado = false;
        entraComo("DONO", "casa1");
        return inicia();
    };
    criaUsuario("DONO", "casa1", 3);
    struct Caso {
        const char *nome;
        bool atualizado;
        QStringList ocultos; // besides the menus hidden in the window's design
        QStringList botoesPainel;
    };
    const Caso casos[] = {
        {"new database", false, {}, {}},
        {"updated database", true, {"mnuMesa"}, {"cmdmesaResta"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.atualizado) {
            database::testing::makeEarlierAdministratorRights(gConexao);
            // The shop took the tables away from the profile.
            executa("Update CadAcessMenu Set AceSN = 'N' Where CodPerfil = 3 And AceId = '0110'");
            // Before the update: what the earlier rights showed.
            FrmMDI &antes = entra();
            ASSERT_TRUE(gLoginEfetuado);
            EXPECT_FALSE(antes.mnuRel->Visible());
            EXPECT_FALSE(antes.mnuAdmUsuario->Visible());
            EXPECT_FALSE(antes.mnuAdmParametrosSistema->Visible());
            database::testing::runStepsNotRecorded(gConexao);
        }
        FrmMDI &mdi = entra();
        ASSERT_TRUE(gLoginEfetuado) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(gPerfil, "3");
        QStringList esperados = kOcultosNoDesenho + c.ocultos;
        esperados.sort();
        QStringList ocultos = menusOcultos(mdi);
        ocultos.sort();
        EXPECT_EQ(ocultos, esperados);
        EXPECT_EQ(menusDesligados(mdi), QStringList{});
        EXPECT_EQ(mdi.mnuRel->Tag(), "R(0800)A(S)");
        EXPECT_TRUE(botoesOcultos(mdi).isEmpty());
        EXPECT_EQ(botoesOcultos(forms::Default<FrmLogoQEL>()), c.botoesPainel);
    }
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// A cashier made with the delivered profile SUPERVISOR logs in, sees the
// sales and the cash register but not the back office, and sells at the
// counter: the toolbar's Vendas, the item's code and quantity, Receber and
// the amount, Imprimir.
TEST_F(DireitosNoLogin, ACashierOfTheDeliveredSupervisorProfileLogsInAndSells)
{
    for (const char *sql : {
             "Update CliDono2 Set CravarModoVenda = 'R', VendedorEscolha = 'S'",
             "Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')",
             "Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, current_date, current_timestamp)",
             "Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'G')",
             "Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (1, 'UN', 'N', 'N')",
             "Insert Into Produto (idProduto, Descricao) Values (1, 'CAFE')",
             "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
             "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (1, 1, '789', 2.5, 1, 100, 1, 1, '1', 'N', "
             "'N')",
             "Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, NaoFechaVenda) Values (903, "
             "'DINHEIRO', 'S', 'N') Matching (TipoPagamento)",
         })
        executa(sql);
    QDir(pasta()).mkpath("reci");   // the receipts' folder, as scripts/run.sh makes it
    criaUsuario("ANA", "caixa1", 7);
    entraComo("ANA", "caixa1");
    FrmMDI &mdi = inicia();
    ASSERT_TRUE(gLoginEfetuado) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(gPerfil, "7");
    for (forms::Control *menu : {mdi.mnuVendas.get(), mdi.mnuVenTermCaixa.get(), mdi.mnuVenBalcao.get(),
                                 mdi.mnuCx.get(), mdi.mnuCxEntradaMov.get(), mdi.mnuCxSaidaMov.get(),
                                 mdi.mnuCxFecharCaixa.get(), mdi.mnuCadCliente.get()})
        EXPECT_TRUE(menu->Visible()) << menu->Name().toStdString();
    for (forms::Control *menu : {mdi.mnuAdm.get(), mdi.mnuRel.get(), mdi.mnuFin.get(), mdi.mnuEstoque.get(),
                                 mdi.mnuCxTipoMovimento.get(), mdi.mnuCadBanco.get()})
        EXPECT_FALSE(menu->Visible()) << menu->Name().toStdString();
    // The back office's buttons go with their menus.
    EXPECT_EQ(botoesOcultos(mdi), QStringList{"cmdMontarProdutos"});
    EXPECT_EQ(botoesOcultos(forms::Default<FrmLogoQEL>()), (QStringList{"cmdMontarProduto", "cmdmesaResta"}));

    mdi.cmdVendas->raiseClick();
    auto &tela = forms::Default<FrmVendaTerminal>();
    ASSERT_TRUE(visivel(tela));
    tela.txtCodigo1->setText("1");
    tela.txtProcura4->setText("789");
    tela.cmdBusca4_Click();
    tela.txtQuantidade->setText("2");
    tela.txtQuantidade_LostFocus();
    tela.CmdReceber_Click();
    tela.txtcxMoedaRec[0]->setText(tela.lblcxTotalRec->Caption());
    tela.cmdImprimir_Click();
    EXPECT_EQ(valor("Select Count(*) || ' ' || Max(Status) || ' ' || Max(Total) || ' ' || Max(TotalPago) || ' ' || "
                    "Max(UsuCodigoVenda) From Comanda")
                  .text(),
              "1 F 5.00 5.00 ANA");
    EXPECT_EQ(valor("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 1").toDouble(), 98.0);
    EXPECT_TRUE(QFile::exists(pasta() + "/reci/Recibo.txt") || !QDir(pasta() + "/reci/BK").isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

// Opção > "Acessibilidade do Usuário", which every profile sees, only shows
// the profile's own rights: its Salvar and Excluir stay disabled and refuse
// in words when a click reaches them, the rows stay, and every user of the
// profile still logs in.
TEST_F(DireitosNoLogin, TheOwnRightsWindowChangesNoProfilesRights)
{
    executa("Insert Into CadPerfilUsu (CodPerfil, UsuPerfil) Values (21, 'CAIXA2')");
    struct Caso {
        const char *nome;
        int perfil;
        QStringList negados; // for a profile made here; empty list and perfil 3 or 7: the delivered rows
        bool semLinhaDoEditor;
    };
    const Caso casos[] = {
        {"a cashier without a row for the rights editor's menu", 20, {"1000", "1001", "1002", "1003", "1005"}, true},
        {"a cashier that may change the rights editor's menu", 21, {"0100"}, false},
        {"the delivered supervisor", 7, {}, false},
        {"the delivered administrator", 3, {}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.perfil >= 20) {
            perfilCom(c.perfil, c.negados);
            if (c.semLinhaDoEditor)
                executa(QString("Delete From CadAcessMenu Where CodPerfil = %1 And AceId = '1004'").arg(c.perfil));
        }
        const QString contagem = QString("Select Count(*) From CadAcessMenu Where CodPerfil = %1").arg(c.perfil);
        const qint64 linhas = valor(contagem).toLong();
        ASSERT_GT(linhas, 0);
        for (const char *usuario : {"UM", "DOIS"})
            criaUsuario(usuario + QString::number(c.perfil), "flor", c.perfil);

        forms::destroyDefaultInstances();
        gLoginEfetuado = false;
        entraComo("UM" + QString::number(c.perfil), "flor");
        FrmMDI &mdi = inicia();
        ASSERT_TRUE(gLoginEfetuado) << boxes.texts().join('\n').toStdString();
        ASSERT_TRUE(mdi.mnuOpAcessibilidade->Visible());
        mdi.mnuOpAcessibilidade->raiseClick();
        auto &editor = forms::Default<FrmAcessibilidade>();
        ASSERT_TRUE(visivel(editor));
        // The offscreen platform does not make a window shown over others active by itself.
        QApplication::setActiveWindow(&editor);
        forms::activate(&editor);
        EXPECT_EQ(editor.Caption(), "Acessibilidade(CONSULTA)");
        EXPECT_EQ(
            editor.CbUsuarios->ListIndex() > 0 ? editor.CbUsuarios->Text() : QString(),
            valor(QString("Select UsuPerfil From CadPerfilUsu Where CodPerfil = %1").arg(c.perfil)).text().trimmed());
        for (forms::CommandButton *b : {editor.BuSalvar.get(), editor.BuExcluir.get()}) {
            SCOPED_TRACE(b->Name().toStdString());
            EXPECT_FALSE(b->Enabled());
            const qsizetype vistos = boxes.texts().size();
            boxes.answer(forms::vbOK, "aberta só para consulta");
            b->raiseClick();
            const QStringList ditos = boxes.texts().mid(vistos);
            ASSERT_EQ(ditos.size(), 1) << ditos.join('|').toStdString();
            EXPECT_TRUE(ditos[0].startsWith("A Acessibilidade do Usuário está aberta só para consulta"))
                << ditos[0].toStdString();
            EXPECT_EQ(valor(contagem).toLong(), linhas);
            EXPECT_TRUE(visivel(editor));
        }
        forms::click(editor.BuFechar);
        EXPECT_TRUE(visivel(mdi));

        // The next login of another user of the profile is not refused.
        forms::destroyDefaultInstances();
        gLoginEfetuado = false;
        entraComo("DOIS" + QString::number(c.perfil), "flor");
        inicia();
        EXPECT_TRUE(gLoginEfetuado) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ(valor(contagem).toLong(), linhas);
    }
}

// Administração > "Suporte Mini Sql": a query of the users' table leaves the
// lines it writes (a password hash among them) in a Tabela.sql that only the
// user who ran it can read, for every profile that reaches the console.
TEST_F(DireitosNoLogin, TheConsolesTabelaSqlIsReadableByItsUserOnly)
{
    struct Caso {
        const char *nome;
        const char *login;
        int perfil; // 0: the built-in login
    };
    const Caso casos[] = {
        {"the built-in administrator", "ADM", 0},
        {"a user of the delivered administrator profile", "DONO", 3},
        {"the support login", "SUPORTE", 20},
    };
    perfilCom(20, {});
    const QString caminho = QDir(pasta()).filePath("Tabela.sql");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(caminho);
        if (c.perfil)
            criaUsuario(c.login, "flor", c.perfil);
        forms::destroyDefaultInstances();
        gLoginEfetuado = false;
        entraComo(c.login, c.perfil ? "flor" : "vornik");
        FrmMDI &mdi = inicia();
        ASSERT_TRUE(gLoginEfetuado) << boxes.texts().join('\n').toStdString();
        ASSERT_TRUE(mdi.mnuAdmMiniSql->Visible());
        mdi.mnuAdmMiniSql->raiseClick();
        auto &console = forms::Default<FrmSQL>();
        ASSERT_TRUE(visivel(console));
        console.txtScript->setText("Select UsuCodigo, UsuNome, UsuSenha From CadUsuarios;");
        forms::click(console.cmdExecutarDML);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_TRUE(arquivo.readAll().startsWith(" alter table "));
        console.Unload();
    }
}
