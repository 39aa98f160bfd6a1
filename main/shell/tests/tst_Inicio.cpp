#include "InicioTeste.h"
#include "main/shell/Conexao.h"

#include "main/admin/FrmSobre.h"
#include "main/customers/FrmCadCliDono.h"
#include "main/shell/FrmLogoQEL.h"
#include "main/shell/FrmMDI.h"
#include "platform/forms/Screen.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"

using namespace platform;
using namespace shell_teste;

namespace {

const QString kTitulo = QStringLiteral("BORVANTE - Sistema de Vendas QEL");

class Partida : public Inicio {
protected:
    void SetUp() override
    {
        Inicio::SetUp();
        entraComo("ADM", "vornik");
    }
};

} // namespace

TEST_F(Partida, FirstRunOnTheDeliveredDatabase)
{
    escreveIni({"LinhasAposImprim:3"});
    executa("Insert Into Geral (ID, Caixa, DataAtual, DataAbertura) Values (1, 7, '01/02/2024', '01/02/2024')");
    FrmMDI &mdi = inicia();

    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(gConexao.isOpen());
    EXPECT_TRUE(gLoginEfetuado);
    EXPECT_EQ(gUsuario, "-1");
    EXPECT_EQ(gCodProduto, "0002");
    EXPECT_EQ(gCaixa, 1);
    // No CliDono row: empty company, 8 lines after a receipt whatever qel.ini says.
    EXPECT_EQ(gNomeEstabelecimento, "");
    EXPECT_EQ(gLinhasAposImprim, 8);
    EXPECT_EQ(gPrecoPromocional, "N");
    // The register's row is made with today's date, which is the working date.
    EXPECT_EQ(gDataMovimento.date(), QDate(2024, 5, 10));
    // The owner's registry opens for a new record; every register dates today.
    auto &dono = forms::Default<FrmCadCliDono>();
    EXPECT_TRUE(visivel(dono));
    EXPECT_EQ(dono.Tipo(), "N");
    EXPECT_EQ(
        valor("Select Count(*) From Geral Where DataAtual <> '05/10/2024' Or DataAbertura <> '05/10/2024'").toLong(),
        0);
    EXPECT_EQ(mdi.Caption(), kTitulo + " - ");
    EXPECT_TRUE(visivel(forms::Default<FrmLogoQEL>()));
    EXPECT_TRUE(visivel(forms::Default<FrmSobre>()));
    EXPECT_TRUE(visivel(mdi));
    EXPECT_TRUE(mdi.pnPrincipal->Visible());
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
}

TEST_F(Partida, TheOwnersDataAndTheCaption)
{
    escreveIni({"LinhasAposImprim:3"}, "Caixa:Retaguarda");
    executa("Insert Into CliDono (IDCLIENTE, Cliente, Cidade, Mens1, TelaCompacta, ImprimeViaCozinha, PedidoDiario)"
            " Values (1, 'Pizzaria Boa', 'Campinas', 'Obrigado', 'S', 'S', 'N')");
    FrmMDI &mdi = inicia();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(gCaixa, 0);
    EXPECT_EQ(gNomeEstabelecimento, "Pizzaria Boa");
    EXPECT_EQ(gCidade, "Campinas");
    EXPECT_EQ(gMens1, "Obrigado");
    EXPECT_EQ(gLinhasAposImprim, 3);
    EXPECT_EQ(gPrecoPromocional, "S");
    EXPECT_EQ(gImprimeViaCozinha, "S");
    EXPECT_EQ(gPedidoDiario, "N");
    // The back office has no working date.
    EXPECT_EQ(gDataMovimento, vb::zeroDate());
    EXPECT_FALSE(forms::Default<FrmCadCliDono>().isLoaded());
    EXPECT_EQ(mdi.Caption(), kTitulo + " - Pizzaria Boa");
    // TelaCompacta hides the tool bar.
    EXPECT_FALSE(mdi.pnPrincipal->Visible());
}

TEST_F(Partida, AnEmptyCompanyNameOpensTheOwnersRegistryModally)
{
    escreveIni();
    executa("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, '')");
    QString tipo;
    bool painelCarregado = true;
    boxes.onModal<FrmCadCliDono>([&](FrmCadCliDono *dono) {
        tipo = dono->Tipo();
        painelCarregado = forms::Default<FrmLogoQEL>().isLoaded();
        return 1;
    });
    inicia();
    EXPECT_EQ(tipo, "E");
    // Before the buttons and the panel.
    EXPECT_FALSE(painelCarregado);
    EXPECT_TRUE(visivel(forms::Default<FrmLogoQEL>()));
}

TEST_F(Partida, TheQuickStartPanelFollowsTheLockedModeAndTheConfiguration)
{
    struct Caso {
        QVariant modo;
        QString esconder;
        bool painel;
    };
    const Caso casos[] = {
        {QVariant(), "", true},
        {QVariant("D"), "", false},
        {QVariant(" "), "", false},
        {QVariant(), "EsconderBotaoResta:S", false},
        {QVariant(), "EsconderBotaoResta:N", true},
    };
    for (const Caso &c : casos) {
        escreveIni(c.esconder.isEmpty() ? QStringList() : QStringList{c.esconder});
        gConexao.Execute("Update CliDono2 Set CravarModoVenda = ?", {c.modo});
        inicia();
        EXPECT_EQ(visivel(forms::Default<FrmLogoQEL>()), c.painel) << c.modo.toString().toStdString();
        forms::destroyDefaultInstances();
    }
}

TEST_F(Partida, WithoutCliDono2TheQuickStartPanelShows)
{
    escreveIni();
    executa("Delete From CliDono2");
    inicia();
    EXPECT_TRUE(visivel(forms::Default<FrmLogoQEL>()));
}

TEST_F(Partida, AFailureInTheCatalogueSkipsTheRestOfTheStartUp)
{
    escreveIni();
    executa("Drop Table Geral");
    boxes.answer(forms::vbOK, "Nome Erro :");
    FrmMDI &mdi = inicia();
    EXPECT_FALSE(forms::Default<FrmCadCliDono>().isLoaded());
    EXPECT_FALSE(forms::Default<FrmLogoQEL>().isLoaded());
    EXPECT_EQ(mdi.Caption(), kTitulo);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
    EXPECT_TRUE(visivel(mdi));
}

TEST_F(Inicio, NobodyLoggingInEndsTheProgram)
{
    escreveIni();
    desisteDoLogin();
    forms::ExpectEnd fim;
    EXPECT_THROW(inicia(), vb::EndCalled);
    EXPECT_EQ(fim.calls, 1);
    EXPECT_FALSE(gLoginEfetuado);
    EXPECT_FALSE(forms::Default<FrmMDI>().isVisible());
}

TEST_F(Inicio, AConnectionThatCannotOpenEndsTheProgramSayingWhatFailed)
{
    // Line 1 of qel.ini, and the second box: what failed.
    struct Caso {
        QString local;
        QString motivo;
    };
    const Caso casos[] = {
        {pasta() + "/nada", "Arquivo do Banco de Dados não encontrado: " + pasta() + "/nada/VENDAS.FDB"},
        {"127.0.0.1/1:" + pasta(), "Servidor do Banco de Dados fora do ar ou fora de rede: verifique a rede e o "
                                   "servidor do Banco de Dados"},
        {"host-que-nao-existe.invalid:" + pasta(), "Servidor do Banco de Dados fora do ar ou fora de rede: verifique a "
                                                   "rede e o servidor do Banco de Dados"},
        {pasta() + "/VENDAS.GDB", "A extensão do arquivo tem que ser Vendas.FDB"},
    };
    for (const Caso &c : casos) {
        const size_t antes = boxes.boxes().size();
        escreveLinhas({c.local, "Caixa:1"});
        boxes.answer(forms::vbOK, "Erro nº: ");
        boxes.answer(forms::vbOK, c.motivo);
        forms::ExpectEnd fim;
        EXPECT_THROW(inicia(), vb::EndCalled) << c.local.toStdString();
        ASSERT_EQ(boxes.boxes().size(), antes + 2) << c.local.toStdString();
        const auto &erro = boxes.boxes().at(antes);
        EXPECT_EQ(erro.title, "Erro");
        EXPECT_EQ(erro.icon, forms::vbCritical);
        EXPECT_TRUE(erro.text.endsWith("\r\nContate o Desenvolvedor/Analista de Sistemas!"));
        EXPECT_EQ(boxes.boxes().at(antes + 1).text, c.motivo);
        forms::destroyDefaultInstances();
    }
}

TEST(MotivoFalha, AWrongDatabasePasswordIsSaidAsSuchAndAnUnknownFailureGetsNoGuess)
{
    EXPECT_EQ(Conexao::MotivoFalha("Your user name and password are not defined. Ask your database administrator to "
                                   "set up a Firebird login.\nSQLCODE=-902\nisc_login",
                                   "servidor:/dados"),
              "Senha do Banco de Dados inválida: verifique a senha desta instalação");
    EXPECT_EQ(Conexao::MotivoFalha("arithmetic exception", "servidor:/dados"), "");
    EXPECT_EQ(Conexao::MotivoFalha("isc_login", "servidor:C:\\QEL\\DADOS\\VENDAS.FDB"),
              "A extensão do arquivo tem que ser Vendas.FDB");
}

TEST_F(Partida, TheNonFiscalPrinterPortOpensAtStartUp)
{
    struct Caso {
        QString modelo;
        int iniciaPorta;
        QStringList chamadas;
    };
    const Caso casos[] = {
        {"MP-4200TH", 1, {"ConfiguraModeloImpressora 7", "IniciaPorta COM2"}},
        {"MP-2500TH", 1, {"ConfiguraModeloImpressora 1", "IniciaPorta COM2"}},
        {"MP-20", 1, {"IniciaPorta COM2"}},
        {"MP-20", 0, {"IniciaPorta COM2"}},
    };
    for (const Caso &c : casos) {
        escreveIni({"ParImprBematech28:S", "ModImpBema      :" + c.modelo, "PortaImpressora :COM2"});
        dispositivos->calls.clear();
        dispositivos->iniciaPortaResult = c.iniciaPorta;
        if (c.iniciaPorta == 0)
            boxes.answer(forms::vbOK, "Erro de Comunicação com a Impressora, Porta :COM2");
        inicia();
        QStringList feitas;
        for (const auto &chamada : dispositivos->callsOf("MP2032"))
            feitas << (chamada.function + " " + chamada.arguments.join(' ')).trimmed();
        EXPECT_EQ(feitas, c.chamadas) << c.modelo.toStdString();
        forms::destroyDefaultInstances();
    }
}

TEST_F(Partida, TheNetworkPrinterIsMappedFromTheConfiguration)
{
    escreveIni({"NetSend         :S", "CaminhoNetSend  :\\\\balcao\\termica"});
    inicia();
    ASSERT_EQ(servicos->commands.size(), 1u);
    EXPECT_EQ(servicos->commands.at(0).commandLine, "net use lpt1 \\\\balcao\\termica");
    EXPECT_TRUE(servicos->commands.at(0).waited);
}
