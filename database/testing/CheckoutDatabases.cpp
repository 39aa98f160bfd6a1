/*
 * Gives a test one back-office database behind a private server and an embedded database file for
 * each terminal it adds. The server lives as long as the suite, while each test works on its own
 * copy of the template, on which gConexao is reopened through the server. Each computer map entry
 * goes both into this process's map and into a list, from which writeMapFile gives a started
 * program the same view. Terminals are added after SetUp, because their CHECKOUT rows are written
 * through gConexao.
 */
#include "database/testing/CheckoutDatabases.h"

#include "common/Globals.h"
#include "common/Secrets.h"
#include "database/DeliveredDatabase.h"
#include "platform/data/Connection.h"
#include "platform/vb/ComputerMap.h"

#include <QDir>
#include <QFile>

namespace database::testing {

std::unique_ptr<QTemporaryDir> CheckoutDatabases::s_runDir;
std::unique_ptr<PrivateServer> CheckoutDatabases::s_server;

namespace {

QString accountText(const QString &location)
{
    return platform::data::firebirdConnectionText(location, qel::checkoutDatabaseUser(),
                                                  qel::checkoutDatabasePassword());
}

} // namespace

void CheckoutDatabases::SetUpTestSuite()
{
    // The folder comes first, since the server keeps its run files below it. A failed start throws
    // with the start script's own output, so the reason shows in the test log.
    s_runDir = std::make_unique<QTemporaryDir>();
    s_server = std::make_unique<PrivateServer>(s_runDir->filePath("run"));
    QString output;
    if (!s_server->start(output))
        throw std::runtime_error("the private server did not start: " + output.toStdString());
}

void CheckoutDatabases::TearDownTestSuite()
{
    // The server goes before its folder: its destructor finds the process through the pid file in
    // there, and without that file the process would be left running.
    s_server.reset();   // stops it by its process id
    s_runDir.reset();
}

PrivateServer *CheckoutDatabases::server() { return s_server.get(); }

void CheckoutDatabases::SetUp()
{
    // The base opens gConexao straight on the file; that connection is closed and replaced by one
    // through the server.
    FormTest::SetUp();
    // The back office reaches the server's database through the server.
    gConexao.Close();
    // Building this text also gives the server's account access to the file when the tests run as
    // root (PrivateServer::location).
    gConexao.Open(serverText());
    m_mapEntries.clear();
    mapEntry("computers", "SERVIDOR", QString("127.0.0.1/%1").arg(s_server->port()));
    mapEntry("roots", "C:\\QEL\\DADOS", dir.path());
    gConexao.Execute("Insert Into CliDono (idCliente, NomeServidor) Values (1, 'SERVIDOR')");
}

void CheckoutDatabases::TearDown()
{
    // Forms and connection are gone before the map is reloaded, as an unloading form may still
    // look up a computer in it.
    FormTest::TearDown();
    platform::vb::ComputerMap::reload();
}

QString CheckoutDatabases::terminalFile(int caixa) const
{
    return dir.filePath(QString("caixa%1/VENDAS.FDB").arg(caixa));
}

QString CheckoutDatabases::addTerminal(int caixa)
{
    const QString folder = dir.filePath(QString("caixa%1").arg(caixa));
    QDir().mkpath(folder);
    const QString file = terminalFile(caixa);
    // For caixa 2 this is caixa2/VENDAS.FDB in the test's folder. QFile::copy does not overwrite,
    // so adding the same terminal twice throws here.
    if (!QFile::copy(qEnvironmentVariable("QEL_TEMPLATE_DB"), file))
        throw std::runtime_error("cannot copy the template database");
    // The copy takes over the template's permissions, which may be read-only.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    const QString name = QString("CAIXA%1").arg(caixa);
    mapEntry("computers", name, "local");
    mapEntry("roots", "C:\\QEL\\" + name, folder);
    gConexao.Execute(QString("Insert Into Checkout (idCaixa, CaminhoBanco, Caminho) Values (%1, '%2', 'C:\\QEL\\%2')")
                         .arg(caixa)
                         .arg(name));
    return file;
}

void CheckoutDatabases::mapEntry(const QString &section, const QString &name, const QString &value)
{
    platform::vb::ComputerMap::set(section, name, value);
    m_mapEntries.append({section, name, value});
}

QString CheckoutDatabases::writeMapFile() const
{
    const QString file = dir.filePath("computer.map");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the computer map");
    // Entries were listed in the order they were set, with both sections mixed, so the list is
    // gone through once for each section. Terminals added after this call are not in the file
    // until it is written again.
    for (const char *section : {"computers", "roots"}) {
        out.write(QString("[%1]\n").arg(section).toUtf8());
        for (const QStringList &e : m_mapEntries)
            if (e.at(0) == section)
                out.write((e.at(1) + " = " + e.at(2) + "\n").toUtf8());
    }
    return file;
}

QString CheckoutDatabases::serverText() const { return accountText(s_server->location(path)); }

QString CheckoutDatabases::terminalText(int caixa) const { return connectionTextFor(terminalFile(caixa)); }

} // namespace database::testing
