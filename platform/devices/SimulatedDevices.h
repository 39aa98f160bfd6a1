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

// The simulated printers answer every function of the fiscal libraries
// (FiscalLibraries.h) and of MP2032 and the Elgin raw calls: each call is
// logged with its library's short name ("BEMAFI32", "Elgin",
// "InterfaceEpson", "DarumaFramework", "CONVECF") and its arguments as
// passed, output buffers as blanks of their width.
class SimulatedDevices : public NonFiscalPrinter,
                         public ElginLibrary,
                         public BematechFiscalLibrary,
                         public EpsonLibrary,
                         public DarumaLibrary,
                         public SwedaLibrary,
                         public ScannerLibrary {
public:
    // ---- script ----
    int iniciaPortaResult = 1;
    // The status each fiscal library function answers, by function name;
    // 1 when not scripted (0 for EPSON_Obter_Estado_ImpressoraEX, "read").
    QMap<QString, int> results;
    // Texts written into output buffers, by function name; Daruma's
    // information by "rRetornarInformacao_ECF_Daruma:<index>". Unscripted
    // readers answer the printer's counters below.
    QMap<QString, QString> texts;
    // ACK, ST1 and ST2 of Bematech_FI_RetornoImpressora and
    // Elgin_VerificaEstadoImpressora.
    qint16 ack = 6, st1 = 0, st2 = 0;
    // Elgin_RetornoImpressora's error number.
    qint16 elginErro = 0;
    // Daruma's error and warning numbers of the last command; 0 describes
    // itself as "Sem Erro" / "Sem Aviso".
    qint32 darumaErro = 0, darumaAviso = 0;
    // Epson's printer and fiscal state texts.
    QString epsonImpressora = QString(16, '0'), epsonFiscal = QString(16, '0');
    // The printer's counters: coupons opened, reductions made, the date
    // (ddmmyy, "000000" before the first) and grand total of the last one,
    // the running grand total.
    int cupons = 0, reducoes = 0, intervencoes = 1;
    QString dataUltimaReducao = QStringLiteral("000000");
    qint64 totalCentavos = 0, totalUltimaReducaoCentavos = 0;
    QString numeroCaixa = QStringLiteral("001"), numeroSerie = QStringLiteral("BE0123456789"),
            marca = QStringLiteral("BEMATECH"), modelo = QStringLiteral("MP-4000 TH FI"),
            tipo = QStringLiteral("ECF-IF");
    // Libraries that fail as missing ones (error 53): "MP2032", "Elgin",
    // "BEMAFI32", "InterfaceEpson", "DarumaFramework", "CONVECF".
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
    int ComandoTX(const QByteArray &comando, int tamanho) override;
    int AcionaGuilhotina(int modo) override;
    int SW_AbrePortaScanner(qint16 &porta) override;
    int SW_HabilitaScanner(qint32 &habilita) override;
    int SW_FechaPortaScanner() override;

    void log(const QString &library, const QString &function, const QStringList &arguments = {});

protected:
    int dispatch(LibraryCall &call) override;

private:
    QString counterText(const QString &key) const;
};

} // namespace platform::devices
