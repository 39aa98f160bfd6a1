#pragma once
// The simulated devices of tests: every call is logged as passed (serial
// ports included) and answered from the script, else with the success code.
#include "platform/devices/Devices.h"

#include <QSet>
#include <QStringList>
#include <vector>

namespace platform::devices {

// One call of a simulated device.
struct DeviceCall {
    QString library;    // "MP2032", "ScSweda", "MSComm"
    QString function;   // "IniciaPorta", "SW_HabilitaScanner", "PortOpen" ...
    QStringList arguments;
    bool operator==(const DeviceCall &) const = default;
};

class SimulatedDevices : public NonFiscalPrinter, public ScannerLibrary {
public:
    // ---- script ----
    int iniciaPortaResult = 1;
    // Serial ports (by number) that refuse to open.
    QSet<int> busySerialPorts;

    // ---- what happened ----
    std::vector<DeviceCall> calls;
    // The calls of one library, in order.
    std::vector<DeviceCall> callsOf(const QString &library) const;

    int ConfiguraModeloImpressora(int modelo) override;
    int IniciaPorta(const QString &porta) override;
    int FechaPorta() override;
    int SW_AbrePortaScanner(qint16 &porta) override;
    int SW_HabilitaScanner(qint32 &habilita) override;
    int SW_FechaPortaScanner() override;

    void log(const QString &library, const QString &function, const QStringList &arguments = {});
};

} // namespace platform::devices
