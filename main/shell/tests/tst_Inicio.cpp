/*
 * Runs the program's whole start through inicia() and checks what it leaves behind: the globals,
 * the windows, the message boxes and the printer or system calls. Each test first writes qel.ini,
 * changes the database rows it cares about and queues the answers to login and boxes, because
 * inicia() consumes them while it runs. Partida tests start with a login already prepared; Inicio
 * tests choose their own login or stop before it. Tests that start the program repeatedly destroy
 * the default form instances between rounds, since forms, boxes and globals are shared state that
 * would otherwise carry over.
 */
#include "InicioTeste.h"
#include "common/QelIni.h"
#include "common/Secrets.h"
#include "database/testing/PrivateServer.h"
#include "main/shell/Conexao.h"

#include "main/admin/FrmSobre.h"
#include "main/customers/FrmCadCliDono.h"
#include "main/shell/FrmLogoQEL.h"
#include "main/shell/FrmMDI.h"
#include "platform/forms/Screen.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace platform;
using namespace shell_teste;

namespace {

// The start appends " - " and the company name to this title. A caption still equal to the bare
// title therefore shows that the start stopped before that step.
const QString kTitulo = QStringLiteral("BORVANTE - Sistema de Vendas QEL");

// For tests that need to get past the login. The one login prepared here serves repeated calls of
// inicia() within a test, so the loops below don't prepare it again.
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
    // The 3 is there to be ignored: it differs from the 8 expected below, so the test can tell
    // which source was used.
    escreveIni({"LinhasAposImprim:3"});
    // Register 7 is left on an old day while qel.ini names register 1, so the start has to bring
    // an existing row forward as well as make its own. Firebird reads slashed dates month first:
    // this is 2 January, and '05/10/2024' below is 10 May.
    executa("Insert Into Geral (ID, Caixa, DataAtual, DataAbertura) Values (1, 7, '01/02/2024', '01/02/2024')");
    FrmMDI &mdi = inicia();

    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(gConexao.isOpen());
    EXPECT_TRUE(gLoginEfetuado);
    // This login was not made with criaUsuario, and its user code is -1.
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
    // With no company row the registry opens with Tipo "N" and the start still runs to its end. A
    // row with an empty name takes the modal path with Tipo "E", tested further down.
    EXPECT_TRUE(visivel(dono));
    EXPECT_EQ(dono.Tipo(), "N");
    // Counts the rows that are not on the working day, so 0 covers both register 7, moved forward,
    // and register 1, newly made. A null date would not be counted, as the comparison is then
    // unknown in SQL.
    EXPECT_EQ(
        valor("Select Count(*) From Geral Where DataAtual <> '05/10/2024' Or DataAbertura <> '05/10/2024'").toLong(),
        0);
    // With no company to name, the caption ends at the separator.
    EXPECT_EQ(mdi.Caption(), kTitulo + " - ");
    EXPECT_TRUE(visivel(forms::Default<FrmLogoQEL>()));
    EXPECT_TRUE(visivel(forms::Default<FrmSobre>()));
    EXPECT_TRUE(visivel(mdi));
    EXPECT_TRUE(mdi.pnPrincipal->Visible());
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
}

TEST_F(Partida, TheOwnersDataAndTheCaption)
{
    // "Caixa:Retaguarda" takes the place of a register number and becomes gCaixa 0.
    escreveIni({"LinhasAposImprim:3"}, "Caixa:Retaguarda");
    executa("Insert Into CliDono (IDCLIENTE, Cliente, Cidade, Mens1, TelaCompacta, ImprimeViaCozinha, PedidoDiario)"
            " Values (1, 'Pizzaria Boa', 'Campinas', 'Obrigado', 'S', 'S', 'N')");
    FrmMDI &mdi = inicia();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(gCaixa, 0);
    EXPECT_EQ(gNomeEstabelecimento, "Pizzaria Boa");
    EXPECT_EQ(gCidade, "Campinas");
    EXPECT_EQ(gMens1, "Obrigado");
    // Once a company row exists the value in qel.ini counts, so this is 3 and not the 8 of the
    // first run.
    EXPECT_EQ(gLinhasAposImprim, 3);
    // The insert leaves this setting out, so "S" is what a row without an explicit value gives;
    // with no row at all the first test gets "N".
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
    // Starts as true so that the check below fails if the modal handler never runs. The empty tipo
    // does the same for the mode.
    bool painelCarregado = true;
    // The handler runs while the registry is open inside inicia(), the only moment at which the
    // order of the steps can be observed. After inicia() returns the panel is loaded either way.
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
    // A null mode shows the panel, and a stored mode hides it, even a single space.
    // EsconderBotaoResta:S hides it although the mode is null, while N changes nothing.
    const Caso casos[] = {
        {QVariant(), "", true},
        {QVariant("D"), "", false},
        {QVariant(" "), "", false},
        {QVariant(), "EsconderBotaoResta:S", false},
        {QVariant(), "EsconderBotaoResta:N", true},
    };
    for (const Caso &c : casos) {
        escreveIni(c.esconder.isEmpty() ? QStringList() : QStringList{c.esconder});
        // The mode is bound as a parameter so that an invalid QVariant is stored as null. The
        // update has no Where and relies on the CliDono2 row the database already holds; without
        // one it would change nothing.
        gConexao.Execute("Update CliDono2 Set CravarModoVenda = ?", {c.modo});
        inicia();
        EXPECT_EQ(visivel(forms::Default<FrmLogoQEL>()), c.painel) << c.modo.toString().toStdString();
        // Without this, a panel left visible by one case would satisfy or break the check of the
        // next.
        forms::destroyDefaultInstances();
    }
}

TEST_F(Partida, WithoutCliDono2TheQuickStartPanelShows)
{
    escreveIni();
    // A missing row has to act like a null mode, the first case of the test above.
    executa("Delete From CliDono2");
    inicia();
    EXPECT_TRUE(visivel(forms::Default<FrmLogoQEL>()));
}

TEST_F(Partida, AFailureInTheCatalogueSkipsTheRestOfTheStartUp)
{
    escreveIni();
    // The connection and the login still succeed; the start fails later, when it reaches the
    // registers' table.
    executa("Drop Table Geral");
    boxes.answer(forms::vbOK, "Nome Erro :");
    FrmMDI &mdi = inicia();
    EXPECT_FALSE(forms::Default<FrmCadCliDono>().isLoaded());
    EXPECT_FALSE(forms::Default<FrmLogoQEL>().isLoaded());
    // The bare title, without even the separator, shows that the caption step was skipped too. The
    // main window stays open and the pointer is restored, so this failure does not end the program
    // as a failed connection does.
    EXPECT_EQ(mdi.Caption(), kTitulo);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
    EXPECT_TRUE(visivel(mdi));
}

// Built on Inicio because Partida would already have prepared a successful login.
TEST_F(Inicio, NobodyLoggingInEndsTheProgram)
{
    escreveIni();
    desisteDoLogin();
    // Has to exist before inicia() is called: the program's end then reaches the test as
    // vb::EndCalled, and calls tells how many times it was requested.
    forms::ExpectEnd fim;
    EXPECT_THROW(inicia(), vb::EndCalled);
    EXPECT_EQ(fim.calls, 1);
    EXPECT_FALSE(gLoginEfetuado);
    EXPECT_FALSE(forms::Default<FrmMDI>().isVisible());
}

TEST_F(Inicio, EachFailureOfTheStartEndsTheProgramSayingWhatIsWrongAndWhatToDo)
{
    // qel.ini as written, and the one box the start shows before it ends: its
    // title and the text it begins with. No box shows a bare error number.
    struct Caso {
        QStringList linhas;
        QString titulo;
        QString texto;
    };
    const QString corrija = QelIni::corrijaCaminho();
    // The temporary QFile creates an empty DADOS and closes it at the end of the statement. The
    // name has no extension, so only the file on disk tells it from a folder.
    QFile(pasta() + "/DADOS").open(QIODevice::WriteOnly);   // a file where a folder is expected
    const Caso casos[] = {
        {{},
         "Mercavio",
         "Arquivo qel.ini vazio: a linha 1 deve ter o Caminho do Banco de Dados (a pasta do VENDAS.FDB, ou "
         "servidor:pasta) e a linha 2 o caixa (\"Caixa:1\" ou \"Caixa:Retaguarda\"). Configure-o no OSTRELVIN."},
        // A number the configuration tool's box took, too large for the program.
        {{pasta(), "Caixa:1", "LinhasAposImprim:99999999"},
         "Mercavio",
         "Arquivo qel.ini, linha 3 (\"LinhasAposImprim:99999999\"): \"99999999\" não é um número (inteiro de -32768 a "
         "32767). Corrija o valor no OSTRELVIN."},
        {{pasta(), "Caixa:1", "IMPRIMENADA", "parTempoImprLinha:"},
         "Mercavio",
         "Arquivo qel.ini, linha 4 (\"parTempoImprLinha:\"): falta o número (inteiro de -32768 a 32767). Corrija o "
         "valor no OSTRELVIN."},
        // A fraction the runtime would round: the copies are whole, or refused by line.
        {{pasta(), "Caixa:1", "IMPRIMENADA", "parViaImpressao  :1,5"},
         "Mercavio",
         "Arquivo qel.ini, linha 4 (\"parViaImpressao  :1,5\"): \"1,5\" não é um número (inteiro de -32768 a 32767). "
         "Corrija o valor no OSTRELVIN."},
        {{pasta(), "Caixa:1", "parViaImpressao  :2,5"},
         "Mercavio",
         "Arquivo qel.ini, linha 3 (\"parViaImpressao  :2,5\"): \"2,5\" não é um número (inteiro de -32768 a 32767). "
         "Corrija o valor no OSTRELVIN."},
        {{pasta(), "Caixa:1", "PMargemEsqImpr  :dois"},
         "Mercavio",
         "Arquivo qel.ini, linha 3 (\"PMargemEsqImpr  :dois\"): \"dois\" não é um número (inteiro de -32768 a 32767). "
         "Corrija o valor no OSTRELVIN."},
        // The database file itself, or another file, where its folder is expected.
        {{pasta() + "/VENDAS.FDB", "Caixa:1"},
         "Erro",
         "Arquivo qel.ini, linha 1 (\"" + pasta() +
             "/VENDAS.FDB\"): é o nome de um arquivo, e não a pasta do "
             "VENDAS.FDB. " +
             corrija + "\r\n\r\nDescrição : "},
        {{pasta() + "/DADOS", "Caixa:1"},
         "Erro",
         "Arquivo qel.ini, linha 1 (\"" + pasta() + "/DADOS\"): é o nome de um arquivo, e não a pasta do VENDAS.FDB. " +
             corrija + "\r\n\r\nDescrição : "},
        {{pasta() + "/VENDAS.GDB", "Caixa:1"},
         "Erro",
         "Arquivo qel.ini, linha 1 (\"" + pasta() +
             "/VENDAS.GDB\"): é o nome de um arquivo, e não a pasta do "
             "VENDAS.FDB. " +
             corrija + "\r\n\r\nDescrição : "},
        {{pasta() + "/nada", "Caixa:1"},
         "Erro",
         "Arquivo do Banco de Dados não encontrado: " + pasta() + "/nada/VENDAS.FDB. " + corrija +
             "\r\n\r\nDescrição : "},
        {{"127.0.0.1/1:" + pasta(), "Caixa:1"},
         "Erro",
         "Servidor do Banco de Dados fora do ar ou fora de rede: verifique a rede e o servidor do Banco de Dados"
         "\r\n\r\nDescrição : "},
        {{"host-que-nao-existe.invalid:" + pasta(), "Caixa:1"},
         "Erro",
         "Servidor do Banco de Dados fora do ar ou fora de rede: verifique a rede e o servidor do Banco de Dados"
         "\r\n\r\nDescrição : "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linhas.join('|').toStdString());
        // The recorded boxes pile up over the cases, so each case counts from here and expects
        // exactly one more.
        const size_t antes = boxes.boxes().size();
        escreveLinhas(c.linhas);
        boxes.answer(forms::vbOK, c.texto);
        forms::ExpectEnd fim;
        EXPECT_THROW(inicia(), vb::EndCalled);
        EXPECT_EQ(fim.calls, 1);
        ASSERT_EQ(boxes.boxes().size(), antes + 1);
        const forms::BoxRecord &caixa = boxes.boxes().back();
        EXPECT_EQ(caixa.title, c.titulo);
        EXPECT_EQ(caixa.icon, forms::vbCritical);
        EXPECT_TRUE(caixa.text.startsWith(c.texto)) << caixa.text.toStdString();
        // Matches an "n" followed by "º" or "o", an optional colon and a digit, as in "Erro nº:
        // 12", besides SQLCODE and isc_ names. "linha 3" passes, since no such "n" stands before
        // its digit. New message texts must avoid wording like "no 5", which would match as well.
        EXPECT_FALSE(caixa.text.contains(QRegularExpression("n[ºo]\\s*:?\\s*\\d|SQLCODE|isc_",
                                                            QRegularExpression::CaseInsensitiveOption)))
            << caixa.text.toStdString();
        forms::destroyDefaultInstances();
    }
}

TEST_F(Inicio, AHostileLocationLineIsRefusedOrTakenAsOneValueAndNothingElseIsReached)
{
    // A server of the test's own that no line names as its location: the
    // settings smuggled into line 1 point at it, and it must hear nothing.
    QTcpServer outro;
    // No port is given, so the system picks a free one; alvo below is built from it in Firebird's
    // host/port:path form.
    ASSERT_TRUE(outro.listen(QHostAddress::LocalHost));
    const QString alvo = "127.0.0.1/" + QString::number(outro.serverPort()) + ":/x/VENDAS.FDB";
    const QString recusado = "Corrija o Caminho do Banco de Dados no OSTRELVIN (aba Geral): a pasta do VENDAS.FDB, ou "
                             "servidor:pasta.";
    struct Caso {
        QString local;
        QString texto;   // the box; empty: the location is taken, and not found
    };
    // 3000 characters in one name, far longer than common file systems accept, so it can't exist.
    // It checks that length alone does not get a location refused.
    const QString longo = pasta() + "/" + QString(3000, 'a');
    const Caso casos[] = {
        {pasta() + ";data source=" + alvo,
         "Arquivo qel.ini, linha 1 (\"" + QelIni::mostraLinha(pasta() + ";data source=" + alvo) +
             "\"): o Caminho do Banco de Dados não pode ter \";\" nem \"=\". " + recusado},
        {pasta() + " ; user id=outro;password=x", ""},
        {pasta() + "=" + alvo, ""},
        {pasta() + "\" ; dsn=\"" + alvo, ""},
        {"", "Arquivo qel.ini, linha 1: falta o Caminho do Banco de Dados. " + recusado},
        {pasta() + QChar(0) + ";dsn=" + alvo,
         "Arquivo qel.ini, linha 1: o Caminho do Banco de Dados tem caracteres que não são texto (o arquivo pode "
         "estar danificado). " + recusado},
        {QString("\x01\x02\x7f") + QChar(0x81), ""},
        // Quotes and length carry nothing: the location is looked for as it is written.
        {pasta() + "/\"a'b", QString()},
        {pasta() + "/a\"\"", QString()},
        {longo, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QelIni::mostraLinha(c.local).toStdString());
        escreveLinhas({c.local, "Caixa:1"});
        // The fixture's connection is open by now. Closing it lets the isOpen() check below speak
        // for this start alone.
        gConexao.Close();
        // The validator is asked directly as well, so that its verdict can be compared with the
        // box the start shows for the same line.
        const QString problema = QelIni::problemaDoLocal(c.local.trimmed());
        // Null and empty strings mean different things in the table: QString() marks a location
        // that is accepted, "" one that is refused without its wording being fixed here, and other
        // text is the exact refusal.
        const bool aceito = c.texto.isNull();
        EXPECT_EQ(problema.isEmpty(), aceito);
        if (!aceito && !c.texto.isEmpty()) {
            EXPECT_EQ(problema, c.texto);
        }
        // No text is given, because the wording depends on the case and is checked below.
        boxes.answer(forms::vbOK);
        forms::ExpectEnd fim;
        const size_t antes = boxes.boxes().size();
        EXPECT_THROW(inicia(), vb::EndCalled);
        ASSERT_EQ(boxes.boxes().size(), antes + 1);
        const forms::BoxRecord &caixa = boxes.boxes().back();
        if (aceito) {
            // Both connection texts name the location alone, and the engine
            // was asked for that file.
            for (const QString &texto : {Conexao::TextoConexao("FIRE", c.local), Conexao::TextoConexaoAlternativa(c.local)}) {
                // Parsing the text back shows how the location is read once embedded. If a quote
                // in it ended the value early, as in the case with both kinds of quote, the
                // database name would come out cut or another setting would change.
                const data::ConnectionTarget t = data::parseConnectionString(texto);
                EXPECT_TRUE(t.host.isEmpty());
                EXPECT_EQ(t.database, c.local + "/VENDAS.FDB");
                EXPECT_EQ(t.user.toUpper(), "SYSDBA");
            }
            EXPECT_EQ(caixa.title, "Erro");
            EXPECT_TRUE(caixa.text.startsWith("Arquivo do Banco de Dados não encontrado: " +
                                              QelIni::mostraLinha(c.local + "/VENDAS.FDB") + ". " + recusado))
                << caixa.text.toStdString();
            // (The engine's words keep the start of a long name.)
            EXPECT_TRUE(caixa.text.contains((c.local + "/VENDAS.FDB").left(500))) << caixa.text.toStdString();
        } else {
            EXPECT_EQ(caixa.title, "Mercavio");
            EXPECT_EQ(caixa.text, problema);
            // A refused location must stop the start before a connection is opened.
            EXPECT_FALSE(gConexao.isOpen());
        }
        // A wait of 0 only looks for a connection already pending, which is enough because
        // inicia() has finished with its attempts by now.
        EXPECT_FALSE(outro.waitForNewConnection(0));
        forms::destroyDefaultInstances();
    }
}

// Uses no fixture, so it saves and restores the environment variable and the program path itself.
// MotivoFalha works from the engine's message text and the location, so no server is needed.
TEST(MotivoFalha, AWrongDatabasePasswordIsSaidAsSuchAndAnUnknownFailureGetsNoGuess)
{
    // An unset variable reads as empty, so the restoring code below puts back only a value that is
    // not empty.
    const QByteArray antes = qgetenv("QEL_DB_PASSWORD");
    const QString recusada = "Your user name and password are not defined. Ask your database administrator to "
                             "set up a Firebird login.\nSQLCODE=-902\nisc_login";
    // A password given, and refused.
    qputenv("QEL_DB_PASSWORD", "errada");
    EXPECT_EQ(Conexao::MotivoFalha(recusada, "servidor:/dados"),
              "Senha do Banco de Dados inválida: verifique a senha desta instalação");
    // None given, and no qel.secrets to give it: the file is named.
    qunsetenv("QEL_DB_PASSWORD");
    QTemporaryDir pasta;
    // Points the program at a new, empty folder so that a qel.secrets elsewhere can't supply the
    // password. The path is reset before the folder is deleted at the end of the test.
    vb::App::setPath(pasta.path());
    EXPECT_TRUE(Conexao::MotivoFalha(recusada, "servidor:/dados")
                    .startsWith("Senha do Banco de Dados não lida: o arquivo qel.secrets não existe na pasta do "
                                "programa (" +
                                pasta.path() + ")."));
    vb::App::setPath(QString());
    if (!antes.isEmpty())
        qputenv("QEL_DB_PASSWORD", antes);
    EXPECT_EQ(Conexao::MotivoFalha("arithmetic exception", "servidor:/dados"), "");
    // The location names the database file itself, and that explanation wins even though the
    // message mentions the login.
    EXPECT_EQ(Conexao::MotivoFalha("isc_login", "servidor:C:\\QEL\\DADOS\\VENDAS.FDB"),
              QelIni::localEhArquivo("servidor:C:\\QEL\\DADOS\\VENDAS.FDB"));
}

TEST_F(Partida, TheNonFiscalPrinterPortOpensAtStartUp)
{
    struct Caso {
        QString modelo;
        int iniciaPorta;
        QStringList chamadas;
    };
    // The first two models are configured, with 7 and 1, before the port is opened; MP-20 goes
    // straight to the port. In the last case opening fails, yet the same call is expected and the
    // start goes on after the box.
    const Caso casos[] = {
        {"MP-4200TH", 1, {"ConfiguraModeloImpressora 7", "IniciaPorta COM2"}},
        {"MP-2500TH", 1, {"ConfiguraModeloImpressora 1", "IniciaPorta COM2"}},
        {"MP-20", 1, {"IniciaPorta COM2"}},
        {"MP-20", 0, {"IniciaPorta COM2"}},
    };
    for (const Caso &c : casos) {
        escreveIni({"ParImprBematech28:S", "ModImpBema      :" + c.modelo, "PortaImpressora :COM2"});
        // The fake devices keep their call list between rounds; without clearing it the second
        // case would also see the first one's calls.
        dispositivos->calls.clear();
        dispositivos->iniciaPortaResult = c.iniciaPorta;
        // An answer is queued only when the port result is 0, the failure that shows a box.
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
    // After C++ escaping the share is \\balcao\termica, which has to reach the command with both
    // leading backslashes.
    escreveIni({"NetSend         :S", "CaminhoNetSend  :\\\\balcao\\termica"});
    inicia();
    // An assertion, since at(0) below needs a command to exist.
    ASSERT_EQ(servicos->commands.size(), 1u);
    EXPECT_EQ(servicos->commands.at(0).commandLine, "net use lpt1 \\\\balcao\\termica");
    EXPECT_TRUE(servicos->commands.at(0).waited);
}

// A password ending in an ideographic or an em space, as scripts/server.sh
// made SYSDBA with it: read back from qel.secrets, the program's own
// connection logs in with it.
TEST_F(Inicio, APasswordEndingInAnIdeographicOrEmSpaceLogsInThroughQelSecrets)
{
    const QByteArray antes = qgetenv("QEL_DB_PASSWORD");
    gConexao.Close();
    // The bytes are UTF-8 for U+3000 and U+2003, which QString::trimmed() removes, so trimming
    // while reading the file would lose them. The second value also begins with such a space. Its
    // literal is split because "c" and "a" are hexadecimal digits and would otherwise join the
    // \x83 escape.
    for (const QByteArray &senha : {QByteArray("senha do servidor\xe3\x80\x80"), QByteArray("\xe2\x80\x83"
                                                                                            "caixa\xe2\x80\x83")}) {
        SCOPED_TRACE(senha.toStdString());
        QTemporaryDir run;
        qputenv("QEL_DB_PASSWORD", senha);
        // Declared after the temporary folder and so destroyed before it, while its files still
        // exist. The password must be in the environment before start() and gone after it, so that
        // the login below can only take it from qel.secrets.
        database::testing::PrivateServer servidor(run.path());
        QString saida;
        ASSERT_TRUE(servidor.start(saida)) << saida.toStdString();
        qunsetenv("QEL_DB_PASSWORD");
        // QFile::copy does not overwrite, so without this the second round would fail on the file
        // left by the first.
        QFile::remove(pasta() + "/qel.secrets");
        ASSERT_TRUE(QFile::copy(run.filePath("qel.secrets"), pasta() + "/qel.secrets"));
        EXPECT_EQ(qel::databasePassword().toUtf8(), senha);
        escreveLinhas({servidor.location(pasta()), "Caixa:1"});
        Conexao::AbreConexao();
        ASSERT_TRUE(gConexao.isOpen());
        // RDB$DATABASE has exactly one row in a Firebird database, so 1 proves that a query really
        // ran over the new connection.
        EXPECT_EQ(data::Recordset(gConexao, "Select Count(*) From RDB$DATABASE").value(0).toLong(), 1);
        gConexao.Close();
    }
    QFile::remove(pasta() + "/qel.secrets");
    if (!antes.isEmpty())
        qputenv("QEL_DB_PASSWORD", antes);
}

// A qel.secrets every account of the computer can read is told as the
// program starts, by name with what to do; the start goes on to the login.
TEST_F(Inicio, AQelSecretsEveryAccountCanReadIsToldAtTheStart)
{
    escreveIni();
    const QString arquivo = pasta() + "/qel.secrets";
    vb::writeLines(arquivo, {"QEL_CHECKOUT_DB_PASSWORD=outra"});
    // Sets the whole mode to 0604: the owner reads and writes, the group has nothing and others
    // can read. The file has to exist first, hence the write above.
    ASSERT_TRUE(
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    boxes.answer(forms::vbOK, "O arquivo " + arquivo + " pode ser lido por todos os usuários deste computador");
    // Giving up at the login ends the run soon after the notice, and shows that the start got that
    // far instead of stopping at the warning.
    desisteDoLogin();
    forms::ExpectEnd fim;
    EXPECT_THROW(inicia(), vb::EndCalled);
    ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join('\n').toStdString();
    // secretsExposure() is asked again here while the file is still in place with the same
    // permissions, which is why it is removed only at the end.
    EXPECT_EQ(boxes.texts().front(), qel::secretsExposure());
    EXPECT_EQ(boxes.boxes().front().icon, forms::vbExclamation);
    EXPECT_FALSE(gLoginEfetuado);
    QFile::remove(arquivo);
}
