// The tool's database layer: its connection texts, the failure messages of
// an opening, the reconnecting recordset on the real database, and its copies
// of the error reporter and the text routines.
#include "common/Globals.h"
#include "common/Secrets.h"
#include "config/MDL.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/devices/Components.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/os/Desktop.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Closes the text that TextoConexao builds. It is spelled out here rather than taken from MDL, so
// a change to these options in the tool makes the comparison fail.
const QString kFim = QStringLiteral("; ctype=none;auto_commit=true;Persist Security Info=True");

// Gives each test a database from the base class, a program folder of its own with a qel.ini, and
// simulated services, components and message boxes. What is global (application path and title,
// gHosted, services, components) is set in SetUp. TearDown puts back the path, services and
// components, because later tests run in the same process.
class BancoDaFerramenta : public database::testing::FreshDatabase {
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the replacements below exist only
        // while the test's database does.
        FreshDatabase::SetUp();
        vb::App::setPath(programa.path());
        vb::App::setTitle("OSTRELVIN");
        servicos = &os::useSimulatedServices();
        componentes = &devices::useSimulatedComponents();
        gHosted.clear();
        QFile ini(programa.filePath("qel.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QDir(dir.path()).path().toUtf8() + "\r\n1\r\n");
    }
    void TearDown() override
    {
        // Some tests move the process into a temporary folder that is deleted when their body
        // ends. The current folder belongs to the whole process, so it is put back here for the
        // next test.
        QDir::setCurrent(pastaInicial);
        gHosted.clear();
        devices::useStandInComponents();
        os::useRealServices();
        vb::App::setPath(QString());
        FreshDatabase::TearDown();
    }
    // The database's folder: the location as line 1 of qel.ini holds it.
    QString local() const { return dir.path(); }
    // The safety copy the backup offer looks for.
    void criaCopiaDeSeguranca() const
    {
        // The file stays empty: for the callers of this helper it is enough that it exists. It
        // lies in the program's Dados folder, not in the database's location, and mkpath accepts a
        // folder that is already there.
        QDir(programa.path()).mkpath("Dados");
        QFile(programa.filePath("Dados/VENDAS.FDB")).open(QIODevice::WriteOnly);
    }
    QStringList textos() const { return boxes.texts(); }

    QTemporaryDir programa;
    // Taken when the fixture is constructed, before SetUp or a test body can change the current
    // folder.
    QString pastaInicial = QDir::currentPath();
    // Answers are queued before the call that shows the boxes, each with a piece of text its box
    // should hold. The texts shown stay readable afterwards, in order.
    forms::ScriptedBoxes boxes;
    os::SimulatedServices *servicos = nullptr;
    devices::SimulatedComponents *componentes = nullptr;
};

} // namespace

TEST(TextoConexao, ChoosesTheHostedServerTheHostedFlagOrTheLocalFolder)
{
    // The prefix has 40 characters; with the 001 of conta it reaches the 43 that make up server
    // and folder.
    qputenv("QEL_HOSTED_PREFIX", "hospedado.exemplo.com.br:/bancos/cliente");
    QTemporaryDir configuracoes;
    // Must come before the first SaveSetting: Qt applies a new path only to QSettings objects
    // created afterwards.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuracoes.path());
    os::SaveSetting("QEL", "Todos", "CaminhoDominio", "nuvem.exemplo");
    os::SaveSetting("QEL", "Todos", "CaminhoDominioLocalPasta", ":/bancos");
    // A row holds the value for gHosted, the location passed in, and the part of the expected text
    // between the provider and kFim. The flag counts only as an exact capital S: "s" and "S " both
    // keep the location, while "S" joins the two saved settings, nuvem.exemplo and :/bancos,
    // before /VENDAS.FDB. A location beginning with the hosted prefix goes its own way even under
    // "S": .gdb is appended without a slash, and the rest after 43 characters, loja7, becomes the
    // user.
    struct Caso {
        const char *hospedado;
        QString local;
        QString fonte;
    };
    // Server and folder take the first 43 characters.
    const QString conta = QStringLiteral("hospedado.exemplo.com.br:/bancos/cliente001");
    const QString senha = qel::databasePassword();
    // The location, the account and the password go in as quoted values.
    const Caso casos[] = {
        {"", "SERVIDOR:C:\\Loja\\Dados",
         "\"SERVIDOR:C:\\Loja\\Dados/VENDAS.FDB\" ; user id=\"sysdba\";password=\"" + senha + "\""},
        {"s", "SERVIDOR:C:\\Loja\\Dados",
         "\"SERVIDOR:C:\\Loja\\Dados/VENDAS.FDB\" ; user id=\"sysdba\";password=\"" + senha + "\""},
        {"S ", "C:\\QEL\\DADOS", "\"C:\\QEL\\DADOS/VENDAS.FDB\" ; user id=\"sysdba\";password=\"" + senha + "\""},
        {"S", "C:\\QEL\\DADOS", "\"nuvem.exemplo:/bancos/VENDAS.FDB\" ; user id=\"sysdba\";password=\"" + senha + "\""},
        // The account stands from character 44 on; a shorter location has none.
        {"", conta + "loja7", "\"" + conta + "loja7.gdb\" ; user id=\"loja7\";password=\"KVT8203\""},
        {"S", conta, "\"" + conta + ".gdb\" ; user id=\"\";password=\"KVT8203\""},
    };
    // TextoConexao takes only the location as an argument; the flag reaches it through the global,
    // so it has to be set before each call.
    for (const Caso &c : casos) {
        gHosted = c.hospedado;
        EXPECT_EQ(MDL::TextoConexao(c.local), " provider=LCPI.IBProvider.1;data source=" + c.fonte + kFim)
            << c.hospedado << " " << c.local.toStdString();
    }
    // This test has no fixture, so it must clear the global and the variable itself or later tests
    // would build hosted texts.
    gHosted.clear();
    qunsetenv("QEL_HOSTED_PREFIX");
}

TEST_F(BancoDaFerramenta, OpensTheDatabaseOfTheLocationAndReopensOnEveryCall)
{
    EXPECT_EQ(MDL::AbreBanco(local()), vb::Variant(true));
    ASSERT_TRUE(gConexao.isOpen());
    EXPECT_EQ(gConexao.ConnectionString(), MDL::TextoConexao(local()));
    EXPECT_EQ(gConexao.CommandTimeout, 3600);
    data::Recordset rs(gConexao, "Select Count(*) From RDB$DATABASE");
    EXPECT_EQ(rs.value(0).toLong(), 1);
    // The transaction is left open on purpose. If the second AbreBanco kept the connection already
    // open, inTransaction would still be true afterwards.
    gConexao.BeginTrans();
    EXPECT_EQ(MDL::AbreBanco(local()), vb::Variant(true));
    EXPECT_TRUE(gConexao.isOpen());
    EXPECT_FALSE(gConexao.inTransaction()); // a new connection
    EXPECT_TRUE(textos().isEmpty());
}

TEST_F(BancoDaFerramenta, WithoutQelIniTheProgramEndsBeforeAnyConnection)
{
    // Undoes what SetUp wrote; everything else is in order, so the missing file alone has to stop
    // the opening.
    QFile::remove(programa.filePath("qel.ini"));
    boxes.answer(forms::vbOK, "qel.INI");
    // Has to exist before the call. The program's end then arrives as an EndCalled exception, and
    // calls counts how often it was asked for.
    forms::ExpectEnd fim;
    EXPECT_THROW(MDL::AbreBanco(local()), vb::EndCalled);
    EXPECT_EQ(fim.calls, 1);
    EXPECT_EQ(textos(), QStringList{"Arquivo qel.INI não encontrado "});
    EXPECT_EQ(boxes.boxes().front().icon, forms::vbInformation);
    // The connection of before was left alone.
    EXPECT_TRUE(gConexao.isOpen());
}

TEST_F(BancoDaFerramenta, AMissingDatabaseOffersTheBackupAndShowsTheConnectionTextWithoutItsPassword)
{
    // A name nobody creates inside the database's folder, so the folder exists but the database
    // does not.
    const QString ausente = dir.filePath("NADA");
    // No gives three boxes: the error, the offer and the closing text. Yes gives four, because the
    // empty search for a backup has its own box. The results differ too: No leaves an empty
    // Variant, Yes gives False even though nothing was restored.
    for (const int resposta : {forms::vbNo, forms::vbYes}) {
        boxes.answer(forms::vbOK, "Erro ao Abrir o Banco de Dados");
        boxes.answer(resposta, "Backup");
        if (resposta == forms::vbYes)   // qel.ini names no backup folder
            boxes.answer(forms::vbOK, "Nenhum Backup encontrado na pasta de Backup ");
        boxes.answer(forms::vbOK, "VENDAS.FDB");
        const vb::Variant r = MDL::AbreBanco(ausente);
        EXPECT_EQ(r, resposta == forms::vbYes ? vb::Variant(false) : vb::Variant()) << resposta;
        EXPECT_FALSE(gConexao.isOpen());
    }
    const auto &b = boxes.boxes();
    // Three boxes from the No round and four from the Yes round. Indexes 0 to 2 below are
    // therefore the No round; the assertion also keeps that indexing in range.
    ASSERT_EQ(b.size(), 7u);
    EXPECT_TRUE(
        b[0].text.startsWith(QString(9, ' ') + "Erro ao Abrir o Banco de Dados \rEntre em contato Suporte QEL:  "))
        << b[0].text.toStdString();
    EXPECT_EQ(b[0].title, "RAZAZI");
    EXPECT_EQ(b[0].icon, forms::vbCritical);
    EXPECT_EQ(b[1].text, "Arquivo de Banco de dados Inexistente. Você gostaria de recuperar o Backup de segurnaça");
    EXPECT_EQ(b[1].title, "OSTRELVIN");
    // The closing box starts with the connection text in its masked form, followed by a carriage
    // return. The next two checks look at the password itself, so they hold even if
    // maskedConnectionText changed.
    EXPECT_TRUE(b[2].text.startsWith(data::maskedConnectionText(MDL::TextoConexao(ausente)) + "\r"))
        << b[2].text.toStdString();
    EXPECT_TRUE(b[2].text.contains("password=****;")) << b[2].text.toStdString();
    EXPECT_FALSE(b[2].text.contains(qel::databasePassword())) << b[2].text.toStdString();
    EXPECT_EQ(b[2].icon, 0);

    // With the safety copy in place there is no offer.
    criaCopiaDeSeguranca();
    // Only two boxes are queued now, which brings the total from 7 to 9. The result is empty, as
    // it is after answering No.
    boxes.answer(forms::vbOK, "Erro ao Abrir o Banco de Dados");
    boxes.answer(forms::vbOK, "VENDAS.FDB");
    EXPECT_TRUE(MDL::AbreBanco(ausente).isEmpty());
    EXPECT_EQ(boxes.boxes().size(), 9u);
}

// The database password is one value of the tool's connection text,
// whatever it holds: it opens the database of the location, and the closing
// box shows none of it.
TEST_F(BancoDaFerramenta, AnyPasswordIsOneValueAndTheClosingBoxShowsNoneOfIt)
{
    // Kept because every round overwrites the variable; the last line of the test puts it back.
    const QByteArray antes = qgetenv("QEL_DB_PASSWORD");
    criaCopiaDeSeguranca();
    const QString ausente = dir.filePath("NADA");
    // Each one would damage a text that took it in unquoted: a semicolon ends the value, the
    // second password would bring in another data source, and the last two open a quotation that
    // is never closed.
    const QString senhas[] = {"ab;cd", "x;data source=outro:/srv/OUTRO.FDB", "\"aspas", "'apostrofo"};
    for (const QString &senha : senhas) {
        SCOPED_TRACE(senha.toStdString());
        qputenv("QEL_DB_PASSWORD", senha.toUtf8());
        // Parsing the text back is the real proof: the password returns whole, and host and
        // database are still those of the location, not outro or OUTRO.FDB from the second
        // password.
        const data::ConnectionTarget alvo = data::parseConnectionString(MDL::TextoConexao(local()));
        EXPECT_EQ(alvo.password, senha);
        EXPECT_TRUE(alvo.host.isEmpty());
        EXPECT_EQ(alvo.database, local() + "/VENDAS.FDB");
        EXPECT_EQ(MDL::AbreBanco(local()), vb::Variant(true));
        boxes.answer(forms::vbOK, "Erro ao Abrir o Banco de Dados");
        boxes.answer(forms::vbOK, "VENDAS.FDB");
        EXPECT_TRUE(MDL::AbreBanco(ausente).isEmpty());
        // Built again inside the round, since the text depends on the password now in the
        // environment.
        const QString texto = MDL::TextoConexao(ausente);
        const QString caixa = boxes.boxes().back().text;
        // The quoted form is replaced, quotes included, so what must remain is password=****; with
        // no quotation marks around the asterisks.
        EXPECT_TRUE(caixa.startsWith(QString(texto).replace(data::quoteConnectionValue(senha), "****") + "\r"))
            << caixa.toStdString();
        EXPECT_TRUE(caixa.contains("password=****;")) << caixa.toStdString();
    }
    qputenv("QEL_DB_PASSWORD", antes);
}

TEST_F(BancoDaFerramenta, AServerOutOfReachEndsTheProgramWithTheNetworkMessages)
{
    // Firebird's host/port:path form. Port 1 on the local machine normally has no listener, so the
    // connection is refused without needing a real network failure.
    const QString fora = QStringLiteral("127.0.0.1/1:/dados");
    boxes.answer(forms::vbOK, "Fora de rede");
    boxes.answer(forms::vbOK, "Caminho do Banco");
    forms::ExpectEnd fim;
    EXPECT_THROW(MDL::AbreBanco(fora), vb::EndCalled);
    EXPECT_EQ(fim.calls, 1);
    // The whole list is compared, so a backup offer or a closing box with the connection text
    // would fail the test. The second message ends with the location as it was passed in.
    EXPECT_EQ(textos(),
              (QStringList{QString(18, ' ') + "Erro ao Abrir o Banco de Dados \r" +
                               "Computador Fora de rede, Chamar Suporte técnico de Rede: ",
                           "Abrir o OSTRELVIN na Aba Geral e verificar o Caminho do Banco de dados : " + fora}));
}

// Calls the reporting step directly with location L, connection text T and an invented
// description, so no server has to fail in each of these ways.
TEST_F(BancoDaFerramenta, TheFailureIsClassifiedByTheFirstTextItsDescriptionHolds)
{
    qputenv("QEL_SUPPORT_PHONE", "(11) 5555-0000");
    struct Caso {
        const char *descricao;
        QStringList textos;
        bool termina;
    };
    const QString rede = QString(18, ' ') +
                         "Erro ao Abrir o Banco de Dados \rComputador Fora de rede, Chamar Suporte técnico "
                         "de Rede: ";
    const QString servidor = QString(10, ' ') +
                             "Erro ao Abrir o Banco de Dados \rServidor Firebird desativado, Reinstalar o "
                             "Firebird \rEntre em contato Suporte QEL: (11) 5555-0000";
    // With the copy present there is no backup offer, which keeps the last row at exactly two
    // boxes.
    criaCopiaDeSeguranca();
    // The order of the checks decides, not the position in the text: row 1 has isc_unavailable
    // first, yet it counts as a network failure. Case matters as well: in the last row neither
    // sqlcode=-904 nor isc_NETWORK_error is recognised, so the general message appears, followed
    // by T and the description, and the program goes on.
    const Caso casos[] = {
        {"x isc_unavailable isc_network_error",
         {rede, "Abrir o OSTRELVIN na Aba Geral e verificar o Caminho do Banco de "
                "dados : L"},
         true},
        {"SQLCODE=-904", {servidor}, true},
        {"isc_unavailable", {servidor}, true},
        {"sqlcode=-904 isc_NETWORK_error",
         {QString(9, ' ') +
              "Erro ao Abrir o Banco de Dados \rEntre em contato Suporte QEL:  (11) 5555-0000sqlcode=-904 "
              "isc_NETWORK_error",
          "T\rsqlcode=-904 isc_NETWORK_error"},
         false},
    };
    for (const Caso &c : casos) {
        // A new set of boxes per row makes texts() start empty, so each row is compared with its
        // own messages only.
        forms::ScriptedBoxes caixas;
        caixas.acknowledgeOkBoxes();
        forms::ExpectEnd fim;
        bool terminou = false;
        // Caught by hand because the rows differ: three must end the program and the last must
        // return normally.
        try {
            MDL::detail::ReportaFalhaAbertura("L", "T", c.descricao);
        } catch (const vb::EndCalled &) {
            terminou = true;
        }
        EXPECT_EQ(terminou, c.termina) << c.descricao;
        EXPECT_EQ(caixas.texts(), c.textos) << c.descricao;
    }
    qunsetenv("QEL_SUPPORT_PHONE");
}

// A login the engine refused because qel.secrets gave no password: one box
// names the file and what to do, with the engine's words after; no backup is
// offered for a database that is not at fault, and the tool goes on.
TEST_F(BancoDaFerramenta, ALoginRefusedForWantOfQelSecretsNamesTheFile)
{
    const QByteArray antes = qgetenv("QEL_DB_PASSWORD");
    // With the variable gone and no qel.secrets in the program folder, there is no source left for
    // the password.
    qunsetenv("QEL_DB_PASSWORD");
    criaCopiaDeSeguranca();
    const QString recusada = "Your user name and password are not defined. Ask your database administrator to "
                             "set up a Firebird login.\nSQLCODE=-902\nisc_login";
    forms::ScriptedBoxes caixas;
    caixas.acknowledgeOkBoxes();
    forms::ExpectEnd fim;
    MDL::detail::ReportaFalhaAbertura("L", "T", recusada);
    EXPECT_EQ(fim.calls, 0);
    // secretsProblem is asked while the variable is still unset, the same state in which the box
    // was made. Comparing the full list also proves there was only one box.
    EXPECT_EQ(caixas.texts(),
              QStringList{qel::secretsProblem(recusada) + "\r\n\r\nErro ao Abrir o Banco de Dados: " + recusada});
    EXPECT_TRUE(caixas.texts().value(0).startsWith("Senha do Banco de Dados não lida: o arquivo qel.secrets não "
                                                   "existe na pasta do programa (" +
                                                   programa.path() + ")."))
        << caixas.texts().value(0).toStdString();
    // qgetenv gives an empty array for a variable that was not set, so in that case it is left
    // unset instead of being set to nothing.
    if (!antes.isEmpty())
        qputenv("QEL_DB_PASSWORD", antes);
}

// A password ending in an ideographic or an em space, as scripts/server.sh
// made SYSDBA with it: read back from qel.secrets, the tool logs in with it.
TEST_F(BancoDaFerramenta, APasswordEndingInAnIdeographicOrEmSpaceLogsInThroughQelSecrets)
{
    const QByteArray antes = qgetenv("QEL_DB_PASSWORD");
    // Lets go of the fixture's own connection before a separate server opens the same database.
    gConexao.Close();
    // The bytes are UTF-8 for U+3000 and U+2003; the second password begins with such a space too.
    // Trimming that follows Unicode would shorten both and the login would fail. The second
    // literal is split because a hexadecimal escape takes every hex digit after it: joined, \x83
    // would swallow the c and a of caixa.
    for (const QByteArray &senha : {QByteArray("senha do servidor\xe3\x80\x80"), QByteArray("\xe2\x80\x83"
                                                                                            "caixa\xe2\x80\x83")}) {
        SCOPED_TRACE(senha.toStdString());
        QTemporaryDir run;
        // Order matters: the server is started with the password in the environment, and the
        // variable is removed before AbreBanco, so the tool can only get it from the copied
        // qel.secrets.
        qputenv("QEL_DB_PASSWORD", senha);
        database::testing::PrivateServer servidor(run.path());
        QString saida;
        ASSERT_TRUE(servidor.start(saida)) << saida.toStdString();
        qunsetenv("QEL_DB_PASSWORD");
        // QFile::copy does not overwrite, so without this the second round would fail on the file
        // left by the first.
        QFile::remove(programa.filePath("qel.secrets"));
        ASSERT_TRUE(QFile::copy(run.filePath("qel.secrets"), programa.filePath("qel.secrets")));
        const vb::Variant aberto = MDL::AbreBanco(servidor.location(local()));
        // The type is checked before the value because AbreBanco can also return an empty Variant.
        EXPECT_TRUE(aberto.type() == vb::Variant::Type::Boolean && aberto.boolValue())
            << textos().join('\n').toStdString();
        EXPECT_TRUE(gConexao.isOpen());
        // Closed before the round ends, when servidor and then its folder run are destroyed, in
        // reverse order of declaration.
        gConexao.Close();
    }
    if (!antes.isEmpty())
        qputenv("QEL_DB_PASSWORD", antes);
}

TEST_F(BancoDaFerramenta, RetornaRSTOpensTheStatementAndHandsBackTwoCopies)
{
    MDL::AbreBanco(local());
    data::Recordset saida;
    data::Recordset r = MDL::RetornaRST(saida, vb::Variant("Select RDB$RELATION_ID From RDB$DATABASE"));
    EXPECT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(saida.RecordCount(), 1);
    // The result has one row, so this step takes saida past its end. If both recordsets shared a
    // cursor, r would be at its end as well.
    saida.MoveNext();
    EXPECT_FALSE(r.EOF_()); // cursors of their own
    EXPECT_TRUE(componentes->calls.empty());
}

TEST_F(BancoDaFerramenta, AnErrorInTheStatementTextIsNotRetried)
{
    MDL::AbreBanco(local());
    data::Recordset saida;
    // The column does not exist, so reconnecting could not help. The engine's error must leave
    // RetornaRST as it is, with no reconnection component, box or waiting.
    EXPECT_THROW(MDL::RetornaRST(saida, vb::Variant("Select Nada From clidono Where Nome = 'D''Ávila'")),
                 data::DbError);
    EXPECT_TRUE(componentes->calls.empty());
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(servicos->sleptMilliseconds, 0);
}

TEST_F(BancoDaFerramenta, ALostConnectionIsReopenedAtOnceOnTheLocationS)
{
    // Location "S": the database S/VENDAS.FDB from the current folder.
    QTemporaryDir trabalho;
    QDir(trabalho.path()).mkpath("S");
    // A copy of the fixture's database, so the reopened connection finds a valid file under the
    // relative path S/VENDAS.FDB.
    ASSERT_TRUE(QFile::copy(path, trabalho.filePath("S/VENDAS.FDB")));
    QDir::setCurrent(trabalho.path());
    // Closing the connection stands in for losing it; RetornaRST has to notice and reopen before
    // it runs the statement.
    gConexao.Close();
    data::Recordset saida;
    data::Recordset r = MDL::RetornaRST(saida, vb::Variant("Select Count(*) From RDB$DATABASE"));
    EXPECT_EQ(r.value(0).toLong(), 1);
    EXPECT_TRUE(gConexao.isOpen());
    EXPECT_EQ(servicos->sleptMilliseconds, 0);
    const std::vector<devices::ComponentCall> esperado = {{"Reconexao", "create", {}},
                                                          {"Reconexao", "notify", {"False"}}};
    EXPECT_EQ(componentes->calls, esperado);
    EXPECT_TRUE(textos().isEmpty());
}

TEST_F(BancoDaFerramenta, ThreeFailedReconnectionsAskWhetherToTryAgain)
{
    // Without the copy every failed attempt would add a backup offer, and the two boxes scripted
    // per attempt would no longer match.
    criaCopiaDeSeguranca();
    QTemporaryDir vazio;
    // The folder is empty, so S/VENDAS.FDB cannot be found and each attempt fails.
    QDir::setCurrent(vazio.path());
    gConexao.Close();
    auto umaTentativa = [this] {
        boxes.answer(forms::vbOK, "Erro ao Abrir o Banco de Dados");
        boxes.answer(forms::vbOK, "S/VENDAS.FDB");
    };
    // Scripts the first cycle of three attempts. Yes to the question starts a second one, and No
    // after that ends the program.
    for (int i = 0; i < 3; ++i)
        umaTentativa();
    boxes.answer(forms::vbYes, "Gostaria de tentar novamente");
    for (int i = 0; i < 3; ++i)
        umaTentativa();
    boxes.answer(forms::vbNo, "Gostaria de tentar novamente");
    forms::ExpectEnd fim;
    data::Recordset saida;
    EXPECT_THROW(MDL::RetornaRST(saida, vb::Variant("Select Count(*) From RDB$DATABASE")), vb::EndCalled);
    EXPECT_EQ(fim.calls, 1);
    // The first attempt at once, the others ten seconds apart, a new cycle ten seconds after Yes.
    EXPECT_EQ(servicos->sleptMilliseconds, 5 * 10000);
    // Six attempts with two boxes each and two questions make 14. The first question follows three
    // attempts, hence index 6.
    const auto &b = boxes.boxes();
    ASSERT_EQ(b.size(), 14u);
    EXPECT_EQ(b[6].text, "Falha ao conectar com o Banco de Dados (Verifique as conexões de Redes) \rGostaria de tentar "
                         "novamente");
    EXPECT_EQ(b[6].title, "QEL");
    EXPECT_EQ(b[6].icon, forms::vbQuestion);
    // The component is created once per cycle and notified three times. The third notice carries
    // False in the cycle answered with Yes and True in the one answered with No; the comparison
    // covers order as well as content.
    const std::vector<devices::ComponentCall> esperado = {
        {"Reconexao", "create", {}},        {"Reconexao", "notify", {"False"}}, {"Reconexao", "notify", {"True"}},
        {"Reconexao", "notify", {"False"}}, {"Reconexao", "create", {}},        {"Reconexao", "notify", {"False"}},
        {"Reconexao", "notify", {"True"}},  {"Reconexao", "notify", {"True"}},
    };
    EXPECT_EQ(componentes->calls, esperado);
}

// ---- the reporter and the text routines ------------------------------------------

TEST_F(BancoDaFerramenta, MostraErroKnowsNoDatabaseKind)
{
    gTipoBanco = "FIRE";
    // The error is kept as a function that throws it, so each row can hold a different exception
    // class without losing its type.
    struct Caso {
        std::function<void()> lanca;
        QString texto;
    };
    // The first and third rows have their description replaced by a fixed message; the other two
    // show the description with its number. The last one also shows that blanks around the
    // description are trimmed. The third argument, X(Y), ends every message.
    const Caso casos[] = {
        {[] { throw data::DbError("violation of PRIMARY or UNIQUE KEY\nSQLCODE=-803", -803); },
         "O Registro não pode ser excluído, porque existe operação cadastrada no sistema! Sistema: X(Y)"},
        {[] { throw vb::Error(3146, "ODBC--falha na chamada."); }, "ODBC--falha na chamada.(Nº: 3146)\r Sistema: X(Y)"},
        {[] { throw vb::Error(-2147217904, "cancelada"); },
         "Pesquisa cancelada -- >>tente novamente( letra Sublinhada = texto pesquisa)   ! Sistema: X(Y)"},
        {[] { throw vb::Error(13, " Tipos incompatíveis "); }, "Tipos incompatíveis(Nº: 13)\r Sistema: X(Y)"},
    };
    for (const Caso &c : casos) {
        try {
            // Thrown and caught by reference, so MostraErro receives the real DbError or vb::Error
            // behind std::exception and can tell them apart.
            c.lanca();
        } catch (const std::exception &e) {
            boxes.answer(forms::vbOK);
            MDL::MostraErro(e, "", "X(Y)");
        }
    }
    QStringList esperado;
    for (const Caso &c : casos)
        esperado << c.texto;
    EXPECT_EQ(textos(), esperado);
    EXPECT_EQ(boxes.boxes().back().title, "O Sistema detectou o seguinte Erro:");
    EXPECT_EQ(boxes.beeps(), 4);
}

TEST_F(BancoDaFerramenta, ALostConnectionTheConnectionToldIsNotToldAgain)
{
    data::ConnectionLost perdida("A conexão com o banco de dados caiu e foi restabelecida. A última operação não foi "
                                 "gravada.",
                                 data::DbError("Error reading data from the connection.", -902));
    // This mark alone silences the reporter: it means the user has already seen the message, so
    // neither a box nor a beep may follow.
    perdida.Reported = true;
    MDL::MostraErro(perdida, "", "X(Y)");
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(boxes.beeps(), 0);
}

TEST_F(BancoDaFerramenta, TheRollbackOfTheReporterIsTheToolsOwn)
{
    // Opens the transaction that the first MostraErro has to undo. The second call then finds
    // none.
    gConexao.BeginTrans();
    gConexao.Execute("Update CliDono Set CGC = 'X' Where IdCliente = -1");
    boxes.answer(forms::vbOK, "Falhou");
    MDL::MostraErro("Falhou", "", "S");
    EXPECT_FALSE(gConexao.inTransaction());
    // Nothing to roll back: its own failure is reported under its own label.
    boxes.answer(forms::vbOK, "QEL(DesfazTrans)");
    boxes.answer(forms::vbOK, "Outra");
    MDL::MostraErro("Outra", "", "S");
    // One box from the first call and two from the second, where the failed rollback is told
    // before the error itself.
    EXPECT_EQ(textos().size(), 3);
}

TEST(MDL, ExisteErroAdoIsTrueOnlyFor3146WithNumberZero)
{
    // Both conditions are needed: 3146 with another number fails, and so does zero with another
    // error.
    const vb::Error dao(3146, "ODBC");
    const vb::Error outro(5, "x");
    EXPECT_TRUE(MDL::ExisteErroAdo(dao, 0));
    EXPECT_FALSE(MDL::ExisteErroAdo(dao, 3903));
    EXPECT_FALSE(MDL::ExisteErroAdo(outro, 0));
}

TEST(MDL, ConverteSQLWritesDatesBetweenApostrophesWhateverTheKind)
{
    // The global is given a different kind to show that the result does not depend on it, checked
    // afterwards to show that the call leaves it alone, and then restored.
    const QString antes = gTipoBanco;
    gTipoBanco = "Acess";
    // Month comes first: 25 December 2024 becomes 12/25/2024. An empty date gives the bare word
    // Null without apostrophes, while an apostrophe inside text is doubled.
    EXPECT_EQ(MDL::ConverteSQL(vb::Variant(QDate(2024, 12, 25)), "DT"), "'12/25/2024'");
    EXPECT_EQ(MDL::ConverteSQL(vb::Variant("D'Ávila"), "CH"), "'D''Ávila'");
    EXPECT_EQ(MDL::ConverteSQL(vb::Variant(""), "DT"), "Null");
    EXPECT_EQ(gTipoBanco, "Acess");
    gTipoBanco = antes;
}

TEST(MDL, RemoveAcentosAndTiraApostrofo)
{
    struct Caso {
        QString texto;
        int manter;
        QString esperado;
    };
    // Trimming comes before replacement: the blanks around Pão & Cia disappear, but the one that
    // replaces % in "R  10 " stays at the end. Each replaced character gives exactly one, so &
    // between two blanks leaves three. With manter at 1, $ and % are kept.
    const Caso casos[] = {
        {"  Pão & Cia ", 0, "Pao   Cia"},
        {"R$ 10%", 1, "R$ 10%"},
        {"R$ 10%", 0, "R  10 "},
        {"ÁGUA", 0, "AGUA"},
        {"nº 5", 0, "no 5"},
        {"Ação \"boa\"\t'x'", 0, "Acao  boa   x "},
        {"m² m³ 10° 5€ ç¢ ÇÃÉ", 0, "m2 m3 10o 5C cc CAE"},
        {"", 0, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MDL::RemoveAcentos(c.texto, c.manter), c.esperado) << c.texto.toStdString();
    // Needs a variable, because TiraApostrofo changes its argument as well as returning the
    // result.
    QString nome = "D'Ávila";
    EXPECT_EQ(MDL::TiraApostrofo(nome), "D Ávila");
    EXPECT_EQ(nome, "D Ávila");
}

TEST_F(BancoDaFerramenta, AcceptingTheOfferRestoresTheNewestBackupAndKeepsTheBrokenFile)
{
    // A backup of the database with a row of its own, and an older one.
    gConexao.Open(database::connectionTextFor(path));
    // This row marks the backup: finding it after the restore shows that the data came from there.
    gConexao.Execute("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja Restaurada')");
    gConexao.Close();
    QTemporaryDir copias;
    // The older copy is an empty file, so a restore that picked it could not produce the row
    // looked for below.
    QFile(copias.filePath("VendasBak-2024-03-04--18-00-00")).open(QIODevice::WriteOnly);
    const QString copia = copias.filePath("VendasBak-2024-03-05--18-07-42");
    QProcess gbak;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // gbak reads the user and password from these two variables, which keeps the password out of
    // its argument list.
    env.insert("ISC_USER", "SYSDBA");
    env.insert("ISC_PASSWORD", qel::databasePassword());
    gbak.setProcessEnvironment(env);
    gbak.start("gbak", {"-b", "-g", path, copia});
    ASSERT_TRUE(gbak.waitForFinished(120000));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAllStandardError().toStdString();

    // The tool's database broken.
    QFile ini(programa.filePath("qel.ini"));
    // Appending keeps the location and the 1 that SetUp wrote and adds the backup folder as a
    // further line.
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("CaminhoBackup:" + copias.path().toUtf8() + "\r\n");
    // Closed explicitly because ini stays in scope; otherwise the new line might still be in the
    // buffer when AbreBanco reads the file.
    ini.close();
    QDir(programa.path()).mkpath("Dados");
    const QString banco = programa.filePath("Dados/VENDAS.FDB");
    {
        QFile f(banco);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Enough bytes to exist as a file, but not a Firebird database, so the opening fails on
        // the content and not on a missing file.
        f.write(QByteArray(8192, 'x'));
    }
    // Fixes the simulated clock, from which the dated name of the broken file is made:
    // 2024-03-06--09-30-00.
    servicos->current = QDateTime(QDate(2024, 3, 6), QTime(9, 30, 0));
    boxes.answer(forms::vbOK, "Erro ao Abrir o Banco de Dados");
    boxes.answer(forms::vbYes, "Backup");
    boxes.answer(forms::vbOK, "Backup VendasBak-2024-03-05--18-07-42 restaurado com sucesso");
    boxes.answer(forms::vbOK, "VENDAS.FDB");
    // False even after a successful restore: the call reports the failed opening and leaves it to
    // the caller to open again, as the last line does.
    EXPECT_EQ(MDL::AbreBanco(programa.filePath("Dados")), vb::Variant(false));

    // The broken file kept under a dated name; the restored one equals the backup's database.
    QFile guardado(programa.filePath("Dados/VENDAS-danificado-2024-03-06--09-30-00.FDB"));
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    // Equal to the bytes written above, so the broken file was set aside unchanged and not
    // overwritten by the restore.
    EXPECT_EQ(guardado.readAll(), QByteArray(8192, 'x'));
    EXPECT_FALSE(QFileInfo::exists(banco + ".restaurando"));
    // Connections of their own, so the restored file is examined without going through AbreBanco
    // or gConexao.
    data::Connection restaurado;
    restaurado.Open(database::connectionTextFor(banco));
    EXPECT_EQ(data::Recordset(restaurado, "Select Cliente From CliDono").value(0).text(), "Loja Restaurada");
    data::Connection original;
    original.Open(database::connectionTextFor(path));
    // A system flag of 0 leaves the user's own tables and views. Equal counts show that the
    // structure came back, not only the one row.
    const QString tabelas = "Select Count(*) From rdb$relations Where rdb$system_flag = 0";
    EXPECT_EQ(data::Recordset(restaurado, tabelas).value(0).toLong(), data::Recordset(original, tabelas).value(0).toLong());
    restaurado.Close();
    original.Close();

    // Opened again, the location works.
    EXPECT_EQ(MDL::AbreBanco(programa.filePath("Dados")), vb::Variant(true));
}
