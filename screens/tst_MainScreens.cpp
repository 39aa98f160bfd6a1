// Every screen of BORVANTE, in the states a person sees it in, laid out
// without overlapping or cut-off controls; with QEL_SCREENS_DIR set the same
// run photographs each one (scripts/screens.sh).
#include "screens/MainScreens.h"

using screens::TelasDoBorvante;

TEST_F(TelasDoBorvante, EveryScreenIsLaidOutWithoutOverlapsOrCutTexts)
{
    screens::expectLaidOut(screens::telasDoBorvante(), screens::sobreposicoesDoBorvante());
}
