#include "common/Secrets.h"
#include "platform/vb/App.h"

#include <QFile>
#include <QTemporaryDir>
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
