/*
 * Answers the scale calls in one of two ways, chosen each time p05() is called: the scripted
 * SimulatedScale while simulated devices are set, otherwise an object whose methods all throw the
 * missing-library error. Each simulated method first goes through call(), which logs the arguments
 * and may throw, and only then sets its output buffer or result.
 */
#include "platform/devices/Scale.h"

#include "platform/devices/SimulatedDevices.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"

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
    // This reference points into the simulated set, so it must not be kept after that set is gone.
    if (SimulatedDevices *s = simulatedDevices())
        return s->scale;
    return missing;
}

// ---- simulated scale --------------------------------------------------------------

void SimulatedScale::call(const QString &function, const QStringList &arguments)
{
    // Logged before the missing check, so that a failed call still appears in the log.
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
    // The buffer keeps its size: "01250" gains three blanks in a buffer of eight and is cut to
    // "012" in one of three. Any other result leaves the buffer as passed.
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

} // namespace platform::devices
