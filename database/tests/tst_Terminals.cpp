// Several terminals, each a process of its own, on one database: through the
// private server, and (where nothing is killed) through the embedded engine.
#include "common/Secrets.h"
#include "database/DeliveredDatabase.h"
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"
#include "platform/build/BuildPaths.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/vb/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace database::testing;
using platform::data::Connection;
using platform::data::Recordset;

namespace {

// A terminal process and what it reported.
struct Terminal {
    std::unique_ptr<QProcess> process;
    QStringList lines;

    void start(const QStringList &args)
    {
        process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(orderWorkerPath(), args);
        EXPECT_TRUE(process->waitForStarted(10000));
    }
    // Collects what it has said so far; a killed one's half line is dropped.
    void collect()
    {
        while (process->canReadLine())
            lines << QString::fromUtf8(process->readLine()).trimmed();
    }
    bool finish(int ms)
    {
        const bool done = process->waitForFinished(ms);
        collect();
        return done;
    }
    void kill()
    {
        process->kill();
        process->waitForFinished(10000);
        collect();
    }
};

QStringList linesStarting(const std::vector<Terminal> &terminals, const QString &word)
{
    QStringList out;
    for (const Terminal &t : terminals)
        for (const QString &l : t.lines)
            if (l.startsWith(word + ' '))
                out << l;
    return out;
}

qint64 scalar(Connection &cn, const QString &sql)
{
    return Recordset(cn, sql).value(0).toLong();
}

} // namespace

class Terminals : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = copyTemplate(dir);
        Connection cn;
        cn.Open(database::connectionTextFor(path));
        cn.Execute("Insert Into Vendedor (idVendedor, Vendedor) Values (1, 'BALCAO')");
        cn.Execute("Insert Into Produto (idProduto, Descricao) Values (1, 'CAFE')");
        cn.Execute("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProduto, EstoqueAtual) Values (1, 1, 1000)");
    }

    // The private server of this test's folder, with the database on it.
    QString onServer()
    {
        server = std::make_unique<PrivateServer>(dir.filePath("run"));
        QString output;
        EXPECT_TRUE(server->start(output)) << output.toStdString();
        return server->location(path);
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<PrivateServer> server;
};

TEST_F(Terminals, TwoTakingFromOneStockRowBothCommit)
{
    const auto takeTwice = [](const QString &location) {
        QElapsedTimer clock;
        clock.start();
        std::vector<Terminal> terminals(2);
        for (Terminal &t : terminals)
            t.start({location, "stock", "--item", "1", "--hold", "800"});
        for (Terminal &t : terminals) {
            ASSERT_TRUE(t.finish(30000)) << location.toStdString();
            EXPECT_EQ(t.lines.value(1), "ok") << t.lines.join('\n').toStdString();
        }
        EXPECT_GE(clock.elapsed(), 1500) << "the second waited for the first";
    };
    takeTwice(path);       // the embedded engine, while no process is killed
    takeTwice(onServer()); // the private server
    Connection cn;
    cn.Open(database::connectionTextFor(server->location(path)));
    EXPECT_EQ(Recordset(cn, "Select EstoqueAtual From ProdutoEstoque Where IDITEMPRODUTO = 1").value(0).toString(),
              "996");
}

// A register's write waits for the order row another holds; the other
// commits its close. A payment added to the paid amount is not added again to
// the row as committed: the register is told of the conflict. A write of
// given values, or the row taken by a column set to itself, runs again; so
// does an amount taken from what the row holds (a stock take), which its
// writer declares resting on nothing it read: it is written once, on the
// committed row.
TEST_F(Terminals, AWriteReadingTheRowIsNotRunAgainOnAChangeCommittedMeanwhile)
{
    struct Case {
        const char *write;
        bool accumulating; // run by ExecuteAccumulating
        bool told;
        const char *paid; // TotalPago afterwards
    };
    const Case cases[] = {
        {"Update Comanda Set TotalPago = Coalesce(TotalPago,0) + 10 Where idComanda = 1", false, true, "20"},
        {"Update Comanda Set TotalPago = 10 Where idComanda = 1", false, false, "10"},
        {"Update Comanda Set Status = Status Where idComanda = 1", false, false, "20"},
        {"Update Comanda Set TotalPago = Coalesce(TotalPago,0) + 5 Where idComanda = 1", true, false, "25"},
    };
    Connection holder, waiter, watcher;
    holder.Open(database::connectionTextFor(path));
    waiter.Open(database::connectionTextFor(path));
    watcher.Open(database::connectionTextFor(path));
    holder.Execute("Insert Into Comanda (idComanda, Status, Total, TotalPago) Values (1, 'A', 20, 0)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.write);
        holder.Execute("Update Comanda Set Status = 'A', TotalPago = 0 Where idComanda = 1");
        holder.BeginTrans();
        holder.Execute("Update Comanda Set Status = 'F', TotalPago = Coalesce(TotalPago,0) + 20 Where idComanda = 1");
        auto other = std::async(std::launch::async, [&]() -> std::optional<platform::data::DbError> {
            try {
                waiter.BeginTrans();
                if (c.accumulating)
                    waiter.ExecuteAccumulating(c.write);
                else
                    waiter.Execute(c.write);
                waiter.CommitTrans();
                return std::nullopt;
            } catch (const platform::data::DbError &e) {
                waiter.RollbackTrans();
                return e;
            }
        });
        // The waiter's write waits for the held row; then the holder commits.
        ASSERT_TRUE(waitForRunningStatement(watcher, c.write));
        holder.CommitTrans();
        const std::optional<platform::data::DbError> error = other.get();
        EXPECT_EQ(bool(error), c.told);
        if (error) {
            EXPECT_TRUE(error->hasEngineCode(platform::data::engine::update_conflict))
                << error->Description.toStdString();
        }
        EXPECT_EQ(Recordset(watcher, "Select TotalPago From Comanda Where idComanda = 1").value(0).toString(), c.paid);
        EXPECT_EQ(Recordset(watcher, "Select Status From Comanda Where idComanda = 1").value(0).toString(), "F");
    }
}

TEST_F(Terminals, AKilledTerminalLeavesNoHalfOrderNorHangsTheOthers)
{
    const QString location = onServer();
    constexpr int kTerminals = 4;
    constexpr int kLines = 3;
    // One order is a begin, the lines' inserts and stock takes, the total and
    // the commit: terminal 0 is killed before each of them in turn, twice
    // over (in its first order and in its second, after one committed).
    constexpr int kSteps = 1 + 2 * kLines + 1 + 1;
    constexpr int kMinimum = 10;   // orders each other terminal makes at least
    const QStringList orders = {"orders", "--lines", QString::number(kLines), "--stock", "1"};
    const QString stop = dir.filePath("stop");
    std::vector<Terminal> terminals(kTerminals);
    for (int i = 1; i < kTerminals; ++i)
        terminals[size_t(i)].start(QStringList{location} + orders +
                                   QStringList{"--count", QString::number(kMinimum), "--until", stop, "--caixa",
                                               QString::number(i + 1)});

    // Terminal 0 is killed at every step of an order and started again at once.
    std::vector<Terminal> killed;
    for (int step = 1; step <= 2 * kSteps; ++step) {
        Terminal t;
        t.start(QStringList{location} + orders +
                QStringList{"--count", "3", "--caixa", "1", "--die-at", QString::number(step)});
        ASSERT_TRUE(t.finish(60000)) << "terminal 0 hangs at step " << step;
        EXPECT_EQ(t.process->exitStatus(), QProcess::CrashExit) << "step " << step;
        killed.push_back(std::move(t));
    }
    // A run killed in its second order had committed and reported its first.
    EXPECT_EQ(linesStarting(killed, "order").size(), size_t(kSteps));
    // The last one lives and ends.
    terminals[0].start(QStringList{location} + orders + QStringList{"--count", "3", "--caixa", "1"});
    QFile stopFile(stop);
    EXPECT_TRUE(stopFile.open(QIODevice::WriteOnly));
    stopFile.close();
    for (Terminal &t : terminals)
        ASSERT_TRUE(t.finish(120000)) << "a terminal hangs";
    std::vector<Terminal> all = std::move(killed);
    for (Terminal &t : terminals)
        all.push_back(std::move(t));

    // Every attach was quick, no order failed, the survivors all ended.
    int slowest = 0;
    for (const QString &l : linesStarting(all, "attach"))
        slowest = std::max(slowest, l.section(' ', 1, 1).toInt());
    EXPECT_LT(slowest, 5000) << "an attach waited";
    EXPECT_TRUE(linesStarting(all, "error").isEmpty()) << linesStarting(all, "error").join('\n').toStdString();
    EXPECT_EQ(linesStarting(all, "done").size(), kTerminals);
    const QStringList reported = linesStarting(all, "order");
    EXPECT_GE(reported.size(), (kTerminals - 1) * kMinimum + 3);

    // Every reported order is whole; nothing else is half there; no key or
    // daily number was given twice; the stock lost exactly what was sold.
    Connection cn;
    cn.Open(database::connectionTextFor(location));
    std::set<qint64> reportedKeys;
    for (const QString &l : reported)
        reportedKeys.insert(l.section(' ', 1, 1).toLongLong());
    EXPECT_EQ(reportedKeys.size(), size_t(reported.size()));
    Recordset rs(cn, "Select c.idComanda, c.ComandaDia, c.Total, (Select Count(*) From ComandaMovimentoDia m "
                     "Where m.IDCOMANDA = c.idComanda) As Linhas From Comanda c");
    std::set<qint64> stored, daily;
    for (; !rs.EOF_(); rs.MoveNext()) {
        stored.insert(rs("idComanda").toLong());
        daily.insert(rs("ComandaDia").toLong());
        EXPECT_EQ(rs("Linhas").toLong(), 3) << rs("idComanda").toLong();
        EXPECT_EQ(rs("Total").toString(), "7,5") << rs("idComanda").toLong();
    }
    EXPECT_EQ(daily.size(), stored.size());
    for (qint64 key : reportedKeys)
        EXPECT_TRUE(stored.count(key)) << "order " << key << " reported committed but missing";
    // A terminal dies before a statement or a commit, never between its commit
    // and its report: every order stored was reported.
    EXPECT_EQ(stored.size(), reportedKeys.size());
    EXPECT_EQ(scalar(cn, "Select Count(*) From ComandaMovimentoDia"), qint64(stored.size()) * 3);
    EXPECT_EQ(scalar(cn, "Select Count(Distinct IDITEMCOMANDA) From ComandaMovimentoDia"), qint64(stored.size()) * 3);
    EXPECT_EQ(scalar(cn, "Select EstoqueAtual From ProdutoEstoque Where IDITEMPRODUTO = 1"),
              1000 - qint64(stored.size()) * 3);
    std::cout << "[ info ] " << all.size() - kTerminals << " kills, " << stored.size() << " orders, slowest attach "
              << slowest << " ms\n";
}

namespace {

// The secrets file a new server wrote, by key.
// The two passwords of a qel.secrets, read as the programs read them.
QMap<QString, QString> secretsOf(const QString &file)
{
    QMap<QString, QString> values;
    for (const QString &key : {QStringLiteral("QEL_DB_PASSWORD"), QStringLiteral("QEL_CHECKOUT_DB_PASSWORD")})
        values.insert(key, qel::secretInFile(file, key));
    return values;
}

QString textFor(const QString &location, const QString &user, const QString &password)
{
    return platform::data::firebirdConnectionText(location, user, password);
}

bool opens(const QString &text)
{
    try {
        Connection cn;
        cn.Open(text);
        return Recordset(cn, "Select Count(*) From RDB$DATABASE").value(0).toLong() == 1;
    } catch (const std::exception &) {
        return false;
    }
}

int modeOf(const QString &file)
{
    return int(QFile::permissions(file) & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup |
                                           QFileDevice::WriteGroup | QFileDevice::ReadUser | QFileDevice::WriteUser));
}

} // namespace

TEST_F(FreshDatabase, ANewPrivateServerMakesPasswordsOfItsOwnAndOpensOnlyItsFolders)
{
    // A copy that no attachment of this process holds.
    const QString database = dir.filePath("servidor.fdb");
    ASSERT_TRUE(QFile::copy(path, database));
    QStringList seen;
    for (const QString &name : {QStringLiteral("run1"), QStringLiteral("run2")}) {
        const QString runDir = dir.filePath(name);
        PrivateServer server(runDir, true);
        QString output;
        ASSERT_TRUE(server.start(output)) << output.toStdString();
        const QString file = runDir + "/qel.secrets";
        // Readable and writable by the programs' user only.
        EXPECT_EQ(modeOf(file), int(QFileDevice::ReadUser | QFileDevice::WriteUser));
        const auto secrets = secretsOf(file);
        const QString sysdba = secrets.value("QEL_DB_PASSWORD");
        const QString checkout = secrets.value("QEL_CHECKOUT_DB_PASSWORD");
        for (const QString &p : {sysdba, checkout}) {
            EXPECT_EQ(p.size(), 24);
            // Nothing the sources ever held, nor the tests' setting, nor an earlier server's.
            for (const QString &known : {QStringLiteral("quilbront"), qEnvironmentVariable("QEL_DB_PASSWORD")})
                EXPECT_NE(p, known);
            EXPECT_FALSE(seen.contains(p));
            seen << p;
        }
        const QString location = server.location(database);
        EXPECT_TRUE(opens(textFor(location, "SYSDBA", sysdba)));
        EXPECT_TRUE(opens(textFor(location, qel::checkoutDatabaseUser(), checkout)));
        EXPECT_FALSE(opens(textFor(location, "SYSDBA", "quilbront")));
        EXPECT_FALSE(opens(textFor(location, qel::checkoutDatabaseUser(), "quilbront")));
        EXPECT_FALSE(opens(textFor(location, "SYSDBA", qEnvironmentVariable("QEL_DB_PASSWORD"))));

        // A database outside the program folder and the folders given is refused.
        // (Not in the temporary folder, which the tests' servers open: a build
        // folder below it takes the home folder for the outside.)
        QString fora = platform::build::binaryDir() + "/testdata";
        if (QDir::cleanPath(fora).startsWith(QDir::cleanPath(QDir::tempPath()) + "/"))
            fora = QDir::homePath();
        const QString outside = fora + "/fora-" + name + "-" + QString::number(QCoreApplication::applicationPid()) + ".fdb";
        QFile::remove(outside);
        ASSERT_TRUE(QFile::copy(database, outside));
        EXPECT_FALSE(opens(textFor(server.location(outside), "SYSDBA", sysdba)));
        QFile::remove(outside);
    }
}

namespace {

// The settings of the passwords, as the test found them and back at its end.
struct PasswordSettings {
    PasswordSettings() : sysdba(qgetenv("QEL_DB_PASSWORD")), checkout(qgetenv("QEL_CHECKOUT_DB_PASSWORD")) {}
    ~PasswordSettings()
    {
        set(sysdba, checkout);
        platform::vb::App::setPath(QString());
    }
    static void set(const QByteArray &s, const QByteArray &c)
    {
        s.isEmpty() ? qunsetenv("QEL_DB_PASSWORD") : qputenv("QEL_DB_PASSWORD", s);
        c.isEmpty() ? qunsetenv("QEL_CHECKOUT_DB_PASSWORD") : qputenv("QEL_CHECKOUT_DB_PASSWORD", c);
    }
    QByteArray sysdba, checkout;
};

void writeFile(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// The passwords given to a new private server are kept exactly: the programs
// log in with them as written, read back from qel.secrets however an editor
// saved it, and the backup script reads the same. A password no program could
// send back is refused, saying why, before anything is made.
TEST_F(FreshDatabase, ANewPrivateServerKeepsAPasswordExactlyOrRefusesItFirst)
{
    // U+3000 and U+2003 in UTF-8.
    const QByteArray kIdeographic("\xe3\x80\x80"), kEm("\xe2\x80\x83");
    PasswordSettings settings;
    const QString database = dir.filePath("servidor.fdb");
    ASSERT_TRUE(QFile::copy(path, database));
    const struct {
        QByteArray sysdba, checkout;
    } kept[] = {
        // Accents, a quote first, an apostrophe, a ";" and "=", a blank or tab
        // at the ends; the longest Firebird takes, 127 bytes.
        {"\"s\xc3\xa9nha\" e 'ap\xc3\xb3strofo'; user id=x ",
         "\tdo caixa " + QByteArray(52, 'c') + QByteArray("\xc3\xa7").repeated(32) + "\t"},
        // An ideographic space and an em space at the end: blanks to a UTF-8
        // locale, a password's own characters to Firebird and to the file.
        {"ideogr\xc3\xa1"
         "fico" +
             kIdeographic,
         "eme" + kEm},
        {kEm + "eme no come\xc3\xa7o e no fim" + kEm, kIdeographic + "caixa" + kIdeographic},
    };
    int n = 0;
    for (const auto &k : kept) {
        const QString sysdba = QString::fromUtf8(k.sysdba), checkout = QString::fromUtf8(k.checkout);
        SCOPED_TRACE(sysdba.toStdString());
        const QString runDir = dir.filePath("run" + QString::number(++n));
        PasswordSettings::set(k.sysdba, k.checkout);
        PrivateServer server(runDir);
        QString output;
        ASSERT_TRUE(server.start(output)) << output.toStdString();
        const QString location = server.location(database);
        EXPECT_TRUE(opens(textFor(location, "SYSDBA", sysdba)));
        EXPECT_TRUE(opens(textFor(location, qel::checkoutDatabaseUser(), checkout)));
        EXPECT_FALSE(opens(textFor(location, "SYSDBA", sysdba.trimmed())));
        EXPECT_FALSE(opens(textFor(location, qel::checkoutDatabaseUser(), checkout.trimmed())));

        // The file as written, and as an editor may save it again: a byte-order
        // mark, CR LF or CR alone, a blank or tab left at a line's end.
        const QString file = runDir + "/qel.secrets";
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        f.close();
        QByteArray crlf = written, cr = written, tabs = written, crTabs = written;
        crlf.replace("\n", "\r\n");
        cr.replace("\n", "\r");
        tabs.replace("\n", "\t \n");
        crTabs.replace("\n", "\t\r");
        qunsetenv("QEL_DB_PASSWORD");
        qunsetenv("QEL_CHECKOUT_DB_PASSWORD");
        platform::vb::App::setPath(runDir);
        for (const QByteArray &saved : {written, "\xEF\xBB\xBF" + crlf, cr, tabs, crTabs}) {
            writeFile(file, saved);
            EXPECT_EQ(secretsOf(file).value("QEL_DB_PASSWORD"), sysdba) << saved.toStdString();
            EXPECT_EQ(qel::databasePassword(), sysdba) << saved.toStdString();
            EXPECT_EQ(qel::checkoutDatabasePassword(), checkout) << saved.toStdString();
        }

        // The programs' own connection texts, with the passwords read from the file.
        EXPECT_TRUE(opens(textFor(location, "SYSDBA", qel::databasePassword())));
        EXPECT_TRUE(opens(textFor(location, qel::checkoutDatabaseUser(), qel::checkoutDatabasePassword())));
        EXPECT_TRUE(opens(platform::data::firebirdConnectionText(location, "SYSDBA", qel::databasePassword(),
                                                                 platform::data::FirebirdProvider::Second)));

        // The backup script, with nothing but the file beside it, in a UTF-8
        // locale; the backup restored on the server, with the password the
        // programs read, opens with the same.
        writeFile(file, "\xEF\xBB\xBF" + cr);
        const QString script = runDir + "/QELBackp.sh";
        ASSERT_TRUE(QFile::copy(platform::build::sourceDir() + "/main/admin/QELBackp.sh", script));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"ISC_USER", "ISC_PASSWORD", "QEL_DB_PASSWORD", "QEL_DB_USER", "LANG", "LC_CTYPE"})
            env.remove(name);
        env.insert("LC_ALL", "C.UTF-8");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start("sh", {script, location, runDir + "/copia.fbk"});
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        ASSERT_TRUE(QFile::exists(runDir + "/copia.fbk"));
        // (A folder the server's account may write in, when root runs the server as another.)
        const QString restoreDir = dir.filePath("restaurado" + QString::number(n));
        ASSERT_TRUE(QDir().mkpath(restoreDir));
        QFile::setPermissions(restoreDir, QFileDevice::Permissions(0x7777));
        const QString restored = restoreDir + "/restaurado.fdb";
        QProcess gbak;
        QProcessEnvironment gbakEnv = QProcessEnvironment::systemEnvironment();
        gbakEnv.insert("ISC_USER", "SYSDBA");
        gbakEnv.insert("ISC_PASSWORD", qel::databasePassword());
        gbak.setProcessEnvironment(gbakEnv);
        gbak.setProcessChannelMode(QProcess::MergedChannels);
        gbak.start("gbak", {"-c", runDir + "/copia.fbk", server.location(restoreDir) + "/restaurado.fdb"});
        ASSERT_TRUE(gbak.waitForFinished(120000));
        EXPECT_EQ(gbak.exitCode(), 0) << gbak.readAll().toStdString();
        EXPECT_TRUE(opens(textFor(server.location(restored), "SYSDBA", qel::databasePassword())));
        platform::vb::App::setPath(QString());
    }

    const struct {
        const char *setting;
        QByteArray value;
        const char *why;
    } refused[] = {
        {"QEL_DB_PASSWORD", "duas\nlinhas", "QEL_DB_PASSWORD holds a line break"},
        {"QEL_DB_PASSWORD", "fim de linha\r", "QEL_DB_PASSWORD holds a line break"},
        {"QEL_DB_PASSWORD", "latin1 s\xe9nha", "QEL_DB_PASSWORD is not UTF-8 text"},
        {"QEL_CHECKOUT_DB_PASSWORD", "sino\x07", "QEL_CHECKOUT_DB_PASSWORD holds a control character"},
        {"QEL_DB_PASSWORD", QByteArray(126, 'l') + "\xc3\xa7", "QEL_DB_PASSWORD is 128 bytes long"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.why);
        const QString runDir = dir.filePath("recusado" + QString::number(++n));
        PasswordSettings::set("boa", "boa");
        qputenv(r.setting, r.value);
        PrivateServer server(runDir);
        QString output;
        EXPECT_FALSE(server.start(output));
        EXPECT_TRUE(output.startsWith(QStringLiteral("The Firebird server was not prepared: ") + r.why))
            << output.toStdString();
        EXPECT_FALSE(QFileInfo::exists(runDir + "/server"));
        EXPECT_FALSE(QFileInfo::exists(runDir + "/qel.secrets"));
    }
}

namespace {

// A program run as another account of this computer (nobody), outside the
// tests' engine root, with stdin as its input: the exit code and the output.
struct AsOtherAccount {
    int exitCode = -1;
    QString output;
};

AsOtherAccount runAsNobody(const passwd &nobody, const QStringList &command, const QMap<QString, QString> &settings,
                           const QByteArray &input = QByteArray())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"FIREBIRD", "FIREBIRD_LOCK", "ISC_USER", "ISC_PASSWORD", "QEL_DB_PASSWORD"})
        env.remove(name);
    for (auto it = settings.begin(); it != settings.end(); ++it)
        env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory("/");
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("setpriv", QStringList{"--reuid=" + QString::number(nobody.pw_uid),
                                   "--regid=" + QString::number(nobody.pw_gid), "--clear-groups"} +
                           command);
    AsOtherAccount r;
    if (!p.waitForStarted(10000))
        return r;
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromUtf8(p.readAll());
    return r;
}

} // namespace

TEST_F(FreshDatabase, StartedByRootThePrivateServerIsNoRootAndTheOldPasswordLetsNoOtherAccountIn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: only root starts the server as its own account and runs a client as another one";
    const passwd *found = ::getpwnam("nobody");
    const QString isql = QStandardPaths::findExecutable("isql-fb");
    if (!found || isql.isEmpty() || QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "Needs the account nobody, isql-fb and setpriv to connect as another account";
    const passwd nobody = *found;
    const QString database = dir.filePath("servidor.fdb");
    ASSERT_TRUE(QFile::copy(path, database));
    const QString runDir = dir.filePath("run");
    PrivateServer server(runDir, true);
    QString output;
    ASSERT_TRUE(server.start(output)) << output.toStdString();

    // The server runs as an account of its own, not as root.
    EXPECT_GT(server.serverUid(), 0);
    struct stat home {};
    ASSERT_EQ(::stat(QFile::encodeName(runDir + "/server").constData(), &home), 0);
    EXPECT_EQ(int(home.st_uid), server.serverUid());
    EXPECT_EQ(home.st_mode & 0777, 0700u);

    // The secrets stay the programs' user's: another account cannot read them.
    const QString secretsFile = runDir + "/qel.secrets";
    struct stat secrets {};
    ASSERT_EQ(::stat(QFile::encodeName(secretsFile).constData(), &secrets), 0);
    EXPECT_EQ(secrets.st_uid, ::geteuid());
    EXPECT_EQ(secrets.st_mode & 0777, 0600u);
    EXPECT_NE(runAsNobody(nobody, {"cat", secretsFile}, {}).exitCode, 0);

    // Another account of this computer, with the password the sources once held
    // for SYSDBA and the checkout account, does not get in; with this
    // installation's own password the same client does.
    const QString sysdba = secretsOf(secretsFile).value("QEL_DB_PASSWORD");
    const QString location = server.location(database);
    const QByteArray query = "Select Count(*) From RDB$DATABASE;\n";
    struct Attempt {
        QString user, password;
        bool opens;
    };
    const Attempt attempts[] = {
        {"SYSDBA", "quilbront", false},
        {qel::checkoutDatabaseUser(), "quilbront", false},
        {"SYSDBA", sysdba, true},
    };
    for (const Attempt &a : attempts) {
        const AsOtherAccount r =
            runAsNobody(nobody, {isql, "-q", location}, {{"ISC_USER", a.user}, {"ISC_PASSWORD", a.password}}, query);
        EXPECT_EQ(r.exitCode == 0 && r.output.contains("COUNT"), a.opens)
            << a.user.toStdString() << ": " << r.output.toStdString();
        if (!a.opens) {
            EXPECT_TRUE(r.output.contains("password")) << r.output.toStdString();
        }
    }
}
