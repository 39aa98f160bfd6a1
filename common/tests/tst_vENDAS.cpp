/*
 * Checks against a fresh database that the next key is the highest stored value plus 1, and 1
 * while the table is empty.
 */
#include "common/Globals.h"
#include "common/vENDAS.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"

class ProximoCodigo : public database::testing::FreshDatabase {};

TEST_F(ProximoCodigo, TheMaximumPlusOneOrOneForAnEmptyTable)
{
    EXPECT_EQ(vENDAS::BuscaProximoCodigo("CodRela", "CodRelaciona"), 1);
    gConexao.Execute("Insert Into CodRelaciona (CodRela, Usuario) Values (41, '1')");
    // The lower key goes in last, so 42 proves that the maximum counts and not the latest row.
    gConexao.Execute("Insert Into CodRelaciona (CodRela, Usuario) Values (7, '1')");
    EXPECT_EQ(vENDAS::BuscaProximoCodigo("CodRela", "CodRelaciona"), 42);
    // Nothing is reserved: asked again, the same number.
    EXPECT_EQ(vENDAS::BuscaProximoCodigo("CodRela", "CodRelaciona"), 42);
}
