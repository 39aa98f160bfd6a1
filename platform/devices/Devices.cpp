#include "platform/devices/Devices.h"

#include "platform/devices/SimulatedDevices.h"
#include "platform/vb/ComputerMap.h"

#include <QFile>
#include <memory>

namespace platform::devices {

namespace {

// The receipt printer on this computer: the port's device from the map.
class RealNonFiscalPrinter : public NonFiscalPrinter {
public:
    int ConfiguraModeloImpressora(int) override { return 1; }
    int IniciaPorta(const QString &porta) override
    {
        m_device.close();
        QString path = vb::ComputerMap::entry("devices", porta);
        if (path.isEmpty())
            path = porta;
        m_device.setFileName(path);
        return m_device.open(QIODevice::WriteOnly | QIODevice::Append) ? 1 : 0;
    }
    int FechaPorta() override
    {
        m_device.close();
        return 1;
    }

private:
    QFile m_device;
};

// Scans arrive as keys; the library's port needs nothing here.
class RealScannerLibrary : public ScannerLibrary {
public:
    int SW_AbrePortaScanner(qint16 &) override { return 1; }
    int SW_HabilitaScanner(qint32 &) override { return 1; }
    int SW_FechaPortaScanner() override { return 1; }
};

struct Registry {
    RealNonFiscalPrinter realPrinter;
    RealScannerLibrary realScanner;
    std::unique_ptr<SimulatedDevices> simulated;
    NonFiscalPrinter *printer = &realPrinter;
    ScannerLibrary *scanner = &realScanner;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

NonFiscalPrinter &mp2032() { return *registry().printer; }
ScannerLibrary &scSweda() { return *registry().scanner; }

void useRealDevices()
{
    Registry &r = registry();
    r.printer = &r.realPrinter;
    r.scanner = &r.realScanner;
    r.simulated.reset();
}

SimulatedDevices &useSimulatedDevices()
{
    Registry &r = registry();
    r.simulated = std::make_unique<SimulatedDevices>();
    r.printer = r.simulated.get();
    r.scanner = r.simulated.get();
    return *r.simulated;
}

SimulatedDevices *simulatedDevices() { return registry().simulated.get(); }

// ---- simulated ----------------------------------------------------------------------

void SimulatedDevices::log(const QString &library, const QString &function, const QStringList &arguments)
{
    calls.push_back({library, function, arguments});
}

std::vector<DeviceCall> SimulatedDevices::callsOf(const QString &library) const
{
    std::vector<DeviceCall> out;
    for (const DeviceCall &c : calls)
        if (c.library == library)
            out.push_back(c);
    return out;
}

int SimulatedDevices::ConfiguraModeloImpressora(int modelo)
{
    log("MP2032", "ConfiguraModeloImpressora", {QString::number(modelo)});
    return 1;
}

int SimulatedDevices::IniciaPorta(const QString &porta)
{
    log("MP2032", "IniciaPorta", {porta});
    return iniciaPortaResult;
}

int SimulatedDevices::FechaPorta()
{
    log("MP2032", "FechaPorta");
    return 1;
}

int SimulatedDevices::SW_AbrePortaScanner(qint16 &porta)
{
    log("ScSweda", "SW_AbrePortaScanner", {QString::number(porta)});
    return 1;
}

int SimulatedDevices::SW_HabilitaScanner(qint32 &habilita)
{
    log("ScSweda", "SW_HabilitaScanner", {QString::number(habilita)});
    return 1;
}

int SimulatedDevices::SW_FechaPortaScanner()
{
    log("ScSweda", "SW_FechaPortaScanner");
    return 1;
}

} // namespace platform::devices
