// Two registers, each a process with its sales screen on the private server,
// while the server is killed in the middle of their closes and started again:
// both keep their screens and orders, tell once that the close may not have
// been written, confirm it again and go on selling; nothing committed before
// is lost and the cut closes left nothing.
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QProcess>
#include <QTemporaryDir>
#include <memory>

using namespace database::testing;
using platform::data::Connection;
using platform::data::Recordset;

namespace {

// A register running beside the test: its lines read as they come, a line on
// its stdin lets it go on.
class RegistroReconexao {
public:
    explicit RegistroReconexao(const QString &local)
    {
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(platform::build::binDir() + QStringLiteral("/qel_reconexao"), {local});
        EXPECT_TRUE(m_p.waitForStarted(10000));
    }
    ~RegistroReconexao()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(10000);
        }
    }
    // Waits for a line that begins with `inicio`; false when the register
    // ends without saying it.
    bool espera(const QString &inicio)
    {
        for (;;) {
            while (m_p.canReadLine()) {
                const QString lida = QString::fromUtf8(m_p.readLine()).trimmed();
                m_linhas << lida;
                if (lida.startsWith(inicio))
                    return true;
            }
            if (!m_p.waitForReadyRead(120000))
                return false;
        }
    }
    void segue()
    {
        m_p.write("\n");
        m_p.waitForBytesWritten(10000);
    }
    QStringList fim()
    {
        EXPECT_TRUE(m_p.waitForFinished(300000));
        while (m_p.canReadLine())
            m_linhas << QString::fromUtf8(m_p.readLine()).trimmed();
        return m_linhas;
    }

private:
    QProcess m_p;
    QStringList m_linhas;
};

QString escalarReconexao(Connection &cn, const QString &sql)
{
    return Recordset(cn, sql).value(0).text();
}

} // namespace

TEST(Reconexao, TwoRegistersLiveThroughTheServerKilledAndStartedAgain)
{
    QTemporaryDir dir;
    const QString path = copyTemplate(dir);
    {
        Connection cn;
        cn.Open(database::connectionTextFor(path));
        for (const char *sql : {
                 "Insert Into CliDono (IDCLIENTE, Cliente) Values (1, 'Loja')",
                 "Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')",
                 "Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (1, 1, current_date, current_timestamp)",
                 "Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (1, 'G')",
                 "Insert Into Unidade (idUnidade, Descricao, MedidaFracao, Metragem) Values (1, 'UN', 'N', 'N')",
                 "Insert Into Produto (idProduto, Descricao) Values (1, 'CAFE')",
                 "Insert Into Produto (idProduto, Descricao) Values (2, 'PO')",
                 "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
                 "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (1, 1, '789', 2.5, 1, 100, 1, 1, '1', "
                 "'N', 'N')",
                 "Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual, CustoBruto, EstoqueAtual, "
                 "idProdGrupo, idUnidade, TipoEstoque, Balanca, Meio) Values (2, 2, '790', 10, 5, 50, 1, 1, '1', "
                 "'N', 'N')",
                 "Update Or Insert Into TipoPagamento (TipoPagamento, Descricao, Ativo, NaoFechaVenda) Values (903, "
                 "'DINHEIRO', 'S', 'N') Matching (TipoPagamento)",
             })
            cn.Execute(sql);
    }
    PrivateServer server(dir.filePath("run"));
    QString saida;
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();
    const QString local = server.location(path);

    RegistroReconexao a(local), b(local);
    for (RegistroReconexao *r : {&a, &b})
        ASSERT_TRUE(r->espera("espera ")) << r->fim().join('\n').toStdString();
    // Both hold their close's transaction open at its commit.
    server.kill();
    for (RegistroReconexao *r : {&a, &b})
        r->segue();
    // Each commit meets the dead connection; the attempts wait behind the notice.
    for (RegistroReconexao *r : {&a, &b})
        ASSERT_TRUE(r->espera("aviso ")) << r->fim().join('\n').toStdString();
    ASSERT_TRUE(server.start(saida)) << saida.toStdString();

    const QString perdida = "caixa A conexão com o banco de dados caiu e foi restabelecida. A última operação pode "
                            "não ter sido gravada: confira antes de fazê-la de novo.";
    QStringList vendas;
    for (RegistroReconexao *r : {&a, &b}) {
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
    EXPECT_EQ(escalarReconexao(cn, "Select Count(*) From Comanda Where Status = 'F' And idComanda In (" +
                                       vendas.join(',') + ")"),
              "6");
    EXPECT_EQ(escalarReconexao(cn, "Select Count(*) From Comanda"), "6");
    EXPECT_EQ(escalarReconexao(cn, "Select Count(*) From BaixaReceber"), "6");
    EXPECT_EQ(escalarReconexao(cn, "Select Count(*) From Caixa"), "6");
    EXPECT_EQ(escalarReconexao(cn, "Select Count(Distinct idComanda) From BaixaReceber"), "6");
}
