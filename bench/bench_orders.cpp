// Orders per second of terminals working on one database at once: 1, 2, 4 and
// 8 processes through the private server and through the embedded engine,
// each order with three lines; then the same with every line taking from one
// stock row (the contended case), and with the lines taking from an item and
// its sub-product as the sales screen does (two rows, the sub-product also
// sold alone). Prints the median and the spread of the runs, and the stock
// drift after them: what the rows hold less what the orders reported took
// (0 when no take was lost or doubled).
// Then sales screens: registers (8) selling the same two items at once on
// the private server, each sale two scans (CAFE, then PO, which is also
// CAFE's sub-product) through the screen's item fields and a cash payment.
// Prints sales per second, the stock drift against the lines stored, and the
// scans made against the lines they added; a scan that added no line, a box
// on a register or a drift makes the program end with status 1.
//   bench_orders [--seconds S] [--runs R] [--processes 1,2,4,8] [--engine server|embedded]
//                [--stock none|one|two] [--registers N] [--register-seconds S]
// --engine and --stock keep only the runs of that engine or that stock;
// --registers 0 leaves the sales screens out, --stock leaves them out too.
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/terminal/tests/Vendas.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace database::testing;

namespace {

enum class Stock { None, One, Two };

struct Result {
    double rate = 0;  // orders per second
    double drift = 0; // what the stock rows hold less what they should
};

// One run: `processes` terminals for `seconds` on a fresh copy.
Result run(bool onServer, int processes, Stock stock, int seconds)
{
    QTemporaryDir dir;
    const QString path = copyTemplate(dir);
    {
        platform::data::Connection cn;
        cn.Open(database::connectionTextFor(path));
        cn.Execute("Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')");
        cn.Execute("Insert Into Produto (idProduto, Descricao) Values (1, 'CAFE')");
        cn.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, EstoqueAtual) Values (1, 1, 1000000)");
        cn.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, EstoqueAtual) Values (2, 1, 1000000)");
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
        if (stock != Stock::None)
            args << "--stock"
                 << "1";
        if (stock == Stock::Two)
            args << "--insumo"
                 << "2";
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
    Result result;
    result.rate = double(orders) / seconds;
    if (stock != Stock::None) {
        // Three lines an order: one row loses 3; or the item 2 (lines 1 and 3)
        // and its sub-product 2 × 0,2 + 2 (line 2 sells two of it alone).
        platform::data::Connection cn;
        cn.Open(database::connectionTextFor(location));
        const auto held = [&](int item) {
            return platform::data::Recordset(cn, "Select EstoqueAtual From ProdutoEstoque Where IDITEMPRODUTO = " +
                                                     QString::number(item))
                .value(0)
                .toDouble();
        };
        const double item = 1000000.0 - (stock == Stock::One ? 3.0 : 2.0) * orders;
        const double insumo = 1000000.0 - (stock == Stock::One ? 0.0 : 2.4 * orders);
        result.drift = std::abs(held(1) - item) + std::abs(held(2) - insumo);
    }
    return result;
}

// One run of the sales screens: `registers` registers selling for `seconds`.
struct Registers {
    double rate = 0;  // sales per second
    double drift = 0; // what the stock rows hold less what the stored lines took
    int scans = 0;
    int lines = 0;      // the lines the sales stored
    QStringList faults; // boxes shown, registers that did not end
};

Registers runRegisters(int registers, int seconds)
{
    constexpr double kStock = 1000000;
    QTemporaryDir dir;
    const QString path = copyTemplate(dir);
    {
        platform::data::Connection cn;
        cn.Open(database::connectionTextFor(path));
        vendas::preparaBalcao(cn, registers, kStock);
    }
    Registers result;
    PrivateServer server(dir.filePath("run"));
    QString output;
    if (!server.start(output)) {
        std::fprintf(stderr, "%s\n", qPrintable(output));
        std::exit(1);
    }
    const QString location = server.location(path);
    std::vector<std::unique_ptr<QProcess>> screens;
    for (int r = 1; r <= registers; ++r) {
        screens.push_back(std::make_unique<QProcess>());
        screens.back()->start(platform::build::binDir() + "/qel_balcao",
                              {location, QString::number(r), "0", "--segundos", QString::number(seconds)});
    }
    // All sell at once: each starts when every screen is up.
    for (auto &s : screens)
        while (!s->canReadLine() && s->waitForReadyRead(60000)) {
        }
    for (auto &s : screens) {
        s->write("\n");
        s->waitForBytesWritten(10000);
    }
    int sales = 0;
    for (auto &s : screens) {
        s->waitForFinished(seconds * 1000 + 120000);
        bool ended = false;
        for (const QByteArray &line : s->readAllStandardOutput().split('\n')) {
            if (line.startsWith("venda "))
                ++sales;
            else if (line.startsWith("buscas "))
                result.scans += line.mid(7).toInt();
            else if (line.startsWith("caixa "))
                result.faults << QString::fromUtf8(line);
            else if (line == "fim")
                ended = true;
        }
        if (!ended)
            result.faults << "a register did not end its sales: " + QString::fromUtf8(s->readAllStandardError());
    }
    result.rate = double(sales) / seconds;
    // Each CAFE takes one CAFE and 0,2 PO, each PO one PO: what the stored lines took.
    platform::data::Connection cn;
    cn.Open(database::connectionTextFor(location));
    const auto number = [&](const QString &sql) { return platform::data::Recordset(cn, sql).value(0).toDouble(); };
    const double cafe = number("Select Coalesce(Sum(Quantidade), 0) From ComandaMovimentoDia Where idItemProduto = 1");
    const double po = number("Select Coalesce(Sum(Quantidade), 0) From ComandaMovimentoDia Where idItemProduto = 2");
    const auto held = [&](int item) {
        return number("Select EstoqueAtual From ProdutoEstoque Where IDITEMPRODUTO = " + QString::number(item));
    };
    result.drift = std::abs(held(1) - (kStock - cafe)) + std::abs(held(2) - (kStock - po - 0.2 * cafe));
    result.lines = int(number("Select Count(*) From ComandaMovimentoDia"));
    return result;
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
    std::printf("%-9s %-12s %9s %8s %20s %12s\n", "engine", "stock", "processes", "median", "spread (min - max)",
                "stock drift");
    const struct {
        Stock kind;
        const char *name;
        const char *caption;
    } stocks[] = {{Stock::None, "none", "no stock"}, {Stock::One, "one", "one row"}, {Stock::Two, "two", "item+sub"}};
    for (const auto &s : stocks) {
        if (!stock.isEmpty() && stock != QLatin1String(s.name))
            continue;
        for (bool onServer : {true, false}) {
            if (!engine.isEmpty() && onServer != (engine == "server"))
                continue;
            for (int processes : counts) {
                std::vector<double> rates;
                double drift = 0;
                for (int r = 0; r < runs; ++r) {
                    const Result result = run(onServer, processes, s.kind, seconds);
                    rates.push_back(result.rate);
                    drift += result.drift;
                }
                std::sort(rates.begin(), rates.end());
                std::printf("%-9s %-12s %9d %8.1f %9.1f - %-9.1f %12s\n", onServer ? "server" : "embedded", s.caption,
                            processes, rates[rates.size() / 2], rates.front(), rates.back(),
                            s.kind == Stock::None ? "-" : qPrintable(QString::number(drift, 'f', 1)));
                std::fflush(stdout);
            }
        }
    }

    const int registers = option("--registers").isEmpty() ? 8 : option("--registers").toInt();
    const int registerSeconds = option("--register-seconds").isEmpty() ? 30 : option("--register-seconds").toInt();
    if (registers <= 0 || !stock.isEmpty() || engine == QLatin1String("embedded"))
        return 0;
    std::printf("\nsales screens on the server, %d runs of %d s, a sale: two scans (CAFE, PO) and a cash payment\n",
                runs, registerSeconds);
    std::printf("%9s %12s %20s %12s %8s %12s\n", "registers", "sales/s", "spread (min - max)", "stock drift", "scans",
                "lines added");
    std::vector<double> rates;
    double drift = 0;
    int scans = 0, lines = 0;
    QStringList faults;
    for (int r = 0; r < runs; ++r) {
        const Registers result = runRegisters(registers, registerSeconds);
        rates.push_back(result.rate);
        drift += result.drift;
        scans += result.scans;
        lines += result.lines;
        faults << result.faults;
    }
    std::sort(rates.begin(), rates.end());
    std::printf("%9d %12.1f %9.1f - %-9.1f %12s %8d %12d\n", registers, rates[rates.size() / 2], rates.front(),
                rates.back(), qPrintable(QString::number(drift, 'f', 1)), scans, lines);
    faults.removeDuplicates();
    for (const QString &f : faults)
        std::printf("  %s\n", qPrintable(f));
    if (scans != lines)
        std::printf("FAULT: %d scans added %d lines\n", scans, lines);
    if (drift != 0)
        std::printf("FAULT: the stock drifted by %s\n", qPrintable(QString::number(drift, 'f', 3)));
    std::fflush(stdout);
    return scans == lines && drift == 0 && faults.isEmpty() ? 0 : 1;
}
