// TREVANDIL: the database updater.
#include "platform/forms/Program.h"
#include "updater/FrmAtualiza.h"

// Hands runProgram a callback showing the updater form; its result becomes the exit code.
int main(int argc, char **argv)
{
    return platform::forms::runProgram(argc, argv, "TREVANDIL", [] { forms::Default<FrmAtualiza>().Show(); });
}
