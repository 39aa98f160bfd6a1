/*
 * Gives the program its receipt printer, scanner and fiscal libraries through accessor functions,
 * and lets tests swap them all at once. A single registry holds the real objects, the optional
 * simulated one and a pointer per library that says which is active. The real printers turn calls
 * into ESC/POS bytes and write them to a port, while the simulated object records each call made
 * to the functions defined here and returns fixed or scripted results. The receipt printer needs a
 * successful IniciaPorta before it prints, and FechaPorta makes later output calls return 0 again.
 */
#include "platform/devices/Devices.h"

#include "platform/devices/SimulatedDevices.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <memory>

namespace platform::devices {

namespace {

// The receipt printer on this computer: ESC/POS to the port's target
// through the port writer, the port opened for each call.
class RealNonFiscalPrinter : public NonFiscalPrinter {
public:
    int ConfiguraModeloImpressora(int) override { return 1; }
    int IniciaPorta(const QString &porta) override
    {
        const PortTarget target = portTarget(porta);
        // On either failure the port remembered from an earlier success stays as it was.
        if (target.kind == PortTarget::Kind::None)
            return 0;
        if (target.kind == PortTarget::Kind::Device) {
            // The device is opened only to learn whether it can be, and closes at the end of this
            // block. Append matters because Qt truncates an existing file opened with WriteOnly
            // alone. Other kinds of target are accepted without a trial.
            QFile device(target.path);
            if (!device.open(QIODevice::WriteOnly | QIODevice::Append))
                return 0;
        }
        m_port = porta;
        return 1;
    }
    int FechaPorta() override
    {
        m_port.clear();
        return 1;
    }
    // Each style is sent as on or off ahead of the text, so nothing depends on what the printer
    // was left with. The italic argument has no name because no bytes are sent for it.
    int FormataTX(const QString &texto, int tipoLetra, int, int sublinhado, int expandido, int enfatizado) override
    {
        if (m_port.isEmpty())
            return 0;
        QByteArray bytes;
        // ESC M selects the font: tipoLetra 1 gives font 1, and other values give font 0.
        bytes += QByteArray("\x1b\x4d", 2) + char(tipoLetra == 1 ? 1 : 0);
        bytes += QByteArray("\x1b\x2d", 2) + char(sublinhado ? 1 : 0);
        bytes += QByteArray("\x1b\x45", 2) + char(enfatizado ? 1 : 0);
        // GS ! holds the width in its high half and the height in its low half, so 0x10 doubles
        // the width alone.
        bytes += QByteArray("\x1d\x21", 2) + char(expandido ? 0x10 : 0);
        bytes += vb::toCp1252(texto);
        // Puts font, underline, emphasis and size back to 0 so the next text starts plain. The
        // length 12 is explicit because the bytes contain zeros, at the first of which a plain C
        // string would end.
        bytes += QByteArray("\x1b\x4d\x00\x1b\x2d\x00\x1b\x45\x00\x1d\x21\x00", 12);
        return send(bytes);
    }
    // left() sends at most tamanho bytes; a count beyond the array sends the whole array.
    int ComandoTX(const QByteArray &comando, int tamanho) override { return send(comando.left(tamanho)); }
    // GS V takes 0 for a full cut and 1 for a partial one; any modo other than 0 becomes 1.
    int AcionaGuilhotina(int modo) override { return send(QByteArray("\x1d\x56", 2) + char(modo == 0 ? 0 : 1)); }

private:
    int send(const QByteArray &bytes)
    {
        if (m_port.isEmpty())
            return 0;
        // Opening and closing around each write means that nothing is held between calls: m_port
        // keeps only the name.
        PortFile port(m_port);
        port.write(bytes);
        port.close();
        return 1;
    }
    QString m_port;
};

// The Elgin printer's raw calls: bytes to its port.
class RealElginLibrary : public ElginLibrary {
public:
    int Wind_EnviaComando(const QByteArray &comando, int tamanho) override { return send(comando.left(tamanho)); }
    int Wind_EnviaBuffer(const QString &texto) override { return send(vb::toCp1252(texto)); }
    // Its fiscal functions: the library this computer lacks.

private:
    static int send(const QByteArray &bytes)
    {
        // The port is chosen at each write, so a mapping for ELGIN added later is used from the
        // next call; without one the bytes go to LPT1.
        PortFile port(hasMappedTarget("ELGIN") ? QStringLiteral("ELGIN") : QStringLiteral("LPT1"));
        port.write(bytes);
        port.close();
        return 1;
    }
};

// Scans arrive as keys; the library's port needs nothing here.
class RealScannerLibrary : public ScannerLibrary {
public:
    int SW_AbrePortaScanner(qint16 &) override { return 1; }
    int SW_HabilitaScanner(qint32 &) override { return 1; }
    int SW_FechaPortaScanner() override { return 1; }
};

// The pointers are set to members of this same object, so a copied Registry would point into the
// original. They own nothing: the simulated object belongs to the unique_ptr and the others are
// plain members.
struct Registry {
    RealNonFiscalPrinter realPrinter;
    RealScannerLibrary realScanner;
    RealElginLibrary realElgin;
    // The fiscal libraries as this computer has them: absent.
    BematechFiscalLibrary missingBemafi;
    EpsonLibrary missingEpson;
    DarumaLibrary missingDaruma;
    SwedaLibrary missingSweda;
    std::unique_ptr<SimulatedDevices> simulated;
    NonFiscalPrinter *printer = &realPrinter;
    ScannerLibrary *scanner = &realScanner;
    ElginLibrary *elgin = &realElgin;
    BematechFiscalLibrary *bemafi = &missingBemafi;
    EpsonLibrary *epson = &missingEpson;
    DarumaLibrary *daruma = &missingDaruma;
    SwedaLibrary *sweda = &missingSweda;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

// This and the accessors below return the object active at the time of the call. Fetch it anew
// after a switch, since a kept reference may name a destroyed simulated object.
NonFiscalPrinter &mp2032()
{
    return *registry().printer;
}
ScannerLibrary &scSweda()
{
    return *registry().scanner;
}
ElginLibrary &elgin()
{
    return *registry().elgin;
}
BematechFiscalLibrary &bemafi32()
{
    return *registry().bemafi;
}
EpsonLibrary &interfaceEpson()
{
    return *registry().epson;
}
DarumaLibrary &darumaFramework()
{
    return *registry().daruma;
}
SwedaLibrary &convecf()
{
    return *registry().sweda;
}

void useRealDevices()
{
    Registry &r = registry();
    r.printer = &r.realPrinter;
    r.scanner = &r.realScanner;
    r.elgin = &r.realElgin;
    r.bemafi = &r.missingBemafi;
    r.epson = &r.missingEpson;
    r.daruma = &r.missingDaruma;
    r.sweda = &r.missingSweda;
    // The simulated object is destroyed last, when no pointer leads to it any more.
    r.simulated.reset();
}

SimulatedDevices &useSimulatedDevices()
{
    Registry &r = registry();
    // A second call destroys the former simulated object, with its recorded calls, before the
    // pointers are moved to the new one. No device may be used in between.
    r.simulated = std::make_unique<SimulatedDevices>();
    // One object stands behind all seven pointers, so calls to different libraries land in a
    // single list in the order they were made.
    r.printer = r.simulated.get();
    r.scanner = r.simulated.get();
    r.elgin = r.simulated.get();
    r.bemafi = r.simulated.get();
    r.epson = r.simulated.get();
    r.daruma = r.simulated.get();
    r.sweda = r.simulated.get();
    return *r.simulated;
}

SimulatedDevices *simulatedDevices()
{
    return registry().simulated.get();
}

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
    // A test sets this result to play a port that opens or one that fails; the other calls here
    // return 1.
    return iniciaPortaResult;
}

int SimulatedDevices::FechaPorta()
{
    log("MP2032", "FechaPorta");
    return 1;
}

int SimulatedDevices::FormataTX(const QString &texto, int tipoLetra, int italico, int sublinhado, int expandido,
                                int enfatizado)
{
    log("MP2032", "FormataTX",
        {texto, QString::number(tipoLetra), QString::number(italico), QString::number(sublinhado),
         QString::number(expandido), QString::number(enfatizado)});
    // The call is logged before this test, so an attempt on a missing library still shows in the
    // list. The two output functions below keep the same order.
    if (missingLibraries.contains("MP2032"))
        missingLibrary("MP2032.DLL");
    return 1;
}

int SimulatedDevices::ComandoTX(const QByteArray &comando, int tamanho)
{
    // Commands are logged as spaced hex, since they may hold unprintable bytes: 1b 40 with tamanho
    // 2 gives "1b 40" and "2". The whole array is logged, not cut to tamanho.
    log("MP2032", "ComandoTX", {QString::fromLatin1(comando.toHex(' ')), QString::number(tamanho)});
    if (missingLibraries.contains("MP2032"))
        missingLibrary("MP2032.DLL");
    return 1;
}

int SimulatedDevices::AcionaGuilhotina(int modo)
{
    log("MP2032", "AcionaGuilhotina", {QString::number(modo)});
    if (missingLibraries.contains("MP2032"))
        missingLibrary("MP2032.DLL");
    return 1;
}

int SimulatedDevices::SW_AbrePortaScanner(qint16 &porta)
{
    // The argument is a reference, but it is only read: the caller's port number stays as it was.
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
