#pragma once
// The scale library (P05.DLL). It is not available on this computer: its
// calls fail as a missing library does (error 53). Under the simulated
// devices it logs every call and answers from the script. The line ports
// ("COM1:", "LPT1:") are the port writer's.
#include "platform/devices/PortWriter.h"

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

} // namespace platform::devices
