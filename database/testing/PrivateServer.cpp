#include "database/testing/PrivateServer.h"
#include "platform/build/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace database::testing {

namespace {

// Lets every account pass through the folders from path up to the temporary
// folder (a temporary folder is made for its owner only); nothing above it changes.
void openTestFolders(const QString &path)
{
    const QString top = QDir::cleanPath(QDir::tempPath());
    for (QString folder = QDir::cleanPath(path); folder.startsWith(top + "/");
         folder = QFileInfo(folder).absolutePath()) {
        struct stat st {};
        const QByteArray name = QFile::encodeName(folder);
        if (::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) && !(st.st_mode & S_IXOTH))
            ::chmod(name.constData(), (st.st_mode & 07777) | S_IXOTH);
    }
}

} // namespace

namespace {

// Whether a loopback port can be bound now (0: any), and which one was.
int bindsTo(int wanted)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(quint16(wanted));
    socklen_t len = sizeof addr;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

// The lowest port the system hands to outgoing connections.
int firstEphemeralPort()
{
    QFile f(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (f.open(QIODevice::ReadOnly)) {
        const int first = QString::fromLatin1(f.readAll()).simplified().section(' ', 0, 0).toInt();
        if (first > 11000)
            return first;
    }
    return 32768;
}

} // namespace

// Taken below the range the system gives outgoing connections: a server
// killed and started again on its port must find it free, and on a busy
// machine any client socket may take a port of that range meanwhile.
int freePort()
{
    const int below = firstEphemeralPort();
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int wanted = 10000 + int(QRandomGenerator::global()->bounded(below - 10000));
        if (bindsTo(wanted) == wanted)
            return wanted;
    }
    return bindsTo(0);
}

QString orderWorkerPath()
{
    return platform::build::binDir() + QStringLiteral("/qel_orderworker");
}

PrivateServer::PrivateServer(const QString &runDir, bool ownSecrets)
    : m_runDir(runDir), m_port(freePort()), m_ownSecrets(ownSecrets)
{
}

PrivateServer::~PrivateServer()
{
    // Nothing reads the server's files once the test lets it go: it is
    // killed, not shut down (a shutdown takes the server seconds).
    if (m_started)
        kill();
    m_started = false;
}

QString PrivateServer::run(const QString &command, int &exitCode) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QEL_RUN_DIR", m_runDir);
    env.insert("QEL_DB_PORT", QString::number(m_port));
    // The tests' databases lie in temporary folders.
    env.insert("QEL_DB_DIRS", QDir::tempPath());
    if (m_ownSecrets) {
        env.remove("QEL_DB_PASSWORD");
        env.remove("QEL_CHECKOUT_DB_PASSWORD");
    }
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("bash", {platform::build::sourceDir() + QStringLiteral("/scripts/server.sh"), command});
    // The script's own waits end it (a server that starts, stops or dies).
    p.waitForFinished(-1);
    exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

namespace {

// The security database a first start makes (with isql, for seconds) and the
// qel.secrets it writes depend only on the passwords and the account the
// settings give: a server of this process that starts with the same ones
// takes a copy of the first one's, made before that server let anyone in.
struct SecurityCopy {
    QString key;
    std::unique_ptr<QTemporaryDir> dir;
};

SecurityCopy &securityCopy()
{
    static SecurityCopy copy;
    return copy;
}

// The settings a security database is made from; empty when the start makes
// passwords of its own (each server's then differ).
QString securityKey(bool ownSecrets)
{
    if (ownSecrets || qEnvironmentVariableIsEmpty("QEL_DB_PASSWORD"))
        return QString();
    QString key;
    for (const char *name : {"QEL_DB_PASSWORD", "QEL_CHECKOUT_DB_PASSWORD", "QEL_CHECKOUT_DB_USER"})
        key += QString::fromUtf8(qgetenv(name)) + QChar(0) + (qEnvironmentVariableIsSet(name) ? "1" : "0") + QChar(0);
    return key;
}

bool copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

bool PrivateServer::start(QString &output)
{
    int rc = 0;
    // Root's server runs as another account, which must reach its folder.
    if (::geteuid() == 0) {
        QDir().mkpath(m_runDir);
        openTestFolders(m_runDir);
    }
    const QString security = m_runDir + QStringLiteral("/server/security3.fdb");
    const QString secrets = m_runDir + QStringLiteral("/qel.secrets");
    const QString key = securityKey(m_ownSecrets);
    SecurityCopy &copy = securityCopy();
    const bool fresh = !QFileInfo::exists(security);
    if (fresh && !key.isEmpty() && copy.key == key && copy.dir) {
        QDir().mkpath(m_runDir + QStringLiteral("/server"));
        if (!copyFile(copy.dir->filePath("security3.fdb"), security) ||
            !copyFile(copy.dir->filePath("qel.secrets"), secrets)) {
            QFile::remove(security);
            QFile::remove(secrets);
        }
    }
    output = run("start", rc);
    m_started = rc == 0;
    // Taken before any connection: the server opens its security database
    // at the first login.
    if (m_started && fresh && !key.isEmpty() && copy.key != key) {
        auto dir = std::make_unique<QTemporaryDir>();
        if (dir->isValid() && copyFile(security, dir->filePath("security3.fdb")) &&
            copyFile(secrets, dir->filePath("qel.secrets"))) {
            copy.key = key;
            copy.dir = std::move(dir);
        }
    }
    return m_started;
}

void PrivateServer::stop()
{
    if (!m_started)
        return;
    int rc = 0;
    run("stop", rc);
    m_started = false;
}

void PrivateServer::kill()
{
    QFile pidFile(m_runDir + QStringLiteral("/server/firebird.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return;
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
    if (pid <= 0)
        return;
    const QString exe = QStringLiteral("/proc/%1/exe").arg(pid);
    ::kill(pid, SIGKILL);
    // Gone once its program can no longer be read (a zombie's cannot); a
    // busy machine may take its time to reap it.
    for (int i = 0; i < 12000 && !QFile::symLinkTarget(exe).isEmpty(); ++i)
        QThread::msleep(10);
}

QString PrivateServer::location(const QString &file) const
{
    share(file);
    return QString("127.0.0.1/%1:%2").arg(m_port).arg(file);
}

int PrivateServer::serverUid() const
{
    QFile pidFile(m_runDir + QStringLiteral("/server/firebird.pid"));
    if (!m_started || !pidFile.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray proc = "/proc/" + pidFile.readAll().trimmed();
    struct stat st {};
    return ::stat(proc.constData(), &st) == 0 ? int(st.st_uid) : -1;
}

void PrivateServer::share(const QString &path) const
{
    const int uid = serverUid();
    if (::geteuid() != 0 || uid <= 0)
        return;
    struct stat home {};
    if (::stat(QFile::encodeName(m_runDir + QStringLiteral("/server")).constData(), &home) != 0)
        return;
    const QFileInfo info(path);
    QStringList files;
    if (info.isDir())
        for (const QFileInfo &f : QDir(path).entryInfoList({QStringLiteral("*.fdb")}, QDir::Files))
            files << f.absoluteFilePath();
    else if (info.isFile())
        files << info.absoluteFilePath();
    for (const QString &file : files) {
        const QByteArray name = QFile::encodeName(file);
        struct stat st {};
        if (::stat(name.constData(), &st) != 0)
            continue;
        if (::chown(name.constData(), uid_t(-1), home.st_gid) == 0)
            ::chmod(name.constData(), (st.st_mode & 07777) | S_IRGRP | S_IWGRP);
    }
    openTestFolders(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

} // namespace database::testing
