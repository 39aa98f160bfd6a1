#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QElapsedTimer>
#include <QFile>
#include <set>

using namespace database::testing;
using platform::data::Connection;
using platform::data::Recordset;

class Delivered : public FreshDatabase {
protected:
    // Creates an order as the sales screen does and returns its key.
    static qint64 criaPedido(Connection &cn)
    {
        Recordset rs(cn, "Select * From PRCRIAPEDIDO ( '12/13/2026 08:00:00','08:15','12/13/2026','P',0,'S',Null,"
                         "Null,Null,Null,Null,1,1,'N','S','-1','A','N')");
        EXPECT_EQ(rs.RecordCount(), 1);
        return rs.value(0).toLong();
    }
    static qint64 scalar(const QString &sql)
    {
        Recordset rs(gConexao, sql);
        return rs.value(0).toLong();
    }
};

TEST_F(Delivered, EveryStepIsRecordedAndTheCopyIsQuick)
{
    EXPECT_GT(scalar("Select Count(*) From TREVANDIL"), 1000);
    EXPECT_FALSE(Recordset(gConexao, "Select Numero From TREVANDIL Where Numero =  52").EOF_());
    EXPECT_FALSE(Recordset(gConexao, "Select Numero From TREVANDIL Where Numero =  1161").EOF_());

    QElapsedTimer t;
    t.start();
    QTemporaryDir other;
    copyTemplate(other);
    EXPECT_LT(t.elapsed(), 1000);
}

TEST_F(Delivered, CreatesOrdersWithDistinctKeysAndDailyNumbers)
{
    gConexao.Execute("Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')");
    gConexao.BeginTrans();
    const qint64 first = criaPedido(gConexao);
    gConexao.CommitTrans();

    // Another terminal creates an order while this one has its transaction open.
    Connection other;
    other.Open(gConexao.ConnectionString());
    gConexao.BeginTrans();
    other.BeginTrans();
    const qint64 second = criaPedido(gConexao);
    const qint64 third = criaPedido(other);
    other.CommitTrans();
    gConexao.CommitTrans();
    EXPECT_EQ(std::set<qint64>({first, second, third}).size(), 3u);
    EXPECT_GT(first, 0);

    Recordset rs(gConexao, "select ComandaDia, Status, FlTipo, Caixa, UsuCodigoVenda, Servico, idVendedor, "
                           "DataInicio, HoraInicio From Comanda Where idComanda = " + QString::number(first));
    EXPECT_EQ(rs("Status").text(), "P");
    EXPECT_EQ(rs("FlTipo").text(), "S");
    EXPECT_EQ(rs("Caixa").toLong(), 1);
    EXPECT_EQ(rs("UsuCodigoVenda").text(), "-1");
    EXPECT_TRUE(rs("Servico").isNull());
    EXPECT_EQ(rs("DataInicio").dateValue().date(), QDate(2026, 12, 13));
    EXPECT_EQ(rs("HoraInicio").text(), "08:15");
    EXPECT_EQ(scalar("select Count(Distinct ComandaDia) From Comanda"), 3);

    // The cash closing's restart of the daily numbers.
    gConexao.Execute("set GENERATOR GEN_ID_PedidoDiario TO 0");
    const qint64 next = criaPedido(gConexao);
    EXPECT_EQ(scalar("select ComandaDia From Comanda Where idComanda = " + QString::number(next)), 1);
}

TEST_F(Delivered, TheCompanyTheFirstStartRecordsHasOneRegisterAndPrintsItsReceipt)
{
    // The first start's record writes only the boxes it shows.
    gConexao.Execute("Insert Into CliDono (IDCLIENTE, Cliente, Cidade) Values (1, 'Padaria Modelo', 'Campinas')");
    Recordset rs(gConexao, "Select QuantCaixa, ImprimeRecibo From CliDono");
    EXPECT_EQ(rs("QuantCaixa").toLong(), 1);
    EXPECT_EQ(rs("ImprimeRecibo").text(), "S");
}

TEST_F(Delivered, KeyTriggersOverwriteTheKeyGiven)
{
    // Closed order lines take their key from the daily lines' generator, which
    // the daily closing reads back.
    gConexao.Execute("Insert Into ComandaMovimento (IDITEMCOMANDA, IDCOMANDA) Values (999, 1)");
    const qint64 stored = scalar("Select Max(IDITEMCOMANDA) From ComandaMovimento");
    EXPECT_NE(stored, 999);
    EXPECT_EQ(stored, scalar("select gen_id(GEN_ID_ComandaMovimentoDia,0) UltimoRegistro from rdb$database"));

    // A generator set to 0 on an empty table gives the key 1.
    gConexao.Execute("set GENERATOR GEN_ID_CXidCaixaDet TO 0");
    gConexao.Execute("Insert Into CaixaPagDet (idCaixaDet) Values (50)");
    EXPECT_EQ(scalar("Select Max(idCaixaDet) From CaixaPagDet"), 1);
}

TEST_F(Delivered, ProductsViewListsItemsWithTheirProduct)
{
    gConexao.Execute("Insert Into Produto (idProduto, Descricao) Values (1, Null)");
    gConexao.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual) Values (1, 1, '789', 5.5)");
    gConexao.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, Barra, VendaAtual) Values (2, Null, '790', 1)");
    Recordset rs(gConexao, "Select * From produtos");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs("Codigo").text(), "789");
    EXPECT_TRUE(rs("Descricao").isNull());
    EXPECT_EQ(rs("Valor").toDouble(), 5.5);
}

TEST_F(Delivered, TheIndexesOfTablesWithRowsHaveTheirStatistics)
{
    // Every index of a table the delivered rows fill has the selectivity of
    // those rows, not the 0 it had on the empty table it was made on.
    Recordset rs(gConexao, "Select Trim(i.RDB$INDEX_NAME), Trim(i.RDB$RELATION_NAME), i.RDB$STATISTICS"
                           "  From RDB$INDICES i Join RDB$RELATIONS r On r.RDB$RELATION_NAME = i.RDB$RELATION_NAME"
                           " Where Coalesce(i.RDB$SYSTEM_FLAG, 0) <> 1 And Coalesce(i.RDB$INDEX_INACTIVE, 0) = 0"
                           "   And r.RDB$VIEW_BLR Is Null And Coalesce(r.RDB$RELATION_TYPE, 0) = 0");
    int cheias = 0;
    for (; !rs.EOF_(); rs.MoveNext()) {
        const QString tabela = rs.value(1).text();
        if (Recordset(gConexao, "Select First 1 1 From \"" + tabela + "\"").EOF_())
            continue;
        ++cheias;
        EXPECT_GT(rs.value(2).toDouble(), 0.0) << rs.value(0).text().toStdString() << " on " << tabela.toStdString();
    }
    EXPECT_GT(cheias, 10);
}

TEST(Replay, OnlyTheKnownStepsFail)
{
    // The steps that fail on a fresh base for reasons of their own: 130 runs
    // before 129 adds its column; 618 drops a table nothing created yet; 634
    // deletes from a table before creating it, so 635 and 927 find none; 907
    // and 921 add columns that exist; 972 and 1116 need the owner's row, which
    // a fresh base does not have yet. 341 and 834 raise a scale that dialect 3
    // refuses (steps 1164 and 1165 give those columns the type intended)
    // and 776 names a column two of its tables share, which dialect 3 refuses.
    // 480's last statement ties ProdutoEstoque's one-character TipoEstoque to
    // an integer key: the engine refuses it when the statement commits.
    const std::set<int> expected = {130, 341, 480, 618, 634, 635, 776, 834, 907, 921, 927, 972, 1116};
    QFile f(qEnvironmentVariable("QEL_TEMPLATE_DB") + ".replay");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::set<int> failed;
    QString details;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        failed.insert(line.split(' ').value(0).toInt());
        details += QString::fromUtf8(line) + "\n";
    }
    EXPECT_EQ(failed, expected) << details.toStdString();
}
