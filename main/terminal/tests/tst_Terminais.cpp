// Terminals writing lines, each a process of its own on the private server:
// one killed dead at each statement of a first-line write leaves the order,
// its line, its stock move and its total all or none; several adding lines to
// one order at once end with distinct keys, every line saved and the total
// equal to the lines.
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/terminal/tests/Vendas.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QProcess>
#include <memory>
#include <set>

using namespace database::testing;
using platform::data::Connection;
using platform::data::Recordset;

namespace {

// Starts the worker program, waits for it to end and returns the non-empty lines it printed. A
// worker that kills itself still counts as finished here, since neither the exit code nor the exit
// status is looked at, so callers judge a run by its output and by the database.
QStringList corre(const QStringList &args, int ms = 60000)
{
    QProcess p;
    // Standard error passes straight through to the test's own log, so it never mixes with the
    // lines parsed from standard output.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(platform::build::binDir() + QStringLiteral("/qel_lineworker"), args);
    EXPECT_TRUE(p.waitForFinished(ms));
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Gives each test its own copy of the template database behind its own server. The members are
// destroyed in reverse order, so the connection and the server go before the temporary directory
// that holds their files; keep dir declared first.
class Terminais : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = copyTemplate(dir);
        Connection cn;
        cn.Open(database::connectionTextFor(path));
        // The items are written through a direct connection to the file, which is closed before
        // the server starts. From then on the workers and cn_ both go through the server's
        // location.
        vendas::preparaItens(cn);
        cn.Close();
        server = std::make_unique<PrivateServer>(dir.filePath("run"));
        QString output;
        ASSERT_TRUE(server->start(output)) << output.toStdString();
        location = server->location(path);
        cn_.Open(database::connectionTextFor(location));
    }
    void TearDown() override { cn_.Close(); }

    QTemporaryDir dir;
    QString path;
    QString location;
    std::unique_ptr<PrivateServer> server;
    Connection cn_;
};

} // namespace

// Run k asks the worker to die at statement k, then compares the database with the number of
// writes completed so far. A run may change nothing or add one whole order; anything between
// fails.
TEST_F(Terminais, AFirstLineStoppedDeadAtAnyStatementLeavesAllOrNone)
{
    // the register's opening, creation, its daily number, sequence, line, total, stock (sub-products, item,
    // one sub-product), commit
    constexpr int kComandos = 10;
    int completos = 0;
    for (int k = 1; k <= kComandos + 1; ++k) {
        const QStringList saida = corre({location, "primeira", "--morre-em", QString::number(k)});
        const qint64 pedidos = vendas::conta(cn_, "Comanda");
        const qint64 linhas = vendas::conta(cn_, "ComandaMovimentoDia");
        const double item = vendas::estoque(cn_, 1);
        const double insumo = vendas::estoque(cn_, 2);
        // An unchanged order count means the run was undone, so lines and stock must not have
        // moved either: 100 and 50 while completos is 0.
        if (pedidos == completos) {
            EXPECT_EQ(linhas, completos) << "stopped at " << k;
            EXPECT_EQ(item, 100.0 - 2 * completos) << "stopped at " << k;
            EXPECT_DOUBLE_EQ(insumo, 50.0 - 0.4 * completos) << "stopped at " << k;
            EXPECT_TRUE(saida.isEmpty() || !saida.first().startsWith("ok")) << "stopped at " << k;
        } else {
            // A new order must bring everything with it: for the first one, one line, item stock
            // 98, sub-product stock 49.6 and a total of 5. The 0.4 has no exact binary form, hence
            // the tolerant comparison for the sub-product only.
            ++completos;
            EXPECT_EQ(pedidos, completos) << "stopped at " << k;
            EXPECT_EQ(linhas, completos) << "stopped at " << k;
            EXPECT_EQ(item, 100.0 - 2 * completos);
            EXPECT_DOUBLE_EQ(insumo, 50.0 - 0.4 * completos);
            EXPECT_EQ(Recordset(cn_, "Select Count(*) From Comanda Where Total = 5").value(0).toLong(), completos);
        }
    }
    // Only the run past the last statement completes.
    EXPECT_EQ(completos, 1);
}

TEST_F(Terminais, LinesAddedToOneOrderAtOnceAreAllSavedAndTotalled)
{
    const QStringList primeira = corre({location, "primeira"});
    ASSERT_FALSE(primeira.isEmpty());
    ASSERT_TRUE(primeira.first().startsWith("ok ")) << primeira.join('\n').toStdString();
    // The worker answers "ok" followed by the order's key, so the second field is the order that
    // all the terminals will share.
    const QString comanda = primeira.first().section(' ', 1, 1);

    constexpr int kTerminais = 4;
    constexpr int kLinhas = 8;
    std::vector<std::unique_ptr<QProcess>> terminais;
    for (int i = 0; i < kTerminais; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // start returns without waiting for the worker to end, so all four run side by side.
        // Waiting inside this loop would turn the test into a sequential one.
        p->start(platform::build::binDir() + QStringLiteral("/qel_lineworker"),
                 {location, "linhas", "--comanda", comanda, "--quantas", QString::number(kLinhas)});
        terminais.push_back(std::move(p));
    }
    // Sets drop repeats, so a key or number handed out twice leaves fewer than 32 entries and
    // fails the size checks below.
    std::set<qint64> chaves;
    std::set<qint64> sequencias;
    for (auto &p : terminais) {
        ASSERT_TRUE(p->waitForFinished(120000));
        for (const QString &l : QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            EXPECT_FALSE(l.startsWith("erro")) << l.toStdString();
            if (l.startsWith("linha ")) {
                chaves.insert(l.section(' ', 1, 1).toLongLong());
                sequencias.insert(l.section(' ', 2, 2).toLongLong());
            }
        }
    }
    EXPECT_EQ(chaves.size(), size_t(kTerminais * kLinhas));
    EXPECT_EQ(sequencias.size(), size_t(kTerminais * kLinhas)) << "each line its own number";
    EXPECT_EQ(vendas::conta(cn_, "ComandaMovimentoDia"), 1 + kTerminais * kLinhas);
    Recordset soma(cn_, "Select Sum(SubTotal) From ComandaMovimentoDia Where idComanda = " + comanda);
    Recordset total(cn_, "Select Total From Comanda Where idComanda = " + comanda);
    EXPECT_EQ(total.value(0).toDouble(), soma.value(0).toDouble());
    // The order already had one line before the terminals began, so 1 + 4 * 8 = 33 lines at 5 each
    // give 165, and the stock falls by 66 to 34.
    EXPECT_EQ(total.value(0).toDouble(), 5.0 * (1 + kTerminais * kLinhas));
    EXPECT_EQ(vendas::estoque(cn_, 1), 100.0 - 2 * (1 + kTerminais * kLinhas));
}
