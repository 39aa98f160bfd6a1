/*
 * Checks the connection layer against real scratch databases, one per test, made in a temporary
 * folder that goes with the test. The first tests parse connection texts and need no engine; the
 * next read and write rows, numbers and errors through one connection. The tests with two
 * terminals set connections against each other, using a second thread where one has to wait for
 * the other's row. The reconnection tests cut nothing for real: a fault hook throws the engine's
 * error at a named operation, and a recording notice keeps what the user would have been told.
 * Hooks capture locals of the test, so they are taken off before those go.
 */
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Sql.h"
#include "platform/data/testing/RunningStatement.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

using namespace platform::data;
using platform::vb::Decimal;
using platform::vb::Variant;

namespace platform::vb {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// Decimal; elsewhere a failed comparison would print the object's bytes instead of the number.
void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}
} // namespace platform::vb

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
    // The end of the input is what makes the tool finish. Without it the wait below, which has no
    // limit, would hang.
    isql.closeWriteChannel();
    isql.waitForFinished(-1);
    // An EXPECT and not an ASSERT, because a fatal assertion can only stand in a function that
    // returns void. A script that failed is therefore noted here, and the test goes on to fail at
    // its first use of the database.
    EXPECT_EQ(isql.exitCode(), 0) << isql.readAllStandardError().toStdString();
    return path;
}

// Grupo offers numerics of scale 2, 3 and 4, a moment, a day and a one-character column; all but
// its key may be Null. Produto exists for its foreign key, which the tests of engine errors break
// from both sides.
const char *kDdl = R"(
CREATE TABLE Grupo (idGrupo INTEGER NOT NULL PRIMARY KEY, Descricao VARCHAR(40), Valor NUMERIC(12,2),
  Qtde NUMERIC(12,3), Total NUMERIC(18,4), Cadastro TIMESTAMP, Dia DATE, Ativo CHAR(1));
COMMIT;
CREATE TABLE Produto (idProduto INTEGER NOT NULL PRIMARY KEY, idGrupo INTEGER REFERENCES Grupo(idGrupo));
)";

Decimal dec(const char *text)
{
    // A text that does not parse marks the test as failed and names itself, so a mistyped expected
    // value is not taken for a wrong result.
    Decimal d;
    EXPECT_TRUE(Decimal::parse(text, d)) << text;
    return d;
}

QString connText(const QString &path)
{
    return " provider=LCPI.IBProvider.1;data source=" + path +
           " ; user id=sysdba;password=quilbront; ctype=none;auto_commit=true;Persist Security Info=True";
}

} // namespace

TEST(ConnectionString, TranslatesTheSystemsTexts)
{
    // The expected parts of one text. A port of -1 means that the text names none, and an empty
    // host that the database is a plain path.
    struct Case {
        const char *text;
        const char *driver;
        const char *host;
        int port;
        const char *db;
    };
    // In servidor:C:\QEL only the first colon parts the host from the path, and the drive keeps
    // its own. In loja/3051:/dados the number after the slash is the port. A DSN goes to the QODBC
    // driver with its name as the database.
    const Case cases[] = {
        {" provider=LCPI.IBProvider.1;data source=/var/qel/VENDAS.FDB ; user id=sysdba;password=x; ctype=none",
         "FIREBIRD", "", -1, "/var/qel/VENDAS.FDB"},
        {" provider=LCPI.IBProvider.1;data source=servidor:C:\\QEL\\DADOS/VENDAS.FDB ; user id=sysdba", "FIREBIRD",
         "servidor", -1, "C:\\QEL\\DADOS/VENDAS.FDB"},
        {"Provider=LCPI.IBProvider.5.Free;Integrated Security=NONE;Password=x;User "
         "ID=SYSDBA;Location=loja/3051:/dados/VENDAS.FDB;auto_commit=True",
         "FIREBIRD", "loja", 3051, "/dados/VENDAS.FDB"},
        {"DSN=SQLVendas;UID=sa;PWD=x", "QODBC", "", -1, "SQLVendas"},
    };
    for (const Case &c : cases) {
        const ConnectionTarget t = parseConnectionString(c.text);
        EXPECT_EQ(t.driver, c.driver) << c.text;
        EXPECT_EQ(t.host, c.host) << c.text;
        EXPECT_EQ(t.port, c.port) << c.text;
        EXPECT_EQ(t.database, c.db) << c.text;
    }
    // A provider with no driver here is refused with an error rather than passed on with empty
    // parts.
    EXPECT_THROW(parseConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x\\Dados\\Vendas.mdb"), DbError);
}

TEST(ConnectionString, AQuotedValueIsOneValueWhateverItHolds)
{
    // What a location holds never becomes a setting of its own.
    const QString locais[] = {"/var/qel/VENDAS.FDB", "/a;user id=outro;password=x/VENDAS.FDB",
                              "/a\"b'c/VENDAS.FDB", "\"", "servidor/3051:/d;dsn=x/VENDAS.FDB", ""};
    for (const QString &local : locais) {
        const ConnectionTarget t = parseConnectionString(" provider=LCPI.IBProvider.1;data source=" +
                                                         quoteConnectionValue(local) +
                                                         " ; user id=sysdba;password=x; ctype=none");
        // One location of the list names a server. For it the expected database is what follows
        // the first colon, /d;dsn=x/VENDAS.FDB; for the others it is the location itself,
        // character for character, including the lone quote and the empty text.
        const bool servidor = local.startsWith("servidor");
        EXPECT_EQ(t.driver, "FIREBIRD") << local.toStdString();
        EXPECT_EQ(t.host, servidor ? "servidor" : "") << local.toStdString();
        EXPECT_EQ(t.database, servidor ? local.mid(local.indexOf(':') + 1) : local) << local.toStdString();
        EXPECT_EQ(t.user, "sysdba") << local.toStdString();
        EXPECT_EQ(t.password, "x") << local.toStdString();
    }
    // Single quotes as well, and blanks kept inside the quotes.
    const ConnectionTarget t = parseConnectionString("Provider=LCPI.IBProvider.5.Free;Password=x;Location=' /d;e '"
                                                     " ;User ID=SYSDBA");
    // The semicolon between the quotes does not end the value, and the setting after it is still
    // read. The blanks just inside the quotes are not part of the resulting database name.
    EXPECT_EQ(t.database, "/d;e");
    EXPECT_EQ(t.user, "SYSDBA");
}

// Passwords that, written as they are, would end their setting, name
// another server's database or open a quote that takes the rest of the text.
TEST(ConnectionString, ThePasswordIsOneValueAndTheMaskedTextShowsNoneOfIt)
{
    // Each of these breaks the text in its own way if written bare: a separator, a whole setting,
    // an opening quote of either kind, doubled quotes before a separator, a lone blank that
    // trimming would remove.
    const QString senhas[] = {"ab;cd", "x;data source=outro:/srv/OUTRO.FDB", "\"aspas", "'apostrofo", "a\"\"b ; ", " "};
    const QString local = "servidor/3051:/srv/qel/DADOS/VENDAS.FDB";
    for (const FirebirdProvider provedor : {FirebirdProvider::First, FirebirdProvider::Second}) {
        // The masked text for a harmless password is the yardstick for its provider. The search
        // leaves out the first letter of the setting's name, so it holds for either case of that
        // letter.
        const QString comum = maskedConnectionText(firebirdConnectionText(local, "sysdba", "x", provedor));
        EXPECT_TRUE(comum.contains("assword=****;")) << comum.toStdString();
        for (const QString &senha : senhas) {
            SCOPED_TRACE(senha.toStdString());
            const QString texto = firebirdConnectionText(local, "sysdba", senha, provedor);
            const ConnectionTarget t = parseConnectionString(texto);
            EXPECT_EQ(t.password, senha);
            EXPECT_EQ(t.user, "sysdba");
            EXPECT_EQ(t.host, "servidor");
            EXPECT_EQ(t.port, 3051);
            EXPECT_EQ(t.database, "/srv/qel/DADOS/VENDAS.FDB");
            // Masked, the text is the same whatever the password holds.
            EXPECT_EQ(maskedConnectionText(texto), comum);
        }
    }
    // Texts written by hand: the password unquoted, quoted, in any letter case.
    EXPECT_EQ(maskedConnectionText("DSN=SQLVendas;UID=sa;PWD=segredo"), "DSN=SQLVendas;UID=sa;PWD=****");
    // The mask runs to the next separator outside quotes: the semicolon in 'a;b' is covered, and
    // so is the stray c after the closing quote.
    EXPECT_EQ(maskedConnectionText("Location=/d;Password = 'a;b' c;User ID=SYSDBA"),
              "Location=/d;Password = ****;User ID=SYSDBA");
    // A quote left open takes everything to the end of the text, so the mask has to cover all of
    // it: stopping at the semicolon would show the b.
    EXPECT_EQ(maskedConnectionText("data source=/d;password=\"a;b"), "data source=/d;password=****");
}

TEST(Connection, ReadsRowsWithNullsExactNumbersAndMoves)
{
    QTemporaryDir dir;
    const QString path = createScratch(dir, kDdl);
    Connection cn;
    cn.Open(connText(dir.path() + "/vendas.fdb")); // the file name's case does not matter
    // Dates are written month first. The values are picked to show a loss: 1234567.89 and
    // 12345678.1234 use their full scale, the time has minutes, and 29 February exists in a leap
    // year only.
    cn.Execute("Insert Into Grupo (idGrupo, Descricao, Valor, Qtde, Total, Cadastro, Dia, Ativo) Values "
               "(1, 'Bebidas', 1234567.89, 0.125, 12345678.1234, '12/25/2024 13:45:00', '02/29/2024', 'S')");
    // An empty text and a column left out must stay apart: further down Descricao of this row is
    // read as a text of length zero and Qtde as Null.
    cn.Execute("Insert Into Grupo (idGrupo, Descricao, Valor) Values (2, '', 0.1)");
    // Bound as a parameter, the accented letter has to survive the way into a WIN1252 column and
    // back.
    cn.Execute("Insert Into Grupo (idGrupo, Descricao) Values (3, ?)", {QString("Pão de queijo")});

    Recordset rs(cn, "Select * From Grupo Order By idGrupo");
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.EOF_());
    // The three lookups that follow use three letter cases, none of which has to match the case in
    // the table's definition.
    EXPECT_EQ(rs("DESCRICAO").text(), "Bebidas");
    EXPECT_EQ(rs("valor").toDouble(), 1234567.89);
    EXPECT_EQ(rs("Qtde").toDouble(), 0.125);
    EXPECT_EQ(rs("Total").toDouble(), 12345678.1234);
    EXPECT_EQ(rs("Cadastro").dateValue(), QDateTime(QDate(2024, 12, 25), QTime(13, 45)));
    EXPECT_EQ(rs("Dia").dateValue().date(), QDate(2024, 2, 29));
    EXPECT_EQ(rs("idGrupo").type(), Variant::Type::Integer);
    EXPECT_EQ(rs("Ativo").text(), "S");     // CHAR(1) comes back as one character
    EXPECT_EQ(rs.Field(1).DefinedSize, 40); // Descricao VARCHAR(40)
    rs.MoveNext();
    EXPECT_TRUE(rs("Descricao").isText());
    EXPECT_EQ(rs("Descricao").text(), "");
    EXPECT_TRUE(rs("Qtde").isNull());
    EXPECT_EQ(rs("Valor").toDouble(), 0.1);
    rs.MoveLast();
    EXPECT_EQ(rs("Descricao").text(), "Pão de queijo");
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF_());
    // Past the last row there is no current value, so a read raises instead of giving Null.
    EXPECT_THROW(rs("Descricao"), platform::vb::Error);
    rs.MoveFirst();
    // From the first row one step back leads to BOF, the counterpart of the EOF reached above.
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_THROW(Recordset(cn, "Select * From Grupo").value("NaoExiste"), platform::vb::Error);

    // Every row whatever the position; handed over, the recordset is empty.
    ASSERT_EQ(rs.rows().size(), 3u);
    EXPECT_EQ(rs.rows()[2][1].text(), "Pão de queijo");
    EXPECT_TRUE(rs.BOF());
    // Taken while the position stands before the first row, to show that it does not matter.
    // Afterwards the rows are gone but the eight columns are still described.
    const auto linhas = rs.takeRows();
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0][1].text(), "Bebidas");
    EXPECT_TRUE(rs.EOF_());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.FieldCount(), 8);

    Recordset none(cn, "Select * From Grupo Where idGrupo = 99");
    EXPECT_TRUE(none.EOF_());
    EXPECT_TRUE(none.BOF());
    EXPECT_EQ(none.RecordCount(), 0);
}

TEST(Connection, ValuesThatComeAgainAreReadAsValuesOfTheirOwn)
{
    QTemporaryDir dir;
    const QString path = createScratch(dir, kDdl);
    Connection cn;
    cn.Open(connText(path));
    // Texts, moments and days repeated row after row, broken by a null or a
    // different value, then back; a text that is the start of the one before.
    const struct {
        // The values are pieces of SQL that bring their own apostrophes, so that Null can be
        // written bare in the same place.
        int id;
        const char *descricao, *cadastro, *dia, *ativo;
    } linhas[] = {
        {1, "'Bebidas'", "'12/25/2024 13:45:00'", "'02/29/2024'", "'S'"},
        {2, "'Bebidas'", "'12/25/2024 13:45:00'", "'02/29/2024'", "'S'"},
        {3, "Null", "Null", "Null", "Null"},
        {4, "'Bebidas'", "'12/25/2024 13:45:01'", "'02/29/2024'", "'N'"},
        {5, "'Bebida'", "'12/25/2024 13:45:01'", "'03/01/2024'", "'N'"},
        {6, "'Pão'", "'12/25/2024 13:45:01'", "'03/01/2024'", "'S'"},
    };
    for (const auto &l : linhas)
        cn.Execute(QString("Insert Into Grupo (idGrupo, Descricao, Cadastro, Dia, Ativo) Values (%1, %2, %3, %4, %5)")
                       .arg(l.id)
                       .arg(l.descricao, l.cadastro, l.dia, l.ativo));
    // Cadastro is read twice under two names, so the same moment repeats both down the rows and
    // across one row.
    Recordset rs(cn, "Select Descricao, Cadastro, Cadastro As Abertura, Dia, Ativo From Grupo Order By idGrupo");
    auto rows = rs.takeRows();
    ASSERT_EQ(rows.size(), 6u);
    const QDateTime antes(QDate(2024, 12, 25), QTime(13, 45)), depois(QDate(2024, 12, 25), QTime(13, 45, 1));
    const QStringList descricoes = {"Bebidas", "Bebidas", "", "Bebidas", "Bebida", "Pão"};
    const QStringList ativos = {"S", "S", "", "N", "N", "S"};
    for (size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        if (r == 2) {
            for (const Variant &v : rows[r])
                EXPECT_TRUE(v.isNull());
            continue;
        }
        EXPECT_EQ(rows[r][0].text(), descricoes[int(r)]);
        // Rows 0 and 1 hold the earlier moment and rows 3 to 5 the one a second later; row 2, all
        // Null, was passed over above. A value wrongly carried over from the row before would show
        // at row 3, where the second changes right after the Null.
        EXPECT_EQ(rows[r][1].dateValue(), r < 3 ? antes : depois);
        EXPECT_EQ(rows[r][2].dateValue(), r < 3 ? antes : depois);
        EXPECT_EQ(rows[r][3].type(), Variant::Type::Date);
        // The day changes one row later than the moment, at row 4, so each column has to notice
        // its own change and cannot lean on its neighbour's.
        EXPECT_EQ(rows[r][3].dateValue().date(), r < 4 ? QDate(2024, 2, 29) : QDate(2024, 3, 1));
        EXPECT_EQ(rows[r][4].text(), ativos[int(r)]);
    }
    // Each row holds its own value: changing one leaves the others as read.
    rows[0][0] = Variant(QString("Outro"));
    // Row 1 shares its first moment with row 0 and with its own third column. Both are checked
    // below, since storage shared between equal values would change them too.
    rows[1][1] = Variant(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    EXPECT_EQ(rows[1][0].text(), "Bebidas");
    EXPECT_EQ(rows[3][0].text(), "Bebidas");
    EXPECT_EQ(rows[0][1].dateValue(), antes);
    EXPECT_EQ(rows[1][2].dateValue(), antes);
}

TEST(Connection, ErrorsKeepTheSqlCodeAndTransactionsAreChecked)
{
    QTemporaryDir dir;
    createScratch(dir, kDdl);
    Connection cn;
    cn.Open(connText(dir.filePath("VENDAS.FDB")));
    cn.Execute("Insert Into Grupo (idGrupo) Values (1)");
    // The statement has to throw. FAIL leaves the test when it does not, so a database that
    // accepts the second row cannot pass unnoticed.
    try {
        cn.Execute("Insert Into Grupo (idGrupo) Values (1)");
        FAIL() << "duplicate key accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.SqlCode, -803);
        EXPECT_TRUE(e.Description.contains("-803"));
        EXPECT_TRUE(e.Description.contains("isc_unique_key_violation"));
        // The connection's own list holds the same failure as the exception, for callers that look
        // there.
        ASSERT_EQ(cn.Errors().size(), 1u);
        EXPECT_EQ(cn.Errors()[0].Number, -803);
    }
    cn.Execute("Insert Into Produto (idProduto, idGrupo) Values (1, 1)");
    try {
        // The row of Produto inserted above points at this group, which is what makes the engine
        // refuse.
        cn.Execute("Delete From Grupo Where idGrupo = 1");
        FAIL() << "foreign key not enforced";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.Description.contains("-530"));
    }
    EXPECT_THROW(cn.Execute("Select From"), DbError);
    Recordset ok(cn, "Select Count(*) N From Grupo");
    // Three statements have failed by now, and one that succeeds leaves the list empty, so its
    // contents concern the latest statement only.
    EXPECT_TRUE(cn.Errors().empty());

    // With no transaction begun, both ends of one are errors. They are not silently ignored, which
    // would hide a commit without its begin.
    EXPECT_THROW(cn.CommitTrans(), DbError);
    EXPECT_THROW(cn.RollbackTrans(), DbError);
    cn.BeginTrans();
    cn.Execute("Insert Into Grupo (idGrupo) Values (2)");
    cn.RollbackTrans();
    EXPECT_EQ(Recordset(cn, "Select * From Grupo").RecordCount(), 1);
    cn.BeginTrans();
    cn.Execute("Insert Into Grupo (idGrupo) Values (3)");
    cn.CommitTrans();
    // Row 2 went with the rollback, so rows 1 and 3 are left. Just after the rollback the count
    // was 1.
    EXPECT_EQ(Recordset(cn, "Select * From Grupo").RecordCount(), 2);
}

TEST(Connection, TwoProcessesShareOneDatabaseFile)
{
    QTemporaryDir dir;
    const QString path = createScratch(dir, kDdl);
    Connection cn;
    cn.Open(connText(path));
    // Outside a transaction the insert commits by itself, so it holds nothing that the other
    // process would have to wait for.
    cn.Execute("Insert Into Grupo (idGrupo) Values (1)");

    // Another process writes while this one holds the file open.
    QProcess other;
    other.start("isql-fb", {"-q", path, "-user", "SYSDBA"});
    ASSERT_TRUE(other.waitForStarted());
    other.write("INSERT INTO Grupo (idGrupo) VALUES (2); COMMIT; SELECT COUNT(*) FROM Grupo;\n");
    other.closeWriteChannel();
    // The other process has ended, and with it its commit is done, before the count below is read.
    // Both its outputs are joined so that a failure shows everything it wrote.
    ASSERT_TRUE(other.waitForFinished(-1));
    const QString out = QString::fromUtf8(other.readAllStandardOutput() + other.readAllStandardError());
    EXPECT_EQ(other.exitCode(), 0) << out.toStdString();
    EXPECT_FALSE(out.contains("incompatible")) << out.toStdString();

    // One row from each process, seen through the connection that was open all along.
    EXPECT_EQ(Recordset(cn, "Select * From Grupo").RecordCount(), 2);
}

TEST(Connection, NumericsTravelAsExactDecimals)
{
    QTemporaryDir dir;
    createScratch(dir, "CREATE TABLE Valores (id INTEGER NOT NULL PRIMARY KEY, A NUMERIC(18,2), B NUMERIC(18,4), "
                       "C DECIMAL(15,4), S NUMERIC(4,2), L NUMERIC(9,3), D DOUBLE PRECISION);");
    Connection cn;
    cn.Open(connText(dir.filePath("VENDAS.FDB")));

    // 0.1 + 0.2 in the engine, and in our decimal bound as a parameter.
    Recordset sum(cn, "Select Cast(0.1 As Numeric(18,2)) + Cast(0.2 As Numeric(18,2)) As S From RDB$DATABASE");
    EXPECT_EQ(sum("S").type(), Variant::Type::Decimal);
    EXPECT_EQ(sum("S").decimalValue(), dec("0.3"));
    // The same sum reaches A as an exact decimal and B as a double. In binary 0.1 + 0.2 is
    // 0.30000000000000004, yet both columns are expected to hold 0.3, since B keeps four decimals.
    cn.Execute("Insert Into Valores (id, A, B) Values (1, ?, ?)",
               {QVariant::fromValue(dec("0.1") + dec("0.2")), 0.1 + 0.2});

    // Twelve significant digits and negative values of scale 4, as literals,
    // bound decimals, bound texts and bound doubles.
    cn.Execute("Insert Into Valores (id, A, B, C, S, L) Values (2, 1234567890.12, 12345678.9012, -12345678.9012, "
               "-12.34, -123456.789)");
    // Each kind of bound value lands in a numeric column: decimals, a text written with a point,
    // and a double. The -0.0001 is the smallest step that scale 4 can hold, and a sign or digit
    // lost on the way would make it 0 or positive.
    cn.Execute("Insert Into Valores (id, A, B, C, S, L) Values (3, ?, ?, ?, ?, ?)",
               {QVariant::fromValue(dec("1234567890.12")), QString("12345678.9012"),
                QVariant::fromValue(dec("-0.0001")), -12.34, QVariant::fromValue(dec("-123456.789"))});
    cn.Execute("Insert Into Valores (id, B, C) Values (4, ?, ?)",
               {-1.5, QVariant::fromValue(dec("-99999999999.9999"))});

    struct Case {
        int id;
        const char *column;
        const char *expected;
    };
    const Case cases[] = {
        {1, "A", "0.3"},
        {1, "B", "0.3"},
        {2, "A", "1234567890.12"},
        {2, "B", "12345678.9012"},
        {2, "C", "-12345678.9012"},
        {2, "S", "-12.34"},
        {2, "L", "-123456.789"},
        {3, "A", "1234567890.12"},
        {3, "B", "12345678.9012"},
        {3, "C", "-0.0001"},
        {3, "S", "-12.34"},
        {3, "L", "-123456.789"},
        {4, "B", "-1.5"},
        {4, "C", "-99999999999.9999"},
    };
    for (const Case &c : cases) {
        Recordset rs(cn, QString("Select %1 From Valores Where id = %2").arg(c.column).arg(c.id));
        // Fatal, because the lines after it read the value as a decimal, and that says nothing of
        // the column once its type is wrong.
        ASSERT_EQ(rs(c.column).type(), Variant::Type::Decimal) << c.id << c.column;
        EXPECT_EQ(rs(c.column).decimalValue(), dec(c.expected)) << c.id << c.column;
        // Equality alone would accept 0.30 for 0.3; the text also fixes that no trailing zeros
        // come out, although the column has a scale of 2.
        EXPECT_EQ(rs(c.column).decimalValue().toString(), c.expected) << c.id << c.column;
    }
    Recordset row(cn, "Select * From Valores Where id = 2");
    EXPECT_EQ(row("B").text(), "12345678,9012"); // the regional text of the exact value
    EXPECT_EQ(row("C").toDouble(), -12345678.9012);

    // A sum of many tenths stays exact, and so does a value bound back.
    for (int i = 10; i < 20; ++i)
        cn.Execute("Insert Into Valores (id, A) Values (?, 0.1)", {i});
    Recordset total(cn, "Select Sum(A) As T From Valores Where id >= 10");
    EXPECT_EQ(total("T").decimalValue(), Decimal(1));
    // The parameter 0.10 has another scale than 0.1 and still has to match all ten rows. The rows
    // with ids 1 to 4 hold other amounts or Null in A and are not counted.
    EXPECT_EQ(
        Recordset(cn, "Select Count(*) From Valores Where A = ?", {QVariant::fromValue(dec("0.10"))}).value(0).toLong(),
        10);

    // What the column information tells of each kind.
    Recordset kinds(cn, "Select A, C, S, L, D, id From Valores");
    // The column information calls a numeric column Double, even though its values come as
    // decimals, so the scale and precision beside it are what tell an exact column. D, a real
    // double, reports a scale of 0.
    EXPECT_EQ(kinds.Field(0).Type, QMetaType::Double);
    EXPECT_EQ(kinds.Field(0).NumericScale, 2);
    EXPECT_EQ(kinds.Field(0).Precision, 18);
    EXPECT_EQ(kinds.Field(1).Precision, 15);
    EXPECT_EQ(kinds.Field(2).Precision, 4);
    EXPECT_EQ(kinds.Field(3).Precision, 9);
    EXPECT_EQ(kinds.Field(4).NumericScale, 0);
    EXPECT_EQ(kinds.Field(5).Type, QMetaType::Int);
}

TEST(Connection, EngineCodesComeWithTheSqlCode)
{
    QTemporaryDir dir;
    createScratch(dir, kDdl);
    Connection cn;
    cn.Open(connText(dir.filePath("VENDAS.FDB")));
    cn.Execute("Insert Into Grupo (idGrupo) Values (1)");
    cn.Execute("Insert Into Produto (idProduto, idGrupo) Values (1, 1)");
    struct Case {
        const char *sql;
        qint32 sqlCode;
        qint32 code;
        const char *name;
    };
    // Deleting a group in use and naming a group that does not exist are told with the same code,
    // -530. A caller that wants to tell them apart has to know which statement it sent.
    const Case cases[] = {
        {"Insert Into Grupo (idGrupo) Values (1)", -803, engine::unique_key_violation, "isc_unique_key_violation"},
        {"Delete From Grupo Where idGrupo = 1", -530, engine::foreign_key, "isc_foreign_key"},
        {"Insert Into Produto (idProduto, idGrupo) Values (2, 9)", -530, engine::foreign_key, "isc_foreign_key"},
    };
    for (const Case &c : cases) {
        try {
            cn.Execute(c.sql);
            ADD_FAILURE() << c.sql;
        } catch (const DbError &e) {
            EXPECT_EQ(e.SqlCode, c.sqlCode) << c.sql;
            EXPECT_EQ(e.NativeError, c.code) << c.sql;
            EXPECT_TRUE(e.Description.contains(c.name)) << e.Description.toStdString();
            // One entry on each round, although all rounds use the same connection: a failure
            // replaces the previous one and is not added to it.
            ASSERT_EQ(cn.Errors().size(), 1u);
            EXPECT_EQ(cn.Errors()[0].Number, c.sqlCode);
            EXPECT_EQ(cn.Errors()[0].NativeError, c.code);
            // The general class for broken constraints, the same for a key and for a reference;
            // only the numeric codes separate the two.
            EXPECT_EQ(cn.Errors()[0].SQLState, "23000");
        }
    }
}

// Two connections on one file, with groups 1 and 2 both at a quantity of 100, the figure from
// which the tests below compute their results. The folder is declared before the connections, so
// it is destroyed after them, once the file is no longer held open.
class TwoTerminals : public ::testing::Test {
protected:
    void SetUp() override
    {
        createScratch(dir, kDdl);
        a.Open(connText(dir.filePath("VENDAS.FDB")));
        b.Open(connText(dir.filePath("VENDAS.FDB")));
        a.Execute("Insert Into Grupo (idGrupo, Qtde) Values (1, 100)");
        a.Execute("Insert Into Grupo (idGrupo, Qtde) Values (2, 100)");
    }
    QTemporaryDir dir;
    Connection a, b;
};

TEST_F(TwoTerminals, ReadCommittedAndShortTransactionsOutsideOne)
{
    // Begun before the other terminal inserts, so a snapshot would keep answering 2. The 3 further
    // down shows that each statement reads what is committed at that moment.
    a.BeginTrans();
    EXPECT_EQ(Recordset(a, "Select Count(*) From Grupo").value(0).toLong(), 2);
    b.Execute("Insert Into Grupo (idGrupo) Values (3)");                        // its own transaction, committed
    EXPECT_EQ(Recordset(a, "Select Count(*) From Grupo").value(0).toLong(), 3); // not a snapshot
    a.Execute("Insert Into Grupo (idGrupo) Values (4)");
    EXPECT_EQ(Recordset(b, "Select Count(*) From Grupo").value(0).toLong(), 3); // not yet committed
    a.CommitTrans();
    EXPECT_EQ(Recordset(b, "Select Count(*) From Grupo").value(0).toLong(), 4);
}

// A read that must not take a row that exists for none: an empty result is
// read again, twice at most; a row another terminal commits between two
// reads is found. Another read takes its result as it comes.
TEST_F(TwoTerminals, AnEmptyResultIsReadAgainWhenTheReadAsksIt)
{
    const QString sql = "Select Qtde From Grupo Where idGrupo = ?";
    int enviadas = 0;
    std::function<void()> antesDaSegunda;
    // The hook sees a statement before it is sent and counts those with this text. At the second
    // sending it first lets the other terminal act, which places that commit exactly between two
    // reads without any timing.
    b.setStatementFaultHook([&](const QString &enviada) {
        if (enviada == sql && ++enviadas == 2 && antesDaSegunda)
            antesDaSegunda();
    });
    const struct {
        const char *nome;
        int grupo;
        Reading leitura;
        bool aparece; // another terminal commits the row before the second read
        int linhas;
        int vezes;
    } casos[] = {
        {"found at once", 1, Reading::EmptyReadAgain, false, 1, 1},
        {"none, read three times", 7, Reading::EmptyReadAgain, false, 0, 3},
        {"none, read once", 7, Reading::Once, false, 0, 1},
        {"committed before the second read", 8, Reading::EmptyReadAgain, true, 1, 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Counted anew for each case, since the hook stays in place through the whole loop.
        enviadas = 0;
        antesDaSegunda = [&] {
            if (c.aparece)
                a.Execute("Insert Into Grupo (idGrupo, Qtde) Values (?, 5)", {c.grupo});
        };
        const Recordset rs(b, sql, {c.grupo}, c.leitura);
        EXPECT_EQ(rs.RecordCount(), c.linhas);
        EXPECT_EQ(enviadas, c.vezes);
    }
    // The hook refers to locals of this test, while the connection belongs to the fixture and
    // outlives them.
    b.setStatementFaultHook(nullptr);
}

// An accumulating update says how many rows it changed, in a transaction or
// in one of its own: none for a key no row has. One that waited for a row
// and ran again once the holder committed counts what it wrote then.
TEST_F(TwoTerminals, AnAccumulatingUpdateSaysTheRowsItChanged)
{
    const struct {
        const char *sql;
        qint64 rows;
    } cases[] = {
        {"Update Grupo Set Qtde = Coalesce(Qtde, 0) - 1 Where idGrupo = 1", 1},
        {"Update Grupo Set Qtde = Coalesce(Qtde, 0) - 1 Where idGrupo = 7", 0},
        {"Update Grupo Set Qtde = Coalesce(Qtde, 0) - 1", 2},
    };
    // Each statement runs once in a transaction and once on its own, and has to give the same
    // count.
    for (bool inTransaction : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.sql);
            if (inTransaction)
                b.BeginTrans();
            EXPECT_EQ(b.ExecuteAccumulating(c.sql), c.rows);
            if (inTransaction)
                b.CommitTrans();
        }
    }
    // Each round takes 1 from group 1 twice, by the first and the third statement, while the
    // second meets no row. Two rounds make 100 - 4 = 96.
    EXPECT_EQ(Recordset(a, "Select Qtde From Grupo Where idGrupo = 1").value(0).decimalValue(), Decimal(96));

    // A third connection does the watching, because one of the other two holds the row and the
    // other is blocked in its own statement.
    Connection vigia;
    vigia.Open(connText(dir.filePath("VENDAS.FDB")));
    a.BeginTrans();
    a.Execute("Update Grupo Set Qtde = Qtde - 10 Where idGrupo = 1");
    auto waiter = std::async(std::launch::async, [&] {
        return b.ExecuteAccumulating("Update Grupo Set Qtde = Coalesce(Qtde, 0) - 1 Where idGrupo = 1");
    });
    // Committing earlier would let the update find the row free, and nothing would be tested. The
    // check is not fatal on purpose: leaving here would destroy the future, which blocks until the
    // waiting thread ends, while the row it needs is still held.
    EXPECT_TRUE(platform::data::testing::waitForRunningStatement(vigia, "Update Grupo", 30000));
    a.CommitTrans();
    EXPECT_EQ(waiter.get(), 1);
    // Both changes count: 96 - 10 by the holder, then - 1 by the one that waited, taken from the
    // committed 86 and not from the 96 it could have read before.
    EXPECT_EQ(Recordset(a, "Select Qtde From Grupo Where idGrupo = 1").value(0).decimalValue(), Decimal(85));
}

TEST_F(TwoTerminals, AWaitForALockedRowEndsWithTheLockTimeOut)
{
    a.BeginTrans();
    a.Execute("Update Grupo Set Qtde = Qtde - 1 Where idGrupo = 1");
    b.CommandTimeout = 2; // the engine counts whole seconds: it waits between 1 and 2
    // The row stays held by the same transaction in both rounds, so the second one shows that the
    // limit also applies to a statement with a transaction of its own.
    for (bool inTransaction : {true, false}) {
        if (inTransaction)
            b.BeginTrans();
        QElapsedTimer waited;
        waited.start();
        try {
            b.Execute("Update Grupo Set Qtde = Qtde - 1 Where idGrupo = 1");
            ADD_FAILURE() << "the locked row was written";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.hasEngineCode(engine::lock_timeout)) << e.Description.toStdString();
            EXPECT_TRUE(e.Description.contains("isc_lock_timeout")) << e.Description.toStdString();
            EXPECT_EQ(b.Errors().at(0).NativeError, e.NativeError);
        }
        // The shortest expected wait is one second; the bound lies a little below it to allow for
        // the clocks. An answer at once would mean that the statement did not wait at all.
        EXPECT_GE(waited.elapsed(), 900);
        if (inTransaction)
            b.RollbackTrans();
    }
    a.CommitTrans();
    b.Execute("Update Grupo Set Qtde = Qtde - 1 Where idGrupo = 1");
    // One from the holder and one from the last update make 100 - 2 = 98. The two writes that
    // timed out left nothing.
    EXPECT_EQ(Recordset(a, "Select Qtde From Grupo Where idGrupo = 1").value(0).decimalValue(), Decimal(98));
}

TEST_F(TwoTerminals, AWaiterWritesOnceTheHolderCommitsAndADeadlockIsReported)
{
    // b waits for a's row and writes it once a commits: no update conflict
    // (b's new value is given; one reading the row is told, see
    // mayRunAgainOnCommittedRow).
    a.BeginTrans();
    a.Execute("Update Grupo Set Qtde = Qtde - 1 Where idGrupo = 1");
    auto waiter = std::async(std::launch::async, [&] {
        b.BeginTrans();
        b.Execute("Update Grupo Set Qtde = 98 Where idGrupo = 1");
        b.CommitTrans();
    });
    // Still unfinished after 300 ms, the thread is taken to be blocked on the row. The commit that
    // frees it comes only after this check.
    EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout); // b waits
    a.CommitTrans();
    EXPECT_NO_THROW(waiter.get());
    EXPECT_EQ(Recordset(a, "Select Qtde From Grupo Where idGrupo = 1").value(0).decimalValue(), Decimal(98));

    // Each holds one row and asks for the other's: one of them is told. (With
    // a lock time-out the engine lets both wait it out instead.)
    a.CommandTimeout = 0;
    b.CommandTimeout = 0;
    a.BeginTrans();
    b.BeginTrans();
    // Each side first takes a row of its own. Only then do they ask crosswise, group 1 from the
    // thread and group 2 from here, which closes the circle whichever comes first.
    a.Execute("Update Grupo Set Qtde = 1 Where idGrupo = 1");
    b.Execute("Update Grupo Set Qtde = 2 Where idGrupo = 2");
    auto other = std::async(std::launch::async, [&]() -> std::optional<DbError> {
        try {
            b.Execute("Update Grupo Set Qtde = 2 Where idGrupo = 1");
            return std::nullopt;
        } catch (const DbError &e) {
            // The rollback has to come at once, on whichever side is told: it frees the row that
            // the other side is still waiting for, and without it that update would go on waiting.
            b.RollbackTrans();
            return e;
        }
    });
    std::optional<DbError> mine;
    try {
        a.Execute("Update Grupo Set Qtde = 1 Where idGrupo = 2");
    } catch (const DbError &e) {
        mine = e;
        a.RollbackTrans();
    }
    const std::optional<DbError> theirs = other.get();
    // Exactly one side may hold an error. Both would mean that each was refused, and neither that
    // the circle did not form; the values differ only in the wanted case.
    ASSERT_NE(bool(mine), bool(theirs)) << "exactly one of the two is told";
    const DbError &e = mine ? *mine : *theirs;
    EXPECT_TRUE(e.hasEngineCode(engine::deadlock)) << e.Description.toStdString();
    EXPECT_EQ(e.NativeError, engine::deadlock);
    EXPECT_TRUE(e.Description.contains("isc_deadlock"));
    // The side that was told has rolled back already; the other still has its transaction open,
    // with both rows written.
    if (a.inTransaction())
        a.CommitTrans();
    if (b.inTransaction())
        b.CommitTrans();
}

// With a wait observer a write waits for a held row in slices, the observer
// told between them: it goes on until the row is free or the command
// time-out has passed, and what it writes once the holder committed follows
// the same rule as a wait in one piece.
TEST_F(TwoTerminals, AWaitInSlicesTellsTheObserverAndWritesOnceOrTimesOut)
{
    // What the holder does once the observer is told, or the observer itself.
    enum class Holder { Commits, CommitsWhileWaitedFor, Holds, GivenUp };
    struct Case {
        const char *name;
        bool inTransaction;
        bool accumulating; // ExecuteAccumulating, else Execute
        const char *sql;
        Holder holder;
        const char *qtde;      // the row afterwards
        qint32 engineCode;     // the failure's; 0: written
        int told;              // times the observer is told; -1: slice after slice, the whole wait
        bool atLeast = false;  // told at least that often (a slow holder lets another slice end)
    };
    // The holder takes 10 from 100. Once it commits, an accumulating write gives 90 - 1 = 89 and a
    // given value simply 7. Where the holder does not commit the row goes back to 100. The fourth
    // case goes through Execute with a value read from the row, which may not run again, so it
    // gets a single slice and the observer is not told.
    const Case cases[] = {
        {"a stock take once the holder committed", true, true,
         "Update Grupo Set Qtde = Coalesce(Qtde, 0) - 1 Where idGrupo = 1", Holder::Commits, "89", 0, 1},
        {"a stock take whose holder committed in the next slice", false, true,
         "Update Grupo Set Qtde = Coalesce(Qtde, 0) - 1 Where idGrupo = 1", Holder::CommitsWhileWaitedFor, "89", 0,
         1, true},
        {"a given value once the holder committed", false, false, "Update Grupo Set Qtde = 7 Where idGrupo = 1",
         Holder::Commits, "7", 0, 1},
        {"a value read from the row waits one slice", true, false,
         "Update Grupo Set Qtde = Qtde - 1 Where idGrupo = 1", Holder::Holds, "100", engine::lock_timeout, 0},
        {"a row held past the command time-out", true, true,
         "Update Grupo Set Qtde = Coalesce(Qtde, 0) - 1 Where idGrupo = 1", Holder::Holds, "100",
         engine::lock_timeout, -1},
        {"a wait given up", false, true, "Update Grupo Set Qtde = Coalesce(Qtde, 0) - 1 Where idGrupo = 1",
         Holder::GivenUp, "100", engine::lock_timeout, 1},
    };
    Connection vigia;
    vigia.Open(connText(dir.filePath("VENDAS.FDB")));
    // Slices of 2 seconds within a limit of 5, so a row held to the end lets the observer be told
    // more than once before the time is up.
    b.CommandTimeout = 5;
    b.WaitSlice = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        a.Execute("Update Grupo Set Qtde = 100 Where idGrupo = 1");
        std::vector<qint64> told;
        std::future<bool> commit;
        b.setWaitObserver([&](const QString &sql, qint64 waitedMs) {
            EXPECT_EQ(sql, c.sql);
            told.push_back(waitedMs);
            // The observer runs while the write is between two slices, so the other connection can
            // be used here without the two meeting.
            if (c.holder == Holder::Commits && a.inTransaction())
                a.CommitTrans();
            // The observer may be told again before the commit is through. The check on the future
            // keeps a second thread from being started for the same transaction.
            if (c.holder == Holder::CommitsWhileWaitedFor && !commit.valid())
                commit = std::async(std::launch::async, [&] {
                    const bool waitedFor = platform::data::testing::waitForRunningStatement(vigia, "Update Grupo", 30000);
                    a.CommitTrans();
                    return waitedFor;
                });
            // False ends the wait: the write then fails with the lock time-out, as if its time had
            // passed.
            return c.holder != Holder::GivenUp;
        });
        a.BeginTrans();
        a.Execute("Update Grupo Set Qtde = Qtde - 10 Where idGrupo = 1");
        if (c.inTransaction)
            b.BeginTrans();
        QElapsedTimer clock;
        clock.start();
        qint32 failure = 0;
        try {
            if (c.accumulating)
                b.ExecuteAccumulating(c.sql);
            else
                b.Execute(c.sql);
        } catch (const DbError &e) {
            failure = e.NativeError;
            EXPECT_TRUE(e.hasEngineCode(c.engineCode)) << e.Description.toStdString();
        }
        const qint64 took = clock.elapsed();
        // Fetching the result also waits for the thread that is using the holder's connection. It
        // has to come before the lines below touch that connection again.
        if (commit.valid()) {
            EXPECT_TRUE(commit.get()) << "the holder committed before the write waited again";
        }
        // Only the cases that began a transaction have one open here; it is closed according to
        // the outcome, so that the next case starts with none.
        if (b.inTransaction())
            failure ? b.RollbackTrans() : b.CommitTrans();
        if (a.inTransaction())
            a.RollbackTrans();
        b.setWaitObserver(nullptr);
        EXPECT_EQ(failure, c.engineCode);
        // The observer is given the time waited so far, not the length of the last slice, so the
        // figures cannot fall.
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        if (c.atLeast) {
            EXPECT_GE(int(told.size()), c.told);
        } else if (c.told >= 0) {
            EXPECT_EQ(int(told.size()), c.told);
        } else {
            // The row was held to the end: at least two slices ended within the limit, the last
            // notice came before it, and the write failed only after the full 5 seconds.
            EXPECT_GE(told.size(), 2u);
            EXPECT_LT(told.back(), 5000);
            EXPECT_GE(took, 5000);
        }
        EXPECT_EQ(Recordset(a, "Select Qtde From Grupo Where idGrupo = 1").value(0).decimalValue(), dec(c.qtde));
    }
}

namespace {

// A procedure of the system: declares the guard before its try, begins a
// transaction, writes, and on an error reports without rolling back (the
// mistake the guard is for).
void gravaSemDesfazer(Connection &cn, int id, bool falha, QStringList &relatorio)
{
    // Declared outside the try, the guard is still alive in the handler and acts when the function
    // returns. The error is thus in the report before the rollback is made.
    TransactionGuard guarda(cn);
    try {
        cn.BeginTrans();
        cn.Execute(QString("Insert Into Grupo (idGrupo) Values (%1)").arg(id));
        // Thrown after the insert and before the commit, which leaves a written row in an open
        // transaction.
        if (falha)
            throw platform::vb::Error(5, "Chamada de procedimento ou argumento inválido");
        cn.CommitTrans();
    } catch (const std::exception &e) {
        relatorio << platform::vb::errorDescription(e);
    }
}

} // namespace

TEST(TransactionGuard, RollsBackWhatTheProcedureLeftOpenAndNothingElse)
{
    QTemporaryDir dir;
    Connection cn;
    cn.Open(connText(createScratch(dir, kDdl)));
    QStringList relatorio;

    gravaSemDesfazer(cn, 1, true, relatorio);
    EXPECT_EQ(relatorio, QStringList{"Chamada de procedimento ou argumento inválido"});
    EXPECT_FALSE(cn.inTransaction());
    EXPECT_EQ(Recordset(cn, "Select * From Grupo").RecordCount(), 0);

    // The next transaction begins as usual; a committed one is left alone.
    gravaSemDesfazer(cn, 2, false, relatorio);
    // The first and only row is group 2: group 1 was undone, and the guard did not touch what the
    // procedure had committed itself.
    EXPECT_EQ(Recordset(cn, "Select idGrupo From Grupo").value(0).toLong(), 2);

    // The caller's own transaction is the caller's: an inner procedure's guard keeps out of it.
    cn.BeginTrans();
    cn.Execute("Insert Into Grupo (idGrupo) Values (3)");
    {
        // Created while a transaction is already open, this guard takes it as not its own. Its end
        // must neither undo groups 3 and 4 nor close the transaction.
        TransactionGuard interna(cn);
        cn.Execute("Insert Into Grupo (idGrupo) Values (4)");
    }
    EXPECT_TRUE(cn.inTransaction());
    cn.CommitTrans();
    // Group 2 from before, and groups 3 and 4 from the outer transaction.
    EXPECT_EQ(Recordset(cn, "Select * From Grupo").RecordCount(), 3);
}

TEST(TransactionGuard, NeverRaisesEvenWhenTheRollbackFails)
{
    QTemporaryDir dir;
    Connection cn;
    cn.Open(connText(createScratch(dir, kDdl)));
    bool refused = false;
    {
        TransactionGuard guarda(cn);
        cn.BeginTrans();
        cn.setFaultHook([&](const QString &op) {
            // Only the first rollback is refused. The flag lies outside the block because the
            // guard's destructor, at the end of that block, still runs through this hook.
            if (op == "rollback" && !refused) {
                refused = true;
                throw DbError("connection lost to database", -902);
            }
        });
        EXPECT_NO_THROW(guarda.release());
        EXPECT_TRUE(refused);
        // A release that failed keeps the guard in charge, which is why the destructor makes
        // another attempt.
        EXPECT_FALSE(guarda.rolledBack());
    }   // the destructor tries again
    EXPECT_FALSE(cn.inTransaction());
}

namespace {

const QString kRestabelecida = "A conexão com o banco de dados caiu e foi restabelecida.";
const QString kNaoRestabelecida =
    "A conexão com o banco de dados caiu e não foi restabelecida: verifique a rede e o servidor do banco de dados.";
// The two endings differ in certainty. The first is for work whose transaction was cut before its
// commit and so cannot be stored; the second for a loss around a commit, where the outcome is not
// known.
const QString kNaoGravada = "A última operação não foi gravada.";
const QString kTalvezGravada = "A última operação pode não ter sido gravada: confira antes de fazê-la de novo.";

// What the engine raises when the server went away under a statement.
DbError conexaoPerdida()
{
    ProviderError e;
    e.Number = -902;
    e.Description = "Error writing data to the connection.\nSQLCODE=-902\nisc_net_write_err";
    e.NativeError = 335544727;
    // The code stands in the list as well as in the field above, because the tests look for it
    // through hasEngineCode.
    e.EngineCodes = {335544727};
    return DbError(e);
}

// The notice of a program, as a list of what it was asked; waits answer
// from `cancelAt` (the n-th wait cancels) and may run something.
class AvisoGravado : public ReconnectNotice {
public:
    // The object registers itself as the program's notice and withdraws in its destructor, so no
    // pointer to a dead test object is left behind.
    AvisoGravado() { setReconnectNotice(this); }
    ~AvisoGravado() override { setReconnectNotice(nullptr); }
    void show(const QString &text) override { log << "show " + text; }
    bool wait(int) override
    {
        log << "wait";
        if (duringWait)
            duringWait();
        // The count starts at 1, so a cancelAt of 0 cancels nothing. With 2 the first wait answers
        // true and the second false, which is the user giving up.
        return ++waits != cancelAt;
    }
    void close() override { log << "close"; }
    void report(const QString &text) override { log << "report " + text; }
    QStringList log;
    int waits = 0;
    int cancelAt = 0;
    std::function<void()> duringWait;
};

// The engine's operations as the hook sees them; `perde` names the one that
// meets a lost connection (once), `tentativas` the attach attempts that fail.
struct Motor {
    QStringList vistas;
    QString perde;
    int tentativasFalhas = 0;
    void instala(Connection &cn)
    {
        cn.setFaultHook([this](const QString &op) {
            // Noted before the throw, so an operation that fails is in the list as well. The hook
            // holds the address of this object and has to be removed before the object goes.
            vistas << op;
            if (op == perde) {
                // Emptied first: the throw leaves the function, and the same operation must pass
                // the next time.
                perde.clear();
                throw conexaoPerdida();
            }
            if (op == "attach" && tentativasFalhas > 0) {
                --tentativasFalhas;
                throw conexaoPerdida();
            }
        });
    }
};

qint64 grupos(Connection &cn)
{
    // Goes through the connection under test, so on one still marked as lost this read also makes
    // it attach again.
    return Recordset(cn, "Select Count(*) From Grupo").value(0).toLong();
}

// The notice is declared last and so destroyed first, before the connection and the folder. Each
// test begins with a fresh database and an empty log.
class Reconnection : public ::testing::Test {
protected:
    void SetUp() override { cn.Open(connText(createScratch(dir, kDdl))); }
    QTemporaryDir dir;
    Connection cn;
    AvisoGravado aviso;
};

} // namespace

TEST_F(Reconnection, ALostOperationIsToldOnceAndNothingOfItIsSentAgain)
{
    struct Caso {
        const char *nome;
        bool transacao;
        const char *perde;
        QString texto;
    };
    // A statement cut inside a transaction is certainly not stored. A commit, or a statement that
    // carries its own, may have reached the server before the loss, so the user is asked to check.
    const Caso casos[] = {
        {"a statement in a transaction", true, "execute", kRestabelecida + " " + kNaoGravada},
        {"the commit", true, "commit", kRestabelecida + " " + kTalvezGravada},
        {"a statement that commits by itself", false, "execute", kRestabelecida + " " + kTalvezGravada},
    };
    int id = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        aviso.log.clear();
        Motor motor;
        motor.instala(cn);
        if (c.transacao) {
            cn.BeginTrans();
            cn.Execute("Insert Into Grupo (idGrupo) Values (" + QString::number(++id) + ")");
        }
        // Set only now, so that the first insert of the transaction goes through and the loss
        // meets the second one, or the commit after both.
        motor.perde = c.perde;
        try {
            cn.Execute("Insert Into Grupo (idGrupo) Values (" + QString::number(++id) + ")");
            if (c.transacao)
                cn.CommitTrans();
            FAIL() << "no error";
        } catch (const ConnectionLost &e) {
            EXPECT_EQ(e.Description, c.texto);
            EXPECT_EQ(e.Number, platform::vb::err::ConnectionLost);
            EXPECT_TRUE(e.Reported);
            EXPECT_TRUE(e.hasEngineCode(335544727));
        }
        // Attached again at once: no notice, one report.
        EXPECT_EQ(aviso.log, QStringList{"report " + c.texto});
        EXPECT_EQ(motor.vistas.filter("attach").size(), 1);
        if (c.transacao) {
            // The cut transaction goes nowhere but to its rollback: what a
            // loop would go on sending fails at once, told already.
            EXPECT_TRUE(cn.inTransaction());
            // The number of operations seen by the hook so far. If it is unchanged after the loop
            // and the commit, these were refused without being sent.
            const qsizetype antes = motor.vistas.size();
            for (int i = 0; i < 3; ++i) {
                try {
                    cn.Execute("Insert Into Grupo (idGrupo) Values (" + QString::number(90 + i) + ")");
                    ADD_FAILURE() << "a statement of the cut transaction ran";
                } catch (const ConnectionLost &e) {
                    EXPECT_TRUE(e.Reported);
                    EXPECT_EQ(e.Number, platform::vb::err::ConnectionLost);
                }
            }
            EXPECT_THROW(cn.CommitTrans(), ConnectionLost);
            EXPECT_EQ(motor.vistas.size(), antes) << "nothing reached the engine";
            EXPECT_EQ(aviso.log, QStringList{"report " + c.texto}) << "told once";
            // Rolling back is the one way out of the cut transaction, and it raises nothing even
            // though the server has already dropped that work.
            EXPECT_NO_THROW(cn.RollbackTrans());
            EXPECT_FALSE(cn.inTransaction());
        }
        // In all three cases the hook threw before the operation was carried out, so no row was
        // stored, whatever the cautious wording says.
        EXPECT_EQ(grupos(cn), 0);
        cn.setFaultHook({});
    }
    // The new attachment serves what comes next.
    cn.BeginTrans();
    cn.Execute("Insert Into Grupo (idGrupo) Values (100)");
    cn.CommitTrans();
    EXPECT_EQ(grupos(cn), 1);
}

// A read that meets the loss wrote nothing: it tells only that the
// connection came back, unless it was part of a transaction that had written.
// The commits sent and answered say what a command may have stored.
TEST_F(Reconnection, AReadThatMeetsALostConnectionTellsOnlyTheConnection)
{
    struct Caso {
        const char *nome;
        bool transacao, escreveu;
        QString texto;
    };
    const Caso casos[] = {
        {"a read on its own", false, false, kRestabelecida},
        {"a read first in a transaction", true, false, kRestabelecida},
        {"a read after a write of its transaction", true, true, kRestabelecida + " " + kNaoGravada},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        aviso.log.clear();
        if (c.transacao)
            cn.BeginTrans();
        if (c.escreveu)
            cn.Execute("Insert Into Grupo (idGrupo) Values (7)");
        // Read after the write, whose transaction is still open, so what follows can only change
        // the figure if the read itself sends a commit.
        const quint64 enviados = cn.commitsSent();
        bool perdeu = false;
        cn.setStatementFaultHook([&](const QString &) {
            // The exchange gives the old value and sets the flag in one step: the first statement
            // is cut, later ones pass.
            if (!std::exchange(perdeu, true))
                throw conexaoPerdida();
        });
        try {
            Recordset(cn, "Select Count(*) From Grupo");
            ADD_FAILURE() << "no error";
        } catch (const ConnectionLost &e) {
            EXPECT_EQ(e.Description, c.texto);
        }
        cn.setStatementFaultHook({});
        EXPECT_EQ(aviso.log, QStringList{"report " + c.texto});
        EXPECT_EQ(cn.commitsSent(), enviados) << "a read commits nothing";
        if (cn.inTransaction())
            cn.RollbackTrans();
    }
    // A write that commits by itself, and a commit: each sent and answered.
    const quint64 enviados = cn.commitsSent(), feitos = cn.commitsDone();
    cn.Execute("Insert Into Grupo (idGrupo) Values (8)");
    cn.BeginTrans();
    cn.Execute("Insert Into Grupo (idGrupo) Values (9)");
    // One more for the insert outside a transaction. The begin and the insert after it add
    // nothing; the explicit commit then makes it two.
    EXPECT_EQ(cn.commitsSent(), enviados + 1);
    cn.CommitTrans();
    EXPECT_EQ(cn.commitsSent(), enviados + 2);
    EXPECT_EQ(cn.commitsDone(), feitos + 2);
    // Groups 8 and 9. Group 7 was written in the transaction that the loss cut, and is not there.
    EXPECT_EQ(grupos(cn), 2);
}

TEST_F(Reconnection, ABeginThatMeetsALostConnectionBeginsOnTheNewOne)
{
    Motor motor;
    motor.instala(cn);
    motor.perde = "begin";
    cn.BeginTrans();
    cn.Execute("Insert Into Grupo (idGrupo) Values (1)");
    cn.CommitTrans();
    EXPECT_EQ(grupos(cn), 1);
    EXPECT_TRUE(aviso.log.isEmpty()) << aviso.log.join('\n').toStdString();
    // The lost begin is followed by an attach and then straight by the statement. Nothing had been
    // written when the loss came, so the caller sees no error and the user no notice.
    EXPECT_EQ(motor.vistas.mid(0, 3), (QStringList{"begin", "attach", "execute"}));
}

TEST_F(Reconnection, AttemptsGoOnBehindTheNoticeUntilAttachedGivenUpOrOutOfTime)
{
    struct Caso {
        const char *nome;
        int falhas;
        int cancela;
        int limite;
        QStringList log;
    };
    const QString aberta = "report " + kRestabelecida + " " + kTalvezGravada;
    const QString fechada = "report " + kNaoRestabelecida + " " + kTalvezGravada;
    // A first attempt is made before the notice appears, and one more after each wait. Three
    // failures therefore mean three waits, the attempt after the third being the one that
    // succeeds. Giving up at the second wait closes the notice with no further attempt, and a
    // limit of 0 goes straight to the report.
    const Caso casos[] = {
        {"back at the fourth attempt",
         3,
         0,
         30,
         {"show " + kReconnectingText, "wait", "wait", "wait", "close", aberta}},
        {"given up at the second wait", 1000, 2, 30, {"show " + kReconnectingText, "wait", "wait", "close", fechada}},
        {"no time to wait", 1000, 0, 0, {fechada}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        aviso.log.clear();
        // The counter lives in the fixture; left standing, it would shift the wait at which the
        // next case cancels.
        aviso.waits = 0;
        aviso.cancelAt = c.cancela;
        cn.ReconnectTimeout = c.limite;
        Motor motor;
        motor.instala(cn);
        motor.perde = "execute";
        motor.tentativasFalhas = c.falhas;
        EXPECT_THROW(cn.Execute("Insert Into Grupo (idGrupo) Values (1)"), ConnectionLost);
        EXPECT_EQ(aviso.log, c.log);
        // Still lost: the next operation attaches first and then runs, as one
        // that was never sent.
        EXPECT_TRUE(cn.isOpen());
        motor.tentativasFalhas = 0;
        aviso.log.clear();
        // The count of 0 also shows that the refused insert was not sent again once the connection
        // was back.
        EXPECT_EQ(grupos(cn), 0);
        EXPECT_TRUE(aviso.log.isEmpty());
        cn.setFaultHook({});
    }
}

// The server stays away: the operation that met the loss tells it; those
// after it make their own attempts and fail told already, until the
// connection is back. A loss after that is a new one, told again.
TEST_F(Reconnection, ALossIsToldOnceUntilTheConnectionIsBack)
{
    const QString fechada = "report " + kNaoRestabelecida + " " + kTalvezGravada;
    cn.ReconnectTimeout = 0;
    Motor motor;
    motor.instala(cn);
    motor.perde = "execute";
    motor.tentativasFalhas = 1000;
    EXPECT_THROW(cn.Execute("Insert Into Grupo (idGrupo) Values (1)"), ConnectionLost);
    EXPECT_EQ(aviso.log, QStringList{fechada});
    for (int i = 0; i < 3; ++i) {
        try {
            cn.Execute("Insert Into Grupo (idGrupo) Values (2)");
            ADD_FAILURE() << "written on a lost connection";
        } catch (const ConnectionLost &e) {
            EXPECT_TRUE(e.Reported);
        }
    }
    // One attempt by the operation that met the loss and one by each of the three after it. With
    // no time to wait, none of them tries twice.
    EXPECT_EQ(motor.vistas.filter("attach").size(), 4) << "each operation tried again";
    EXPECT_EQ(aviso.log, QStringList{fechada}) << "told once";
    motor.tentativasFalhas = 0;
    EXPECT_EQ(grupos(cn), 0);
    motor.perde = "execute";
    motor.tentativasFalhas = 1000;
    EXPECT_THROW(cn.Execute("Insert Into Grupo (idGrupo) Values (3)"), ConnectionLost);
    // The successful read in between ended the first loss, so this one gets a report of its own,
    // with the same words.
    EXPECT_EQ(aviso.log, (QStringList{fechada, fechada}));
    cn.setFaultHook({});
}

TEST_F(Reconnection, AnOperationStartedWhileTheNoticeIsUpFailsAtOnce)
{
    Motor motor;
    motor.instala(cn);
    motor.perde = "execute";
    // One failed attempt is needed to bring the notice up; the wait then runs the statement below
    // from within, as a click in a window that still answers would.
    motor.tentativasFalhas = 1;
    bool falhou = false;
    aviso.duringWait = [&] {
        try {
            Recordset rs(cn, "Select Count(*) From Grupo");
        } catch (const ConnectionLost &e) {
            // Not marked as reported, since the outer operation has yet to tell the user anything.
            // The flag stays false if the read works or if its error claims to be told.
            falhou = !e.Reported;
        }
    };
    EXPECT_THROW(cn.Execute("Insert Into Grupo (idGrupo) Values (1)"), ConnectionLost);
    EXPECT_TRUE(falhou);
    EXPECT_EQ(aviso.log.filter("show").size(), 1);
    // Both belong to the outer operation: the inner one opens no second notice and adds no report.
    EXPECT_EQ(aviso.log.filter("report").size(), 1);
}

TEST(SqlText, QuotesTextsAndDatesOneWay)
{
    EXPECT_EQ(quoteText("O'Brien"), "'O''Brien'");
    EXPECT_EQ(quoteText(""), "''");
    // Every apostrophe is doubled, wherever it stands: the one after the d becomes two and the two
    // at the end become four. No outer ones are added, unlike with quoteText.
    EXPECT_EQ(escapeQuotes("d'Ávila''"), "d''Ávila''''");
    const QDateTime natal(QDate(2024, 12, 25), QTime(8, 5, 3));
    EXPECT_EQ(quoteDate(natal, "mm/dd/yyyy"), "'12/25/2024'");
    // The same mm means the month in the date and the minutes after hh: 12 there, 05 here.
    EXPECT_EQ(quoteDate(natal, "mm/dd/yyyy hh:mm:ss"), "'12/25/2024 08:05:03'");
    // Single letters give no leading zero, so 8:05:03 is written 8:5:3, and n stands for the
    // minutes.
    EXPECT_EQ(quoteDate(natal, "mm/dd/yyyy h:n:s", "#"), "#12/25/2024 8:5:3#");
}

TEST(SqlText, NextKeyIsTheHighestPlusOneOrOne)
{
    QTemporaryDir dir;
    Connection cn;
    cn.Open(connText(createScratch(dir, kDdl)));
    EXPECT_TRUE(highestKey(cn, "Grupo", "idGrupo").isNull());
    EXPECT_EQ(nextKey(cn, "Grupo", "idGrupo").toLong(), 1);
    cn.Execute("Insert Into Grupo (idGrupo, Valor) Values (41, 2.5)");
    EXPECT_EQ(highestKey(cn, "Grupo", "idGrupo").toLong(), 41);
    const Variant next = nextKey(cn, "Grupo", "idGrupo");
    // The type matters as much as the number: an integer key must not come back as a decimal or a
    // double after the addition.
    EXPECT_EQ(next.type(), Variant::Type::Integer);
    EXPECT_EQ(next.toLong(), 42);
    // The highest value plus 1 holds for a column with decimals too: 2.5 + 1 = 3.5, with no
    // rounding to a whole number.
    EXPECT_EQ(nextKey(cn, "Grupo", "Valor").toDouble(), 3.5);
}
