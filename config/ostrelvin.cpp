// OSTRELVIN: the configuration tool.
#include "config/FrmMDIinicio.h"
#include "platform/forms/Program.h"

int main(int argc, char **argv)
{
    return platform::forms::runProgram(argc, argv, "OSTRELVIN", [] { forms::Default<FrmMDIinicio>().Show(); });
}
