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

// A copy of the delivered database with a group, a unit and two items of
// 100 in stock, plus the rows the caller adds.
QString preparaBanco(QTemporaryDir &dir, const QStringList &extras)
{
    const QString path = copyTemplate(dir);
    Connection cn;
    cn.Open(database::connectionTextFor(path));
    for (const QString &sql : extras)
        cn.Execute(sql);
    cn.Execute("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'MERCEARIA')");
    cn.Execute("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (1, 'UN', 'N')");
    for (int i = 1; i <= 2; ++i) {
        cn.Execute(QString("Insert Into Produto (idProduto, Descricao) Values (%1, 'ITEM %1')").arg(i));
        cn.Execute(QString("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, idProdGrupo, idUnidade,"
                           " VendaAtual, Custobruto, UnidEmbalagem, EstoqueAtual) Values (%1, %1, '78900000000%1',"
                           " 1, 1, 5, 4, 1, 100)")
                       .arg(i));
    }
    cn.Close();
    return path;
}

// Two workers at once with the same arguments; the keys they report on
// lines beginning with `evento`. Each must end with "done" and see no box.
std::set<QString> duasEstacoes(const QStringList &argumentos, const QString &evento)
{
    std::unique_ptr<QProcess> processos[2];
    for (auto &p : processos) {
        p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(QEL_COMPRAWORKER), argumentos);
        EXPECT_TRUE(p->waitForStarted(10000));
    }
    std::set<QString> chaves;
    for (auto &p : processos) {
        EXPECT_TRUE(p->waitForFinished(180000));
        QStringList linhas;
        while (p->canReadLine())
            linhas << QString::fromUtf8(p->readLine()).trimmed();
        EXPECT_EQ(linhas.value(linhas.size() - 1), "done") << linhas.join('\n').toStdString();
        EXPECT_TRUE(linhas.filter("caixa ").isEmpty()) << linhas.join('\n').toStdString();
        for (const QString &l : linhas.filter(evento + " "))
            chaves.insert(l.section(' ', 1, 1));
    }
    return chaves;
}

TEST(ProcessosCompra, TwoStationsSaveOrdersWithDistinctKeysAndWhole)
{
    QTemporaryDir dir;
    const QString path =
        preparaBanco(dir, {"Insert Into Fornecedor (idFornecedor, NomeRazao) Values (1, 'ALFA DISTRIBUIDORA')"});
    PrivateServer server(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();
    const QString local = server.location(path);

    constexpr int kPedidos = 12;
    const std::set<QString> chaves =
        duasEstacoes({local, QString::number(kPedidos), "1", "7890000000001", "7890000000002"}, "order");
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

// Two stations saving exit notes on the same two items at once: every
// note whole, and each item's stock down by exactly what the lines took.
TEST(ProcessosCompra, TwoStationsSaveExitNotesOnTheSameItems)
{
    QTemporaryDir dir;
    const QString path = preparaBanco(dir, {"Insert Into MotivoSaida (CodMotivo, Motivo) Values (1, 'QUEBRA')"});
    PrivateServer server(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();
    const QString local = server.location(path);

    constexpr int kNotas = 10;
    const std::set<QString> chaves =
        duasEstacoes({local, QString::number(kNotas), "saida", "789000000001", "789000000002"}, "note");
    EXPECT_EQ(chaves.size(), size_t(2 * kNotas));

    Connection cn;
    cn.Open(database::connectionTextFor(local));
    EXPECT_EQ(escalar(cn, "Select Count(*) From EstoqueMov Where Tipo = 'S'"), QString::number(2 * kNotas));
    EXPECT_EQ(escalar(cn, "Select Count(*) From EstoqueMov M Where (Select Count(*) From EstoqueMovDetalhe D"
                          " Where D.idMovimento = M.idMovimento) = 2"),
              QString::number(2 * kNotas));
    EXPECT_EQ(escalar(cn, "Select Min(EstoqueAtual) || '/' || Max(EstoqueAtual) From ProdutoEstoque"),
              QString("%1.0000/%1.0000").arg(100 - 2 * kNotas));
    cn.Close();
}

} // namespace
