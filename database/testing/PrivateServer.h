#pragma once
// The project's private Firebird server for tests and benchmarks that run
// several processes on one database: scripts/server.sh on a folder of its
// own and a free loopback port, killed when the object goes. A server that
// makes its security database with the same passwords as an earlier one of
// the process takes a copy of that one's instead of making it again.
#include <QString>

namespace database::testing {

class PrivateServer {
public:
    // ownSecrets: the server makes its own passwords, as a new installation's
    // does, instead of taking the tests' setting.
    explicit PrivateServer(const QString &runDir, bool ownSecrets = false);
    ~PrivateServer();
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;

    // Starts the server; false with the script's output when it cannot.
    bool start(QString &output);
    void stop();
    // Kills the server dead (SIGKILL), as a crash or a power cut of its
    // process would, and returns once it is gone; start brings it back.
    void kill();
    int port() const { return m_port; }
    // The location of a database file on this server: 127.0.0.1/<port>:<file>.
    // Tests run by root start a server that runs as another account: the file
    // (or the databases of the folder named) is given to that account's group,
    // and the tests' temporary folders above it are opened for passing through.
    QString location(const QString &file) const;
    // The folder of the server's lock files.
    QString lockFolder() const { return m_runDir + QStringLiteral("/server/lock"); }
    // The account the server process runs as; -1 when it is not running.
    int serverUid() const;

private:
    QString run(const QString &command, int &exitCode) const;
    void share(const QString &path) const;
    QString m_runDir;
    int m_port = 0;
    bool m_started = false;
    bool m_ownSecrets = false;
};

// A loopback port that nothing listens on now.
int freePort();

// The worker program that plays a terminal (qel_orderworker).
QString orderWorkerPath();

} // namespace database::testing
