// A connection to the private server while the server goes away under an
// open transaction (killed dead, or stopped) and comes back while the
// connection is trying: the cut operation is told once and never sent again,
// what was committed stays, and the same connection goes on.
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <functional>
#include <memory>

using namespace database::testing;
using platform::data::Connection;
using platform::data::ConnectionLost;
using platform::data::Recordset;

namespace {

// The program's notice: what it was asked, in order; the first wait starts
// the server again, as someone at the server would while the register waits.
class ServerNotice : public platform::data::ReconnectNotice {
public:
    ServerNotice() { platform::data::setReconnectNotice(this); }
    ~ServerNotice() override { platform::data::setReconnectNotice(nullptr); }
    void show(const QString &text) override { log << "show " + text; }
    bool wait(int) override
    {
        if (log.filter("wait").isEmpty() && onFirstWait)
            onFirstWait();
        log << "wait";
        return true;
    }
    void close() override { log << "close"; }
    void report(const QString &text) override { log << "report " + text; }
    QStringList log;
    std::function<void()> onFirstWait;
};

qint64 sellers(Connection &cn, const QString &ids)
{
    return Recordset(cn, "Select Count(*) From Vendedor Where idVendedor In (" + ids + ")").value(0).toLong();
}

} // namespace

TEST(Reconnection, TheServerGoneUnderAnOpenTransactionAndBackWhileTrying)
{
    QTemporaryDir dir;
    const QString path = copyTemplate(dir);
    PrivateServer server(dir.filePath("run"));
    QString output;
    ASSERT_TRUE(server.start(output)) << output.toStdString();
    Connection cn;
    cn.Open(database::connectionTextFor(server.location(path)));
    cn.ReconnectTimeout = 300; // the notice brings the server back
    ServerNotice notice;
    notice.onFirstWait = [&] { EXPECT_TRUE(server.start(output)) << output.toStdString(); };

    const QString restored = "A conexão com o banco de dados caiu e foi restabelecida.";
    struct Case {
        const char *name;
        std::function<void()> down;
        bool atCommit;
        QString text;
    };
    const Case cases[] = {
        {"killed, a statement", [&] { server.kill(); }, false, restored + " A última operação não foi gravada."},
        {"stopped, the commit", [&] { server.stop(); }, true,
         restored + " A última operação pode não ter sido gravada: confira antes de fazê-la de novo."},
    };
    int id = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        notice.log.clear();
        const QString committed = QString::number(++id);
        cn.Execute("Insert Into Vendedor (idVendedor, Vendedor) Values (" + committed + ", 'GRAVADO')");
        cn.BeginTrans();
        const QString cut = QString::number(++id);
        cn.Execute("Insert Into Vendedor (idVendedor, Vendedor) Values (" + cut + ", 'CORTADO')");
        c.down();
        const QString last = QString::number(++id);
        try {
            if (!c.atCommit)
                cn.Execute("Insert Into Vendedor (idVendedor, Vendedor) Values (" + last + ", 'CORTADO')");
            cn.CommitTrans();
            FAIL() << "the operation went through a dead server";
        } catch (const ConnectionLost &e) {
            EXPECT_EQ(e.Description, c.text);
            EXPECT_TRUE(e.Reported);
        }
        EXPECT_EQ(notice.log.value(0), "show Reconectando ao banco de dados...");
        EXPECT_EQ(notice.log.filter("report").size(), 1);
        EXPECT_EQ(notice.log.value(notice.log.size() - 1), "report " + c.text);
        EXPECT_TRUE(cn.inTransaction());
        cn.RollbackTrans();
        EXPECT_EQ(sellers(cn, committed), 1);
        EXPECT_EQ(sellers(cn, cut + "," + last), 0);
    }
    // The same connection goes on.
    cn.BeginTrans();
    cn.Execute("Insert Into Vendedor (idVendedor, Vendedor) Values (99, 'DEPOIS')");
    cn.CommitTrans();
    EXPECT_EQ(sellers(cn, "99"), 1);
}
