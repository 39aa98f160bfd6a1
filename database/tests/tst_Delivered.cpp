#include "common/Globals.h"
#include "database/testing/FreshDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QElapsedTimer>

using namespace database::testing;
using platform::data::Recordset;

class Delivered : public FreshDatabase {};

TEST_F(Delivered, EveryStepIsRecordedAndTheCopyIsQuick)
{
    Recordset rs(gConexao, "Select Count(*) N From TREVANDIL");
    EXPECT_GT(rs("N").toLong(), 1000);
    Recordset s52(gConexao, "Select Numero From TREVANDIL Where Numero =  52");
    EXPECT_FALSE(s52.EOF_());

    QElapsedTimer t;
    t.start();
    QTemporaryDir other;
    copyTemplate(other);
    EXPECT_LT(t.elapsed(), 1000);
}
