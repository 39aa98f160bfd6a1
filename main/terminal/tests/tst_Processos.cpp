// Terminals creating orders at once, each a process of its own on the private
// server: distinct keys and daily numbers, and a process killed at any
// operation of a creation leaves the whole order or none of it.
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <set>

using namespace database::testing;
using platform::data::Connection;

namespace {

struct Processo {
    std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
    QStringList linhas;
    void inicia(const QStringList &args)
    {
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(platform::build::binDir() + QStringLiteral("/qel_criacomanda"), args);
        EXPECT_TRUE(p->waitForStarted(10000));
    }
    bool termina(int ms = 120000)
    {
        const bool fim = p->waitForFinished(ms);
        while (p->canReadLine())
            linhas << QString::fromUtf8(p->readLine()).trimmed();
        return fim;
    }
};

class Processos : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = copyTemplate(dir);
        Connection cn;
        cn.Open(database::connectionTextFor(path));
        // Daily numbering: each creation also writes the totals in its transaction.
        cn.Execute("Insert Into CliDono (IDCLIENTE, Cliente, PedidoDiario) Values (1, 'Loja', 'S')");
        cn.Execute("Update CliDono2 Set VendedorEscolha = 'S'");
        cn.Execute("Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')");
        cn.Execute("Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, current_date, current_timestamp)");
        cn.Close();
        server = std::make_unique<PrivateServer>(dir.filePath("run"));
        QString saida;
        ASSERT_TRUE(server->start(saida)) << saida.toStdString();
        local = server->location(path);
    }

    QTemporaryDir dir;
    QString path;
    QString local;
    std::unique_ptr<PrivateServer> server;
};

} // namespace

TEST_F(Processos, TwoTerminalsGetDistinctKeysAndDailyNumbers)
{
    Processo a, b;
    a.inicia({local, "25", "1000"});
    b.inicia({local, "25", "2000"});
    ASSERT_TRUE(a.termina());
    ASSERT_TRUE(b.termina());
    std::set<QString> chaves, dias;
    int pedidos = 0;
    for (const Processo *p : {&a, &b}) {
        EXPECT_EQ(p->linhas.value(p->linhas.size() - 1), "done") << p->linhas.join('\n').toStdString();
        for (const QString &l : p->linhas)
            if (l.startsWith("order ")) {
                ++pedidos;
                chaves.insert(l.section(' ', 1, 1));
                dias.insert(l.section(' ', 2, 2));
            }
    }
    EXPECT_EQ(pedidos, 50);
    EXPECT_EQ(chaves.size(), 50u);
    EXPECT_EQ(dias.size(), 50u);
    Connection cn;
    cn.Open(database::connectionTextFor(local));
    EXPECT_EQ(queryText(cn, "Select Count(*) From Comanda"), "50");
    EXPECT_EQ(queryText(cn, "Select Count(Distinct ComandaDia) From Comanda"), "50");
    EXPECT_EQ(queryText(cn, "Select Count(*) From Comanda Where ComandaFicha Is Null Or ComandaVendadia Is Null"), "0");
}

TEST_F(Processos, AKilledCreationLeavesTheWholeOrderOrNone)
{
    // Each creation: begin, the card's hold, the card's update, the totals'
    // update, commit.
    const struct {
        const char *operacao;
        const char *vez;
    } pontos[] = {{"begin", "2"}, {"execute", "4"}, {"execute", "5"}, {"execute", "6"}, {"commit", "2"}};
    int ficha = 100;
    for (const auto &ponto : pontos) {
        SCOPED_TRACE(std::string(ponto.operacao) + " " + ponto.vez);
        Processo p;
        p.inicia({local, "3", QString::number(ficha), "--morre-em", ponto.operacao, ponto.vez});
        ASSERT_TRUE(p.termina());
        EXPECT_EQ(p.p->exitStatus(), QProcess::CrashExit);
        EXPECT_TRUE(p.linhas.contains("morre")) << p.linhas.join('\n').toStdString();
        EXPECT_EQ(p.linhas.filter("order ").size(), 1);
        ficha += 10;
    }
    Connection cn;
    cn.Open(database::connectionTextFor(local));
    // The first order of each run is whole; the killed one left nothing.
    EXPECT_EQ(queryText(cn, "Select Count(*) From Comanda"), "5");
    EXPECT_EQ(queryText(cn, "Select Count(*) From Comanda Where ComandaFicha Is Null Or ComandaVendadia Is Null"), "0");
    EXPECT_EQ(queryText(cn, "Select List(ComandaFicha) From (Select ComandaFicha From Comanda Order By ComandaFicha)"),
              "100,110,120,130,140");
}

// Two registers opening orders on the same cards (or on the same tables,
// each with cards of its own), at once and one after the other: each card
// and each table holds one open order, and the register that came second is
// told in words for each one it did not open.
TEST_F(Processos, TwoTerminalsOnTheSameCardsOrTablesOpenOneOrderOnEach)
{
    struct Caso {
        const char *nome;
        QStringList a, b; // the two registers' arguments after the location
        bool juntos;      // at once; else b starts when a is done
        QString coluna;   // what each must hold once: the card or the table
        QString palavras; // how the second register is told
    };
    const Caso casos[] = {
        {"cards at once", {"12", "500"}, {"12", "500"}, true, "ComandaFicha", "já está aberta"},
        {"cards one after the other", {"6", "600"}, {"6", "600"}, false, "ComandaFicha", "já está aberta"},
        {"tables at once",
         {"12", "700", "--mesa", "40"},
         {"12", "800", "--mesa", "40"},
         true,
         "idMesa",
         "já tem uma Comanda aberta"},
        {"tables one after the other",
         {"6", "900", "--mesa", "60"},
         {"6", "1000", "--mesa", "60"},
         false,
         "idMesa",
         "já tem uma Comanda aberta"},
    };
    Connection cn;
    cn.Open(database::connectionTextFor(local));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int quantos = c.a.value(0).toInt();
        Processo a, b;
        a.inicia(QStringList{local} + c.a);
        if (!c.juntos)
            ASSERT_TRUE(a.termina());
        b.inicia(QStringList{local} + c.b);
        if (c.juntos)
            ASSERT_TRUE(a.termina());
        ASSERT_TRUE(b.termina());
        int abertas = 0, recusadas = 0;
        for (const Processo *p : {&a, &b}) {
            EXPECT_EQ(p->linhas.value(p->linhas.size() - 1), "done") << p->linhas.join('\n').toStdString();
            abertas += int(p->linhas.filter(QRegularExpression("^order ")).size());
            recusadas += int(p->linhas.filter(QRegularExpression("^falhou ")).size());
            // Each one refused was told why, in words.
            EXPECT_EQ(p->linhas.filter(QRegularExpression("^caixa .*" + c.palavras + ".*Nada foi gravado\\.$")).size(),
                      p->linhas.filter(QRegularExpression("^falhou ")).size())
                << p->linhas.join('\n').toStdString();
        }
        EXPECT_EQ(abertas, quantos);
        EXPECT_EQ(recusadas, quantos);
        if (!c.juntos)
            EXPECT_EQ(b.linhas.filter(QRegularExpression("^order ")).size(), 0);
        const QString primeiro = c.coluna == "idMesa" ? c.a.value(3) : c.a.value(1);
        const QString onde =
            " Where " + c.coluna + " Between " + primeiro + " And " + primeiro + " + " + QString::number(quantos - 1);
        EXPECT_EQ(queryText(cn, "Select Count(*) From Comanda" + onde), QString::number(quantos));
        EXPECT_EQ(queryText(cn, "Select Count(Distinct " + c.coluna + ") From Comanda" + onde),
                  QString::number(quantos));
    }
}
