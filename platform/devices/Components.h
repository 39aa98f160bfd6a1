#pragma once
// The outside components that the configuration tool reaches by class
// identifier: the SAT component (with the companion object it creates and
// never calls), the NFC-e component and the reconnection notice. None of
// them exists on this computer: each is a stand-in that works from the files
// it is given and answers as the components do. Under the simulated set
// (tests) every object creation, value and call is logged and the answers
// come from the script.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform::devices {

// The SAT component: folders and files first, then one query that takes the
// session number and returns the device's reply as text.
class SatComponent {
public:
    virtual ~SatComponent() = default;
    virtual QString templatesFolder() const = 0;
    virtual void setTemplatesFolder(const QString &folder) = 0;
    virtual void setLogFolder(const QString &folder) = 0;
    virtual void setSchemasFolder(const QString &folder) = 0;
    virtual void setLogFolder2(const QString &folder) = 0;
    virtual void setSettingsFile(const QString &file) = 0;
    virtual void setPrintTemplate(const QString &file) = 0;
    virtual QString ConsultarStatusOperacional(qint32 sessao) = 0;
    virtual QString ConsultarSAT(qint32 sessao) = 0;
    virtual void setBackupFolder(const QString &folder) = 0;
};

// The second object of the SAT component, which the tool holds and never calls.
class SatCompanion {
public:
    virtual ~SatCompanion() = default;
};

// The NFC-e component: given its settings file, it gives back the values
// written there (the manual version as 0 "5.0", 1 "5.0a", 2 "5.0b", 3 "6.0").
// Its certificates are the PKCS#12 files (.pfx, .p12) of the settings file's
// folder (the program folder's NFCE when it was given none) and of the folder
// of the key "PastaCertificados" of section "NFCE" (below the program folder
// when relative); each listed with its name and validity (Certificates.h).
class NfceComponent {
public:
    virtual ~NfceComponent() = default;
    virtual qint32 VersaoManual() const = 0;
    virtual QString UF() const = 0;
    virtual QString Versao() const = 0;
    virtual QString CNPJ() const = 0;
    virtual qint32 Ambiente() const = 0;
    virtual QString Token() const = 0;
    virtual QString IdToken() const = 0;
    virtual void setSettingsFile(const QString &file) = 0;
    // The names of the certificates available, joined by the separator.
    virtual QString ListaCertificados(const QString &separador) = 0;
    virtual QString NomeCertificado() const = 0;
};

// The notice shown while the tool reconnects: false when a cycle of attempts
// starts, true when it is over.
class ReconnectionComponent {
public:
    virtual ~ReconnectionComponent() = default;
    virtual void notify(bool terminou) = 0;
};

// Creating an object fails (error 429) when the component cannot be created.
std::unique_ptr<SatComponent> createSatComponent();
std::unique_ptr<SatCompanion> createSatCompanion();
std::unique_ptr<NfceComponent> createNfceComponent();
std::unique_ptr<ReconnectionComponent> createReconnectionComponent();

class WebBrowser;

// One call of a component.
struct ComponentCall {
    QString component; // "SAT", "SATCompanion", "NFCE", "Reconexao", "Web"
    QString function;  // "create", "setSettingsFile", "ConsultarSAT" ...
    QStringList arguments;
    bool operator==(const ComponentCall &) const = default;
};

class SimulatedComponents {
public:
    // ---- script ----
    // The SAT's reply to a query (function name, session number); empty: the
    // stand-in's own reply.
    std::function<QString(const QString &function, qint32 sessao)> satReply;
    // The certificates the NFC-e component lists; with readCertificateFiles
    // it lists the certificate files of its folders, as the stand-in does.
    QStringList certificates;
    bool readCertificateFiles = false;
    QString nfceVersion = QStringLiteral("1.0.0");
    // Components whose creation fails ("SAT", "NFCE" ...), and functions that
    // raise ("SAT.setSettingsFile", "NFCE.UF" ...).
    QStringList failingCreations;
    QStringList failingCalls;

    // ---- what happened ----
    std::vector<ComponentCall> calls;
    // The browser of the last navigation that is still under way (null once
    // it is delivered or the browser is gone).
    WebBrowser *browser = nullptr;
    std::vector<ComponentCall> callsOf(const QString &component) const;

    void log(const QString &component, const QString &function, const QStringList &arguments = {});
    // Raises error -2147467259 when the script makes component.function fail.
    void check(const QString &component, const QString &function) const;
};

// Installs a fresh simulated set (logging, scripted) and returns it; it stays
// in use until useStandInComponents().
SimulatedComponents &useSimulatedComponents();
void useStandInComponents();
SimulatedComponents *simulatedComponents();

} // namespace platform::devices
