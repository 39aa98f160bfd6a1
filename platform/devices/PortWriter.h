#pragma once
// The port writer: where the bytes go that the system sends to a port
// ("LPT1:", "COM2:") or to a printer that takes raw bytes. This computer's
// map names the target of each port or printer in its [devices] section:
//
//   LPT1 = /dev/usb/lp0            a device or a file
//   LPT2 = cups:Recibo             a raw CUPS queue (the map's [programs] "lp"
//                                  entry, else lp, with -d Recibo -o raw)
//   Cozinha = tcp:192.168.0.31     a network printer, port 9100 unless given
//   Balcao = tcp:balcao.local:9101
//   COM1 = serial:/dev/ttyS0,9600,N,8,1   a serial device and its line
//                                  settings (baud, parity, data, stop bits)
//
// An unmapped COM n stands for /dev/ttyS(n-1), LPT n for /dev/lp(n-1). A
// serial device is opened with its settings at each opening of the port. Bytes
// go out whole and in order. A device takes each write at once; a CUPS queue
// or a network printer takes what one opening wrote as one job at its close,
// or, inside a PrintJob, everything the print wrote as one job at its end.
// Under the simulated devices nothing leaves the program: the bytes are kept
// per port name.
#include <QByteArray>
#include <QString>

class QFile;
class QSerialPort;

namespace platform::devices {

struct PortTarget {
    enum class Kind { None, Device, Serial, Cups, Tcp };
    Kind kind = Kind::None;
    QString path; // the device or file; the CUPS queue; the host
    quint16 tcpPort = 9100;
    QString settings; // a serial device's line settings ("9600,N,8,1")
};

// The target of a port or printer name ("COM1:", "lpt2", "Cozinha").
PortTarget portTarget(const QString &name);
// True when the map names a target for this printer or port name.
bool hasMappedTarget(const QString &name);

// A port opened for output as the system opens "COM1:" or "LPT1:". A name
// that is no port is error 52; a device that cannot be opened, error 75
// (serial settings of another form, 380); a job that a CUPS queue or a
// network printer refuses, or a serial write that does not complete, 57.
class PortFile {
public:
    explicit PortFile(const QString &name);
    ~PortFile();
    PortFile(const PortFile &) = delete;
    PortFile &operator=(const PortFile &) = delete;
    void write(const QByteArray &bytes);
    // Releases the port; a CUPS or network target is sent its job here
    // (outside a PrintJob), which may fail.
    void close();
    // The device a port name ("COM1:", "lpt2") stands for; "" for no port.
    static QString devicePath(const QString &name);

private:
    QString m_name;
    PortTarget m_target;
    QFile *m_file = nullptr;
    QSerialPort *m_serial = nullptr;
    QByteArray m_pending;
    bool m_open = false;
};

// One print as one job: while it lives, what the ports write to CUPS queues
// and network printers is kept and sent, one job per target, by finish().
// A PrintJob begun inside another joins the outer one. Ending without
// finish() (a failed print) discards what was kept.
class PrintJob {
public:
    PrintJob();
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;
    // Sends the kept jobs; error 57 when a target refuses one.
    void finish();

private:
    bool m_outer = false;
};

namespace detail {
// Sends one job to a CUPS queue or a network printer; error 57 on failure.
void sendJob(const PortTarget &target, const QByteArray &bytes);
} // namespace detail

} // namespace platform::devices
