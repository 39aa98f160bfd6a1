// The database fixtures: a test that leaves a transaction open on gConexao
// fails, and the transaction does not reach the next test.
#include "common/Globals.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <gtest/gtest-spi.h>

namespace {

// Runs the fixture's SetUp and TearDown around the test's own steps.
class Probe : public database::testing::FreshDatabase {
public:
    using FreshDatabase::path;
    using FreshDatabase::SetUp;
    using FreshDatabase::TearDown;
    void TestBody() override {}
};

} // namespace

TEST(FreshDatabaseFixture, FailsATestThatLeavesATransactionOpenAndRollsItBack)
{
    Probe probe;
    probe.SetUp();
    gConexao.BeginTrans();
    gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (1, 'Itaú')");
    EXPECT_NONFATAL_FAILURE(probe.TearDown(), "the test left a transaction open on gConexao");
    EXPECT_FALSE(gConexao.isOpen());

    platform::data::Connection cn;
    cn.Open(database::connectionTextFor(probe.path));
    EXPECT_EQ(platform::data::Recordset(cn, "Select Count(*) From Banco").value(0).toLong(), 0);
}

TEST(FreshDatabaseFixture, ATestThatEndsItsTransactionsPasses)
{
    Probe probe;
    probe.SetUp();
    gConexao.BeginTrans();
    gConexao.Execute("Insert Into Banco (idBanco, Nome) Values (1, 'Itaú')");
    gConexao.CommitTrans();
    probe.TearDown();   // a failure here fails this test
}
