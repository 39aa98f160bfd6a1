// Two registers, each a process with its sales screen on the private server,
// while the server is killed in the middle of their closes and started again:
// both keep their screens and orders, tell once that the close was not
// written and what the order owes, confirm it again and go on selling; nothing committed before
// is lost and the cut closes left nothing.
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/terminal/tests/TrabalhoEmCurso.h"
#include "main/terminal/tests/Vendas.h"
#include "platform/data/Connection.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

using namespace database::testing;
using platform::data::Connection;

namespace {

// The shop's database copied into dir, ready to sell, cash ("DINHEIRO") a
// payment type that closes the sale; `mais` adds what a test needs besides.
QString lojaComDinheiro(QTemporaryDir &dir, const std::function<void(Connection &)> &mais = {})
{
    const QString path = copyTemplate(dir);
    Connection cn;
    cn.Open(database::connectionTextFor(path));
    vendas::preparaLoja(cn);
    cn.Execute("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, NaoFechaVenda) Values (903, "
               "'DINHEIRO', 'S', 'N') Matching (TipoPagamento)");
    if (mais)
        mais(cn);
    return path;
}

} // namespace

TEST(Reconexao, TwoRegistersLiveThroughTheServerKilledAndStartedAgain)
{
    QTemporaryDir dir;
    const QString path = lojaComDinheiro(dir);
    PrivateServer server(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();
    const QString local = server.location(path);

    TrabalhoEmCurso a(QStringLiteral("qel_reconexao"), {local});
    TrabalhoEmCurso b(QStringLiteral("qel_reconexao"), {local});
    for (TrabalhoEmCurso *r : {&a, &b})
        ASSERT_TRUE(r->esperaInicio("espera ")) << r->fim().join('\n').toStdString();
    // Both hold their close's transaction open at its commit.
    server.kill();
    for (TrabalhoEmCurso *r : {&a, &b})
        r->segue();
    // Each commit meets the dead connection; the attempts wait behind the notice.
    for (TrabalhoEmCurso *r : {&a, &b})
        ASSERT_TRUE(r->esperaInicio("aviso ")) << r->fim().join('\n').toStdString();
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();

    // Killed before the commit: the close is told as the order stands, open.
    const QString perdida = "caixa A conexão com o banco de dados caiu e foi restabelecida. O recebimento não foi "
                            "gravado: a Comanda %1 está aberta, devendo R$ 20,00.";
    QStringList vendas;
    for (TrabalhoEmCurso *r : {&a, &b}) {
        const QStringList linhas = r->fim();
        const QString todas = linhas.join('\n');
        SCOPED_TRACE(todas.toStdString());
        ASSERT_EQ(linhas.value(linhas.size() - 1), "fim");
        EXPECT_EQ(linhas.filter("aviso ").size(), 1);
        EXPECT_EQ(linhas.filter("aviso ").value(0), "aviso Reconectando ao banco de dados...");
        // The screen kept its order through it.
        const QString cortado = linhas.filter("espera ").value(0).section(' ', 1);
        EXPECT_EQ(linhas.count(perdida.arg(cortado)), 1) << "told once";
        EXPECT_EQ(linhas.filter("tela ").value(0), "tela aberta " + cortado);
        const QStringList vendidas = linhas.filter("venda ");
        ASSERT_EQ(vendidas.size(), 3);
        EXPECT_EQ(vendidas.at(1), "venda " + cortado);
        for (const QString &v : vendidas)
            vendas << v.section(' ', 1);
    }

    // Every sale stands closed once: the first ones, committed before the
    // kill, and the two confirmed again after it; the cut closes wrote nothing.
    Connection cn;
    cn.Open(database::connectionTextFor(local));
    EXPECT_EQ(
        queryText(cn, "Select Count(*) From Comanda Where Status = 'F' And idComanda In (" + vendas.join(',') + ")"),
        "6");
    EXPECT_EQ(queryText(cn, "Select Count(*) From Comanda"), "6");
    EXPECT_EQ(queryText(cn, "Select Count(*) From BaixaReceber"), "6");
    EXPECT_EQ(queryText(cn, "Select Count(*) From Caixa"), "6");
    EXPECT_EQ(queryText(cn, "Select Count(Distinct idComanda) From BaixaReceber"), "6");
}

// Four registers selling through their screens while the server is killed
// three times under them and started again: every order stands either closed
// whole (its total paid, one settlement and one cash row with the amount and
// their payment lines) or unpaid with no settlement or cash row at all; the
// stock holds exactly what the stored lines took.
TEST(Reconexao, FourRegistersSellingThroughKillsOfTheServerCloseWholeOrNotAtAll)
{
    QTemporaryDir dir;
    // Registers 2 to 4 besides the first.
    const QString path = lojaComDinheiro(dir, [](Connection &cn) {
        for (int r = 2; r <= 4; ++r)
            cn.Execute(QString("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (%1, %1, current_date, "
                               "current_timestamp)")
                           .arg(r));
    });
    PrivateServer server(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();
    const QString local = server.location(path);

    std::vector<std::unique_ptr<TrabalhoEmCurso>> caixas;
    for (int r = 1; r <= 4; ++r)
        caixas.push_back(std::make_unique<TrabalhoEmCurso>(QStringLiteral("qel_queda"),
                                                           QStringList{local, QString::number(r)}));
    for (auto &c : caixas)
        ASSERT_TRUE(c->espera("pronto")) << c->fim().join('\n').toStdString();
    for (auto &c : caixas)
        c->segue();
    for (int rodada = 1; rodada <= 3; ++rodada) {
        SCOPED_TRACE(rodada);
        // Every register sells before the server goes, and meets its loss.
        for (auto &c : caixas)
            ASSERT_TRUE(c->esperaInicio("venda ")) << c->fim().join('\n').toStdString();
        server.kill();
        for (auto &c : caixas)
            ASSERT_TRUE(c->esperaInicio("aviso ")) << c->fim().join('\n').toStdString();
        ASSERT_TRUE(server.start(saida)) << saida.toStdString();
    }
    for (auto &c : caixas)
        ASSERT_TRUE(c->esperaInicio("venda ")) << c->fim().join('\n').toStdString();
    QStringList vendidas;
    QString relatos;
    for (auto &c : caixas) {
        c->segue();
        const QStringList linhas = c->fim();
        ASSERT_EQ(linhas.value(linhas.size() - 1), "fim") << linhas.join('\n').toStdString();
        relatos += linhas.join(" / ") + " ||| ";
        for (const QString &l : linhas.filter(QRegularExpression("^venda ")))
            vendidas << l.section(' ', 1);
    }

    SCOPED_TRACE(relatos.toStdString());
    Connection cn;
    cn.Open(database::connectionTextFor(local));
    // Every order a screen let go as closed stands closed.
    EXPECT_EQ(queryText(cn, "Select Count(*) From Comanda Where Status = 'F' And idComanda In (" + vendidas.join(',') +
                                ")"),
              QString::number(vendidas.size()));
    // A closed order: paid whole, one settlement, one cash row, each with the
    // amount and payment lines of that amount.
    EXPECT_EQ(queryText(cn, "Select Count(*) From Comanda C Where C.Status = 'F' And Not ("
                            " C.TotalPago = C.Total"
                            " And (Select Count(*) From BaixaReceber B Where B.idComanda = C.idComanda) = 1"
                            " And (Select Count(*) From BaixaReceber B Join Caixa X On X.idBaixa = B.idBaixa"
                            "      Where B.idComanda = C.idComanda And X.ValorCobrado = C.Total) = 1"
                            " And (Select Sum(D.ValorPagto) From BaixaReceber B Join BaixaReceberPagDet D On"
                            "      D.idBaixa = B.idBaixa Where B.idComanda = C.idComanda And B.ValorCobrado = C.Total)"
                            "     = C.Total"
                            " And (Select Sum(D.ValorPagto) From BaixaReceber B Join Caixa X On X.idBaixa = B.idBaixa"
                            "      Join CaixaPagDet D On D.idCaixa = X.idCaixa Where B.idComanda = C.idComanda)"
                            "     = C.Total)"),
              "0");
    SCOPED_TRACE(queryText(cn, "Select List(C.idComanda || ':' || Coalesce(C.Status, '-') || ':' || C.Total || ':' || "
                               "Coalesce(C.TotalPago, -1) || ':' || (Select Count(*) From BaixaReceber B Where "
                               "B.idComanda = C.idComanda), ' ') From Comanda C")
                     .toStdString());
    // Any other order: nothing paid, no settlement, no cash row.
    EXPECT_EQ(queryText(cn, "Select Count(*) From Comanda C Where C.Status Is Distinct From 'F' And ("
                            " Coalesce(C.TotalPago, 0) <> 0"
                            " Or Exists (Select 1 From BaixaReceber B Where B.idComanda = C.idComanda))"),
              "0");
    EXPECT_EQ(queryText(cn, "Select Count(*) From Caixa X Where Not Exists (Select 1 From BaixaReceber B Where "
                            "B.idBaixa = X.idBaixa)"),
              "0");
    // The stock: 100 CAFE and 50 PO less what the stored lines took, a CAFE
    // taking 0,2 PO with it.
    EXPECT_EQ(queryText(cn, "Select Cast(EstoqueAtual As Numeric(18, 2)) - Cast(100 - (Select Coalesce(Sum(Quantidade), "
                            "0) From ComandaMovimentoDia Where idItemProduto = 1) As Numeric(18, 2)) From "
                            "ProdutoEstoque Where idItemProduto = 1"),
              "0");
    EXPECT_EQ(queryText(cn, "Select Cast(EstoqueAtual As Numeric(18, 2)) - Cast(50 - (Select Coalesce(Sum(Quantidade), "
                            "0) From ComandaMovimentoDia Where idItemProduto = 2) - 0.2 * (Select "
                            "Coalesce(Sum(Quantidade), 0) From ComandaMovimentoDia Where idItemProduto = 1) As "
                            "Numeric(18, 2)) From ProdutoEstoque Where idItemProduto = 2"),
              "0");
}
