#pragma once
// The device libraries that the programs call by name: the non-fiscal printer
// library (MP2032.DLL), the fiscal printers' libraries (FiscalLibraries.h)
// and the barcode scanner library (ScSweda.dll), with the
// functions, arguments and return codes the system uses. Each is an
// interface with a real implementation for this computer and a simulated one
// that logs every call as passed and answers from a script; one registry
// chooses them before the first form loads. Tests choose the simulated ones.
#include "platform/devices/FiscalLibraries.h"

#include <QByteArray>
#include <QString>

namespace platform::devices {

// MP2032.DLL: the non-fiscal receipt printer.
class NonFiscalPrinter {
public:
    virtual ~NonFiscalPrinter() = default;
    // The printer model (1 MP-2500 TH, 7 MP-4200 TH ...); 1 when accepted.
    virtual int ConfiguraModeloImpressora(int modelo) = 0;
    // Opens the printer on a port ("LPT1", "COM2" ...); 0 when it cannot.
    virtual int IniciaPorta(const QString &porta) = 0;
    virtual int FechaPorta() = 0;
    // Prints text (ANSI) on the open port. Letter type 1 compressed, 2
    // normal, 3 elite; the flags 0 or 1. Real: ESC/POS font, underline,
    // emphasis and double width around the text; italic has no ESC/POS form.
    virtual int FormataTX(const QString &texto, int tipoLetra, int italico, int sublinhado, int expandido,
                          int enfatizado) = 0;
    // Raw command bytes, the first `tamanho` of them.
    virtual int ComandoTX(const QByteArray &comando, int tamanho) = 0;
    // Cut mode 0 full, 1 partial. Real: ESC/POS GS V with the mode.
    virtual int AcionaGuilhotina(int modo) = 0;
};

// ScSweda.dll: the barcode scanner's port. Results are never read.
class ScannerLibrary {
public:
    virtual ~ScannerLibrary() = default;
    virtual int SW_AbrePortaScanner(qint16 &porta) = 0;
    // 1 enables reading, 0 disables it.
    virtual int SW_HabilitaScanner(qint32 &habilita) = 0;
    virtual int SW_FechaPortaScanner() = 0;
};

// The libraries in use.
NonFiscalPrinter &mp2032();
ScannerLibrary &scSweda();

class SimulatedDevices;
// Installs this computer's own implementations (the default).
void useRealDevices();
// Installs a fresh simulated set and returns it for scripting and
// inspection; it stays in use until the next call of either routine.
SimulatedDevices &useSimulatedDevices();
// The simulated set in use, or nullptr.
SimulatedDevices *simulatedDevices();

} // namespace platform::devices
