// Every screen of OSTRELVIN, each tab page of the configuration window
// included, laid out without overlapping or cut-off controls; with
// QEL_SCREENS_DIR set the same run photographs each one (scripts/screens.sh).
#include "screens/ConfigScreens.h"

using screens::TelasDoOstrelvin;

TEST_F(TelasDoOstrelvin, EveryScreenIsLaidOutWithoutOverlapsOrCutTexts)
{
    screens::expectLaidOut(screens::telasDoOstrelvin(), screens::sobreposicoesDoOstrelvin());
}
