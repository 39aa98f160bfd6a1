/*
 * Checks how script text is cut into statements and named blocks, and that the shared step
 * catalogue returns its ranges and single steps as expected, without opening a database.
 */
#include "database/SqlScript.h"
#include "database/StepCatalogue.h"

#include <gtest/gtest.h>

using namespace database;

TEST(SqlScript, SplitsStatementsAndProcedureBodies)
{
    // The quoted semicolon ends its line, so a split at line ends alone would cut the literal; SET
    // TERM makes ^ the terminator so the procedure body keeps its own semicolons.
    const QString script = "-- a comment\n"
                           "CREATE TABLE A (X INTEGER);\n"
                           "INSERT INTO A VALUES (1); \n"
                           "INSERT INTO B VALUES ('a;\nb');\n"
                           "SET TERM ^ ;\n"
                           "CREATE PROCEDURE P AS\nBEGIN\n  DELETE FROM A;\nEND^\n"
                           "SET TERM ; ^\n"
                           "DROP TABLE A;\n";
    const QStringList s = splitStatements(script);
    // Two creates, two inserts and one drop: the comment and both SET TERM lines yield no
    // statement.
    ASSERT_EQ(s.size(), 5);
    EXPECT_EQ(s[0], "CREATE TABLE A (X INTEGER)");
    EXPECT_EQ(s[2], "INSERT INTO B VALUES ('a;\nb')");
    EXPECT_EQ(s[3], "CREATE PROCEDURE P AS\nBEGIN\n  DELETE FROM A;\nEND");
    EXPECT_EQ(s[4], "DROP TABLE A");

    const auto blocks = splitByName("--@ CliDono2\nALTER TABLE X ADD Y INTEGER;\n--@ PRCRIAPEDIDO\nA;\nB;\n");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks.at("PRCRIAPEDIDO"), QStringList({"A", "B"}));
}

TEST(StepCatalogue, ReadsEveryRangeInRunOrder)
{
    const StepCatalogue &c = StepCatalogue::instance();
    const auto first = c.range(1);
    ASSERT_FALSE(first.empty());
    // The numbers pin the range's ends: 99 runs first and 387 last, just before range 2 opens at
    // 388.
    EXPECT_EQ(first.front()->number, 99);
    EXPECT_EQ(first.back()->number, 387);
    EXPECT_EQ(c.range(2).front()->number, 388);
    EXPECT_EQ(c.range(3).front()->number, 665);
    // The lookups' indexes and the password step come after the delivered steps.
    EXPECT_NE(c.find(1168), nullptr);
    EXPECT_NE(c.find(1167), nullptr);
    EXPECT_EQ(c.range(4).back()->number, 1224);
    const Step *s52 = c.find(52);
    ASSERT_NE(s52, nullptr);
    EXPECT_TRUE(s52->special);
    const Step *s99 = c.find(99);
    ASSERT_EQ(s99->actions.size(), 2u);
    // Unlike splitStatements' results, an action's text keeps its closing semicolon.
    EXPECT_EQ(s99->actions[1].text, "CREATE INDEX idxTranspNOMERAZAO ON Transportadora(NOMERAZAO);");
}
