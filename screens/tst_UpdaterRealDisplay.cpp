// TREVANDIL at a real display (Xvfb with openbox, see RealDisplay.h): every
// window opens whole within the screen, active, with the focus in it.
#include "screens/RealDisplayCheck.h"
#include "screens/UpdaterScreens.h"

using screens::TelasDoTrevandil;

TEST_F(TelasDoTrevandil, EveryWindowOpensWholeAndActiveWithTheFocusAtTheRealDisplay)
{
    screens::expectEachOpensAtTheRealDisplay("trevandil", screens::telasDoTrevandil());
}
