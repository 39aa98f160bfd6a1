// The window's start-up: qel.ini, the connection, the caption and the
// fiscal settings files.
#include "common/QelIni.h"
#include "common/Secrets.h"
#include "database/testing/PrivateServer.h"
#include "updater/tests/Atualizador.h"

#include "platform/build/BuildPaths.h"
#include "platform/vb/Text.h"
#include "updater/TelasTrevandil.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/testing/FormClasses.h"

#include <QFile>

using namespace testes;

namespace {

// Creates the folder as well, so a test can name a path in a folder that is not there yet. A
// failed open is recorded as a fatal failure but returns only from this helper, and the test
// itself carries on. The text is written as Latin-1.
void escreveArquivo(const QString &caminho, const QString &texto)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toLatin1());
}

// Gives an empty text for a file that cannot be opened, the same as for an empty one. A test that
// has to prove a file is absent asks QFile::exists.
QString le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

TEST_F(Atualizador, OpensTheDatabaseOfQelIniAndShowsTheCompany)
{
    usaBancoEntregue();
    // The caption comes from this table, so the row inserted next has to be the only one.
    executa("Delete From CliDono");
    executa("Insert Into CliDono (IDCLIENTE, CLIENTE) Values (1, 'Padaria Modelo')");
    escreveIni({"Caixa:0"});
    boxes.answer(forms::vbOK, "FIM.");
    FrmAtualiza &f = abre();
    EXPECT_EQ(f.Caption(), "Empresa: Padaria Modelo");
    EXPECT_TRUE(ConexaoGlobal.isOpen());
    // The expected text starts with a blank, which is part of the connection text of the first
    // provider.
    EXPECT_TRUE(ConexaoGlobal.ConnectionString().startsWith(" provider=LCPI.IBProvider.1;data source=\"" +
                                                            banco.path() + "/VENDAS.FDB\" ;"));
    EXPECT_EQ(f.ImpressoraBema, "N");
    // Closing the window closes the connection.
    f.cmdSair_Click();
    EXPECT_FALSE(ConexaoGlobal.isOpen());
}

TEST_F(Atualizador, ACompanyTableWithoutRowsKeepsTheDesignCaption)
{
    usaBancoEntregue();
    executa("Delete From CliDono");
    escreveIni();
    boxes.answer(forms::vbOK, "FIM.");
    FrmAtualiza &f = abre();
    // With no company to show, the caption set in the design stays, without an "Empresa:" in front
    // of nothing.
    EXPECT_EQ(f.Caption(), "Atualização do Banco de Dados");
}

TEST_F(Atualizador, ReadsTheLinesOfQelIniThatTheUpdaterUses)
{
    usaBancoEntregue();
    const QString local = banco.path();
    struct Caso {
        QStringList linhas;
        QString bema;
        QString inicio;   // the connection text that opened the database
    };
    // These are the openings of the three connection texts. They also differ in how the file is
    // joined to the folder: a slash for the first provider and a backslash for ibole.
    const QString lcpi = " provider=LCPI.IBProvider.1;data source=\"" + local + "/VENDAS.FDB\" ;";
    const QString ibole =
        " Provider=ibole.Provider.v4;Persist Security Info=False;Data Source=\"" + local + "\\VENDAS.FDB\"";
    const QString alternativo = "Provider=LCPI.IBProvider.5.Free;";
    // The lines are matched with their letter case: ModImpBema:S turns the printer on but BEMA
    // does not, and Banco:fire opens with the first provider while Banco:sql falls to the second.
    // A blank after the S of the iCloud line is enough for the location to be opened as if the
    // line were not there.
    const Caso casos[] = {
        {{"ParImprBematech28"}, "S", lcpi},
        {{"ModImpBema:S"}, "S", lcpi},
        {{"BEMA"}, "N", lcpi},
        {{"ProviderZstyle:S"}, "N", ibole},
        {{"ProviderZstyle:N"}, "N", lcpi},
        {{"Banco:SQL", "ProviderZstyle:S"}, "N", ibole},
        {{"iCloud          :S", "ProviderZstyle:S"}, "N", ibole},
        {{"Banco:fire"}, "N", lcpi},
        {{"Banco:SqlServer"}, "N", lcpi},
        {{"iCloud          :S "}, "N", lcpi},
        // SQL Server and Jet are not here: the second provider opens the file.
        {{"Banco:sql"}, "N", alternativo},
        {{"Banco:acess"}, "N", alternativo},
    };
    for (const Caso &c : casos) {
        escreveIni(c.linhas);
        // Once the second provider has been used it is kept for later connections. Without this
        // reset, a case that falls back would decide the provider of the cases after it.
        FrmAtualiza::esqueceProvedor();
        janela().ConectaBanco(QString());
        EXPECT_EQ(janela().ImpressoraBema, c.bema) << c.linhas.join('|').toStdString();
        EXPECT_TRUE(ConexaoGlobal.ConnectionString().startsWith(c.inicio))
            << c.linhas.join('|').toStdString() << " -> " << ConexaoGlobal.ConnectionString().toStdString();
    }
    // A line with Bema in the location line counts too.
    escreveIni({}, local);
    // Rewrites the whole file, with a blank after the location. The provider is not reset here, so
    // the second one, left by the last case, is still in use. The printer line is read all the
    // same.
    vb::writeLines(programa.filePath("qel.ini"), {local + " ", "Bema"});
    janela().ConectaBanco(QString());
    EXPECT_EQ(janela().ImpressoraBema, "S");
}

TEST_F(Atualizador, HostedModeReadsTheServerFromTheSettings)
{
    usaBancoEntregue();
    escreveIni({"iCloud          :S"});
    // With nothing stored in the settings the server is empty and the database is just the file
    // name at the root, hence ":/VENDAS.FDB".
    EXPECT_EQ(FrmAtualiza::servidorNuvem() + ":" + FrmAtualiza::bancoNuvem(), ":/VENDAS.FDB");
    // The fallback provider ignores hosted mode and opens the location.
    janela().ConectaBanco(QString());
    EXPECT_TRUE(ConexaoGlobal.ConnectionString().startsWith("Provider=LCPI.IBProvider.5.Free;"));
}

TEST_F(Atualizador, WithoutQelIniTheProgramEnds)
{
    forms::ExpectEnd fim;
    boxes.answer(forms::vbOK, "Arquivo qel.INI não encontrado ");
    // ConectaBanco does not return without its settings file: the box is shown, the program ends,
    // and the End arrives here as an exception.
    EXPECT_THROW(janela().ConectaBanco(QString()), vb::EndCalled);
    EXPECT_EQ(fim.calls, 1);
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbInformation);
}

TEST_F(Atualizador, ADatabaseThatNeitherProviderOpensEndsInTheFatalBox)
{
    usaBancoEntregue();
    // The location is well formed but has no database, so both providers are tried and both fail.
    vb::writeLines(programa.filePath("qel.ini"), {programa.filePath("nada")});
    // The mere presence of this file brings up the first box. Its contents do not matter.
    escreveArquivo(programa.filePath("GDS32.dll"), "x");
    forms::ExpectEnd fim;
    boxes.answer(forms::vbOK, "Excluir o Arquivo GDS32.dll que está dentro da pasta " + programa.path());
    // The GDS32 warning comes first and the fatal box last, which is why the checks below look at
    // the back of the list. The 43 blanks are part of the text.
    boxes.answer(forms::vbOK, QString(43, ' ') + "Erro ao Abrir o Banco de Dados \r\n Contate o "
                                                 "Desenvolvedor/Analista de Sistemas!  Descrição : ");
    EXPECT_THROW(janela().ConectaBanco(QString()), vb::EndCalled);
    EXPECT_EQ(fim.calls, 1);
    EXPECT_EQ(boxes.boxes().back().title, "Mercavio");
    EXPECT_EQ(boxes.boxes().back().icon, forms::vbCritical);
}

TEST_F(Atualizador, ALocationLineThatWouldCarrySettingsOfItsOwnIsRefusedBeforeAnyConnection)
{
    usaBancoEntregue();
    const QString locais[] = {banco.path() + ";user id=outro;password=x", banco.path() + "=x", "", "\x01\x02"};
    for (const QString &local : locais) {
        escreveIni({"Caixa:1"}, local);
        FrmAtualiza::esqueceProvedor();
        forms::ExpectEnd fim;
        // The expected text comes from the same function the updater uses, so the wording is kept
        // in one place. The check on "linha 1" below makes sure that it still tells the user where
        // to look.
        boxes.answer(forms::vbOK, QelIni::problemaDoLocal(local));
        EXPECT_THROW(janela().ConectaBanco(QString()), vb::EndCalled) << local.toStdString();
        EXPECT_EQ(fim.calls, 1);
        EXPECT_TRUE(boxes.boxes().back().text.startsWith("Arquivo qel.ini, linha 1")) << local.toStdString();
        EXPECT_EQ(boxes.boxes().back().title, "Mercavio");
        EXPECT_FALSE(ConexaoGlobal.isOpen()) << local.toStdString();
    }
}

TEST_F(Atualizador, AfterTheFallbackEveryConnectionUsesIt)
{
    usaBancoEntregue();
    // ACESS leads to a provider that cannot open this file, which forces the fallback on the first
    // connection.
    escreveIni({"Banco:ACESS"});
    janela().ConectaBanco(QString());
    ASSERT_TRUE(ConexaoGlobal.ConnectionString().startsWith("Provider=LCPI.IBProvider.5.Free;"));
    // The fallback connection has to work with repeatable reads like the rest of the updater
    // expects, so the level is checked as well as the text.
    EXPECT_EQ(ConexaoGlobal.IsolationLevel, data::adXactRepeatableRead);
    // Fire now, but the primary provider is never tried again; the GDS32
    // warning comes at each connection while the file is there.
    escreveIni({"Banco:FIRE"});
    escreveArquivo(programa.filePath("GDS32.dll"), "x");
    // One answer for one connection: the file was not there for the first ConectaBanco, and the
    // second one warns.
    boxes.answer(forms::vbOK, "Excluir o Arquivo GDS32.dll");
    janela().ConectaBanco(QString());
    EXPECT_TRUE(ConexaoGlobal.ConnectionString().startsWith("Provider=LCPI.IBProvider.5.Free;"));
    EXPECT_TRUE(ConexaoGlobal.ConnectionString().contains("Location=\"" + banco.path() + "/VENDAS.FDB\";"));
}

// The database password is one value of both texts, whatever it holds: the
// database opened is the one of line 1, and the password reaches the engine
// whole.
TEST_F(Atualizador, AnyPasswordIsOneValueOfTheConnectionTexts)
{
    usaBancoEntregue();
    const QByteArray antes = qgetenv("QEL_DB_PASSWORD");
    // Each password holds something that has a meaning in a connection text: a separator, a
    // complete setting that names another database, a double quote and an apostrophe.
    const QString senhas[] = {"ab;cd", "x;data source=outro:/srv/OUTRO.FDB", "\"aspas", "'apostrofo"};
    // The first provider's text, and the second's (a Jet database is not served here).
    for (const QString &tipo : {QStringLiteral("Banco:FIRE"), QStringLiteral("Banco:ACESS")})
        for (const QString &senha : senhas) {
            SCOPED_TRACE((tipo + " " + senha).toStdString());
            qputenv("QEL_DB_PASSWORD", senha.toUtf8());
            escreveIni({tipo});
            // Both providers build a text of their own, so each round has to start from the first
            // one again.
            FrmAtualiza::esqueceProvedor();
            janela().ConectaBanco(QString());
            ASSERT_TRUE(ConexaoGlobal.isOpen());
            // The text is parsed back into its parts. For "x;data source=outro:/srv/OUTRO.FDB" the
            // password has to come out whole, with the host still empty and the database still the
            // one in the test's folder.
            const data::ConnectionTarget alvo = data::parseConnectionString(ConexaoGlobal.ConnectionString());
            EXPECT_EQ(alvo.password, senha);
            EXPECT_TRUE(alvo.host.isEmpty());
            EXPECT_EQ(alvo.database, banco.filePath("VENDAS.FDB"));
            // Closed in each round so that the next isOpen speaks for its own connection.
            ConexaoGlobal.Close();
        }
    qputenv("QEL_DB_PASSWORD", antes);
}

TEST_F(Atualizador, CreatesTheMissingFiscalSettingsFilesFromTheirTemplates)
{
    usaBancoEntregue();
    // Clears whatever the program folder has, so that the files found later come from this test.
    for (const char *pasta : {"NFE", "SAT", "NFCe"})
        QDir(programa.filePath(pasta)).removeRecursively();
    escreveIni();
    escreveArquivo(programa.filePath("NFE/nfeConfig_novo.ini"), "modelo nfe");
    // This store already has its own settings, with a text that differs from the template's, so an
    // overwrite would show.
    escreveArquivo(programa.filePath("NFE/nfeConfig.ini"), "da loja");
    escreveArquivo(programa.filePath("SAT/cfesatConfig_novo.ini"), "modelo sat");
    // The folder is written NFCE here and NFCe in the clean-up above, to cover a folder whose case
    // differs from the usual name.
    escreveArquivo(programa.filePath("NFCE/nfceConfig_novo.ini"), "modelo nfce");
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    // An existing file stays as it is; the missing ones come from the templates
    // (the folders are found whatever their case).
    EXPECT_EQ(le(programa.filePath("NFE/nfeConfig.ini")), "da loja");
    EXPECT_EQ(le(programa.filePath("SAT/cfesatConfig.ini")), "modelo sat");
    EXPECT_EQ(le(programa.filePath("NFCE/nfceConfig.ini")), "modelo nfce");
}

TEST_F(Atualizador, AMissingSatFolderStopsTheFileCheckThere)
{
    usaBancoEntregue();
    for (const char *pasta : {"NFE", "SAT", "NFCe"})
        QDir(programa.filePath(pasta)).removeRecursively();
    escreveIni();
    escreveArquivo(programa.filePath("NFE/nfeConfig_novo.ini"), "modelo nfe");
    escreveArquivo(programa.filePath("NFCe/nfceConfig_novo.ini"), "modelo nfce");
    // The folders are checked in the order NFE, SAT, NFCe. The missing SAT folder raises an error
    // that ends the check, so the NFE file has been made and the NFCe one has not. The update
    // itself continues up to its "FIM." box.
    boxes.answer(forms::vbOK, "Erro VerificaIniNFeSatNFCe descrição: ");
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(le(programa.filePath("NFE/nfeConfig.ini")), "modelo nfe");
    // Asks for the file itself, because le would give an empty text for a missing file and for an
    // empty one.
    EXPECT_FALSE(QFile::exists(programa.filePath("NFCe/nfceConfig.ini")));
    EXPECT_EQ(boxes.boxes().front().icon, forms::vbInformation);
}

TEST_F(Atualizador, TheShippedTemplatesAreInTheProgramFolder)
{
    // The build installs them beside the program.
    const QString bin = platform::build::binDir();
    for (const char *modelo : {"NFE/nfeConfig_novo.ini", "SAT/cfesatConfig_novo.ini", "NFCe/nfceConfig_novo.ini"})
        EXPECT_TRUE(QFile::exists(bin + "/" + modelo)) << modelo;
    // Compares whole lines, so the key has to stand in the template exactly like this, without
    // blanks around the equals sign.
    EXPECT_TRUE(vb::readLines(bin + "/SAT/cfesatConfig_novo.ini").contains("CodigoAtivacao="));
}

TEST_F(Atualizador, TheWindowHasItsControlsWhereTheDesignPutsThem)
{
    usaBancoEntregue();
    escreveIni();
    boxes.answer(forms::vbOK, "FIM.");
    FrmAtualiza &f = abre();
    EXPECT_EQ(f.lblInformacao->Caption(), "Processo de Atualização");
    EXPECT_EQ(f.lblInformacaoVersao->Caption(), "NÚMERO DA VERSÃO");
    EXPECT_EQ(f.Label3->Caption(), "Novas Alterações : ");
    EXPECT_FALSE(f.lblAguardeDemora->Visible());
    EXPECT_FALSE(f.trmStatus->Visible());
    EXPECT_TRUE(f.optVersao[4]->Value());
    EXPECT_FALSE(f.optVersao[3]->Visible());
    // In view at the design size: the reference buttons and Sair; the tools
    // lie beyond it.
    const int largura = 11565, altura = 7050;
    for (forms::CommandButton *b : {f.cmdCest.get(), f.cmdMunicipioIBGE.get(), f.cmdSair.get()})
        EXPECT_LE(b->Left() + b->Width(), largura);
    // These tools exist and can be clicked by a test, but a user sees them only by making the
    // window larger than the design.
    for (forms::CommandButton *b : {f.cmdEntrega2.get(), f.cmdPrima.get(), f.cmdAtualizar.get(),
                                    f.cmdTodasVersoesQEL.get()})
        EXPECT_TRUE(b->Left() >= largura || b->Top() >= altura) << b->Name().toStdString();
    EXPECT_EQ(f.cmdCest->Caption(), "Atualiza CEST");
    EXPECT_EQ(f.cmdEntrega2->ToolTipText(), "Cria Campo IdItemComanda");
}

// On a server, the password comes from qel.secrets of the program folder:
// missing, a folder, a link to nothing or written with a blank before "=",
// the one box names the file and what to do before the engine's words; the
// file as the server wrote it opens the database.
TEST_F(Atualizador, AQelSecretsThatGivesNoPasswordIsNamedWhenTheServerRefusesTheLogin)
{
    const QByteArray antes = qgetenv("QEL_DB_PASSWORD");
    // The variable has to be out of the way, so that qel.secrets is the one place the password can
    // come from.
    qunsetenv("QEL_DB_PASSWORD");
    usaBancoEntregue();
    database::testing::PrivateServer servidor(programa.filePath("run"), true);
    QString saida;
    ASSERT_TRUE(servidor.start(saida)) << saida.toStdString();
    // The location names the private server and not just the folder, so opening it needs a login.
    // With the plain folder the password would not be put to the test.
    escreveIni({}, servidor.location(banco.path()));
    const QString arquivo = programa.filePath("qel.secrets");
    // The server wrote its password in its own run folder. The program folder has no qel.secrets
    // yet, which is the state of the first case.
    const QString senha = qel::secretInFile(programa.filePath("run/qel.secrets"), "QEL_DB_PASSWORD");
    ASSERT_FALSE(senha.isEmpty());
    // Each case prepares the path in a different way and gives the start of the message expected
    // for it. In the last one the password is right and the blank before the equals sign alone
    // makes the line unusable.
    const struct {
        const char *nome;
        std::function<void()> prepara;
        QString comeco;
    } casos[] = {
        {"missing", [] {}, "Senha do Banco de Dados não lida: o arquivo qel.secrets não existe na pasta do programa"},
        {"folder", [&] { QDir().mkpath(arquivo); }, "Senha do Banco de Dados não lida: " + arquivo + " é uma pasta"},
        {"broken link", [&] { QFile::link(programa.filePath("outra/qel.secrets"), arquivo); },
         "Senha do Banco de Dados não lida: o arquivo " + arquivo + " é um atalho para"},
        {"blank before =", [&] { vb::writeLines(arquivo, {"QEL_DB_PASSWORD = " + senha}); },
         "Senha do Banco de Dados não lida: o arquivo " + arquivo + ", linha 1 (\"QEL_DB_PASSWORD =...\"), tem espaço"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The case before may have left a file, a link or a folder under this name. The first call
        // removes a file or a link and the second a folder, so both are needed.
        QFile::remove(arquivo);
        QDir(arquivo).removeRecursively();
        c.prepara();
        FrmAtualiza::esqueceProvedor();
        forms::ExpectEnd fim;
        boxes.answer(forms::vbOK, c.comeco);
        EXPECT_THROW(janela().ConectaBanco(QString()), vb::EndCalled);
        EXPECT_EQ(fim.calls, 1);
        EXPECT_TRUE(boxes.boxes().back().text.startsWith(c.comeco)) << boxes.boxes().back().text.toStdString();
        EXPECT_TRUE(boxes.boxes().back().text.contains("Erro ao Abrir o Banco de Dados"));
        // The message quotes the faulty line up to the equals sign and leaves the value out. The
        // password must not show up in a box.
        EXPECT_FALSE(boxes.boxes().back().text.contains(senha));
        EXPECT_FALSE(ConexaoGlobal.isOpen());
    }
    QFile::remove(arquivo);
    QDir(arquivo).removeRecursively();
    // The file is copied just as the server wrote it. No box is queued, so the login has to work
    // at the first attempt.
    ASSERT_TRUE(QFile::copy(programa.filePath("run/qel.secrets"), arquivo));
    FrmAtualiza::esqueceProvedor();
    janela().ConectaBanco(QString());
    EXPECT_TRUE(ConexaoGlobal.isOpen());
    ConexaoGlobal.Close();
    // Puts the variable back only if it had a value, since setting it to an empty text is not the
    // same as leaving it unset.
    if (!antes.isEmpty())
        qputenv("QEL_DB_PASSWORD", antes);
}

// A qel.secrets every account can read is told as the updater starts, and
// the update goes on.
TEST_F(Atualizador, AQelSecretsEveryAccountCanReadIsToldAtTheStart)
{
    usaBancoEntregue();
    escreveIni();
    const QString arquivo = programa.filePath("qel.secrets");
    // The file holds a different password from the updater's. The warning depends on who can read
    // the file, not on which passwords are in it.
    vb::writeLines(arquivo, {"QEL_CHECKOUT_DB_PASSWORD=outra"});
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Called after the permissions are set, because it describes the file as it stands at that
    // moment. Asked earlier, it would give another text.
    boxes.answer(forms::vbOK, qel::secretsExposure());
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    // Exactly two boxes, with the warning first: the user is told before the update runs, and the
    // update still reaches its end.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_TRUE(boxes.boxes().front().text.startsWith("O arquivo " + arquivo + " pode ser lido por todos os usuários"));
    EXPECT_EQ(boxes.boxes().front().icon, forms::vbExclamation);
}

// A password ending in an ideographic or an em space, as scripts/server.sh
// made SYSDBA with it: read back from qel.secrets, the updater logs in with it.
TEST_F(Atualizador, APasswordEndingInAnIdeographicOrEmSpaceLogsInThroughQelSecrets)
{
    const QByteArray antes = qgetenv("QEL_DB_PASSWORD");
    usaBancoEntregue();
    // The second literal is split because a hex escape takes in all the hex digits that follow it.
    // Written in one piece, the c and a of "caixa" would become part of the escape.
    for (const QByteArray &senha : {QByteArray("senha do servidor\xe3\x80\x80"), QByteArray("\xe2\x80\x83"
                                                                                            "caixa\xe2\x80\x83")}) {
        SCOPED_TRACE(senha.toStdString());
        QTemporaryDir run;
        // Set before the server starts, so that the server creates its login with this password
        // and writes it to qel.secrets in the run folder.
        qputenv("QEL_DB_PASSWORD", senha);
        database::testing::PrivateServer servidor(run.path());
        QString saida;
        ASSERT_TRUE(servidor.start(saida)) << saida.toStdString();
        // Taken away again before the updater connects. Otherwise the password could come from the
        // environment and the reading of the file would go unproved.
        qunsetenv("QEL_DB_PASSWORD");
        QFile::remove(programa.filePath("qel.secrets"));
        ASSERT_TRUE(QFile::copy(run.filePath("qel.secrets"), programa.filePath("qel.secrets")));
        escreveIni({}, servidor.location(banco.path()));
        FrmAtualiza::esqueceProvedor();
        janela().ConectaBanco(QString());
        EXPECT_TRUE(ConexaoGlobal.isOpen());
        // The text of the first provider shows that the login worked at once. If the trailing
        // space had been trimmed on reading, the server would have refused the password.
        EXPECT_TRUE(ConexaoGlobal.ConnectionString().startsWith(" provider=LCPI.IBProvider.1;"))
            << ConexaoGlobal.ConnectionString().toStdString();
        ConexaoGlobal.Close();
    }
    if (!antes.isEmpty())
        qputenv("QEL_DB_PASSWORD", antes);
}

// Every window of TREVANDIL, read from its sources, is named as open to whoever
// runs the program (it has no login), each with what it is.
TEST(TelasTrevandil, EveryWindowOfTheSourcesIsNamedWithWhatItIs)
{
    QStringList nomes;
    for (const platform::forms::OpenScreen &t : TelasTrevandil()) {
        nomes << QString::fromLatin1(t.screen);
        // The reason is counted without its outer blanks, so it cannot be padded to length: at
        // least 10 characters have to say something.
        EXPECT_GE(QString::fromUtf8(t.reason).trimmed().size(), 10) << t.screen;
    }
    // The windows are gathered from the sources and compared with the names listed. A window added
    // to the updater without an entry in TelasTrevandil fails here and is named in the failure
    // message.
    const QStringList falta = platform::forms::testing::unnamedForms(
        platform::forms::testing::formClasses(platform::build::sourceDir(), {"platform/forms", "updater"}),
        "updater/", nomes);
    EXPECT_TRUE(falta.isEmpty()) << falta.join('\n').toStdString();
}

