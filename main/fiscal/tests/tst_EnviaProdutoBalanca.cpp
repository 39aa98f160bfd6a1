// The label scale's product file: each field's edge cases byte for byte, no
// products, and a path that cannot be written.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/fiscal/FrmEnviaProdutoBalanca.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/App.h"
#include "platform/vb/Regional.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the label scale's export screen as an operator would: stores products, types a path in
// TXTARQ, clicks cmdGerar and compares the bytes on disk. The boxes a click will show are queued
// before it. The layout of a single line is checked apart, on LinhaProduto alone, without a form
// or a database. The form is the shared default instance, so the teardown unloads it before the
// next test; a test that moves the application path puts it back itself.
class Balanca : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        platform::vb::Regional::useBrazilian();
    }
    void TearDown() override
    {
        forms::Default<FrmEnviaProdutoBalanca>().Unload();
        FormTest::TearDown();
    }
    static void executa(const QString &sql, const QVariantList &v = {}) { gConexao.Execute(sql, v); }
    static void item(int id, const QVariant &barra, const QVariant &nome, const char *venda, const QVariant &dias,
                     const char *balanca = "S")
    {
        // One number serves as the key of the product and of its stock item. The price is pasted
        // into the SQL as it stands, so it must be a literal with a point, such as "12.50"; the
        // other values are bound and may be Null. The default "S" puts the item in the scale's
        // file.
        executa("Insert Into Produto (idProduto, Descricao) Values (?, ?)", {id, nome});
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, QTDiaValido, Balanca) "
                "Values (?, ?, ?, " + QString(venda) + ", ?, ?)",
                {id, id, barra, dias, balanca});
    }
    static QByteArray le(const QString &caminho)
    {
        // A file that cannot be opened reads as empty, so comparing with this does not tell a
        // missing file from an empty one.
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    FrmEnviaProdutoBalanca &tela()
    {
        auto &t = forms::Default<FrmEnviaProdutoBalanca>();
        forms::showActive(t);
        return t;
    }
    QTemporaryDir pasta;
};

TEST(BalancaLinha, EachFieldsEdgeCases)
{
    // A plain test without the fixture, so it sets the regional settings itself.
    platform::vb::Regional::useBrazilian();
    struct Caso {
        vb::Variant barra, nome, venda, dias;
        const char *linha;
    };
    // A line has 39 characters: code 6, the letter p, name 22, price 7 in cents, days 3. The code
    // is the four characters after the barcode's first: "2001299999999" gives 0012, filled with
    // zeros to 000012, while "AB12" is no number and is filled with blanks on the right. 12.5
    // becomes 0001250. Nulls give blanks or zeros, and a long name is cut. A price that needs
    // eight digits is written whole: 100000.0 gives 10000000.
    const Caso casos[] = {
        {"2123456789012", "QUEIJO MINAS", 12.5, 5, "001234pQUEIJO MINAS          0001250005"},
        {"2001299999999", "PRESUNTO COZIDO FATIADO FINO", 7.5, 12, "000012pPRESUNTO COZIDO FATIAD0000750012"},
        {"2AB12", "PAO", 0, vb::Variant::null(), "AB12  pPAO                   0000000000"},
        {vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), "      p                      0000000000"},
        {"1", "X", 100000.0, 999, "      pX                     10000000999"},
        {"200057", QString::fromUtf8("AÇÚCAR"), 3.99, 30, "000005pAÇÚCAR                0000399030"},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(FrmEnviaProdutoBalanca::LinhaProduto(k.barra, k.nome, k.venda, k.dias), QString::fromUtf8(k.linha));
}

TEST_F(Balanca, WritesTheFileOfTheScaleItems)
{
    item(1, "2123456789012", "QUEIJO MINAS", "12.50", 5);
    item(2, "2001299999999", QString::fromUtf8("PRESUNTO ÇÃO COZIDO"), "7.50", QVariant());
    // Not marked for the scale, so it must not appear in the file.
    item(3, "7891000100103", "REFRIGERANTE", "4.00", 0, "N");
    auto &t = tela();
    EXPECT_EQ(t.Caption(), QString::fromUtf8("Geração de arquivo para importar no Sistema Balança"));
    // The path the screen proposes by itself; the test then replaces it to write in its temporary
    // folder.
    EXPECT_EQ(t.TXTARQ->Text(), "C:\\FILIZOLA\\CADTXT.txt");
    const QString caminho = QDir(pasta.path()).filePath("CADTXT.txt");
    t.TXTARQ->setText(caminho);
    boxes.answer(forms::vbOK, QString::fromUtf8("Arquivo gerado com sucesso \rImportar com o Programa da Balança"));
    forms::click(t.cmdGerar);
    // The name with Ç and Ã is expected in Latin-1, one byte per letter. In UTF-8 those two
    // letters would take two bytes each and push the price and the days out of their columns.
    QByteArray esperado = QByteArray("001234pQUEIJO MINAS          0001250005\r\n") +
                          QString::fromUtf8("000012pPRESUNTO ÇÃO COZIDO   0000750000\r\n").toLatin1();
    const QByteArray escrito = le(caminho);
    // The server returns the rows in its own order.
    QList<QByteArray> a = escrito.split('\n'), b = esperado.split('\n');
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    // Two lines of 39 bytes, each with its carriage return and line feed, and no third one for the
    // refrigerante.
    EXPECT_EQ(escrito.size(), 2 * 41);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
}

TEST_F(Balanca, NoProductsAndAnUnwritablePath)
{
    item(3, "7891000100103", "REFRIGERANTE", "4.00", 0, "N");
    auto &t = tela();
    const QString caminho = QDir(pasta.path()).filePath("CADTXT.txt");
    {
        // The inner block closes the file, so its content is on disk before the screen looks at
        // the path.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    t.TXTARQ->setText(caminho);
    boxes.answer(forms::vbOK, "Nenhum produto gerado");
    forms::click(t.cmdGerar);
    // With nothing to export the old file is left as it was: it is not emptied before the rows are
    // known.
    EXPECT_EQ(le(caminho), "antigo");

    // With a product to export, the click now gets as far as the path. Its missing folders are not
    // created; the failure is shown in a box and the mouse pointer goes back to normal.
    item(1, "2123456789012", "QUEIJO MINAS", "12.50", 5);
    t.TXTARQ->setText(QDir(pasta.path()).filePath("nao/existe/CADTXT.txt"));
    boxes.answer(forms::vbOK, QString::fromUtf8("Geração de arquivo para importar no Sistema Balança"));
    forms::click(t.cmdGerar);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
    // A drive the map does not know is no file either.
    t.TXTARQ->setText("Q:\\NADA\\CADTXT.txt");
    boxes.answer(forms::vbOK, "Caminho");
    forms::click(t.cmdGerar);
    EXPECT_EQ(le(caminho), "antigo");
}

namespace {

const QString kSucesso = QString::fromUtf8("Arquivo gerado com sucesso \rImportar com o Programa da Balança");

void grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString recusa(const QString &caminho, const char *motivo)
{
    // Holds the path exactly as typed, not its resolved form, so the test also checks that the
    // operator sees the name he entered.
    return "O arquivo " + caminho + QString::fromUtf8(" não foi gravado: ") + QString::fromUtf8(motivo) +
           ". Escolha outro nome de arquivo ou outra pasta.";
}

} // namespace

// A typed path never names the programs' own files: the live database (by
// its name or its content), qel.ini, qel.secrets, a program, a library, a
// script, a folder; a link to one of them neither. Each is refused in words
// naming it and why, the file as it was and the database still open.
TEST_F(Balanca, ThePathNeverNamesTheProgramsOwnFiles)
{
    item(1, "2123456789012", "QUEIJO MINAS", "12.50", 5);
    const QString programa = QDir(pasta.path()).filePath("prog");
    QDir().mkpath(programa);
    const QString antes = vb::App::Path();
    // The programs' own folder becomes a temporary one, so the qel.ini and qel.secrets written
    // below are the ones the screen has to protect.
    vb::App::setPath(programa);
    const QString em = programa + "/";
    grava(em + "qel.ini", "C:\\QEL\\Dados\r\nCaixa:1\r\n");
    grava(em + "qel.secrets", "QEL_DB_PASSWORD=x\n");
    grava(em + "QEL.INI.txt", "outro");
    // Real binaries and a real database are copied under names that do not give them away, so a
    // check of the extension alone would let them through.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), em + "borvante"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), em + "biblioteca.dat"));
    ASSERT_TRUE(QFile::copy(path, em + "copia-do-banco.dat"));
    grava(em + "QELBackp.sh", "#!/bin/sh\nexit 0\n");
    grava(em + "roda", "echo\n");
    // A plain text without an extension: what makes it a program is its execute permission.
    QFile::setPermissions(em + "roda", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // One byte of content, so here the name is what tells a library.
    grava(em + "libqel.so.1", "x");
    // The link's own name is harmless; it is refused for the file it leads to.
    QFile::link(em + "qel.ini", em + "atalho.txt");
    QDir().mkpath(em + "Pasta.txt");
    const QByteArray banco = le(path);
    // The path with "..", backslashes and other capitals has to be recognised as the same qel.ini.
    // ArquivosGerados.lst is refused by its name, without this test having created it.
    const struct {
        QString caminho;
        const char *motivo;
    } casos[] = {
        {path, "é um banco de dados"},
        {em + "copia-do-banco.dat", "é um banco de dados"},
        {em + "qel.ini", "é o arquivo de configuração qel.ini"},
        {em + "..\\prog\\QEL.ini", "é o arquivo de configuração qel.ini"},
        {em + "qel.secrets", "guarda as senhas do sistema (qel.secrets)"},
        {em + "atalho.txt", "é o arquivo de configuração qel.ini"},
        {em + "borvante", "é um programa ou uma biblioteca"},
        {em + "biblioteca.dat", "é um programa ou uma biblioteca"},
        {em + "QELBackp.sh", "é um programa ou uma biblioteca"},
        {em + "roda", "é um programa ou uma biblioteca"},
        {em + "libqel.so.1", "é um programa ou uma biblioteca"},
        {QCoreApplication::applicationFilePath(), "é um programa ou uma biblioteca"},
        {em + "Pasta.txt", "é uma pasta, e não um arquivo"},
        {em + "ArquivosGerados.lst", "é um arquivo do próprio sistema"},
    };
    auto &t = tela();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        // Writing through a link changes the file behind it, so for a link the target's content is
        // what is compared.
        const QString alvo = QFileInfo(c.caminho).isSymLink() ? QFileInfo(c.caminho).symLinkTarget() : c.caminho;
        const QByteArray tinha = le(alvo);
        t.TXTARQ->setText(c.caminho);
        const size_t vistas = boxes.boxes().size();
        boxes.answer(forms::vbOK, recusa(c.caminho, c.motivo));
        forms::click(t.cmdGerar);
        // Exactly one box for the click: the refusal, with neither the question about replacing
        // nor the success message after it.
        ASSERT_EQ(boxes.boxes().size(), vistas + 1);
        EXPECT_EQ(boxes.boxes().back().icon, forms::vbExclamation);
        // The live database's header moves with the engine's own writes: its
        // size tells it was not replaced.
        if (alvo == path)
            EXPECT_EQ(le(alvo).size(), tinha.size());
        else
            EXPECT_EQ(le(alvo), tinha);
        EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
    }
    EXPECT_EQ(le(path).size(), banco.size());
    t.TXTARQ->setText("   ");
    boxes.answer(forms::vbOK, QString::fromUtf8("Informe a pasta e o nome do arquivo a gravar."));
    forms::click(t.cmdGerar);
    // The database still answers a query after its own file was typed as the target.
    EXPECT_EQ(data::Recordset(gConexao, "Select Count(*) From Produto").value(0).toLong(), 1);
    // A name like qel.ini's, but another, is written.
    t.TXTARQ->setText(em + "QEL.INI.txt");
    // Answers are queued in the order the boxes come: first the question, because the test and not
    // the system wrote this file, then the success.
    boxes.answer(forms::vbYes, QString::fromUtf8("já existe e não foi gerado pelo sistema"));
    boxes.answer(forms::vbOK, kSucesso);
    forms::click(t.cmdGerar);
    EXPECT_EQ(le(em + "QEL.INI.txt").size(), 41);
    vb::App::setPath(antes);
}

// A file that is there and that the system did not write is replaced only
// after "Sim"; one the system wrote (and nobody changed since) is replaced
// without a question; a new file is written.
TEST_F(Balanca, AFileOfSomeoneElsesIsReplacedOnlyAfterTheQuestion)
{
    item(1, "2123456789012", "QUEIJO MINAS", "12.50", 5);
    const QString programa = QDir(pasta.path()).filePath("prog");
    QDir().mkpath(programa);
    const QString antes = vb::App::Path();
    vb::App::setPath(programa);
    const QString caminho = QDir(pasta.path()).filePath("CADTXT.txt");
    const QString pergunta =
        "O arquivo " + caminho + QString::fromUtf8(" já existe e não foi gerado pelo sistema. Deseja substituí-lo?");
    const QByteArray linha("001234pQUEIJO MINAS          0001250005\r\n");
    grava(caminho, "de outro programa");
    auto &t = tela();
    t.TXTARQ->setText(caminho);
    // The steps build on one another and must keep this order: the Yes of the second makes the
    // file the system's own, so the third asks nothing, and the fourth changes its content, which
    // brings the question back.
    const struct {
        const char *passo;
        QByteArray antes; // the file before the click (null: as it is)
        int resposta;     // answer to the question (0: no question)
        QByteArray depois;
        bool sucesso;
    } passos[] = {
        {"a file of someone else's, No", QByteArray(), forms::vbNo, "de outro programa", false},
        {"the same, Yes", QByteArray(), forms::vbYes, linha, true},
        {"the system's own file", QByteArray(), 0, linha, true},
        {"changed since by someone", "mudado", forms::vbNo, "mudado", false},
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(p.passo);
        // Null means leave the file as the step before left it, which is not the same as an empty
        // content.
        if (!p.antes.isNull())
            grava(caminho, p.antes);
        const size_t vistas = boxes.boxes().size();
        if (p.resposta)
            boxes.answer(p.resposta, pergunta);
        if (p.sucesso)
            boxes.answer(forms::vbOK, kSucesso);
        forms::click(t.cmdGerar);
        QStringList esperado;
        if (p.resposta)
            esperado << pergunta;
        if (p.sucesso)
            esperado << kSucesso;
        // Looks just at the boxes of this click, in order. After a No nothing follows the
        // question.
        EXPECT_EQ(boxes.texts().mid(int(vistas)), esperado);
        if (p.resposta) {
            // The second button is No, so pressing Enter keeps the file.
            EXPECT_EQ(boxes.boxes().at(vistas).defaultButton, 2);
        }
        EXPECT_EQ(le(caminho), p.depois);
    }
    // A new file: written, no question.
    const QString novo = QDir(pasta.path()).filePath("novo.txt");
    t.TXTARQ->setText(novo);
    const size_t vistas = boxes.boxes().size();
    boxes.answer(forms::vbOK, kSucesso);
    forms::click(t.cmdGerar);
    EXPECT_EQ(boxes.texts().mid(int(vistas)), QStringList{kSucesso});
    EXPECT_EQ(le(novo), linha);
    vb::App::setPath(antes);
}

} // namespace
