// Eight registers, each a process with its sales screen on the private
// server, selling the same two items at once through the screen's own
// handlers: no box shows, every sale is closed with its payments equal to its
// stored lines, no line or stock move is lost or doubled, and no daily number
// is given twice.
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/terminal/tests/TrabalhoEmCurso.h"
#include "main/terminal/tests/Vendas.h"
#include "platform/data/Connection.h"

#include <QTemporaryDir>
#include <memory>
#include <set>

using namespace database::testing;
using platform::data::Connection;

TEST(Balcao, EightRegistersSellingTheSameItemsLoseNothing)
{
    constexpr int kRegistros = 8;
    constexpr int kVendas = 6; // each register's; one CAFE and two PO each, 22,50
    QTemporaryDir dir;
    const QString path = copyTemplate(dir);
    {
        Connection cn;
        cn.Open(database::connectionTextFor(path));
        vendas::preparaBalcao(cn, kRegistros, 1000);
    }
    PrivateServer server(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();
    const QString local = server.location(path);

    std::vector<std::unique_ptr<TrabalhoEmCurso>> registros;
    for (int r = 1; r <= kRegistros; ++r)
        registros.push_back(std::make_unique<TrabalhoEmCurso>(
            QStringLiteral("qel_balcao"), QStringList{local, QString::number(r), QString::number(kVendas)}));
    // All sell at once: each starts when every screen is up.
    for (auto &r : registros)
        ASSERT_TRUE(r->espera("pronto")) << r->fim().join('\n').toStdString();
    for (auto &r : registros)
        r->segue();

    std::set<QString> pedidos, numeros;
    for (auto &r : registros) {
        const QStringList linhas = r->fim();
        SCOPED_TRACE(linhas.join('\n').toStdString());
        EXPECT_EQ(linhas.value(linhas.size() - 1), "fim");
        EXPECT_TRUE(linhas.filter(QRegularExpression("^caixa ")).isEmpty()) << "a box showed";
        const QStringList vendidas = linhas.filter(QRegularExpression("^venda "));
        EXPECT_EQ(vendidas.size(), kVendas);
        for (const QString &v : vendidas) {
            pedidos.insert(v.section(' ', 1, 1));
            numeros.insert(v.section(' ', 2, 2));
        }
    }
    constexpr int kTotal = kRegistros * kVendas;
    EXPECT_EQ(pedidos.size(), size_t(kTotal));
    EXPECT_EQ(numeros.size(), size_t(kTotal)) << "a daily number given twice";
    EXPECT_FALSE(numeros.count(QString())) << "a sale without its daily number";

    Connection cn;
    cn.Open(database::connectionTextFor(local));
    EXPECT_EQ(queryText(cn, "Select Count(*) From Comanda"), QString::number(kTotal));
    EXPECT_EQ(queryText(cn, "Select Count(*) From Comanda Where Status = 'F'"), QString::number(kTotal));
    // Two lines an order, every one stored once; paid what its lines add up to.
    EXPECT_EQ(queryText(cn, "Select Count(*) From ComandaMovimentoDia"), QString::number(2 * kTotal));
    EXPECT_EQ(queryText(cn, "Select Count(*) From Comanda C Where (Select Count(*) From ComandaMovimentoDia M "
                            "Where M.idComanda = C.idComanda And M.idItemProduto = 1 And M.Quantidade = 1) <> 1 "
                            "Or (Select Count(*) From ComandaMovimentoDia M Where M.idComanda = C.idComanda And "
                            "M.idItemProduto = 2 And M.Quantidade = 2) <> 1"),
              "0");
    const QString linhas = "(Select Sum(M.SubTotal) From ComandaMovimentoDia M Where M.idComanda = C.idComanda)";
    const QString pago = "(Select Sum(D.ValorPagto) From BaixaReceber B Join BaixaReceberPagDet D On D.idBaixa = "
                         "B.idBaixa Where B.idComanda = C.idComanda)";
    EXPECT_EQ(queryText(cn, "Select Count(*) From Comanda C Where " + linhas + " = 22.5 And C.Total = " + linhas +
                                " And C.TotalPago = " + linhas + " And " + pago + " = " + linhas),
              QString::number(kTotal));
    EXPECT_EQ(queryText(cn, "Select Count(*) From BaixaReceber"), QString::number(kTotal));
    // The stock lost exactly what was sold: CAFE one a sale, PO two and 0,2 in each CAFE.
    EXPECT_DOUBLE_EQ(vendas::estoque(cn, 1), 1000.0 - kTotal);
    EXPECT_DOUBLE_EQ(vendas::estoque(cn, 2), 1000.0 - 2.2 * kTotal);
}
