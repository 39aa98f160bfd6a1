#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::data;
using platform::vb::Variant;

namespace {

// A scratch database made with the engine's own tool.
QString createScratch(const QTemporaryDir &dir, const QString &ddl)
{
    prepareEngine();
    const QString path = dir.filePath("VENDAS.FDB");
    QProcess isql;
    isql.start("isql-fb", {"-q"});
    isql.waitForStarted();
    isql.write(QString("SET SQL DIALECT 3; CREATE DATABASE '%1' USER 'SYSDBA' PASSWORD 'masterkey' "
                       "DEFAULT CHARACTER SET WIN1252;\n%2\nCOMMIT;\n")
                   .arg(path, ddl)
                   .toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(30000);
    EXPECT_EQ(isql.exitCode(), 0) << isql.readAllStandardError().toStdString();
    return path;
}

const char *kDdl = R"(
CREATE TABLE Grupo (idGrupo INTEGER NOT NULL PRIMARY KEY, Descricao VARCHAR(40), Valor NUMERIC(12,2),
  Qtde NUMERIC(12,3), Total NUMERIC(18,4), Cadastro TIMESTAMP, Dia DATE, Ativo CHAR(1));
COMMIT;
CREATE TABLE Produto (idProduto INTEGER NOT NULL PRIMARY KEY, idGrupo INTEGER REFERENCES Grupo(idGrupo));
)";

QString connText(const QString &path)
{
    return " provider=LCPI.IBProvider.1;data source=" + path +
           " ; user id=sysdba;password=quilbront; ctype=none;auto_commit=true;Persist Security Info=True";
}

} // namespace

TEST(ConnectionString, TranslatesTheSystemsTexts)
{
    struct Case { const char *text; const char *driver; const char *host; int port; const char *db; };
    const Case cases[] = {
        {" provider=LCPI.IBProvider.1;data source=/var/qel/VENDAS.FDB ; user id=sysdba;password=x; ctype=none",
         "QIBASE", "", -1, "/var/qel/VENDAS.FDB"},
        {" provider=LCPI.IBProvider.1;data source=servidor:C:\\QEL\\DADOS/VENDAS.FDB ; user id=sysdba",
         "QIBASE", "servidor", -1, "C:\\QEL\\DADOS/VENDAS.FDB"},
        {"Provider=LCPI.IBProvider.5.Free;Integrated Security=NONE;Password=x;User ID=SYSDBA;Location=loja/3051:/dados/VENDAS.FDB;auto_commit=True",
         "QIBASE", "loja", 3051, "/dados/VENDAS.FDB"},
        {"DSN=SQLVendas;UID=sa;PWD=x", "QODBC", "", -1, "SQLVendas"},
    };
    for (const Case &c : cases) {
        const ConnectionTarget t = parseConnectionString(c.text);
        EXPECT_EQ(t.driver, c.driver) << c.text;
        EXPECT_EQ(t.host, c.host) << c.text;
        EXPECT_EQ(t.port, c.port) << c.text;
        EXPECT_EQ(t.database, c.db) << c.text;
    }
    EXPECT_THROW(parseConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x\\Dados\\Vendas.mdb"), DbError);
}

TEST(Connection, ReadsRowsWithNullsExactNumbersAndMoves)
{
    QTemporaryDir dir;
    const QString path = createScratch(dir, kDdl);
    Connection cn;
    cn.Open(connText(dir.path() + "/vendas.fdb"));   // the file name's case does not matter
    cn.Execute("Insert Into Grupo (idGrupo, Descricao, Valor, Qtde, Total, Cadastro, Dia, Ativo) Values "
               "(1, 'Bebidas', 1234567.89, 0.125, 12345678.1234, '12/25/2024 13:45:00', '02/29/2024', 'S')");
    cn.Execute("Insert Into Grupo (idGrupo, Descricao, Valor) Values (2, '', 0.1)");
    cn.Execute("Insert Into Grupo (idGrupo, Descricao) Values (3, ?)", {QString("Pão de queijo")});

    Recordset rs(cn, "Select * From Grupo Order By idGrupo");
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.EOF_());
    EXPECT_EQ(rs("DESCRICAO").text(), "Bebidas");
    EXPECT_EQ(rs("valor").toDouble(), 1234567.89);
    EXPECT_EQ(rs("Qtde").toDouble(), 0.125);
    EXPECT_EQ(rs("Total").toDouble(), 12345678.1234);
    EXPECT_EQ(rs("Cadastro").dateValue(), QDateTime(QDate(2024, 12, 25), QTime(13, 45)));
    EXPECT_EQ(rs("Dia").dateValue().date(), QDate(2024, 2, 29));
    EXPECT_EQ(rs("idGrupo").type(), Variant::Type::Integer);
    EXPECT_EQ(rs("Ativo").text(), "S");   // CHAR(1) comes back as one character
    EXPECT_EQ(rs.Field(1).DefinedSize, 40);   // Descricao VARCHAR(40)
    rs.MoveNext();
    EXPECT_TRUE(rs("Descricao").isText());
    EXPECT_EQ(rs("Descricao").text(), "");
    EXPECT_TRUE(rs("Qtde").isNull());
    EXPECT_EQ(rs("Valor").toDouble(), 0.1);
    rs.MoveLast();
    EXPECT_EQ(rs("Descricao").text(), "Pão de queijo");
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF_());
    EXPECT_THROW(rs("Descricao"), platform::vb::Error);
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_THROW(Recordset(cn, "Select * From Grupo").value("NaoExiste"), platform::vb::Error);

    Recordset none(cn, "Select * From Grupo Where idGrupo = 99");
    EXPECT_TRUE(none.EOF_());
    EXPECT_TRUE(none.BOF());
    EXPECT_EQ(none.RecordCount(), 0);
}

TEST(Connection, ErrorsKeepTheSqlCodeAndTransactionsAreChecked)
{
    QTemporaryDir dir;
    createScratch(dir, kDdl);
    Connection cn;
    cn.Open(connText(dir.filePath("VENDAS.FDB")));
    cn.Execute("Insert Into Grupo (idGrupo) Values (1)");
    try {
        cn.Execute("Insert Into Grupo (idGrupo) Values (1)");
        FAIL() << "duplicate key accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.SqlCode, -803);
        EXPECT_TRUE(e.Description.contains("-803"));
        EXPECT_TRUE(e.Description.contains("isc_unique_key_violation"));
        ASSERT_EQ(cn.Errors().size(), 1u);
        EXPECT_EQ(cn.Errors()[0].Number, -803);
    }
    cn.Execute("Insert Into Produto (idProduto, idGrupo) Values (1, 1)");
    try {
        cn.Execute("Delete From Grupo Where idGrupo = 1");
        FAIL() << "foreign key not enforced";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.Description.contains("-530"));
    }
    EXPECT_THROW(cn.Execute("Select From"), DbError);
    Recordset ok(cn, "Select Count(*) N From Grupo");
    EXPECT_TRUE(cn.Errors().empty());

    EXPECT_THROW(cn.CommitTrans(), DbError);
    EXPECT_THROW(cn.RollbackTrans(), DbError);
    cn.BeginTrans();
    cn.Execute("Insert Into Grupo (idGrupo) Values (2)");
    cn.RollbackTrans();
    EXPECT_EQ(Recordset(cn, "Select * From Grupo").RecordCount(), 1);
    cn.BeginTrans();
    cn.Execute("Insert Into Grupo (idGrupo) Values (3)");
    cn.CommitTrans();
    EXPECT_EQ(Recordset(cn, "Select * From Grupo").RecordCount(), 2);
}

TEST(Connection, TwoProcessesShareOneDatabaseFile)
{
    QTemporaryDir dir;
    const QString path = createScratch(dir, kDdl);
    Connection cn;
    cn.Open(connText(path));
    cn.Execute("Insert Into Grupo (idGrupo) Values (1)");

    // Another process writes while this one holds the file open.
    QProcess other;
    other.start("isql-fb", {"-q", path, "-user", "SYSDBA"});
    ASSERT_TRUE(other.waitForStarted());
    other.write("INSERT INTO Grupo (idGrupo) VALUES (2); COMMIT; SELECT COUNT(*) FROM Grupo;\n");
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
    const QString out = QString::fromUtf8(other.readAllStandardOutput() + other.readAllStandardError());
    EXPECT_EQ(other.exitCode(), 0) << out.toStdString();
    EXPECT_FALSE(out.contains("incompatible")) << out.toStdString();

    EXPECT_EQ(Recordset(cn, "Select * From Grupo").RecordCount(), 2);
}
