// The screens of TREVANDIL laid out without overlapping or cut-off controls;
// with QEL_SCREENS_DIR set the same run photographs each one
// (scripts/screens.sh).
#include "screens/UpdaterScreens.h"

using screens::TelasDoTrevandil;

TEST_F(TelasDoTrevandil, EveryScreenIsLaidOutWithoutOverlapsOrCutTexts)
{
    screens::expectLaidOut(screens::telasDoTrevandil(), screens::sobreposicoesDoTrevandil());
}
