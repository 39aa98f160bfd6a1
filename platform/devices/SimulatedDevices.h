#pragma once
// The simulated devices of tests: every call is logged as passed (serial
// ports included) and answered from the script, else with the success code.
#include "platform/devices/Devices.h"
#include "platform/devices/Scale.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <vector>

namespace platform::devices {

// One call of a simulated device.
struct DeviceCall {
    QString library;  // "MP2032", "Elgin", "BEMAFI32", "ScSweda", "MSComm", "P05", "Port"
    QString function; // "IniciaPorta", "SW_HabilitaScanner", "PortOpen" ...
    QStringList arguments;
    bool operator==(const DeviceCall &) const = default;
};

// The scale library of the simulated set (logged as "P05").
class SimulatedScale : public ScaleLibrary {
public:
    int abrePortaResult = 1;
    int fechaPortaResult = 1;
    int pegaPesoResult = 1;
    QByteArray weight = "01250"; // what PegaPeso leaves in the buffer
    QByteArray version = "2.10";
    bool missing = false;   // every call fails as a missing library
    bool hasVersion = true; // false: the library lacks VersaoDLL

    int AbrePorta(int porta, int baud, int bits, int paridade) override;
    int FechaPorta() override;
    int PegaPeso(int modo, QByteArray &peso, const QString &pasta) override;
    int VersaoDLL(QByteArray &versao) override;

private:
    void call(const QString &function, const QStringList &arguments = {});
};

class SimulatedDevices : public NonFiscalPrinter,
                         public ElginLibrary,
                         public BematechFiscalLibrary,
                         public ScannerLibrary {
public:
    // ---- script ----
    int iniciaPortaResult = 1;
    // BEMAFI32: the managerial report's return code and the status bytes.
    int relatorioGerencialResult = 1;
    qint16 ack = 6, st1 = 0, st2 = 0;
    // Libraries that fail as missing ones (error 53): "MP2032", "Elgin", "BEMAFI32".
    QSet<QString> missingLibraries;
    // Serial ports (by number) that refuse to open.
    QSet<int> busySerialPorts;
    // What a serial device answers (by port number) once something is sent to it.
    QMap<int, QByteArray> serialAnswers;
    // Port names ("COM1", "LPT1") whose device cannot be opened as a file.
    QSet<QString> unavailablePorts;
    SimulatedScale scale;

    // ---- what happened ----
    std::vector<DeviceCall> calls;
    // The calls of one library, in order.
    std::vector<DeviceCall> callsOf(const QString &library) const;
    // The bytes written to each port file, by port name ("COM1").
    QMap<QString, QByteArray> portOutput;

    int ConfiguraModeloImpressora(int modelo) override;
    int IniciaPorta(const QString &porta) override;
    int FechaPorta() override;
    int FormataTX(const QString &texto, int tipoLetra, int italico, int sublinhado, int expandido,
                  int enfatizado) override;
    int Wind_EnviaComando(const QByteArray &comando, int tamanho) override;
    int Wind_EnviaBuffer(const QString &texto) override;
    int Bematech_FI_UsaRelatorioGerencialMFD(const QString &texto) override;
    int Bematech_FI_RetornoImpressora(qint16 &ack, qint16 &st1, qint16 &st2) override;
    int SW_AbrePortaScanner(qint16 &porta) override;
    int SW_HabilitaScanner(qint32 &habilita) override;
    int SW_FechaPortaScanner() override;

    void log(const QString &library, const QString &function, const QStringList &arguments = {});
};

} // namespace platform::devices
