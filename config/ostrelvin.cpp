// OSTRELVIN: the configuration tool.
#include "config/FrmMDIinicio.h"
#include "common/Secrets.h"
#include "platform/devices/Certificates.h"
#include "platform/forms/Program.h"

int main(int argc, char **argv)
{
    // This has to come before runProgram, so the password source is already set when the first
    // window opens.
    platform::devices::setCertificatePasswordSource(qel::nfceCertificatePassword);
    return platform::forms::runProgram(argc, argv, "OSTRELVIN", [] { forms::Default<FrmMDIinicio>().Show(); });
}
