/*
 * Drives a serial port through properties and errors in the Visual Basic style, over QSerialPort
 * or the simulated devices. A caller chooses port and settings, opens the port, writes with
 * setOutput() and collects the answer with InBufferCount() and Input(). Most steps ask
 * simulatedDevices() first; when a set is in use they log the call and work on m_received, without
 * touching hardware. m_open guards reading and writing in both modes, and settings changed while
 * open take effect at once.
 */
#include "platform/devices/MSComm.h"

#include "platform/devices/PortWriter.h"

#include "platform/devices/SimulatedDevices.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QElapsedTimer>
#include <QThread>
#include <utility>

#include <QSerialPort>
#include <QStringList>

namespace platform::devices {

namespace {

[[noreturn]] void invalidValue() { throw vb::Error(380, QStringLiteral("Valor de propriedade inválido")); }

struct Line {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Splits a text such as "9600,N,8,1" into 9600 baud, no parity, 8 data bits and one stop bit.
// There must be exactly four parts; blanks around them and a small parity letter are accepted, and
// anything else raises error 380.
Line parse(const QString &settings)
{
    const QStringList parts = settings.split(',');
    if (parts.size() != 4)
        invalidValue();
    Line line;
    bool ok = false;
    line.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || line.baud <= 0)
        invalidValue();
    const QString parity = parts[1].trimmed().toUpper();
    if (parity == "N")
        line.parity = QSerialPort::NoParity;
    else if (parity == "E")
        line.parity = QSerialPort::EvenParity;
    else if (parity == "O")
        line.parity = QSerialPort::OddParity;
    else if (parity == "M")
        line.parity = QSerialPort::MarkParity;
    else if (parity == "S")
        line.parity = QSerialPort::SpaceParity;
    else
        invalidValue();
    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 4 || bits > 8)
        invalidValue();
    // Qt knows 5 to 8 data bits; 4 travels as 5.
    line.dataBits = QSerialPort::DataBits(qMax(bits, 5));
    const QString stop = parts[3].trimmed();
    if (stop == "1")
        line.stopBits = QSerialPort::OneStop;
    else if (stop == "1.5")
        line.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == "2")
        line.stopBits = QSerialPort::TwoStop;
    else
        invalidValue();
    return line;
}

} // namespace

MSComm::MSComm() = default;
MSComm::~MSComm() = default;

// Uses the path configured for the port when its target is a device or serial line. Otherwise it
// falls back to the system's numbering, which starts at 0: COM1 becomes /dev/ttyS0.
QString MSComm::devicePath(qint16 port)
{
    const PortTarget target = portTarget("COM" + QString::number(port));
    const bool device = target.kind == PortTarget::Kind::Device || target.kind == PortTarget::Kind::Serial;
    return device ? target.path : "/dev/ttyS" + QString::number(port - 1);
}

// Both checks come before the log and the assignment, so a refused port leaves no trace and the
// old number stays.
void MSComm::setCommPort(qint16 port)
{
    if (port < 1)
        invalidValue();
    if (m_open)
        throw vb::Error(8005, QStringLiteral("A porta já está aberta"));
    if (SimulatedDevices *s = simulatedDevices())
        s->log("MSComm", "CommPort", {QString::number(port)});
    m_port = port;
}

void MSComm::setSettings(const QString &settings)
{
    // Parsed only to validate: a bad text throws here, before it is logged or stored, so
    // m_settings keeps its last good value.
    parse(settings);
    if (SimulatedDevices *s = simulatedDevices())
        s->log("MSComm", "Settings", {settings});
    m_settings = settings;
    if (m_open)
        apply();
}

void MSComm::setPortOpen(bool open)
{
    if (open == m_open)
        return;
    if (SimulatedDevices *s = simulatedDevices()) {
        // Logged before the busy check, so a script also sees the attempts that fail.
        s->log("MSComm", "PortOpen", {open ? "True" : "False"});
        if (open && s->busySerialPorts.contains(m_port))
            throw vb::Error(8002, QStringLiteral("Número de porta inválido"));
        m_open = open;
        return;
    }
    if (!open) {
        if (m_serial)
            m_serial->close();
        m_open = false;
        return;
    }
    m_serial = std::make_unique<QSerialPort>(devicePath(m_port));
    if (!m_serial->open(QIODevice::ReadWrite))
        throw vb::Error(8002, QStringLiteral("Número de porta inválido"));
    // Set only after the device has opened; a failure above leaves the port closed and a later
    // attempt possible.
    m_open = true;
    apply();
}

void MSComm::setOutput(const QString &text)
{
    if (!m_open)
        throw vb::Error(8012, QStringLiteral("O dispositivo não está aberto"));
    const QByteArray bytes = vb::toCp1252(text);
    if (SimulatedDevices *s = simulatedDevices()) {
        s->log("MSComm", "Output", {QString::fromLatin1(bytes.toHex(' '))});
        // Each write queues the scripted answer for this port again, so two writes without a read
        // leave it twice in the buffer.
        m_received += s->serialAnswers.value(m_port);
        return;
    }
    m_serial->write(bytes);
    // write() only queues the bytes; this gives them up to a second to leave without an event
    // loop.
    m_serial->waitForBytesWritten(1000);
}

int MSComm::InBufferCount()
{
    if (!m_open)
        throw vb::Error(8012, QStringLiteral("O dispositivo não está aberto"));
    if (simulatedDevices())
        return int(m_received.size());
    // A zero wait lets Qt take in bytes that have already arrived, which bytesAvailable() would
    // otherwise miss.
    m_serial->waitForReadyRead(0);
    return int(m_serial->bytesAvailable());
}

QString MSComm::Input()
{
    if (!m_open)
        throw vb::Error(8012, QStringLiteral("O dispositivo não está aberto"));
    if (SimulatedDevices *s = simulatedDevices()) {
        s->log("MSComm", "Input");
        // Hands over the buffer and empties it in one step, so a second read returns nothing until
        // the next write.
        return vb::fromCp1252(std::exchange(m_received, QByteArray()));
    }
    m_serial->waitForReadyRead(0);
    return vb::fromCp1252(m_serial->readAll());
}

void MSComm::waitForInput(int milliseconds)
{
    if (SimulatedDevices *s = simulatedDevices()) {
        s->log("MSComm", "Wait", {QString::number(milliseconds)});
        return;
    }
    QElapsedTimer timer;
    timer.start();
    // Lasts the whole period even when data arrives early, because waitForReadyRead() returns at
    // the first bytes and the loop waits out the rest. With 500 ms asked and 120 gone, 380 are
    // left.
    for (qint64 left = milliseconds; left > 0; left = milliseconds - timer.elapsed()) {
        if (!m_serial || !m_open)
            QThread::msleep(quint64(left));
        else
            m_serial->waitForReadyRead(int(left));
    }
}

void MSComm::apply()
{
    // Does nothing without a real port, as in simulated mode.
    if (m_serial)
        applySettings(*m_serial, m_settings);
}

void MSComm::applySettings(QSerialPort &serial, const QString &settings)
{
    const Line line = parse(settings);
    serial.setBaudRate(line.baud);
    serial.setParity(line.parity);
    serial.setDataBits(line.dataBits);
    serial.setStopBits(line.stopBits);
}

} // namespace platform::devices
