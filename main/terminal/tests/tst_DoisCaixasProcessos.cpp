// Two registers on one order, each a process with its sales screen on the
// private server: register 1 has the order on its screen (its payment panel
// open, for F8) when register 2 sells on it, pays and closes it or cancels it;
// register 1's cancel or close then writes nothing, says what happened, and
// stock and each drawer hold what the stored order says.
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

using namespace database::testing;
using platform::data::Connection;

namespace {

// Two registers, each a qel_caixa process, on a private server's copy of the
// template set up as a counter; cn looks at the database.
class DoisCaixasProcessos : public ::testing::Test {
protected:
    // Starts them; prepara adds to the database first.
    void inicia(const std::function<void(Connection &)> &prepara = {})
    {
        const QString path = copyTemplate(m_dir);
        {
            Connection c;
            c.Open(database::connectionTextFor(path));
            vendas::preparaBalcao(c, 2, 1000);
            c.Execute("Update CliDono Set ImprimeRecibo = 'N'");
            if (prepara)
                prepara(c);
        }
        server = std::make_unique<PrivateServer>(m_dir.filePath("run"));
        QString saida;
        ASSERT_TRUE(server->start(saida)) << saida.toStdString();
        local = server->location(path);
        m_caixa1 = std::make_unique<TrabalhoEmCurso>(QStringLiteral("qel_caixa"), QStringList{local, "1"});
        m_caixa2 = std::make_unique<TrabalhoEmCurso>(QStringLiteral("qel_caixa"), QStringList{local, "2"});
        ASSERT_TRUE(m_caixa1->espera("pronto"));
        ASSERT_TRUE(m_caixa2->espera("pronto"));
        cn.Open(database::connectionTextFor(local));
    }
    QString texto(const QString &sql) { return queryText(cn, sql); }

    QTemporaryDir m_dir;
    std::unique_ptr<PrivateServer> server;
    QString local;
    std::unique_ptr<TrabalhoEmCurso> m_caixa1, m_caixa2;
    Connection cn;
};

} // namespace

TEST_F(DoisCaixasProcessos, ACancelOrCloseOnAnOrderAnotherRegisterChangedWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(inicia());
    TrabalhoEmCurso &caixa1 = *m_caixa1;
    TrabalhoEmCurso &caixa2 = *m_caixa2;
    // The PO sold and not reversed against its stock: 0 when nothing drifted.
    const auto desvio = [&] {
        return texto("Select EstoqueAtual - (1000 - (Select Coalesce(Sum(Quantidade), 0) From ComandaMovimentoDia "
                     "Where idItemProduto = 2 And Normal = 'N' And (Extorno = 'N' Or Extorno Is Null))) From "
                     "ProdutoEstoque Where idItemProduto = 2")
            .toDouble();
    };
    const auto gaveta = [&](int registro) {
        return texto("Select Coalesce(List(TipoMovimento || ' ' || ValorCobrado, ', '), '') From (Select "
                     "TipoMovimento, ValorCobrado From Caixa Where Caixa = " +
                     QString::number(registro) + " Order By idCaixa)");
    };

    const struct {
        const char *nome;
        const char *acao2;  // register 2's command on the order
        const char *acao1;  // register 1's command afterwards
        const char *painel; // register 1's panel opened first, "" when not
        QString caixa;      // the box register 1 shows, %1 its number
        const char *gaveta2;
    } casos[] = {
        {"a line sold, then a cancel", "vende 790 1", "cancela", "",
         "caixa A Comanda %1 foi alterada em outro terminal. Nada foi gravado: a tela mostra a Comanda como está "
         "gravada; confira-a e faça a operação novamente.",
         ""},
        {"paid and closed, then a cancel", "paga", "cancela", "",
         "caixa A Comanda %1 foi fechada em outro terminal. Nada foi gravado: a tela mostra a Comanda como está "
         "gravada; confira-a e faça a operação novamente.",
         "E 20.00"},
        {"cancelled, then a cancel", "cancela", "cancela", "",
         "caixa A Comanda %1 foi cancelada em outro terminal. Nada foi gravado: a tela mostra a Comanda como está "
         "gravada; confira-a e faça a operação novamente.",
         ""},
        {"a line sold, then F8", "vende 790 1", "f8", "painel",
         "caixa A Comanda %1 foi alterada em outro terminal, confira o novo Total R$ 30,00", ""},
        {"paid and closed, then F8", "paga", "f8", "painel",
         "caixa Comanda %1 já está Fechada, não pode ser recebida novamente", "E 20.00"},
        {"cancelled, then F8", "cancela", "f8", "painel",
         "caixa A Comanda %1 foi cancelada em outro terminal, não pode ser recebida", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        cn.Execute("Delete From CaixaPagDet");
        cn.Execute("Delete From Caixa");
        caixa1.comando("novo");
        caixa1.comando("vende 790 1");
        const QStringList vendido = caixa1.comando("vende 790 1");
        ASSERT_FALSE(vendido.isEmpty());
        const QString chave = vendido.last().section(' ', 1, 1);
        const QString numero = vendido.last().section(' ', 2, 2);
        if (*c.painel)
            caixa1.comando(c.painel);
        caixa2.comando("abre " + chave);
        if (QString(c.acao2) == "paga") {
            caixa2.comando("painel");
            caixa2.comando("f8");
        } else {
            caixa2.comando(c.acao2);
        }
        caixa2.comando("novo");
        const QString guardado = texto("Select Status || Cancelado || Coalesce(TotalPago, 0) || (Select "
                                       "List(Quantidade || Extorno) From ComandaMovimentoDia M Where M.idComanda = "
                                       "C.idComanda) From Comanda C Where idComanda = " +
                                       chave);
        const QStringList ditas = caixa1.comando(c.acao1).filter(QRegularExpression("^caixa (?!Tem certeza)"));
        ASSERT_FALSE(ditas.isEmpty());
        EXPECT_EQ(ditas.first(), c.caixa.contains("%1") ? c.caixa.arg(numero) : c.caixa);
        EXPECT_EQ(texto("Select Status || Cancelado || Coalesce(TotalPago, 0) || (Select List(Quantidade || "
                        "Extorno) From ComandaMovimentoDia M Where M.idComanda = C.idComanda) From Comanda C Where "
                        "idComanda = " +
                        chave),
                  guardado)
            << "nothing written";
        EXPECT_EQ(desvio(), 0.0);
        EXPECT_EQ(gaveta(1), "");
        EXPECT_EQ(gaveta(2), QString(c.gaveta2));
    }
    caixa1.fim();
    caixa2.fim();
}

// Two registers join ("+") or move (the tables map) two orders into each
// other at the same moment: a third connection holds the order with the
// lower key, which both commands hold first, until both wait for it. One
// command goes through; the other register is told the order it lost was
// transferred, whichever it is, and nothing of it is written.
TEST_F(DoisCaixasProcessos, OppositeJoinsAndTransfersAtOnceTellTheLoserItsOrderWasTransferred)
{
    ASSERT_NO_FATAL_FAILURE(inicia([](Connection &c) {
        c.Execute("Insert Into Mesa (idMesa) Values (4)");
        c.Execute("Insert Into Mesa (idMesa) Values (5)");
    }));
    TrabalhoEmCurso &caixa1 = *m_caixa1;
    TrabalhoEmCurso &caixa2 = *m_caixa2;
    const auto vende = [](TrabalhoEmCurso &caixa) {
        caixa.comando("novo");
        const QStringList vendido = caixa.comando("vende 790 1");
        return vendido.isEmpty() ? QStringList{} : vendido.last().split(' ');
    };
    const auto ditas = [](const QStringList &linhas) {
        return linhas.filter(QRegularExpression("^caixa (?!Tem certeza|Comanda Transferida)"));
    };
    for (const bool mapa : {false, true})
        for (int rodada = 0; rodada < 3; ++rodada) {
            SCOPED_TRACE(std::string(mapa ? "tables map" : "join") + " round " + std::to_string(rodada));
            cn.Execute("Update Comanda Set idMesa = Null Where Status = 'P'");
            const QStringList um = vende(caixa1);
            const QStringList dois = vende(caixa2);
            ASSERT_EQ(um.size(), 3);
            ASSERT_EQ(dois.size(), 3);
            if (mapa) {
                caixa1.comando("mesa 4");
                caixa2.comando("mesa 5");
            }
            const QString menor = QString::number(std::min(um.at(1).toInt(), dois.at(1).toInt()));
            cn.BeginTrans();
            cn.Execute("Update Comanda Set Status = Status Where idComanda = " + menor);
            caixa1.envia(mapa ? QStringLiteral("transfere 4 5") : "junta " + dois.at(2));
            caixa2.envia(mapa ? QStringLiteral("transfere 5 4") : "junta " + um.at(2));
            Connection olha;
            olha.Open(database::connectionTextFor(local));
            ASSERT_TRUE(waitForRunningStatement(olha, "Status = Status", 60000, 2, server->lockFolder()));
            cn.CommitTrans();
            const QStringList disse1 = ditas(caixa1.terminado());
            const QStringList disse2 = ditas(caixa2.terminado());
            // One order is left, open, with both lines.
            const QString restou =
                texto("Select List(idComanda) From Comanda Where idComanda In (" + um.at(1) + ", " + dois.at(1) + ")");
            ASSERT_TRUE(restou == um.at(1) || restou == dois.at(1)) << restou.toStdString();
            EXPECT_EQ(texto("Select Count(*) || ' ' || Status From ComandaMovimentoDia M Join Comanda C On "
                            "C.idComanda = M.idComanda Where C.idComanda = " +
                            restou + " Group By Status"),
                      "2 P");
            // The register whose order went is told so, and only that. Register
            // 1 joins into its own order, and moves its order away.
            const bool perdeu1 = restou == (mapa ? um : dois).at(1);
            const QStringList perdedor = perdeu1 ? disse1 : disse2;
            const QStringList vencedor = perdeu1 ? disse2 : disse1;
            const QString esperado =
                mapa ? "caixa A Comanda da Mesa " + QString(perdeu1 ? "5" : "4") +
                           " foi transferida em outro terminal. Nada foi transferido."
                     : "caixa A Comanda " + (perdeu1 ? um : dois).at(2) +
                           " foi transferida em outro terminal. Nada foi gravado; a tela começa uma nova venda.";
            EXPECT_EQ(perdedor, QStringList{esperado});
            EXPECT_EQ(vencedor, QStringList{});
            EXPECT_EQ(texto("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 2").toDouble(),
                      1000 - texto("Select Sum(Quantidade) From ComandaMovimentoDia Where idItemProduto = 2 And "
                                   "(Extorno = 'N' Or Extorno Is Null)")
                                 .toDouble());
        }
    caixa1.fim();
    caixa2.fim();
}

// Two registers put an order on card 70 at the same moment, as a shop does:
// both move another card's order onto it with the card transfer, or one
// moves while the other types a new sale on it. A third connection holds
// card 70's lock row until both wait for it. One goes through; the other is
// told in words that the card holds an open order, and nothing of it is
// written: card 70 holds one order, and every other order stays where it was.
TEST_F(DoisCaixasProcessos, TwoRegistersPuttingAnOrderOnOneCardAtOnceLeaveItOneOrder)
{
    ASSERT_NO_FATAL_FAILURE(inicia());
    TrabalhoEmCurso &caixa1 = *m_caixa1;
    TrabalhoEmCurso &caixa2 = *m_caixa2;
    const QString trava =
        QStringLiteral("Update Or Insert Into TravaComanda (Tipo, Numero) Values ('F', 70) Matching (Tipo, Numero)");
    cn.Execute(trava);
    const auto vende = [](TrabalhoEmCurso &caixa, const QString &ficha) {
        caixa.comando("novo");
        const QStringList vendido = caixa.comando("ficha " + ficha + " 790 1");
        return vendido.isEmpty() ? QString() : vendido.last().section(' ', 1, 1);
    };
    // What a register was told, the waiting notice and the transfer's own word left out.
    const auto ditas = [](const QStringList &linhas) {
        return linhas.filter(QRegularExpression("^caixa (?!Aguardando|Comanda Transferida)"));
    };
    const QRegularExpression transferenciaRecusada(
        "^caixa A Comanda 70 já está aberta( \\(Pedido \\d+\\))?: a Comanda não foi mudada para ela e continua "
        "onde estava\\. Transfira de novo para juntar as duas\\. Nada foi gravado\\.$");
    const QRegularExpression vendaRecusada(
        "^caixa A Comanda 70 já está aberta( \\(Pedido \\d+\\))?: nenhuma Comanda nova foi aberta e o item não foi "
        "gravado\\. Digite a Comanda 70 de novo para lançar nela\\. Nada foi gravado\\.$");
    for (const bool vendaNaFicha : {false, true})
        for (int rodada = 0; rodada < 2; ++rodada) {
            SCOPED_TRACE(std::string(vendaNaFicha ? "a transfer and a sale" : "two transfers") + " round " +
                         std::to_string(rodada));
            cn.Execute("Update Comanda Set ComandaFicha = Null");
            const QString um = vende(caixa1, QStringLiteral("71"));
            ASSERT_FALSE(um.isEmpty());
            QString dois;
            if (vendaNaFicha) {
                caixa2.comando("novo");
            } else {
                dois = vende(caixa2, QStringLiteral("72"));
                ASSERT_FALSE(dois.isEmpty());
            }
            cn.BeginTrans();
            cn.Execute(trava);
            caixa1.envia(QStringLiteral("cartao 71 70"));
            caixa2.envia(vendaNaFicha ? QStringLiteral("ficha 70 790 1") : QStringLiteral("cartao 72 70"));
            Connection olha;
            olha.Open(database::connectionTextFor(local));
            // A register that does not wait for the card goes on alone: what it leaves is checked below.
            EXPECT_TRUE(waitForRunningStatement(olha, "TravaComanda", 60000, 2, server->lockFolder()))
                << "the two registers did not both wait for card 70";
            cn.RollbackTrans();
            const QStringList disse1 = ditas(caixa1.terminado());
            const QStringList disse2 = ditas(caixa2.terminado());
            // One order on card 70: register 1's moved, or register 2's.
            const QString naSetenta = texto("Select List(idComanda) From Comanda Where ComandaFicha = 70");
            const bool ganhou1 = naSetenta == um;
            if (!ganhou1)
                EXPECT_EQ(naSetenta, vendaNaFicha ? texto("Select Max(idComanda) From Comanda") : dois);
            EXPECT_NE(naSetenta, "");
            EXPECT_EQ(texto("Select Count(*) From Comanda Where ComandaFicha = 70"), "1");
            // The loser is told why, and only that; its order stays on its card.
            const QStringList perdedor = ganhou1 ? disse2 : disse1;
            EXPECT_EQ(ganhou1 ? disse1 : disse2, QStringList{});
            ASSERT_EQ(perdedor.size(), 1) << perdedor.join('\n').toStdString();
            EXPECT_TRUE(
                (vendaNaFicha && ganhou1 ? vendaRecusada : transferenciaRecusada).match(perdedor.first()).hasMatch())
                << perdedor.first().toStdString();
            if (!ganhou1)
                EXPECT_EQ(texto("Select ComandaFicha From Comanda Where idComanda = " + um), "71");
            else if (!vendaNaFicha)
                EXPECT_EQ(texto("Select ComandaFicha From Comanda Where idComanda = " + dois), "72");
            // A refused sale wrote no line: the stock is what the stored lines took.
            EXPECT_EQ(texto("Select EstoqueAtual From ProdutoEstoque Where idItemProduto = 2").toDouble(),
                      1000 - texto("Select Sum(Quantidade) From ComandaMovimentoDia Where idItemProduto = 2 And "
                                   "(Extorno = 'N' Or Extorno Is Null)")
                                 .toDouble());
        }
    caixa1.fim();
    caixa2.fim();
}
