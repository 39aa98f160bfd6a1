// Two stations (registers 1 and 2, started for the first time) saving new
// items at once, each in a process of its own on the private server: every
// item and its base product numbered once, whatever the order the two reach
// the database in.
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace database::testing;
using platform::data::Connection;

TEST(ProcessosProduto, TwoStationsNumberTheirNewItemsAndBaseProductsOnce)
{
    QTemporaryDir dir;
    const QString path = copyTemplate(dir);
    {
        Connection cn;
        cn.Open(database::connectionTextFor(path));
        cn.Execute("Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')");
        cn.Execute("Insert Into Produto (idProduto, Descricao) Values (1, 'ALFA PRODUTO')");
        cn.Execute("Insert Into ProdutoGrupo (idProdGrupo, Descricao, PorcAuto, PorcMargemVenda, PorcMargemAtacado) "
                   "Values (1, 'ALFA GRUPO', 'S', 30, 15)");
        cn.Execute("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (12, 'LITRO', 'S')");
        cn.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, Barra, idProduto, idProdGrupo, IdUnidade) "
                   "Values (10, '7891000100011', 1, 1, 12)");
        cn.Close();
    }
    PrivateServer server(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();
    const QString local = server.location(path);

    constexpr int kItens = 12;
    const QString prefixos[2] = {"ESTACAO A", "ESTACAO B"};
    std::unique_ptr<QProcess> processos[2];
    for (int i = 0; i < 2; ++i) {
        processos[i] = std::make_unique<QProcess>();
        processos[i]->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processos[i]->start(platform::build::binDir() + QStringLiteral("/qel_produtoworker"),
                            {local, QString::number(i + 1), QString::number(kItens), prefixos[i]});
        ASSERT_TRUE(processos[i]->waitForStarted(10000));
    }
    std::set<QString> itens, produtos;
    int recusas = 0;
    for (auto &p : processos) {
        EXPECT_TRUE(p->waitForFinished(300000));
        QStringList linhas;
        while (p->canReadLine())
            linhas << QString::fromUtf8(p->readLine()).trimmed();
        const QString relato = linhas.join('\n');
        EXPECT_EQ(linhas.value(linhas.size() - 1), "done") << relato.toStdString();
        int salvamentos = 0;
        for (const QString &l : linhas.filter(QRegularExpression("^item "))) {
            itens.insert(l.section(' ', 1, 1));
            produtos.insert(l.section(' ', 2, 2));
            salvamentos += l.section(' ', 3, 3).toInt();
        }
        // A save the other station's insert beat is refused by the binding and
        // written by the next press; nothing else is said.
        const QStringList caixas = linhas.filter(QRegularExpression("^caixa "));
        for (const QString &c : caixas)
            EXPECT_TRUE(c.startsWith("caixa Nome do Registro já cadastrado") ||
                        c == "caixa Inclusão no SQL não foi procedida!")
                << relato.toStdString();
        EXPECT_EQ(caixas.size(), 2 * (salvamentos - kItens)) << relato.toStdString();
        recusas += salvamentos - kItens;
    }
    // Every item once, numbered on from the highest, and as many base products.
    std::set<QString> esperados, esperadosProdutos;
    for (int i = 0; i < 2 * kItens; ++i) {
        esperados.insert(QString::number(11 + i));
        esperadosProdutos.insert(QString::number(2 + i));
    }
    EXPECT_EQ(itens, esperados);
    EXPECT_EQ(produtos, esperadosProdutos);

    Connection cn;
    cn.Open(database::connectionTextFor(local));
    EXPECT_EQ(queryText(cn, "Select Count(*) From ProdutoEstoque"), QString::number(2 * kItens + 1));
    EXPECT_EQ(queryText(cn, "Select Count(*) From Produto"), QString::number(2 * kItens + 1));
    // Each item on the base product of its own name, none shared.
    for (const QString &prefixo : prefixos)
        EXPECT_EQ(queryText(cn, "Select Count(Distinct E.idProduto) From ProdutoEstoque E Join Produto P On "
                                "P.idProduto = E.idProduto Where P.Descricao Starting With '" +
                                    prefixo + " '"),
                  QString::number(kItens));
    cn.Close();
    // How often the two met depends on the machine: said, not checked.
    std::printf("saves refused and pressed again: %d\n", recusas);
}
