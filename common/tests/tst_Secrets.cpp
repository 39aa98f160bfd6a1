#include "common/Secrets.h"
#include "platform/forms/testing/ScriptedBoxes.h"
#include "platform/vb/App.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// qel.secrets as an editor may save it: with or without a UTF-8 byte-order
// mark, with CR LF or LF, the wanted key first or later.
TEST(Secrets, TheFileIsReadWithOrWithoutAByteOrderMark)
{
    const QByteArray antes = qgetenv("QEL_DB_PASSWORD"), antesChk = qgetenv("QEL_CHECKOUT_DB_PASSWORD");
    qunsetenv("QEL_DB_PASSWORD");
    qunsetenv("QEL_CHECKOUT_DB_PASSWORD");
    QTemporaryDir pasta;
    platform::vb::App::setPath(pasta.path());
    const struct {
        const char *nome;
        QByteArray conteudo;
    } casos[] = {
        {"plain", "QEL_DB_PASSWORD=s3cr\xc3\xa9to\nQEL_CHECKOUT_DB_PASSWORD=chk\n"},
        {"mark", "\xEF\xBB\xBFQEL_DB_PASSWORD=s3cr\xc3\xa9to\nQEL_CHECKOUT_DB_PASSWORD=chk\n"},
        {"mark, CR LF", "\xEF\xBB\xBFQEL_DB_PASSWORD=s3cr\xc3\xa9to\r\nQEL_CHECKOUT_DB_PASSWORD=chk\r\n"},
        {"mark, other key first", "\xEF\xBB\xBFQEL_CHECKOUT_DB_PASSWORD=chk\nQEL_DB_PASSWORD=s3cr\xc3\xa9to\n"},
    };
    for (const auto &c : casos) {
        QFile f(qel::secretsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        EXPECT_EQ(qel::databasePassword(), QString::fromUtf8("s3créto")) << c.nome;
        EXPECT_EQ(qel::checkoutDatabasePassword(), "chk") << c.nome;
    }
    // A mark alone, or a file without the key, gives no password.
    for (const QByteArray &conteudo : {QByteArray("\xEF\xBB\xBF"), QByteArray("\xEF\xBB\xBFOUTRA=x\n")}) {
        QFile f(qel::secretsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        EXPECT_EQ(qel::databasePassword(), "");
    }
    platform::vb::App::setPath(QString());
    if (!antes.isEmpty())
        qputenv("QEL_DB_PASSWORD", antes);
    if (!antesChk.isEmpty())
        qputenv("QEL_CHECKOUT_DB_PASSWORD", antesChk);
}

// The value as server.sh wrote it, whatever line ends an editor saved and
// whatever blanks or tabs it left at a line's end; between quotes, the value
// whole, blanks and tabs included.
TEST(Secrets, AValueIsReadAsWrittenWhateverTheLineEnds)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("qel.secrets");
    const struct {
        QByteArray conteudo;
        QString esperado;
    } casos[] = {
        {"QEL_DB_PASSWORD=abc\n", "abc"},
        {"QEL_DB_PASSWORD=abc\r\n", "abc"},
        {"QEL_DB_PASSWORD=abc\rQEL_CHECKOUT_DB_PASSWORD=x\r", "abc"},
        {"QEL_CHECKOUT_DB_PASSWORD=x\rQEL_DB_PASSWORD=abc", "abc"},
        {"QEL_DB_PASSWORD=abc\t\n", "abc"},
        {"QEL_DB_PASSWORD=abc \t \r\n", "abc"},
        {"QEL_DB_PASSWORD=a=b;c\n", "a=b;c"},
        {"QEL_DB_PASSWORD=\" s\xc3\xa9 \t\"\n", QString::fromUtf8(" sé \t")},
        {"QEL_DB_PASSWORD=\" s\xc3\xa9 \t\"\t\r", QString::fromUtf8(" sé \t")},
        {"QEL_DB_PASSWORD=\"\"\"x\"\" \"\n", "\"x\" "},
        {"QEL_DB_PASSWORD=a\"b\n", "a\"b"},
        {"QEL_DB_PASSWORD=\"\n", "\""},
        {"OUTRA=1\n", ""},
    };
    for (const auto &c : casos) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        EXPECT_EQ(qel::secretInFile(arquivo, "QEL_DB_PASSWORD"), c.esperado) << c.conteudo.toStdString();
    }
    EXPECT_EQ(qel::secretInFile(pasta.filePath("nenhum"), "QEL_DB_PASSWORD"), "");
}

namespace {

// The settings of the password, unset for the test and back at its end.
struct SemAjuste {
    SemAjuste() : antes(qgetenv("QEL_DB_PASSWORD")) { qunsetenv("QEL_DB_PASSWORD"); }
    ~SemAjuste()
    {
        if (!antes.isEmpty())
            qputenv("QEL_DB_PASSWORD", antes);
        platform::vb::App::setPath(QString());
    }
    QByteArray antes;
};

const QString kRecusada = QStringLiteral("Your user name and password are not defined. Ask your database administrator "
                                         "to set up a Firebird login.\nSQLCODE=-902\nisc_login");

} // namespace

// The engine refused the login and qel.secrets could not give the password:
// the message names the file, what is wrong with it and what to do; the
// password itself is never shown.
TEST(Secrets, AFileThatGivesNoPasswordIsToldByNameWithWhatToDo)
{
    SemAjuste ajuste;
    QTemporaryDir pasta;
    platform::vb::App::setPath(pasta.path());
    const QString arquivo = qel::secretsFile();
    const auto escreve = [&arquivo](const QByteArray &conteudo) {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(conteudo);
    };
    const struct {
        const char *nome;
        std::function<void()> prepara;
        QString comeco;
        QString fala;
    } casos[] = {
        {"missing", [] {},
         "Senha do Banco de Dados não lida: o arquivo qel.secrets não existe na pasta do programa (" + pasta.path() +
             ").",
         "copie para a pasta do programa o qel.secrets"},
        {"folder", [&] { QDir().mkpath(arquivo); },
         "Senha do Banco de Dados não lida: " + arquivo + " é uma pasta, e não o arquivo qel.secrets.", "Tire a pasta"},
        {"broken link", [&] { QFile::link(pasta.filePath("sumiu/qel.secrets"), arquivo); },
         "Senha do Banco de Dados não lida: o arquivo " + arquivo + " é um atalho para " +
             pasta.filePath("sumiu/qel.secrets") + ", que não existe.",
         "Refaça o atalho"},
        {"blank before =", [&] { escreve("QEL_CHECKOUT_DB_PASSWORD=chk\nQEL_DB_PASSWORD =segredo1\n"); },
         "Senha do Banco de Dados não lida: o arquivo " + arquivo +
             ", linha 2 (\"QEL_DB_PASSWORD =...\"), tem espaço "
             "antes do \"=\" ou do nome.",
         "sem espaços"},
        {"blank first", [&] { escreve("\xEF\xBB\xBF  QEL_DB_PASSWORD=segredo1\r\n"); },
         "Senha do Banco de Dados não lida: o arquivo " + arquivo + ", linha 1 (\"  QEL_DB_PASSWORD=...\")",
         "sem espaços"},
        {"no value", [&] { escreve("QEL_DB_PASSWORD=\n"); },
         "Senha do Banco de Dados não lida: o arquivo " + arquivo +
             ", linha 1, não tem a senha depois de QEL_DB_PASSWORD=.",
         "senha do SYSDBA"},
        {"no line", [&] { escreve("QEL_CHECKOUT_DB_PASSWORD=segredo1\n"); },
         "Senha do Banco de Dados não lida: o arquivo " + arquivo + " não tem a linha QEL_DB_PASSWORD=.",
         "scripts/server.sh"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(arquivo);
        QDir(arquivo).removeRecursively();
        c.prepara();
        const QString texto = qel::secretsProblem(kRecusada);
        EXPECT_TRUE(texto.startsWith(c.comeco)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.fala)) << texto.toStdString();
        EXPECT_FALSE(texto.contains("segredo1")) << texto.toStdString();
        // Another failure than the login's is not put on the file.
        EXPECT_EQ(qel::secretsProblem("Unable to complete network request to host \"x\".\nisc_network_error"), "");
    }
    QDir(arquivo).removeRecursively();
    // A file that gives the password, or the setting, leaves the engine's words alone.
    escreve("QEL_DB_PASSWORD=segredo1\n");
    EXPECT_EQ(qel::secretsProblem(kRecusada), "");
    QFile::remove(arquivo);
    qputenv("QEL_DB_PASSWORD", "do ajuste");
    EXPECT_EQ(qel::secretsProblem(kRecusada), "");
}

// A copy every account of the computer can read is told at the start, by
// name with what to do; one of the programs' user only is not.
TEST(Secrets, ACopyEveryAccountCanReadIsTold)
{
    SemAjuste ajuste;
    QTemporaryDir pasta;
    platform::vb::App::setPath(pasta.path());
    const QString arquivo = qel::secretsFile();
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("QEL_DB_PASSWORD=segredo1\n");
    }
    const QFileDevice::Permissions dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const struct {
        QFileDevice::Permissions modo;
        bool dito;
    } casos[] = {
        {dono, false},
        {dono | QFileDevice::ReadGroup, false},
        {dono | QFileDevice::ReadGroup | QFileDevice::ReadOther, true},
        {dono | QFileDevice::ReadOther, true},
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(QFile::setPermissions(arquivo, c.modo));
        platform::forms::ScriptedBoxes boxes;
        const QString aviso = "O arquivo " + arquivo +
                              " pode ser lido por todos os usuários deste computador, e "
                              "guarda a senha do Banco de Dados. Deixe-o legível só para o usuário dos programas: "
                              "chmod 600 " +
                              arquivo;
        if (c.dito)
            boxes.answer(platform::forms::vbOK, aviso);
        qel::warnOfExposedSecrets();
        EXPECT_EQ(boxes.texts(), c.dito ? QStringList{aviso} : QStringList()) << int(c.modo);
    }
}
