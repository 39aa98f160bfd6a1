// Orders per second of terminals working on one database at once: 1, 2, 4 and
// 8 processes through the private server and through the embedded engine,
// each order with three lines; then the same with every line taking from one
// stock row (the contended case). Prints the median and the spread of the runs.
//   bench_orders [--seconds S] [--runs R] [--processes 1,2,4,8] [--engine server|embedded]
//                [--stock none|one]
// --engine and --stock keep only the runs of that engine or that stock.
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace database::testing;

namespace {

// One run: `processes` terminals for `seconds` on a fresh copy; orders per second.
double run(bool onServer, int processes, bool contended, int seconds)
{
    QTemporaryDir dir;
    const QString path = copyTemplate(dir);
    {
        platform::data::Connection cn;
        cn.Open(database::connectionTextFor(path));
        cn.Execute("Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')");
        cn.Execute("Insert Into Produto (idProduto, Descricao) Values (1, 'CAFE')");
        cn.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, EstoqueAtual) Values (1, 1, 1000000)");
    }
    std::unique_ptr<PrivateServer> server;
    QString location = path;
    if (onServer) {
        server = std::make_unique<PrivateServer>(dir.filePath("run"));
        QString output;
        if (!server->start(output)) {
            std::fprintf(stderr, "%s\n", qPrintable(output));
            std::exit(1);
        }
        location = server->location(path);
    }
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < processes; ++i) {
        QStringList args = {
            location, "orders", "--seconds", QString::number(seconds), "--caixa", QString::number(i + 1)};
        if (contended)
            args << "--stock"
                 << "1";
        workers.push_back(std::make_unique<QProcess>());
        workers.back()->start(orderWorkerPath(), args);
    }
    int orders = 0;
    for (auto &w : workers) {
        w->waitForFinished(seconds * 1000 + 60000);
        for (const QByteArray &line : w->readAllStandardOutput().split('\n')) {
            if (line.startsWith("order "))
                ++orders;
            else if (line.startsWith("error "))
                std::fprintf(stderr, "  %s\n", line.constData());
        }
    }
    return double(orders) / seconds;
}

} // namespace

int main(int argc, char **argv)
{
    // The database password the private server is started with and the
    // program connects with, as the tests have it.
    if (qEnvironmentVariableIsEmpty("QEL_DB_PASSWORD"))
        qputenv("QEL_DB_PASSWORD", "senha-dos-testes");
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int seconds = args.contains("--seconds") ? args.value(args.indexOf("--seconds") + 1).toInt() : 5;
    const int runs = args.contains("--runs") ? args.value(args.indexOf("--runs") + 1).toInt() : 3;
    const auto option = [&](const char *name) {
        return args.contains(name) ? args.value(args.indexOf(name) + 1) : QString();
    };
    std::vector<int> counts;
    for (const QString &n : (option("--processes").isEmpty() ? QStringLiteral("1,2,4,8") : option("--processes"))
                                .split(',', Qt::SkipEmptyParts))
        if (n.toInt() > 0)
            counts.push_back(n.toInt());
    const QString engine = option("--engine");
    const QString stock = option("--stock");
    if (qEnvironmentVariableIsEmpty("QEL_TEMPLATE_DB"))
        qputenv("QEL_TEMPLATE_DB", (platform::build::binaryDir() + "/template/VENDAS.FDB").toLocal8Bit());
    platform::data::prepareEngine();

    std::printf("orders per second, %d runs of %d s, 3 lines per order\n", runs, seconds);
    std::printf("%-9s %-12s %9s %8s %20s\n", "engine", "stock", "processes", "median", "spread (min - max)");
    for (bool contended : {false, true}) {
        if (!stock.isEmpty() && contended != (stock == "one"))
            continue;
        for (bool onServer : {true, false}) {
            if (!engine.isEmpty() && onServer != (engine == "server"))
                continue;
            for (int processes : counts) {
                std::vector<double> rates;
                for (int r = 0; r < runs; ++r)
                    rates.push_back(run(onServer, processes, contended, seconds));
                std::sort(rates.begin(), rates.end());
                std::printf("%-9s %-12s %9d %8.1f %9.1f - %-9.1f\n", onServer ? "server" : "embedded",
                            contended ? "one row" : "no stock", processes, rates[rates.size() / 2], rates.front(),
                            rates.back());
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
