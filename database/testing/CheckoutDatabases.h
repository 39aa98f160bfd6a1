#pragma once
// A back office with its checkout terminals, as a shop has them: the server's
// database on the project's private server (gConexao reaches it there) and
// each terminal's database an embedded file of its own, both reached through
// the computer map as the checkout connections reach them:
//
//   [computers] SERVIDOR = 127.0.0.1/<port>     CAIXA<n> = local
//   [roots]     C:\QEL\DADOS = <server folder>  C:\QEL\CAIXA<n> = <terminal folder>
//
// CliDono names the server "SERVIDOR"; addTerminal(n) makes terminal n's
// database and its CHECKOUT row (CAMINHOBANCO "CAIXA<n>", Caminho
// "C:\QEL\CAIXA<n>"). The server starts once per test suite.
#include "database/testing/FreshDatabase.h"
#include "database/testing/PrivateServer.h"

#include <memory>

namespace database::testing {

class CheckoutDatabases : public FormTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Makes terminal n (a fresh database file, its CHECKOUT row and its map
    // entries) and returns its database file.
    QString addTerminal(int caixa);
    // Connection texts of the server's database (through the server, with
    // the checkout account) and of terminal n's (embedded).
    QString serverText() const;
    QString terminalText(int caixa) const;
    QString terminalFile(int caixa) const;

    static PrivateServer *server();

    // The map entries set so far, written as a computer map file for the
    // programs a test starts.
    QString writeMapFile() const;

private:
    void mapEntry(const QString &section, const QString &name, const QString &value);

    QList<QStringList> m_mapEntries;
    static std::unique_ptr<QTemporaryDir> s_runDir;
    static std::unique_ptr<PrivateServer> s_server;
};

} // namespace database::testing
