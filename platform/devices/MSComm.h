#pragma once
// The serial-port control (MSComm): a port number, the line settings
// ("9600,N,8,1") and the open state. COM n is the device that this
// computer's map names for "COMn", else /dev/ttyS(n-1). Under the simulated
// devices every change is logged instead ("MSComm").
#include <QString>
#include <memory>

class QSerialPort;

namespace platform::devices {

class MSComm {
public:
    MSComm();
    ~MSComm();
    MSComm(const MSComm &) = delete;
    MSComm &operator=(const MSComm &) = delete;

    qint16 CommPort() const { return m_port; }
    // Error 380 for a number below 1; error 8005 while the port is open.
    void setCommPort(qint16 port);
    QString Settings() const { return m_settings; }
    // Baud rate, parity letter (N, E, O, M, S in either case), data bits (4
    // to 8) and stop bits (1, 1.5, 2), separated by commas; anything else is
    // error 380. Applied at once to an open port.
    void setSettings(const QString &settings);
    bool PortOpen() const { return m_open; }
    // Opening a port that this computer lacks or that is busy is error 8002.
    void setPortOpen(bool open);

    // Sends the text (Windows-1252 bytes); error 8012 while the port is closed.
    void setOutput(const QString &text);
    // The characters received and not yet read (nothing else runs meanwhile).
    int InBufferCount();
    // Every character received so far, taken out of the buffer.
    QString Input();
    // Blocks for the given time while the port keeps receiving; no event of
    // the program runs meanwhile.
    void waitForInput(int milliseconds);

    // The device COM n stands for.
    static QString devicePath(qint16 port);
    // Sets an opened serial port to line settings ("9600,N,8,1"); error 380
    // for settings of another form.
    static void applySettings(QSerialPort &serial, const QString &settings);

private:
    void apply();
    qint16 m_port = 1;
    QString m_settings = QStringLiteral("9600,N,8,1");
    bool m_open = false;
    std::unique_ptr<QSerialPort> m_serial;
    QByteArray m_received; // simulated ports: what the device answered
};

} // namespace platform::devices
