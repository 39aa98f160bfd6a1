/*
 * Resolves a port or printer name to a target, then carries bytes to it along one of two paths.
 * Device files and serial ports are opened in the PortFile constructor and take each write at
 * once. CUPS and TCP targets gather bytes in m_pending until close(), which either sends them with
 * detail::sendJob or hands them to the active PrintJob. That job is found through one static
 * pointer, so the outermost PrintJob must live around the closes it collects, and its finish()
 * must come after them.
 */
#include "platform/devices/PortWriter.h"

#include "platform/devices/MSComm.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpSocket>
#include <memory>
#include <utility>
#include <vector>

namespace platform::devices {

namespace {

constexpr int timeoutMs = 15000;

// One trailing colon is dropped, so "COM1:" and "COM1" reach the same map entry and the same
// simulated buffer. Letter case is kept here.
QString portName(const QString &name)
{
    QString port = name.trimmed();
    if (port.endsWith(':'))
        port.chop(1);
    return port;
}

[[noreturn]] void badName()
{
    throw vb::Error(52, QStringLiteral("Nome ou número de arquivo incorreto"));
}
[[noreturn]] void noAccess()
{
    throw vb::Error(75, QStringLiteral("Erro de acesso ao caminho/arquivo"));
}
[[noreturn]] void deviceError(const QString &why)
{
    throw vb::Error(57, QStringLiteral("Erro de E/S do dispositivo: ") + why);
}

// The settings are left out: only CUPS and TCP targets gather bytes for a job, and those are told
// apart by kind, path and TCP port.
bool sameTarget(const PortTarget &a, const PortTarget &b)
{
    return a.kind == b.kind && a.path == b.path && a.tcpPort == b.tcpPort;
}

// The print in progress: its jobs, one per target, in the order first written.
struct ActiveJob {
    std::vector<std::pair<PortTarget, QByteArray>> jobs;
    void add(const PortTarget &target, const QByteArray &bytes)
    {
        for (auto &job : jobs)
            if (sameTarget(job.first, target)) {
                job.second += bytes;
                return;
            }
        jobs.emplace_back(target, bytes);
    }
};

// Returned by reference so that PrintJob can install and clear it; null means that no print is in
// progress and close() sends at once.
ActiveJob *&activeJob()
{
    static ActiveJob *job = nullptr;
    return job;
}

} // namespace

PortTarget portTarget(const QString &name)
{
    PortTarget target;
    const QString port = portName(name);
    const QString mapped = vb::ComputerMap::entry("devices", port).trimmed();
    if (mapped.startsWith("cups:", Qt::CaseInsensitive)) {
        target.kind = PortTarget::Kind::Cups;
        target.path = mapped.mid(5).trimmed();
    } else if (mapped.startsWith("tcp:", Qt::CaseInsensitive)) {
        target.kind = PortTarget::Kind::Tcp;
        QString host = mapped.mid(4).trimmed();
        const int colon = host.lastIndexOf(':');
        // "balcao.local:9101" gives host "balcao.local" and port 9101; a host with no colon keeps
        // the default 9100.
        if (colon > 0) {
            bool ok = false;
            const uint p = host.mid(colon + 1).toUInt(&ok);
            if (ok && p > 0 && p < 65536) {
                target.tcpPort = quint16(p);
                host = host.left(colon);
            }
        }
        target.path = host;
    } else if (mapped.startsWith("serial:", Qt::CaseInsensitive)) {
        target.kind = PortTarget::Kind::Serial;
        const QString rest = mapped.mid(7).trimmed();
        const int comma = rest.indexOf(',');
        target.path = (comma < 0 ? rest : rest.left(comma)).trimmed();
        target.settings = comma < 0 ? QStringLiteral("9600,N,8,1") : rest.mid(comma + 1).trimmed();
    } else if (!mapped.isEmpty()) {
        target.kind = PortTarget::Kind::Device;
        target.path = mapped;
    } else {
        // With no map entry only COM1 to COM99 and LPT1 to LPT99 resolve, numbered one lower:
        // "lpt2" gives "/dev/lp1".
        const QRegularExpressionMatch m =
            QRegularExpression("^(COM|LPT)([1-9][0-9]?)$", QRegularExpression::CaseInsensitiveOption).match(port);
        if (m.hasMatch()) {
            const int n = m.captured(2).toInt();
            target.kind = PortTarget::Kind::Device;
            target.path = (m.captured(1).toUpper() == "COM" ? "/dev/ttyS" : "/dev/lp") + QString::number(n - 1);
        }
    }
    // An entry such as "cups:" with nothing behind it names no target, so opening it ends in error
    // 52.
    if (target.kind != PortTarget::Kind::None && target.path.isEmpty())
        target.kind = PortTarget::Kind::None;
    return target;
}

bool hasMappedTarget(const QString &name)
{
    return !vb::ComputerMap::entry("devices", portName(name)).trimmed().isEmpty();
}

QString PortFile::devicePath(const QString &name)
{
    const PortTarget target = portTarget(name);
    const bool device = target.kind == PortTarget::Kind::Device || target.kind == PortTarget::Kind::Serial;
    return device ? target.path : QString();
}

PortFile::PortFile(const QString &name) : m_name(name), m_target(portTarget(name))
{
    if (SimulatedDevices *s = simulatedDevices()) {
        s->log("Port", "Open", {name});
        if (m_target.kind == PortTarget::Kind::None)
            badName();
        if (s->unavailablePorts.contains(portName(name).toUpper()))
            noAccess();
        m_open = true;
        return;
    }
    if (m_target.kind == PortTarget::Kind::None)
        badName();
    if (m_target.kind == PortTarget::Kind::Serial) {
        m_serial = new QSerialPort(m_target.path);
        if (!m_serial->open(QIODevice::WriteOnly)) {
            // An object whose constructor throws never has its destructor run, so the raw pointer
            // must be freed here and in the failure paths below.
            delete std::exchange(m_serial, nullptr);
            noAccess();
        }
        try {
            MSComm::applySettings(*m_serial, m_target.settings);
        } catch (...) {
            delete std::exchange(m_serial, nullptr);
            throw;
        }
    }
    if (m_target.kind == PortTarget::Kind::Device) {
        m_file = new QFile(m_target.path);
        if (!m_file->open(QIODevice::WriteOnly | QIODevice::Append)) {
            delete m_file;
            m_file = nullptr;
            noAccess();
        }
    }
    m_open = true;
}

// Exceptions must not leave a destructor, so a failed send goes unreported here; a caller that
// needs to know of it calls close() first.
PortFile::~PortFile()
{
    try {
        close();
    } catch (...) {
        // A job refused while the writer unwinds from another failure: that
        // failure is the one reported.
    }
}

void PortFile::write(const QByteArray &bytes)
{
    if (!m_open)
        noAccess();
    if (SimulatedDevices *s = simulatedDevices()) {
        s->log("Port", "Write", {QString::fromLatin1(bytes.toHex(' '))});
        s->portOutput[portName(m_name).toUpper()] += bytes;
        return;
    }
    if (m_file) {
        if (m_file->write(bytes) != bytes.size() || !m_file->flush())
            noAccess();
        return;
    }
    if (m_serial) {
        if (m_serial->write(bytes) != bytes.size())
            deviceError(m_serial->errorString());
        // Waits until the port has taken every byte, so an error surfaces in this write. The time
        // limit applies to each wait, not to the whole text.
        while (m_serial->bytesToWrite() > 0)
            if (!m_serial->waitForBytesWritten(timeoutMs))
                deviceError(m_serial->errorString());
        return;
    }
    // CUPS and TCP targets reach this point. Nothing has been connected yet, so an unreachable
    // printer shows only when the job is sent.
    m_pending += bytes;
}

void PortFile::close()
{
    if (!m_open)
        return;
    // Cleared before anything can throw, so a second close() after a failed send, such as the
    // destructor's, returns at once and does not send the job twice.
    m_open = false;
    if (SimulatedDevices *s = simulatedDevices())
        s->log("Port", "Close", {m_name});
    delete m_file;
    m_file = nullptr;
    if (m_serial) {
        m_serial->close();
        delete std::exchange(m_serial, nullptr);
    }
    const QByteArray bytes = std::exchange(m_pending, QByteArray());
    if (bytes.isEmpty())
        return;
    if (ActiveJob *job = activeJob())
        job->add(m_target, bytes);
    else
        detail::sendJob(m_target, bytes);
}

PrintJob::PrintJob()
{
    // An inner PrintJob leaves m_outer false, which makes its finish() and destructor do nothing;
    // the outer one owns the jobs.
    if (activeJob())
        m_outer = false;
    else {
        activeJob() = new ActiveJob;
        m_outer = true;
    }
}

PrintJob::~PrintJob()
{
    if (m_outer) {
        delete activeJob();
        activeJob() = nullptr;
    }
}

void PrintJob::finish()
{
    if (!m_outer)
        return;
    ActiveJob *job = activeJob();
    // The pointer is cleared and the jobs are owned locally before sending. If a target refuses
    // its job, the exception frees the rest unsent, jobs already sent stay sent, and a new
    // PrintJob can begin.
    activeJob() = nullptr;
    std::unique_ptr<ActiveJob> owned(job);
    m_outer = false;
    for (const auto &[target, bytes] : job->jobs)
        detail::sendJob(target, bytes);
}

namespace detail {

void sendJob(const PortTarget &target, const QByteArray &bytes)
{
    if (target.kind == PortTarget::Kind::Tcp) {
        QTcpSocket socket;
        socket.connectToHost(target.path, target.tcpPort);
        if (!socket.waitForConnected(timeoutMs))
            deviceError(target.path + ":" + QString::number(target.tcpPort) + " " + socket.errorString());
        qint64 sent = 0;
        while (sent < bytes.size()) {
            const qint64 n = socket.write(bytes.constData() + sent, bytes.size() - sent);
            if (n < 0)
                deviceError(socket.errorString());
            sent += n;
        }
        while (socket.bytesToWrite() > 0)
            if (!socket.waitForBytesWritten(timeoutMs))
                deviceError(socket.errorString());
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(timeoutMs);
        return;
    }
    if (target.kind == PortTarget::Kind::Cups) {
        QString program = vb::ComputerMap::entry("programs", "lp").trimmed();
        if (program.isEmpty())
            program = QStringLiteral("lp");
        QProcess lp;
        lp.start(program, {"-d", target.path, "-o", "raw"});
        if (!lp.waitForStarted(timeoutMs))
            deviceError(program + " " + lp.errorString());
        lp.write(bytes);
        // The job goes in through standard input, so closing the channel marks its end; without
        // this the program would wait for more and the wait below would run out.
        lp.closeWriteChannel();
        if (!lp.waitForFinished(timeoutMs) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
            deviceError(program + " -d " + target.path + " " +
                        QString::fromLocal8Bit(lp.readAllStandardError()).trimmed());
        return;
    }
    noAccess();
}

} // namespace detail

} // namespace platform::devices
