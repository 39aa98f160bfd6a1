#include "common/mdlBackup.h"

#include "platform/os/Services.h"
#include "platform/vb/Text.h"

using namespace platform;

namespace mdlBackup {

void ExecutaEspera(QString &cmdline)
{
    cmdline = vb::fromCp1252(vb::toCp1252(cmdline));
    // Neither a failure to start nor the exit code is looked at.
    os::processStarter().runAndWait(cmdline);
}

} // namespace mdlBackup
