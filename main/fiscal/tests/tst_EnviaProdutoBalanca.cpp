// The label scale's product file: each field's edge cases byte for byte, no
// products, and a path that cannot be written.
#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "main/fiscal/FrmEnviaProdutoBalanca.h"
#include "platform/data/Connection.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/Regional.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
        executa("Insert Into Produto (idProduto, Descricao) Values (?, ?)", {id, nome});
        executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, QTDiaValido, Balanca) "
                "Values (?, ?, ?, " + QString(venda) + ", ?, ?)",
                {id, id, barra, dias, balanca});
    }
    static QByteArray le(const QString &caminho)
    {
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
    platform::vb::Regional::useBrazilian();
    struct Caso {
        vb::Variant barra, nome, venda, dias;
        const char *linha;
    };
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
    item(3, "7891000100103", "REFRIGERANTE", "4.00", 0, "N");
    auto &t = tela();
    EXPECT_EQ(t.Caption(), QString::fromUtf8("Geração de arquivo para importar no Sistema Balança"));
    EXPECT_EQ(t.TXTARQ->Text(), "C:\\FILIZOLA\\CADTXT.txt");
    const QString caminho = QDir(pasta.path()).filePath("CADTXT.txt");
    t.TXTARQ->setText(caminho);
    boxes.answer(forms::vbOK, QString::fromUtf8("Arquivo gerado com sucesso \rImportar com o Programa da Balança"));
    forms::click(t.cmdGerar);
    QByteArray esperado = QByteArray("001234pQUEIJO MINAS          0001250005\r\n") +
                          QString::fromUtf8("000012pPRESUNTO ÇÃO COZIDO   0000750000\r\n").toLatin1();
    const QByteArray escrito = le(caminho);
    // The server returns the rows in its own order.
    QList<QByteArray> a = escrito.split('\n'), b = esperado.split('\n');
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    EXPECT_EQ(escrito.size(), 2 * 41);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
}

TEST_F(Balanca, NoProductsAndAnUnwritablePath)
{
    item(3, "7891000100103", "REFRIGERANTE", "4.00", 0, "N");
    auto &t = tela();
    const QString caminho = QDir(pasta.path()).filePath("CADTXT.txt");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    t.TXTARQ->setText(caminho);
    boxes.answer(forms::vbOK, "Nenhum produto gerado");
    forms::click(t.cmdGerar);
    EXPECT_EQ(le(caminho), "antigo");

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

} // namespace
