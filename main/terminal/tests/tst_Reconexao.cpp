// Two registers, each a process with its sales screen on the private server,
// while the server is killed in the middle of their closes and started again:
// both keep their screens and orders, tell once that the close may not have
// been written, confirm it again and go on selling; nothing committed before
// is lost and the cut closes left nothing.
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "main/terminal/tests/TrabalhoEmCurso.h"
#include "main/terminal/tests/Vendas.h"
#include "platform/data/Connection.h"

#include <QTemporaryDir>
#include <memory>

using namespace database::testing;
using platform::data::Connection;

TEST(Reconexao, TwoRegistersLiveThroughTheServerKilledAndStartedAgain)
{
    QTemporaryDir dir;
    const QString path = copyTemplate(dir);
    {
        Connection cn;
        cn.Open(database::connectionTextFor(path));
        vendas::preparaLoja(cn);
        cn.Execute("Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, NaoFechaVenda) Values (903, "
                   "'DINHEIRO', 'S', 'N') Matching (TipoPagamento)");
    }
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

    const QString perdida = "caixa A conexão com o banco de dados caiu e foi restabelecida. A última operação pode "
                            "não ter sido gravada: confira antes de fazê-la de novo.";
    QStringList vendas;
    for (TrabalhoEmCurso *r : {&a, &b}) {
        const QStringList linhas = r->fim();
        const QString todas = linhas.join('\n');
        SCOPED_TRACE(todas.toStdString());
        ASSERT_EQ(linhas.value(linhas.size() - 1), "fim");
        EXPECT_EQ(linhas.filter("aviso ").size(), 1);
        EXPECT_EQ(linhas.filter("aviso ").value(0), "aviso Reconectando ao banco de dados...");
        EXPECT_EQ(linhas.count(perdida), 1) << "told once";
        // The screen kept its order through it.
        const QString cortado = linhas.filter("espera ").value(0).section(' ', 1);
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
