/*
 * Both overloads hand the command to the platform's process starter, wait for it and turn its
 * start result into a message.
 */
#include "common/mdlBackup.h"

#include "platform/os/Services.h"
#include "platform/vb/Text.h"

using namespace platform;

namespace mdlBackup {

QString ExecutaEspera(QString &cmdline)
{
    cmdline = vb::fromCp1252(vb::toCp1252(cmdline));
    // The exit code is not looked at.
    const os::RunResult r = os::processStarter().runAndWait(cmdline);
    // A program that started and then failed also gives an empty text.
    return r.started ? QString() : r.message;
}

QString ExecutaEspera(const QString &programa, const QStringList &argumentos)
{
    const os::RunResult r = os::processStarter().runAndWait(programa, argumentos);
    return r.started ? QString() : r.message;
}

} // namespace mdlBackup
