// The SQL console: scripts as a table of cases (the grid and Tabela.sql,
// updates, the console's transaction commands, a failing statement stopping
// the script), header sorting, and the program's connection never left in a
// transaction by the console.
#include "AdminTeste.h"

#include "main/admin/FrmSQL.h"
#include "main/admin/frmLimpaTabela.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/App.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QHeaderView>
#include <sys/stat.h>

using namespace platform;
using namespace admin_teste;

namespace {

// The grid's closing message when a script succeeds. The cases below spell it out again because
// their cells are plain char pointers, not QString.
const QString kSucesso = QStringLiteral("The command(s) completed successfully");

// Each test starts with three rows put in as 2, 10, 1. Insertion order, numeric order (1, 2, 10)
// and text order (1, 10, 2) all differ, so a wrong sort shows.
class Console : public database::testing::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Points the program's path at the test's own folder, where tabelaSql looks for the file
        // the console writes.
        vb::App::setPath(dir.path());
        executa("Create Table TesteSql (id Integer, nome Varchar(20))");
        executa("Insert Into TesteSql (id, nome) Values (2, 'dois')");
        executa("Insert Into TesteSql (id, nome) Values (10, 'dez')");
        // The null name is there for the grid: "query and rows" expects it as an empty cell.
        executa("Insert Into TesteSql (id, nome) Values (1, Null)");
    }
    FrmSQL &abre()
    {
        auto &f = forms::Default<FrmSQL>();
        mostra(f);
        return f;
    }
    // Reads a cell by moving the grid's current column and row to it, so the grid's position
    // changes with each call. Row 0 holds the field names and column 1 the first field.
    QString celula(FrmSQL &f, int col, int row)
    {
        f.GridRes->setCol(col);
        f.GridRes->setRow(row);
        return f.GridRes->Text();
    }
    // Replaces the whole script before the click, so nothing of an earlier run is executed again.
    void roda(FrmSQL &f, const QString &script)
    {
        f.txtScript->setText(script);
        forms::click(f.cmdExecutarDML);
    }
    QString tabelaSql()
    {
        QFile arquivo(dir.filePath("Tabela.sql"));
        if (!arquivo.open(QIODevice::ReadOnly))
            return "<none>";
        return vb::fromCp1252(arquivo.readAll());
    }
    // Returns the ids, not the names, in ascending order as "1,2,10". It reads through the
    // program's connection, so work the console has not committed does not appear.
    QString nomes()
    {
        QStringList l;
        data::Recordset rs(gConexao, "Select id From TesteSql Order By id");
        for (; !rs.EOF_(); rs.MoveNext())
            l << rs.value(0).text();
        return l.join(',');
    }
};

// One case: a script typed into the console and what it must leave in the grid, in the table and
// on the screen.
struct Roteiro {
    const char *nome;
    const char *script;
    // Expected cells "col,row=text", the rows of TesteSql afterwards, the box.
    std::vector<std::pair<const char *, const char *>> celulas;
    // Compared with nomes as text, so the ids must be ascending and joined by commas without
    // blanks.
    const char *linhas;
    // Null means that no box may appear. An empty text still means one box, since the test looks
    // at the pointer and not at the length.
    const char *caixa;
};

// A result takes a header row, its data rows and a blank row, and the message comes after the last
// one. In "two queries" that gives ID at row 0, 2 at row 1, blank at 2, NOME at 3, dez at 4 and
// the message at 6. In "nested levels" the inner rollback brings back id 2 while the outer commit
// keeps id 1 deleted, which leaves "2,10".
const Roteiro kRoteiros[] = {
    {"query without semicolon", "Select id From TesteSql", {{"1,1", "The command(s) completed successfully"}},
     "1,2,10", nullptr},
    {"one update", "Update TesteSql Set nome = 'x' Where id = 1;", {{"1,0", "The command(s) completed successfully"}},
     "1,2,10", nullptr},
    {"query and rows", "Select id, nome From TesteSql Order By id;",
     {{"1,0", "ID"}, {"2,0", "NOME"}, {"1,1", "1"}, {"2,1", ""}, {"1,3", "10"}, {"2,3", "dez"}, {"1,4", ""},
      {"1,5", "The command(s) completed successfully"}},
     "1,2,10", nullptr},
    {"query without rows", "Select id From TesteSql Where id = 99;",
     {{"1,0", ""}, {"1,1", "0 Row(s) affrected"}, {"1,2", "The command(s) completed successfully"}}, "1,2,10",
     nullptr},
    {"two queries", "Select id From TesteSql Where id = 2;\r\nSelect nome From TesteSql Where id = 10;",
     {{"1,0", "ID"}, {"1,1", "2"}, {"1,2", ""}, {"1,3", "NOME"}, {"1,4", "dez"},
      {"1,6", "The command(s) completed successfully"}},
     "1,2,10", nullptr},
    {"begin, delete, roll back", "cnn.begin;\r\nDelete From TesteSql Where id > 1;\r\ncnn.rol;", {}, "1,2,10", nullptr},
    {"begin, delete, commit", "CNN.BEGIN; Delete From TesteSql Where id > 1; Cnn.Comm;", {}, "1", nullptr},
    {"nested levels", "cnn.begin; Delete From TesteSql Where id = 1; cnn.begin; Delete From TesteSql Where id = 2; "
                      "cnn.rol; cnn.comm;",
     {}, "2,10", nullptr},
    {"a query inside a level sees its work", "cnn.begin; Delete From TesteSql Where id = 1; "
                                             "Select Count(*) From TesteSql; cnn.rol;",
     {{"1,1", "2"}}, "1,2,10", nullptr},
    {"failing statement stops the script",
     "Delete From TesteSql Where id = 1; Update TesteSql Set nome = 'y' Where id = 2; Insert Into Nada Values (1); "
     "Delete From TesteSql;",
     {{"1,0", ""}, {"1,1", ""}}, "2,10", "NADA"},
    {"failure inside a level undoes only itself", "cnn.begin; Delete From TesteSql Where id = 1; "
                                                  "Insert Into Nada Values (1); cnn.comm;",
     {}, "1,2,10", "NADA"},
    {"two semicolons send an empty statement", "Delete From TesteSql Where id = 10;; Delete From TesteSql;", {},
     "1,2", ""},
    {"commit without a level", "cnn.comm;", {{"1,0", ""}}, "1,2,10", "Nenhuma transação aberta por CNN.BEGIN"},
    {"insert from a select is a query", "Insert Into TesteSql (id, nome) Select 5, 'cinco' From rdb$database;", {},
     "1,2,5,10", nullptr},
};

} // namespace

TEST_F(Console, ScriptsAsATableOfCases)
{
    for (const Roteiro &r : kRoteiros) {
        SCOPED_TRACE(r.nome);
        auto &f = abre();
        // Boxes pile up over the whole loop, so each case counts from where the one before it
        // ended.
        const size_t antes = boxes.boxes().size();
        // The answer has to be waiting before the script runs, because the box opens during the
        // click.
        if (r.caixa)
            boxes.answer(forms::vbOK, r.caixa);
        roda(f, r.script);
        // The key is column first, then row: "2,3" is the second field of the third data row.
        for (const auto &[onde, texto] : r.celulas) {
            const QStringList p = QString(onde).split(',');
            EXPECT_EQ(celula(f, p[0].toInt(), p[1].toInt()), QString::fromUtf8(texto)) << onde;
        }
        EXPECT_FALSE(gConexao.inTransaction());
        // The console's connection is its own: closing the window ends any level.
        f.Unload();
        // Read after the window is unloaded, so a level still open has been rolled back and only
        // committed work counts.
        EXPECT_EQ(nomes(), r.linhas);
        EXPECT_EQ(boxes.boxes().size(), antes + (r.caixa ? 1 : 0));
        // The size is checked again because a missing box fails the count above without stopping
        // the test, and back() would then read an earlier case's box or an empty list.
        if (r.caixa && boxes.boxes().size() > antes) {
            EXPECT_EQ(boxes.boxes().back().buttons, forms::vbOKOnly);
            EXPECT_EQ(boxes.boxes().back().icon, 0);
        }
        // Puts the starting rows back in the same order, since SetUp runs once for the whole table
        // of cases.
        executa("Delete From TesteSql");
        executa("Insert Into TesteSql (id, nome) Values (2, 'dois')");
        executa("Insert Into TesteSql (id, nome) Values (10, 'dez')");
        executa("Insert Into TesteSql (id, nome) Values (1, Null)");
    }
}

TEST_F(Console, WidthsFollowTheTextAndTheSuccessMessage)
{
    auto &f = abre();
    roda(f, "Select id From TesteSql Where id = 99;");
    EXPECT_EQ(f.GridRes->ColWidth(1), 40);
    roda(f, "Select nome, 'um texto bem comprido' longo From TesteSql Where id = 2;");
    // "um texto bem comprido" has 21 characters, and the column is expected to be just as wide.
    EXPECT_EQ(f.GridRes->ColWidth(2), 21);
    // Column 1 now holds the short "dois" and still measures 40, because the success message
    // stands in the same column.
    EXPECT_EQ(f.GridRes->ColWidth(1), 40);
}

TEST_F(Console, ALevelLeftOpenIsTheConsolesOwnAndClosingRollsItBack)
{
    auto &f = abre();
    // There is no cnn.rol or cnn.comm, so the delete stays pending on the console's connection.
    roda(f, "cnn.begin; Delete From TesteSql;");
    EXPECT_EQ(celula(f, 1, 0), kSucesso);
    EXPECT_EQ(f.niveisAbertos(), 1);
    // The program's connection is not inside it: it still sees every row, and its own work commits.
    EXPECT_FALSE(gConexao.inTransaction());
    EXPECT_EQ(nomes(), "1,2,10");
    f.Unload();
    EXPECT_EQ(nomes(), "1,2,10");
    // The counter is read from the same window object after Unload, so unloading must reset it to
    // zero.
    EXPECT_EQ(f.niveisAbertos(), 0);
}

TEST_F(Console, EveryQueryWithRowsRewritesTabelaSql)
{
    auto &f = abre();
    // Columns 3 and 4 give the table and its field, 9 and 10 the table and field referred to, and
    // 15 the delete rule. The other columns only hold their places. The casts to Varchar keep the
    // union from padding ITEM with a blank to the length of CONTA.
    const QString linha = "Select 'a', 'b', Cast('%1' As Varchar(10)), Cast('%2' As Varchar(10)), 5, 6, 7, 8, "
                          "Cast('%3' As Varchar(10)), Cast('%2' As Varchar(10)), 11, 12, 13, 14, "
                          "Cast('%4' As Varchar(10)) From rdb$database";
    roda(f, linha.arg("ITEM", "IDPRODUTO", "PRODUTO", "CASCADE") + " union all " +
                linha.arg("CONTA", "IDCLI", "CLIENTE", "RESTRICT") + ";");
    // CASCADE adds an ON DELETE clause, while RESTRICT adds none.
    EXPECT_EQ(tabelaSql(), " alter table ITEM add constraint FKIDPRODUTO3 foreign key ( IDPRODUTO )  References "
                           "PRODUTO ( IDPRODUTO )  ON DELETE CASCADE  \r\n"
                           " alter table CONTA add constraint FKIDCLI3 foreign key ( IDCLI )  References CLIENTE ( "
                           "IDCLI ) \r\n");
    // Fewer than three columns: an empty line a row; no rows: the file stays.
    roda(f, "Select id, nome From TesteSql;");
    // One line break for each of the three rows.
    EXPECT_EQ(tabelaSql(), "\r\n\r\n\r\n");
    roda(f, "Select id From TesteSql Where id = 99;");
    EXPECT_EQ(tabelaSql(), "\r\n\r\n\r\n");
}

// The rows of any table may reach Tabela.sql (a query of the users leaves
// their password hashes there): it is readable and writable by its user only,
// whatever file stood there before; one another program left is replaced
// after the question, as every file at a typed path.
TEST_F(Console, TabelaSqlIsItsUsersOnly)
{
    auto &f = abre();
    const QString caminho = dir.filePath("Tabela.sql");
    // The mask drops the file type and keeps the permission bits. A file that cannot be read by
    // stat gives -1, which matches no expected mode.
    const auto bits = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    struct Caso {
        const char *nome;
        const char *antes; // what stood there, world-readable; nullptr: nothing
        bool pergunta;
    };
    // The order matters: the second case uses the file that the first one made the console write.
    const Caso casos[] = {
        {"no file before", nullptr, false},
        {"the console's own file, opened to everyone", "", false},
        {"a file another program left", "de outro programa\r\n", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.antes) {
            QFile::remove(caminho);
        } else {
            // An empty text leaves the console's file as it is; any other text overwrites it with
            // foreign content.
            if (*c.antes) {
                QFile outro(caminho);
                ASSERT_TRUE(outro.open(QIODevice::WriteOnly | QIODevice::Truncate));
                outro.write(c.antes);
            }
            // These flags make mode 0644, so the 0600 expected below must come from the console.
            ASSERT_TRUE(QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        if (c.pergunta)
            boxes.answer(forms::vbYes, "Tabela.sql já existe e não foi gerado pelo sistema");
        const qsizetype vistos = boxes.texts().size();
        roda(f, "Select UsuCodigo, UsuNome, UsuSenha From CadUsuarios;");
        EXPECT_EQ(boxes.texts().size() - vistos, c.pergunta ? 1 : 0);
        EXPECT_EQ(bits(), 0600);
        EXPECT_FALSE(tabelaSql().isEmpty());
        EXPECT_NE(tabelaSql(), "<none>");
    }
}

TEST_F(Console, AHeaderClickSortsTheDataRows)
{
    auto &f = abre();
    roda(f, "Select id, nome From TesteSql;");
    auto coluna1 = [&] {
        return QStringList{celula(f, 1, 1), celula(f, 1, 2), celula(f, 1, 3)}.join(',');
    };
    EXPECT_EQ(coluna1(), "2,10,1");
    // A click on a data row does nothing.
    emit f.GridRes->cellClicked(0, 0);
    EXPECT_EQ(coluna1(), "2,10,1");
    // Header sections count from 0, so section 0 is the column that celula reads as 1.
    emit f.GridRes->horizontalHeader()->sectionClicked(0);
    // The order is numeric; as text, 10 would come before 2.
    EXPECT_EQ(coluna1(), "1,2,10");
    // The name has moved together with its id, so whole rows are sorted.
    EXPECT_EQ(celula(f, 2, 3), "dez");
    // A second click on the same header turns the order round.
    emit f.GridRes->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(coluna1(), "10,2,1");
    EXPECT_EQ(celula(f, 2, 1), "dez");
    // The success row below stays where it was.
    EXPECT_EQ(celula(f, 1, 5), kSucesso);
}

// frmManu is a button on the console, despite its prefix.
TEST_F(Console, TheMaintenanceButtonOpensTheClearingTool)
{
    auto &f = abre();
    forms::click(f.frmManu);
    EXPECT_TRUE(forms::Default<frmLimpaTabela>().Visible());
}

TEST_F(Console, TheGridGrowsToTheRowsRead)
{
    for (int i = 100; i < 300; ++i)
        executa(QString("Insert Into TesteSql (id, nome) Values (%1, 'n')").arg(i));
    auto &f = abre();
    roda(f, "Select id From TesteSql Order By id;");
    // The 3 starting rows and the 200 added here fill rows 1 to 203, so the highest id, 299, is in
    // the last. Row 204 is blank and the message follows.
    EXPECT_EQ(celula(f, 1, 203), "299");
    EXPECT_EQ(celula(f, 1, 205), kSucesso);
}
