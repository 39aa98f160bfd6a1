// Two stations saving new purchase orders at once, each a process of its own
// on the private server: distinct keys, and every order whole.
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <set>

using namespace database::testing;
using platform::data::Connection;
using platform::data::Recordset;

namespace {

QString escalar(Connection &cn, const QString &sql)
{
    return Recordset(cn, sql).value(0).text();
}

TEST(ProcessosCompra, TwoStationsSaveOrdersWithDistinctKeysAndWhole)
{
    QTemporaryDir dir;
    const QString path = copyTemplate(dir);
    {
        Connection cn;
        cn.Open(database::connectionTextFor(path));
        cn.Execute("Insert Into Fornecedor (idFornecedor, NomeRazao) Values (1, 'ALFA DISTRIBUIDORA')");
        cn.Execute("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'MERCEARIA')");
        cn.Execute("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (1, 'UN', 'N')");
        for (int i = 1; i <= 2; ++i) {
            cn.Execute(QString("Insert Into Produto (idProduto, Descricao) Values (%1, 'ITEM %1')").arg(i));
            cn.Execute(QString("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, idUnidade,"
                               " VendaAtual) Values (%1, %1, '78900000000%1', 1, 1, 5)")
                           .arg(i));
        }
        cn.Close();
    }
    PrivateServer server(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();
    const QString local = server.location(path);

    constexpr int kPedidos = 12;
    std::unique_ptr<QProcess> processos[2];
    for (auto &p : processos) {
        p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(QEL_COMPRAWORKER),
                 {local, QString::number(kPedidos), "1", "7890000000001", "7890000000002"});
        ASSERT_TRUE(p->waitForStarted(10000));
    }
    std::set<QString> chaves;
    for (auto &p : processos) {
        ASSERT_TRUE(p->waitForFinished(180000));
        QStringList linhas;
        while (p->canReadLine())
            linhas << QString::fromUtf8(p->readLine()).trimmed();
        EXPECT_EQ(linhas.value(linhas.size() - 1), "done") << linhas.join('\n').toStdString();
        EXPECT_TRUE(linhas.filter("box ").isEmpty()) << linhas.join('\n').toStdString();
        for (const QString &l : linhas.filter("order "))
            chaves.insert(l.section(' ', 1, 1));
    }
    EXPECT_EQ(chaves.size(), size_t(2 * kPedidos));

    Connection cn;
    cn.Open(database::connectionTextFor(local));
    EXPECT_EQ(escalar(cn, "Select Count(*) From PedidoCompra"), QString::number(2 * kPedidos));
    EXPECT_EQ(escalar(cn, "Select Count(*) From PedidoCompraForn"), QString::number(2 * kPedidos));
    EXPECT_EQ(escalar(cn, "Select Count(*) From PedidoCompraItem"), QString::number(4 * kPedidos));
    // Each order: one supplier part, its two lines, both totals their sum.
    EXPECT_EQ(escalar(cn, "Select Count(*) From PedidoCompra A Join PedidoCompraForn B On"
                          " B.idPedidoCompra = A.idPedidoCompra Where A.VlTotal = 3.75 And B.VlTotal = 3.75 And"
                          " (Select Count(*) From PedidoCompraItem I Where I.idPedidoCompraForn ="
                          " B.idPedidoCompraForn) = 2 And (Select Sum(SubTotal) From PedidoCompraItem I Where"
                          " I.idPedidoCompraForn = B.idPedidoCompraForn) = 3.75"),
              QString::number(2 * kPedidos));
    cn.Close();
}

} // namespace
