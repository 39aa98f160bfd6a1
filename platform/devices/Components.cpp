/*
 * Supplies objects for the SAT, NFC-e and reconnection interfaces, which answer from stored
 * values, the settings file and certificate files. One shared pointer holds an optional simulated
 * set; the objects look it up at each call, so switching it also affects objects created earlier.
 * With a set installed, a creation or call is first recorded and then may raise the scripted
 * error, and some answers come from the script. Without one, the logging does nothing and the same
 * objects give their own replies.
 */
#include "platform/devices/Components.h"

#include "platform/devices/Certificates.h"
#include "platform/devices/ProfileFile.h"
#include "platform/os/CommandLine.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFileInfo>

namespace platform::devices {

namespace {

std::unique_ptr<SimulatedComponents> &simulated()
{
    static std::unique_ptr<SimulatedComponents> s;
    return s;
}

// Recording comes before the check, so a call scripted to fail still appears in the list. As
// check() throws, callers put this first and do their own work after it.
void log(const QString &component, const QString &function, const QStringList &arguments = {})
{
    if (SimulatedComponents *s = simulated().get()) {
        s->log(component, function, arguments);
        s->check(component, function);
    }
}

// The component's class is not registered on this computer only when a test
// says so: the stand-ins below take its place.
void create(const QString &component)
{
    // Creation consults failingCreations and not failingCalls, so "SAT.create" in the latter has
    // no effect. Names match whole: failing "SAT" leaves "SATCompanion" working.
    if (SimulatedComponents *s = simulated().get()) {
        s->log(component, QStringLiteral("create"));
        if (s->failingCreations.contains(component))
            throw vb::Error(429, QStringLiteral("O componente ActiveX não pode criar o objeto"));
    }
}

// A path the component was given, found on this computer below the program
// folder when it is written the Windows way.
QString localFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return path;
    // With the program in /opt/app, "/opt/app\NFCE\nfceConfig.ini" is cut to
    // "\NFCE\nfceConfig.ini" and resolved below that folder. A path elsewhere that does not exist
    // goes back unchanged.
    const QString base = vb::App::Path();
    if (path.startsWith(base))
        return vb::resolveBelow(base, path.mid(base.size()));
    return path;
}

class StandInSat : public SatComponent {
public:
    QString templatesFolder() const override
    {
        log("SAT", "templatesFolder");
        return m_templates;
    }
    void setTemplatesFolder(const QString &folder) override { set("setTemplatesFolder", m_templates, folder); }
    void setLogFolder(const QString &folder) override { set("setLogFolder", m_log, folder); }
    void setSchemasFolder(const QString &folder) override { set("setSchemasFolder", m_schemas, folder); }
    void setLogFolder2(const QString &folder) override { set("setLogFolder2", m_log2, folder); }
    void setSettingsFile(const QString &file) override { set("setSettingsFile", m_settings, file); }
    void setPrintTemplate(const QString &file) override { set("setPrintTemplate", m_print, file); }
    void setBackupFolder(const QString &folder) override { set("setBackupFolder", m_backup, folder); }
    QString ConsultarStatusOperacional(qint32 sessao) override { return query("ConsultarStatusOperacional", sessao); }
    QString ConsultarSAT(qint32 sessao) override { return query("ConsultarSAT", sessao); }

private:
    void set(const QString &function, QString &field, const QString &value)
    {
        // If the script makes this setter fail, the exception leaves here and the field keeps its
        // former value.
        log("SAT", function, {value});
        field = value;
    }
    QString query(const QString &function, qint32 sessao)
    {
        log("SAT", function, {QString::number(sessao)});
        // The scripted reply replaces the whole text, session number included. Otherwise session
        // 123 gives "123|06098|SAT não encontrado neste computador||".
        if (SimulatedComponents *s = simulated().get(); s && s->satReply)
            return s->satReply(function, sessao);
        // No SAT device is attached to this computer: the reply a maker's
        // library gives when it finds none.
        return QString::number(sessao) + QStringLiteral("|06098|SAT não encontrado neste computador||");
    }
    QString m_templates, m_log, m_schemas, m_log2, m_settings, m_print, m_backup;
};

class StandInCompanion : public SatCompanion {};

// Reads back what the configuration tool wrote into the settings file.
class StandInNfce : public NfceComponent {
public:
    // The listed names win over plain numbers: "5.0a" gives its position 1, while "2" is not in
    // the list and passes through as 2. A missing key, a text that is no number or no settings
    // file gives -1.
    qint32 VersaoManual() const override
    {
        const QString v = value("VersaoManual", "NFCE", "VersaoManual");
        const QStringList versions = {"5.0", "5.0a", "5.0b", "6.0"};
        const int i = versions.indexOf(v);
        bool number = false;
        const int n = v.toInt(&number);
        return i >= 0 ? i : number ? n : -1;
    }
    QString UF() const override { return value("UF", "NFCE", "UF"); }
    QString Versao() const override
    {
        log("NFCE", "Versao");
        const SimulatedComponents *s = simulated().get();
        return s ? s->nfceVersion : QStringLiteral("1.0.0");
    }
    QString CNPJ() const override { return value("CNPJ", "NFCE", "CNPJ"); }
    // toInt() gives 0 when the key is missing or its text is not a number.
    qint32 Ambiente() const override { return value("Ambiente", "NFCE", "Ambiente").toInt(); }
    // The first name is the one logged and matched against failingCalls; the section and key are
    // where the value is read, here DANFCE instead of NFCE.
    QString Token() const override { return value("Token", "DANFCE", "TokenNFCe"); }
    QString IdToken() const override { return value("IdToken", "DANFCE", "IdTokenNFCe"); }
    void setSettingsFile(const QString &file) override
    {
        log("NFCE", "setSettingsFile", {file});
        m_file = file;
    }
    QString ListaCertificados(const QString &separador) override
    {
        log("NFCE", "ListaCertificados", {separador});
        const SimulatedComponents *s = simulated().get();
        // A simulated set gives its scripted names unless it asks for real files; without a set
        // the folders are read.
        if (s && !s->readCertificateFiles)
            return s->certificates.join(separador);
        QStringList entries;
        for (const CertificateFile &c : readCertificateFiles(certificateFolders(), certificatePassword())) {
            QString entry = certificateEntry(c);
            // A separator inside an entry would split it in two for a caller that cuts the list
            // apart, so with "|" the text "A|B" becomes "A B".
            entries << entry.replace(separador, QStringLiteral(" "));
        }
        return entries.join(separador);
    }
    QString NomeCertificado() const override { return value("NomeCertificado", "NFCE", "NomeCertificado"); }

private:
    QStringList certificateFolders() const
    {
        // Unlike value(), this falls back to the default settings path when no file was set, so
        // certificates can be listed before setSettingsFile().
        const QString settings =
            m_file.isEmpty() ? vb::App::resolve(QStringLiteral("\\NFCE\\nfceConfig.ini")) : localFile(m_file);
        // The settings file's own folder comes first, which puts its certificates at the head of
        // the list. The file need not exist for its folder to be known.
        QStringList folders{QFileInfo(settings).absolutePath()};
        const QString named = readProfileString(settings, QStringLiteral("NFCE"), QStringLiteral("PastaCertificados"));
        if (!named.trimmed().isEmpty()) {
            // Whether the folder is relative is judged on the converted path, but resolveBelow()
            // receives the text as written in the file.
            const QString local = os::hostPath(named);
            folders << (QDir::isRelativePath(local) ? vb::resolveBelow(vb::App::Path(), named) : local);
        }
        return folders;
    }
    QString value(const QString &function, const QString &section, const QString &key) const
    {
        // Logging comes before the test for a file, so a scripted failure is raised even when no
        // settings file was set.
        log("NFCE", function);
        return m_file.isEmpty() ? QString() : readProfileString(localFile(m_file), section, key);
    }
    QString m_file;
};

class StandInReconnection : public ReconnectionComponent {
public:
    // The logged argument is the text "True" or "False", which tests must compare with.
    void notify(bool terminou) override { log("Reconexao", "notify", {terminou ? "True" : "False"}); }
};

} // namespace

std::unique_ptr<SatComponent> createSatComponent()
{
    // A scripted failure throws here, before an object exists, so the caller never receives a null
    // pointer in its place.
    create("SAT");
    return std::make_unique<StandInSat>();
}

std::unique_ptr<SatCompanion> createSatCompanion()
{
    create("SATCompanion");
    return std::make_unique<StandInCompanion>();
}

std::unique_ptr<NfceComponent> createNfceComponent()
{
    create("NFCE");
    return std::make_unique<StandInNfce>();
}

std::unique_ptr<ReconnectionComponent> createReconnectionComponent()
{
    create("Reconexao");
    return std::make_unique<StandInReconnection>();
}

std::vector<ComponentCall> SimulatedComponents::callsOf(const QString &component) const
{
    std::vector<ComponentCall> out;
    for (const ComponentCall &c : calls)
        if (c.component == component)
            out.push_back(c);
    return out;
}

// This only records. Raising the scripted error is left to check(), which the file's own log()
// calls right after.
void SimulatedComponents::log(const QString &component, const QString &function, const QStringList &arguments)
{
    calls.push_back({component, function, arguments});
}

void SimulatedComponents::check(const QString &component, const QString &function) const
{
    // The match is on the whole "component.function" text and is case-sensitive, as in "NFCE.UF".
    if (failingCalls.contains(component + '.' + function))
        throw vb::Error(-2147467259, QStringLiteral("Falha em ") + component + '.' + function);
}

SimulatedComponents &useSimulatedComponents()
{
    // Installing a set destroys the previous one, so references and pointers obtained earlier must
    // not be used again. The new set starts with no calls and no scripted failures.
    simulated() = std::make_unique<SimulatedComponents>();
    return *simulated();
}

void useStandInComponents()
{
    // This ends the life of the simulated set: read its calls before coming here.
    // simulatedComponents() returns null from now on.
    simulated().reset();
}

SimulatedComponents *simulatedComponents()
{
    return simulated().get();
}

} // namespace platform::devices
