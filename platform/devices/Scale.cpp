#include "platform/devices/Scale.h"

#include "platform/devices/MSComm.h"
#include "platform/devices/SimulatedDevices.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QRegularExpression>

namespace platform::devices {

namespace {

[[noreturn]] void missingLibrary()
{
    throw vb::Error(vb::err::FileNotFound, QStringLiteral("Arquivo não encontrado: P05.DLL"));
}

// No scale library exists for this computer.
class MissingScaleLibrary : public ScaleLibrary {
public:
    int AbrePorta(int, int, int, int) override { missingLibrary(); }
    int FechaPorta() override { missingLibrary(); }
    int PegaPeso(int, QByteArray &, const QString &) override { missingLibrary(); }
    int VersaoDLL(QByteArray &) override { missingLibrary(); }
};

} // namespace

ScaleLibrary &p05()
{
    static MissingScaleLibrary missing;
    if (SimulatedDevices *s = simulatedDevices())
        return s->scale;
    return missing;
}

// ---- simulated scale --------------------------------------------------------------

void SimulatedScale::call(const QString &function, const QStringList &arguments)
{
    if (SimulatedDevices *s = simulatedDevices())
        s->log("P05", function, arguments);
    if (missing)
        missingLibrary();
}

int SimulatedScale::AbrePorta(int porta, int baud, int bits, int paridade)
{
    call("AbrePorta",
         {QString::number(porta), QString::number(baud), QString::number(bits), QString::number(paridade)});
    return abrePortaResult;
}

int SimulatedScale::FechaPorta()
{
    call("FechaPorta");
    return fechaPortaResult;
}

int SimulatedScale::PegaPeso(int modo, QByteArray &peso, const QString &pasta)
{
    call("PegaPeso", {QString::number(modo), QString::fromLatin1(peso), pasta});
    if (pegaPesoResult == 1)
        peso = weight.leftJustified(peso.size(), ' ', true);
    return pegaPesoResult;
}

int SimulatedScale::VersaoDLL(QByteArray &versao)
{
    call("VersaoDLL", {QString::fromLatin1(versao)});
    if (!hasVersion)
        throw vb::Error(453, QStringLiteral("Não é possível localizar o ponto de entrada VersaoDLL da DLL P05.DLL"));
    versao = version.leftJustified(versao.size(), ' ', true);
    return 1;
}

// ---- port files ---------------------------------------------------------------------

QString PortFile::devicePath(const QString &name)
{
    QString port = name.trimmed();
    if (port.endsWith(':'))
        port.chop(1);
    const QString mapped = vb::ComputerMap::entry("devices", port);
    if (!mapped.isEmpty())
        return mapped;
    const QRegularExpressionMatch m =
        QRegularExpression("^(COM|LPT)([1-9][0-9]?)$", QRegularExpression::CaseInsensitiveOption).match(port);
    if (!m.hasMatch())
        return QString();
    const int n = m.captured(2).toInt();
    if (m.captured(1).toUpper() == "COM")
        return MSComm::devicePath(qint16(n));
    return "/dev/lp" + QString::number(n - 1);
}

PortFile::PortFile(const QString &name) : m_name(name)
{
    const QString port = name.trimmed().toUpper().remove(':');
    if (SimulatedDevices *s = simulatedDevices()) {
        s->log("Port", "Open", {name});
        if (devicePath(name).isEmpty())
            throw vb::Error(52, QStringLiteral("Nome ou número de arquivo incorreto"));
        if (s->unavailablePorts.contains(port))
            throw vb::Error(75, QStringLiteral("Erro de acesso ao caminho/arquivo"));
        m_open = true;
        return;
    }
    const QString path = devicePath(name);
    if (path.isEmpty())
        throw vb::Error(52, QStringLiteral("Nome ou número de arquivo incorreto"));
    m_file = new QFile(path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        delete m_file;
        m_file = nullptr;
        throw vb::Error(75, QStringLiteral("Erro de acesso ao caminho/arquivo"));
    }
    m_open = true;
}

PortFile::~PortFile()
{
    close();
}

void PortFile::write(const QByteArray &bytes)
{
    if (SimulatedDevices *s = simulatedDevices()) {
        s->log("Port", "Write", {QString::fromLatin1(bytes.toHex(' '))});
        s->portOutput[m_name.trimmed().toUpper().remove(':')] += bytes;
        return;
    }
    if (m_file && m_file->write(bytes) != bytes.size())
        throw vb::Error(75, QStringLiteral("Erro de acesso ao caminho/arquivo"));
}

void PortFile::close()
{
    if (!m_open)
        return;
    m_open = false;
    if (SimulatedDevices *s = simulatedDevices())
        s->log("Port", "Close", {m_name});
    delete m_file;
    m_file = nullptr;
}

} // namespace platform::devices
