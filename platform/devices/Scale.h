#pragma once
// The scale library (P05.DLL) and the line ports that a program opens as a
// file ("COM1:", "LPT1:") to send a few bytes. The scale library is not
// available on this computer: its calls fail as a missing library does
// (error 53). Under the simulated devices both log every call and answer
// from the script.
#include <QByteArray>
#include <QString>

namespace platform::devices {

// P05.DLL. Codes: baud 0 2400, 1 4800, 2 9600; data bits 0 seven, 1 eight;
// parity 0 none, 1 odd, 2 even, 3 space.
class ScaleLibrary {
public:
    virtual ~ScaleLibrary() = default;
    // 1 when the scale's port is open.
    virtual int AbrePorta(int porta, int baud, int bits, int paridade) = 0;
    // 1 when the port is closed.
    virtual int FechaPorta() = 0;
    // 1 when a weight was read: the buffer then holds it as the scale sent
    // it, as many characters as the buffer has.
    virtual int PegaPeso(int modo, QByteArray &peso, const QString &pasta) = 0;
    // Fills the buffer with the library's version.
    virtual int VersaoDLL(QByteArray &versao) = 0;
};

ScaleLibrary &p05();

// A port opened for output as the system opens "COM1:" or "LPT1:": the
// device this computer's map names for the port (COM n: /dev/ttyS(n-1) when
// unmapped, LPT n: /dev/lp(n-1)). A name that is no port is error 52; a
// device that cannot be opened, error 75.
class PortFile {
public:
    explicit PortFile(const QString &name);
    ~PortFile();
    PortFile(const PortFile &) = delete;
    PortFile &operator=(const PortFile &) = delete;
    void write(const QByteArray &bytes);
    void close();
    // The device a port name ("COM1:", "lpt2") stands for; "" for no port.
    static QString devicePath(const QString &name);

private:
    QString m_name;
    class QFile *m_file = nullptr;
    bool m_open = false;
};

} // namespace platform::devices
