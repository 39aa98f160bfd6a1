// BORVANTE: the back office and the sales screen.
#include "platform/forms/Program.h"

int main(int argc, char **argv)
{
    return platform::forms::runProgram(argc, argv, "BORVANTE");
}
