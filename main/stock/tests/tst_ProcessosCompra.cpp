// Stations as processes of their own on the private server: purchase orders
// and exit notes saved at once, entry notes posted while exit lines are
// saved on the same items, and a write stopped dead at each of its steps.
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"

#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <set>

using namespace database::testing;
using platform::data::Connection;

namespace {

// A copy of the delivered database with a group, a unit and two items of
// 100 in stock, plus the rows the caller adds.
QString preparaBanco(QTemporaryDir &dir, const QStringList &extras)
{
    // Rows go in through the file's own path, and the connection is closed before the path is
    // returned. The tests start their server only after this has finished.
    const QString path = copyTemplate(dir);
    Connection cn;
    cn.Open(database::connectionTextFor(path));
    // The caller's rows run before the group, unit and items exist. A row that needs an item in
    // place can't come in here; it has to be added over a second connection once this function has
    // returned, as the last test does.
    for (const QString &sql : extras)
        cn.Execute(sql);
    cn.Execute("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'MERCEARIA')");
    cn.Execute("Insert Into Unidade (idUnidade, Descricao, MedidaFracao) Values (1, 'UN', 'N')");
    // One arg() call fills every %1, so i = 2 gives product 2, stock row 2 and barcode
    // 789000000002. The entry and exit tests hand these barcodes to their workers, so a change
    // here must be made there too.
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
    // Both processes are started before either is waited for; joining the two loops would run the
    // stations one after the other and no write would ever compete.
    for (auto &p : processos) {
        p = std::make_unique<QProcess>();
        // The worker's error output goes to the test's own, so the lines read below hold standard
        // output only.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(platform::build::binDir() + QStringLiteral("/qel_compraworker"), argumentos);
        // The function returns a value, so the fatal ASSERT_ macros can't be used in it. A failed
        // check is recorded and the code goes on to the next step.
        EXPECT_TRUE(p->waitForStarted(10000));
    }
    std::set<QString> chaves;
    for (auto &p : processos) {
        EXPECT_TRUE(p->waitForFinished(180000));
        QStringList linhas;
        while (p->canReadLine())
            linhas << QString::fromUtf8(p->readLine()).trimmed();
        // With no output the index is -1; value() then gives an empty string, so the check fails
        // with a message instead of reading out of range.
        EXPECT_EQ(linhas.value(linhas.size() - 1), "done") << linhas.join('\n').toStdString();
        EXPECT_TRUE(linhas.filter("caixa ").isEmpty()) << linhas.join('\n').toStdString();
        // The key is the second word, so "order 15" adds "15". The set merges equal keys, which is
        // how a key given to both stations shows up: the caller finds fewer than it expects.
        for (const QString &l : linhas.filter(evento + " "))
            chaves.insert(l.section(' ', 1, 1));
    }
    return chaves;
}

TEST(ProcessosCompra, TwoStationsSaveOrdersWithDistinctKeysAndWhole)
{
    // Declared before the server, so it is destroyed after it: the directory must outlast the
    // server whose run path lies inside it.
    QTemporaryDir dir;
    const QString path =
        preparaBanco(dir, {"Insert Into Fornecedor (idFornecedor, NomeRazao) Values (1, 'ALFA DISTRIBUIDORA')"});
    PrivateServer server(dir.filePath("run"));
    QString saida;
    // Fatal on purpose: every later step needs the running server, and the text in saida tells why
    // it did not start.
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();
    const QString local = server.location(path);

    // The count is per station. Two stations of 12 give 24 orders, 24 supplier parts and 48 lines,
    // since each order carries two items.
    constexpr int kPedidos = 12;
    const std::set<QString> chaves =
        duasEstacoes({local, QString::number(kPedidos), "1", "7890000000001", "7890000000002"}, "order");
    EXPECT_EQ(chaves.size(), size_t(2 * kPedidos));

    Connection cn;
    cn.Open(database::connectionTextFor(local));
    EXPECT_EQ(queryText(cn, "Select Count(*) From PedidoCompra"), QString::number(2 * kPedidos));
    EXPECT_EQ(queryText(cn, "Select Count(*) From PedidoCompraForn"), QString::number(2 * kPedidos));
    // Lines are counted apart from their orders, so a surplus line or one left without its order
    // changes the 48 even when the per-order check below still finds 24 good ones.
    EXPECT_EQ(queryText(cn, "Select Count(*) From PedidoCompraItem"), QString::number(4 * kPedidos));
    // Each order: one supplier part, its two lines, both totals their sum.
    EXPECT_EQ(queryText(cn, "Select Count(*) From PedidoCompra A Join PedidoCompraForn B On"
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
    // Ten notes from each station must give 20 different keys; 19 would mean that two notes
    // reported the same one.
    EXPECT_EQ(chaves.size(), size_t(2 * kNotas));

    Connection cn;
    cn.Open(database::connectionTextFor(local));
    EXPECT_EQ(queryText(cn, "Select Count(*) From EstoqueMov Where Tipo = 'S'"), QString::number(2 * kNotas));
    EXPECT_EQ(queryText(cn, "Select Count(*) From EstoqueMov M Where (Select Count(*) From EstoqueMovDetalhe D"
                            " Where D.idMovimento = M.idMovimento) = 2"),
              QString::number(2 * kNotas));
    // Each note takes one unit of each item, so 100 - 2 * 10 leaves "80.0000/80.0000". Comparing
    // the lowest and highest stock covers both items at once; a decrement lost between the
    // stations would leave the highest above 80.
    EXPECT_EQ(queryText(cn, "Select Min(EstoqueAtual) || '/' || Max(EstoqueAtual) From ProdutoEstoque"),
              QString("%1.0000/%1.0000").arg(100 - 2 * kNotas));
    cn.Close();
}

// One station posting entry notes while another saves exit notes on the same
// two items: each stock is exactly start + entries - exits.
TEST(ProcessosCompra, EntriesPostedWhileExitsAreSaved)
{
    QTemporaryDir dir;
    const QString path =
        preparaBanco(dir, {"Insert Into Fornecedor (idFornecedor, NomeRazao) Values (1, 'ALFA DISTRIBUIDORA')",
                           "Insert Into MotivoSaida (CodMotivo, Motivo) Values (1, 'QUEBRA')"});
    PrivateServer server(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();
    const QString local = server.location(path);

    // The two counts differ, so swapped or mixed-up results can't pass for each other in the
    // checks below.
    constexpr int kEntradas = 8, kSaidas = 10;
    const QStringList argumentos[] = {{local, QString::number(kEntradas), "entrada", "789000000001", "789000000002"},
                                      {local, QString::number(kSaidas), "saida", "789000000001", "789000000002"}};
    // duasEstacoes does not fit here: it gives both workers the same arguments and accepts no box
    // at all, while these two run in different modes and the posting asks a question.
    std::unique_ptr<QProcess> processos[2];
    for (int i = 0; i < 2; ++i) {
        processos[i] = std::make_unique<QProcess>();
        processos[i]->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processos[i]->start(platform::build::binDir() + QStringLiteral("/qel_compraworker"), argumentos[i]);
        EXPECT_TRUE(processos[i]->waitForStarted(10000));
    }
    for (auto &p : processos) {
        EXPECT_TRUE(p->waitForFinished(180000));
        QStringList linhas;
        while (p->canReadLine())
            linhas << QString::fromUtf8(p->readLine()).trimmed();
        EXPECT_EQ(linhas.value(linhas.size() - 1), "done") << linhas.join('\n').toStdString();
        // Only the posting's own question.
        for (const QString &l : linhas.filter("caixa "))
            EXPECT_TRUE(l.startsWith("caixa Você Deseja atualizar o estoque")) << l.toStdString();
        EXPECT_TRUE(linhas.filter(" open").isEmpty()) << linhas.join('\n').toStdString();
    }
    Connection cn;
    cn.Open(database::connectionTextFor(local));
    // An entry counts only when it is marked as posted and has both its lines, so a note saved but
    // left unposted makes the number fall below 8.
    EXPECT_EQ(queryText(cn, "Select Count(*) From EstoqueMov Where Tipo = 'E' And BaixaMovimento = 'S' And"
                            " (Select Count(*) From EstoqueMovDetalhe D Where D.idMovimento = EstoqueMov.idMovimento)"
                            " = 2"),
              QString::number(kEntradas));
    EXPECT_EQ(queryText(cn, "Select Count(*) From EstoqueMov M Where M.Tipo = 'S' And (Select Count(*) From"
                            " EstoqueMovDetalhe D Where D.idMovimento = M.idMovimento) = 2"),
              QString::number(kSaidas));
    // An entry line adds 2 and an exit line takes 1, so both items end at 100 + 2 * 8 - 10 = 106.
    // One overwritten update on either item moves the minimum or the maximum away from that.
    EXPECT_EQ(queryText(cn, "Select Min(EstoqueAtual) || '/' || Max(EstoqueAtual) From ProdutoEstoque"),
              QString("%1.0000/%1.0000").arg(100 + 2 * kEntradas - kSaidas));
    cn.Close();
}

// A posting, an exit line's save and an order's import, each stopped dead
// before every one of its write operations (its commit included), leave
// nothing of themselves; run whole, each leaves all of itself.
TEST(ProcessosCompra, AWriteStoppedDeadLeavesAllOrNothing)
{
    QTemporaryDir dir;
    const QString path = preparaBanco(
        dir, {"Insert Into Fornecedor (idFornecedor, NomeRazao) Values (1, 'ALFA DISTRIBUIDORA')",
              "Insert Into MotivoSaida (CodMotivo, Motivo) Values (1, 'QUEBRA')",
              "Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'JOAO')",
              "Insert Into EstoqueMov (idMovimento, Tipo, TIPONOTA, BaixaMovimento, idFornecedor, idVendedor)"
              " Values (1, 'E', 'N', 'N', 1, 1)",
              "Insert Into EstoqueMov (idMovimento, Tipo, BaixaMovimento, CodMotivo, idVendedor)"
              " Values (2, 'S', 'N', 1, 1)",
              "Insert Into PedidoCompra (idPedidoCompra, VlTotal, Data, Hora) Values (10, 5, '2024-06-01', '09:00')",
              "Insert Into PedidoCompraForn (idPedidoCompraForn, idPedidoCompra, idFornecedor, VlTotal, Status,"
              " AtualizaEstoque) Values (10, 10, 1, 5, 'N', 'N')"});
    {
        // These lines refer to items 1 and 2, which exist only after preparaBanco has returned.
        // Entry 1 brings 2 of the first item and 3 of the second, the source of the 102 and 103
        // expected after its posting.
        Connection cn;
        cn.Open(database::connectionTextFor(path));
        cn.Execute("Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde, CustoBruto)"
                   " Values (1, 1, 1, 2, 3)");
        cn.Execute("Insert Into EstoqueMovDetalhe (idMovimentoItem, idMovimento, idItemProduto, Qtde, CustoBruto)"
                   " Values (2, 1, 2, 3, 3)");
        // Two lines of 2.5 each, matching the total of 5 already written for order 10 and its
        // supplier part.
        for (int i = 1; i <= 2; ++i)
            cn.Execute(QString("Insert Into PedidoCompraItem (IdItemPedidoItem, IdItemForn, idItemProduto,"
                               " idPedidoCompraForn, Qtde, ValorUnitario, SubTotal) Values (%1, 1, %1, 10, 1, 2.5,"
                               " 2.5)")
                           .arg(i));
        cn.Close();
    }
    PrivateServer server(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();
    const QString local = server.location(path);
    Connection cn;
    cn.Open(database::connectionTextFor(local));
    // One text for everything the three writes can touch: posting flag, both stocks, line counts
    // of movements 1 and 2, import flag. The last subselect has no condition, so PedidoCompraForn
    // must hold exactly one row; a null in any part would make the whole text null.
    const auto estado = [&] {
        return queryText(cn, "Select (Select BaixaMovimento From EstoqueMov Where idMovimento = 1) || '/' ||"
                             " (Select List(EstoqueAtual, ' ') From ProdutoEstoque) || '/' ||"
                             " (Select Count(*) From EstoqueMovDetalhe Where idMovimento = 1) || '/' ||"
                             " (Select Count(*) From EstoqueMovDetalhe Where idMovimento = 2) || '/' ||"
                             " (Select AtualizaEstoque From PedidoCompraForn) From RDB$DATABASE");
    };
    const QString antes = estado();
    // Fatal, because this text is the reference for every later comparison.
    ASSERT_EQ(antes, "N/100.0000 100.0000/2/0/N");
    // The worker's operation, the key it works on, the state after a whole run, and the statement
    // that takes back what the run added.
    struct Caso {
        const char *oque, *chave, *inteiro, *desfaz;
    };
    const Caso casos[] = {
        {"baixa", "1", "S/102.0000 103.0000/2/0/N",
         "Update EstoqueMov Set BaixaMovimento = 'N' Where idMovimento = 1"},
        {"saida", "2", "N/99.0000 100.0000/2/1/N", "Delete From EstoqueMovDetalhe Where idMovimento = 2"},
        {"importa", "10", "N/100.0000 100.0000/4/0/S",
         "Delete From EstoqueMovDetalhe Where idMovimento = 1 And idMovimentoItem > 2"},
    };
    // morreu tells an abnormal end only; a worker that exits by itself with an error code leaves
    // it false.
    const auto roda = [&](const QStringList &args, bool &morreu) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(platform::build::binDir() + QStringLiteral("/qel_compraworker"), args);
        EXPECT_TRUE(p.waitForStarted(10000));
        EXPECT_TRUE(p.waitForFinished(120000));
        QStringList linhas;
        while (p.canReadLine())
            linhas << QString::fromUtf8(p.readLine()).trimmed();
        morreu = p.exitStatus() == QProcess::CrashExit;
        return linhas;
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.oque);
        bool morreu = false;
        // Without a sixth argument the worker runs to its end. This run gives both the expected
        // final state and the number of operations to stop at.
        const QStringList inteira = roda({local, "1", "corta", k.oque, k.chave}, morreu);
        EXPECT_FALSE(morreu);
        EXPECT_EQ(estado(), k.inteiro) << inteira.join('\n').toStdString();
        const qsizetype operacoes = inteira.filter("op ").size();
        // Guards the loop below: if no "op " lines were reported, it would run zero times and the
        // test would pass without stopping anything.
        EXPECT_GE(operacoes, 3);
        cn.Execute(k.desfaz);
        // The stock and import flag are reset after every case, including those that did not
        // change them, so desfaz only has to handle the movements.
        cn.Execute("Update ProdutoEstoque Set EstoqueAtual = 100");
        cn.Execute("Update PedidoCompraForn Set AtualizaEstoque = 'N'");
        ASSERT_EQ(estado(), antes);
        // No undo is needed between the stops, since each must leave the starting state. If one
        // leaves something behind, the later ones fail too, so the first n reported is the one to
        // look at.
        for (int n = 1; n <= operacoes; ++n) {
            SCOPED_TRACE(n);
            roda({local, "1", "corta", k.oque, k.chave, QString::number(n)}, morreu);
            // Without this check, a worker that ended normally without writing anything would look
            // like a clean stop.
            EXPECT_TRUE(morreu);
            EXPECT_EQ(estado(), antes);
        }
    }
    cn.Close();
}

} // namespace
